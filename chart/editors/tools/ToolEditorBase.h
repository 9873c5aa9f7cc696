// What the tool editor forms share: the guard that keeps filling the controls from
// writing back, number boxes, sub-editors made the first time their tab shows, the
// delayed tab of the 1 ms timer and the cursor choice.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace duz {

class TObject;

// An edit with its up-down; handlers read the up-down's position.
// A track bar (or scroll bar) with a label after it that shows its position.
template <class TBar>
struct TValueBar {
    TBar* Bar = nullptr;
    ::TLabel* Value = nullptr;
    void SetPosition(int Value) const;
};
using TSlider = TValueBar<::TTrackBar>;
using TScrollSlider = TValueBar<::TScrollBar>;

struct TNumberBox {
    ::TLabel* Label = nullptr;
    ::TEdit* Edit = nullptr;
    ::TUpDown* UpDown = nullptr;
    ::TLabel* Units = nullptr;  // the text after the box ("pixels", "%"), when any
    int Position() const;
    void SetPosition(int Value) const;
    void SetEnabled(bool Value) const;
};

class TToolEditorForm : public ::TForm {
public:
    explicit TToolEditorForm(::TComponent* AOwner = nullptr);

    // Set while the controls are filled from the tool: change handlers do nothing then.
    // A form whose Tag holds another kind of object than it edits keeps it set.
    bool CreatingForm = true;
    // Handlers write only with an edited object (the Tag), while the form is not filled.
    bool Editing() const { return Tag() != 0 && !CreatingForm; }

    // A label, edit and up-down at (Left, Top); the edit's change runs OnValue with the
    // up-down's position while Editing.
    TNumberBox AddNumberBox(::TWinControl* Parent, const char* EditName, const char* UpDownName, int Left, int Top,
                            const QString& Caption, int Min, int Max, std::function<void(int)> OnValue,
                            int LabelWidth = 90, int Step = 1, const QString& Units = {});
    ::TCheckBox* AddCheck(::TWinControl* Parent, const char* Name, int Left, int Top, const QString& Caption,
                          std::function<void(bool)> OnValue, int Width = 0);
    // A drop-down list of fixed items with a label before it; OnIndex gets the chosen item.
    ::TComboBox* AddList(::TWinControl* Parent, const char* Name, int Left, int Top, const QString& Caption,
                         std::initializer_list<const char*> Items, std::function<void(int)> OnIndex,
                         int LabelWidth = 90, int Width = 130);
    // A track bar Min..Max with a caption before it and its position after it (none when
    // LabelName is null); OnValue gets the position while Editing.
    TSlider AddSlider(::TWinControl* Parent, const char* Name, const char* LabelName, int Left, int Top,
                      const QString& Caption, int Min, int Max, int Frequency, std::function<void(int)> OnValue,
                      int LabelWidth = 90, int Width = 150);
    // The same with a horizontal scroll bar.
    TScrollSlider AddScrollSlider(::TWinControl* Parent, const char* Name, const char* LabelName, int Left, int Top,
                                  const QString& Caption, int Min, int Max, std::function<void(int)> OnValue,
                                  int LabelWidth = 90, int Width = 150);
    // An edit of a real number; OnValue gets the number while Editing, a text that is not
    // one changes nothing.
    ::TEdit* AddRealEdit(::TWinControl* Parent, const char* Name, int Left, int Top, const QString& Caption,
                         std::function<void(double)> OnValue, int LabelWidth = 90, int Width = 80);
    // A radio group of fixed items; OnIndex gets the clicked item while Editing.
    ::TRadioGroup* AddRadios(::TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height,
                             const QString& Caption, std::initializer_list<const char*> Items,
                             std::function<void(int)> OnIndex);
    // A page control filling Parent whose page changes build each page's sub-editor.
    ::TPageControl* AddPages(::TWinControl* Parent, const char* Name);
    ::TTabSheet* AddTab(::TPageControl* Pages, const char* Name, const char* Caption);
    // Makes Tab the first page of its page control (a derived form's own first page).
    static void MoveTabFirst(::TTabSheet* Tab);
    // The sub-editor of Tab, made the first time the tab is shown while a tool is set;
    // a tab that already holds controls is left as it is unless WhenEmpty is false.
    void OnFirstShow(::TTabSheet* Tab, std::function<void(::TTabSheet*)> Make, bool WhenEmpty = true);
    // Builds the sub-editor of the page control's active page (its change handler).
    virtual void PageChanged(::TPageControl* Pages);
    // Activates Tab and builds its sub-editor once the form is on screen (1 ms timer).
    void ActivateLater(::TTabSheet* Tab);
    // A cursor list with a "..." button at (Left, Top): Get reads, Set writes the cursor.
    ::TComboBox* AddCursorChoice(::TWinControl* Parent, const char* Name, const char* ButtonName, int Left, int Top,
                                 const QString& Caption, std::function<int()> Get, std::function<void(int)> Set,
                                 ::TSpeedButton** Button = nullptr, int LabelWidth = 90);
    // Fills every cursor list from its Get.
    void RefreshCursors();

    ::TTimer* Timer1 = nullptr;

private:
    struct TCursorChoice {
        ::TComboBox* Combo;
        std::function<int()> Get;
    };
    struct TPendingEditor {
        std::function<void(::TTabSheet*)> Make;
        bool WhenEmpty;
    };
    std::map<::TTabSheet*, TPendingEditor> FPending;
    std::vector<TCursorChoice> FCursors;
    ::TTabSheet* FLaterTab = nullptr;
};

// True when the object publishes a property of that name.
bool HasPublishedProperty(const TObject* Instance, const QString& Name);

}  // namespace duz

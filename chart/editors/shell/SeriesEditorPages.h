// What the series editors share: adding an extra page (Stack, Point, Circled, Grid 3D…)
// beside the series editor on the series page, and filling a property tab with its
// pen, brush or shadow editor on the first visit.
#pragma once

#include "chart/editors/forms/EditorRegistry.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

namespace duz {

class TObject;
class TSeriesPointer;
class TChartSeries;
class TButtonColor;
class TPen;
class TDuzBrush;

// Adds an editor as a page of the series page that holds AParent (a tab sheet of the
// series page's page control): a new tab sheet captioned Caption, the editor owned by
// the series page and embedded with the object. The tab goes in at Position among the
// page control's tabs, or last when Position is negative. Without such a host the editor
// is made owned by AParent, captioned, with the object in its Tag, and returned unembedded.
::TForm* InsertSeriesEditorPage(::TWinControl* AParent, const TEditorFormFactory& Create, TObject* Edited,
                                const QString& Caption, int Position = -1);

// The pointer page ("Point", "Up", "Down"…) for a pointer: the registered pointer editor
// added as a page beside AParent, or nullptr while no pointer editor is registered.
::TForm* InsertPointerPage(::TWinControl* AParent, TSeriesPointer* Pointer, const QString& Caption);

// An extra page a series editor added: freed with the editor that added it (the series
// page may have freed it already, then nothing happens).
class TSeriesEditorPage {
public:
    TSeriesEditorPage() = default;
    TSeriesEditorPage(const TSeriesEditorPage&) = delete;
    TSeriesEditorPage& operator=(const TSeriesEditorPage&) = delete;
    ~TSeriesEditorPage() { Free(); }
    void Set(::TForm* Form);
    ::TForm* Form() const { return FForm.get(); }
    explicit operator bool() const { return FForm.get() != nullptr; }
    void Free();

private:
    TComponentRef<::TForm> FForm;
    TComponentRef<::TTabSheet> FSheet;
};

// Links the colour button to the series' "SeriesColor"; it shows the colour the series
// draws with (its chart's colour while the series' own is automatic).
void LinkSeriesColor(TButtonColor* Button, TChartSeries* Series);

// Runs Fill when the tab has no control yet (property editors are made on first visit).
void FillTabOnce(::TTabSheet* Tab, const std::function<void()>& Fill);
// The usual pair of tabs: on its first visit, Border gets the pen editor and Pattern the
// brush editor (whichever of the two is Active).
void FillPenOrPatternTab(::TTabSheet* Active, ::TTabSheet* Border, TPen* Pen, ::TTabSheet* Pattern, TDuzBrush* Brush);

// An edit with its up-down at its right edge, limited to Min..Max.
::TUpDown* MakeUpDownEdit(::TComponent* Owner, ::TWinControl* Parent, const char* EditName, const char* UpDownName,
                          int Left, int Top, int Min, int Max, ::TEdit*& Edit, int Width = 40);

// The text as a real. Strict: a text that is not a number is reported in the error box
// (as the application reports a conversion error) and false returned.
bool StrictTextToReal(const QString& Text, double& Value);
// Lenient: the text as a real, or Old when it is not a number.
double TextToRealOr(const QString& Text, double Old);

// Whether the form is shown (handlers that act only while showing).
bool FormShowing(const ::TForm* Form);

}  // namespace duz

namespace duz {

// Registers the series editors under the names their series return (from
// RegisterDuzEditors), and removes them again.
void RegisterDuzSeriesEditors();
void UnRegisterDuzSeriesEditors();

}  // namespace duz

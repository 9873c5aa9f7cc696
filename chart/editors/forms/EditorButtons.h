// Buttons that show a symbol of what they edit (a colour swatch, a line in a pen, a
// gradient), drawn by the chart canvas into the button's picture, and the flat combo
// box whose items carry chart objects.
#pragma once

#include "chart/canvas/Geometry.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

namespace duz {

class TObject;
class TCanvas;

class TDuzButton : public ::TBitBtn {
public:
    explicit TDuzButton(::TComponent* AOwner = nullptr);

    // Links the button to an object and, with a name, to one of its published properties,
    // and draws the symbol again.
    void LinkProperty(duz::TObject* AInstance, const QString& APropName);
    duz::TObject* Instance() const { return FInstance; }
    QString PropName() const { return FPropName; }
    // Where the symbol is drawn, in the button's coordinates: a swatch at the right of
    // the caption, or across a button without one.
    TRect SymbolRectangle() const;
    // Draws the symbol into the button's picture again (nothing when disabled); the picture
    // lies at SymbolRectangle over the button face.
    void RefreshSymbol();
    void SetEnabled(bool e) override;
    void SetBounds(int left, int top, int width, int height) override;

    bool SymbolVisible() const { return FSymbolVisible; }
    void SetSymbolVisible(bool Value);
    // 0: automatic (19 beside a caption, across the button without one).
    int SymbolWidth() const { return FSymbolWidth; }
    void SetSymbolWidth(int Value);

protected:
    // The symbol, drawn on a canvas of the button's size within SymbolRectangle; the
    // button's picture is that rectangle.
    virtual void DrawSymbol(TCanvas* Canvas) {}
    // Shows the button's editor modally and frees it; on OK the symbol is drawn again and
    // OnClick runs.
    void RunEditor(::TForm* Editor);

    void TextChanged() override { RefreshSymbol(); }

private:
    duz::TObject* FInstance = nullptr;
    QString FPropName;
    int FSymbolWidth = 0;
    bool FSymbolVisible = true;
};

// A button that edits the object linked to it in an editor form, made when first asked
// for; a click runs the editor, or only OnClick while no object it edits is linked.
class TEditorButton : public TDuzButton {
public:
    using TDuzButton::TDuzButton;
    ~TEditorButton() override;
    void Click() override;

protected:
    // The editor of the linked object; it belongs to the button, not to an owner form.
    ::TForm* Editor();
    virtual ::TForm* CreateEditor() = 0;
    virtual bool IsLinked() const = 0;

private:
    ::TForm* FEditor = nullptr;
};

// A colour swatch; a click opens the colour dialog for the linked colour property (or the
// button's own colour while unlinked) and, when another colour was chosen, writes it there
// and then runs OnClick.
class TButtonColor : public TDuzButton {
public:
    explicit TButtonColor(::TComponent* AOwner = nullptr);

    TColor SymbolColor() const;
    void SetSymbolColor(TColor Value);
    void Click() override;

    // When set, the colour shown (the linked property is still the one written).
    std::function<TColor()> GetColorProc;
    // The colour dialog opens with its custom colours shown.
    bool FullOpen = true;

protected:
    void DrawSymbol(TCanvas* Canvas) override;

private:
    TColor FSymbolColor = clNone;
};

// A drop-down list whose items carry chart objects (TStrings::ObjectValue).
class TComboFlat : public ::TComboBox {
public:
    explicit TComboFlat(::TComponent* AOwner = nullptr);
    // The object of the selected item, or nullptr without a selection.
    duz::TObject* SelectedObject() const;
    QString CurrentItem() const;
    int Add(const QString& Item) { return Items()->Add(Item); }
    int AddItem(const QString& Text, duz::TObject* Object);
    // The width of the drop-down list: the control's own width until set otherwise.
    int DropDownWidth() const { return ::TComboBox::DropDownWidth() > 0 ? ::TComboBox::DropDownWidth() : Width(); }
    void SetDropDownWidth(int Value) { ::TComboBox::SetDropDownWidth(Value == Width() ? 0 : Value); }
    bool DropDownWidthStored() const
    {
        return ::TComboBox::DropDownWidth() > 0 && ::TComboBox::DropDownWidth() != Width();
    }
};

}  // namespace duz

/*
 * Draws a button's symbol off screen and hands the cut-out rectangle to the native button as its
 * glyph. Changes of size, enabled state, symbol width, visibility or link end in RefreshSymbol,
 * which asks SymbolRectangle where to draw and the virtual DrawSymbol what to draw. A click on a
 * linked editor button runs a modal form, a click on the colour swatch runs the colour dialog, and
 * both reach OnClick only after the user accepts. The combo box keeps object addresses as integer
 * values beside its texts.
 */
#include "chart/editors/forms/EditorButtons.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzObject.h"
#include "chart/canvas/DuzPen.h"

#include <QImage>

#include <algorithm>
#include <memory>

namespace duz {

namespace {
// Pixels left in this colour show the button behind the symbol.
constexpr TColor kSymbolBack = 0xFF00FF;
}  // namespace

TDuzButton::TDuzButton(::TComponent* AOwner) : ::TBitBtn(AOwner)
{
    // Inside this constructor virtual calls stop at TDuzButton, so a refresh from here runs the
    // empty DrawSymbol; a derived button gets its symbol at a later refresh.
    SetBounds(0, 0, 75, 25);
}

void TDuzButton::LinkProperty(duz::TObject* AInstance, const QString& APropName)
{
    FInstance = AInstance;
    // A name the object does not publish leaves the button unbound.
    FPropName.clear();
    if (AInstance && !APropName.isEmpty()) {
        try {
            // Called only for its exception: the name is stored after the lookup has succeeded.
            GetPropInfo(*AInstance, APropName);
            FPropName = APropName;
        } catch (const EPropertyError&) {
        }
    }
    RefreshSymbol();
}

TRect TDuzButton::SymbolRectangle() const
{
    // A 75 x 25 button has q = 6. With a caption w is 19, giving left 56, top 7, right 69, bottom
    // 19; without one m = max(4, 9) = 9, giving 9, 7, 66, 19. An explicit width of 1 to 6 gives an
    // empty rectangle, and RefreshSymbol then removes the glyph.
    const int q = Height() / 4;
    const int w = FSymbolWidth != 0 ? FSymbolWidth : (Caption().isEmpty() ? 0 : 19);
    if (w > 0)
        return {Width() - w, Height() - 3 * q, Width() - 6, Height() - q};
    const int m = std::max(4, Width() / 8);
    return {m, Height() - 3 * q, Width() - m, Height() - q};
}

void TDuzButton::SetBounds(int left, int top, int width, int height)
{
    // Compared before the base call, which changes the size. A mere move needs no new picture, as
    // the glyph's place is relative to the button.
    const bool resized = width != Width() || height != Height();
    ::TBitBtn::SetBounds(left, top, width, height);
    if (resized)
        RefreshSymbol();
}

void TDuzButton::SetSymbolVisible(bool Value)
{
    if (Value != FSymbolVisible) {
        FSymbolVisible = Value;
        RefreshSymbol();
    }
}

void TDuzButton::SetSymbolWidth(int Value)
{
    if (Value != FSymbolWidth) {
        FSymbolWidth = Value;
        RefreshSymbol();
    }
}

void TDuzButton::SetEnabled(bool e)
{
    const bool changed = e != Enabled();
    ::TBitBtn::SetEnabled(e);
    if (changed)
        RefreshSymbol();
}

void TDuzButton::RunEditor(::TForm* Editor)
{
    // Takes ownership, so the form is freed even if ShowModal throws. The result is copied out
    // first because the form is gone before OnClick runs.
    std::unique_ptr<::TForm> editor(Editor);
    const int result = editor->ShowModal();
    editor.reset();
    if (result == mrOk) {
        RefreshSymbol();
        // Qualified on purpose: a virtual call would land in TEditorButton::Click again and open
        // another editor.
        TDuzButton::Click();
    }
}

TEditorButton::~TEditorButton()
{
    // Holds a form only if Editor() made one that no click has handed to RunEditor yet.
    delete FEditor;
}

::TForm* TEditorButton::Editor()
{
    if (!FEditor) {
        FEditor = CreateEditor();
        // Detached from its owner, which would otherwise delete the form a second time.
        if (FEditor->Owner())
            FEditor->Owner()->RemoveComponent(FEditor);
    }
    return FEditor;
}

void TEditorButton::Click()
{
    if (!IsLinked()) {
        TDuzButton::Click();
        return;
    }
    ::TForm* editor = Editor();
    // Let go before running, since RunEditor frees the form; the next click makes a new one.
    FEditor = nullptr;
    RunEditor(editor);
}

void TDuzButton::RefreshSymbol()
{
    const TRect r = SymbolRectangle();
    if (r.Width() <= 0 || r.Height() <= 0 || Width() <= 0 || Height() <= 0) {
        SetGlyphPlace(QRect());
        SetGlyphImage(nullptr);
        return;
    }
    // Drawn in the button's coordinates; the picture is the symbol's rectangle of it.
    TBitmap bitmap(Width(), Height());
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    // This colour reads the same with red and blue swapped, so the test on QRgb pixels below
    // matches it whatever the byte order of TColor.
    canvas->Brush()->SetColor(kSymbolBack);
    canvas->FillRect(TRect{0, 0, Width(), Height()});
    if (Enabled())
        DrawSymbol(canvas);
    // 32 bits per pixel are needed for the QRgb access to the scan lines and for the alpha that
    // makes pixels transparent.
    QImage image = bitmap.Image().copy(r.Left, r.Top, r.Width(), r.Height()).convertToFormat(QImage::Format_ARGB32);
    const QRgb back = qRgb(0xFF, 0x00, 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (back & 0xFFFFFF))
                line[x] = 0;
    }
    // The symbol lies where it was drawn, over the finished button face.
    SetGlyphPlace(QRect(r.Left, r.Top, r.Width(), r.Height()));
    SetGlyphImage(std::make_shared<const QImage>(image));
}

// --- TButtonColor

TButtonColor::TButtonColor(::TComponent* AOwner) : TDuzButton(AOwner) {}

TColor TButtonColor::SymbolColor() const
{
    if (GetColorProc)
        return GetColorProc();
    if (Instance() && !PropName().isEmpty())
        return TColor(GetOrdProp(*Instance(), PropName()));
    return FSymbolColor;
}

void TButtonColor::SetSymbolColor(TColor Value)
{
    // While linked the value is always written, because FSymbolColor may differ from what the
    // property holds now.
    if (Value == FSymbolColor && !(Instance() && !PropName().isEmpty()))
        return;
    if (Instance() && !PropName().isEmpty())
        SetOrdProp(*Instance(), PropName(), Value);
    else
        FSymbolColor = Value;
    RefreshSymbol();
}

void TButtonColor::Click()
{
    if (!Enabled())
        return;
    // Compared with the colour as it is: any colour chosen for an automatic or absent
    // colour is a change, white too.
    TColor chosen = SymbolColor();
    if (!EditColorDialog(nullptr, chosen, FullOpen))
        return;
    // Stored before OnClick, so a handler already reads the new colour.
    SetSymbolColor(chosen);
    ::TBitBtn::Click();
}

void TButtonColor::DrawSymbol(TCanvas* Canvas)
{
    if (!SymbolVisible())
        return;
    // Remembered also while linked: unlinked, the button shows what it last showed.
    const TColor colour = SymbolColor();
    FSymbolColor = colour;
    // Nothing drawn leaves the whole picture in the key colour, and the plain button face shows.
    if (colour == clNone)
        return;
    const TRect r = SymbolRectangle();
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Brush()->SetStyle(bsSolid);
    // Without the top byte: the automatic colour shows black.
    Canvas->Brush()->SetColor(TColor(colour & 0xFFFFFF));
    Canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// --- TComboFlat

TComboFlat::TComboFlat(::TComponent* AOwner) : ::TComboBox(AOwner)
{
    SetHeight(21);
    SetItemHeight(13);
    SetStyle(csDropDownList);
    SetFlat(true);
    // Japanese texts need the library's default face and size to be readable.
    if (DuzIsJapanese()) {
        SetFontName(GetDefaultFontName());
        SetFontSize(GetDefaultFontSize());
    }
}

duz::TObject* TComboFlat::SelectedObject() const
{
    const int index = ItemIndex();
    if (index < 0)
        return nullptr;
    // Reverses the ObjectToTag conversion made in AddItem.
    return reinterpret_cast<duz::TObject*>(Items()->ObjectValue(index));
}

QString TComboFlat::CurrentItem() const
{
    const int index = ItemIndex();
    return index < 0 ? QString() : Items()->Strings(index);
}

int TComboFlat::AddItem(const QString& Text, duz::TObject* Object)
{
    const int index = Items()->Add(Text);
    // Add reports where the text went, so the object is tied to that very item.
    Items()->SetObjectValue(index, ObjectToTag(Object));
    return index;
}

}  // namespace duz

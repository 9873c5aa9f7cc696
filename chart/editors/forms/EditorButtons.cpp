#include "chart/editors/forms/EditorButtons.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzObject.h"
#include "chart/canvas/DuzPen.h"

#include <QImage>

namespace duz {

namespace {
// Pixels left in this colour show the button behind the symbol.
constexpr TColor kSymbolBack = 0xFF00FF;
}  // namespace

TDuzButton::TDuzButton(::TComponent* AOwner) : ::TBitBtn(AOwner)
{
    SetBounds(0, 0, 89, 25);
}

void TDuzButton::LinkProperty(duz::TObject* AInstance, const QString& APropName)
{
    FInstance = AInstance;
    FPropName = APropName;
    RefreshSymbol();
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
    const int result = Editor->ShowModal();
    delete Editor;
    if (result == mrOk) {
        RefreshSymbol();
        TDuzButton::Click();
    }
}

TEditorButton::~TEditorButton()
{
    delete FEditor;
}

::TForm* TEditorButton::Editor()
{
    if (!FEditor) {
        FEditor = CreateEditor();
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
    FEditor = nullptr;
    RunEditor(editor);
}

void TDuzButton::RefreshSymbol()
{
    TBitmap bitmap(SymbolWidth, SymbolHeight);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(kSymbolBack);
    canvas->FillRect(SymbolRectangle());
    if (Enabled() && FInstance)
        DrawSymbol(canvas);
    QImage image = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb back = qRgb(0xFF, 0x00, 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (back & 0xFFFFFF))
                line[x] = 0;
    }
    SetGlyphImage(std::make_shared<const QImage>(image));
}

// --- TButtonColor

TButtonColor::TButtonColor(::TComponent* AOwner) : TDuzButton(AOwner) {}

TColor TButtonColor::SymbolColor() const
{
    if (GetColorProc)
        return GetColorProc();
    if (!Instance() || PropName().isEmpty())
        return clNone;
    return TColor(GetOrdProp(*Instance(), PropName()));
}

void TButtonColor::SetSymbolColor(TColor Value)
{
    if (Instance() && !PropName().isEmpty())
        SetOrdProp(*Instance(), PropName(), Value);
    RefreshSymbol();
}

void TButtonColor::Click()
{
    if (!Enabled())
        return;
    if (!Instance()) {
        ::TBitBtn::Click();
        return;
    }
    // The dialog shows the colour without its transparency byte.
    TColor colour = SymbolColor();
    const TColor shown = (colour == clDuzColor || colour == clNone) ? clWhite : (colour & 0xFFFFFF);
    TColor chosen = shown;
    if (!EditColorDialog(nullptr, chosen))
        return;
    SetSymbolColor(chosen);
    ::TBitBtn::Click();
}

void TButtonColor::DrawSymbol(TCanvas* Canvas)
{
    const TColor colour = SymbolColor();
    const TRect r = SymbolRectangle();
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(clGray);
    Canvas->Brush()->SetStyle(bsSolid);
    const bool none = colour == clNone || colour == clDuzColor;
    Canvas->Brush()->SetColor(none ? clWhite : TColor(colour & 0xFFFFFF));
    Canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    if (none) {
        // No colour of its own: a crossed-out swatch.
        Canvas->MoveTo(r.Left + 1, r.Bottom - 2);
        Canvas->LineTo(r.Right - 1, r.Top);
    }
}

// --- TComboFlat

TComboFlat::TComboFlat(::TComponent* AOwner) : ::TComboBox(AOwner)
{
    SetStyle(csDropDownList);
}

duz::TObject* TComboFlat::SelectedObject() const
{
    const int index = ItemIndex();
    if (index < 0)
        return nullptr;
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
    Items()->SetObjectValue(index, ObjectToTag(Object));
    return index;
}

}  // namespace duz

/*
 * Asks for colours through the platform dialog, draws check box and radio glyphs, and looks
 * classes up by name. The custom colours live in one list for the whole program: the first
 * EditColor makes it, an accepted dialog refills it, and DuzFreeCustomEditColors destroys it. A
 * pointer got from DuzCustomEditColors must not be used after that call. EditColorDialog builds on
 * EditColor and turns its result into a changed-or-not answer.
 */
#include "chart/canvas/DuzEditors.h"

#include "chart/canvas/Canvas.h"
#include "platform/gdi/FrameControl.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace duz {


namespace {
std::unique_ptr<std::vector<TColor>>& customColors()
{
    static std::unique_ptr<std::vector<TColor>> colors;
    return colors;
}
}  // namespace

std::vector<TColor>* DuzCustomEditColors()
{
    return customColors().get();
}

void DuzFreeCustomEditColors()
{
    customColors().reset();
}

TColor EditColor(TObject*, TColor AColor, bool)
{
    auto& colors = customColors();
    if (!colors)
        colors = std::make_unique<std::vector<TColor>>();
    Dialogs::ColorRequest request;
    request.color = AColor;
    request.customColors = *colors;
    const Dialogs::ColorAnswer answer = Dialogs::ColorDialog(request);
    if (!answer.accepted)
        return AColor;
    // The custom colours the user left in the dialog are offered again next time.
    if (answer.customColors)
        *colors = *answer.customColors;
    return answer.color;
}

bool EditColorDialog(TObject* AOwner, TColor& AColor, bool FullOpen)
{
    const TColor result = EditColor(AOwner, AColor, FullOpen);
    // Cancelling and choosing the same colour again look alike here: both give false and leave
    // AColor as it was.
    if (result == AColor)
        return false;
    AColor = result;
    return true;
}

void DuzDrawCheckBox(int X, int Y, TCanvas* Canvas, bool Checked, TColor, bool CheckBox)
{
    if (!Canvas)
        return;
    // The toolkit's own check box or radio button; a plain one where there is no toolkit.
    if (gdi::DC* dc = Canvas->Handle()) {
        const unsigned state = (CheckBox ? gdi::DFCS_BUTTONCHECK : gdi::DFCS_BUTTONRADIO) |
                               (Checked ? gdi::DFCS_CHECKED : 0u);
        // When the toolkit fails to draw, control falls through to the hand-drawn glyph below.
        if (gdi::DrawFrameControl(*dc, gdi::Rect{X, Y, X + 13, Y + 13}, gdi::DFC_BUTTON, state))
            return;
    }
    // The pen and brush belong to the caller's canvas, so what is changed here is saved first and
    // put back at the end.
    TPen* pen = Canvas->Pen();
    TBrush* brush = Canvas->Brush();
    const TColor savedPen = pen->Color();
    const TPenStyle savedStyle = pen->Style();
    const int savedWidth = pen->Width();
    const TColor savedBrush = brush->Color();
    const TBrushStyle savedBrushStyle = brush->Style();
    pen->SetStyle(psSolid);
    pen->SetWidth(1);
    pen->SetColor(clGray);
    brush->SetStyle(bsSolid);
    brush->SetColor(clWhite);
    if (CheckBox) {
        Canvas->Rectangle(X, Y, X + 13, Y + 13);
        if (Checked) {
            pen->SetColor(clBlack);
            // Three strokes, one pixel lower each time, make the tick three pixels thick. Relative
            // to X and Y the first runs (3,5), (5,7), (10,2).
            for (int i = 0; i < 3; ++i) {
                Canvas->MoveTo(X + 3, Y + 5 + i);
                Canvas->LineTo(X + 5, Y + 7 + i);
                Canvas->LineTo(X + 10, Y + 2 + i);
            }
        }
    } else {
        Canvas->Ellipse(X, Y, X + 13, Y + 13);
        if (Checked) {
            pen->SetColor(clBlack);
            brush->SetColor(clBlack);
            // The dot is 5 pixels wide with 4 left on either side: 4 + 5 + 4 = 13.
            Canvas->Ellipse(X + 4, Y + 4, X + 9, Y + 9);
        }
    }
    pen->SetColor(savedPen);
    pen->SetStyle(savedStyle);
    pen->SetWidth(savedWidth);
    brush->SetColor(savedBrush);
    brush->SetStyle(savedBrushStyle);
}

void DuzActivateGroup()
{
    // The class registry is one for the whole program: nothing to activate.
}

const TClassInfo* DuzGetClass(const QString& AClassName)
{
    DuzActivateGroup();
    return FindClass(AClassName);
}

}  // namespace duz

/*
 * Draws a sheet of paper with one or more panels on it as they would print, lets the mouse drag
 * the margins and sends the panels to the printer. Painting works out PaperRect from the printer's
 * page or the screen, then ImageRect from the main panel's percentage margins. The mouse code
 * tests against those two rectangles, so they must come from an earlier paint. A drag changes
 * ImageRect and writes it back as percentages into the main panel, where the next paint reads it.
 * The main panel is the front of FPanels; the others are drawn with margins of their own.
 */
#include "chart/editors/shell/DuzPreviewPanel.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Metafile.h"
#include "chart/engine/DuzPrintJob.h"
#include "platform/gdi/GdiDC.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/Control.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <cstdlib>

namespace duz {

// MouseMove indexes this table with the TPreviewDrag value, so a change to that enum needs the
// same change here.
const int DuzPreviewCursors[10] = {::crDefault,  ::crHSplit,   ::crVSplit,   ::crHSplit,   ::crVSplit,
                                   2020,         ::crSizeNWSE, ::crSizeNESW, ::crSizeNESW, ::crSizeNWSE};

namespace {
int roundHalfEven(double v)
{
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return int(std::nearbyint(v));
}
}  // namespace

TDuzPreviewPanel::TDuzPreviewPanel(TComponent* AOwner) : TCustomDuzPanelExtended(AOwner)
{
    auto changed = [this](TObject* Sender) { CanvasChanged(Sender); };
    FMargins = std::make_unique<TPreviewChartPen>(changed);
    FPaperShadow = std::make_unique<TDuzShadow>(changed);
    FPaperShadow->InitValues(true, 0x808080, 4);
    SetBounds(0, 0, 432, 312);
}

TDuzPreviewPanel::~TDuzPreviewPanel()
{
    // The panels outlive this object and must not go on notifying it.
    for (TCustomDuzPanel* p : FPanels)
        p->RemoveFreeNotification(this);
}

const TEnumType TDuzPreviewPanelOrientationType{"TDuzPreviewPanelOrientation",
                                                 {"ppoDefault", "ppoPortrait", "ppoLandscape"}};

TPreviewChartPen::TPreviewChartPen(TNotifyEvent OnChangeEvent) : TDuzPen(nullptr)
{
    SetStyle(psDot);
    SetSmallDots(true);
    SetEndStyle(esFlat);
    DefaultEnd = esFlat;
    // Set last, so the defaults above are applied before there is a handler to call.
    OnChange = std::move(OnChangeEvent);
}

void TPreviewChartPen::Publish(TPublisher& p)
{
    auto b = p.For<TPreviewChartPen>();
    // These defaults repeat the values set in the constructor; change both together.
    b.Enum("Style", TPenStyleType, &TPen::Style, &TPen::SetStyle).Default(psDot);
    b.Boolean("SmallDots", &TDuzPen::SmallDots, &TDuzPen::SetSmallDots).Default(true);
}
DUZ_IMPLEMENT_CLASS(TPreviewChartPen, TDuzPen)

void TDuzPreviewPanel::Publish(TPublisher& p)
{
    auto b = p.For<TDuzPreviewPanel>();
    b.Boolean("AllowMove", [](const TDuzPreviewPanel& o) { return o.AllowMove; },
              [](TDuzPreviewPanel& o, bool v) { o.AllowMove = v; })
        .Default(1);
    b.Boolean("AllowResize", [](const TDuzPreviewPanel& o) { return o.AllowResize; },
              [](TDuzPreviewPanel& o, bool v) { o.AllowResize = v; })
        .Default(1);
    b.Boolean("AsBitmap", &TDuzPreviewPanel::AsBitmap, &TDuzPreviewPanel::SetAsBitmap).Default(0);
    b.Boolean("DragImage", [](const TDuzPreviewPanel& o) { return o.DragImage; },
              [](TDuzPreviewPanel& o, bool v) { o.DragImage = v; })
        .Default(0);
    b.Object<TPreviewChartPen>("Margins", &TDuzPreviewPanel::Margins, [](TDuzPreviewPanel& o, TPreviewChartPen* v) {
        // The value is assigned into the pen this panel owns, whose pointer stays the same; null
        // is ignored.
        if (v)
            o.Margins()->Assign(v);
    });
    b.Enum("Orientation", TDuzPreviewPanelOrientationType, &TDuzPreviewPanel::Orientation,
           &TDuzPreviewPanel::SetOrientation)
        .Default(ppoDefault);
    b.Component<TCustomDuzPanel>("Panel", &TDuzPreviewPanel::Panel, &TDuzPreviewPanel::SetPanel);
    b.Color("PaperColor", &TDuzPreviewPanel::PaperColor, &TDuzPreviewPanel::SetPaperColor).Default(0xFFFFFF);
    b.Object<TDuzShadow>("PaperShadow", &TDuzPreviewPanel::PaperShadow, [](TDuzPreviewPanel& o, TDuzShadow* v) {
        if (v)
            o.PaperShadow()->Assign(v);
    });
    // Views of PaperShadow, which alone is written.
    b.Color("ShadowColor", &TDuzPreviewPanel::ShadowColor, &TDuzPreviewPanel::SetShadowColor).NeverStored();
    b.Integer("ShadowSize", &TDuzPreviewPanel::ShadowSize, &TDuzPreviewPanel::SetShadowSize).NeverStored();
    b.Boolean("ShowImage", &TDuzPreviewPanel::ShowImage, &TDuzPreviewPanel::SetShowImage).Default(1);
    b.Boolean("SmoothBitmap", &TDuzPreviewPanel::SmoothBitmap, &TDuzPreviewPanel::SetSmoothBitmap).Default(1);
    b.String("Title", [](const TDuzPreviewPanel& o) { return o.Title; },
             [](TDuzPreviewPanel& o, const QString& v) { o.Title = v; });
}
DUZ_IMPLEMENT_CLASS(TDuzPreviewPanel, TCustomDuzPanelExtended)

TColor TDuzPreviewPanel::ShadowColor() const
{
    return FPaperShadow->Color();
}

void TDuzPreviewPanel::SetShadowColor(TColor Value)
{
    FPaperShadow->SetColor(Value);
}

int TDuzPreviewPanel::ShadowSize() const
{
    return FPaperShadow->Size();
}

void TDuzPreviewPanel::SetShadowSize(int Value)
{
    FPaperShadow->SetSize(Value);
}

void TDuzPreviewPanel::SetOrientation(TDuzPreviewPanelOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    // Only a repaint is asked for here: the printer gets the new orientation when
    // CalcPaperRectangles or Print runs.
    Invalidate();
}

void TDuzPreviewPanel::SetPanel(TCustomDuzPanel* Value)
{
    if (Value == Panel() || Value == this)
        return;
    // Only the front entry is replaced. With panels A and B, setting C gives C and B, while
    // setting null leaves B, which then is the main panel.
    if (!FPanels.empty()) {
        TCustomDuzPanel* old = FPanels.front();
        FPanels.erase(FPanels.begin());
        if (std::find(FPanels.begin(), FPanels.end(), old) == FPanels.end())
            old->RemoveFreeNotification(this);
    }
    if (Value && std::find(FPanels.begin(), FPanels.end(), Value) == FPanels.end()) {
        FPanels.insert(FPanels.begin(), Value);
        Value->FreeNotification(this);
    }
    // A canvas of full 3D rotation cannot record metafiles.
    if (Panel() && Panel()->Canvas() && Panel()->Canvas()->SupportsFullRotation())
        SetAsBitmap(true);
    Invalidate();
}

void TDuzPreviewPanel::AddPanel(TCustomDuzPanel* Value)
{
    // Refuses null and duplicates, and also this panel itself, which would have to draw itself
    // inside its own picture.
    if (!Value || Value == this || std::find(FPanels.begin(), FPanels.end(), Value) != FPanels.end())
        return;
    FPanels.push_back(Value);
    Value->FreeNotification(this);
    Invalidate();
}

void TDuzPreviewPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomDuzPanelExtended::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The component may be in the middle of its destruction, so only its address is compared and
    // nothing is called on it.
    if (AComponent == Panel()) {
        FPanels.erase(FPanels.begin());
        Invalidate();
    }
    FPanels.erase(std::remove(FPanels.begin(), FPanels.end(), AComponent), FPanels.end());
}

int TDuzPreviewPanel::PrinterCount()
{
    TDuzPrinter* printer = DuzPrinter();
    return printer ? int(printer->Printers().size()) : 0;
}

bool TDuzPreviewPanel::HasPrinter()
{
    TDuzPrinter* printer = DuzPrinter();
    // The order matters: Available is asked only of a printer that exists, and the list is counted
    // last.
    return printer && printer->Available() && PrinterCount() > 0;
}

void TDuzPreviewPanel::CheckPrinterOrientation() const
{
    TDuzPrinter* printer = DuzPrinter();
    if (!printer || FOrientation == ppoDefault)
        return;
    // This changes the shared printer object, so merely painting a preview with a set orientation
    // turns the printer too. With ppoDefault the printer keeps what it has.
    printer->SetOrientation(FOrientation == ppoPortrait ? poPortrait : poLandscape);
}

void TDuzPreviewPanel::CalcPaperRectangles()
{
    const TRect client = GetClientRect();
    const int W = client.Right - client.Left, H = client.Bottom - client.Top;
    // Must come before the page size is read, since width and height depend on the orientation.
    CheckPrinterOrientation();
    int pw = 0, ph = 0;
    bool paged = false;
    if (HasPrinter()) {
        // A printer that fails to tell its page counts as none.
        try {
            TDuzPrinter* printer = DuzPrinter();
            pw = printer->PageWidth();
            ph = printer->PageHeight();
            // Set only after both sizes were read: if the height fails after the width, the screen
            // size replaces both.
            paged = true;
        } catch (const EDuzError&) {
        }
    }
    if (!paged) {
        const TSize screen = DuzGetScreenSize();
        pw = screen.Width;
        ph = screen.Height;
    }
    // Compares the shapes of page and client area by cross multiplication, in 64 bits because
    // printer pixels times window pixels can exceed an int. If the page is the narrower shape, the
    // height sets the scale, otherwise the width does.
    if (std::int64_t(H) * pw < std::int64_t(W) * ph) {
        // A tenth of the height stays free above and below. For a client area of 432 x 312 and a
        // page of 2100 x 2970, Top is 31, the paper is 250 high and 176 wide, and it runs from 128
        // to 304.
        PaperRect.Top = roundHalfEven(H / 10.0);
        const int paperHeight = H - roundHalfEven(H / 5.0);
        PaperRect.Bottom = PaperRect.Top + paperHeight;
        const int d = ph < 1 ? W : int(std::int64_t(paperHeight) * pw / ph);
        PaperRect.Left = (W - d) / 2;
        PaperRect.Right = PaperRect.Left + d;
    } else {
        // The same with the axes swapped: a page of 2970 x 2100 in 432 x 312 gives a width of 346
        // from 43 to 389, and a height of 244 from 34 to 278. An empty page size of 0 x 0 also
        // ends here and takes the client height rather than divide by zero.
        PaperRect.Left = roundHalfEven(W / 10.0);
        const int paperWidth = W - roundHalfEven(W / 5.0);
        PaperRect.Right = PaperRect.Left + paperWidth;
        const int d = pw < 1 ? H : int(std::int64_t(paperWidth) * ph / pw);
        PaperRect.Top = (H - d) / 2;
        PaperRect.Bottom = PaperRect.Top + d;
    }
}

TRect TDuzPreviewPanel::CalcImagePrintMargins(TCustomDuzPanel* APanel) const
{
    // Percentages of the paper, used as they are when there is no panel.
    TRect m{15, 15, 15, 15};
    if (APanel) {
        // Proportional margins are computed anew on each call and stored in the panel, overwriting
        // what was there; DragTo therefore has to switch them off.
        if (APanel->PrintProportional && HasPrinter())
            APanel->PrintMargins = APanel->CalcProportionalMargins();
        m = APanel->PrintMargins;
    }
    const int w = PaperRect.Right - PaperRect.Left, h = PaperRect.Bottom - PaperRect.Top;
    // Whole-number arithmetic drops fractions: 15 percent of a paper 176 wide is 26, so a paper
    // from 128 to 304 holds an image from 154 to 278.
    return {PaperRect.Left + m.Left * w / 100, PaperRect.Top + m.Top * h / 100, PaperRect.Right - m.Right * w / 100,
            PaperRect.Bottom - m.Bottom * h / 100};
}

TPreviewDrag TDuzPreviewPanel::WhereIsCursor(int X, int Y) const
{
    // With an edge at 154, positions 150 to 158 count as on it. The other axis is not checked, so
    // a margin line can be gripped along its whole length across the paper.
    auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
    const bool left = near(X, ImageRect.Left), right = near(X, ImageRect.Right);
    const bool top = near(Y, ImageRect.Top), bottom = near(Y, ImageRect.Bottom);
    TPreviewDrag result = pdNone;
    // Corners come before sides, because a point at a corner is near two sides as well.
    if (left && top)
        result = pdTopLeft;
    else if (left && bottom)
        result = pdBottomLeft;
    else if (right && top)
        result = pdTopRight;
    else if (right && bottom)
        result = pdBottomRight;
    else if (left)
        result = pdLeft;
    else if (right)
        result = pdRight;
    else if (top)
        result = pdTop;
    else if (bottom)
        result = pdBottom;
    else if (AllowMove && X >= ImageRect.Left && X < ImageRect.Right && Y >= ImageRect.Top && Y < ImageRect.Bottom)
        return pdMove;
    // AllowResize governs edges and corners only; a move has already returned above.
    return AllowResize ? result : pdNone;
}

std::unique_ptr<TBitmap> TDuzPreviewPanel::GetPrintingBitmap(TCustomDuzPanel* APanel)
{
    // Tells the panel it is being printed while its bounds and picture are made; the scope guard
    // clears the flag even if one of these throws.
    APanel->Printing = true;
    const ScopeExit done([APanel] { APanel->Printing = false; });
    TRect R = CalcImagePrintMargins(APanel);
    int viewW, viewH, winW, winH;
    APanel->CalcMetaBounds(R, APanel->GetRectangle(), viewW, viewH, winW, winH);
    // The sizes come from CalcMetaBounds and are raised to at least 1, so a tiny preview still
    // gives a valid bitmap. The caller owns the result.
    return std::unique_ptr<TBitmap>(
        APanel->DuzCreateBitmap(FPaperColor, {0, 0, std::max(1, winW), std::max(1, winH)}, pf24bit, 0));
}

void TDuzPreviewPanel::SendAsBitmap(TCustomDuzPanel* APanel, TCanvas* ACanvas, const TRect& R)
{
    std::unique_ptr<TBitmap> bitmap = GetPrintingBitmap(APanel);
    const int w = R.Right - R.Left, h = R.Bottom - R.Top;
    // A canvas with a device handle, such as the printer's in Print, gets the image stretched
    // straight onto it. Without one the picture goes to this panel's own canvas.
    if (ACanvas && ACanvas->Handle()) {
        ACanvas->Handle()->StretchDrawImage({R.Left, R.Top, R.Right, R.Bottom}, bitmap->Image());
        return;
    }
    // Smoothing is worth its extra bitmap only when the size really changes, and it needs a target
    // that is not empty.
    if (FSmoothBitmap && w > 0 && h > 0 && (bitmap->Width() != w || bitmap->Height() != h)) {
        TBitmap smooth(w, h);
        SmoothStretch(bitmap.get(), &smooth);
        Canvas()->Draw(R.Left, R.Top, &smooth);
    } else {
        Canvas()->StretchDraw(R, bitmap.get());
    }
}

void TDuzPreviewPanel::SendAsBitmap(TCustomDuzPanel* APanel, const TRect& R)
{
    SendAsBitmap(APanel, nullptr, R);
}

void TDuzPreviewPanel::DrawPanelImage(TCustomDuzPanel* APanel)
{
    // Each panel is placed by its own margins, which may differ from ImageRect, the rectangle of
    // the main panel.
    const TRect R = CalcImagePrintMargins(APanel);
    APanel->Printing = true;
    const ScopeExit done([APanel] { APanel->Printing = false; });
    // A panel that does not clip may draw into its margins, but still not beyond the paper.
    Canvas()->ClipRectangle(APanel->CanClip() ? R : PaperRect);
    if (FShowImage) {
        if (FAsBitmap) {
            SendAsBitmap(APanel, R);
        } else {
            // CalcMetaBounds works on a copy, so R remains the target for the stretch below.
            TRect meta = R;
            int viewW, viewH, winW, winH;
            APanel->CalcMetaBounds(meta, APanel->GetRectangle(), viewW, viewH, winW, winH);
            TMetafile metafile;
            // Recorded at the size CalcMetaBounds chose and then stretched into R, so the panel is
            // laid out at that size and not at the small one on screen.
            metafile.SetData(APanel->DuzCreateMetafile(true, {0, 0, std::max(1, winW), std::max(1, winH)}));
            Canvas()->StretchDraw(R, &metafile);
        }
    }
    Canvas()->UnClipRectangle();
}

void TDuzPreviewPanel::DrawMargins(const TRect& R)
{
    if (!FMargins->Visible())
        return;
    TCanvas3D* canvas = Canvas();
    canvas->AssignVisiblePen(FMargins.get());
    // In this mode drawing the same lines a second time restores the pixels below them. DragTo
    // relies on that to erase the old lines without a repaint.
    canvas->Pen()->SetMode(pmNotXor);
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    // The left and top lines lie one pixel outside the image and the right and bottom ones on its
    // exclusive edges, so none covers the picture.
    canvas->DoVertLine(R.Left - 1, PaperRect.Top + 1, PaperRect.Bottom);
    canvas->DoVertLine(R.Right, PaperRect.Top + 1, PaperRect.Bottom);
    canvas->DoHorizLine(PaperRect.Left + 1, PaperRect.Right, R.Top - 1);
    canvas->DoHorizLine(PaperRect.Left + 1, PaperRect.Right, R.Bottom);
    // The pen belongs to the shared canvas; left in the inverting mode, it would spoil whatever is
    // drawn next.
    canvas->Pen()->SetMode(pmCopy);
}

void TDuzPreviewPanel::InternalDraw(const TRect& UserRect)
{
    TCanvas3D* canvas = Canvas();
    PanelPaint(UserRect);
    canvas->ResetState();
    CalcPaperRectangles();
    // Called before the shadow, the sheet and the margins are derived from PaperRect, so they all
    // follow the rectangle as it stands after the handler.
    if (OnGetPaperRect)
        OnGetPaperRect(this, PaperRect);
    if (FPaperShadow->Visible()) {
        // Only the strips beside the paper show: the smooth shadow is drawn into those
        // alone, not under the whole sheet.
        const int dx = FPaperShadow->HorizSize(), dy = FPaperShadow->VertSize();
        // The right strip includes the corner and the bottom one stops where it begins, so no
        // pixel is shaded twice. A paper of 128, 31, 304, 281 with a shadow of 4 by 4 gives 303,
        // 31, 309, 286 and 128, 280, 303, 286.
        const TRect strips[2] = {
            {PaperRect.Right - 1, PaperRect.Top, PaperRect.Right + std::abs(dx) + 1, PaperRect.Bottom + std::abs(dy) + 1},
            {PaperRect.Left, PaperRect.Bottom - 1, PaperRect.Right - 1, PaperRect.Bottom + std::abs(dy) + 1}};
        // The strips lie to the right and below only; a shadow falling left or up is drawn whole,
        // and the sheet then covers its middle.
        if (dx >= 0 && dy >= 0) {
            for (const TRect& strip : strips) {
                canvas->ClipRectangle(strip);
                FPaperShadow->Draw(canvas, PaperRect);
                canvas->UnClipRectangle();
            }
        } else {
            FPaperShadow->Draw(canvas, PaperRect);
        }
    }
    canvas->AssignVisiblePenColor(canvas->Pen(), clBlack);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FPaperColor);
    canvas->Rectangle(PaperRect.Left, PaperRect.Top, PaperRect.Right, PaperRect.Bottom);
    ImageRect = CalcImagePrintMargins(Panel());
    // Walks a copy of the list, so a change to FPanels during drawing does not upset the loop.
    for (TCustomDuzPanel* p : std::vector<TCustomDuzPanel*>(FPanels))
        DrawPanelImage(p);
    // Drawn after the panels, whose pictures would otherwise hide the lines.
    DrawMargins(ImageRect);
    canvas->ResetState();
    if (OnAfterDraw)
        OnAfterDraw(this);
}

void TDuzPreviewPanel::MouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TCustomDuzPanelExtended::MouseDown(Button, Shift, X, Y);
    FDrag = WhereIsCursor(X, Y);
    // Only a move needs its starting point, because resizing takes the pointer's position as the
    // new edge.
    if (FDrag == pdMove) {
        FOldX = X;
        FOldY = Y;
        FOldRect = ImageRect;
    }
}

void TDuzPreviewPanel::MouseMove(TDuzShiftState Shift, int X, int Y)
{
    TCustomDuzPanelExtended::MouseMove(Shift, X, Y);
    // Off the paper the drag pauses with its last rectangle and goes on when the pointer returns.
    if (X < PaperRect.Left || X > PaperRect.Right || Y < PaperRect.Top || Y > PaperRect.Bottom)
        return;
    if (FDrag == pdNone) {
        SetCursor(DuzPreviewCursors[WhereIsCursor(X, Y)]);
        return;
    }
    DragTo(X, Y);
}

void TDuzPreviewPanel::DragTo(int X, int Y)
{
    const bool lines = !DragImage && FMargins->Visible();
    // Erases the lines at the old place by inverting them again; this must happen before ImageRect
    // changes.
    if (lines)
        DrawMargins(ImageRect);
    TRect& I = ImageRect;
    const TRect& P = PaperRect;
    // An edge must stay on the paper and strictly on its own side of the opposite edge, so the
    // image can be neither emptied nor turned inside out.
    const bool canLeft = P.Left <= X && X < I.Right, canTop = P.Top <= Y && Y < I.Bottom;
    const bool canRight = I.Left < X && X <= P.Right, canBottom = I.Top < Y && Y <= P.Bottom;
    switch (FDrag) {
    case pdLeft:
        if (canLeft)
            I.Left = X;
        break;
    case pdTop:
        if (canTop)
            I.Top = Y;
        break;
    case pdRight:
        if (canRight)
            I.Right = X;
        break;
    case pdBottom:
        if (canBottom)
            I.Bottom = Y;
        break;
    case pdTopLeft:
        // A corner moves only if both of its edges may; otherwise the whole step is skipped.
        if (canLeft && canTop) {
            I.Left = X;
            I.Top = Y;
        }
        break;
    case pdTopRight:
        if (canRight && canTop) {
            I.Right = X;
            I.Top = Y;
        }
        break;
    case pdBottomLeft:
        if (canLeft && canBottom) {
            I.Left = X;
            I.Bottom = Y;
        }
        break;
    case pdBottomRight:
        if (canRight && canBottom) {
            I.Right = X;
            I.Bottom = Y;
        }
        break;
    case pdMove: {
        // Measured from the rectangle at mouse down, so rounding does not add up over many steps.
        // With paper 128 to 304 and an image 154 to 278 gripped at 200, moving to 160 stops at 128
        // to 252 with the width kept, while moving to 240 gives 194 to 304, cut at the paper's
        // edge. Moving back restores the width.
        const int left = std::max(P.Left, X + FOldRect.Left - FOldX);
        const int top = std::max(P.Top, Y + FOldRect.Top - FOldY);
        const int right = std::min(P.Right, FOldRect.Right + left - FOldRect.Left);
        const int bottom = std::min(P.Bottom, FOldRect.Bottom + top - FOldRect.Top);
        auto inside = [&P](int x, int y) { return x >= P.Left && x <= P.Right && y >= P.Top && y <= P.Bottom; };
        if (inside(left, top) && inside(right, bottom))
            I = {left, top, right, bottom};
        break;
    }
    default: break;
    }
    if (TCustomDuzPanel* panel = Panel()) {
        const int w = P.Right - P.Left, h = P.Bottom - P.Top;
        if (w > 0 && h > 0) {
            // Left on, it would make the next CalcImagePrintMargins replace the dragged margins.
            panel->PrintProportional = false;
            // Whole percentages lose a little: a left edge at 194 on a paper 176 wide from 128 is
            // stored as 37 and comes back as 193 at the next full paint.
            panel->PrintMargins = {(I.Left - P.Left) * 100 / w, (I.Top - P.Top) * 100 / h,
                                   (P.Right - I.Right) * 100 / w, (P.Bottom - I.Bottom) * 100 / h};
            if (OnChangeMargins)
                OnChangeMargins(this, true, panel->PrintMargins);
        }
    }
    if (lines) {
        // Only the lines follow the pointer here; the panels' pictures stay where they were until
        // MouseUp repaints.
        DrawMargins(ImageRect);
        ShowScreen();
    } else {
        Invalidate();
    }
}

void TDuzPreviewPanel::MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TCustomDuzPanelExtended::MouseUp(Button, Shift, X, Y);
    FDrag = pdNone;
    // With DragImage each step of the drag has already asked for a repaint.
    if (!DragImage)
        Invalidate();
}

void TDuzPreviewPanel::Print()
{
    if (FPanels.empty())
        return;
    TDuzPrinter* printer = DuzPrinter();
    if (!printer || !printer->Available())
        throw EDuzError(QStringLiteral("No printer is available."));
    if (::Screen)
        ::Screen->SetCursor(::crHourGlass);
    // Puts the cursor back on every way out, including an exception from the print job.
    const ScopeExit cursor([] {
        if (::Screen)
            ::Screen->SetCursor(::crDefault);
    });
    // Set before PrintDocument is called, so the job is laid out for the chosen orientation.
    CheckPrinterOrientation();
    // An own title wins over the main panel's name; if both are empty, the printer keeps the title
    // it has.
    if (!Title.isEmpty())
        printer->SetTitle(Title);
    else if (!Panel()->Name().isEmpty())
        printer->SetTitle(Panel()->Name());
    PrintDocument(*printer, [this, printer] {
        // All panels are drawn within the one document, each into its own print rectangle.
        for (TCustomDuzPanel* p : std::vector<TCustomDuzPanel*>(FPanels)) {
            const TRect R = p->ChartPrintRect();
            if (FAsBitmap)
                SendAsBitmap(p, printer->Canvas(), R);
            else
                p->PrintPartial(R);
        }
        // The same event also ends each screen paint, so a handler must cope with both cases.
        if (OnAfterDraw)
            OnAfterDraw(this);
    });
}

}  // namespace duz

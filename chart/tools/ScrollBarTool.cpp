// The scroll bar drawn on the chart canvas: geometry, thumb arithmetic, arrow buttons,
// auto-repeat and the thumb pictures of the program's resources.
#include "chart/tools/ScrollBarTools.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/DuzPanelExtended.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cmath>

namespace duz {

// The order counts: SetStyle uses the number of a style to build the name of its picture.
const TEnumType TScrollThumbStyleType{"TScrollThumbStyle", {"stsCustom", "stsThumb1", "stsThumb2", "stsThumb3", "stsThumb4"}};
const TEnumType TDuzScrollBarDrawStyleType{"TDuzScrollBarDrawStyle", {"dsAlways", "dsWhenNeeded"}};

namespace {
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kGray = 0x808080;
// Milliseconds between repeated scroll steps, once InitialDelay has passed after the press.
constexpr int kRepeatInterval = 50;
}  // namespace

// --- thumb ---------------------------------------------------------------------------------------

TScrollBarThumb::TScrollBarThumb(TDuzScrollBar* AOwner) : IBar(AOwner)
{
    // A plain silver thumb without an outline; with the pen hidden DrawBar fills the whole thumb
    // rectangle.
    Brush()->InitColor(kSilver);
    Brush()->SetBackColor(kSilver);
    Pen()->SetVisible(false);
}

void TScrollBarThumb::Publish(TPublisher& p)
{
    auto b = p.For<TScrollBarThumb>();
    b.Object<TDuzGradient>("Gradient", &TScrollBarThumb::Gradient,
                           [](TScrollBarThumb& t, TDuzGradient* v) { t.SetGradient(v); });
    b.Object<TDuzPicture>("Image", &TScrollBarThumb::Image, [](TScrollBarThumb& t, TDuzPicture* v) { t.SetImage(v); });
    b.Integer("Size", &TScrollBarThumb::Size, &TScrollBarThumb::SetSize).Default(0);
    b.Enum("Style", TScrollThumbStyleType, &TScrollBarThumb::Style, &TScrollBarThumb::SetStyle).Default(stsCustom);
}
DUZ_IMPLEMENT_CLASS(TScrollBarThumb, TDuzCustomShapeBrushPen)

void TScrollBarThumb::Assign(const TPersistent* Source)
{
    // The fields are copied directly. Going through SetStyle would load the picture again and
    // change the size of the bar.
    if (auto* s = dynamic_cast<const TScrollBarThumb*>(Source)) {
        FSize = s->FSize;
        FStyle = s->FStyle;
    }
    TDuzCustomShapeBrushPen::Assign(Source);
}

TDuzGradient* TScrollBarThumb::Gradient() const
{
    // The gradient and the picture both live in the brush, so the thumb has no storage of its own
    // for them, and changing the brush changes what these properties return.
    return Brush()->Gradient();
}

void TScrollBarThumb::SetGradient(const TDuzGradient* Value)
{
    Brush()->SetGradient(Value);
}

TDuzPicture* TScrollBarThumb::Image() const
{
    return Brush()->Image();
}

void TScrollBarThumb::SetImage(const TDuzPicture* Value)
{
    Brush()->SetImage(Value);
}

// A size of 0 means a thumb whose length follows the visible share of the items; any other value
// fixes its length in pixels, as CalcGeometry shows.
void TScrollBarThumb::SetSize(int Value)
{
    if (FSize == Value)
        return;
    FSize = Value;
    if (ParentChart())
        ParentChart()->Invalidate();
}

// Choosing a style replaces the picture and, with it, the measures of thumb and bar. An equal
// value is not skipped, so setting the same style again reloads its picture.
void TScrollBarThumb::SetStyle(TScrollThumbStyle Value)
{
    FStyle = Value;
    if (Value == stsCustom) {
        // The custom style drops the picture, so the thumb is drawn with its brush and pen.
        Brush()->SetImage(nullptr);
    } else {
        TBitmap bitmap;
        try {
            // The number of the style ends the resource name: 2 asks for DuzThumb2.
            LoadBitmapFromResourceName(&bitmap, QStringLiteral("DuzThumb%1").arg(int(Value)));
            Brush()->Image()->SetGraphic(&bitmap);
        } catch (const EResNotFound&) {
            // a program built without its thumb pictures keeps the plain thumb
        }
    }
    // A chart file holds the sizes as they were saved: reading the style keeps them.
    const bool loading = IBar && (IBar->ComponentState() & csLoading);
    if (Brush()->HasGraphic() && !loading) {
        // The picture's width becomes the length of the thumb and its height the thickness of the
        // bar, so a picture of 40 by 18 gives a thumb of 40 on a bar of 18. A thumb without a bar
        // sets just its own length.
        FSize = Brush()->Image()->Width();
        if (IBar)
            IBar->SetSize(Brush()->Image()->Height());
    }
    if (ParentChart())
        ParentChart()->Invalidate();
}

// --- scroll bar -----------------------------------------------------------------------------------

TDuzScrollBar::TDuzScrollBar(TComponent* AOwner)
    : TDuzCustomTool(AOwner),
      FArrowBrush(std::make_unique<TDuzBrush>(ChangeHandler())),
      FDisabledArrow(std::make_unique<TDuzBrush>(ChangeHandler())),
      FThumb(std::make_unique<TScrollBarThumb>(this))
{
    // The arrow colours tell the two states apart: gray for an arrow that can scroll, silver for
    // one that is pressed or has reached its end.
    FArrowBrush->InitColor(kGray);
    FArrowBrush->SetBackColor(kGray);
    FDisabledArrow->InitColor(kSilver);
    FDisabledArrow->SetBackColor(0xFFFFFF);
    Brush()->InitColor(0xFFFFFF);
    Brush()->SetBackColor(0xF0F0F0);
    Pen()->SetColor(clWindowFrame);
}

TDuzScrollBar::~TDuzScrollBar() = default;

void TDuzScrollBar::Publish(TPublisher& p)
{
    auto b = p.For<TDuzScrollBar>();
    b.Boolean("Active", &TDuzScrollBar::Active, &TDuzScrollBar::SetActive).Default(1);
    b.Boolean("AllowResize", [](const TDuzScrollBar& t) { return t.AllowResize; },
              [](TDuzScrollBar& t, bool v) { t.AllowResize = v; })
        .Default(0);
    b.Object<TDuzBrush>("ArrowBrush", &TDuzScrollBar::ArrowBrush,
                        [](TDuzScrollBar& t, TDuzBrush* v) { t.SetArrowBrush(v); });
    b.Boolean("Arrows", &TDuzScrollBar::Arrows, &TDuzScrollBar::SetArrows).Default(1);
    b.Boolean("AutoRepeat", [](const TDuzScrollBar& t) { return t.AutoRepeat; },
              [](TDuzScrollBar& t, bool v) { t.AutoRepeat = v; })
        .Default(1);
    // The default repeats the back colour set in the constructor and must change with it.
    b.Color("BackColor", &TDuzScrollBar::BackColor, &TDuzScrollBar::SetBackColor).Default(0xF0F0F0);
    b.Enum("Bevel", TBevelCutType, &TDuzScrollBar::Bevel, &TDuzScrollBar::SetBevel).Default(bvRaised);
    b.Object<TDuzBrush>("Brush", [](TDuzScrollBar& t) { return t.Brush(); },
                        [](TDuzScrollBar& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Object<TDuzBrush>("DisabledArrow", &TDuzScrollBar::DisabledArrow,
                        [](TDuzScrollBar& t, TDuzBrush* v) { t.SetDisabledArrow(v); });
    b.Enum("DrawStyle", TDuzScrollBarDrawStyleType, [](const TDuzScrollBar& t) { return t.DrawStyle; },
           [](TDuzScrollBar& t, TDuzScrollBarDrawStyle v) { t.DrawStyle = v; })
        .Default(dsAlways);
    b.Object<TDuzGradient>("Gradient", &TDuzScrollBar::Gradient,
                           [](TDuzScrollBar& t, TDuzGradient* v) { t.SetGradient(v); });
    b.Integer("InitialDelay", [](const TDuzScrollBar& t) { return t.InitialDelay; },
              [](TDuzScrollBar& t, int v) { t.InitialDelay = v; })
        .Default(250);
    b.Integer("MinThumbSize", &TDuzScrollBar::MinThumbSize, &TDuzScrollBar::SetMinThumbSize).Default(4);
    b.Object<TDuzPen>("Pen", [](TDuzScrollBar& t) { return t.Pen(); }, [](TDuzScrollBar& t, TDuzPen* v) { t.SetPen(v); });
    b.Integer("RoundSize", &TDuzScrollBar::RoundSize, &TDuzScrollBar::SetRoundSize).Default(0);
    b.Integer("Size", &TDuzScrollBar::Size, &TDuzScrollBar::SetSize).Default(18);
    b.Object<TScrollBarThumb>("Thumb", &TDuzScrollBar::Thumb,
                              [](TDuzScrollBar& t, TScrollBarThumb* v) { t.SetThumb(v); });
    b.Object<TDuzBrush>("ThumbBrush", &TDuzScrollBar::ThumbBrush,
                        [](TDuzScrollBar& t, TDuzBrush* v) { t.SetThumbBrush(v); });
    b.Integer("ThumbSize", &TDuzScrollBar::ThumbSize, &TDuzScrollBar::SetThumbSize).Default(0);
}
DUZ_IMPLEMENT_CLASS(TDuzScrollBar, TDuzCustomTool)

QString TDuzScrollBar::Description() const
{
    return DuzMsg_DuzScrollBar;
}

void TDuzScrollBar::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TDuzScrollBar*>(Source)) {
        AllowResize = s->AllowResize;
        // The brushes and the thumb are copied by content, so each bar keeps its own objects.
        FArrowBrush->Assign(s->FArrowBrush.get());
        FArrows = s->FArrows;
        AutoRepeat = s->AutoRepeat;
        Brush()->SetBackColor(s->Brush()->BackColor());
        FBevel = s->FBevel;
        FDisabledArrow->Assign(s->FDisabledArrow.get());
        DrawStyle = s->DrawStyle;
        // A source without a gradient object leaves the gradient of this bar as it is.
        if (s->Brush()->HasGradientObject())
            Brush()->SetGradient(s->Brush()->Gradient());
        InitialDelay = s->InitialDelay;
        FMinThumbSize = s->FMinThumbSize;
        FRoundSize = s->FRoundSize;
        FSize = s->FSize;
        FThumb->Assign(s->FThumb.get());
    }
    TDuzCustomTool::Assign(Source);
}

void TDuzScrollBar::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomTool::SetParentChart(Value);
    // The thumb needs the same panel, because its setters invalidate the chart through their own
    // ParentChart.
    FThumb->SetParent(Value);
}

void TDuzScrollBar::SetBevel(TBevelCut Value)
{
    if (DuzSetValue(FBevel, Value))
        Repaint();
}

TDuzGradient* TDuzScrollBar::Gradient() const
{
    return Brush()->Gradient();
}

void TDuzScrollBar::SetGradient(const TDuzGradient* Value)
{
    Brush()->SetGradient(Value);
}

// Size is the thickness of the bar and also the side of the arrow buttons, so changing it shortens
// or lengthens the track too.
void TDuzScrollBar::SetSize(int Value)
{
    if (FSize == Value)
        return;
    FSize = Value;
    Repaint();
    if (OnChangeSize)
        OnChangeSize(this);
}

// The position is limited to 0 up to Max, and a negative Max counts as 0: with Max at 10, 15
// becomes 10. OnSetPosition is called even if the position stays the same, while the repaint
// happens just on a change.
void TDuzScrollBar::SetPosition(int Value)
{
    Value = std::clamp(Value, 0, std::max(0, Max));
    if (FPosition != Value) {
        FPosition = Value;
        Repaint();
    }
    if (OnSetPosition)
        OnSetPosition(this, Value);
}

// Scrolls by the smallest amount that shows the item. With position 5 and 10 visible items, 5 to
// 14 are on view: index 3 moves the position to 3, index 20 moves it to 20 - 10 + 1 = 11, and
// index 8 changes nothing.
void TDuzScrollBar::EnsureVisible(int Index)
{
    const int position = GetPosition();
    if (Index < position)
        SetPosition(Index);
    else if (Index >= position + CurrentCount())
        SetPosition(Index - CurrentCount() + 1);
}

// Which end is pulled makes no difference here, so the first parameter has no name. The length
// never falls below 1.
void TDuzScrollBar::InflateThumbLength(bool, double Delta)
{
    ThumbLength = std::max(1, ThumbLength + DuzRound(Delta));
}

// --- geometry ---------------------------------------------------------------------------------------

TRect TDuzScrollBar::MainRectangle() const
{
    if (FHorizontal)
        return {R.Left, R.Bottom, R.Right, R.Bottom + FSize};
    return {R.Right - FSize - 1, R.Top, R.Right, R.Bottom};
}

// The bar without its arrow buttons, which take FSize pixels at either end.
TRect TDuzScrollBar::ScrollRectangle() const
{
    TRect M = MainRectangle();
    if (!FArrows)
        return M;
    if (FHorizontal) {
        M.Left += FSize;
        M.Right -= FSize;
    } else {
        M.Top += FSize;
        M.Bottom -= FSize;
    }
    return M;
}

// The button that scrolls back sits at the left or top end; IncRectangle mirrors it at the other.
// Both are calculated even when the arrows are off, so callers have to test FArrows.
TRect TDuzScrollBar::DecRectangle() const
{
    if (FHorizontal)
        return {R.Left, R.Bottom, R.Left + FSize, R.Bottom + FSize};
    return {R.Right - FSize - 1, R.Top, R.Right, R.Top + FSize};
}

TRect TDuzScrollBar::IncRectangle() const
{
    if (FHorizontal)
        return {R.Right - FSize, R.Bottom, R.Right, R.Bottom + FSize};
    return {R.Right - FSize - 1, R.Bottom - FSize, R.Right, R.Bottom};
}

// The corners of the arrow, its margin being a sixth of the size in whole pixels. For a horizontal
// button {0, 100, 18, 118} the margin is 3, the tip is at (3, 109) and the base runs from (15,
// 103) to (15, 115).
std::array<TPoint, 3> TDuzScrollBar::DecArrow() const
{
    const int S = FSize, a = S / 6;
    const TRect D = DecRectangle();
    if (FHorizontal)
        return {TPoint{D.Left + a, D.Top + S / 2}, TPoint{D.Left + S - a, D.Top + a}, TPoint{D.Left + S - a, D.Bottom - a}};
    return {TPoint{D.Left + a, D.Top + S - 2 * a}, TPoint{D.Left + S / 2, D.Top + a},
            TPoint{D.Left + S - a, D.Top + S - 2 * a}};
}

// The mirror image of DecArrow, measured from the far end: with the button's right side at 200 and
// a size of 18, the tip is at 197 and the base at 200 + 3 - 18 = 185.
std::array<TPoint, 3> TDuzScrollBar::IncArrow() const
{
    const int S = FSize, a = S / 6;
    const TRect I = IncRectangle();
    if (FHorizontal)
        return {TPoint{I.Right - a, I.Top + S / 2}, TPoint{I.Right + a - S, I.Top + a},
                TPoint{I.Right + a - S, I.Bottom - a}};
    return {TPoint{I.Left + a, I.Bottom + 2 * a - S}, TPoint{I.Left + S / 2, I.Bottom - a},
            TPoint{I.Left + S - a, I.Bottom + 2 * a - S}};
}

TRect TDuzScrollBar::ThumbRectangle() const
{
    // A horizontal thumb is given at least 2 pixels of length, even if the limits in CalcGeometry
    // have brought its ends together.
    if (FHorizontal)
        return {IThumbBegin, R.Bottom + 1, std::max(IThumbEnd, IThumbBegin + 2), R.Bottom + FSize - 1};
    return {R.Right - FSize, IThumbBegin, R.Right, IThumbEnd};
}

// The pixels between the arrow buttons: a width of 200 with buttons of 18 leaves 164. On a very
// small chart the result can be zero or negative, which CalcDelta checks for.
int TDuzScrollBar::TrackLength() const
{
    const int b = FArrows ? FSize : 0;
    const int length = FHorizontal ? R.Right - R.Left : R.Bottom - R.Top;
    return length - 2 * b;
}

// Works out R and the two ends of the thumb for the present state of the chart. It runs before
// each drawing, press and move, so hit tests match the current data and size. False means there is
// nothing to draw or hit, and the thumb ends then keep their old values.
bool TDuzScrollBar::CalcGeometry()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return false;
    R = {};
    if (!ShouldDraw(R))
        return false;
    const int total = TotalCount();
    const int track = TrackLength();
    if (total <= 0)
        return false;
    const int b = FArrows ? FSize : 0;
    const int start = FHorizontal ? R.Left : R.Top;
    const int end = FHorizontal ? R.Right : R.Bottom;
    double scale;
    int L;
    // A thumb of fixed length says nothing about the visible share, so the track is divided among
    // the possible first positions: with 100 items and 20 visible there are 81. The lower limit of
    // 1 covers a view that holds more items than exist.
    if (FThumb->Size() != 0) {
        L = FThumb->Size();
        scale = double(track) / std::max(1, total - CurrentCount() + 1);
    } else {
        // Here the whole track stands for all the items. A track of 164, 100 items, 20 visible and
        // position 50 give a scale of 1.64 and a length of 33; with buttons of 18 and a start of 0
        // the thumb runs from 100 to 134. FMinThumbSize keeps it in reach when the share is tiny.
        scale = double(track) / total;
        L = std::max(DuzRound(CurrentCount() * scale), FMinThumbSize);
    }
    IThumbBegin = start + b + DuzRound(GetPosition() * scale);
    IThumbEnd = IThumbBegin + L + 1;
    // Rounding and the minimum length can push the thumb over the buttons, so both ends are cut to
    // the track.
    IThumbBegin = std::max(IThumbBegin, start + b);
    IThumbEnd = std::min(IThumbEnd, end - b);
    return true;
}

bool TDuzScrollBar::ClickedThumb(const TPoint& P) const
{
    return PointInRect(ThumbRectangle(), P.X, P.Y);
}

// The button rectangles exist whether or not arrows are shown, hence the test of FArrows here and
// in ClickedDec.
bool TDuzScrollBar::ClickedInc(const TPoint& P) const
{
    return FArrows && PointInRect(IncRectangle(), P.X, P.Y);
}

bool TDuzScrollBar::ClickedDec(const TPoint& P) const
{
    return FArrows && PointInRect(DecRectangle(), P.X, P.Y);
}

// True within 3 pixels of the chosen end of the thumb, on either side. Across the bar the point
// must lie strictly inside the thumb.
bool TDuzScrollBar::ClickedResize(bool AtEnd, int X, int Y) const
{
    const TRect T = ThumbRectangle();
    const int along = FHorizontal ? X : Y;
    const int across = FHorizontal ? Y : X;
    const int lo = FHorizontal ? T.Top : T.Left, hi = FHorizontal ? T.Bottom : T.Right;
    if (across <= lo || across >= hi)
        return false;
    const int edge = AtEnd ? IThumbEnd : IThumbBegin;
    return std::abs(along - edge) <= 3;
}

// Turns a distance in pixels into a number of items. MouseMove passes the new coordinate first and
// the last one second, so moving towards the end gives a positive result: from 100 to 120 on a
// track of 164 with 100 items gives about 12.2.
double TDuzScrollBar::CalcDelta(int From, int To)
{
    if (From == To)
        return 0;
    const int track = TrackLength();
    if (track <= 0)
        return 0;
    const double d = double(TotalCount()) * std::abs(From - To) / track;
    return From < To ? -d : d;
}

// --- drawing ------------------------------------------------------------------------------------------

void TDuzScrollBar::DrawBar()
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    canvas->AssignVisiblePen(Pen());
    canvas->AssignBrush(Brush());
    const TRect M = MainRectangle();
    // The bar itself may be rounded even with arrows; the thumb below is rounded only without
    // them.
    if (FRoundSize != 0)
        canvas->RoundRect(M.Left, M.Top, M.Right, M.Bottom, FRoundSize, FRoundSize);
    else
        canvas->Rectangle(M);
    if (FArrows) {
        canvas->Rectangle(DecRectangle());
        canvas->Rectangle(IncRectangle());
        // The arrow triangles are filled without an outline.
        canvas->Pen()->SetStyle(psClear);
        const int position = GetPosition();
        // A pressed arrow and one that cannot scroll further share the disabled brush, which also
        // serves as feedback for the press.
        const bool decOff = IPart == spArrowDec || position == 0;
        const bool incOff = IPart == spArrowInc || position == TotalCount() - CurrentCount();
        canvas->AssignBrush(decOff ? FDisabledArrow.get() : FArrowBrush.get());
        const auto dec = DecArrow();
        canvas->Polygon(dec.data(), 3);
        canvas->AssignBrush(incOff ? FDisabledArrow.get() : FArrowBrush.get());
        const auto inc = IncArrow();
        canvas->Polygon(inc.data(), 3);
        // This paint has covered the hover outlines. If the flags stayed set, the next change in
        // MouseMove would draw an outline where it means to erase one.
        IHoverDec = IHoverInc = false;
    }
    TRect T = ThumbRectangle();
    TDuzBrush* thumbBrush = FThumb->Brush();
    // A picture is stretched to the thumb rectangle and replaces brush, pen and rounding; the
    // bevel is still drawn on top.
    if (thumbBrush->HasGraphic()) {
        canvas->StretchDraw(T, thumbBrush->Image()->Filtered());
    } else {
        canvas->AssignVisiblePen(FThumb->Pen());
        canvas->AssignBrush(thumbBrush);
        TRect box = T;
        if (FThumb->Pen()->Visible()) {
            // A pen paints half its width outside the shape, so the box shrinks by that much: a
            // pen of 4 moves each side in by 2.
            const int half = FThumb->Pen()->Width() / 2;
            box = {box.Left + half, box.Top + half, box.Right - half, box.Bottom - half};
        }
        if (!FArrows && FRoundSize != 0)
            canvas->RoundRect(box.Left, box.Top, box.Right, box.Bottom, FRoundSize, FRoundSize);
        else
            canvas->Rectangle(box);
    }
    if (FBevel != bvNone) {
        TRect bevel{T.Left, T.Top, T.Right - 1, T.Bottom};
        DrawBevel(canvas, FBevel, bevel, 1, 0);
    }
}

void TDuzScrollBar::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    // The bar is drawn after the chart, so that it lies on top.
    if (AEvent != cteAfterDraw || !ParentPanel() || !ParentPanel()->Canvas())
        return;
    if (CalcGeometry())
        DrawBar();
}

// Draws or removes the outline of an arrow: in XOR mode the second call undoes the first.
// MouseMove therefore calls it once per change of the hover state and not on every move. A canvas
// without XOR shows no hover.
void TDuzScrollBar::DrawHover(bool Inc)
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    if (!canvas || !canvas->SupportsXORMode())
        return;
    TDuzPen pen;
    pen.SetColor(kSilver);
    pen.SetWidth(2);
    DuzPrepareXorPen(chart, &pen);
    canvas->Brush()->SetStyle(bsClear);
    const auto points = Inc ? IncArrow() : DecArrow();
    canvas->Polygon(points.data(), 3);
    // Later drawing expects a pen in copy mode.
    canvas->Pen()->SetMode(pmCopy);
    chart->ShowScreen();
}

// --- mouse and repeat -----------------------------------------------------------------------------------

void TDuzScrollBar::ProcessClick(const TPoint& P)
{
    // The point is kept for two uses: the timer repeats the press there, and MouseMove measures a
    // drag from it.
    IPoint = P;
    IPart = spNone;
    double step = 0;
    // The order of the tests matters. The grab zones at the ends reach into the thumb, so they are
    // tried before it, or a resize could start just from outside the thumb.
    if (ClickedDec(P)) {
        IPart = spArrowDec;
        step = -1;
    } else if (ClickedInc(P)) {
        IPart = spArrowInc;
        step = 1;
    } else if (AllowResize && ClickedResize(true, P.X, P.Y)) {
        IPart = spResizeInc;
        return;
    } else if (AllowResize && ClickedResize(false, P.X, P.Y)) {
        IPart = spResizeDec;
        return;
    } else if (ClickedThumb(P)) {
        // Grabbing the thumb scrolls nothing yet; MouseMove does that. When a repeated press on
        // the track has brought the thumb under the point, this branch ends the scrolling.
        IPart = spThumb;
        return;
    } else {
        if (!PointInRect(MainRectangle(), P.X, P.Y))
            return;
        // A press on the track moves by DeltaMain towards the point. IPart stays spNone, so moving
        // the mouse afterwards does not drag anything.
        const int along = FHorizontal ? P.X : P.Y;
        if (along < IThumbBegin)
            step = -DeltaMain();
        else if (along > IThumbEnd)
            step = DeltaMain();
        else
            return;
    }
    ApplyScroll(step, true);
}

// Moves the position by Delta, stopping at either end, and reports it through OnScrolled. IsClick
// marks presses, which may repeat, as opposed to drags of the thumb, which do not.
void TDuzScrollBar::ApplyScroll(double Delta, bool IsClick)
{
    const int position = GetPosition();
    double target;
    bool atEnd = false;
    if (Delta < 0) {
        // A step back is cut to what is left: from position 5, -10 becomes -5 and leads to 0. At
        // position 0 the test below fails, and a running repeat is stopped without any event.
        Delta = std::max(Delta, double(-position));
        if (!(1 + Delta < position)) {
            StopTimer();
            return;
        }
        target = position + Delta;
    } else {
        const int m = TotalCount() - CurrentCount();
        // With 100 items and 20 visible the last position is 80. From 79 a step of 1 reaches 80 as
        // an ordinary step; from 80 the test fails, the target stays 80 and the repeat ends.
        if (m > position + Delta - 1) {
            target = position + Delta;
        } else {
            target = m;
            atEnd = true;
        }
    }
    SetPosition(DuzRound(target));
    if (OnScrolled)
        OnScrolled(this);
    if (atEnd) {
        StopTimer();
        return;
    }
    if (IsClick && AutoRepeat) {
        if (!FTimer) {
            FTimer = std::make_unique<::TTimer>();
            FTimer->OnTimer = [this](::TObject*) { TimerTick(); };
        }
        // Every press, including those repeated by the timer, starts the long delay again;
        // TimerTick shortens it afterwards.
        FTimer->SetEnabled(false);
        FTimer->SetInterval(InitialDelay);
        FTimer->SetEnabled(true);
    }
}

void TDuzScrollBar::StopTimer()
{
    if (FTimer)
        FTimer->SetEnabled(false);
}

void TDuzScrollBar::TimerTick()
{
    // The press is taken again against the bar as it was last drawn.
    ProcessClick(IPoint);
    // This has to follow ProcessClick, which has just set InitialDelay again. With a delay of 250
    // the first repeat comes after 250 ms and the next ones every 50. A delay of 50 or less is
    // kept as it is.
    if (FTimer && FTimer->Interval() > kRepeatInterval)
        FTimer->SetInterval(kRepeatInterval);
}

void TDuzScrollBar::MouseMove(int X, int Y)
{
    TCustomDuzPanel* chart = ParentPanel();
    const int along = FHorizontal ? X : Y;
    const int lastAlong = FHorizontal ? IPoint.X : IPoint.Y;
    if (IPart == spResizeInc || IPart == spResizeDec) {
        const double d = CalcDelta(along, lastAlong);
        // Moves worth less than one item are ignored and IPoint stays, so slow movement adds up
        // until it makes a whole step.
        if (std::abs(d) >= 1) {
            InflateThumbLength(IPart == spResizeInc, d);
            IPoint = {X, Y};
            Repaint();
        }
        return;
    }
    if (IPart == spThumb) {
        const double d = CalcDelta(along, lastAlong);
        if (std::abs(d) >= 1) {
            ApplyScroll(d, false);
            IPoint = {X, Y};
        }
        return;
    }
    if (FArrows) {
        const TPoint P{X, Y};
        const int position = GetPosition();
        // An arrow lights up only while it can still scroll in its direction.
        const bool overDec = ClickedDec(P) && position >= 1;
        const bool overInc = ClickedInc(P) && position < TotalCount() - CurrentCount();
        // DrawHover toggles, so it is called exactly when the state changes and the flag follows
        // at once.
        if (overDec != IHoverDec) {
            DrawHover(false);
            IHoverDec = overDec;
        }
        if (overInc != IHoverInc) {
            DrawHover(true);
            IHoverInc = overInc;
        }
    }
    if (AllowResize && (ClickedResize(true, X, Y) || ClickedResize(false, X, Y))) {
        chart->SetCursor(FHorizontal ? crHSplit : crVSplit);
        chart->CancelMouse = true;
    }
}

void TDuzScrollBar::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                    int Y)
{
    TDuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (!ParentPanel())
        return;
    switch (AEvent) {
    case cmeDown:
        // The geometry is worked out first, because the press is tested against R and the thumb
        // ends.
        if (CalcGeometry())
            ProcessClick({X, Y});
        break;
    case cmeMove:
        if (CalcGeometry())
            MouseMove(X, Y);
        break;
    case cmeUp:
        // The release ends drag and repeat wherever the mouse is, and the repaint gives a pressed
        // arrow its normal brush back.
        IPart = spNone;
        StopTimer();
        Repaint();
        break;
    }
}

}  // namespace duz

/*
 * Lays out and draws the labels of a series as flowing text, line by line, with the font size
 * scaled by each point's Y value. DrawAllValues does the work: it paints the background, then
 * measures one line of words, draws it and moves down until the words or the plot run out. It
 * records the rectangle of each drawn word in FPositions, which CalcXPos, CalcYPos and Clicked
 * read, so those three answer for the latest drawing. Font size, spacing and filtering sit in
 * small helpers shared by the measuring and drawing passes, which keeps the two in step.
 */
#include "chart/diagrams/DuzTagCloud.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>

namespace duz {

// Read once by each constructor, so a change affects only tag clouds created afterwards.
TColor TagCloudEndColor = 0x144CF1;

namespace {
// Zero has no TA_BOTTOM bit, so with this alignment DrawAllValues takes the text height off to
// find a word's top.
constexpr int TagAlignLeft = 0;
}

void TTagCloudSeries::Publish(TPublisher& p)
{
    using S = TTagCloudSeries;
    auto b = p.For<S>();
    b.String("Filter", &S::Filter, &S::SetFilter);
    b.Object<TDuzFont>("Font", &S::Font, &S::SetFont);
    b.Object<TDuzGradient>("Gradient", &S::Gradient, &S::SetGradient);
    // The default given here has to match the initial value of FSeparation in the class.
    b.Integer("TagSeparation", &S::TagSeparation, &S::SetTagSeparation).Default(5);
    PublishPaletteProperties(b);
}
DUZ_IMPLEMENT_CLASS(TTagCloudSeries, TCustom3DPaletteSeries)

TTagCloudSeries::TTagCloudSeries(TComponent* AOwner)
    : TCustom3DPaletteSeries(AOwner), FFont(std::make_unique<TDuzFont>([this](TObject*) { Repaint(); }))
{
    // This is the size of the word with the highest value; GetTagFontSize only scales down from
    // it. The clear brush and hidden pen below mean that a new cloud paints no background unless
    // its gradient is made visible.
    FFont->SetSize(32);
    Brush()->SetStyle(bsClear);
    Pen()->SetVisible(false);
    SetEndColor(TagCloudEndColor);
}

// Stays in this file because the header only forward declares TDuzFont, which unique_ptr must see
// complete to delete.
TTagCloudSeries::~TTagCloudSeries() = default;

TDuzGradient* TTagCloudSeries::Gradient() const
{
    return Brush()->Gradient();
}

void TTagCloudSeries::SetGradient(const TDuzGradient* Value)
{
    if (Value)
        Gradient()->Assign(Value);
}

void TTagCloudSeries::SetFont(const TDuzFont* Value)
{
    if (Value)
        FFont->Assign(Value);
}

void TTagCloudSeries::SetFilter(const QString& Value)
{
    if (FFilter == Value)
        return;
    FFilter = Value;
    Repaint();
}

void TTagCloudSeries::Assign(const TPersistent* Source)
{
    // The filter is copied here and not in AssignFormatting, so copying only the formatting does
    // not change which words are shown.
    if (auto* s = dynamic_cast<const TTagCloudSeries*>(Source))
        FFilter = s->FFilter;
    TCustom3DPaletteSeries::Assign(Source);
}

void TTagCloudSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TTagCloudSeries*>(Source)) {
        FFont->Assign(s->FFont.get());
        Gradient()->Assign(s->Gradient());
        FSeparation = s->FSeparation;
    }
    TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TTagCloudSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCustom3DPaletteSeries::SetParentChart(Value);
    // Only placing a cloud on a chart at design time switches the chart to 2D. While loading, and
    // at run time, the chart's 3D setting is left alone.
    if (Value && (ComponentState() & csDesigning) && !(ComponentState() & csLoading))
        Value->SetView3D(false);
}

void TTagCloudSeries::GalleryChanged3D(bool Is3D)
{
    TCustom3DPaletteSeries::GalleryChanged3D(Is3D);
    // Is3D is passed to the base class, but the chart is set to 2D whatever its value, so this has
    // to follow the base call.
    if (TCustomDuzPanel* chart = ParentPanel())
        chart->SetView3D(false);
}

void TTagCloudSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle)
{
    TCustom3DPaletteSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
    // The series brush is clear by default, which would leave a legend symbol unfilled. Set after
    // the base call so that this style wins.
    BrushStyle = bsSolid;
}

int TTagCloudSeries::AddTag(const QString& Text, double Value)
{
    // The value goes into Y, which both the font size and toValue sorting read; X and Z are just
    // zero.
    return AddXYZ(0, Value, 0, Text, clDuzColor);
}

void TTagCloudSeries::Sort(TTagCloudOrder SortBy, TChartListOrder Order)
{
    switch (SortBy) {
    case toText:
        SortByLabels(Order);
        break;
    case toValue:
        // The order is set first because Sort takes no direction of its own. It stays set on the
        // value list afterwards.
        YValues()->SetOrder(Order);
        YValues()->Sort();
        break;
    case toNone:
        // Nothing moved, so the repaint below is skipped.
        return;
    }
    Repaint();
}

void TTagCloudSeries::AddSampleValues(int NumValues, bool)
{
    const TSeriesRandomBounds bounds = RandomBounds(NumValues);
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < NumValues; ++i) {
        QString word = QStringLiteral("Tag");
        if (types.Count() > 0)
            word = types[RandomValue(types.Count())]->Caption();
        // RandomValue(n) is also used as an index above, so it stays below n: 0 to 999 divided by
        // 999.0 spans the bounds from MinY up to MinY + DifY inclusive.
        AddTag(word, bounds.MinY + bounds.DifY * RandomValue(1000) / 999.0);
    }
    Sort(toText, loAscending);
}

bool TTagCloudSeries::ShouldDraw(int ValueIndex) const
{
    // Both texts upper-cased: a filter "SS" finds "Straße", which a case-blind compare misses.
    return FFilter.isEmpty() || GetXLabel(ValueIndex).toUpper().contains(FFilter.toUpper());
}

int TTagCloudSeries::GetTagFontSize(int ValueIndex) const
{
    // The highest value keeps the full size and the lowest loses three quarters of it. With size
    // 32 and values from 0 to 100, 100 gives 32, 50 gives 32 - 12 = 20 and 0 gives 32 - 24 = 8.
    // When all values are equal the range is 0, the division is skipped and every word gets the
    // full size. The result never drops below 1.
    const int full = FFont->Size();
    int s = full;
    const double maxY = YValues()->MaxValue(), range = maxY - YValues()->MinValue();
    const double x = maxY - YValues()->GetValue(ValueIndex);
    if (x > 0 && range > 0)
        s -= DuzRound(full * (x * 0.75) / range);
    return std::max(1, s);
}

int TTagCloudSeries::TagSpacing() const
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    // Each unit of separation is 5% of the width of a "W" in the font now on the canvas, so call
    // this after PrepareTagFont. With separation 5 and a "W" of 40 pixels the gap is 10 pixels.
    return DuzRound(FSeparation * 5 * canvas->TextWidth(QStringLiteral("W")) * 0.01);
}

void TTagCloudSeries::PrepareTagFont(int ValueIndex)
{
    TCustomDuzPanel* chart = ParentPanel();
    // A handler may have changed the canvas font for the previous word, so the whole font is set
    // again. Without a handler only the size differs between words, and the cheaper call below is
    // enough.
    if (OnDrawTag)
        chart->PrepareFont3D(FFont.get());
    chart->Canvas()->Font()->SetSize(GetTagFontSize(ValueIndex));
}

void TTagCloudSeries::DrawAllValues()
{
    TCustom3DPaletteSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    const TRect plot = chart->ChartRect;
    canvas->AssignVisiblePen(Pen());
    if (Pen()->Visible() || Gradient()->Visible() || Brush()->Style() != bsClear) {
        if (Gradient()->Visible()) {
            Gradient()->Draw(canvas, plot);
            // The gradient is already painted; a filled rectangle would cover it, so only the
            // outline is drawn over it.
            canvas->Brush()->SetStyle(bsClear);
        } else {
            canvas->AssignBrush(Brush(), Brush()->Color());
        }
        canvas->Rectangle(plot);
    }
    TRect R = plot;
    const bool clip = chart->ClipPoints;
    if (clip) {
        // Keeps words off the right and bottom border lines: a pen of width 3 takes 2 pixels from
        // each side.
        const int inset = Pen()->Visible() ? Pen()->Width() / 2 + 1 : 0;
        R.Right -= inset;
        R.Bottom -= inset;
        canvas->ClipRectangle(R);
    }
    // The background may have left a filled brush or a visible gradient on the canvas; words must
    // be written without a box behind them.
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    canvas->Gradient()->SetVisible(false);
    TDuzBlend* blend = Transparency() > 0 ? canvas->BeginBlending(R, Transparency()) : nullptr;

    const int n = Count();
    // Cleared on each drawing, so words that are filtered out or fall below the plot keep an empty
    // rectangle and not one from an earlier drawing.
    FPositions.assign(std::size_t(n), TRect{0, 0, 0, 0});
    chart->PrepareFont3D(FFont.get());
    canvas->SetTextAlign(TagAlignLeft);
    const int width = plot.Right - plot.Left;
    const bool hoverOn = HoverEnabled() && HasSelected();
    int y = plot.Top;
    int i = 0;
    while (i < n && y <= plot.Bottom) {
        // Measure the words of one line.
        int W = 0, H = 0, last = i - 1, next = i;
        // W is the width used so far, last the final index of this line and next the first index
        // to try on the following one. In a width of 100 with gaps of 10, three words of 40 give W
        // = 40, then 90; the third would make 140, so it starts the next line. Filtered words
        // advance both indexes but take no room.
        for (int k = i; k < n; ++k) {
            next = k + 1;
            if (!ShouldDraw(k)) {
                last = k;
                continue;
            }
            // The handler runs here and again when the word is drawn, so it must choose the same
            // font both times or the measured line will not match.
            PrepareTagFont(k);
            if (OnDrawTag)
                OnDrawTag(this, k);
            int w = canvas->TextWidth(GetXLabel(k));
            if (W > 0)
                w += TagSpacing();
            if (W + w > width) {
                if (W > 0) {
                    next = k;
                    break;
                }
                // A word wider than the line takes a line of its own.
                H = std::max(H, canvas->TextHeight(GetXLabel(k)));
                last = k;
                break;
            }
            H = std::max(H, canvas->TextHeight(GetXLabel(k)));
            W += w;
            last = k;
        }
        // Draw them, aligned on their bottoms.
        int x = plot.Left;
        for (int k = i; k <= last; ++k) {
            if (!ShouldDraw(k))
                continue;
            PrepareTagFont(k);
            // Set before the handler runs, so that the handler can choose another colour.
            canvas->Font()->SetColor(GetValueColor(k));
            if (OnDrawTag)
                OnDrawTag(this, k);
            const QString text = GetXLabel(k);
            TRect& r = FPositions[std::size_t(k)];
            r.Left = x;
            r.Top = r.Bottom = y + H;
            // A bottom or baseline alignment (set by OnDrawTag) writes the word up from there.
            if (!(canvas->TextAlign() & gdi::TA_BOTTOM))
                r.Top -= canvas->TextHeight(text);
            r.Right = r.Left + canvas->TextWidth(text);
            if (chart->View3D())
                canvas->TextOut3D(r.Left, r.Top, 0, text);
            else
                canvas->TextOut(r.Left, r.Top, text);
            if (hoverOn && Selected()->HoverIndex() == k) {
                canvas->AssignVisiblePen(Selected()->Hover()->Pen());
                canvas->Brush()->SetStyle(bsClear);
                canvas->Rectangle(r);
            }
            x += TagSpacing() + (r.Right - r.Left);
        }
        // Always moves past the words just handled, so the outer loop cannot stall on a word that
        // is too wide.
        i = std::max(next, last + 1);
        y += H;
        if (H == 0 && i >= n)
            break;
    }
    FirstVisibleIndex = 0;
    // The cap applies once every word has been handled and i equals n; an empty series gives -1.
    LastVisibleIndex = std::min(i, n - 1);
    // Ended before the clipping is removed, in the reverse order of their start.
    if (blend)
        canvas->EndBlending(blend);
    if (clip)
        canvas->UnClipRectangle();
}

int TTagCloudSeries::CalcXPos(int ValueIndex)
{
    // Before the first drawing there are no positions, and points added since the last one have
    // none yet; both give 0, as does a word that was left out.
    if (ValueIndex < 0 || ValueIndex >= int(FPositions.size()))
        return 0;
    const TRect& r = FPositions[std::size_t(ValueIndex)];
    return (r.Left + r.Right) / 2;
}

int TTagCloudSeries::CalcYPos(int ValueIndex)
{
    if (ValueIndex < 0 || ValueIndex >= int(FPositions.size()))
        return 0;
    const TRect& r = FPositions[std::size_t(ValueIndex)];
    return (r.Top + r.Bottom) / 2;
}

int TTagCloudSeries::Clicked(int X, int Y)
{
    // Where rectangles overlap, the word with the lowest index wins.
    for (int i = 0; i < int(FPositions.size()); ++i) {
        const TRect& r = FPositions[std::size_t(i)];
        // An unplaced word has an empty rectangle and is never hit.
        if (r.Right > r.Left && r.Bottom > r.Top && PointInRect(r, X, Y))
            return i;
    }
    return -1;
}

void RegisterDuzTagCloudUnit()
{
    // Registering again undoes any change a program made to this global.
    TagCloudEndColor = 0x144CF1;
    RegisterDuzSeries(TTagCloudSeries::StaticClassInfo(), &DuzMsg_GalleryTagCloud, &DuzMsg_GallerySamples, 1);
}

void UnRegisterDuzTagCloudUnit()
{
    UnRegisterDuzSeries({&TTagCloudSeries::StaticClassInfo()});
}

}  // namespace duz

// The series side of mark drawing: which points get a mark, the mark texts, the box size
// and anchor, and the hand-over to the marks object that draws box, callout and symbol.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"
#include "platform/text/Format.h"

#include <memory>

namespace duz {

void SeriesCalcDepthPositions(TChartSeries* S)
{
    const TSeriesHost* host = S->Host();
    const int width = host ? host->HostSeriesWidth3D() : 0;
    S->StartZ = S->IZOrder * width;
    S->EndZ = S->StartZ + (S->Depth() == -1 ? width : S->Depth());
    S->MiddleZ = (S->StartZ + S->EndZ) / 2;
    if (S->HasMarks())
        S->Marks()->ZPosition = S->MiddleZ;
}

void TChartSeries::CalcDepthPositions()
{
    SeriesCalcDepthPositions(this);
}

QString TChartSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    return SeriesLegendString(this, LegendIndex, Style);
}

bool TChartSeries::CanDrawMark(int ValueIndex) const
{
    if (IsNull(ValueIndex))
        return false;
    if (HasMarks() && const_cast<TChartSeries*>(this)->Marks()->SoftClip())
        return SeriesIsPointInChartRect(this, ValueIndex) && IsPointInChartRect(ValueIndex);
    return true;
}

QString TChartSeries::GetMarkTextStyle(bool MultiLine, int ValueIndex, TSeriesMarksStyle Style)
{
    const QString sep = MultiLine ? QString(DuzLineSeparator) : QStringLiteral(" ");
    const QString value = FormatFloat(ValueFormat(), GetMarkValue(ValueIndex));
    const QString label = GetMarkLabel(ValueIndex);
    const QString labelOrValue = label.isEmpty() ? value : label;
    auto xText = [&] {
        const double x = NotMandatoryValueList()->GetValue(ValueIndex);
        TChartAxis* h = GetHorizAxis();
        TSeriesHost* host = Host();
        return h && host ? host->HostAxisLabel(h, x) : FormatFloat(ValueFormat(), x);
    };
    switch (Style) {
    case smsValue: return value;
    case smsPercent: return SeriesMarkPercent(this, ValueIndex, false, MultiLine);
    case smsLabel: return label;
    case smsLabelPercent: return labelOrValue + sep + SeriesMarkPercent(this, ValueIndex, false, MultiLine);
    case smsLabelValue: return label.isEmpty() ? value : label + sep + value;
    case smsLegend: {
        TSeriesHost* chart = Host();
        QString text = chart ? chart->FormattedValueLegend(this, ValueIndex) : QString();
        if (!MultiLine)
            text.replace(DuzColumnSeparator, QLatin1Char(' '));
        return text;
    }
    case smsPercentTotal: return SeriesMarkPercent(this, ValueIndex, true, MultiLine);
    case smsLabelPercentTotal: return labelOrValue + sep + SeriesMarkPercent(this, ValueIndex, true, MultiLine);
    case smsXValue: return xText();
    case smsXY: return xText() + sep + value;
    case smsSeriesTitle: return SeriesTitleOrName(this);
    case smsPointIndex: return QString::number(ValueIndex);
    case smsPercentRelative: {
        double p = 100;
        if (ValueIndex != 0) {
            const double first = GetMarkValue(0);
            p = first == 0 ? 0 : GetMarkValue(ValueIndex) * 100 / first;
        }
        return FormatFloat(PercentFormat(), p);
    }
    case smsLabelPercentValue:
        return labelOrValue + sep + SeriesMarkPercent(this, ValueIndex, false, MultiLine) + sep + value;
    case smsLabelOrValue: return labelOrValue;
    }
    return labelOrValue;
}

QString TChartSeries::GetMarkText(int ValueIndex)
{
    TSeriesMarks* marks = Marks();
    QString text;
    if (TMarksItem* item = marks->Items().InternalGet(ValueIndex); item && item->ICustomText)
        text = item->CustomText();
    else
        text = GetMarkTextStyle(marks->MultiLine(), ValueIndex, marks->Style());
    if (OnGetMarkText)
        OnGetMarkText(this, ValueIndex, text);
    return text;
}

void TChartSeries::CalculateMarkPosition(TCustomTextShape* Shape, const QString& Text, int X, int Y,
                                         TSeriesMarkPosition& Position)
{
    TSeriesMarks* marks = Marks();
    Shape->SetText(Text);
    if (ParentChart())
        Shape->CalcBounds(ParentPanel());
    int w = Shape->Width();
    const int h = Shape->Height();
    int h2 = h;
    if (marks->HasSymbol() && marks->Symbol()->ShouldDraw()) {
        w += h - 4;
        const int pw = marks->Symbol()->Pen()->Width();
        if (pw >= 2) {
            w += pw;
            h2 = h + pw;
        }
    }
    Position.Width = w;
    Position.Height = h2;
    if (marks->HasSymbol())
        marks->Symbol()->ShapeBounds = {0, 0, h, h};
    marks->Positions().MoveTo(Position, X, Y);
}

void TChartSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (!APosition)
        return;
    TSeriesMarks* marks = Marks();
    if (marks->AutoPosition() && APosition->WithinReach()
        && !marks->AntiOverlap(FirstVisibleIndex, ValueIndex, *APosition))
        return;
    marks->InternalDraw(ValueIndex, GetValueColor(ValueIndex), St, *APosition);
}

void TChartSeries::DrawMarks()
{
    TCustomDuzPanel* chart = ParentChart() ? ParentPanel() : nullptr;
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TSeriesMarks* marks = Marks();
    TDuzBlend* blend = nullptr;
    if (marks->UseSeriesTransparency() && Transparency() > 0)
        blend = canvas->BeginBlending(TRect{}, Transparency());
    if (FirstVisibleIndex >= 0) {
        TSeriesMarkPosition position;
        const int every = marks->CalcEvery();
        const int last = std::min(LastVisibleIndex, Count() - 1);
        for (int v = FirstVisibleIndex; v <= last; ++v) {
            if (v % every != 0 || !CanDrawMark(v))
                continue;
            const QString text = GetMarkText(v);
            if (text.isEmpty())
                continue;
            TCustomTextShape* shape = marks->MarkItem(v);
            if (!shape->Visible())
                continue;
            if (TDuzShapes* children = marks->Children())
                for (int i = 0; i < children->Count(); ++i)
                    if (auto* child = dynamic_cast<TSeriesMarkShape*>(children->Items(i)->Shape()))
                        child->SetText(GetMarkTextStyle(marks->MultiLine(), v, child->Style()));
            // The hovered point's mark is measured with the hover font's style.
            std::unique_ptr<TDuzFont> savedFont;
            if (HoverEnabled() && Selected()->HoverIndex() == v) {
                savedFont = std::make_unique<TDuzFont>();
                savedFont->Assign(shape->Font());
                shape->Font()->SetStyle(Selected()->Hover()->Font()->Style());
            }
            position = TSeriesMarkPosition{};
            CalculateMarkPosition(shape, text, CalcXPos(v), CalcYPos(v), position);
            if (savedFont)
                shape->Font()->Assign(savedFont.get());
            if (canvas->SupportsID)
                canvas->BeginEntity(QString::number(v), nullptr, nullptr);
            DrawMark(v, text, &position);
            if (canvas->SupportsID)
                canvas->EndEntity();
        }
    }
    if (blend)
        canvas->EndBlending(blend);
}

}  // namespace duz

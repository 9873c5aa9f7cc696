// The series side of mark drawing: which points get a mark, the mark texts, the box size
// and anchor, and the hand-over to the marks object that draws box, callout and symbol.
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"

namespace duz {

void SeriesCalcDepthPositions(TChartSeries* S)
{
    const TSeriesHost* host = S->Host();
    const int width = host ? host->HostSeriesWidth3D() : 0;
    S->StartZ = S->IZOrder * width;
    S->EndZ = S->StartZ + (S->Depth() == -1 ? width : S->Depth());
    S->MiddleZ = (S->StartZ + S->EndZ) / 2;
    if (S->HasMarks())
        SeriesMarksSetZPosition(S->Marks(), S->MiddleZ);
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
    if (HasMarks() && SeriesMarksSoftClip(const_cast<TChartSeries*>(this)->Marks()))
        return SeriesIsPointInChartRect(this, ValueIndex) && IsPointInChartRect(ValueIndex);
    return true;
}

QString TChartSeries::GetMarkTextStyle(bool MultiLine, int ValueIndex, TSeriesMarksStyle Style)
{
    return SeriesMarkTextStyle(this, MultiLine, ValueIndex, Style);
}

QString TChartSeries::GetMarkText(int ValueIndex)
{
    QString text = SeriesMarkText(this, ValueIndex);
    if (OnGetMarkText)
        OnGetMarkText(this, ValueIndex, text);
    return text;
}

void TChartSeries::CalculateMarkPosition(TCustomTextShape* Shape, const QString& Text, int X, int Y,
                                         TSeriesMarkPosition& Position)
{
    SeriesCalculateMarkPosition(this, Shape, Text, X, Y, Position);
}

void TChartSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    SeriesDrawMark(this, ValueIndex, St, APosition);
}

void TChartSeries::DrawMarks()
{
    SeriesDrawMarks(this);
}

}  // namespace duz

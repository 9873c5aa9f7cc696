// The operations a series leaves to its parts (marks, pictures, visual blocks, detail
// series, data sources, its function) and to the series' drawing frame: declared here with
// the series and defined by the units that implement the parts, so that the series
// includes none of them. The parts are made on first use, kept in step with the points
// and freed through these.
#pragma once

#include "chart/canvas/DuzObject.h"
#include "chart/canvas/Geometry.h"
#include "platform/ui/Color.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace duz {

class TChartAxis;
class TChartSeries;
class TChartValueList;
class TComponent;
class TCustomDuzPanel;
class TCustomTextShape;
class TDataSourcesList;
class TDuzFunction;
class TDuzPictureList;
class TSeriesDetail;
class TSeriesMarkPosition;
class TSeriesMarks;
class TVisualsList;
enum TLegendTextStyle : int;
enum TAxisLabelStyle : int;
enum TSeriesMarksStyle : int;

// Frees a part of a series (the series holds its parts through this).
struct TSeriesPartFree {
    void operator()(TSeriesMarks* Part) const;
    void operator()(TDuzPictureList* Part) const;
    void operator()(TVisualsList* Part) const;
    void operator()(TSeriesDetail* Part) const;
    void operator()(TDataSourcesList* Part) const;
};

// --- the marks (SeriesMarks.cpp)
TSeriesMarks* MakeSeriesMarks(TChartSeries* Series);
// The marks as the shape they are (visibility, font, parent panel, assignment).
TCustomTextShape* SeriesMarksShape(TSeriesMarks* Marks);
const TCustomTextShape* SeriesMarksShape(const TSeriesMarks* Marks);
// Publishes the series' "Marks" property.
void PublishSeriesMarks(TPublisher::Builder<TChartSeries>& Builder);
void SeriesMarksDelete(TSeriesMarks* Marks, int Index);
void SeriesMarksDeletePositions(TSeriesMarks* Marks, int Start, int Quantity);
void SeriesMarksClear(TSeriesMarks* Marks);
void SeriesMarksSetZPosition(TSeriesMarks* Marks, int Z);
bool SeriesMarksSoftClip(const TSeriesMarks* Marks);
// Small hidden marks of a gallery preview.
void SeriesMarksForGallery(TSeriesMarks* Marks);
// The text of a point's mark in Style (GetMarkTextStyle).
QString SeriesMarkTextStyle(TChartSeries* Series, bool MultiLine, int ValueIndex, TSeriesMarksStyle Style);
// The mark text of a point (custom item text or the marks' style), before OnGetMarkText.
QString SeriesMarkText(TChartSeries* Series, int ValueIndex);
void SeriesCalculateMarkPosition(TChartSeries* Series, TCustomTextShape* Shape, const QString& Text, int X, int Y,
                                 TSeriesMarkPosition& Position);
void SeriesDrawMark(TChartSeries* Series, int ValueIndex, const QString& Text, TSeriesMarkPosition* Position);
void SeriesDrawMarks(TChartSeries* Series);

// --- pictures, visual blocks and detail series (SeriesCompanions.cpp)
TDuzPictureList* MakeSeriesPictures(TChartSeries* Series);
TVisualsList* MakeSeriesVisuals(TChartSeries* Series);
TSeriesDetail* MakeSeriesDetail(TChartSeries* Series);
// Each part follows the points: a point inserted at Index, deleted, all cleared, swapped.
void SeriesPointInserted(TDuzPictureList* Part, int Index);
void SeriesPointDeleted(TDuzPictureList* Part, int Index);
void SeriesPointDeleted(TVisualsList* Part, int Index);
void SeriesPointDeleted(TSeriesDetail* Part, int Index);
void SeriesPointsCleared(TDuzPictureList* Part);
void SeriesPointsCleared(TVisualsList* Part);
void SeriesPointsSwapped(TVisualsList* Part, int A, int B);
// The picture of point FromIndex of From, copied to point ToIndex of Series.
void SeriesCopyPicture(const TDuzPictureList* From, int FromIndex, TChartSeries* Series, int ToIndex);
int SeriesDetailCount(const TSeriesDetail* Detail);
int SeriesDetailIndexOf(const TSeriesDetail* Detail, const TChartSeries* Child);
// Forgets Child (not freed).
void SeriesDetailRemove(TSeriesDetail* Detail, const TChartSeries* Child);
// The detail's aggregate of the values of ValueList.
double SeriesDetailCalculate(const TSeriesDetail* Detail, TChartValueList* ValueList);
// A point of Series made of the values of a new detail series.
int SeriesAddDetailPoint(TChartSeries* Series, const std::vector<double>& Values, const QString& Label,
                         TColor Color);
// A copy of detail series FromIndex of From inserted into Series at Index.
void SeriesCopyDetail(const TSeriesDetail* From, int FromIndex, TChartSeries* Series, int Index);

// --- data sources (SeriesSource.cpp)
TDataSourcesList* MakeSeriesSources(TChartSeries* Series);
std::vector<TComponent*>& SeriesSourcesItems(TDataSourcesList* Sources);
// Unlinks the source series, empties the list and the series' points unless manual.
void SeriesSourcesClear(TDataSourcesList* Sources);
// Whether Component is a source component (not a series), and what it does for a series.
bool IsSeriesSource(const TComponent* Component);
TChartSeries* SeriesSourceSeries(TComponent* Source);
void SeriesSourceRefresh(TComponent* Source);
// Moves Source to Series (from the series it filled before), opened again when it was.
void SeriesSourceBind(TComponent* Source, TChartSeries* Series);

// --- the function that fills a series (DuzFunction.cpp)
TComponent* SeriesFunctionComponent(TDuzFunction* Function);
// The series the function fills from now on (nullptr: none), without refilling.
void SeriesFunctionAttach(TDuzFunction* Function, TChartSeries* Series);
// The function fills Series as its own (SetParentSeries).
void SeriesFunctionAdopt(TDuzFunction* Function, TChartSeries* Series);
bool SeriesFunctionNoSource(const TDuzFunction* Function);
void SeriesFunctionAddPoints(TDuzFunction* Function, TChartSeries* Source);
// Empties the series the function keeps of its own (a second band, a signal line).
void SeriesFunctionClear(TDuzFunction* Function);

// --- the stored points: the "Data" and "Detail" values (SeriesData.cpp)
void SeriesWriteData(TChartSeries* S, QIODevice& Stream);
// One "Data" block of Bytes at Pos (ReadDataBlock).
void SeriesReadDataBlock(TChartSeries* S, const QByteArray& Bytes, qint64& Pos, bool WholeValue);
void SeriesWriteDetail(TChartSeries* S, QIODevice& Stream);
void SeriesReadDetail(TChartSeries* S, QIODevice& Stream);

// --- the series' drawing frame (SeriesDraw.cpp; the depth slots with the marks' code)
// Depth slot of this draw: StartZ, EndZ, MiddleZ and the marks' depth.
void SeriesCalcDepthPositions(TChartSeries* S);
// Positions through the series' own axes (0 without axes), and back to values.
int SeriesCalcXPos(const TChartSeries* S, int ValueIndex);
int SeriesCalcYPos(const TChartSeries* S, int ValueIndex);
int SeriesCalcXPosValue(const TChartSeries* S, double Value);
int SeriesCalcYPosValue(const TChartSeries* S, double Value);
double SeriesXScreenToValue(const TChartSeries* S, int ScreenPos);
double SeriesYScreenToValue(const TChartSeries* S, int ScreenPos);
// The first and last point inside the axis range (both -1 when none is).
void SeriesCalcFirstLastVisibleIndex(TChartSeries* S);
// The base behaviour of DoBeforeDrawValues / DoAfterDrawValues (the chart calls the
// virtual operations, which series classes may extend).
void SeriesDoBeforeDrawValues(TChartSeries* S);
void SeriesDoAfterDrawValues(TChartSeries* S);
// Draws the visible points in the series' drawing direction through DrawValue.
void SeriesDrawAllValues(TChartSeries* S);
TAxisLabelStyle SeriesAxisLabelStyle(const TChartSeries* S, const TChartAxis* Axis);
// The legend symbol of a point (ValueIndex) or of the whole series (-1) drawn into R.
void SeriesDrawLegend(TChartSeries* S, int ValueIndex, const TRect& R);
void SeriesDrawLegendShape(TChartSeries* S, int ValueIndex, const TRect& R);
// The chart's and the series' hover are visible.
bool SeriesHoverEnabled(const TChartSeries* S);
// The mouse at (X, Y): hover index, cursor and the enter/leave events (CheckMouse).
bool SeriesCheckMouse(TChartSeries* S, int X, int Y);
// Automatic z-order (CalcZOrder) and another active series at the same one.
void SeriesCalcZOrder(TChartSeries* S);
bool SeriesMoreSameZOrder(const TChartSeries* S);
bool SeriesDrawSeriesAscending(const TChartSeries* S);
bool SeriesDrawValuesForward(const TChartSeries* S);
bool SeriesDrawSeriesForward(const TChartSeries* S);
bool SeriesIsPointInChartRect(const TChartSeries* S, int ValueIndex);
QString SeriesMarkPercent(const TChartSeries* S, int ValueIndex, bool AddTotal, bool MultiLine = false);
QString SeriesLegendString(const TChartSeries* S, int LegendIndex, TLegendTextStyle Style);

}  // namespace duz

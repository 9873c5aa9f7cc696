/*
 * Thins a series to fewer points in one of two ways: by dropping points that lie close to a
 * straight segment, or by cutting the range into groups and writing a few points for each.
 * AddPoints clears the function's series, chooses the range, and passes it through the member
 * Reduce to the free one, which works on plain arrays. The results are then added to the series
 * one by one. No method writes more points than the range holds, and the output arrays are sized
 * on that rule.
 */
#include "chart/analysis/DuzDownSampling.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace duz {

const TEnumType TDownSampleMethodType{"TDownSampleMethod",
                                      {"dsDouglas", "dsMax", "dsMin", "dsMinMax", "dsAverage", "dsMinMaxFirstLast",
                                       "dsMinMaxFirstLastNull"}};

double DistSquared2D(double X1, double Y1, double X2, double Y2)
{
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    return dx * dx + dy * dy;
}

namespace {
inline double DownSampleDistSquared(double X1, double Y1, double X2, double Y2)
{
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    return dx * dx + dy * dy;
}
}  // namespace

// Finds the point farthest from the segment Start to End. If it lies beyond the tolerance it is
// marked and the segment is split there; if not, everything in between stays unmarked. The ends
// themselves are never marked here, so the caller has to do it. Keep needs an entry for every
// index up to End.
void Simplify2D(double ToleranceSquared, const double* X, const double* Y, int Start, int End,
                std::vector<char>& Keep)
{
    // Each segment decides on its own points only, so the order of the work is free.
    std::vector<std::pair<int, int>> segments{{Start, End}};
    while (!segments.empty()) {
        const auto [s, e] = segments.back();
        segments.pop_back();
        // Neighbouring points have nothing between them, and a range of one point has Start equal
        // to End.
        if (e <= s + 1)
            continue;
        const double xs = X[s], ys = Y[s], xe = X[e], ye = Y[e];
        const double dx = xe - xs;
        const double dy = ye - ys;
        const double length2 = dx * dx + dy * dy;
        double farthest = 0;
        int at = s;
        for (int k = s + 1; k < e; ++k) {
            const double xk = X[k], yk = Y[k];
            // The projection onto the segment, scaled by its squared length, so a division is
            // needed only for a foot inside the segment. From (0,0) to (4,0), the point (1,3)
            // gives along 4, length2 16 and t 0.25: the foot is (1,0) and the squared distance 9.
            // When both ends coincide, along and length2 are 0, the start point is used and
            // nothing is divided by zero.
            const double along = dx * (xk - xs) + dy * (yk - ys);
            // The nearest point of the segment: an end, or the foot of the perpendicular.
            double px = xs, py = ys;
            if (along > length2) {
                px = xe;
                py = ye;
            } else if (along > 0) {
                const double t = along / length2;
                px = xs + t * dx;
                py = ys + t * dy;
            }
            const double d = DownSampleDistSquared(xk, yk, px, py);
            if (d > farthest) {
                farthest = d;
                at = k;
            }
        }
        // The comparison is strict, so a point exactly at the tolerance is dropped. With a
        // tolerance of 0 or more, farthest is above 0 here and at lies strictly between s and e;
        // both halves are shorter, which is what ends the loop.
        if (farthest > ToleranceSquared) {
            Keep[std::size_t(at)] = 1;
            segments.emplace_back(s, at);
            segments.emplace_back(at, e);
        }
    }
}

int PolySimplify2D(double Tolerance, const double* X, const double* Y, int N, double* XOut, double* YOut)
{
    if (N <= 0)
        return 0;
    std::vector<char> keep(std::size_t(N), 0);
    // With a single point, front and back are the same entry.
    keep.front() = keep.back() = 1;
    Simplify2D(Tolerance * Tolerance, X, Y, 0, N - 1, keep);
    int count = 0;
    // Marks are set in no particular order, so the points are copied in a separate pass that keeps
    // their index order.
    for (int k = 0; k < N; ++k)
        if (keep[std::size_t(k)]) {
            XOut[count] = X[k];
            YOut[count] = Y[k];
            ++count;
        }
    return count;
}

int Reduce(TDownSampleMethod Method, double Tolerance, bool ByPointCount, const TDownSampleSource& Source,
           int FromIndex, int ToIndex, double* X, double* Y, TColor* Colors, TColor Color)
{
    // ToIndex is exclusive. A range reaching outside the source is cut to it, and an empty or
    // reversed one writes nothing.
    FromIndex = std::max(0, FromIndex);
    ToIndex = std::min(ToIndex, Source.Count);
    const int inRange = ToIndex - FromIndex;
    if (inRange <= 0)
        return 0;
    const double* sx = Source.X;
    const double* sy = Source.Y;

    // Here Tolerance is a distance in the plane of X and Y, and ByPointCount plays no part.
    if (Method == dsDouglas) {
        if (Source.Count < 2)
            return 0;
        const int kept = PolySimplify2D(Tolerance, sx + FromIndex, sy + FromIndex, inRange, X, Y);
        std::fill(Colors, Colors + kept, Color);
        return kept;
    }

    const bool keepNulls = Method == dsMinMaxFirstLastNull;
    const auto isNull = [&](int i) { return Source.IsNull && Source.IsNull(i); };
    struct Point {
        double x, y;
    };
    int count = 0;
    const auto put = [&](const Point& p, bool nullColour = false) {
        X[count] = p.x;
        Y[count] = p.y;
        Colors[count] = nullColour ? clNone : Color;
        ++count;
    };
    // A Point carries no index, so a null is recognised by its value.
    const auto nullColoured = [&](const Point& p) { return keepNulls && p.y == Source.NullValue; };
    const int groupPoints = FunctionPointCount(Tolerance);

    // Each turn handles one group, from a to i inclusive. The first point is always in, so even a
    // Tolerance of 0 moves forward, with one point per group.
    for (int a = FromIndex; a < ToIndex;) {
        const Point first{sx[a], sy[a]};
        Point last = first, smallest = first, largest = first;
        double sum = first.y;
        int nulls = keepNulls && isNull(a) ? 1 : 0;
        int i = a;
        while (i + 1 < ToIndex) {
            // The span is measured from the group's first point, not from the previous one: with
            // Tolerance 2.5, positions 0, 1, 2, 3 make a group of the first three. The negated
            // test also closes the group at a position that is not a number.
            if (ByPointCount ? i - a + 1 >= groupPoints : !(std::fabs(sx[i + 1] - sx[a]) < Tolerance))
                break;
            ++i;
            const Point p{sx[i], sy[i]};
            // At most one null point enters a group; later points only widen it.
            if (keepNulls && ByPointCount) {
                if (isNull(i))
                    ++nulls;
                if (nulls > 1)
                    continue;
            }
            sum += p.y;
            // Strict comparisons keep the earliest of equal values.
            if (p.y > largest.y)
                largest = p;
            if (p.y < smallest.y)
                smallest = p;
            last = p;
        }
        const int points = i - a + 1;
        const double middle = (sx[a] + sx[i]) * 0.5;
        switch (Method) {
        case dsMax: put({middle, largest.y}); break;
        case dsMin: put({middle, smallest.y}); break;
        // Only the null-keeping method skips points above, so here sum covers exactly as many
        // values as points counts.
        case dsAverage: put({middle, sum / points}); break;
        default:
            if (points == 1) {
                put(first, nullColoured(first));
            } else if (Method == dsMinMax) {
                // The two values go to the ends of the group, not to where they occurred, so
                // ascending positions stay ascending.
                put({sx[a], smallest.y});
                put({sx[i], largest.y});
            } else if (points == 2) {
                put(first);
                // Read from the arrays because last still equals first when the second of two
                // nulls was skipped.
                put({sx[i], sy[i]});
            } else if (points == 3) {
                put(first);
                // The extreme that is not already written as an end goes between: for 2, 7, 5 the
                // smallest is first, so 7 is chosen.
                put(first.y == smallest.y || last.y == smallest.y ? largest : smallest);
                put(last);
            } else {
                // The extremes are written in order of position, so the output does not run
                // backwards along X.
                const bool largestFirst = largest.x <= smallest.x;
                const Point& e1 = largestFirst ? largest : smallest;
                const Point& e2 = largestFirst ? smallest : largest;
                // Without null keeping a longer group always gives four points, even if an extreme
                // is also an end: 1, 2, 3, 4 gives 1, 1, 4, 4.
                if (!keepNulls) {
                    put(first);
                    put(e1);
                    put(e2);
                    put(last);
                } else {
                    put(first, nullColoured(first));
                    // Here points are compared by position and repeats are left out, so 1, 2, 3, 4
                    // gives just 1 and 4.
                    if (e1.x != first.x && e1.x != e2.x)
                        put(e1, nullColoured(e1));
                    if (e2.x != first.x && e2.x != e1.x)
                        put(e2, nullColoured(e2));
                    if (last.x != first.x && last.x != smallest.x && last.x != largest.x)
                        put(last, nullColoured(last));
                }
            }
        }
        a = i + 1;
    }
    return count;
}

// --- the function ---------------------------------------------------------------------------

void TDownSamplingFunction::Publish(TPublisher& p)
{
    auto b = p.For<TDownSamplingFunction>();
    b.Enum("DownSampleMethod", TDownSampleMethodType, &TDownSamplingFunction::DownSampleMethod,
           &TDownSamplingFunction::SetDownSampleMethod)
        .Default(dsDouglas);
    b.Float("Tolerance", &TDownSamplingFunction::Tolerance, &TDownSamplingFunction::SetTolerance).FloatDefault(1);
    b.Integer("DisplayedPointCount", [](const TDownSamplingFunction& f) { return f.DisplayedPointCount; },
              [](TDownSamplingFunction& f, int v) { f.DisplayedPointCount = v; })
        .Default(0);
}
DUZ_IMPLEMENT_CLASS(TDownSamplingFunction, TDuzFunction)

TDownSamplingFunction::TDownSamplingFunction(TComponent* AOwner) : TDuzFunction(AOwner)
{
    // The groups are sized by Tolerance or DisplayedPointCount, not by a period, and AddPoints
    // reads a single source.
    CanUsePeriod = false;
    SingleSource = true;
    InternalSetPeriod(1);
}

void TDownSamplingFunction::SetDownSampleMethod(TDownSampleMethod Value)
{
    if (FDownSampleMethod != Value) {
        FDownSampleMethod = Value;
        ReCalculate();
    }
}

void TDownSamplingFunction::SetTolerance(double Value)
{
    // Clamped before the comparison, so setting -3 when the tolerance is already 0 does not
    // recalculate.
    Value = std::max(0.0, Value);
    if (FTolerance != Value) {
        FTolerance = Value;
        ReCalculate();
    }
}

int TDownSamplingFunction::Reduce(TDownSampleMethod Method, double Tolerance, int FromIndex, int ToIndex,
                                  TChartSeries* Source, double* X, double* Y, TColor* Colors, TColor Color) const
{
    TDownSampleSource source;
    // These pointers lead straight into the source's own lists, so the lists must not change until
    // the reduction returns.
    source.X = Source->NotMandatoryValueList()->Value.data();
    source.Y = Source->MandatoryValueList()->Value.data();
    source.Count = Source->Count();
    source.IsNull = [Source](int i) { return Source->IsNull(i); };
    source.NullValue = Source->DefaultNull;
    // The qualifier is needed: inside the class, the member Reduce hides the free function.
    return duz::Reduce(Method, Tolerance, DisplayedPointCount > 0, source, FromIndex, ToIndex, X, Y, Colors, Color);
}

void TDownSamplingFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* parent = ParentSeries();
    if (IUpdating || !parent || !Source || Source->Count() == 0)
        return;
    parent->Clear();
    int first = 0;
    int count = Source->Count();
    // A chart never drawn has no axes to tell the visible points: it is drawn once.
    TCustomAxisPanel* chart = parent->ParentChart();
    if (chart && (chart->ChartRect.Width() <= 0 || chart->ChartRect.Height() <= 0) && chart->HasParent()) {
        const std::unique_ptr<TBitmap> drawn(chart->DuzCreateBitmap());
        if (Source->ParentChart()) {
            Source->CalcFirstLastVisibleIndex();
            first = Source->FirstVisibleIndex;
            // A first index below 0 means no visible point. Visible indices 10 to 19 give a count
            // of 10.
            count = first < 0 ? 0 : Source->LastVisibleIndex - first + 1;
        }
    }
    if (count <= 0)
        return;
    // The list that receives the source's positions is kept ascending.
    const bool sameOrientation = parent->YMandatory() == Source->YMandatory();
    (sameOrientation ? parent->NotMandatoryValueList() : parent->MandatoryValueList())->SetOrder(loAscending);
    (sameOrientation ? parent->MandatoryValueList() : parent->NotMandatoryValueList())->SetOrder(loNone);
    const TColor color = parent->SeriesColor();
    // Room for every point of the range, filled only as far as the reduction writes.
    const std::unique_ptr<double[]> x(new double[std::size_t(count)]);
    const std::unique_ptr<double[]> y(new double[std::size_t(count)]);
    const std::unique_ptr<TColor[]> colors(new TColor[std::size_t(count)]);
    // A group gives at most four points, hence the factor: 1000 points with 100 to display make
    // groups of 40, and 25 groups of up to four points stay within 100.
    const double tolerance = DisplayedPointCount > 0 ? 4.0 * count / DisplayedPointCount : FTolerance;
    ReducedSize = Reduce(FDownSampleMethod, tolerance, first, first + count, Source, x.get(), y.get(), colors.get(),
                         color);
    // The series' lists take the points without growing step by step.
    for (int k = 0; k < parent->ValuesList().Count(); ++k)
        if (TChartValueList* list = parent->ValuesList().Get(k); list->Capacity() < ReducedSize)
            list->Value.resize(std::size_t(ReducedSize));
    // The x array holds positions and y values whatever the orientation, so a horizontal source
    // needs them swapped.
    const bool vertical = Source->YMandatory();
    for (int i = 0; i < ReducedSize; ++i) {
        if (vertical)
            parent->AddXY(x[std::size_t(i)], y[std::size_t(i)], QString(), colors[std::size_t(i)]);
        else
            parent->AddXY(y[std::size_t(i)], x[std::size_t(i)], QString(), colors[std::size_t(i)]);
    }
}

void TDownSamplingFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    TChartSeries* series = ParentSeries();
    if (!Chart || !series || Chart->SeriesCount() == 0)
        return;
    series->SetVertAxis(aRightAxis);
    // The two axes share the chart's height, each taking one half, so the source and its reduced
    // copy do not overlap.
    Chart->RightAxis()->StartPosition = 50;
    TChartSeries* first = Chart->Series(0);
    if (TChartAxis* axis = first->GetVertAxis())
        axis->EndPosition = 50;
    // The captions below read the point counts when they are made, so the sample values must be
    // filled in first.
    first->FillSampleValues(2000);
    const auto title = [](TChartSeries* s) { return QString::number(s->Count()) + QLatin1Char(' ') + DuzMsg_Points; };
    if (TChartAxis* axis = first->GetVertAxis())
        axis->Title()->SetCaption(title(first));
    if (TChartAxis* axis = series->GetVertAxis())
        axis->Title()->SetCaption(title(series));
}

void RegisterDuzDownSamplingUnit()
{
    RegisterDuzFunction(TDownSamplingFunction::StaticClassInfo(), &DuzMsg_FunctionDownSampling,
                        &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzDownSamplingUnit()
{
    UnRegisterDuzFunctions({&TDownSamplingFunction::StaticClassInfo()});
}

}  // namespace duz

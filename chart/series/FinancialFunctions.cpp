/*
 * Computes a running volume total and a parabolic stop and reverse from price series, and
 * registers both with the point and figure series. AddPoints does the work: it clears the parent
 * series first, so an unsuitable source leaves it empty, then writes the new points. The volume
 * total also reads a second series, held as an unowned pointer that Notification nulls when that
 * series is removed. Changed inputs end in ReCalculate.
 */
#include "chart/series/FinancialFunctions.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Watched.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/FunctionAuxiliary.h"
#include "chart/series/OHLCSeries.h"
#include "chart/series/PointFigureSeries.h"

#include <algorithm>
#include <utility>

namespace duz {

void TFinancialFunction::Publish(TPublisher&) {}
void TVolumeSourceFunction::Publish(TPublisher& p)
{
    p.For<TVolumeSourceFunction>().Component<TChartSeries>("Volume", &TVolumeSourceFunction::Volume,
                                                           &TVolumeSourceFunction::SetVolume);
}
void TOBVFunction::Publish(TPublisher&) {}
void TSARFunction::Publish(TPublisher& p)
{
    auto b = p.For<TSARFunction>();
    b.Float("AccelerationFactor", &TSARFunction::AccelerationFactor, &TSARFunction::SetAccelerationFactor).Always();
    b.Float("MaxStep", &TSARFunction::MaxStep, &TSARFunction::SetMaxStep).Always();
}
DUZ_IMPLEMENT_CLASS(TFinancialFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TVolumeSourceFunction, TFinancialFunction)
DUZ_IMPLEMENT_CLASS(TOBVFunction, TVolumeSourceFunction)
DUZ_IMPLEMENT_CLASS(TSARFunction, TFinancialFunction)

// --- base ---------------------------------------------------------------------------------

const TClassInfo* TFinancialFunction::GallerySource() const
{
    return DuzCandleSeriesClass;
}

bool TFinancialFunction::IsValidSource(TChartSeries* Series) const
{
    return dynamic_cast<TOHLCSeries*>(Series) != nullptr;
}

void TFinancialFunction::HideSeries(TCustomChartSeries* ASeries)
{
    // The duz:: qualifier picks the namespace function; the bare name would find this static
    // member and call itself without end.
    duz::HideSeries(ASeries);
}

// --- volume source ------------------------------------------------------------------------

TVolumeSourceFunction::~TVolumeSourceFunction()
{
    // Notification nulls the pointer of a removed series, so one still set here must be told to
    // forget this object before it goes.
    if (FVolume)
        FVolume->RemoveFreeNotification(this);
}

void TVolumeSourceFunction::SetVolume(TChartSeries* Value)
{
    if (!SetWatched(this, FVolume, Value))
        return;
    ReCalculate();
}

void TVolumeSourceFunction::Notification(TComponent* AComponent, TOperation Operation)
{
    TFinancialFunction::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent && AComponent == FVolume) {
        FVolume = nullptr;  // the base call above has dropped the notification both ways
        ReCalculate();
    }
}

// --- on-balance volume --------------------------------------------------------------------

TOBVFunction::TOBVFunction(TComponent* AOwner) : TVolumeSourceFunction(AOwner)
{
    InternalSetPeriod(1);
    CanUsePeriod = false;
    SingleSource = true;
    HideSourceList = true;
}

void TOBVFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* s = ParentSeries();
    if (!s)
        return;
    s->Clear();
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    TChartSeries* volumes = Volume();
    if (!volumes || !prices)
        return;
    // The series are paired by index, not by date, and the shorter one sets the length: 5 prices
    // with 3 volumes give 3 points.
    const int n = std::min(prices->Count(), volumes->Count());
    for (int i = 0; i < n; ++i) {
        const double volume = volumes->MandatoryValueList()->GetValue(i);
        const bool rising = prices->CloseValues()->GetValue(i) > prices->OpenValues()->GetValue(i);
        double obv = volume;
        // The first point is the plain volume whatever its direction, and a close equal to the
        // open subtracts. Volumes 100, 50, 30 with the second bar rising and the third falling
        // give 100, 150, 120.
        if (i > 0 && s->Count() > 0)
            obv = s->YValues()->Last() + (rising ? volume : -volume);
        s->AddXY(prices->DateValues()->GetValue(i), obv);
    }
}

void TVolumeSourceFunction::LinkGallerySeries(TChartSeries* volume, TChartSeries* line, TChartSeries* source)
{
    volume->SetTitle(DuzMsg_GalleryVolume);
    // SetVolume recalculates by itself, before the line has its function and source, so the links
    // are made inside one update bracket.
    BeginUpdate();
    SetVolume(volume);
    line->SetFunction(this);
    line->SetDataSource(source);
    EndUpdate();
}

void TOBVFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    if (!Chart || Chart->SeriesCount() == 0 || !DuzVolumeSeriesClass)
        return;
    if (Chart->SeriesCount() > 1)
        delete Chart->Series(1);
    TChartSeries* source = Chart->Series(0);
    auto* volume = dynamic_cast<TChartSeries*>(DuzVolumeSeriesClass->Factory(Chart));
    if (!volume)
        return;
    volume->SetParentChart(Chart);
    // As many sample volumes as prices, since AddPoints stops at the shorter series.
    volume->FillSampleValues(source->Count());
    auto* line = new TFastLineSeries(Chart);
    line->SetParentChart(Chart);
    LinkGallerySeries(volume, line, source);
    SplitAxes();
    // Read after SplitAxes, so the volume takes the axis the line ends up with.
    volume->SetVertAxis(line->VertAxis());
}

// --- stop and reverse ---------------------------------------------------------------------

TSARFunction::TSARFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
    CanUsePeriod = false;
    SingleSource = true;
}

void TSARFunction::SetAccelerationFactor(double Value)
{
    if (FAF != Value) {
        FAF = Value;
        ReCalculate();
    }
}

void TSARFunction::SetMaxStep(double Value)
{
    if (FMS != Value) {
        FMS = Value;
        ReCalculate();
    }
}

// Walks the bars once, keeping the trend direction, its extreme and the acceleration af. Entries 0
// and 1 are only seeds, and fewer than two bars give zeros or nothing. H and L must hold at least
// Count items.
std::vector<double> TSARFunction::CalculateSAR(int Count, double FirstClose, const std::vector<double>& H,
                                               const std::vector<double>& L) const
{
    std::vector<double> s(std::size_t(std::max(Count, 0)), 0.0);
    if (Count < 2)
        return s;
    s[0] = FirstClose;
    s[1] = H[1];
    bool rising = true;
    double af = FAF, epH = H[0], epL = L[0];
    for (std::size_t i = 2; i < s.size(); ++i) {
        // Moves the stop by the fraction af of its distance to the extreme: from 100 towards a
        // high of 110 with af 0.02 gives 100.2.
        s[i] = s[i - 1] + af * ((rising ? epH : epL) - s[i - 1]);
        // The low has broken the stop, so the trend turns: the stop jumps to the extreme high
        // recorded so far, and the fall starts with its own extreme and the initial af. The next
        // branch mirrors this.
        if (rising && L[i] < s[i]) {
            rising = false;
            s[i] = epH;
            epL = L[i];
            af = FAF;
        } else if (!rising && H[i] > s[i]) {
            rising = true;
            s[i] = epL;
            epH = H[i];
            af = FAF;
        } else if (rising) {
            if (H[i] > epH) {
                epH = H[i];
                // Only a new extreme raises af, and the higher value counts from the next bar, as
                // s[i] has already been moved.
                af = std::min(af + FAF, FMS);
            }
            // A rising stop may not lie above the lows of the two bars before: 11.5 with lows 11.2
            // and 11.0 becomes 11.0. This look-back needs the loop to start at 2.
            s[i] = std::min({s[i], L[i - 1], L[i - 2]});
        } else {
            if (L[i] < epL) {
                epL = L[i];
                af = std::min(af + FAF, FMS);
            }
            s[i] = std::max({s[i], H[i - 1], H[i - 2]});
        }
    }
    return s;
}

void TSARFunction::AddPoints(TChartSeries* Source)
{
    TChartSeries* own = ParentSeries();
    if (!own)
        return;
    own->Clear();
    auto* prices = dynamic_cast<TOHLCSeries*>(Source);
    // With two bars or fewer there are only seed values, which are not plotted.
    if (!prices || prices->Count() <= 2)
        return;
    const int n = prices->Count();
    std::vector<double> highs(static_cast<std::size_t>(n)), lows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        highs[std::size_t(i)] = prices->HighValues()->GetValue(i);
        lows[std::size_t(i)] = prices->LowValues()->GetValue(i);
    }
    const std::vector<double> s = CalculateSAR(n, prices->CloseValues()->GetValue(0), highs, lows);
    for (int i = 2; i < n; ++i)
        AddFunctionXY(prices->YMandatory(), prices->NotMandatoryValueList()->GetValue(i), s[std::size_t(i)]);
}

// --- unit start-up ------------------------------------------------------------------------

namespace {
bool OHLCUnitStarted = false;
}  // namespace

void RegisterDuzOHLCUnit()
{
    // The exchange sets the flag and returns its former value, so a repeated call registers
    // nothing twice.
    if (std::exchange(OHLCUnitStarted, true))
        return;
    RegisterDuzFunction(TOBVFunction::StaticClassInfo(), &DuzMsg_FunctionOBV, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzFunction(TSARFunction::StaticClassInfo(), &DuzMsg_SARFunction, &DuzMsg_GalleryFinancial, 1);
    RegisterDuzSeries(TPointFigureSeries::StaticClassInfo(), &DuzMsg_GalleryPointFigure, &DuzMsg_GalleryFinancial, 1);
}

void UnRegisterDuzOHLCUnit()
{
    // Clearing the flag lets a later start-up register the unit again.
    OHLCUnitStarted = false;
    UnRegisterDuzFunctions({&TOBVFunction::StaticClassInfo(), &TSARFunction::StaticClassInfo()});
    UnRegisterDuzSeries({&TPointFigureSeries::StaticClassInfo()});
}

}  // namespace duz

/*
 * Computes palette colours for a series that has no palette of its own by giving a hidden palette
 * series two points and letting it build the palette. The hidden series sits in a private chart,
 * which passes repaint requests on to the owning series. InitColors sets the value range, and
 * colour queries then read the palette prepared there.
 */
#include "chart/series/SeriesColorPalette.h"
#include "platform/sys/ScopeExit.h"

namespace duz {

DUZ_IMPLEMENT_CLASS(TSpecialChart, TCustomChart)
void TPaletteSeries::Publish(TPublisher& p)
{
    auto b = p.For<TPaletteSeries>();
    PublishPaletteProperties(b);
}
DUZ_IMPLEMENT_CLASS(TPaletteSeries, TCustom3DPaletteSeries)

void TSpecialChart::Invalidate()
{
    // ILink stays null for a palette made without an owner; the request is then dropped.
    if (ILink)
        ILink->Repaint();
}

void TSeriesColorPalette::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesColorPalette>();
    PublishPaletteSettings<TSeriesColorPalette>(b, true);
}
DUZ_IMPLEMENT_CLASS(TSeriesColorPalette, TPersistent)

TSeriesColorPalette::TSeriesColorPalette(TChartSeries* AOwner)
{
    Series = std::make_unique<TPaletteSeries>();
    IChart = std::make_unique<TSpecialChart>();
    IChart->ILink = AOwner;
    Series->SetParentChart(IChart.get());
}

TSeriesColorPalette::~TSeriesColorPalette()
{
    // The series goes first, while the chart it has as parent still exists.
    Series.reset();
    IChart.reset();
}

void TSeriesColorPalette::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSeriesColorPalette*>(Source)) {
        // Copying the series copies its points, which builds its palette again from the
        // settings: a palette made by hand would be lost, so its entries are taken over last.
        Series->Assign(s->Series.get());
        Series->SetPalette(s->Series->Palette());
        return;
    }
    TPersistent::Assign(Source);
}

void TSeriesColorPalette::InitColors(TColor AColor, double A, double B)
{
    Series->BeginUpdate();
    {
        const ScopeExit endUpdate([&] { Series->EndUpdate(); });
        Series->Clear();
        // Both points share x and z and differ in Y alone: A = 2 and B = 10 span the values 2 to
        // 10.
        Series->AddXYZ(0, A, 0);
        Series->AddXYZ(0, B, 0);
        Series->SetSeriesColor(AColor);
        Series->DoBeforeDrawChart();
    }
}

}  // namespace duz

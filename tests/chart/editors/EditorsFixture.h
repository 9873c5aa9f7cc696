// What the chart editor tests share: the chart environment with the bundled font, the
// editor settings in a private INI file, a scripted responder for every dialog, and a
// modal driver that answers the editors' own dialogs.
#pragma once

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPath.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/support/RenderFixture.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace editortest {

class EditorsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        duz::charttest::EnsureChartEnvironment();
        static const bool registered = [] {
            duz::RegisterDuzEngine();
            duz::RegisterDuzSeriesLibrary();
            return true;
        }();
        (void)registered;
        savedRegistry_ = RegistryFileName();
        SetRegistryFileName(home_.file(QStringLiteral("Registry.ini")));
    }
    void TearDown() override
    {
        SetModalDriver({});
        SetRegistryFileName(savedRegistry_);
    }
    // Answers every modal form with the driver (it may click buttons or set a result).
    void DriveModal(std::function<void(TForm*)> driver) { SetModalDriver(std::move(driver)); }

    testsupport::TempHome home_;
    Dialogs::ScriptedResponder answers_;
    Dialogs::ResponderGuard guard_{&answers_};

private:
    QString savedRegistry_;
};

// The editors registered and shown through the Qt peers (offscreen), for pictures.
class PeersFixture : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        duz::RegisterDuzEditors();
        InstallQtPeers();
    }
    void TearDown() override
    {
        UninstallQtPeers();
        EditorsFixture::TearDown();
    }
};

// A host that makes visual blocks for the plain chart, as the series editors' Visual tabs
// need: the change-visual hook gives a block that draws nothing, and the chart class has a
// 3D form. Both are taken back when it goes.
class VisualBlocksHost {
public:
    VisualBlocksHost()
    {
        duz::RegisterForm3DClass(QStringLiteral("TChart"), QStringLiteral("TFormDuz3D"));
        duz::DuzOnChangeVisual = [this](::TForm*, duz::TChartSeries*, duz::TVisualBlock*) -> duz::TVisualBlock* {
            return new PlainBlock(&blocks_);
        };
    }
    ~VisualBlocksHost()
    {
        duz::DuzOnChangeVisual = nullptr;
        duz::RegisterForm3DClass(QStringLiteral("TChart"), QString());
    }

private:
    class PlainBlock : public duz::TVisualBlock {
    public:
        using duz::TVisualBlock::TVisualBlock;
        void DrawBlock(duz::TDuzCanvas*, duz::TDuzPen*, duz::TDuzBrush*, int, ::TColor, int) override {}
        void Repaint() override {}
    };
    duz::TComponent blocks_{nullptr};
};

// The chart as the histogram window names it, "ChartHistogram", with five bars in the
// series "Histogram1".
inline duz::THistogramSeries* FillHistogramChart(duz::TChart& chart)
{
    chart.SetName(QStringLiteral("ChartHistogram"));
    auto* series = new duz::THistogramSeries(&chart);
    series->SetName(QStringLiteral("Histogram1"));
    series->SetParentChart(&chart);
    for (double v : {1.0, 3.0, 7.0, 4.0, 2.0})
        series->Add(v);
    return series;
}

}  // namespace editortest

// The optimisation's windows as a test sees them: every chart, save and window recorded,
// and the result assessment replaceable (by default the engine's own). The recorder
// installs itself in the seam for its lifetime.
#pragma once
#include "engine/OptimAssessment.h"
#include "engine/OptimisationDisplay.h"
#include "platform/sys/Seam.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace testsupport {

struct OptimisationRecord {
    std::vector<FailureChartView> charts;
    QStringList saved;  // "target|file|quality" per picture saved
    int clockShows = 0;
    int clockHides = 0;
    QString clockLabel3;
    int continuationShows = 0;
    int failureChartCloses = 0;
    int estimateContinuations = 0;
};

class OptimisationRecorder final : public IOptimisationDisplay {
public:
    OptimisationRecord record;
    std::function<double(bool fromLeft)> assessment;  // empty: the engine's own

    void reset()
    {
        record = OptimisationRecord{};
        assessment = nullptr;
    }

    void ShowFailureChart(const FailureChartView& view) override { record.charts.push_back(view); }
    void CloseFailureChart() override { ++record.failureChartCloses; }
    bool SaveFailureChart(PictureTarget target, const QString& file, int quality) override
    {
        static const char* const names[] = {"clipboard", "bmp", "wmf", "jpg"};
        record.saved << QStringLiteral("%1|%2|%3").arg(QLatin1String(names[int(target)]), file).arg(quality);
        return true;
    }
    double PosudekVysledku(bool fromLeft) override
    {
        return assessment ? assessment(fromLeft) : AssessChartBuffer(fromLeft);
    }
    void ShowClock() override { ++record.clockShows; }
    void SetClockLabel(const QString& text) override { record.clockLabel3 = text; }
    void HideClock() override { ++record.clockHides; }
    void ShowContinuation() override { ++record.continuationShows; }
    void StateChanged() override {}
    bool ContinueFromEstimateTable() override
    {
        ++record.estimateContinuations;
        return false;  // no table window: the RUN goes on by itself
    }

private:
    SeamGuard<IOptimisationDisplay> seam_{this};
};

}  // namespace testsupport

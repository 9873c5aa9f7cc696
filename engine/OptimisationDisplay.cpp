#include "engine/OptimisationDisplay.h"

#include "engine/OptimAssessment.h"
#include "engine/Optimisation.h"
#include "core/Seams.h"

void IOptimisationDisplay::CloseWindow() { OptimFormClose(); }

namespace {

class NoOptimisationDisplay final : public IOptimisationDisplay {
public:
    void ShowFailureChart(const FailureChartView&) override {}
    void CloseFailureChart() override {}
    bool SaveFailureChart(PictureTarget, const QString&, int) override { return false; }
    // The one answer here that is a real number: the probability of failure comes from the
    // engine's own search over the chart buffer.
    double PosudekVysledku(bool fromLeft) override { return AssessChartBuffer(fromLeft); }
    void ShowClock() override {}
    void SetClockLabel(const QString&) override {}
    void HideClock() override {}
    void ShowContinuation() override {}
    void StateChanged() override {}
};

}  // namespace

IOptimisationDisplay& OptimisationDisplay()
{
    static NoOptimisationDisplay none;
    return SeamOr<IOptimisationDisplay>(none);
}

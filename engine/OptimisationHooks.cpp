/*
 * Keeps one process-wide set of replaceable callbacks, whose defaults draw nothing and write what
 * they were asked into the record beside them.
 */
#include "engine/OptimisationHooks.h"

#include "engine/OptimAssessment.h"

#include <memory>

namespace {

std::unique_ptr<OptimisationHooks>& OptimHooksInstance()
{
    static std::unique_ptr<OptimisationHooks> hooks = std::make_unique<OptimisationHooks>();
    return hooks;
}

}  // namespace

OptimisationHooks::OptimisationHooks()
{
    // The recording defaults capture this, which is why the struct cannot be copied: a copy would
    // write into the record of its source.
    showFailureChart = [this](const FailureChartView& view) { record.charts.push_back(view); };
    closeFailureChart = [this] { ++record.failureChartCloses; };
    saveFailureChart = [this](PictureTarget target, const QString& file, int quality) {
        // Indexed by the enum's value, so the order has to follow PictureTarget.
        static const char* const names[] = {"clipboard", "bmp", "wmf", "jpg"};
        record.saved << QStringLiteral("%1|%2|%3").arg(QLatin1String(names[int(target)]), file).arg(quality);
        return true;
    };
    PosudekVysledku = [](bool fromLeft) { return AssessChartBuffer(fromLeft); };
    showClock = [this] { ++record.clockShows; };
    setClockLabel = [this](const QString& text) { record.clockLabel3 = text; };
    hideClock = [this] { ++record.clockHides; };
    showContinuation = [this] { ++record.continuationShows; };
    stateChanged = [] {};
}

OptimisationHooks& OptimHooks() { return *OptimHooksInstance(); }

// Destroys the old set with its record; references obtained earlier end here.
void ResetOptimisationHooks() { OptimHooksInstance() = std::make_unique<OptimisationHooks>(); }

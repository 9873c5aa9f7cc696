// Built once per layer with ORMETA_STATE_LEVEL naming the highest layer the suite links:
// 0 platform, 1 window holders, 2 core, 3 engine, 4 sources, 5 ui. The chart library is
// linked by the window layer and by the chart suites, whose platform-level build sets
// ORMETA_STATE_CHART.
#include "support/GlobalState.h"

#include "platform/gdiplus/GdiPlusBrush.h"
#include "platform/sys/SafeSave.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#if ORMETA_STATE_LEVEL >= 2
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/ConfigCommands.h"
#include "core/HistogramReader.h"
#include "core/HistogramStats.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/ResultsFile.h"
#include "core/Seams.h"
#include "core/SpecialFunctions.h"
#include "core/Startup.h"
#include "core/TableMaintenance.h"
#include "core/WindowStates.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#endif
#if ORMETA_STATE_LEVEL >= 3
#include "engine/RunSeams.h"
#include "engine/DividedRun.h"
#include "engine/Groups.h"
#include "engine/OptimWindow.h"
#include "engine/OptimisationDisplay.h"
#include "engine/RunEvaluator.h"
#include "engine/RunPool.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#endif
#if ORMETA_STATE_LEVEL >= 4
#include "sources/SourceCharts.h"
#endif
#if ORMETA_STATE_CHART || ORMETA_STATE_LEVEL >= 5
#define ORMETA_STATE_RESETS_CHART 1
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPath.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/DuzPrintDevice.h"
#include "chart/engine/DuzRandom.h"
#endif
#if ORMETA_STATE_EDITORS
#include "chart/editors/forms/EditorRegistry.h"
#endif
#if ORMETA_STATE_LEVEL >= 5
#include "chart/editors/properties/VisualsEditor.h"
#include "platform/office/Office.h"
#include "ui/ChartBridge.h"
#include "ui/Colours.h"
#include "ui/HistogramWindow.h"
#endif

namespace testsupport {

namespace {

void Reset(bool freshProject)
{
#if ORMETA_STATE_LEVEL >= 2
    // The main chart series may sit on the windows' charts: they go first.
    DestroyMainSeries();
#endif
    // Then the windows: closing them may still reach the state reset below.
    ResetApplication();
#if ORMETA_STATE_LEVEL >= 2
    // Every window's own state, gathered in one place (a state may hold a window's series).
    ResetWindowStates();
#endif
#if ORMETA_STATE_LEVEL >= 5
    UninstallChartBridge();
    ResetHistogramWindowState();
    Colours::ResetColours();
    office::SetHandOverFolder(QString());
#endif
#if ORMETA_STATE_LEVEL >= 2
    // Every seam of the program uninstalled, from the one list of seams.
#define ORMETA_SEAM_UNINSTALL(Interface, Implementation) Seam<Interface>::Install(nullptr);
    ORMETA_SEAMS(ORMETA_SEAM_UNINSTALL)
#undef ORMETA_SEAM_UNINSTALL
#endif
#if ORMETA_STATE_LEVEL >= 3
    ResetRunState();
    RunPacing() = RunPacingSettings{};
    RunHoisting() = true;
    RunColumns() = true;
    ResetRunPoolSettings();
    ResetOptimWindow();
    DividedRunWindow() = DividedRunState{};
#endif
#if ORMETA_STATE_LEVEL >= 2
    CloseConfig();
    ConfigWindowColours() = WindowColours{};
    ZavriJournal();
    SetJournalFolder(QString());
    SetJournalClock(nullptr);
    SetStatsWindowsSource(nullptr);
    ReaderState() = HistogramReaderState{};
    special::gErrCode = special::kErrNone;
    SetHistogramSeriesFactory({});
    if (freshProject)
        ResetProjectData();
    ResetShutdown();
    SetDefaultLanguageCzech(true);
    UseToolkitLanguage(false);
    SecondaryWindowGrids() = SecondaryGrids{};
#endif
    FormatSettings() = TFormatSettings{};
    SafeSave::ResetSimulations();
    gdiplus::ClearPathGradientCache();
    SetModalDriver({});
    Dialogs::SetResponder(nullptr);
#ifdef ORMETA_STATE_RESETS_CHART
    // Printing goes through no printer until a test or the start-up gives one.
    duz::SetDuzPrinter(nullptr);
    duz::SetDuzPrintDeviceFactory(nullptr);
    duz::AnimateTickProc = nullptr;
    duz::DuzLanguageCanUpper = true;
    duz::DuzScrollKeyShift = 0;
    // The program leaves the visual-block hooks empty; a test that fills one takes it back.
    duz::DuzOnChangeVisual = nullptr;
    duz::DuzOnEditVisual = nullptr;
#if ORMETA_STATE_LEVEL >= 5
    duz::DuzVisualEditorClass = nullptr;
#endif
    // The program seeds from the clock; a test gets the same sample values in every run,
    // whatever ran before it.
    duz::DuzRandSeed(kChartRandomSeed);
#endif
#if ORMETA_STATE_EDITORS
    // A test that registered the editors must not hand them to the next: the editors made
    // inside other editors differ with and without them.
    duz::UnRegisterDuzEditors();
#endif
}

}  // namespace

void ResetGlobalState()
{
    Reset(true);
}

void ReleaseGlobalState()
{
    Reset(false);
}

}  // namespace testsupport

#include "ui/Wiring.h"

#include "core/forms/ChartCommander.h"
#include "ui/ChartCommandBars.h"

#include "chart/io/DuzEditPro.h"

#include "core/CoreCommands.h"
#include "core/LanguageSwitch.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm22.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm7.h"
#include "core/ProjectFile.h"
#include "core/forms/TForm29.h"
#include "core/forms/TForm30.h"
#include "core/forms/TForm8.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "engine/DividedRun.h"
#include "ui/DividedRunWindow.h"
#include "engine/Groups.h"
#include "engine/ModelLibrary.h"
#include "engine/ModelTable.h"
#include "ui/ModelTableCommands.h"
#include "ui/RedivisionWindow.h"
#include "ui/RunEstimateTable.h"
#include "ui/RunMainWindow.h"
#include "engine/ReliabilityFunction.h"
#include "engine/RunState.h"
#include "ui/RunWindows.h"
#include "sources/Combination.h"
#include "sources/ParamRozdel.h"
#include "sources/PrvotniData.h"
#include "sources/Summation.h"
#include "sources/TabChar.h"
#include "sources/ConstantParam.h"
#include "sources/ProjectFileRebuild.h"
#include "sources/SteelProfile.h"
#include "sources/VariableTypes.h"
#include "chart/engine/DuzPrintDevice.h"
#include "platform/ui/qt/QtPeers.h"
#include "platform/ui/qt/QtPrintDevice.h"
#include "ui/ChartBridge.h"
#include "ui/DescriptionTables.h"
#include "ui/DistributionFunction.h"
#include "ui/FailureDetail.h"
#include "ui/HistogramWindow.h"
#include "ui/OfficeHandOver.h"
#include "ui/ReliabilityChart3D.h"
#include "ui/ReliabilityChart3DNotice.h"
#include "ui/ResultAssessment.h"
#include "ui/ResultReport.h"
#include "ui/SmallLists.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowGrids.h"
#include "ui/OptimisationWindows.h"
#include "ui/ProgramSeams.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "core/Seams.h"


#include <type_traits>

namespace {

// The one implementation of each seam for the whole program, one member per listed seam.
struct SeamImplementations {
#define ORMETA_SEAM_MEMBER(Interface, Implementation) Implementation Interface##_;
    ORMETA_SEAMS(ORMETA_SEAM_MEMBER)
#undef ORMETA_SEAM_MEMBER
};

SeamImplementations& Seams()
{
    static SeamImplementations seams;
    return seams;
}

// Every seam with its implementation, made from the list: the start-up installs them, the
// end uninstalls them and the start-up test checks them through it.
template <class Visit>
void ForEachSeam(Visit visit)
{
    SeamImplementations& s = Seams();
#define ORMETA_SEAM_VISIT(Interface, Implementation) \
    visit(#Interface, static_cast<Interface*>(&s.Interface##_));
    ORMETA_SEAMS(ORMETA_SEAM_VISIT)
#undef ORMETA_SEAM_VISIT
}

template <class I>
using SeamOf = Seam<std::remove_pointer_t<I>>;

// Before the windows are made: their creation may already call through a seam.
void InstallSeams()
{
    ForEachSeam([](const char*, auto* impl) { SeamOf<decltype(impl)>::Install(impl); });
}

void UninstallSeams()
{
    ForEachSeam([](const char*, auto* impl) { SeamOf<decltype(impl)>::Install(nullptr); });
}

// Every window's commands connected to the routines of the layers below, once the
// windows exist.
void ConnectAllCommands()
{
    if (!Form1)
        return;
    ConnectCoreCommands(Form1);
    ConnectSecondaryWindowGrids();
    ConnectLanguageCommands();
    InstallFormulaCommands(*Form1);
    WireMainWindow(*Form1);

    if (Form7)
        WireForm7(*Form7);
    if (Form11)
        WireEstimateTable(*Form11);
    if (Form12)
        WireProgressWindow(*Form12);
    if (Form22)
        WireTimingWindow(*Form22);

    WireForm10();
    WireForm19();
    WireForm26();
    WireForm28();
    InstallSourceWindowCommandBars();
    WireForm33();
    WireForm16();
    WireForm6();
    InstallVariableTypeCommands();
    InstallProjectFileCommands();

    if (Form29)
        WireForm29(*Form29);
    if (Form8) {
        WireForm8(*Form8);
        MainWindow::PlaceGroupWindowControls(*Form8);
    }
    // Windows whose close handlers keep no place of their own.
    WritePositionWhenClosed(Form8, 8);
    WritePositionWhenClosed(Form29, 29);
    WritePositionWhenClosed(Form30, 30);

    InstallHistogramWindowHooks();
    ReliabilityChart3D::InstallReliabilityChart3D();
    ReliabilityNotice::InstallReliabilityNotice();
    InstallOptimisationWindows();
    InstallResultReport();
    InstallFailureDetail();
    InstallDistributionFunction();
    InstallDescriptionTables();
    InstallSmallLists();
    InstallOfficeHandOver();
    // Chart panels print through Qt's printer.
    duz::SetDuzPrintDeviceFactory(&qtpeers::MakeQtPrintDevice);

    // Colours, help, the about window and the side programs.
    MainWindow::InstallMainWindowCommands();

    // The reliability function's RUN: the button and the menu item (F4).
    const TNotifyEvent runFs = [](TObject*) { RunFunSpoClick(); };
    Form1->RunFunSpo->OnClick = runFs;
    Form1->FunkceSpol->OnClick = runFs;
}

}  // namespace

std::vector<std::pair<QString, bool>> SeamStates()
{
    std::vector<std::pair<QString, bool>> states;
    ForEachSeam([&states](const char* name, auto* impl) {
        states.emplace_back(QString::fromLatin1(name), SeamOf<decltype(impl)>::Installed() == impl);
    });
    return states;
}

void InstallProgram(const StartupOptions& options, ProgramPeers peers)
{
    if (peers == ProgramPeers::Qt)
        InstallQtPeers();
    // Real charts before the windows make their series.
    InstallChartBridge();
    InstallSeams();
    StartOrmeta(options);
    ConnectAllCommands();
}

void UninstallProgram()
{
    ZavriJournal();
    CloseConfig();
    // The windows go while the Qt application still exists.
    DestroyForms();
    ResetApplication();
    Form1 = nullptr;
    UninstallSeams();
    SetChartCommanderLayout({});
    UninstallChartBridge();
    UninstallQtPeers();
}

// Every window of the workbench, started as the program starts it, laid out with the
// bundled test font in both languages: no control outside its parent, no caption, grid text
// or value wider than its control, no button without caption or picture.
//
// ORMETA_SCREENSHOTS=<folder> also writes each window as a picture there.
#include "core/Config.h"
#include "core/LanguageSwitch.h"
#include "core/RecentFiles.h"
#include "core/ProjectData.h"
#include "core/Startup.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/LayoutFaults.h"
#include "support/TestSupport.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm2.h"
#include "core/Catalogue.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm6.h"
#include "core/ConfigCommands.h"
#include "platform/profile/IniFile.h"
#include "sources/SteelProfile.h"
#include "ui/MainWindowStatus.h"
#include "core/forms/TForm26.h"
#include "engine/RunChecks.h"
#include "sources/ProjectFileRebuild.h"
#include "ui/DistributionFunction.h"
#include "ui/FailureDetail.h"
#include "ui/HistogramWindowForm.h"
#include "sources/ParamRozdel.h"
#include "sources/VariableTypes.h"
#include "ui/Wiring.h"
#include "ui/ProgramStart.h"
#include "ui/RunWindows.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm32.h"
#include "worker/WorkerForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using layoutcheck::check;
using layoutcheck::plain;

class LayoutCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QFontDatabase::addApplicationFont(testsupport::dataPath(u"fonts/DejaVuSans.ttf"_s));
        responder.defaultMessageAnswer = Dialogs::mrOk;
        ResetApplication();
        ResetProjectData();
        uitest::StartProgram(home);
        ASSERT_NE(Form1, nullptr);
        InstallQtPeers();
        previousFont = QApplication::font();
        // The bundled font at the size the programs use.
        QApplication::setFont(QFont(u"DejaVu Sans"_s));
        UseDesignFontSize();
    }
    void TearDown() override
    {
        UninstallProgram();
        QApplication::setFont(previousFont);
    }

    QStringList checkAllForms(const QString& language)
    {
        const QString shots = QString::fromLocal8Bit(qgetenv("ORMETA_SCREENSHOTS"));
        QStringList faults;
        for (int i = 0; i < Application->CreatedFormCount(); ++i) {
            TForm* form = Application->CreatedForm(i);
            if (!form->Peer())
                PeerFactory()->CreatePeers(form);
            QApplication::processEvents();
            const QString where = language + u" "_s + form->Name();
            for (int k = 0; k < form->ControlCount(); ++k)
                check(form->Controls(k), where, faults);
            layoutcheck::checkEveryPage(form, where, faults);
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                WidgetOf(form)->grab().toImage().save(shots + u"/"_s + language + u"-"_s + form->Name() + u".png"_s);
            }
        }
        return faults;
    }

    QTemporaryDir home;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
    QFont previousFont;
};

TEST_F(LayoutCheck, EveryWindowFitsInBothLanguages)
{
    CestinaClick();
    ASSERT_TRUE(CurrentLanguageCzech());
    const QStringList czech = checkAllForms(u"cs"_s);
    AnglictinaClick();
    ASSERT_FALSE(CurrentLanguageCzech());
    const QStringList english = checkAllForms(u"en"_s);
    EXPECT_TRUE(czech.isEmpty()) << czech.size() << " faults:\n" << czech.join(u"\n"_s).toStdString();
    EXPECT_TRUE(english.isEmpty()) << english.size() << " faults:\n" << english.join(u"\n"_s).toStdString();
}

// The parametric window changes its parameter captions with the distribution type.
TEST_F(LayoutCheck, TheParametricWindowFitsForEveryDistribution)
{
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        NastavTabParaRoz();
        QStringList faults;
        const QString shots = QString::fromLocal8Bit(qgetenv("ORMETA_SCREENSHOTS"));
        for (int type = 0; type < Form26->CBTypRozdeleni->Items()->Count(); ++type) {
            Form26->CBTypRozdeleni->SetItemIndex(type);
            CBTypRozdeleniChange();
            QApplication::processEvents();
            const QString where = (czech ? u"cs "_s : u"en "_s) + Form26->CBTypRozdeleni->Text();
            check(Form26, where, faults);
            if (!shots.isEmpty())
                WidgetOf(Form26)->grab().toImage().save(shots + u"/"_s + (czech ? u"cs"_s : u"en"_s) + u"-Form26-"_s +
                                                        QString::number(type) + u".png"_s);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        Form26->Close();
    }
}

// The profile tables and the configuration listing show long designations, section values
// and keys: their columns hold them whole.
TEST_F(LayoutCheck, TheProfileTablesAndTheIniListingShowTheirTextsWhole)
{
    Project().PrurPathName = testsupport::dataPath(u"../../data/profiles"_s);
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        MainWindow::BitBtn23Click();
        QStringList faults;
        for (int family = 0; family < ProfileFamilies().size(); ++family) {
            Form6->CBProfil->SelectByUser(family);
            QApplication::processEvents();
            ASSERT_EQ(Form6->StrGrProf->ColCount() > 2, true) << family;
            check(Form6->StrGrProf, (czech ? u"cs "_s : u"en "_s) + Form6->CBProfil->Text(), faults);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        Form6->Close();
    }

    Config()->WriteInteger(ConfigSection::Position, u"KrivkaTrvani-Form23.lleft"_s, 0);
    Config()->WriteInteger(ConfigSection::Setting, u"ParamRozdel-Form26.SpinEdAngle.Value - FORM26"_s, 90);
    INIsoubor1Click();
    QApplication::processEvents();
    QStringList faults;
    check(Form14->ValueListEditor1, u"INI"_s, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
}

// The converter's button, shown when a results file cannot be read, lies where it can be
// clicked and says what it does in both languages.
TEST_F(LayoutCheck, TheConverterButtonShowsInsideTheMainWindow)
{
    Form1->BTrasnel->SetVisible(true);
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        QApplication::processEvents();
        QStringList faults;
        check(Form1->BTrasnel, czech ? u"cs"_s : u"en"_s, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
        EXPECT_EQ(Form1->BTrasnel->Caption(), u"Convert date"_s);
    }
    Form1->BTrasnel->SetVisible(false);
}

// The recent-file lists open over the 800-pixel main window and end inside it, their
// headings and entries whole, in both languages.
TEST_F(LayoutCheck, TheRecentFileListsShowInsideTheMainWindow)
{
    Form1->StringGrid3->SetCells(1, 0, u"reinforced_concrete_beam.dAN"_s);
    Form1->StringGrid3->SetCells(1, 1, u"reinforced_concrete_beam.Vys"_s);
    Form1->StringGrid3->SetCells(1, 2, u"libReinforcedBeam.so"_s);
    UlozReOpen();
    UlozReOpenVysl();
    if (!Form1->Peer())
        PeerFactory()->CreatePeers(Form1);
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        QStringList faults;
        for (auto [show, grid] : {std::pair{&SpeedButton1Click, Form1->StrGrReOpen},
                                  std::pair{&SpeedButton2Click, Form1->StrGrReOpenVysl}}) {
            show();
            QApplication::processEvents();
            ASSERT_TRUE(grid->Visible()) << grid->Name().toStdString();
            check(grid, czech ? u"cs"_s : u"en"_s, faults);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
    }
}

// The windows filled by the example project, its RUN and its optimisation: grid values,
// result tables and the texts the program writes at run time must fit as well.
TEST_F(LayoutCheck, TheExampleProjectItsRunAndItsOptimisationFitInBothLanguages)
{
    const QString project = uitest::CopyExampleProject(home);
    ASSERT_FALSE(project.isEmpty());
    responder.defaultMessageAnswer = Dialogs::mrYes;
    Project().CisVerze = ProductVersion();
    QStringList said;
    const bool opened = OpenProjectFile(project);
    for (const Dialogs::MessageRequest& m : responder.messages())
        said << m.text;
    ASSERT_TRUE(opened) << said.join(u" | "_s).toStdString();

    Form1->OptimVypAnal->Click();
    ASSERT_TRUE(Form15 && Form15->Visible());
    CestinaClick();
    const QStringList optimCzech = checkAllForms(u"optim-cs"_s);
    AnglictinaClick();
    const QStringList optimEnglish = checkAllForms(u"optim-en"_s);
    Form15->Close();

    RunModeluClick();
    ASSERT_TRUE(Form11 && Form11->Visible());
    const QStringList table = checkAllForms(u"table"_s);
    Form11->ExitProgram->Click();
    ASSERT_TRUE(Form2 && Form2->Visible());
    PosudekClick();
    DetailClick();
    ASSERT_TRUE(Form20 && Form20->Visible());
    Form20->TabVys->Click();  // the description table of the failure classes
    const QStringList run = checkAllForms(u"run"_s);
    Form20->Close();
    KrivkaTrvaniClick();
    CestinaClick();
    const QStringList czech = checkAllForms(u"run-cs"_s);
    AnglictinaClick();
    const QStringList english = checkAllForms(u"run-en"_s);
    for (const QStringList* faults : {&table, &run, &czech, &english, &optimCzech, &optimEnglish})
        EXPECT_TRUE(faults->isEmpty()) << faults->size() << " faults:\n" << faults->join(u"\n"_s).toStdString();
}

// A RUN made in Czech: the texts it writes in Czech (the calculation time of the file
// grid, the assessment panel) fit, and the panel shows its consequence classes' heading in
// one line and in two, apart.
TEST_F(LayoutCheck, ARunMadeInCzechFitsWithBothHeadingsOfTheAssessment)
{
    const QString project = uitest::CopyExampleProject(home);
    ASSERT_FALSE(project.isEmpty());
    responder.defaultMessageAnswer = Dialogs::mrYes;
    Project().CisVerze = ProductVersion();
    ASSERT_TRUE(OpenProjectFile(project));
    for (const bool czech : {true, false}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        czech ? CestinaClick() : AnglictinaClick();
        Project().BylaZmenaVysledku = false;  // no save question before the RUN
        RunModeluClick();
        ASSERT_TRUE(Form11 && Form11->Visible());
        Form11->ExitProgram->Click();
        ASSERT_TRUE(Form2 && Form2->Visible());
        EXPECT_EQ(Form1->StringGrid3->Cells(0, 3), TextCis(137));
        PosudekClick();
        ASSERT_TRUE(Form2->Panel3->Visible());
        const QStringList faults = checkAllForms(czech ? u"czech-run"_s : u"english-run"_s);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        QStringList headings;
        for (int i = 0; i < Form2->GroupBox2->ControlCount(); ++i) {
            const auto* label = dynamic_cast<const TLabel*>(Form2->GroupBox2->Controls(i));
            if (label && label->Visible() &&
                label->Caption().contains(czech ? u"Třída spolehlivosti"_s : u"Consequences and reliability"_s))
                headings << label->Name();
        }
        headings.sort();
        EXPECT_EQ(headings, QStringList({u"Label16"_s, u"Label20"_s}));
        PosudekClick();
        Form2->Close();
    }
}

// The reliability function's grids with a project's values: five-decimal bounds, a variable
// taken from a model ("Calculated ( Model )") and the folder of its file; and the notice
// after the first part with its calculation time.
TEST_F(LayoutCheck, TheReliabilityFunctionGridsAndItsNoticeShowTheirTextsWhole)
{
    const QString project = uitest::CopyExampleProject(home);
    ASSERT_FALSE(project.isEmpty());
    responder.defaultMessageAnswer = Dialogs::mrYes;
    Project().CisVerze = ProductVersion();
    ASSERT_TRUE(OpenProjectFile(project));
    for (const bool czech : {true, false}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        czech ? CestinaClick() : AnglictinaClick();
        TStringGrid* variables = Form1->StrGrProm;
        TStringGrid* reliability = Form1->StrGrFunSpoProm;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 8; ++c)
                reliability->SetCells(c, r, variables->Cells(c, r));
        reliability->SetCells(3, 2, TextCis(119));
        reliability->SetCells(4, 2, u"  -14.68750"_s);
        reliability->SetCells(5, 2, u"  169.68750"_s);
        if (!Form1->Peer())
            PeerFactory()->CreatePeers(Form1);
        Form1->PageControl1->SetActivePage(Form1->TabSheet2);
        QApplication::processEvents();
        ASSERT_TRUE(Form1->TabSheet2->Visible() && reliability->Visible());
        ASSERT_NE(WidgetOf(reliability), nullptr);
        QStringList faults;
        check(reliability, u"variables of the reliability function"_s, faults);
        ShowMessageWindow(*Form24, u"Z = R-E"_s, TextCis(137) + u"00:00:01"_s, TextCis(146));
        QApplication::processEvents();
        ASSERT_NE(WidgetOf(Form24->LBDobaVyp), nullptr);
        check(Form24, u"notice"_s, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        const TRect graf = Form24->Graf->BoundsRect();
        const TRect run = Form24->RunFunSpo->BoundsRect();
        EXPECT_EQ(graf.Width(), 25);
        EXPECT_EQ(run.Right, Form24->Panel2->Width() - 7) << "the two buttons sit at the right edge";
        Form24->Close();
    }
}

// On a 1024-pixel screen the histogram window is narrower than its design: the assessment
// panel and the chart area stay inside it.
TEST_F(LayoutCheck, TheHistogramWindowShrunkToASmallScreenKeepsItsAssessmentInside)
{
    const QString project = uitest::CopyExampleProject(home);
    ASSERT_FALSE(project.isEmpty());
    responder.defaultMessageAnswer = Dialogs::mrYes;
    Project().CisVerze = ProductVersion();
    ASSERT_TRUE(OpenProjectFile(project));
    RunModeluClick();
    ASSERT_TRUE(Form11 && Form11->Visible());
    Form11->ExitProgram->Click();
    ASSERT_TRUE(Form2 && Form2->Visible());
    PosudekClick();
    ASSERT_TRUE(Form2->Panel3->Visible());
    for (const bool czech : {true, false}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        czech ? CestinaClick() : AnglictinaClick();
        // As the window system's rule leaves it on a 1024 x 768 screen.
        Form2->PlacedByPeer(0, 0, 1022, Form2->Height());
        QApplication::processEvents();
        QStringList faults;
        check(Form2, u"histogram window"_s, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        EXPECT_LE(Form2->GroupBox3->Left() + Form2->GroupBox3->Width(), Form2->Panel3->Width());
    }
    PosudekClick();
    Form2->Close();
}

// The worker's window in both languages, before and after a part's calculation has filled
// its time and step grids.
TEST_F(LayoutCheck, TheWorkersWindowShowsItsTextsWhole)
{
    ormetadv::SetWorkerFolders(home.filePath(u"Documents"_s));
    auto* worker = new ormetadv::TFormDV({u"beam"_s, u"3"_s, u"1"_s, u"16"_s, u"0"_s}, home.filePath(u"OrmetaDV.INI"_s),
                                         Application);
    ShowWithPeers(worker);
    ASSERT_TRUE(worker->Visible());
    for (const bool czech : {true, false}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        czech ? worker->CestinaClick() : worker->AnglictinaClick();
        // A calculation's progress: times of day, durations with their milliseconds (one of
        // more than 99 hours), a total in exponent form and the share of non-zero steps.
        ProgressView view;
        view.time[1][1] = view.time[1][2] = TimeToStr(0.999);
        view.time[3][0] = DobaTime(123LL * 3600000 + 45 * 60000 + 6789);
        view.time[3][1] = DobaTime(61234);
        view.time[3][2] = DobaTime(86399999);
        view.steps[1][0] = u"1.07374E+09"_s;
        view.steps[1][1] = u"35057664 (3.27%)"_s;
        view.steps[1][2] = u"35057664"_s;
        worker->showProgress(view);
        QApplication::processEvents();
        QStringList faults;
        check(worker, u"worker"_s, faults);
        // A scroll bar would hide the first letters of a label or the last row.
        for (const TStringGrid* grid : {worker->StringGrid1, worker->StringGrid2, worker->StringGrid3}) {
            int width = 4, height = 4;
            for (int c = 0; c < grid->ColCount(); ++c)
                width += grid->ColWidths(c) + 1;
            for (int r = 0; r < grid->RowCount(); ++r)
                height += grid->RowHeights(r) + 1;
            EXPECT_LE(width, grid->Width()) << grid->Name().toStdString();
            EXPECT_LE(height, grid->Height()) << grid->Name().toStdString();
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
    }
    EXPECT_EQ(worker->Width(), 370);
    EXPECT_EQ(worker->Height(), 455);
    delete worker;
}

// The title bars carry the buttons their windows are given: none on the reliability notice
// and the waiting notice, the system menu and maximise on the histogram and the
// distribution-function and failure-detail windows.
TEST_F(LayoutCheck, TheTitleBarsCarryTheirWindowsButtons)
{
    struct Case {
        const TForm* form;
        int icons;
    };
    for (const Case& c : {Case{Form24, 0}, Case{Form32, 0}, Case{Form2, biSystemMenu | biMaximize},
                          Case{Form23, biSystemMenu | biMaximize}, Case{Form20, biSystemMenu | biMaximize}}) {
        ASSERT_NE(c.form, nullptr);
        EXPECT_EQ(int(c.form->BorderIcons()), c.icons) << c.form->Name().toStdString();
    }
    EXPECT_EQ(Form24->Constraints().MinWidth, 450);
    EXPECT_EQ(Form24->Constraints().MaxWidth, 600);
    EXPECT_EQ(Form24->Constraints().MinHeight, 170);
    EXPECT_EQ(Form24->Constraints().MaxHeight, 170);
    // The 3D window is never smaller than its design.
    Form18->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(Form18->Width(), 696);
    EXPECT_EQ(Form18->Height(), 475);
}

}  // namespace


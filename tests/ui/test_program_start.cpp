// The program started as main() starts it (InstallProgram, headless on the offscreen
// platform): every command a user reaches from a menu or a button has its handler, and the
// commands do what they say instead of doing nothing or losing what the user had.
#include "chart/canvas/DuzPath.h"
#include "chart/editors/shell/DuzExportForm.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Palettes.h"
#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/ProjectData.h"
#include "core/ProjectFile.h"
#include "core/RecentFiles.h"
#include "core/ResultsFile.h"
#include "core/TableMaintenance.h"
#include "core/Journal.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm29.h"
#include "core/forms/TForm30.h"
#include "core/forms/TForm34.h"
#include "core/forms/TForm8.h"
#include "engine/DividedRun.h"
#include "engine/RunProgress.h"
#include "engine/RunSeams.h"
#include "engine/Groups.h"
#include "engine/OptimisationDisplay.h"
#include "engine/RunState.h"
#include "platform/profile/IniFile.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Peer.h"
#include "platform/ui/qt/QtPeers.h"
#include "sources/ProjectFileRebuild.h"
#include "ui/ChartBridge.h"
#include "ui/Wiring.h"
#include "ExampleHome.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QAbstractButton>
#include <QLabel>
#include <QAbstractItemModel>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        const std::optional<StartupOptions> options = ExampleHome(home);
        ASSERT_TRUE(options) << "the example project could not be copied";
        examplesFolder = home.filePath(u"Documents/Deriduradad/Ormeta/Examples/"_s);
        responder.defaultMessageAnswer = Dialogs::mrNo;
        ResetApplication();
        ResetProjectData();
        ResetRunState();
        InstallProgram(*options);
        ASSERT_NE(Form1, nullptr);
        // The version is read from the running program's name; this binary is not Ormeta.
        Project().CisVerze = ProductVersion();
        // The start-up's own notes (the offscreen screen is small) are not the commands'.
        responder.asked.clear();
    }
    void TearDown() override
    {
        UninstallProgram();
        ResetRunState();
        ResetShutdown();
    }

    // The example's RUN as a user starts it, its question answered with Yes.
    void runExample()
    {
        responder.messageAnswers.push_back(Dialogs::mrYes);
        // Straight through, without the table of range estimates to confirm.
        Form1->OdhadMinMax1->SetChecked(false);
        Form1->RunModelu->Click();
    }
    bool openExample()
    {
        const bool opened = OpenProjectFile(examplesFolder + u"beam.dAN"_s);
        responder.asked.clear();
        return opened;
    }
    QStringList said() const
    {
        QStringList texts;
        for (const Dialogs::MessageRequest& m : responder.messages())
            texts << m.text;
        return texts;
    }

    QTemporaryDir home;
    QString examplesFolder;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

}  // namespace

// ---- Wiring -------------------------------------------------------------------------------

// The chart editor's export page gives its save dialogs no folder of their own: they
// open where the platform's save dialog opens.
TEST_F(ProgramStart, TheExportPagesSaveDialogsHaveNoFolderOfTheirOwn)
{
    duz::TChart chart;
    chart.SetBounds(0, 0, 200, 100);
    duz::TDuzExportForm form;
    form.ExportPanel = &chart;
    form.Show();
    form.PageControl1->SetActivePage(form.TabData);
    form.EnableButtons();
    responder.fileAnswers.push_back({false, {}, {}, 1});
    form.SaveClick();
    ASSERT_EQ(responder.asked.size(), 1u);
    EXPECT_TRUE(responder.asked[0].file.initialDir.isEmpty()) << responder.asked[0].file.initialDir.toStdString();
}


TEST_F(ProgramStart, EverySeamBetweenTheLayersHasItsImplementationAndLosesItAtTheEnd)
{
    const auto namesWhere = [](bool installed) {
        QStringList names;
        for (const auto& [name, state] : SeamStates())
            if (state == installed)
                names << name;
        return names;
    };
    ASSERT_FALSE(SeamStates().empty());
    EXPECT_TRUE(namesWhere(false).isEmpty()) << "not installed: " << namesWhere(false).join(u", "_s).toStdString();

    // Nothing of the ended program may still be called through a seam.
    UninstallProgram();
    EXPECT_TRUE(namesWhere(true).isEmpty()) << "still installed: " << namesWhere(true).join(u", "_s).toStdString();
}

TEST_F(ProgramStart, TheChartLibrarysHooksAreAsTheStartUpLeavesThemUntilTheEnd)
{
    const auto bridged = [] { return DuzSeriesOf(NewHistogramSeries(nullptr, u"S"_s).get()) != nullptr; };
    EXPECT_TRUE(bridged()) << "the windows' series are the chart library's";
    EXPECT_NE(duz::DuzThemeSelectorHook, nullptr);
    // The program has no visual block of its own: these stay empty.
    EXPECT_FALSE(duz::DuzOnChangeVisual);
    EXPECT_FALSE(duz::DuzOnEditVisual);
    EXPECT_FALSE(duz::DuzVisualEditorClass);

    UninstallProgram();
    EXPECT_FALSE(bridged()) << "the chart bridge outlived the program";
    EXPECT_EQ(duz::DuzThemeSelectorHook, nullptr);
}

TEST_F(ProgramStart, EveryCommandOfTheMainWindowsHasItsHandler)
{
    const struct {
        int form;
        const char* names;
    } commands[] = {
        {1, "NewProjekt Novy1 OpenProjekt Otevrit1 SaveProjekt Ulozit1 ExitProgram Konec1 "
            "OpenDLL Otevrit2 SaveDLL Ulozit2 RunModelu Vypocet1 RunFunSpo FunkceSpol "
            "OpenVysledky OtevriVysledky1 SaveVysledky Ulozitvysledky1 VolejPicture ProhlizecGrafu1 "
            "BitBtn10 ProhlizecTextu1 BitBtn37 TextAdobe NastavBarvy Barvy1 Defaul DefaultHodnoty1 "
            "BitBtn34 OAdresach2 OVerzi Overzi1 OProgramu OProgramu1 HTML1 WIN1 Cestina Anglictina "
            "RunDelSpu BTrasnel InsertModel UpdateModel VytvorTabProm VlozPrazdnyRadek DelEditRow "
            "VytvorFunSpo DelFS DelRow DelTab OtevHist OtevHistFunSpo GrafHist GrafModelu GrafGrupy "
            "GrafFunSpo GrafProFunSpo"},
        {2, "Graf3D"},
        {8, "OtevHistGrupy GrafHistGrupy ExitForm8"},
        {24, "Graf RunFunSpo"},
        {34, "ZavriKonec"},
    };
    QStringList missing;
    for (const auto& c : commands) {
        TForm* form = FormByNumber(c.form);
        ASSERT_NE(form, nullptr) << c.form;
        for (const QString& name : QString::fromLatin1(c.names).split(u' ', Qt::SkipEmptyParts)) {
            TComponent* component = form->FindComponent(name);
            const TMenuItem* item = dynamic_cast<TMenuItem*>(component);
            const TControl* control = dynamic_cast<TControl*>(component);
            const bool wired = (item && item->OnClick) || (control && control->OnClick);
            if (!wired)
                missing << u"Form%1.%2"_s.arg(c.form).arg(name) + (component ? QString() : u" (no such control)"_s);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", "_s).toStdString();
}

// ---- Reliability function -------------------------------------------------------------------

TEST_F(ProgramStart, TheReliabilityFunctionRunsFromItsButtonAndMenuAndOffersThe3DChart)
{
    ASSERT_TRUE(openExample());
    runExample();
    ASSERT_TRUE(Project().VyslHist) << said().join(u" | "_s).toStdString();
    // G = Z - R: Z is the model's result, R the resistance variable of the project.
    Form1->EditVstupu1->SetText(u"G=Z-R"_s);
    Form1->VytvorFunSpo->Click();
    ASSERT_EQ(Form1->StrGrFunSpo->Cells(1, 1), u"G"_s) << said().join(u" | "_s).toStdString();
    ASSERT_TRUE(Form1->RunFunSpo->Enabled());

    for (TObject* command : {static_cast<TObject*>(Form1->RunFunSpo), static_cast<TObject*>(Form1->FunkceSpol)}) {
        Project().VyslHistFS = false;
        if (Form2)
            Form2->Graf3D->SetEnabled(false);
        if (command == Form1->RunFunSpo)
            Form1->RunFunSpo->Click();
        else
            Form1->FunkceSpol->Click();
        EXPECT_TRUE(Project().VyslHistFS) << said().join(u" | "_s).toStdString();
        EXPECT_EQ(Project().CelRowFS, 2);
        ASSERT_NE(Form2, nullptr);
        EXPECT_TRUE(Form2->Visible());
        EXPECT_TRUE(Form2->Graf3D->Enabled());
        // The 3D window of the probability surface is reachable from there.
        Form2->Graf3D->Click();
        ASSERT_NE(Form18, nullptr);
        EXPECT_TRUE(Form18->Visible());
        Form18->Close();
        // The histogram window holds the main window only while it is up.
        Form2->Close();
        EXPECT_TRUE(Form1->Enabled());
    }
}

TEST_F(ProgramStart, TheReliabilityFunctionsRunShowsWhereItsVariablesComeFrom)
{
    ASSERT_TRUE(openExample());
    runExample();
    Form1->EditVstupu1->SetText(u"G=Z-R"_s);
    Form1->VytvorFunSpo->Click();
    ASSERT_EQ(Form1->StrGrFunSpo->Cells(1, 1), u"G"_s) << said().join(u" | "_s).toStdString();
    Form1->RunFunSpo->Click();
    ASSERT_TRUE(Project().VyslHistFS) << said().join(u" | "_s).toStdString();
    // Each variable row of the grid shows what the RUN took for it, as its table holds it.
    const TStringGrid* grid = Form1->StrGrFunSpoProm;
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        const tRadekProm& taken = Project().PolePromFS[row];
        const QString expectedSource = grid->Cells(1, row) == u"Z"_s ? TextCis(119) : TextCis(166);
        EXPECT_EQ(taken[3], expectedSource);
        for (int col = 2; col <= 8; ++col)
            EXPECT_EQ(grid->Cells(col, row), taken[col]) << "column " << col;
    }
    if (Form2)
        Form2->Close();
}

TEST_F(ProgramStart, TheNoticeAfterPartOneLeavesTheMainWindowEnabledHoweverItCloses)
{
    const struct {
        const char* how;
        std::function<void()> close;
    } ways[] = {
        {"title bar", [] { Form24->CloseRequestedByPeer(); }},
        {"close command", [] { Form24->Close(); }},
        {"continue button", [] { Form24->RunFunSpo->Click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // As the RUN leaves it: the main window disabled, the notice up.
        Form1->SetEnabled(false);
        RunProgressWindows().ShowMessageWindow(u"Z = R-E"_s, u"00:00:01"_s, u"hint"_s);
        ASSERT_TRUE(Form24->Visible());
        way.close();
        EXPECT_FALSE(Form24->Visible());
        EXPECT_TRUE(Form1->Enabled());
    }
}

TEST_F(ProgramStart, TheNoticeClosedFromItsTitleBarOnScreenEnablesTheMainWindow)
{
    ShowWithPeers(Form1);
    Form1->SetEnabled(false);
    RunProgressWindows().ShowMessageWindow(u"Z = R-E"_s, u"00:00:01"_s, u"hint"_s);
    QApplication::processEvents();
    QWidget* notice = WidgetOf(Form24);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    notice->close();
    QApplication::processEvents();
    EXPECT_FALSE(Form24->Visible());
    EXPECT_TRUE(Form1->Enabled());
    EXPECT_TRUE(WidgetOf(Form1)->isEnabled());
}

// ---- Project and results files ----------------------------------------------------------------

TEST_F(ProgramStart, OpeningAProjectNamesItInTheSummaryAndTheSaveQuestion)
{
    Dialogs::FileAnswer chosen;
    chosen.accepted = true;
    chosen.fileName = examplesFolder + u"beam.dAN"_s;
    responder.fileAnswers.push_back(chosen);
    Form1->OpenProjekt->Click();
    ASSERT_EQ(Project().CelRowM, 1) << said().join(u" | "_s).toStdString();
    EXPECT_EQ(Form1->StringGrid3->Cells(1, 0), u"beam.dAN"_s);

    // A change is offered for saving under the project's name.
    Project().BylaZmenaProjektu = true;
    responder.asked.clear();
    UkoncProgram();
    ASSERT_FALSE(said().isEmpty());
    EXPECT_TRUE(said()[0].endsWith(u"(beam.dAN)"_s)) << said()[0].toStdString();
}

TEST_F(ProgramStart, ASavedResultOpensAgainFromTheMenuAndFromTheRecentListReadyToChart)
{
    ASSERT_TRUE(openExample());
    runExample();
    ASSERT_TRUE(Project().VyslHist) << said().join(u" | "_s).toStdString();
    const QString results = home.filePath(u"Documents/Deriduradad/Ormeta/Results/beam.Vys"_s);
    Dialogs::FileAnswer save;
    save.accepted = true;
    save.fileName = results;
    responder.fileAnswers.push_back(save);
    Form1->SaveVysledky->Click();
    ASSERT_TRUE(QFileInfo::exists(results)) << said().join(u" | "_s).toStdString();

    // Through the menu.
    Form1->NewProjekt->Click();
    ASSERT_EQ(Project().CelRowM, 0);
    responder.fileAnswers.push_back(save);
    Form1->OtevriVysledky1->Click();
    EXPECT_EQ(Project().CelRowM, 1) << said().join(u" | "_s).toStdString();
    EXPECT_TRUE(Form1->StringGrid3->Cells(1, 1).startsWith(u"beam.Vys"_s)) << Form1->StringGrid3->Cells(1, 1).toStdString();
    EXPECT_EQ(Form1->StringGrid3->Cells(1, 0), u"beam.dAN"_s);
    // The model's result can be charted again: its chart button comes with the cell.
    Form1->StrGrModel->ClickCell(1, 1);
    EXPECT_TRUE(Form1->GrafModelu->Visible());

    // Through the recent list.
    Form1->NewProjekt->Click();
    ASSERT_EQ(Project().CelRowM, 0);
    Form1->BitBtn33->Click();
    ASSERT_TRUE(Form1->StrGrReOpenVysl->Visible());
    ASSERT_TRUE(Form1->StrGrReOpenVysl->Cells(1, 1).startsWith(u"beam.Vys"_s))
        << Form1->StrGrReOpenVysl->Cells(1, 1).toStdString();
    Form1->StrGrReOpenVysl->ClickCell(1, 1);
    EXPECT_EQ(Project().CelRowM, 1) << said().join(u" | "_s).toStdString();
    EXPECT_TRUE(Project().VyslHist);
    EXPECT_TRUE(Form1->StringGrid3->Cells(1, 1).startsWith(u"beam.Vys"_s));
}

TEST_F(ProgramStart, OpeningResultsLeavesTheMainWindowAsTheUserHasIt)
{
    Form1->SetBounds(20, 30, 700, 500);
    Form15->SetBounds(200, 100, 500, 400);
    responder.fileAnswers.push_back(Dialogs::FileAnswer{});  // the file dialog cancelled
    Form1->OpenVysledky->Click();
    EXPECT_EQ(Form1->Left(), 20);
    EXPECT_EQ(Form1->Top(), 30);
    EXPECT_EQ(Form1->Width(), 700);
    EXPECT_EQ(Form1->Height(), 500);
    // The other windows are back at their default sizes.
    EXPECT_EQ(Form15->Left(), 0);
    EXPECT_EQ(Form15->Width(), 805);
    EXPECT_EQ(Form15->Height(), 600);
    // What the program keeps for the next start is the user's size too.
    Ulozit();
    ASSERT_NE(Config(), nullptr);
    EXPECT_EQ(Config()->ReadInteger(ConfigSection::Position, u"Ormeta-Form1.width"_s, 0), 700);
    EXPECT_EQ(Config()->ReadInteger(ConfigSection::Position, u"Ormeta-Form1.height"_s, 0), 500);
}

TEST_F(ProgramStart, AResultsFileOfTheOtherLanguageComesBackInTheUsersLanguage)
{
    Form1->Anglictina->Click();
    ASSERT_TRUE(openExample());
    runExample();
    ASSERT_TRUE(Project().VyslHist) << said().join(u" | "_s).toStdString();
    const QString englishType = Form1->StrGrProm->Cells(2, 2);
    const QString results = home.filePath(u"Documents/Deriduradad/Ormeta/Results/beam.Vys"_s);
    WriteResultsFile(results);

    Form1->Cestina->Click();
    const QString czechType = Form1->StrGrProm->Cells(2, 2);
    ASSERT_NE(czechType, englishType);
    Form1->NewProjekt->Click();
    Dialogs::FileAnswer open;
    open.accepted = true;
    open.fileName = results;
    responder.fileAnswers.push_back(open);
    Form1->OpenVysledky->Click();

    ASSERT_EQ(Project().CelRowM, 1) << said().join(u" | "_s).toStdString();
    EXPECT_TRUE(Form1->Cestina->Checked());
    EXPECT_EQ(Form1->StrGrProm->Cells(2, 2), czechType);
    EXPECT_EQ(Project().PoleProm[2][2], czechType);
}

TEST_F(ProgramStart, ANewProjectClearsTheAssessmentAndPutsTheCaretIntoTheFormulaLine)
{
    ASSERT_TRUE(openExample());
    ASSERT_NE(Form2, nullptr);
    for (TEdit* e : {Form2->Uroven, Form2->Edit4, Form2->Edit5, Form2->Edit6, Form2->Edit7})
        e->SetText(u"0,99"_s);
    Form1->RunModelu->SetFocus();
    Form1->NewProjekt->Click();
    for (TEdit* e : {Form2->Uroven, Form2->Edit4, Form2->Edit5, Form2->Edit6, Form2->Edit7})
        EXPECT_TRUE(e->Text().isEmpty()) << e->Name().toStdString();
    EXPECT_TRUE(Form1->EditVstupu1->Focused());
    EXPECT_EQ(Form1->EditVstupu1->SelStart(), 0);
}

// ---- Smaller windows and commands -------------------------------------------------------------

TEST_F(ProgramStart, TheComponentWindowsConfirmButtonTakesTheChoice)
{
    ProjectData& P = Project();
    P.Bol2D = true;
    P.nx = 16;
    P.str2D3D[2] = u"v2"_s;
    for (int j = 1; j <= 4; ++j)
        P.MinMax2D3D[2][j] = 20 + j;
    // What the histogram reader does before it shows the window for row 3.
    P.AktRowP = 3;
    P.Poc2D3D = 1;
    P.Index2D3D[1][2] = 3;
    Form34->CBZavPar->Items()->SetStringList({u"1 : v1"_s, u"2 : v2"_s});
    Form34->CBZavPar->SetItemIndex(1);
    Form1->SetEnabled(false);
    Form34->Show();

    Form34->ZavriKonec->Click();

    EXPECT_FALSE(Form34->Visible());
    EXPECT_TRUE(Form1->Enabled());
    EXPECT_EQ(P.Index2D3D[1][1], 2);
    EXPECT_EQ(Form1->StrGrProm->Cells(8, 3), u"1 : v2"_s);
}

// Group "Q" of the given variables (name, stored type) with its window open and the type
// list shown on the first variable's row; nullptr when the list did not come up.
static TComboBox* OpenFirstVariablesTypeList(const QString& expression,
                                             const std::vector<std::pair<QString, QString>>& variables)
{
    ProjectData& P = Project();
    Form1->StrGrGrupy->SetCells(1, 1, u"Q"_s);
    Form1->StrGrGrupy->SetCells(2, 1, expression);
    P.CelRowG = 1;
    P.PoleParaB1[1][7] = int(variables.size());
    for (int r = 1; r <= int(variables.size()); ++r) {
        P.PolePromGrupy[1][r][1] = variables[size_t(r - 1)].first;
        P.PolePromGrupy[1][r][2] = variables[size_t(r - 1)].second;
    }
    OpenGroupWindow(1);
    if (!Form8->Visible())
        return nullptr;
    Form8->StrGrGrupyProm->ClickCell(2, 1);
    return Form8->CBTypPromGrupy->Visible() ? Form8->CBTypPromGrupy : nullptr;
}

TEST_F(ProgramStart, DoubleClickOnAGroupVariablesTypeReopensItsParametricDefinition)
{
    ProjectData& P = Project();
    TComboBox* list = OpenFirstVariablesTypeList(u"A+B"_s, {{u"A"_s, TextCis(116)}, {u"B"_s, TextCis(116)}});
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Text(), TextCis(116));
    ASSERT_TRUE(list->OnDblClick);

    list->OnDblClick(list);

    EXPECT_FALSE(Form8->Enabled());
    EXPECT_TRUE(P.OpenGrupa);
    EXPECT_EQ(P.AktRowGP, 1);
    EXPECT_TRUE(Form26->Visible() || !Form26->ChB_TypHist->Visible());
    // The row kept its type: nothing was cleared.
    EXPECT_EQ(P.PolePromGrupy[1][1][2], TextCis(116));
}

TEST_F(ProgramStart, ChoosingParametricForANewGroupVariableShowsTheParametricWindowOnDefaults)
{
    TComboBox* list = OpenFirstVariablesTypeList(u"A+1"_s, {{u"A"_s, QString()}});
    ASSERT_NE(list, nullptr);
    list->SetItemIndex(list->Items()->IndexOf(TextCis(116)));
    ASSERT_TRUE(list->OnChange);

    list->OnChange(list);

    EXPECT_TRUE(Form26->Visible()) << "the window opens on its defaults";
    EXPECT_EQ(Form26->EdPara1->Text(), u"10"_s);
    EXPECT_FALSE(Form8->Enabled());
    EXPECT_TRUE(Project().OpenGrupa);
}

TEST_F(ProgramStart, TheDividedRunPassesTheAutomaticOptionToItsWorkers)
{
    ASSERT_TRUE(openExample());
    QDir().mkpath(Project().RunDivPathName);
    DividedRunState& s = DividedRunWindow();
    s = DividedRunState{};
    s.runName = u"beam"_s;
    s.classes = 8;
    s.parts = 2;
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        if (Form1->RunDelSpu->Checked() != automatic)
            Form1->RunDelSpu->Click();
        shell.calls.clear();
        ASSERT_TRUE(StartPart(1)) << said().join(u" | "_s).toStdString();
        ASSERT_EQ(shell.calls.size(), 1u);
        ASSERT_EQ(shell.calls[0].arguments.size(), 5);
        EXPECT_EQ(shell.calls[0].arguments[4], automatic ? u"1"_s : u"0"_s);
    }
}

// Control characters are characters the formula line does not take: each is named and
// swallowed. Delete and Tab, which reach it as characters here, keep their roles.
TEST_F(ProgramStart, ControlCharactersInTheFormulaLineAreRefusedCharacters)
{
    for (const QChar key : {QChar(1), QChar(3), QChar(0x16), QChar(0x1a)}) {
        QChar k = key;
        Form1->EditVstupu1->OnKeyPress(Form1->EditVstupu1, k);
        EXPECT_TRUE(k.isNull()) << int(key.unicode());
    }
    EXPECT_EQ(responder.messages().size(), 4u) << said().join(u" | "_s).toStdString();
    for (const auto& m : responder.messages())
        EXPECT_EQ(m.caption, TextCis(4));
    responder.asked.clear();
    for (const QChar key : {QChar(0x7f), QChar(u'\t')}) {
        QChar k = key;
        Form1->EditVstupu1->OnKeyPress(Form1->EditVstupu1, k);
        EXPECT_EQ(k, key) << int(key.unicode());
    }
    EXPECT_TRUE(responder.asked.empty()) << said().join(u" | "_s).toStdString();
    EXPECT_TRUE(Project().StrEditZac.isEmpty());
}

TEST_F(ProgramStart, CreatingTheReliabilityFunctionWithoutAModelStopsWithoutAWord)
{
    Form1->EditVstupu1->SetText(u"G=Z-R"_s);
    Form1->VytvorFunSpo->SetEnabled(true);
    Form1->VytvorFunSpo->Click();
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_TRUE(Form1->StrGrFunSpo->Cells(1, 1).isEmpty());
}

TEST_F(ProgramStart, OpeningResultsPutsTheWindowsBackAtTheirDefaultSizes)
{
    ASSERT_NE(Form12, nullptr);
    Form12->SetBounds(5, 6, 300, 100);
    responder.fileAnswers.push_back({});  // the open dialog cancelled
    Form1->OpenVysledky->Click();
    EXPECT_EQ(Form12->Left(), 424);
    EXPECT_EQ(Form12->Top(), 89);
    EXPECT_EQ(Form12->Width(), 450);
    EXPECT_EQ(Form12->Height(), 245);
}

// The progress window's and the group window's texts show whole in their columns, in both
// languages: captions, times of day, durations to the millisecond (also beyond 99 hours),
// step counts, type names and bounds as the program writes them.
TEST_F(ProgramStart, TheProgressAndGroupWindowsShowTheirTextsWhole)
{
    ASSERT_NE(Form12, nullptr);
    ASSERT_NE(Form8, nullptr);
    const auto expectWhole = [](TStringGrid* grid) {
        for (int c = 0; c < grid->ColCount(); ++c)
            for (int r = 0; r < grid->RowCount(); ++r) {
                const QString text = grid->Cells(c, r);
                EXPECT_LE(TextWidthOf(grid->Font(), text) + 4, grid->ColWidths(c))
                    << grid->Name().toStdString() << " " << c << "," << r << " " << text.toStdString();
            }
    };
    for (TMenuItem* language : {Form1->Anglictina, Form1->Cestina}) {
        SCOPED_TRACE(language->Name().toStdString());
        language->Click();
        TStringGrid* times = Form12->StringGrid1;
        times->SetCells(1, 1, TimeToStr(0.999));
        times->SetCells(1, 2, TimeToStr(0.5));
        times->SetCells(2, 0, TextCis(133));
        times->SetCells(3, 0, DobaTime(123LL * 3600000 + 45 * 60000 + 6789));
        times->SetCells(3, 1, DobaTime(86399999));
        times->SetCells(3, 2, DobaTime(123LL * 3600000));
        TStringGrid* steps = Form12->StringGrid2;
        steps->SetCells(1, 0, StepCountText(99999999));
        steps->SetCells(1, 1, StepCountText(1.23456e9) + u"  (100.00%)"_s);
        steps->SetCells(1, 2, StepCountText(99999999));
        expectWhole(times);
        expectWhole(steps);

        TStringGrid* group = Form8->StrGrGrupyProm;
        group->SetCells(2, 1, TextCis(116));
        group->SetCells(2, 2, TextCis(115));
        group->SetCells(4, 1, StrNaCarku(61.428571428571));
        group->SetCells(5, 1, StrNaCarku(-123456.7));
        group->SetCells(4, 2, StrNaCarku(-99999.99999));
        expectWhole(group);
    }
}

// The summary of a joined RUN names every part: the file table's column widens to show it
// whole.
TEST_F(ProgramStart, AJoinedRunsSummaryShowsWholeInTheFileTable)
{
    QStringList parts;
    for (int k = 1; k <= 10; ++k)
        parts << u"D%1 : 00:00:00.001,CS=32 "_s.arg(k);
    const QString summary = u"DRUN : "_s + parts.join(u", "_s);
    TStringGrid* grid = Form1->StringGrid3;
    RunMainWindow().SetFileCell(1, 3, summary);
    EXPECT_EQ(grid->Cells(1, 3), summary);
    const int width = grid->ColWidths(1);
    EXPECT_GE(width, TextWidthOf(grid->Font(), summary) + 4);
    // A text that fits leaves the column as it is.
    RunMainWindow().SetFileCell(1, 2, u"beam.so"_s);
    EXPECT_EQ(grid->ColWidths(1), width);
}

// The folder columns keep the project file's "\\"-separated folder and show it with "/".
TEST_F(ProgramStart, FolderColumnsShowTheSystemsSeparator)
{
    for (TStringGrid* grid : {Form1->StrGrProm, Form1->StrGrFunSpoProm, Form8->StrGrGrupyProm}) {
        SCOPED_TRACE(grid->Name().toStdString());
        grid->SetCells(7, 1, u"Histograms\\Loads"_s);
        TRecordingCanvas canvas;
        grid->DrawCell(&canvas, 7, 1, TRect{0, 20, 100, 38}, 0);
        ASSERT_FALSE(canvas.ops.empty());
        EXPECT_EQ(canvas.ops.back().text, u"Histograms/Loads"_s);
        EXPECT_EQ(grid->Cells(7, 1), u"Histograms\\Loads"_s) << "the cell keeps the file's form";
        canvas.ops.clear();
        grid->DrawCell(&canvas, 8, 1, TRect{0, 20, 100, 38}, 0);  // other columns as they are
        grid->SetCells(8, 1, u"a\\b"_s);
        grid->DrawCell(&canvas, 8, 1, TRect{0, 20, 100, 38}, 0);
        EXPECT_EQ(canvas.ops.back().text, u"a\\b"_s);
    }
}

// The group window, the divided-run window and the help notice come back where the user
// left them: closing writes their position keys, which the next start reads.
TEST_F(ProgramStart, WindowsWithoutPlaceHandlersKeepTheirPlaceWhenTheyClose)
{
    struct Case {
        TForm* form;
        const char16_t* prefix;
    };
    for (const Case& c : {Case{Form8, u"TabGrupy-Form8"}, Case{Form29, u"DeleneRUN-Form29"},
                          Case{Form30, u"VistaHlp-Form30"}}) {
        const QString prefix = QString::fromUtf16(c.prefix);
        SCOPED_TRACE(prefix.toStdString());
        ASSERT_NE(c.form, nullptr);
        c.form->Show();
        c.form->SetBounds(30, 40, 420, 300);
        const int left = c.form->Left(), top = c.form->Top(), width = c.form->Width(), height = c.form->Height();
        ASSERT_EQ(left, 30);
        c.form->Close();
        EXPECT_FALSE(c.form->Visible());
        const TIniFile& ini = *Config();
        EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, prefix + u".left"_s, -1), left);
        EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, prefix + u".top"_s, -1), top);
        EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, prefix + u".width"_s, -1), width);
        EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, prefix + u".height"_s, -1), height);
    }
    // The divided-run window that the last started part closes stores its place too.
    DividedRunWindow().visible = true;
    RunProgressWindows().DividedRunChanged();
    ASSERT_TRUE(Form29->Visible());
    Form29->SetBounds(50, 60, 415, 345);
    ASSERT_EQ(Form29->Left(), 50);
    CloseDividedRunWindow();
    EXPECT_FALSE(Form29->Visible());
    EXPECT_FALSE(DividedRunWindow().visible);
    EXPECT_EQ(Config()->ReadInteger(ConfigSection::Position, u"DeleneRUN-Form29.left"_s, -1), Form29->Left());
    EXPECT_EQ(Config()->ReadInteger(ConfigSection::Position, u"DeleneRUN-Form29.top"_s, -1), Form29->Top());
}

TEST_F(ProgramStart, TheDetailedAnalysisItemTicksTheOptimisationWindowsProtocolBox)
{
    ASSERT_NE(Form15, nullptr);
    const bool before = Form1->PrubehIntOpt->Checked();
    for (const bool expected : {!before, before}) {
        Form1->PrubehIntOpt->Click();
        EXPECT_EQ(Form1->PrubehIntOpt->Checked(), expected);
        EXPECT_EQ(Form15->ChB_KonTsk->Checked(), expected);
    }
}

TEST_F(ProgramStart, TheStatusBarDropsTheOptimisationTextWhenItEnds)
{
    Form1->StatusBar1->SetPanelText(1, TextCis(142));
    OptimisationDisplay().HideClock();
    EXPECT_TRUE(Form1->StatusBar1->PanelText(1).isEmpty());
}

TEST_F(ProgramStart, TheReliabilityFunctionsFloatingControlsLandOnTheirCells)
{
    ASSERT_TRUE(openExample());
    runExample();
    Form1->EditVstupu1->SetText(u"G=Z-R"_s);
    Form1->VytvorFunSpo->Click();
    ASSERT_EQ(Form1->StrGrFunSpoProm->Cells(1, 2), u"R"_s);
    Form1->PageControl1->SetActivePage(Form1->TabSheet2);
    // Room for the whole page of the function on the small offscreen screen.
    Form1->SetBounds(0, 0, 1200, 860);
    ShowWithPeers(Form1);
    QApplication::processEvents();
    QWidget* window = WidgetOf(Form1);
    const auto placed = [window](const TControl* c) {
        QWidget* w = WidgetOf(c);
        return w ? QRect(w->mapTo(window, QPoint(0, 0)), w->size()) : QRect();
    };
    const auto cellOnScreen = [&](int col, int row) {
        const TRect r = Form1->StrGrFunSpoProm->CellRect(col, row);
        const QRect grid = placed(Form1->StrGrFunSpoProm);
        return QRect(grid.left() + r.Left, grid.top() + r.Top, r.Width(), r.Height());
    };

    // The type list covers row 2's type cell.
    Form1->StrGrFunSpoProm->ClickCell(2, 2);
    QApplication::processEvents();
    ASSERT_TRUE(WidgetOf(Form1->CBTypPromFS) && WidgetOf(Form1->CBTypPromFS)->isVisible());
    EXPECT_TRUE(cellOnScreen(2, 2).adjusted(-4, -4, 4, 4).contains(placed(Form1->CBTypPromFS).center()))
        << "list " << placed(Form1->CBTypPromFS).x() << "," << placed(Form1->CBTypPromFS).y() << " cell "
        << cellOnScreen(2, 2).x() << "," << cellOnScreen(2, 2).y() << " model " << Form1->CBTypPromFS->Left() << ","
        << Form1->CBTypPromFS->Top();

    // The chart button sits at the right end of row 1's name cell (the model's result).
    Form1->StrGrFunSpoProm->ClickCell(1, 1);
    QApplication::processEvents();
    ASSERT_TRUE(WidgetOf(Form1->GrafProFunSpo) && WidgetOf(Form1->GrafProFunSpo)->isVisible());
    const QRect name = cellOnScreen(1, 1), button = placed(Form1->GrafProFunSpo);
    EXPECT_TRUE(name.adjusted(-4, -4, 4, 4).contains(button.center()));
    EXPECT_NEAR(button.right(), name.right(), 4);

    // Both variable rows show under the header, above the grid's scroll bar.
    auto* view = qobject_cast<QTableView*>(WidgetOf(Form1->StrGrFunSpoProm));
    ASSERT_NE(view, nullptr);
    for (int row = 1; row <= 2; ++row)
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 1)))) << row;
}


// ---- Opening from the command line -----------------------------------------------------------

// The project named on the command line (how tools/run starts the program) opens as
// File > Open opens the file chosen in its dialog: the library commands enabled, the file
// named in the summary and put into the recent list, the journal line written.
TEST_F(ProgramStart, AProjectNamedOnTheCommandLineOpensAsFileOpenOpensIt)
{
    ProjectData& P = Project();
    Form1->Journal->SetChecked(true);
    SetJournalFolder(home.path());
    ZahajJournal();
    const QString file = examplesFolder + u"beam.dAN"_s;
    const auto state = [&] {
        return QStringList{Form1->OpenDLL->Enabled() ? u"DLL"_s : u"-"_s,
                           Form1->Otevrit2->Enabled() ? u"Otevrit2"_s : u"-"_s,
                           Form1->StringGrid3->Cells(1, 0),
                           QString::number(P.ReOpen) + u" "_s + P.PoleReOpen[1][1],
                           QString::number(P.CelRowM) + u" models"_s,
                           Form1->RadButModel->Checked() ? u"model table"_s : u"-"_s};
    };

    ASSERT_TRUE(OpenProjektSoubor(file)) << said().join(u" | "_s).toStdString();
    const QStringList commandLine = state();
    EXPECT_EQ(commandLine, (QStringList{u"DLL"_s, u"Otevrit2"_s, u"beam.dAN"_s, u"1 beam.dAn"_s, u"1 models"_s,
                                        u"model table"_s}));

    P.ReOpen = 0;
    P.PoleReOpen[1] = tRadekReOpen{};
    Dialogs::FileAnswer chosen;
    chosen.accepted = true;
    chosen.fileName = file;
    responder.fileAnswers.push_back(chosen);
    Form1->OpenProjekt->Click();
    EXPECT_EQ(state(), commandLine);

    ZavriJournal();
    SetJournalFolder(QString());
    const QString journal = QString::fromUtf8(testsupport::readFile(home.filePath(u"Journal.txt"_s)));
    EXPECT_EQ(journal.count(u"Otevření projektu"_s), 2) << journal.toStdString();
    EXPECT_EQ(journal.count(u"OpenProjekt "_s + file), 2) << journal.toStdString();
}

// ---- Buttons that look what they are -----------------------------------------------------------

// The reliability function's menu item and toolbar button through a project's life: the
// RUN's hand-over to a function created before it enables the menu item alone, and the
// function is calculated from it.
TEST_F(ProgramStart, TheRunsHandOverEnablesTheReliabilityFunctionsMenuItemAlone)
{
    QStringList states;
    const auto step = [&](const char* what) {
        states << QString::fromLatin1(what) + (Form1->FunkceSpol->Enabled() ? u" item on"_s : u" item off"_s) +
                      (Form1->RunFunSpo->Enabled() ? u", button on"_s : u", button off"_s);
    };
    step("start");
    ASSERT_TRUE(openExample());
    step("opened");
    Form1->EditVstupu1->SetText(u"G=Z-R"_s);
    Form1->VytvorFunSpo->Click();
    ASSERT_EQ(Form1->StrGrFunSpo->Cells(1, 1), u"G"_s) << said().join(u" | "_s).toStdString();
    step("function created before any result");
    Project().BylaZmenaProjektu = false;  // no save question before the RUN
    runExample();
    if (Form2)
        Form2->Close();
    step("RUN handed its result to the function");
    Form1->FunkceSpol->Click();
    ASSERT_TRUE(Project().VyslHistFS) << said().join(u" | "_s).toStdString();
    if (Form2)
        Form2->Close();
    step("function calculated");
    responder.messageAnswers.push_back(Dialogs::mrYes);
    Form1->DelFS->Click();
    step("function deleted");
    EXPECT_EQ(states, (QStringList{u"start item off, button off"_s, u"opened item off, button off"_s,
                                   u"function created before any result item off, button off"_s,
                                   u"RUN handed its result to the function item on, button off"_s,
                                   u"function calculated item on, button off"_s,
                                   u"function deleted item off, button off"_s}));
}

// A disabled control looks disabled in every window: its text takes the style's greyed
// colour whatever its font colour. While its window waits, disabled, for another one, a
// button of it (the toolbar's) looks disabled too, enabled or not, and shows its own
// colours again once the window is enabled; a label keeps the colours of what it shows.
TEST_F(ProgramStart, DisabledControlsLookDisabledAndEnabledOnesKeepTheirColours)
{
    ASSERT_TRUE(openExample());
    ShowWithPeers(Form1);
    ShowWithPeers(Form2);
    QApplication::processEvents();
    Form1->SetEnabled(false);  // as while a secondary window is up
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    QStringList wrong;
    int disabled = 0, labels = 0;
    std::function<void(const TControl*, const QString&)> walk = [&](const TControl* c, const QString& where) {
        QWidget* w = WidgetOf(c);
        if (w && qobject_cast<QAbstractButton*>(w)) {
            const QPalette pal = w->palette();
            const QColor shown = pal.color(QPalette::Disabled, QPalette::ButtonText);
            const QColor normal = pal.color(QPalette::Active, QPalette::ButtonText);
            if (!c->Enabled())
                ++disabled;
            if (shown != grey)
                wrong << where + c->Name() + u" (not greyed in a disabled window)"_s;
            if (c->Enabled() && normal == grey)
                wrong << where + c->Name() + u" (enabled, greyed)"_s;
        } else if (w && qobject_cast<QLabel*>(w) && c->Enabled() && c->Font().Color != clWindowText) {
            ++labels;
            const QPalette pal = w->palette();
            if (pal.color(QPalette::Disabled, QPalette::WindowText) != pal.color(QPalette::Active, QPalette::WindowText))
                wrong << where + c->Name() + u" (label greyed)"_s;
        }
        if (const auto* wc = dynamic_cast<const TWinControl*>(c))
            for (int i = 0; i < wc->ControlCount(); ++i)
                walk(wc->Controls(i), where);
    };
    walk(Form1, u"Form1."_s);
    walk(Form2, u"Form2."_s);
    Form1->SetEnabled(true);
    EXPECT_GT(disabled, 5) << "the example leaves editing buttons and the RF button disabled";
    EXPECT_GT(labels, 0) << "the main window's headings have colours of their own";
    EXPECT_FALSE(Form1->RunFunSpo->Enabled());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u", "_s).toStdString();
}

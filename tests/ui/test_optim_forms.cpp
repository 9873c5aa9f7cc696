// The optimisation window, its continuation dialog and the failure chart window driven
// through their controls: the main window's command opens the window, the buttons run
// the optimisations, typed proposals and settings reach the state, the state reaches the
// controls without firing their change handlers.
#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm22.h"
#include "core/forms/TForm25.h"
#include "ui/OptimForms.h"
#include "ui/RunWindows.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/StdControls.h"

#include "engine/test_optim_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

using optimtest::OptimTest;
using optimtest::SetNormal;
using runtest::SetModel;

// The optimisation's windows as the program shows them; what reaches them is recorded too.
class WindowsDisplay final : public IOptimisationDisplay {
public:
    explicit WindowsDisplay(testsupport::OptimisationRecorder& recorded) : recorded_(recorded) {}

    void ShowFailureChart(const FailureChartView& view) override
    {
        recorded_.ShowFailureChart(view);
        ShowFailureChartWindow(view);
    }
    void CloseFailureChart() override { CloseFailureChartWindow(); }
    bool SaveFailureChart(PictureTarget target, const QString& file, int quality) override
    {
        return recorded_.SaveFailureChart(target, file, quality);
    }
    double PosudekVysledku(bool fromLeft) override { return recorded_.PosudekVysledku(fromLeft); }
    void ShowClock() override { ShowClockWindow(); }
    void SetClockLabel(const QString& text) override { SetClockWindowLabel(text); }
    void HideClock() override { HideClockWindow(); }
    void ShowContinuation() override { ShowContinuationWindow(); }
    void StateChanged() override { ShowOptimisationState(); }
    void HideChartButton() override { HideOptimChartButton(); }

private:
    testsupport::OptimisationRecorder& recorded_;
};


class OptimFormsTest : public OptimTest {
protected:
    void SetUp() override
    {
        OptimTest::SetUp();
        windows_.reset();
        windows_ = std::make_unique<Windows>();
        WireOptimisationWindows();
        // The RUN's protocol lines go into the window as in the program.
        runWindows.optimisationWindowVisible = [] { return Form15 && Form15->Visible(); };
        runWindows.addProtocolLine = [](const QString& text, int colour) { ShowProtocolLine(text, colour); };
        SetNormal(1, QStringLiteral("R"), 7, 1, 64, 5);
        SetNormal(2, QStringLiteral("S"), 5, 1, 64, 5);
        SetModel(1, QStringLiteral("Z"), QStringLiteral("R-S"));
        // The bare main window's model grid names the model, as the formula line left it.
        Form1->StrGrModel->SetCells(1, 1, QStringLiteral("Z"));
        Form1->StrGrModel->SetCells(2, 1, QStringLiteral("R-S"));
        MarginMode();
    }
    void TearDown() override
    {
        windows_.reset();
        OptimTest::TearDown();
    }

    static TForm15& window() { return *Form15; }
    static QStringList ListedProtocol()
    {
        QStringList lines;
        for (int i = 0; i < Form15->ListBox1->Items()->Count(); ++i)
            lines << Form15->ListBox1->Items()->Strings(i);
        return lines;
    }
    static QStringList StateProtocol()
    {
        QStringList lines;
        for (const ProtocolLine& line : OptimWindow().protocol)
            lines << line.text;
        return lines;
    }
    static void Open()
    {
        Form1->OptimVypAnal->SetEnabled(true);  // enabled once the variables have histograms
        Form1->OptimVypAnal->Click();
        ASSERT_TRUE(Form15->Visible());
    }

private:
    struct Windows {
        Windows()
        {
            Form1 = new TForm1;
            Form15 = new TForm15;
            Form17 = new TForm17;
            Form22 = new TForm22;
            Form25 = new TForm25;
        }
        ~Windows()
        {
            delete Form25;
            delete Form22;
            delete Form17;
            delete Form15;
            delete Form1;
            Form1 = nullptr;
            Form15 = nullptr;
            Form17 = nullptr;
            Form22 = nullptr;
            Form25 = nullptr;
        }
    };
    std::unique_ptr<Windows> windows_;
    WindowsDisplay display_{optimisation};
    SeamGuard<IOptimisationDisplay> displaySeam_{&display_};
};

TEST_F(OptimFormsTest, TheCommandOpensTheWindowAndItsButtonsRunTheOptimisation)
{
    Open();
    TForm15& f = window();
    EXPECT_EQ(f.TabOptimalizace->Cells(1, 1), QStringLiteral("    R"));
    EXPECT_EQ(f.TabOptimalizace->Cells(2, 2), QStringLiteral("64"));
    EXPECT_EQ(f.TabOptimalizace->Cells(0, 11), QStringLiteral("  11"));
    EXPECT_EQ(f.EdPosudek->Text(), QStringLiteral("0"));  // a reliability margin fails below 0
    EXPECT_TRUE(f.EdPosudek->ReadOnly());
    EXPECT_TRUE(f.ZonovOptim->Enabled());
    EXPECT_FALSE(f.BPrerus->Enabled());

    f.IntervOptim->Click();
    EXPECT_EQ(f.EdOPTz->Text(), QStringLiteral("OPT_Int, "));
    EXPECT_FALSE(f.TabOptimalizace->Cells(3, 1).isEmpty());
    EXPECT_EQ(f.TabOptimalizace->Cells(3, 1), OptimWindow().cell(3, 1));
    EXPECT_EQ(ListedProtocol(), StateProtocol());
    EXPECT_FALSE(f.LBDobaVyp->Caption().isEmpty());

    f.ZonovOptim->Click();
    EXPECT_EQ(f.EdOPTz->Text(), QStringLiteral("OPT_Int,    OPT_Zón"));
    EXPECT_EQ(Project().BylaOptim, 12);

    f.RunOpt->Click();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(ListedProtocol().contains(TextCis(135) + RunGlobals().ZpPocSim.section(QLatin1Char(' '), 2, 2)))
        << ListedProtocol().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ListedProtocol(), StateProtocol());
}

// The protocol box takes the caption and hint of the menu item it mirrors from the
// command, once the command is past its early stops; the window's own texts leave it alone.
TEST_F(OptimFormsTest, TheCommandGivesTheProtocolBoxTheMenuItemsTexts)
{
    TCheckBox* box = Form15->ChB_KonTsk;
    box->SetCaption(QStringLiteral("layout"));
    box->SetHint(QStringLiteral("layout hint"));
    Form1->PrubehIntOpt->SetCaption(QStringLiteral("Podrobná &analýza optimalizace"));
    Form1->PrubehIntOpt->SetHint(QStringLiteral("Průběh optimalizace | celý průběh"));

    runWindows.options.join = true;  // the command stops before it reaches the box
    Form1->OptimVypAnal->SetEnabled(true);
    Form1->OptimVypAnal->Click();
    EXPECT_EQ(box->Caption(), QStringLiteral("layout"));
    EXPECT_EQ(box->Hint(), QStringLiteral("layout hint"));

    runWindows.options.join = false;
    Open();
    EXPECT_EQ(box->Caption(), QStringLiteral("Podrobná &analýza optimalizace"));
    EXPECT_EQ(box->Hint(), QStringLiteral("Průběh optimalizace | celý průběh"));
}

TEST_F(OptimFormsTest, TypedProposalsAndSettingsReachTheOptimisation)
{
    Open();
    TForm15& f = window();
    // Proposals typed into every row count as an interval optimisation's.
    f.TabOptimalizace->SetCells(3, 1, QStringLiteral("32"));
    f.TabOptimalizace->SetCells(3, 2, QStringLiteral("40"));
    f.RunOpt->Click();
    EXPECT_EQ(Project().BylaOptim, 2);
    EXPECT_DOUBLE_EQ(RunGlobals().Suma, 32.0 * 40.0);
    EXPECT_EQ(Project().PolePara[1][1], 64);  // the project keeps its histograms

    // The settings as typed.
    f.SpEdMinIntTestH->SetValue(16);
    f.EdEpsilon->SetText(QStringLiteral("0.05"));
    f.ChB_KonTsk->SetChecked(true);
    f.IntervOptim->Click();
    EXPECT_EQ(OptimWindow().SpEdMinIntTestH, 16);
    EXPECT_DOUBLE_EQ(OptimWindow().Epsilon, 0.05);
    EXPECT_TRUE(Project().KonTskOpt);
    EXPECT_TRUE(ListedProtocol().contains(TextCis(248) + QStringLiteral("0.05")));

    // A changed setting after an interval optimisation empties the proposals in the grid;
    // showing the state again does not count as a change.
    ShowOptimWindow(f);
    EXPECT_FALSE(f.TabOptimalizace->Cells(3, 1).isEmpty());
    f.EdEpsilon->SetText(QStringLiteral("0.02"));
    EXPECT_TRUE(f.TabOptimalizace->Cells(3, 1).isEmpty());
    EXPECT_TRUE(f.EdOPTz->Text().isEmpty());
    EXPECT_EQ(Project().BylaOptim, 0);

    // Epsilon of 1 or more is refused and set to 0.001 when the field is left.
    f.EdEpsilon->SetText(QStringLiteral("1.5"));
    f.EdEpsilon->OnExit(f.EdEpsilon);
    EXPECT_EQ(f.EdEpsilon->Text(), QStringLiteral("0.001"));
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().text, TextCis(283));
}

TEST_F(OptimFormsTest, KeysOfTheFieldsAndTheTable)
{
    Open();
    TForm15& f = window();
    struct Case {
        TWinControl* control;
        QChar key;
        QChar landed;  // null: dropped
    } const cases[] = {
        {f.EdEpsilon, QLatin1Char(','), QLatin1Char('.')},
        {f.EdEpsilon, QLatin1Char('+'), QChar()},
        {f.TabOptimalizace, QLatin1Char('7'), QLatin1Char('7')},
        {f.TabOptimalizace, QLatin1Char('.'), QChar()},
        {f.TabOptimalizace, QLatin1Char('\r'), QChar()},
    };
    for (const Case& c : cases) {
        QChar key = c.key;
        c.control->OnKeyPress(c.control, key);
        EXPECT_EQ(key, c.landed) << c.control->Name().toStdString() << " '" << QString(c.key).toStdString() << "'";
    }
}

// Enter in the failure-value, D and Epsilon fields moves on to the next control; a
// refused failure value or D takes the focus back to its field.
TEST_F(OptimFormsTest, EnterMovesOnAndARefusedEntryKeepsTheFocus)
{
    // The last model is no reliability margin: the user chooses the failure value.
    runWindows.options.assessAsRf = false;
    Open();
    TForm15& f = window();
    ASSERT_FALSE(f.EdPosudek->ReadOnly());
    f.Show();
    dialogs.defaultMessageAnswer = 1;
    struct Case {
        TEdit* field;
        TWinControl* next;
    } const moves[] = {{f.EdPosudek, f.EdMin}, {f.EdD, f.EdOPTz}, {f.EdEpsilon, f.SpEdMinIntTestH}};
    for (const Case& c : moves) {
        SCOPED_TRACE(c.field->Name().toStdString());
        c.field->SetFocus();
        c.field->KeyDown(13, {});
        EXPECT_TRUE(c.next->Focused());
    }

    struct Refusal {
        TEdit* field;
        const char* entry;
    } const refusals[] = {{f.EdPosudek, "abc"}, {f.EdPosudek, "1e9"}, {f.EdD, "150"}, {f.EdEpsilon, "abc"},
                          {f.EdEpsilon, "2"}};
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.entry);
        c.field->SetFocus();
        c.field->SetText(QString::fromLatin1(c.entry));
        f.TabOptimalizace->SetFocus();
        EXPECT_TRUE(c.field->Focused());
    }
    // An accepted value lets the focus go.
    f.EdD->SetFocus();
    f.EdD->SetText(QStringLiteral("20"));
    f.TabOptimalizace->SetFocus();
    EXPECT_TRUE(f.TabOptimalizace->Focused());
}

TEST_F(OptimFormsTest, TheWindowsTakeTheMainWindowsColours)
{
    Form1->SetColor(TColor(0x123456));
    Form1->RadButModel->SetFontColor(TColor(0x0000AA));
    Form1->Nazev->SetColor(TColor(0x00CCDD));
    Form1->Nazev->SetFontColor(TColor(0x220000));
    Form1->StrGrModel->SetFontColor(TColor(0x003300));
    WireOptimisationWindows();  // as the windows are made

    TForm15& f = window();
    EXPECT_EQ(f.Color(), TColor(0x123456));
    EXPECT_EQ(Form25->Color(), TColor(0x123456));
    for (TControl* label : std::initializer_list<TControl*>{f.Label1, f.HodPosudku, f.Label5, f.Label4, f.LBDobaVyp,
                                                            Form25->Label2, Form25->HodPosudkuP}) {
        SCOPED_TRACE(label->Name().toStdString());
        EXPECT_EQ(label->Font().Color, TColor(0x0000AA));
    }
    for (TControl* edit : std::initializer_list<TControl*>{f.EdPosudek, f.EdEpsilon, f.EdOPTz, f.SpEdVysledku,
                                                           Form25->EdPosudekP, Form25->EdDP}) {
        SCOPED_TRACE(edit->Name().toStdString());
        EXPECT_EQ(edit->Color(), TColor(0x00CCDD));
        EXPECT_EQ(edit->Font().Color, TColor(0x220000));
    }
    EXPECT_EQ(f.TabOptimalizace->Font().Color, TColor(0x003300));
}

TEST_F(OptimFormsTest, TheFailureChartsChoiceStartsAsTheMainWindowsOption)
{
    EXPECT_EQ(Form17->CBValInd->Items()->ToStringList(),
              QStringList({QStringLiteral("Index f(z)"), QStringLiteral("Value f(z)")}));
    for (const bool values : {true, false}) {
        SCOPED_TRACE(values);
        (values ? Form1->NonIndex : Form1->index1)->SetChecked(true);
        (values ? Form1->index1 : Form1->NonIndex)->SetChecked(false);
        WireOptimisationWindows();  // as the windows are made
        EXPECT_EQ(Form17->CBValInd->ItemIndex(), values ? 1 : 0);
        Open();
        window().IntervOptim->Click();
        optimisation.record.charts.clear();
        window().TabOptimalizace->SetCol(2);
        window().TabOptimalizace->SetRow(2);
        window().TabOptimalizace->SetRow(1);
        ASSERT_FALSE(optimisation.record.charts.empty());
        // The bars are labelled as the choice shows.
        EXPECT_EQ(optimisation.record.charts.back().bars[0].label, values ? QStringLiteral("64") : QStringLiteral("0"));
        Form17->Close();
        window().Close();
    }
}

TEST_F(OptimFormsTest, TheRunWithTheProposalsHidesTheWindowWhileItRuns)
{
    Open();
    window().IntervOptim->Click();
    int turns = 0;
    bool shown = false;
    runWindows.progressChanged = [&](const ProgressView&) {
        ++turns;
        shown = shown || Form15->Visible();
    };
    window().RunOpt->Click();
    EXPECT_GT(turns, 0);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(window().Visible());  // back once the RUN has ended
}

TEST_F(OptimFormsTest, TheStopButtonOfTheWindowEndsTheInterval)
{
    Open();
    TForm15& f = window();
    f.ChB_KonTsk->SetChecked(true);
    runWindows.processMessages = [&] {
        if (Project().PoleOpt[2][257] == 1 && f.BPrerus->Enabled())
            f.BPrerus->Click();
    };
    f.IntervOptim->Click();
    EXPECT_EQ(Project().PoleOpt[2][257], 1);
    EXPECT_EQ(Project().BylaOptim, 0);
    EXPECT_TRUE(f.TabOptimalizace->Cells(3, 1).isEmpty());
    EXPECT_FALSE(f.BPrerus->Enabled());
    EXPECT_TRUE(f.IntervOptim->Enabled());
    EXPECT_TRUE(f.BBZavri->Enabled());
}

// The clock window's stop button (without detailed protocol) empties the proposals; the
// window drawn again while the optimisation runs on to its poll must not bring them back.
TEST_F(OptimFormsTest, TheClockWindowsStopLeavesNoProposals)
{
    Open();
    TForm15& f = window();
    f.ChB_KonTsk->SetChecked(false);
    WireTimingWindow(*Form22);
    runWindows.processMessages = [&] {
        if (Project().PoleOpt[2][257] == 1 && Form22->Visible())
            Form22->BPrerus->Click();
    };
    f.IntervOptim->Click();
    EXPECT_EQ(Project().PoleOpt[2][257], 1);
    EXPECT_TRUE(f.TabOptimalizace->Cells(3, 1).isEmpty());
    EXPECT_TRUE(OptimWindow().cell(3, 1).isEmpty());
    EXPECT_FALSE(Form22->Visible());
    EXPECT_EQ(Project().BylaOptim, 0);

    // The zonal optimisation after typed proposals: stopped during its first variable.
    f.TabOptimalizace->SetCells(3, 1, QStringLiteral("32"));
    f.TabOptimalizace->SetCells(3, 2, QStringLiteral("40"));
    runWindows.processMessages = [&] {
        if (Form22->Visible() && Form22->BPrerus->Enabled() && !Project().PrerusIntOpt)
            Form22->BPrerus->Click();
    };
    f.ZonovOptim->Click();
    EXPECT_TRUE(f.TabOptimalizace->Cells(3, 1).isEmpty());
    EXPECT_TRUE(f.TabOptimalizace->Cells(3, 2).isEmpty());
    EXPECT_TRUE(OptimWindow().cell(3, 2).isEmpty());
    EXPECT_TRUE(f.BBZavri->Enabled());
    EXPECT_TRUE(f.IntervOptim->Enabled());
    EXPECT_FALSE(Form22->Visible());
}

// The clock window opens 300 pixels below the window's top at the left edge of the
// table's panel; the protocol list keeps its tab width and tab stops.
TEST_F(OptimFormsTest, TheClockWindowOpensAtThePanelsLeftEdge)
{
    Open();
    TForm15& f = window();
    f.SetBounds(100, 50, 805, 600);
    ShowClockWindow();
    EXPECT_EQ(Form22->Left(), ControlToScreen(f.Panel3, 0, 0).X);
    EXPECT_GT(Form22->Left(), f.Left());
    EXPECT_EQ(Form22->Top(), f.Top() + 300);
    EXPECT_EQ(f.ListBox1->TabWidth(), 5);
    EXPECT_EQ(f.ListBox1->TabStops(), (std::vector<int>{40, 50, 60, 80}));
}

// The clock window names the variable being treated after its caption "Variables :",
// which stays, and takes the main window's colours.
TEST_F(OptimFormsTest, TheClockWindowNamesTheVariableBesideItsCaption)
{
    Form1->SetColor(0x123456);
    Form1->RadButModel->SetFontColor(0x00AA00);
    WireTimingWindow(*Form22);
    EXPECT_EQ(Form22->Color(), TColor(0x123456));
    EXPECT_EQ(Form22->Label1->Font().Color, TColor(0x00AA00));
    EXPECT_EQ(Form22->Label2->Font().Color, TColor(0x00AA00));
    Form22->Label2->SetCaption(QStringLiteral("Variables :"));
    Open();
    TForm15& f = window();
    f.ChB_KonTsk->SetChecked(false);
    QStringList named;
    runWindows.processMessages = [&] {
        EXPECT_EQ(Form22->Label2->Caption(), QStringLiteral("Variables :"));
        const QString shown = Form22->Label3->Caption();
        if (!shown.isEmpty() && (named.isEmpty() || named.back() != shown))
            named << shown;
    };
    f.IntervOptim->Click();
    // "name / count" of each variable in turn.
    const auto of = [&](const char* prefix) {
        return std::any_of(named.begin(), named.end(),
                           [&](const QString& t) { return t.startsWith(QLatin1String(prefix)); });
    };
    EXPECT_TRUE(of("R / ")) << named.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(of("S / ")) << named.join(QLatin1Char('|')).toStdString();
}

// Closing the window closes the histogram and distribution-function windows it showed and
// gives the histogram window its detail button back; its RUN forgets the charted row.
TEST_F(OptimFormsTest, TheSaveButtonsMenuOffersTextOrWordAndEitherItemTogglesBoth)
{
    TForm15& f = window();
    ASSERT_EQ(f.SaveOptim->PopupMenu(), f.PopupMenu1);
    EXPECT_EQ(f.SouborText->Caption(), QStringLiteral("&Textový (*.txt)"));
    EXPECT_EQ(f.SouborWord->Caption(), QStringLiteral("&Word (*.doc)"));
    EXPECT_TRUE(f.SouborText->Checked());
    EXPECT_FALSE(f.SouborWord->Checked());
    for (TMenuItem* item : {f.SouborText, f.SouborWord, f.SouborWord}) {
        const bool wasText = f.SouborText->Checked();
        item->Click();
        EXPECT_EQ(f.SouborText->Checked(), !wasText);
        EXPECT_EQ(f.SouborWord->Checked(), wasText);
    }
}

TEST_F(OptimFormsTest, ClosingTakesTheHistogramWindowsAlong)
{
    auto histogram = std::make_unique<TForm2>();
    auto distribution = std::make_unique<TForm23>();
    Form2 = histogram.get();
    Form23 = distribution.get();
    Open();
    Project().AktRowOpt = 2;
    window().RunOpt->Click();  // refused: no optimisation yet
    EXPECT_EQ(Project().AktRowOpt, 0);
    Form2->Show();
    Form2->Detail->SetVisible(false);
    Form23->Show();
    // The window's own closing line is journalled before the windows it takes along close.
    QTemporaryDir dir;
    SetJournalFolder(dir.path());
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    QString journalAtTheirClose;
    Form23->OnClose = [&](TObject*, TCloseAction&) {
        QFile f(dir.filePath(QStringLiteral("Journal.txt")));
        if (f.open(QIODevice::ReadOnly))
            journalAtTheirClose = QString::fromUtf8(f.readAll());
    };

    window().Close();

    ZavriJournal();
    SetJournalFolder(QString());
    EXPECT_TRUE(journalAtTheirClose.contains(QStringLiteral("Optimalizace    : Ukončení okna")))
        << journalAtTheirClose.toStdString();
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Form23->Visible());
    EXPECT_TRUE(Form2->Detail->Visible());
    Form2 = nullptr;
    Form23 = nullptr;
}

TEST_F(OptimFormsTest, TheContinuationDialogOffersAFailureValue)
{
    Open();
    optimisation.assessment = [](bool) { return 0.0; };
    window().IntervOptim->Click();
    ASSERT_TRUE(Form25->Visible());
    EXPECT_EQ(Form25->EdDP->Text(), QStringLiteral("5"));
    EXPECT_EQ(Form25->EdPosudekP->Text(), OptimWindow().EdPosudekP);
    EXPECT_FALSE(Form25->EdMinP->Text().isEmpty());

    Form25->ZavriKonec->Click();
    EXPECT_FALSE(Form25->Visible());
    EXPECT_EQ(window().EdPosudek->Text(), Form25->EdPosudekP->Text());
    EXPECT_EQ(window().EdD->Text(), QStringLiteral("5"));
    EXPECT_FALSE(window().EdPosudek->ReadOnly());
}

TEST_F(OptimFormsTest, FailureChartFromTheTableAndItsCommands)
{
    Open();
    TForm15& f = window();
    // Before any optimisation column 2 draws nothing.
    f.TabOptimalizace->SetCol(2);
    f.TabOptimalizace->SetRow(1);
    EXPECT_TRUE(optimisation.record.charts.empty());

    f.IntervOptim->Click();
    f.TabOptimalizace->SetRow(2);
    // A histogram window left up goes when the failure chart is drawn.
    runWindows.histogramWindowVisible = true;
    f.TabOptimalizace->SetRow(1);
    EXPECT_FALSE(runWindows.histogramWindowVisible);
    ASSERT_FALSE(optimisation.record.charts.empty());
    const FailureChartView view = optimisation.record.charts.back();
    EXPECT_EQ(int(view.bars.size()), int(Project().PoleOpt[1][257]));
    EXPECT_TRUE(Form17->Visible());
    EXPECT_EQ(Form17->StringGrid2->RowCount(), int(view.bars.size()) + 1);
    EXPECT_EQ(Form17->StringGrid2->Cells(2, 0), QStringLiteral("      kvantil"));
    EXPECT_EQ(Form17->StringGrid2->Cells(1, 1), QStringLiteral(" 64"));

    Form17->CBValInd->SetItemIndex(0);
    Form17->CBValInd->OnChange(Form17->CBValInd);
    EXPECT_EQ(optimisation.record.charts.back().bars[0].label, QStringLiteral("0"));  // index labels
    EXPECT_TRUE(Form1->index1->Checked());
    Form17->CBValInd->SetItemIndex(1);
    Form17->CBValInd->OnChange(Form17->CBValInd);
    EXPECT_EQ(optimisation.record.charts.back().bars[0].label, QStringLiteral("64"));
    EXPECT_TRUE(Form1->NonIndex->Checked());
    EXPECT_FALSE(Form1->index1->Checked());

    // The picture targets exclude each other; unticking one ticks the clipboard.
    Form17->Bitmapa->Click();
    EXPECT_TRUE(Form17->Bitmapa->Checked());
    EXPECT_FALSE(Form17->Schranka->Checked());
    Form17->Bitmapa->Click();
    EXPECT_TRUE(Form17->Schranka->Checked());
    Form17->UlozGraf->Click();
    ASSERT_FALSE(optimisation.record.saved.isEmpty());
    EXPECT_TRUE(optimisation.record.saved.last().startsWith(QStringLiteral("clipboard|")));

    // Column 1 places the chart button at the right end of the name cell, with the focus;
    // it goes when the focus leaves it.
    f.TabOptimalizace->SetCol(1);
    EXPECT_TRUE(f.GrafHistOptAn->Visible());
    EXPECT_TRUE(f.GrafHistOptAn->Focused());
    EXPECT_EQ(Project().AktRowOpt, 1);
    const TRect cell = f.TabOptimalizace->CellRect(1, 1);
    EXPECT_EQ(f.GrafHistOptAn->Left() + f.GrafHistOptAn->Width(), f.TabOptimalizace->Left() + cell.Right);
    EXPECT_EQ(f.GrafHistOptAn->Top(), f.TabOptimalizace->Top() + cell.Top);
    EXPECT_EQ(f.GrafHistOptAn->Height(), cell.Height());
    f.EdEpsilon->SetFocus();
    EXPECT_FALSE(f.GrafHistOptAn->Visible());
    // Pressed, it goes before the histogram is drawn; a variable of one class is refused first.
    f.TabOptimalizace->SetCol(3);
    f.TabOptimalizace->SetCol(1);
    ASSERT_TRUE(f.GrafHistOptAn->Visible());
    const double classes = Project().PolePara[1][1];
    Project().PolePara[1][1] = 1;
    f.GrafHistOptAn->Click();
    EXPECT_TRUE(f.GrafHistOptAn->Visible());
    Project().PolePara[1][1] = classes;
    f.GrafHistOptAn->Click();
    EXPECT_FALSE(f.GrafHistOptAn->Visible());
}

// The failure chart's command bar shows only on a window as wide as the screen with the
// main window's option ticked, and follows the window when it is resized.
TEST_F(OptimFormsTest, TheFailureChartsCommandBarFollowsTheOptionAndTheWidth)
{
    const int screen = Screen ? Screen->Width() : 1024;
    const struct {
        bool option;
        int width;
        bool shown;
    } cases[] = {{true, screen, true}, {true, 600, false}, {false, screen, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.width);
        Form1->TcharCom->SetChecked(c.option);
        Form17->SetWidth(c.width);
        Form17->Show();
        EXPECT_EQ(Form17->DuzCommander1->Visible(), c.shown);
        Form17->Hide();
    }
    // Narrowed while shown: the bar goes.
    Form1->TcharCom->SetChecked(true);
    Form17->SetWidth(screen);
    Form17->Show();
    Form17->SetWidth(600);
    EXPECT_FALSE(Form17->DuzCommander1->Visible());
}

}  // namespace

// The input tables of the combination and summation windows as a user works them: typing
// a multiplier, a note or a weight into the grid through its key filter, opening one input
// after another, charting an input, deleting a row, closing the window.
#include "test_combination_fixture.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/FolderPaths.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm23.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "support/RunWindowsRecorder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the two windows differ in, as the tests reach them.
struct InputWindow {
    const char* name;
    TInputGrid* (*grid)();
    TControl* (*open)();
    TControl* (*chart)();
    TControl* (*compute)();
    TControl* (*save)();
    void (*openClick)();
    void (*chartClick)();
    void (*deleteClick)();
    TForm* (*form)();
    int* (*count)();
    int chartMark;
    int chartTitle;
    int formNumber;
    const char* positionKey;
};

const InputWindow kCombination{
    "combination",
    [] { return Form10->StrGrKombProm; },
    [] { return static_cast<TControl*>(Form10->OtevHistKomb); },
    [] { return static_cast<TControl*>(Form10->GrafHistKomb); },
    [] { return static_cast<TControl*>(Form10->VypocetKomb); },
    [] { return static_cast<TControl*>(Form10->SaveKomb); },
    OtevHistKombClick,
    GrafHistKombClick,
    DelRowKombClick,
    [] { return static_cast<TForm*>(Form10); },
    [] { return &Project().CelRowKP; },
    8,
    228,
    10,
    "Kombinace-Form10",
};

const InputWindow kSummation{
    "summation",
    [] { return Form19->StrGrSumaProm; },
    [] { return static_cast<TControl*>(Form19->OtevHistSuma); },
    [] { return static_cast<TControl*>(Form19->GrafHistSuma); },
    [] { return static_cast<TControl*>(Form19->VypocetSuma); },
    [] { return static_cast<TControl*>(Form19->SaveSuma); },
    OtevHistSumaClick,
    GrafHistSumaClick,
    DelRowSumaClick,
    [] { return static_cast<TForm*>(Form19); },
    [] { return &Project().CelRowSP; },
    9,
    299,
    19,
    "SumarniHistogram-Form19",
};

class InputWindows : public CombinationWindowsTest {
protected:
    void SetUp() override
    {
        CombinationWindowsTest::SetUp();
        QDir().mkpath(home.file(u"start"_s));
        QDir().mkpath(home.file(u"Documents"_s));
        SetFolderPaths(home.file(u"start"_s), home.file(u"Documents"_s));
        Form1->StrGrProm->SetCells(1, 1, u"Z"_s);
    }

    void TearDown() override
    {
        CloseConfig();
        QDir::setCurrent(QDir::tempPath());
        CombinationWindowsTest::TearDown();
    }

    // Two inputs of classes {0: 0.25, 1: 0.75} in rows 1 and 2, multipliers and weights 1.
    void TwoInputs(const InputWindow& w)
    {
        const HistogramInput in = Input(1, 0, 1, {0.25, 0.75}, 4);
        if (&w == &kCombination) {
            PutKomb(1, u"1"_s, u"a"_s, in);
            PutKomb(2, u"1"_s, u"b"_s, in);
        } else {
            PutSuma(1, u"1"_s, u"1"_s, u"a"_s, in);
            PutSuma(2, u"1"_s, u"1"_s, u"b"_s, in);
        }
        w.grid()->ClickCell(2, 1);
    }

    // Clicks the cell and types the keys one by one as the grid filters them; the edit is
    // finished with what the filter let through.
    static QString Type(TInputGrid* grid, int col, int row, const QString& keys)
    {
        grid->ClickCell(col, row);
        QString text;
        for (QChar k : keys)
            if (const QChar typed = grid->KeyPress(k); !typed.isNull() && typed != QChar(13))
                text += typed;
        EXPECT_TRUE(grid->EditCell(col, row, text)) << "cell " << col << "," << row;
        return text;
    }

    // A histogram file in an allowed folder, offered by the next file dialog.
    void OfferHistogram(const QString& name)
    {
        const QString path = Project().DataPathName + u"/Calculated/"_s + name + u".dis"_s;
        ASSERT_TRUE(testsupport::writeFile(
            path, "[Description]\nIdentification=t\nType=Discrete\nForm=Frequency\n[Parameters]\n"
                  "Min=0\nMax=2\nBins=2\nTotal=4\n[Bins]\n1\n3\n"));
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = path;
        dialogs.fileAnswers.push_back(a);
    }

    void CancelNextFile() { dialogs.fileAnswers.push_back(Dialogs::FileAnswer{}); }

    testsupport::TempHome home;
    testsupport::RunWindowsRecorder run;
};

// The multiplier, the note and (in the summation) the weight of a row holding an input take
// typing; the other columns and the empty rows do not.
TEST_F(InputWindows, OnlyTheMultiplierNoteAndWeightOfAFilledRowAreEditable)
{
    for (const InputWindow* w : {&kCombination, &kSummation}) {
        SCOPED_TRACE(w->name);
        TwoInputs(*w);
        const bool summation = w == &kSummation;
        const struct {
            int col, row;
            bool editable;
        } cells[] = {{1, 1, true}, {7, 2, true}, {8, 1, summation}, {2, 1, false},
                     {5, 2, false}, {6, 1, false}, {1, 3, false}, {7, 3, false}};
        for (const auto& c : cells)
            EXPECT_EQ(w->grid()->CanEditCell(c.col, c.row), c.editable) << "cell " << c.col << "," << c.row;
    }
}

// In the numeric columns only a number's keys pass (a weight takes no minus), ',' and 'e'
// turned into '.' and 'E', refused keys beeping; a note takes any text; Enter never ends
// up in a cell; every key marks the project changed.
TEST_F(InputWindows, KeysAreFilteredByColumn)
{
    const struct {
        const InputWindow* window;
        int col;
        QChar key, typed;
        bool beep;
    } cases[] = {
        {&kCombination, 1, u'-', u'-', false}, {&kCombination, 1, u'+', u'+', false},
        {&kCombination, 1, u',', u'.', false}, {&kCombination, 1, u'e', u'E', false},
        {&kCombination, 1, u'7', u'7', false}, {&kCombination, 1, QChar(8), QChar(8), false},
        {&kCombination, 1, u'x', QChar(), true}, {&kCombination, 1, QChar(13), QChar(), false},
        {&kCombination, 7, u'e', u'e', false}, {&kCombination, 7, u',', u',', false},
        {&kCombination, 7, QChar(13), QChar(), false},
        {&kCombination, 1, QChar(9), QChar(9), false}, {&kCombination, 1, QChar(27), QChar(27), false},
        {&kSummation, 8, QChar(1), QChar(), true}, {&kCombination, 1, QChar(22), QChar(), true},
        {&kCombination, 7, QChar(22), QChar(22), false},
        {&kSummation, 1, u'-', u'-', false}, {&kSummation, 8, u'-', QChar(), true},
        {&kSummation, 8, u'+', u'+', false}, {&kSummation, 8, u'e', u'E', false},
        {&kSummation, 8, u'a', QChar(), true}, {&kSummation, 7, u'e', u'e', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window->name) + " column " + std::to_string(c.col) + " key " +
                     std::to_string(c.key.unicode()));
        TwoInputs(*c.window);
        c.window->grid()->ClickCell(c.col, 1);
        Project().BylaZmenaProjektu = false;
        const int beeps = run.record.beeps;
        EXPECT_EQ(c.window->grid()->KeyPress(c.key), c.typed);
        EXPECT_EQ(run.record.beeps - beeps, c.beep ? 1 : 0);
        EXPECT_TRUE(Project().BylaZmenaProjektu);
    }
}

// A multiplier of −1 typed into the second row mirrors it: the combination X − X and the
// summation of X and −X are symmetric about 0. A typed weight reaches the summation.
TEST_F(InputWindows, TypedMultiplierAndWeightReachTheResult)
{
    ProjectData& P = Project();
    for (const InputWindow* w : {&kCombination, &kSummation}) {
        SCOPED_TRACE(w->name);
        P.PolePara[1] = {};
        TwoInputs(*w);
        EXPECT_EQ(Type(w->grid(), 1, 2, u"-1x\r"_s), u"-1"_s);
        (w == &kCombination ? VypocetKombClick : VypocetSumaClick)();
        ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u"|"_s).toStdString();
        EXPECT_NEAR(P.PolePara[1][2], -P.PolePara[1][3], 1e-12);
        EXPECT_LT(P.PolePara[1][2], 0.0);
    }
    // Weight 3 on {0: 1} against weight 1 on {1: 1}: three quarters on the first class.
    PutSuma(1, u"1"_s, u"1"_s, u"a"_s, Input(1, 0, 1, {1, 0}, 1));
    PutSuma(2, u"1"_s, u"1"_s, u"b"_s, Input(1, 0, 1, {0, 1}, 1));
    EXPECT_EQ(Type(Form19->StrGrSumaProm, 8, 1, u"3,0"_s), u"3.0"_s);
    VypocetSumaClick();
    EXPECT_NEAR(P.PoleHist[1][1], 0.75, 1e-12);
    EXPECT_NEAR(P.PoleHist[1][2], 0.25, 1e-12);
}

// Inputs are opened one after another: the open button shows again for every row selected
// (a filled row or the first empty one), a cancelled dialog leaves it usable, and the
// commands follow the rows.
TEST_F(InputWindows, TheOpenButtonServesEveryRow)
{
    for (const InputWindow* w : {&kCombination, &kSummation}) {
        SCOPED_TRACE(w->name);
        EXPECT_FALSE(w->open()->Visible()) << "hidden until a row is selected";
        for (int row : {1, 2}) {
            w->grid()->ClickCell(2, row);
            ASSERT_TRUE(w->open()->Visible()) << "row " << row;
            EXPECT_FALSE(w->chart()->Visible()) << "nothing to chart in an empty row";
            OfferHistogram(u"in"_s + QString::number(row));
            w->openClick();
            ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u"|"_s).toStdString();
            EXPECT_FALSE(w->open()->Visible());
            EXPECT_EQ(*w->count(), row);
        }
        EXPECT_TRUE(w->compute()->Enabled());
        EXPECT_TRUE(w->save()->Enabled());
        EXPECT_EQ(w->grid()->Cells(2, 2), u"in2"_s);
        // The folder from "Histograms" on, as reading the input back expects it.
        EXPECT_EQ(w->grid()->Cells(6, 2), u"Histograms\\Calculated"_s);

        w->grid()->ClickCell(2, 3);
        EXPECT_TRUE(w->open()->Visible());
        CancelNextFile();
        w->openClick();
        EXPECT_EQ(*w->count(), 2);
        EXPECT_FALSE(w->compute()->Enabled()) << "a cancelled file leaves the commands disabled";
        EXPECT_FALSE(w->save()->Enabled());

        w->grid()->ClickCell(2, 4);
        EXPECT_FALSE(w->open()->Visible()) << "no gap before the first empty row";
        w->grid()->ClickCell(6, 1);
        EXPECT_TRUE(w->open()->Visible());
        EXPECT_TRUE(w->chart()->Visible());
    }
}

// A cancelled table-file dialog, or a file that does not open, leaves the inputs in the
// table and the commands as they were, and closing the window keeps the inputs for the
// variable.
TEST_F(InputWindows, ATableFileNotReadLeavesTheInputs)
{
    ProjectData& P = Project();
    const struct {
        const InputWindow* window;
        void (*openTableFile)();
        bool cancel;
    } cases[] = {
        {&kCombination, OtevriKombClick, true},  {&kCombination, OtevriKombClick, false},
        {&kSummation, OtevriSumClick, true},     {&kSummation, OtevriSumClick, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window->name) + (c.cancel ? " cancelled" : " missing file"));
        TwoInputs(*c.window);
        c.window->form()->Show();
        Dialogs::FileAnswer a;
        a.accepted = !c.cancel;
        a.fileName = home.file(u"none.kom"_s);
        dialogs.fileAnswers.push_back(a);
        c.window->compute()->SetEnabled(false);
        c.openTableFile();
        EXPECT_EQ(c.window->grid()->Cells(2, 1), u"a"_s);
        EXPECT_EQ(c.window->grid()->Cells(2, 2), u"b"_s);
        EXPECT_FALSE(c.window->compute()->Enabled()) << "no file read: the commands stay as they were";
        c.window->form()->Close();
        const bool komb = c.window == &kCombination;
        EXPECT_EQ(komb ? P.PolePromKomb[1][2][2] : P.PolePromSuma[1][2][2], u"b"_s);
        EXPECT_EQ(P.PolePara[1][7], 2.0);
    }
}

// The chart button shows the selected input in the histogram window, with the window's
// own redraw mark, its title and the input's name.
TEST_F(InputWindows, TheChartButtonChartsTheSelectedInput)
{
    ProjectData& P = Project();
    for (const InputWindow* w : {&kCombination, &kSummation}) {
        SCOPED_TRACE(w->name);
        TwoInputs(*w);
        w->grid()->ClickCell(6, 2);
        w->chartClick();
        ASSERT_FALSE(run.record.charts.isEmpty());
        EXPECT_EQ(run.record.charts.last(), u"0|%1|b|%2|%2"_s.arg(TextCis(w->chartTitle)).arg(P.ColorChart));
        EXPECT_EQ(RunGlobals().GrafMark, w->chartMark);
        EXPECT_EQ(P.PoleParaGraf[1], 2.0);
        EXPECT_EQ(P.PoleGraf[2], 0.75);
    }
}

// Opening an input closes a histogram window left showing another; closing the window
// closes it and the distribution-function window, and keeps the window's place.
TEST_F(InputWindows, OpeningAndClosingTakeTheChartsAwayAndClosingKeepsThePlace)
{
    TForm2 histogram;
    Form2 = &histogram;
    TForm23 distribution;
    Form23 = &distribution;
    const QString ini = home.file(u"Ormeta.INI"_s);
    OpenConfig(ini);
    for (const InputWindow* w : {&kCombination, &kSummation}) {
        SCOPED_TRACE(w->name);
        histogram.Show();
        distribution.Show();
        w->grid()->ClickCell(2, 1);
        CancelNextFile();
        w->openClick();
        EXPECT_FALSE(histogram.Visible());
        EXPECT_TRUE(distribution.Visible());

        histogram.Show();
        w->form()->Show();
        w->form()->SetBounds(11, 22, 633, 244);
        w->form()->Close();
        EXPECT_FALSE(histogram.Visible());
        EXPECT_FALSE(distribution.Visible());
    }
    Form2 = nullptr;
    Form23 = nullptr;
    CloseConfig();
    const QString text = QString::fromUtf8(testsupport::readFile(ini));
    for (const InputWindow* w : {&kCombination, &kSummation})
        for (const QString& key : {u".left=11"_s, u".top=22"_s, u".Width=633"_s, u".Height=244"_s})
            EXPECT_TRUE(text.contains(QString::fromLatin1(w->positionKey) + key))
                << w->positionKey << key.toStdString() << "\n" << text.toStdString();
}

// The journal of a deleted combination row goes on with a separator and the row; the
// input table's rows start at the frame, not five blanks in.
TEST_F(InputWindows, TheJournalShowsTheDeletedRowAndTheInputTable)
{
    QTemporaryDir dir;
    SetJournalFolder(dir.path());
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    TwoInputs(kCombination);
    VypocetKombClick();
    Form10->StrGrKombProm->ClickCell(2, 1);
    dialogs.messageAnswers = {6};
    DelRowKombClick();
    ZavriJournal();
    const QString text = QString::fromUtf8(testsupport::readFile(dir.filePath(u"Journal.txt"_s)));
    const QStringList lines = text.split(u'\n');
    const qsizetype del = lines.indexOf(QRegularExpression(u".*Kombinace       : Výmaz řádku 1\\r?"_s));
    ASSERT_GE(del, 0) << text.toStdString();
    ASSERT_LT(del + 2, lines.size());
    EXPECT_TRUE(lines[del + 1].contains(QString(95, u'*')));
    EXPECT_TRUE(lines[del + 2].startsWith(u"|    1  |  1  |  a  |"_s)) << lines[del + 2].toStdString();
    EXPECT_TRUE(text.contains(u"\n|  "_s + StrNaCarku1(1) + u"  |  a  |"_s)) << text.toStdString();
}

}  // namespace

namespace {

// The three windows are made in the main window's colours, and the constant window keeps
// its place when it closes, as the other two do.
TEST_F(InputWindows, TheWindowsTakeTheMainColoursAndTheConstantKeepsItsPlace)
{
    Form1->SetColor(TColor(0x102030));
    Form1->Panel1->SetColor(TColor(0x405060));
    Form1->StrGrModel->SetFontColor(TColor(0x708090));
    Form1->RadButModel->SetFontColor(TColor(0x0A0B0C));
    WireForm10();
    WireForm19();
    WireForm16();
    for (TForm* f : {static_cast<TForm*>(Form10), static_cast<TForm*>(Form19), static_cast<TForm*>(Form16)})
        EXPECT_EQ(f->Color(), TColor(0x102030)) << f->Name().toStdString();
    EXPECT_EQ(Form10->Panel1->Color(), TColor(0x405060));
    EXPECT_EQ(Form19->StrGrSumaProm->Font().Color, TColor(0x708090));
    EXPECT_EQ(Form10->Label2->Font().Color, TColor(0x0A0B0C));
    EXPECT_EQ(Form16->Label1->Font().Color, TColor(0x0A0B0C));

    const QString ini = home.file(u"Ormeta.INI"_s);
    OpenConfig(ini);
    Form16->Show();
    Form16->SetBounds(7, 8, 310, 90);
    Form16->Edit1->SetText(u"2.5"_s);
    Form16->Close();
    CloseConfig();
    const QString text = QString::fromUtf8(testsupport::readFile(ini));
    for (const QString& key : {u"Konstanta-Form16.left=7"_s, u"Konstanta-Form16.top=8"_s,
                               u"Konstanta-Form16.Width=310"_s, u"Konstanta-Form16.Height=90"_s})
        EXPECT_TRUE(text.contains(key)) << key.toStdString() << "\n" << text.toStdString();
}

}  // namespace

/*
 * Checks that a project's results survive being written to a .Vys file and read back, that
 * damaged, newer or unreadable files are refused in the right way, and that the commands around
 * saving and opening behave. The usual path is BuildProject, which fills the global Project() and
 * the controls of Form1, then WriteResultsFile, ClearAll and OtevriVysledky, after which the same
 * tables are compared. A damaged file replaces the project with what was read and offers the
 * converter, while a newer or unopenable file leaves the project alone. Dialogs, the run result
 * and the shell are replaced by recorders, so tests queue answers before a command and inspect the
 * messages after it.
 */
#include "core/ResultsFile.h"

#include "core/Catalogue.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/ResultsFileShared.h"
#include "core/ValueStream.h"
#include "core/forms/TForm1.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "platform/sys/Seam.h"
#include "support/CatalogueHead.h"
#include "support/CoreSeamsRecorder.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// In the model, variable and group grids row 0 holds the headings and column 0 the row numbers, so
// the 11 rows given to prom leave room for 10 variables.
void Shape(TStringGrid& g, int cols, int rows)
{
    g.SetColCount(cols);
    g.SetRowCount(rows);
}

// A results file without header (an old version's): its title, one model "Y = A*B" whose
// histogram has the given class probabilities, and nothing else.
void WriteOneModelFile(const QString& file, const QString& title, const std::vector<double>& classes)
{
    // The values follow one another without names or offsets, and a reader finds its place only by
    // their order and by the counts among them. Adding or moving one value here shifts the meaning
    // of everything after it.
    valuestream::WriteFile(file, [&](TValueWriter& w) {
        w.WriteString(title);
        w.WriteString(QString());
        w.WriteInteger(std::int32_t(1));  // one model
        w.WriteInteger(std::int32_t(3));
        w.WriteInteger(std::int32_t(2));
        // Cells go out row by row. The size just written is 3 columns by 2 rows, so the first
        // three texts are the heading row and the next three are model 1, named Y, with the
        // expression A*B.
        for (const char16_t* cell : {u"", u"Name", u"Expr", u"1", u"Y", u"A*B"})
            w.WriteString(QString::fromUtf16(cell));
        // The first of the seven parameters is the class count, which tells the reader how many
        // probabilities come next: for {0.25, 0.75} it is 2 and two values follow. The other six
        // stay zero.
        for (int k = 1; k <= 7; ++k)
            w.WriteFloat(k == 1 ? double(classes.size()) : 0.0);
        for (const double v : classes)
            w.WriteFloat(v);
        w.WriteInteger(std::int32_t(0));  // variables
        w.WriteInteger(std::int32_t(0));  // groups
        w.WriteInteger(std::int32_t(0));  // no reliability function, and nothing after it
    });
}

// The main-window controls the results commands use, and a small calculated project.
class ResultsFileTest : public ::testing::Test {
protected:
    // The project data is global and outlives a test, so it is reset before anything else. Form1
    // is then pointed at a window of this test's own, because the results functions are given at
    // most a path and find the controls through that global.
    void SetUp() override
    {
        ResetProjectData();
        window = std::make_unique<TForm1>(nullptr);
        Form1 = window.get();
        TForm1& f = *Form1;
        model = f.StrGrModel;
        prom = f.StrGrProm;
        grupy = f.StrGrGrupy;
        funSpo = f.StrGrFunSpo;
        funSpoProm = f.StrGrFunSpoProm;
        files = f.StringGrid3;
        nazev = f.Nazev;
        chbFs = f.ChB_FS;
        cestina = f.Cestina;
        anglictina = f.Anglictina;
        fxZon1 = f.BolFxZon1;
        typRun = f.TypRun;
        typInterpolace = f.TypInterpolace;
        ano = f.RBDLLAno1;
        ne = f.RBDLLNe1;
        trasnel = f.BTrasnel;
        // The grids get their full size here and must keep it through a read: the round trip
        // expects 31 model rows and 11 variable rows afterwards, although only two of each are
        // filled.
        Shape(*model, 3, 31);
        Shape(*prom, 11, 11);
        Shape(*grupy, 3, 11);
        Shape(*funSpo, 3, 2);
        Shape(*funSpoProm, 9, 3);
        Shape(*files, 2, 5);
        cestina->SetChecked(true);
        // Hidden at the start, so a test that finds the converter button visible knows that the
        // read has shown it.
        trasnel->SetVisible(false);
        ProjectData& p = Project();
        // This version is both what WriteResultsFile stamps into a file and what OtevriVysledky
        // measures a file against. Tests that need an older or a newer file change it for the
        // writing and put it back before the reading.
        p.CisVerze = u"1.5.6.5"_s;
        p.DLLPathName = u"/data/DLL"_s;
        p.VyslPathName = folder.path();
        // Messages for which a test has queued no answer get this one, so notices need no script;
        // the overwrite question is answered through messageAnswers.
        responder.defaultMessageAnswer = 1;
    }
    // The global is cleared before the window goes, so Form1 at no moment points at a destroyed
    // form.
    void TearDown() override
    {
        Form1 = nullptr;
        window.reset();
    }

    // Describes n classes of width 1 beginning at first: 7 classes from -5 end at 1 and span 6
    // steps. Element 7 of the parameters is left alone, because callers use it for counts of their
    // own, such as the 14 inputs of variable 2. The probabilities do not add up to 1, which a test
    // of storage does not need.
    static void Histogram(tPolePP& para, tPoleP& hist, int n, double first, double seed)
    {
        para[1] = n;
        para[2] = first;
        para[3] = first + n - 1;
        para[4] = n - 1;
        para[5] = 1;
        para[6] = 1000;
        // The small term touches at most the last bits of the number: with seed 0.9 and k = 7 the
        // value is 0.1125 plus 7e-17. Passing it through a rounded text would lose that, and the
        // exact comparisons of the round trip would then fail.
        for (int k = 1; k <= n; ++k)
            hist[k] = seed / (k + 1.0) + 1e-17 * k;
    }

    // Two models, a parametric and a summation variable, a group, a reliability function
    // (its block beginning with `aktRowFSV`) and a 3D histogram state.
    void BuildProject(int aktRowFSV = 1, bool withRf = true)
    {
        ProjectData& p = Project();
        nazev->SetText(u"Most přes řeku"_s);
        files->SetCells(1, 2, u"libMost.so"_s);
        run.probability = 0.00123456789;

        p.CelRowM = 2;
        const QStringList names = {u"Y"_s, u"Z"_s}, exprs = {u"A*B"_s, u"Y-S"_s};
        for (int i = 1; i <= 2; ++i) {
            model->SetCells(0, i, QString::number(i));
            model->SetCells(1, i, names[i - 1]);
            model->SetCells(2, i, exprs[i - 1]);
            // Model 1 gets 6 classes from -2.5 and model 2 gets 7 classes from -5.
            // ACountBeyondItsTableIsNotKept relies on that 7 for the second model.
            Histogram(p.PoleParaVysl[i], p.PoleVysl[i], 5 + i, -2.5 * i, 0.3 * i);
            p.PoleParaVysl[i][7] = i;
        }
        model->SetCells(1, 0, u" Název modelu"_s);

        p.CelRowP = 2;
        const QStringList row1 = {u"1"_s, u"A"_s, TextCis(116, true), u"Normal"_s, u"1.5"_s, u"2.5"_s, u"16"_s, u"Histograms"_s, u"pozn"_s, u"1"_s, u""_s};
        const QStringList row2 = {u"2"_s, u"S"_s, TextCis(118, true), u"Suma"_s, u"0"_s, u"9"_s, u"8"_s, u"Histograms"_s, u""_s, u"-1"_s, u""_s};
        prom->SetRows(1, row1);
        prom->SetRows(2, row2);
        prom->SetCells(1, 0, u" Proměnná"_s);
        for (int i = 1; i <= 2; ++i) {
            const QStringList& row = i == 1 ? row1 : row2;
            // The row lists have 11 texts for the grid columns 0 to 10; column 0 is only the row
            // number, so texts 1 to 10 are copied and the table agrees with the grid.
            for (int c = 1; c <= 10; ++c)
                p.PoleProm[i][c] = row.value(c);
            // Variable 1 has 6 classes and variable 2 has 8; the loop below repeats the same 4 + 2
            // * i, so the combination histogram is filled for exactly these classes.
            Histogram(p.PolePara[i], p.PoleHist[i], 4 + 2 * i, 0.5 * i, 1.0 + i);
            for (int k = 1; k <= 4 + 2 * i; ++k)
                p.PoleHistKomb[i][k] = k * 0.01;
        }
        for (int k = 1; k <= ParRozCount; ++k)
            p.PoleParRoz[1][k] = u"par"_s + QString::number(k);
        // A summation of 14 inputs: more than the combination table has rows.
        p.PolePara[2][7] = 14;
        // All 14 inputs go into the summation tables, but only 1 to 11 into the combination
        // tables, where rows 12 to 14 would lie past the end.
        for (int j = 1; j <= 14; ++j) {
            if (j <= 11) {
                p.PoleParaKomb[2][j][1] = j;
                p.PolePromKomb[2][j][1] = u"K"_s + QString::number(j);
            }
            p.PoleHistSuma[2][j] = j * 0.5;
            p.PoleParaSuma[2][j][2] = -j;
            p.PolePromSuma[2][j][1] = u"S"_s + QString::number(j);
        }

        p.CelRowG = 1;
        grupy->SetCells(1, 1, u"G"_s);
        grupy->SetCells(2, 1, u"U*V"_s);
        Histogram(p.PoleParaB1[1], p.PoleVyslB1[1], 3, 1.0, 0.7);
        // Element 7 is the number of variables in the group, here U and V. It has to agree with
        // the rows filled below, since it tells how many variable records belong to the group.
        p.PoleParaB1[1][7] = 2;
        for (int k = 1; k <= 3; ++k)
            p.PoleHistGrupy[1][k] = k * 0.1;
        p.PolePromGrupy[1][1][1] = u"U"_s;
        p.PolePromGrupy[1][1][2] = TextCis(115, true);
        p.PolePromGrupy[1][2][1] = u"V"_s;
        p.PolePromGrupy[1][2][2] = u"Histogram"_s;
        p.PoleParaGrupy[1][2][3] = 42;
        for (int k = 1; k <= ParRozCount; ++k)
            p.PoleParRozGP[1][1][k] = u"gp"_s + QString::number(k);
        p.VyslHistB1[1] = true;

        // This flag decides whether the file gets a reliability-function block. The tables below
        // are filled either way, so the test without a function also shows that filled tables
        // alone do not bring the block into the file.
        p.VyslHistFS = withRf;
        p.AktRowFSV = aktRowFSV;
        funSpo->SetCells(1, 1, u"F"_s);
        funSpo->SetCells(2, 1, u"Z-R"_s);
        funSpoProm->SetCells(1, 1, u"Z"_s);
        funSpoProm->SetCells(1, 2, u"R"_s);
        funSpoProm->SetCells(2, 2, TextCis(117, true));
        for (int i = 1; i <= 2; ++i) {
            Histogram(p.PoleParaFS[i], p.PoleHistFS[i], 3 + i, 10.0 * i, 0.2);
            p.PolePromFS[i][1] = i == 1 ? u"Z"_s : u"R"_s;
        }
        // Row 2 is given a type and two inputs, matching the text put into the grid above, so the
        // combination inputs R1 and R2 belong to the variable R.
        p.PolePromFS[2][2] = TextCis(117, true);
        p.PoleParaFS[2][7] = 2;
        p.PolePromKombFS[1][1] = u"R1"_s;
        p.PolePromKombFS[2][1] = u"R2"_s;
        p.PoleParaKombFS[2][4] = 8.5;
        Histogram(p.PoleParaVyslFS, p.PoleVyslFS, 7, -1.0, 0.9);

        p.Bol3D = true;
        p.Poc2D3D = 3;
        p.str2D3D[1] = u"X"_s;
        p.str2D3D[3] = u"Z"_s;
        p.Index2D3D[2][3] = 7;
        p.MinMax2D3D[3][4] = 0.125;
        p.nx2D3D = 16;
        // The joint class count is the square of the classes in one dimension: 16 * 16 = 256.
        p.nx2D3Dn2 = 256;
        p.MaxInd2D3D = 5;
        p.Rad2D3D = 2;
        p.PoleInd[1][1] = 2;
        p.TypHistVysPurDis = true;
        fxZon1->SetChecked(true);
    }

    // Clears the project and the controls as a new project would.
    void ClearAll()
    {
        // The reset also drops the version and the library folder, and a read needs both: one to
        // compare the file's version with, the other to build MyNazevDLL. The messages collected
        // so far, the run type and the converter button are not touched, so tests that check these
        // reset them on their own.
        ResetProjectData();
        Project().CisVerze = u"1.5.6.5"_s;
        Project().DLLPathName = u"/data/DLL"_s;
        for (TStringGrid* g : {model, prom, grupy, funSpo, funSpoProm, files})
            g->ClearCells();
        nazev->SetText(QString());
        fxZon1->SetChecked(false);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Gives back those of the candidate text numbers that were shown since the list was last
    // cleared. A test that asks about 86 and 435 and gets only 86 has thereby also shown that 435
    // did not appear.
    std::vector<int> shown(std::initializer_list<int> candidates) const
    {
        return testsupport::ShownTexts(responder, candidates);
    }
    bool conversionShown() const
    {
        // The converter's message is recognised by its fixed beginning; whatever follows is not
        // compared, so the check works for every file name used here.
        for (const auto& m : responder.messages()) {
            if (m.text.startsWith(u"   Soubor dat :   "_s))
                return true;
        }
        return false;
    }

    // One recorder serves both seams. Members are destroyed in reverse order of declaration, so
    // the two guards go before the recorder they point to; responder and guard at the end depend
    // on their order in the same way.
    testsupport::ResultsSeamsRecorder run;
    SeamGuard<IRunResult> runSeam{&run};
    SeamGuard<IResultsWindows> windowsSeam{&run};
    QTemporaryDir folder;
    std::unique_ptr<TForm1> window;
    TStringGrid *model, *prom, *grupy, *funSpo, *funSpoProm, *files;
    TEdit* nazev;
    TCheckBox* chbFs;
    TMenuItem *cestina, *anglictina, *fxZon1, *typRun, *typInterpolace;
    TRadioButton *ano, *ne;
    TControl* trasnel;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

// ---- Round trip ---------------------------------------------------------------------------
TEST_F(ResultsFileTest, WrittenProjectReadsBackTableByTable)
{
    BuildProject();
    // A copy is needed because Project() is one object that ClearAll empties and the read fills
    // again; without it the data would be compared with itself.
    const ProjectData before = Project();
    WriteResultsFile(path(u"Most.Vys"_s));
    ClearAll();

    ASSERT_TRUE(OtevriVysledky(path(u"Most.Vys"_s)));
    EXPECT_TRUE(responder.messages().empty());
    const ProjectData& p = Project();

    EXPECT_EQ(nazev->Text(), u"Most přes řeku"_s);
    EXPECT_EQ(files->Cells(1, 2), u"libMost.so"_s);
    // The file holds only the bare library name. The folder in front of it comes from the
    // DLLPathName that is set when the file is read.
    EXPECT_EQ(p.MyNazevDLL, u"/data/DLL/libMost.so"_s);
    EXPECT_TRUE(ano->Checked());
    // The probability travels through the run seam in both directions and is compared exactly, as
    // a double stored in binary must come back bit for bit.
    EXPECT_EQ(run.probabilityRead, 0.00123456789);
    EXPECT_TRUE(p.VyslHist);

    // Models.
    EXPECT_EQ(p.CelRowM, 2);
    EXPECT_EQ(p.PoleParaVysl, before.PoleParaVysl);
    EXPECT_EQ(p.PoleVysl, before.PoleVysl);
    EXPECT_EQ(model->Cells(2, 2), u"Y-S"_s);
    EXPECT_EQ(model->Cells(1, 0), TextCis(153, true));
    EXPECT_EQ(model->RowCount(), 31);

    // Variables with their parametric and summation blocks.
    EXPECT_EQ(p.CelRowP, 2);
    // The row after the last variable is the reliability function's slot, filled from its
    // variable table once the models are taken over.
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        if (i == p.CelRowP + 1)
            continue;
        EXPECT_EQ(p.PolePara[i], before.PolePara[i]);
        EXPECT_EQ(p.PoleHist[i], before.PoleHist[i]);
        EXPECT_EQ(p.PoleProm[i], before.PoleProm[i]);
    }
    // RowFsP is the row of the function's variable table whose data went into variable row 3. The
    // lines below use it as an index, so the test stops here if no such row was found.
    ASSERT_GT(p.RowFsP, 0);
    EXPECT_EQ(p.PoleProm[p.CelRowP + 1][1], funSpoProm->Cells(1, p.RowFsP));
    EXPECT_EQ(p.PolePara[p.CelRowP + 1], p.PoleParaFS[p.RowFsP]);
    EXPECT_EQ(p.PoleHistKomb, before.PoleHistKomb);
    EXPECT_EQ(p.PoleParRoz, before.PoleParRoz);
    EXPECT_EQ(p.PoleParaKomb, before.PoleParaKomb);
    EXPECT_EQ(p.PolePromKomb, before.PolePromKomb);
    EXPECT_EQ(p.PoleHistSuma, before.PoleHistSuma);
    EXPECT_EQ(p.PoleParaSuma, before.PoleParaSuma);
    EXPECT_EQ(p.PolePromSuma, before.PolePromSuma);
    EXPECT_EQ(prom->Cells(3, 1), u"Normal"_s);
    EXPECT_EQ(prom->RowCount(), 11);  // the grid keeps its empty rows

    // Groups.
    EXPECT_EQ(p.CelRowG, 1);
    EXPECT_EQ(p.PoleParaB1, before.PoleParaB1);
    EXPECT_EQ(p.PoleVyslB1, before.PoleVyslB1);
    EXPECT_EQ(p.PoleHistGrupy, before.PoleHistGrupy);
    EXPECT_EQ(p.PoleParaGrupy, before.PoleParaGrupy);
    EXPECT_EQ(p.PolePromGrupy, before.PolePromGrupy);
    EXPECT_EQ(p.PoleParRozGP, before.PoleParRozGP);
    EXPECT_EQ(p.VyslHistB1, before.VyslHistB1);
    EXPECT_EQ(grupy->Cells(2, 1), u"U*V"_s);
    EXPECT_EQ(grupy->RowCount(), 11);

    // Reliability function.
    EXPECT_TRUE(p.VyslHistFS);
    EXPECT_EQ(p.RowFsM, 1);
    EXPECT_EQ(p.AktRowFSV, 1);
    EXPECT_EQ(funSpo->Cells(2, 1), u"Z-R"_s);
    EXPECT_EQ(funSpoProm->ColCount(), 9);
    EXPECT_EQ(funSpoProm->RowCount(), 3);
    EXPECT_EQ(funSpoProm->Cells(1, 2), u"R"_s);
    EXPECT_EQ(p.PoleParaFS, before.PoleParaFS);
    EXPECT_EQ(p.PoleHistFS, before.PoleHistFS);
    EXPECT_EQ(p.PolePromFS, before.PolePromFS);
    EXPECT_EQ(p.PoleParaKombFS, before.PoleParaKombFS);
    EXPECT_EQ(p.PolePromKombFS, before.PolePromKombFS);
    EXPECT_EQ(p.PoleParaVyslFS, before.PoleParaVyslFS);
    EXPECT_EQ(p.PoleVyslFS, before.PoleVyslFS);

    // Addenda and the 2D/3D state.
    EXPECT_EQ(p.PoleInd[1][1], 1);  // only whether a zone was set
    EXPECT_TRUE(p.TypHistVysPurDis);
    EXPECT_TRUE(fxZon1->Checked());
    EXPECT_TRUE(typRun->Checked());
    EXPECT_TRUE(p.Bol3D);
    EXPECT_FALSE(p.Bol2D);
    EXPECT_EQ(p.Poc2D3D, 3);
    EXPECT_EQ(p.str2D3D, before.str2D3D);
    EXPECT_EQ(p.Index2D3D, before.Index2D3D);
    EXPECT_EQ(p.MinMax2D3D, before.MinMax2D3D);
    EXPECT_EQ(p.nx2D3Dn2, 256);
    EXPECT_EQ(p.Rad2D3D, 2);
    EXPECT_TRUE(files->Cells(1, 1).endsWith(u"  ( version 1.5.6.5 )"_s));
}

// A histogram file name with points of its own is read back whole: only a ".dis" that a
// writer added would come off.
TEST_F(ResultsFileTest, FileNamesWithPointsAreReadBackWhole)
{
    BuildProject();
    ProjectData& p = Project();
    // The file name of variable 1 stands in the grid and in PoleProm, so both are changed alike.
    // The reference p stays usable after ClearAll, because Project() hands out the same object
    // throughout.
    prom->SetCells(3, 1, u"beam.v2"_s);
    p.PoleProm[1][3] = u"beam.v2"_s;
    p.PolePromKomb[2][1][2] = u"load.1.5kN"_s;
    p.PolePromSuma[2][1][2] = u"dead.2"_s;
    // Here the name does end in .dis, so that part comes off and u.v3 remains. Cutting at the
    // first point instead would leave only u.
    p.PolePromGrupy[1][2][3] = u"u.v3.dis"_s;
    funSpoProm->SetCells(3, 1, u"r.final"_s);
    WriteResultsFile(path(u"Points.Vys"_s));
    ClearAll();

    ASSERT_TRUE(OtevriVysledky(path(u"Points.Vys"_s)));
    EXPECT_EQ(prom->Cells(3, 1), u"beam.v2"_s);
    EXPECT_EQ(p.PoleProm[1][3], u"beam.v2"_s);
    EXPECT_EQ(p.PolePromKomb[2][1][2], u"load.1.5kN"_s);
    EXPECT_EQ(p.PolePromSuma[2][1][2], u"dead.2"_s);
    EXPECT_EQ(p.PolePromGrupy[1][2][3], u"u.v3"_s);
    EXPECT_EQ(funSpoProm->Cells(3, 1), u"r.final"_s);
}

TEST_F(ResultsFileTest, AReliabilityFunctionBlockBeginningWithZeroIsReadBack)
{
    // The file marks a missing reliability function with the integer 0, as the next test shows,
    // and here a block that does exist begins with the same 0. The reader therefore cannot decide
    // by this value alone whether a block follows.
    BuildProject(0);
    WriteResultsFile(path(u"Zero.Vys"_s));
    ClearAll();
    ASSERT_TRUE(OtevriVysledky(path(u"Zero.Vys"_s)));
    const ProjectData& p = Project();
    EXPECT_TRUE(p.VyslHistFS);
    EXPECT_EQ(p.AktRowFSV, 0);
    EXPECT_EQ(funSpo->Cells(1, 1), u"F"_s);
    // The last of the 7 classes with seed 0.9 is 0.9 / (7 + 1) plus the small term from Histogram,
    // so a match shows that the result's classes were read through to their end.
    EXPECT_EQ(p.PoleVyslFS[7], 0.9 / 8.0 + 7e-17);
    EXPECT_TRUE(p.Bol3D);  // the items after the block are read too
    EXPECT_EQ(p.nx2D3D, 16);
}

TEST_F(ResultsFileTest, WithoutReliabilityFunctionTheFileEndsWithZeroAndTwoBooleans)
{
    BuildProject(0, false);
    Project().Bol3D = false;
    WriteResultsFile(path(u"Plain.Vys"_s));
    const QByteArray bytes = testsupport::readFile(path(u"Plain.Vys"_s));
    // The integer 0 for no reliability function, followed by two booleans that are both false.
    // BuildProject has filled the counts and names of the 3D state, yet none of them may follow
    // once its flag is off.
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("02 00 08 08")));

    ClearAll();
    Project().Bol3D = true;  // the reader takes the file's state
    ASSERT_TRUE(OtevriVysledky(path(u"Plain.Vys"_s)));
    EXPECT_FALSE(Project().VyslHistFS);
    EXPECT_FALSE(Project().Bol3D);
    EXPECT_EQ(Project().CelRowG, 1);
}

// ---- Damaged, refused and unreadable files ------------------------------------------------
// A file cut short or damaged is taken for one of the older encoding: the converter is
// offered, and what was read up to the failure replaces the project, named in the results
// row with the file's version.
TEST_F(ResultsFileTest, ACutShortOrCorruptFileKeepsWhatWasReadAndOffersTheConverter)
{
    BuildProject();
    WriteResultsFile(path(u"Whole.Vys"_s));
    const ProjectData written = Project();
    const QByteArray whole = testsupport::readFile(path(u"Whole.Vys"_s));

    QByteArray badTitle = whole;
    // Skipping the 13 characters of the end marker lands on the byte that tells the type of the
    // next value, the title. With 0x7F there the read has to fail after a complete header but
    // before any table.
    badTitle[badTitle.indexOf("DODATKY-KONEC") + 13] = char(0x7F);  // the title's tag
    // The cases differ in how far the read gets. The member models is 0 when the failure comes
    // before the model table is complete and 2 when it comes behind it. The member version is what
    // the results row must show, and it is empty when not even the header could be read.
    const struct {
        const char* name;
        QByteArray bytes;
        int models;  // models read before the failure
        QString version;
    } cases[] = {
        {"in the addenda", whole.left(40), 0, u"1.5.6.5"_s},
        {"a bad title", badTitle, 0, u"1.5.6.5"_s},
        {"in the groups", whole.left(whole.size() * 2 / 3), 2, u"1.5.6.5"_s},
        {"in the 2D/3D state", whole.left(whole.size() - 5), 2, u"1.5.6.5"_s},
        {"no results file", QByteArray("not a results file at all"), 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAll();
        // The project in use: one model of its own.
        Project().CelRowM = 1;
        Project().PoleVysl[1][1] = 0.5;
        model->SetCells(1, 1, u"Mine"_s);
        // The version is added to the name already standing in this cell, so the name has to be
        // there before the read; the last check of the loop expects the two joined.
        files->SetCells(1, 1, u"Bad.Vys"_s);
        responder.asked.clear();
        trasnel->SetVisible(false);
        ASSERT_TRUE(testsupport::writeFile(path(u"Bad.Vys"_s), c.bytes));
        EXPECT_FALSE(OtevriVysledky(path(u"Bad.Vys"_s)));
        EXPECT_TRUE(conversionShown());
        EXPECT_TRUE(trasnel->Visible());
        EXPECT_EQ(Project().CelRowM, c.models);
        EXPECT_EQ(model->Cells(1, 1), c.models ? u"Y"_s : QString());
        for (int i = 1; i <= c.models; ++i)
            EXPECT_EQ(Project().PoleVysl[i], written.PoleVysl[i]);
        // With no model read, the probability 0.5 set above must be gone too: the failed read
        // replaces the tables and not just the model count.
        if (c.models == 0) {
            EXPECT_EQ(Project().PoleVysl[1][1], 0.0);
        }
        EXPECT_FALSE(Project().Bol3D);  // the state after the cut is not taken
        EXPECT_EQ(files->Cells(1, 1), u"Bad.Vys  ( version "_s + c.version + u" )"_s);
    }
    // Cut anywhere, what was read is taken over within the tables.
    for (qsizetype at = 1; at < whole.size(); at += 37) {
        SCOPED_TRACE(at);
        ClearAll();
        ASSERT_TRUE(testsupport::writeFile(path(u"Bad.Vys"_s), whole.left(at)));
        EXPECT_FALSE(OtevriVysledky(path(u"Bad.Vys"_s)));
        const ProjectData& p = Project();
        // These counts serve as loop bounds and as indexes into fixed tables, so a half-read file
        // must not leave one that is larger than its table. The asserts stop the test before the
        // loops below would use such a count themselves.
        ASSERT_LE(p.CelRowM, MaxModelu);
        ASSERT_LE(p.CelRowP, MaxPromennych);
        for (int i = 1; i <= p.CelRowM; ++i)
            ASSERT_LE(p.PoleParaVysl[i][1], MaxTridy);
        for (int i = 1; i <= p.CelRowP; ++i)
            ASSERT_LE(p.PolePara[i][7], resultsfile::kMaxSumaRows);
    }
}

// A count beyond its table is not trusted: the record that holds it is not kept, and what
// was read before it is.
TEST_F(ResultsFileTest, ACountBeyondItsTableIsNotKept)
{
    // The member spoil puts one count beyond its table before the file is written, and kept
    // fetches the same count after the read. It must then be 0, because the record that held it
    // was dropped.
    const struct {
        const char* name;
        std::function<void(ProjectData&)> spoil;
        std::function<double(const ProjectData&)> kept;
    } cases[] = {
        {"model classes", [](ProjectData& p) { p.PoleParaVysl[1][1] = 5000; },
         [](const ProjectData& p) { return p.PoleParaVysl[1][1]; }},
        {"variable inputs", [](ProjectData& p) { p.PolePara[1][7] = 40; },
         [](const ProjectData& p) { return p.PolePara[1][7]; }},
        {"group variables", [](ProjectData& p) { p.PoleParaB1[1][7] = 20; },
         [](const ProjectData& p) { return p.PoleParaB1[1][7]; }},
        {"reliability-function inputs", [](ProjectData& p) { p.PoleParaFS[2][7] = 12; },
         [](const ProjectData& p) { return p.PoleParaFS[2][7]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildProject();
        c.spoil(Project());
        WriteResultsFile(path(u"Big.Vys"_s));
        ClearAll();
        responder.asked.clear();
        EXPECT_FALSE(OtevriVysledky(path(u"Big.Vys"_s)));
        EXPECT_TRUE(conversionShown());
        EXPECT_EQ(c.kept(Project()), 0.0);
        // The number of models is read before their records, so it stays 2 in every case. Model 2
        // comes after the spoiled model 1 and is lost with it; in the other three cases the
        // failure comes behind the models, and the 7 classes of model 2 are kept.
        EXPECT_EQ(Project().CelRowM, 2);
        EXPECT_EQ(Project().PoleParaVysl[2][1], c.name == std::string("model classes") ? 0.0 : 7.0);
    }
}

TEST_F(ResultsFileTest, ANewerVersionIsRefusedBeforeAnythingIsRead)
{
    BuildProject();
    Project().CisVerze = u"1.6.0.0"_s;
    WriteResultsFile(path(u"New.Vys"_s));
    ClearAll();
    Project().CelRowM = 1;
    EXPECT_FALSE(OtevriVysledky(path(u"New.Vys"_s)));
    EXPECT_EQ(shown({86}), std::vector<int>{86});
    // The model in use is still there, unlike after a damaged file, and the converter is not
    // offered either, since a newer file is not one of the older encoding.
    EXPECT_EQ(Project().CelRowM, 1);
    EXPECT_FALSE(trasnel->Visible());
}

// A library path the program cannot hold is refused and the whole project is reset.
TEST_F(ResultsFileTest, ALibraryPathBeyondTheLimitResetsTheProject)
{
    BuildProject();
    // 260 letters and the extension make a name of 263 characters, to which the folder /data/DLL/
    // adds 10 more.
    files->SetCells(1, 2, QString(260, u'x') + u".so"_s);
    WriteResultsFile(path(u"Long.Vys"_s));
    ClearAll();
    Project().CelRowM = 1;
    model->SetCells(1, 1, u"M"_s);
    EXPECT_FALSE(OtevriVysledky(path(u"Long.Vys"_s)));
    EXPECT_EQ(shown({402}), std::vector<int>{402});
    EXPECT_EQ(Project().CelRowM, 0);
    EXPECT_TRUE(model->Cells(1, 1).isEmpty());
}

// The RUN loads the library from the model-library folder by the name the file gives: a
// name with a folder part is a damaged file, refused before anything is taken over.
TEST_F(ResultsFileTest, ALibraryNameLeadingOutOfItsFolderIsRefused)
{
    // A backslash is an ordinary character in file names on Linux, so the name with one has to be
    // refused on purpose. The name .. contains no separator at all and is refused as well.
    const struct {
        QString name;
        bool read;
    } cases[] = {
        {u"libMost.so"_s, true},
        {u"../../../../outside/evil.so"_s, false},
        {u"/tmp/evil.so"_s, false},
        {u"sub/evil.so"_s, false},
        {u"sub\\evil.so"_s, false},
        {u".."_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        BuildProject();
        files->SetCells(1, 2, c.name);
        WriteResultsFile(path(u"Lib.Vys"_s));
        ClearAll();
        responder.asked.clear();
        Project().CelRowM = 1;
        EXPECT_EQ(OtevriVysledky(path(u"Lib.Vys"_s)), c.read);
        if (c.read) {
            EXPECT_EQ(Project().MyNazevDLL, u"/data/DLL/"_s + c.name);
            continue;
        }
        EXPECT_TRUE(conversionShown());
        // The library name stands before the models in the file. Neither of the two models written
        // is therefore taken over, and the one in use is gone as after any other damaged file.
        EXPECT_EQ(Project().CelRowM, 0);
        EXPECT_TRUE(Project().MyNazevDLL.isEmpty());
    }
    // tests/data/hostile/results_library_outside.Vys: the oldest layout, no model.
    ClearAll();
    responder.asked.clear();
    EXPECT_FALSE(OtevriVysledky(testsupport::dataPath(u"hostile/results_library_outside.Vys"_s)));
    EXPECT_TRUE(conversionShown());
    EXPECT_TRUE(Project().MyNazevDLL.isEmpty());
}

// A histogram is read from the data root joined with the folder the file gives: a folder
// that leads out of the root, in a variable row, a summation input row or a group variable
// row, makes the file damaged.
TEST_F(ResultsFileTest, AFolderLeadingOutOfTheDataRootIsRefused)
{
    // The first row shows that a subfolder inside the root is accepted. The folder a/.. leads back
    // to the root itself and is refused all the same.
    const struct {
        const char* where;
        QString folder;
        bool read;
    } cases[] = {
        {"variable", u"Histograms/Loads"_s, true},
        {"variable", u"../../../../outside"_s, false},
        {"variable", u"Histograms\\..\\..\\x"_s, false},
        {"summation input", u"a/.."_s, false},
        {"group variable", u"../x"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + c.folder.toStdString());
        BuildProject();
        ProjectData& p = Project();
        if (std::string(c.where) == "variable") {
            // The folder stands in the grid and in the table, so both are changed alike; otherwise
            // the outcome would depend on which of the two the writer takes.
            prom->SetCells(7, 1, c.folder);
            p.PoleProm[1][7] = c.folder;
        } else if (std::string(c.where) == "summation input") {
            // Summation rows keep the folder in column 6, while variable and group rows keep it in
            // column 7. Input 3 of 14 is used, so a check that looked only at the first input
            // would be caught.
            p.PolePromSuma[2][3][6] = c.folder;
        } else {
            p.PolePromGrupy[1][2][7] = c.folder;
        }
        WriteResultsFile(path(u"Folder.Vys"_s));
        ClearAll();
        responder.asked.clear();
        EXPECT_EQ(OtevriVysledky(path(u"Folder.Vys"_s)), c.read);
        if (c.read) {
            EXPECT_EQ(Project().PoleProm[1][7], c.folder);
            continue;
        }
        EXPECT_TRUE(conversionShown());
        // The variables are dropped in all three places, also when only the folder of a group
        // variable is wrong, although the variables themselves were readable.
        EXPECT_EQ(Project().CelRowP, 0);
    }
    // tests/data/hostile/results_folder_outside.Vys: the oldest layout, one variable whose
    // histogram lies in ../../../../outside.
    ClearAll();
    responder.asked.clear();
    EXPECT_FALSE(OtevriVysledky(testsupport::dataPath(u"hostile/results_folder_outside.Vys"_s)));
    EXPECT_TRUE(conversionShown());
    EXPECT_EQ(Project().CelRowP, 0);
}

// The RUN divides and multiplies by the 2D/3D counts: each is read only within what a
// project can hold (a joint histogram of at most 1024 classes, 32 to a dimension).
TEST_F(ResultsFileTest, TwoAndThreeDimensionalCountsBeyondTheirLimitsAreRefused)
{
    BuildProject();
    ProjectData& p = Project();
    // First every count is stored at the highest value allowed, and the read must accept it. The
    // refusals further down are then due to the step beyond the limit and not to a limit set too
    // low.
    p.Poc2D3D = 3;
    p.nx2D3D = MaxTridy2D3D;
    p.nx2D3Dn2 = MaxTridy;
    p.MaxInd2D3D = MaxPromennych + 1;
    p.Rad2D3D = 3;
    const ProjectData atLimits = p;
    WriteResultsFile(path(u"Limits.Vys"_s));
    ClearAll();
    ASSERT_TRUE(OtevriVysledky(path(u"Limits.Vys"_s)));
    EXPECT_EQ(Project().nx2D3D, MaxTridy2D3D);
    EXPECT_EQ(Project().nx2D3Dn2, MaxTridy);
    EXPECT_EQ(Project().MaxInd2D3D, MaxPromennych + 1);

    // The file holds these counts as 32-bit integers, so its smallest and largest values are the
    // extremes a reader can meet.
    const int kMin = std::numeric_limits<std::int32_t>::min();
    const int kMax = std::numeric_limits<std::int32_t>::max();
    // A pointer to member names the count under test, which lets one loop spoil the five counts in
    // turn. Several are tried more than once: nx2D3D, for example, just above its limit, far above
    // it and below zero.
    const struct {
        const char* name;
        int ProjectData::*field;
        int value;
    } cases[] = {
        {"Poc2D3D", &ProjectData::Poc2D3D, 4},          {"Poc2D3D", &ProjectData::Poc2D3D, kMin},
        {"nx2D3D", &ProjectData::nx2D3D, kMax},         {"nx2D3D", &ProjectData::nx2D3D, MaxTridy2D3D + 1},
        {"nx2D3D", &ProjectData::nx2D3D, -1},           {"nx2D3Dn2", &ProjectData::nx2D3Dn2, kMin},
        {"nx2D3Dn2", &ProjectData::nx2D3Dn2, MaxTridy + 1}, {"MaxInd2D3D", &ProjectData::MaxInd2D3D, kMax},
        {"Rad2D3D", &ProjectData::Rad2D3D, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        BuildProject();
        Project().*c.field = c.value;
        // BuildProject has just put its small values back, so the other four counts are raised to
        // their limits again. The field under test is then the only one out of range and the only
        // reason for a refusal.
        for (auto field : {&ProjectData::Poc2D3D, &ProjectData::nx2D3D, &ProjectData::nx2D3Dn2,
                           &ProjectData::MaxInd2D3D, &ProjectData::Rad2D3D})
            if (field != c.field)
                Project().*field = atLimits.*field;
        WriteResultsFile(path(u"Counts.Vys"_s));
        ClearAll();
        responder.asked.clear();
        EXPECT_FALSE(OtevriVysledky(path(u"Counts.Vys"_s)));
        EXPECT_TRUE(conversionShown());
        EXPECT_EQ(Project().nx2D3D, 0);
    }
    // tests/data/hostile/results_2d_counts_beyond_int_range.Vys: 2^31 - 1 and -2^31.
    responder.asked.clear();
    EXPECT_FALSE(OtevriVysledky(testsupport::dataPath(u"hostile/results_2d_counts_beyond_int_range.Vys"_s)));
    EXPECT_TRUE(conversionShown());
    EXPECT_FALSE(Project().Bol2D);
}

// However long one text may be, the texts of one file together are bounded: a file of
// hundreds of megabytes of text is refused before it costs twice that in memory.
TEST_F(ResultsFileTest, TextsBeyondTheirTotalAreRefused)
{
    // One text has 2^16 = 65536 characters, which is allowed: LongTextsReadBackWhole reads a cell
    // of 160001. Only the sum of all cells is too much.
    const QString longest(qsizetype(1) << 16, u'x');
    const int columns = 5;
    // Keeps the test meaningful if a limit is changed: all rows, the heading included, with 5
    // cells of 65536 characters each must exceed the total, or the read would rightly succeed.
    ASSERT_GT(qsizetype(MaxModelu + 1) * columns * longest.size(), resultsfile::kMaxTextTotal);
    valuestream::WriteFile(path(u"Texts.Vys"_s), [&](TValueWriter& w) {
        w.WriteString(u"title"_s);
        w.WriteString(QString());
        w.WriteInteger(std::int32_t(MaxModelu));
        w.WriteInteger(std::int32_t(columns));
        w.WriteInteger(std::int32_t(MaxModelu + 1));
        for (int k = 0; k < (MaxModelu + 1) * columns; ++k)
            w.WriteString(longest);
        // From here on the file is complete and well formed, with a single class for each model,
        // so that nothing but the amount of text can cause the refusal.
        for (int m = 1; m <= MaxModelu; ++m) {
            for (int e = 1; e <= HistParaCount; ++e)
                w.WriteFloat(e == 1 ? 1.0 : 0.0);
            w.WriteFloat(1.0);  // its one class
        }
        for (int k = 0; k < 3; ++k)
            w.WriteInteger(std::int32_t(0));  // no variable, no group, no reliability function
    });
    EXPECT_FALSE(OtevriVysledky(path(u"Texts.Vys"_s)));
    EXPECT_TRUE(conversionShown());
}

// A text is as long as the file says: cells longer than any one screen read back whole.
TEST_F(ResultsFileTest, LongTextsReadBackWhole)
{
    BuildProject();
    // 40000 times four characters and one more make 160001, and the title has 70000. Both are
    // above 65535, the most a 16-bit length could express.
    const QString formula = u"A*B+"_s.repeated(40'000) + u"A"_s;
    const QString title(70'000, u't');
    model->SetCells(2, 1, formula);
    nazev->SetText(title);
    WriteResultsFile(path(u"Texts.Vys"_s));
    ClearAll();
    ASSERT_TRUE(OtevriVysledky(path(u"Texts.Vys"_s)));
    EXPECT_EQ(model->Cells(2, 1), formula);
    EXPECT_EQ(nazev->Text(), title);
}

// What cannot be opened at all is said with its reason, not taken for a file of the older
// encoding: a FIFO (a writer waits on it, so a reader that opened it as a file would read
// an empty one instead of hanging), a folder, a missing file.
TEST_F(ResultsFileTest, WhatCannotBeOpenedIsRefusedWithItsReason)
{
    // The FIFO belongs to this object, which therefore has to live until the loop below has tried
    // to open it.
    const testsupport::Fifo fifo(path(u"Fifo.Vys"_s));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QDir().mkpath(path(u"Folder.Vys"_s)));
    const struct {
        QString name;
        QString reason;
    } cases[] = {
        {u"Fifo.Vys"_s, u"Not a regular file (a FIFO)"_s},
        {u"Folder.Vys"_s, u"Is a directory"_s},
        {u"Missing.Vys"_s, u"No such file or directory"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        responder.asked.clear();
        Project().CelRowM = 1;
        EXPECT_FALSE(OtevriVysledky(path(c.name)));
        // Exactly one message may appear: the reason stands alone and the converter's text does
        // not follow it. The project in use and the hidden button also stay as they were.
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].text,
                  u"Cannot open file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path(c.name)), c.reason));
        EXPECT_FALSE(conversionShown());
        EXPECT_FALSE(trasnel->Visible());
        EXPECT_EQ(Project().CelRowM, 1);
    }
}

// Saving and opening results leave the current folder at the start folder on every way out.
TEST_F(ResultsFileTest, SaveAndOpenGiveTheStartFolderBack)
{
    QTemporaryDir start, elsewhere;
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const QString before = QDir::currentPath();
    BuildProject();
    WriteResultsFile(path(u"Here.Vys"_s));
    Project().HisPathNameHelp = start.path();
    Project().VyslHist = true;
    Dialogs::FileAnswer chosen;
    chosen.accepted = true;
    chosen.fileName = path(u"Here.Vys"_s);
    // The answer is the number of the button pressed, 7 for No and 6 for Yes. With 0 the question
    // does not come up, so nothing is queued and no unused answer is left over for the next case.
    struct Case {
        const char* name;
        bool save, accepted;
        int answer;  // to the overwrite question
    } const cases[] = {
        {"save cancelled", true, false, 0},
        {"save over, No", true, true, 7},
        {"save over, Yes", true, true, 6},
        {"open cancelled", false, false, 0},
        {"open chosen", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins in a folder that is not the start folder; otherwise a command that left
        // the folder alone would pass as well.
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
        responder.fileAnswers.push_back(c.accepted ? chosen : Dialogs::FileAnswer{});
        if (c.answer)
            responder.messageAnswers.push_back(c.answer);
        c.save ? SaveVysledkyClick() : OpenVysledkyClick();
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link, which would give the same folder two different texts.
        EXPECT_EQ(QDir::current().canonicalPath(), QDir(start.path()).canonicalPath());
    }
    QDir::setCurrent(before);
}

TEST_F(ResultsFileTest, AnOlderVersionIsReadWithInterpolationAndItsNotice)
{
    BuildProject(1, false);
    Project().CelRowG = 0;
    Project().CisVerze = u"1.5.3.0"_s;
    WriteResultsFile(path(u"Old.Vys"_s));
    ClearAll();
    // Set to the opposite of what an older file asks for, so that the change to interpolation can
    // be seen.
    typRun->SetChecked(true);
    ASSERT_TRUE(OtevriVysledky(path(u"Old.Vys"_s)));
    EXPECT_EQ(shown({435}), std::vector<int>{435});
    EXPECT_EQ(run.probabilityRead, 0.0);
    EXPECT_FALSE(typRun->Checked());
    EXPECT_TRUE(typInterpolace->Checked());
    EXPECT_EQ(Project().CelRowM, 2);

    // Cut short, the older file still gives its notice first, then the converter's message.
    const QByteArray whole = testsupport::readFile(path(u"Old.Vys"_s));
    ASSERT_TRUE(testsupport::writeFile(path(u"OldCut.Vys"_s), whole.left(whole.size() / 2)));
    // The messages of the first read are still in the list. The count taken here separates them
    // from the new ones: the last old message, at before - 1, is the notice, and the new ones
    // start at before.
    const std::size_t before = responder.messages().size();
    EXPECT_FALSE(OtevriVysledky(path(u"OldCut.Vys"_s)));
    const auto said = responder.messages();
    ASSERT_EQ(said.size(), before + 2);
    EXPECT_EQ(said[before].text, said[before - 1].text);  // the same notice as above
    EXPECT_TRUE(said[before + 1].text.startsWith(u"   Soubor dat :   "_s));
}

TEST_F(ResultsFileTest, AFileWithoutHeaderIsReadFromItsTitle)
{
    QFile file(path(u"V1.Vys"_s));
    WriteOneModelFile(path(u"V1.Vys"_s), u"Stary projekt"_s, {0.25, 0.75});
    fxZon1->SetChecked(true);
    ASSERT_TRUE(OtevriVysledky(path(u"V1.Vys"_s)));
    EXPECT_TRUE(fxZon1->Checked());  // no addenda: the zone-1 option is left as it was
    EXPECT_EQ(nazev->Text(), u"Stary projekt"_s);
    EXPECT_EQ(Project().PoleVysl[1][2], 0.75);
    // This file names no library, so ne is checked; in the round trip, where libMost.so is named,
    // it is ano.
    EXPECT_TRUE(ne->Checked());
    EXPECT_FALSE(Project().Bol2D);
}

// Every read fills one set of tables kept for the run: a small file read after a large one
// takes over nothing of the large one (its groups, reliability function, summations).
TEST_F(ResultsFileTest, ASmallFileReadAfterALargeOneKeepsNothingOfIt)
{
    BuildProject();
    WriteResultsFile(path(u"Large.Vys"_s));
    WriteOneModelFile(path(u"Small.Vys"_s), u"Maly"_s, {0.25, 0.5, 0.25});
    ClearAll();
    ASSERT_TRUE(OtevriVysledky(path(u"Small.Vys"_s)));
    // The small file is read once before the large one to serve as the reference. It has to be
    // copied, as the following reads overwrite Project().
    const auto expected = std::make_unique<ProjectData>(Project());

    ClearAll();
    ASSERT_TRUE(OtevriVysledky(path(u"Large.Vys"_s)));
    ASSERT_EQ(Project().CelRowG, 1);
    // There is no ClearAll between these two reads. The second one must by itself remove whatever
    // the large file left in the project as well as in the reader's own tables.
    ASSERT_TRUE(OtevriVysledky(path(u"Small.Vys"_s)));
    const ProjectData& p = Project();
    const ProjectData& e = *expected;
    EXPECT_EQ(p.CelRowM, 1);
    EXPECT_EQ(p.CelRowP, 0);
    EXPECT_EQ(p.CelRowG, 0);
    EXPECT_EQ(p.AktRowFSV, 0);
    EXPECT_EQ(p.PoleVysl, e.PoleVysl);
    EXPECT_EQ(p.PoleParaVysl, e.PoleParaVysl);
    EXPECT_EQ(p.PoleHist, e.PoleHist);
    EXPECT_EQ(p.PolePara, e.PolePara);
    EXPECT_EQ(p.PoleProm, e.PoleProm);
    EXPECT_EQ(p.PoleHistKomb, e.PoleHistKomb);
    EXPECT_EQ(p.PoleParaKomb, e.PoleParaKomb);
    EXPECT_EQ(p.PolePromKomb, e.PolePromKomb);
    EXPECT_EQ(p.PoleHistSuma, e.PoleHistSuma);
    EXPECT_EQ(p.PoleParaSuma, e.PoleParaSuma);
    EXPECT_EQ(p.PolePromSuma, e.PolePromSuma);
    EXPECT_EQ(p.PoleParRoz, e.PoleParRoz);
    EXPECT_EQ(p.PoleRunGrup, e.PoleRunGrup);
    EXPECT_EQ(p.PoleParaB1, e.PoleParaB1);
    EXPECT_EQ(p.PoleVyslB1, e.PoleVyslB1);
    EXPECT_EQ(p.PoleHistGrupy, e.PoleHistGrupy);
    EXPECT_EQ(p.PoleParaGrupy, e.PoleParaGrupy);
    EXPECT_EQ(p.PolePromGrupy, e.PolePromGrupy);
    EXPECT_EQ(p.PoleParRozGP, e.PoleParRozGP);
    EXPECT_EQ(p.VyslHistB1, e.VyslHistB1);
    EXPECT_EQ(p.PoleParaFS, e.PoleParaFS);
    EXPECT_EQ(p.PoleHistFS, e.PoleHistFS);
    EXPECT_EQ(p.PolePromFS, e.PolePromFS);
    EXPECT_EQ(p.PoleParaKombFS, e.PoleParaKombFS);
    EXPECT_EQ(p.PolePromKombFS, e.PolePromKombFS);
    EXPECT_EQ(p.PoleParaSumaFS, e.PoleParaSumaFS);
    EXPECT_EQ(p.PolePromSumaFS, e.PolePromSumaFS);
    EXPECT_EQ(p.PoleParaVyslFS, e.PoleParaVyslFS);
    EXPECT_EQ(p.PoleVyslFS, e.PoleVyslFS);
    EXPECT_EQ(p.PoleInd[1][1], e.PoleInd[1][1]);
    EXPECT_EQ(p.TypHistVysPurDis, e.TypHistVysPurDis);
    EXPECT_FALSE(p.Bol3D);
    EXPECT_EQ(p.Poc2D3D, 0);
    EXPECT_EQ(p.str2D3D, e.str2D3D);
    EXPECT_EQ(p.Index2D3D, e.Index2D3D);
    EXPECT_EQ(p.MinMax2D3D, e.MinMax2D3D);
    EXPECT_EQ(p.nx2D3Dn2, 0);
}

TEST_F(ResultsFileTest, AConvertedFileUsesTheOlderGroupLayout)
{
    // A header comes first: a start marker, the version, and pairs of a version text and its value
    // up to DODATKY-KONEC. The title and the tables follow as in a file without header. Only the
    // group record differs from what WriteResultsFile produces today, and the checks at the end
    // deal with that.
    valuestream::WriteFile(path(u"Conv.Vys"_s), [](TValueWriter& w) {
        w.WriteString(u"POPIS DAT"_s);
        w.WriteString(u"1.1.37.0"_s);  // no pf0 before version 504
        w.WriteString(u"verze 1.0.20"_s);
        w.WriteBoolean(false);
        w.WriteString(u"verze 1.0.24"_s);
        w.WriteBoolean(true);
        w.WriteString(u"verze 1.0.70"_s);
        w.WriteBoolean(true);  // Czech
        w.WriteBoolean(false);
        w.WriteString(u"verze 1.0.73"_s);
        w.WriteInteger(std::int32_t(0));
        w.WriteString(u"verze 1.0.75"_s);
        w.WriteBoolean(false);
        w.WriteString(u"DODATKY-KONEC"_s);
        w.WriteString(u"Prevedeny"_s);
        w.WriteString(QString());
        // Even without a model the model table is present, with its size of 3 columns by 1 row and
        // three heading cells. For the variables, in contrast, nothing follows a count of 0.
        w.WriteInteger(std::int32_t(0));  // no models
        w.WriteInteger(std::int32_t(3));
        w.WriteInteger(std::int32_t(1));
        for (int c = 0; c < 3; ++c)
            w.WriteString(QString());
        w.WriteInteger(std::int32_t(0));  // no variables
        w.WriteInteger(std::int32_t(1));  // one group
        w.WriteInteger(std::int32_t(3));
        w.WriteInteger(std::int32_t(2));
        for (const char16_t* cell : {u"", u"Name", u"Formula", u"1", u"G", u"U*2"})
            w.WriteString(QString::fromUtf16(cell));
        // Element 1 gives one class and element 7 one variable. Hence one value for the result and
        // one for the histogram follow, and then a single variable record of seven numbers and ten
        // texts.
        const double groupPara[7] = {1, 0, 0, 0, 1, 1, 1};
        for (double v : groupPara)
            w.WriteFloat(v);
        w.WriteFloat(1.0);  // result
        w.WriteFloat(1.0);  // histogram
        // Each number equals its position, so a record read one place off would show in the check
        // that element 7 is 7.
        for (int k = 1; k <= 7; ++k)
            w.WriteFloat(k);
        for (const char16_t* text : {u"U", u"soubor.dis", u"1", u"2", u"4", u"Histograms", u"pozn", u"t8", u"t9", u"t10"})
            w.WriteString(QString::fromUtf16(text));
        w.WriteBoolean(true);             // VyslHistB1
        w.WriteInteger(std::int32_t(0));  // no reliability function; the file ends here
    });
    ASSERT_TRUE(OtevriVysledky(path(u"Conv.Vys"_s)));
    EXPECT_EQ(shown({435}), std::vector<int>{435});
    const ProjectData& p = Project();
    EXPECT_EQ(p.CelRowG, 1);
    // The older record has no type in second place. The reader puts Histogram there and moves the
    // later texts up by one, so text 2 lands in column 3, text 6 in column 7 and t8 in column 9.
    // Text 10 keeps column 10, where t9 would otherwise have come to stand.
    const tRadekProm& row = p.PolePromGrupy[1][1];
    EXPECT_EQ(row[1], u"U"_s);
    EXPECT_EQ(row[2], u"Histogram"_s);
    EXPECT_EQ(row[3], u"soubor"_s);  // the stored file name loses its extension
    EXPECT_EQ(row[4], u"1"_s);
    EXPECT_EQ(row[7], u"Histograms"_s);
    EXPECT_EQ(row[9], u"t8"_s);
    EXPECT_EQ(row[10], u"t10"_s);
    EXPECT_EQ(p.PoleParaGrupy[1][1][7], 7);
    EXPECT_TRUE(p.VyslHistB1[1]);
    EXPECT_FALSE(p.Bol2D);
    EXPECT_TRUE(typInterpolace->Checked());
    // The file's own heading was Name; the read puts the program's text 154 in its place, so
    // headings do not depend on what the file was written with.
    EXPECT_EQ(grupy->Cells(1, 0), TextCis(154, true));
}

TEST_F(ResultsFileTest, TheConverterButtonStartsTrasnelAndHidesItself)
{
    // While this recorder exists the click is only recorded, and no program is started.
    Shell::ShellRecorder recorder;
    trasnel->SetVisible(true);
    BTrasnelClick();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(recorder.calls[0].program.contains(u"Trasnel"_s));
    EXPECT_TRUE(recorder.calls[0].arguments.isEmpty());
    EXPECT_FALSE(trasnel->Visible());
}

// ---- Commands -----------------------------------------------------------------------------
TEST_F(ResultsFileTest, ShutDownKeepsOfferingToSaveUntilTheResultsAreWritten)
{
    BuildProject();
    ProjectData& p = Project();
    p.VyslHist = true;
    p.BolUlozVysl = true;
    p.BylaZmenaVysledku = true;

    // An answer left at its defaults is a cancelled dialog. If the flags fell here, the program
    // would stop offering to save results that are not yet on disk.
    responder.fileAnswers.push_back(Dialogs::FileAnswer{});  // cancelled
    SaveVysledkyClick();
    EXPECT_TRUE(p.BolUlozVysl);
    EXPECT_TRUE(p.BylaZmenaVysledku);

    Dialogs::FileAnswer chosen;
    chosen.accepted = true;
    // The name is chosen without an extension, and the file that must appear is Saved.Vys.
    chosen.fileName = path(u"Saved"_s);
    responder.fileAnswers.push_back(chosen);
    SaveVysledkyClick();
    EXPECT_FALSE(p.BolUlozVysl);
    EXPECT_FALSE(p.BylaZmenaVysledku);
    EXPECT_TRUE(QFile::exists(path(u"Saved.Vys"_s)));
    // Saving puts two spaces before the number where reading puts one, so this text differs from
    // the one the read tests expect.
    EXPECT_EQ(files->Cells(1, 1), u"Saved.Vys  ( version  1.5.6.5 )"_s);
}

TEST_F(ResultsFileTest, SavingOverAFileAsksAndNoLeavesItUntouched)
{
    BuildProject();
    Project().VyslHist = true;
    Project().BolUlozVysl = true;
    // The short content makes any write visible: if the file were opened for writing before the
    // question was answered, these bytes would be gone even after No.
    ASSERT_TRUE(testsupport::writeFile(path(u"Old.Vys"_s), "old"));
    Dialogs::FileAnswer chosen;
    chosen.accepted = true;
    chosen.fileName = path(u"Old.Vys"_s);
    responder.fileAnswers.push_back(chosen);
    responder.messageAnswers.push_back(7);
    SaveVysledkyClick();
    EXPECT_EQ(shown({22}), std::vector<int>{22});
    EXPECT_EQ(testsupport::readFile(path(u"Old.Vys"_s)), QByteArray("old"));
    EXPECT_TRUE(Project().BolUlozVysl);
}

// The command gives the project in use up before the file is chosen (the save question
// came first) and names the chosen file before reading it.
TEST_F(ResultsFileTest, OpenCommandGivesTheProjectUpAndNamesTheChosenFile)
{
    BuildProject();
    WriteResultsFile(path(u"Most.Vys"_s));
    // New.Vys is stamped with a version above the program's, which is put back right after. For
    // the rest it holds the same project as Most.Vys, so the version is the only reason for its
    // refusal.
    Project().CisVerze = u"1.6.0.0"_s;
    WriteResultsFile(path(u"New.Vys"_s));
    Project().CisVerze = u"1.5.6.5"_s;
    ASSERT_TRUE(testsupport::writeFile(path(u"Bad.Vys"_s), "garbage"));
    // An empty name stands for a dialog that was cancelled.
    const auto chosen = [&](const QString& name) {
        Dialogs::FileAnswer a;
        a.accepted = !name.isEmpty();
        a.fileName = name.isEmpty() ? QString() : path(name);
        return a;
    };
    // The last two members are the names shown after the command; the project takes the chosen
    // file's name with .dAN. New.Vys appears without a version, as it is refused before one is
    // added. Bad.Vys appears with an empty one, since none could be read, which leaves two blanks
    // before the bracket.
    const struct {
        const char* name;
        QString file;
        std::size_t messages;
        bool conversion;
        int models;
        QString project, results;
    } cases[] = {
        {"cancelled", QString(), 0, false, 0, QString(), QString()},
        {"newer version", u"New.Vys"_s, 1, false, 0, u"New.dAN"_s, u"New.Vys"_s},
        {"not readable", u"Bad.Vys"_s, 1, true, 0, u"Bad.dAN"_s, u"Bad.Vys  ( version  )"_s},
        {"read", u"Most.Vys"_s, 0, false, 2, u"Most.dAN"_s, u"Most.Vys  ( version 1.5.6.5 )"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAll();
        // A project in use that must be gone in every case, also after cancelling, where the table
        // expects 0 models.
        Project().CelRowM = 1;
        Project().Bol2D = true;
        model->SetCells(1, 1, u"M"_s);
        files->SetCells(1, 0, u"Mine.dAN"_s);
        // Disabled beforehand, so that finding it enabled shows the command ran to its end, also
        // when the file was cancelled or refused.
        Form1->OpenDLL->SetEnabled(false);
        responder.asked.clear();
        responder.fileAnswers.push_back(chosen(c.file));
        OpenVysledkyClick();
        EXPECT_EQ(responder.messages().size(), c.messages);
        EXPECT_EQ(conversionShown(), c.conversion);
        if (c.messages && !c.conversion) {
            EXPECT_TRUE(responder.messages()[0].text.endsWith(u"_POPIS DAT"_s));  // text 86
        }
        EXPECT_EQ(Project().CelRowM, c.models);
        EXPECT_EQ(Project().AktRowM, c.models);
        EXPECT_EQ(model->Cells(1, 1), c.models ? u"Y"_s : QString());
        EXPECT_EQ(files->Cells(1, 0), c.project);
        EXPECT_EQ(files->Cells(1, 1), c.results);
        EXPECT_FALSE(Project().Bol2D);
        EXPECT_TRUE(Project().ShowVysl);
        EXPECT_TRUE(Form1->OpenDLL->Enabled());  // the command's last step
        // The file holds true for this flag, and OtevriVysledky alone keeps it, as the round trip
        // shows. The command works it out again from the variables it has read.
        if (c.models) {
            EXPECT_FALSE(Project().TypHistVysPurDis);  // variable 2 has no point classes
        }
    }
}

TEST_F(ResultsFileTest, NoModelNothingToSave)
{
    // Results are marked as present, so the missing model alone has to stop the save, before any
    // dialog is opened.
    Project().VyslHist = true;
    EXPECT_FALSE(UlozVysledky());
    EXPECT_TRUE(responder.asked.empty());
}

TEST_F(ResultsFileTest, SaveProposesTheResultsOrProjectName)
{
    BuildProject();
    // The name of the results comes first, without its extension and version suffix, then the name
    // of the project. Text 114 is the proposal when neither is known.
    const struct {
        QString results, project, proposed;
    } cases[] = {
        {u"R1.Vys  ( version  1.5.6.5 )"_s, u"P.dAN"_s, u"R1"_s},
        {u""_s, u"P.dAN"_s, u"P"_s},
        {u""_s, u""_s, TextCis(114)},
    };
    for (const auto& c : cases) {
        responder.asked.clear();
        files->SetCells(1, 1, c.results);
        files->SetCells(1, 0, c.project);
        responder.fileAnswers.push_back(Dialogs::FileAnswer{});
        EXPECT_FALSE(UlozVysledky());
        ASSERT_EQ(responder.asked.size(), 1u);
        EXPECT_EQ(responder.asked[0].file.fileName, c.proposed);
        EXPECT_EQ(responder.asked[0].file.defaultExt, u"Vys"_s);
    }
}

TEST(ResultsVersion, NumberOfAVersionText)
{
    // The second number counts a hundredfold and the third is added: 5 * 100 + 6 = 506. The fourth
    // plays no part, so versions that differ only there are equal.
    EXPECT_EQ(NumberVerze(u"1.5.6.5"_s), 506);
    EXPECT_EQ(NumberVerze(u"1.1.37.0"_s), 137);
    EXPECT_EQ(NumberVerze(u"1.0.75"_s), 75);
    EXPECT_EQ(NumberVerze(u"1.0.37"_s), 37);
    EXPECT_EQ(NumberVerze(u"1.01.37.00"_s), 137);  // the converter's own version text
    // Blanks around a number are accepted, just as the leading zero of 01 is above.
    EXPECT_EQ(NumberVerze(u"1. 5 .6.5"_s), 506);
    EXPECT_THROW(NumberVerze(u"verze"_s), std::invalid_argument);
    EXPECT_THROW(NumberVerze(u"1.x.6.5"_s), std::invalid_argument);
}

// Version texts come from files: numbers beyond the int range stay at its end (so such a
// version is newer than the program, not an old one after an overflow), and only
// decimal digits count as a number.
TEST(ResultsVersion, ANumberBeyondTheIntRangeIsTheLargestAndSignsAreNoNumber)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    // 22222222 * 100 + 5 is 2222222205, more than the largest int, 2147483647. The next line
    // reaches that limit exactly with 21474836 * 100 + 47, and 46 gives one less, so no value
    // below the limit is altered.
    EXPECT_EQ(NumberVerze(u"1.22222222.5.0"_s), kMax);
    EXPECT_EQ(NumberVerze(u"1.21474836.47.0"_s), kMax);
    EXPECT_EQ(NumberVerze(u"1.21474836.46.0"_s), kMax - 1);
    // Here the third number does not fit an int even before the sum is formed, so the limit has to
    // hold for the parts as well.
    EXPECT_EQ(NumberVerze(u"1.5.99999999999999999999.0"_s), kMax);
    // Besides signs, this covers empty parts: between two points in 1..6.5 and after the last
    // point in 1.5. with nothing behind it.
    for (const char16_t* text : {u"1.-1.5.0", u"1.+5.6.5", u"1.5.-6.5", u"1..6.5", u"1.5."})
        EXPECT_THROW(NumberVerze(QString::fromUtf16(text)), std::invalid_argument) << QString::fromUtf16(text).toStdString();
    // The message quotes only the part that is no number, not the whole version text.
    try {
        NumberVerze(u"1.x.6.5"_s);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
}

// tests/data/hostile/version_*.Vys: the start of a results file with the version
// "1.22222222.5.0" (its number overflowed and the file was read as an old one) and
// "1.x.5.0".
TEST_F(ResultsFileTest, AVersionBeyondTheIntRangeIsNewerAndOneThatIsNoNumberIsAReadFailure)
{
    Project().CelRowM = 1;
    EXPECT_FALSE(OtevriVysledky(testsupport::dataPath(u"hostile/version_overflowing_int.Vys"_s)));
    // Text 435 is the notice for older files. A number that had wrapped around to a negative value
    // would bring it, so its absence is checked together with the presence of 86.
    EXPECT_EQ(shown({86, 435}), std::vector<int>{86});
    EXPECT_FALSE(conversionShown());
    EXPECT_EQ(Project().CelRowM, 1);

    // Nothing of it was read before the failure: the project is left empty.
    EXPECT_FALSE(OtevriVysledky(testsupport::dataPath(u"hostile/version_not_a_number.Vys"_s)));
    EXPECT_TRUE(conversionShown());
    EXPECT_EQ(Project().CelRowM, 0);
}

}  // namespace

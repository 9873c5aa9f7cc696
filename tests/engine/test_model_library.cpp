/*
 * Follows a project's formulas on their way to a compiled library. Prevod_Do_DLL turns them into a
 * Pascal source with one function Fx that picks a formula by its number, UlozVypProcDLL saves it,
 * StartCompiler hands the saved file to fpc, KontrolaDLL compares it with the project and
 * BindModelLibrary loads the result. The commands share the global Project() and the controls of
 * Form1, so a source has to be generated before it is saved, and saved before it is compiled. A
 * scripted responder answers the dialogs and a recorder stands in for starting programs. One test
 * runs the real compiler, where installed, and compares the library with the evaluator.
 */
#include "engine/ModelLibrary.h"

#include "core/Catalogue.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm5.h"
#include "platform/ui/ExtControls.h"
#include "engine/Kalkulacka.h"
#include "engine/ModelTable.h"
#include "platform/shell/Shell.h"
#include "platform/text/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "support/TestSupport.h"
#include "support/CatalogueHead.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A project with models, variables and optionally a reliability function and groups,
// with the main-window controls the commands use.
class ModelLibraryTest : public ::testing::Test {
protected:
    // The project is global and keeps what the previous test left, so it is reset before anything
    // is set in it. The window must exist before its grids and buttons can be taken from Form1.
    void SetUp() override
    {
        ResetProjectData();
        Project().Typ_DLL = 1;
        // Sources and libraries are looked for in this folder. It is a temporary one, removed with
        // the fixture, so tests can write real files without meeting each other's.
        Project().DLLPathName = folder.path();
        window = std::make_unique<TForm1>(nullptr);
        Form1 = window.get();
        grid3 = Form1->StringGrid3;
        groups = Form1->StrGrGrupy;
        yes = Form1->RBDLLAno1;
        no = Form1->RBDLLNe1;
        grid3->SetRowCount(5);
        grid3->SetColCount(2);
        // Row 0 is not used by the helpers, so 11 rows give room for ten groups, and the 31 rows
        // of the model grid for thirty models.
        groups->SetRowCount(11);
        groups->SetColCount(3);
        Form1->StrGrModel->SetRowCount(31);
        Form1->StrGrModel->SetColCount(3);
        // 6 is Yes and 7 is No, as in the Windows message box. A question without a scripted
        // answer is thus answered Yes.
        responder.defaultMessageAnswer = 6;
    }
    void TearDown() override
    {
        // The global pointer is cleared first, so that it does not point to a destroyed window
        // while the window's members are being torn down.
        Form1 = nullptr;
        window.reset();
    }

    // Rows count from 1 and CelRowM is both the number of models and the row of the last one. The
    // model is written to the project table and to the window's grid, which have to agree.
    void addModel(const QString& name, const QString& expression)
    {
        ProjectData& p = Project();
        ++p.CelRowM;
        p.PoleModel[p.CelRowM][1] = name;
        p.PoleModel[p.CelRowM][2] = expression;
        Form1->StrGrModel->SetCells(1, p.CelRowM, name);
        Form1->StrGrModel->SetCells(2, p.CelRowM, expression);
    }
    // The order of the calls decides the numbering in the generated source: the first variable
    // becomes P[0], the second P[1].
    void addVariable(const QString& name)
    {
        ProjectData& p = Project();
        p.PoleProm[++p.CelRowP][1] = name;
    }
    // A group has its own variable list, separate from the project's, with the number of variables
    // in column 7 of PoleParaB1. The formula itself goes to the grid and not to the project.
    void addGroup(const QString& formula, const QStringList& variables)
    {
        ProjectData& p = Project();
        const int g = ++p.CelRowG;
        groups->SetCells(2, g, formula);
        for (int v = 1; v <= variables.size(); ++v)
            p.PolePromGrupy[g][v][1] = variables[v - 1];
        p.PoleParaB1[g][7] = variables.size();
    }
    // The two blanks after the colon belong to the match. They pick out the numbered branches of
    // the case statement and leave out the header "function Fx (" and the helper functions.
    QStringList fxLines() const
    {
        QStringList out;
        for (const SourceLine& l : ModelLibrarySource()) {
            if (l.text.contains(u":  Fx := "_s))
                out << l.text;
        }
        return out;
    }
    std::vector<int> shown(std::initializer_list<int> candidates) const
    {
        return testsupport::ShownTexts(responder, candidates);
    }
    // Answers the next file dialog with `name` in the model-library folder.
    void chooseFile(const QString& name)
    {
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = folder.filePath(name);
        responder.fileAnswers.push_back(a);
    }

    QTemporaryDir folder;
    std::unique_ptr<TForm1> window;
    TStringGrid* grid3 = nullptr;
    TStringGrid* groups = nullptr;
    TRadioButton* yes = nullptr;
    TRadioButton* no = nullptr;
    Dialogs::ScriptedResponder responder;
    // Declared after the responder whose address it takes. Members are destroyed in reverse order,
    // so the guard goes first and does not outlive the responder.
    Dialogs::ResponderGuard guard{&responder};
};

// ---- The generated source -----------------------------------------------------------------
TEST_F(ModelLibraryTest, SourceOfASmallProjectLineByLine)
{
    addModel(u"Y"_s, u"A*B"_s);
    addModel(u"Z"_s, u"2*Y"_s);
    addVariable(u"A"_s);
    addVariable(u"B"_s);
    // This cell holds the project's file name. The library takes its name from it without the
    // extension: "Most.dAN" gives "library Most;".
    grid3->SetCells(1, 0, u"Most.dAN"_s);
    Prevod_Do_DLL();

    // Variables are numbered from P[0] and model m is read as P[10 + m]. Y is model 1, so "2*Y"
    // becomes "2*P[11]". The helper functions supply what the formulas may call beyond the used
    // units, and arccot treats 0 apart because it would otherwise divide by it.
    const QStringList expected = {
        u"library Most;"_s,
        u" "_s,
        u"uses  SysUtils,math,Classes;"_s,
        u" "_s,
        u"function Fx ( CisloModelu : integer; P: array of double) : double;"_s,
        u"  "_s,
        u"  { - Logické funkce - }"_s,
        u"  function poz (x:double):integer; begin if (x>0) then poz := 1 else poz := 0 end;"_s,
        u"  function neg (x:double):integer; begin if (x<0) then neg := 1 else neg := 0 end;"_s,
        u"  function nul (x:double):integer; begin if (x=0) then nul := 1 else nul := 0 end;"_s,
        u"  function coth (x:double):double; begin coth := 1/tanh(x) end;"_s,
        u"  function arccot (x:double):double; begin if (x=0) then arccot := pi/2 else arccot := arctan(1/x) end;"_s,
        u"  function arccoth (x:double):double; begin arccoth := 0.5*ln((x+1)/(x-1)) end;"_s,
        u"  "_s,
        u"begin"_s,
        u"   case CisloModelu of"_s,
        u"  "_s,
        u"        { - Model - }"_s,
        u"    1:  Fx := P[0]*P[1];"_s,
        u"    2:  Fx := 2*P[11];"_s,
        u" "_s,
        u"   end"_s,
        u"end;"_s,
        u" "_s,
        u"exports Fx;"_s,
        u" "_s,
        u"begin"_s,
        u"end."_s,
    };
    QStringList got;
    std::vector<int> red;
    // The indexes of the lines marked as comments are gathered beside the texts. Counted from 0,
    // they are 6 and 17, the two lines in braces.
    for (std::size_t i = 0; i < ModelLibrarySource().size(); ++i) {
        got << ModelLibrarySource()[i].text;
        if (ModelLibrarySource()[i].comment)
            red.push_back(int(i));
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(red, (std::vector<int>{6, 17}));
}

TEST_F(ModelLibraryTest, NumbersOfReliabilityFunctionAndGroupsFollowTheModels)
{
    addModel(u"Y"_s, u"A*B"_s);
    addModel(u"Z"_s, u"Y-A"_s);
    addVariable(u"A"_s);
    addVariable(u"B"_s);
    // U, V and W are numbered from P[0] within the group, although A and B have the same numbers
    // in the models. The group's branch comes after the two models and gets number 3.
    addGroup(u"U*V-W"_s, {u"U"_s, u"V"_s, u"W"_s});

    Prevod_Do_DLL();
    EXPECT_EQ(fxLines(), (QStringList{u"    1:  Fx := P[0]*P[1];"_s, u"    2:  Fx := P[11]-P[0];"_s,
                                      u"    3:  Fx := P[0]*P[1]-P[2];"_s}));

    ProjectData& p = Project();
    // The reliability function sits in the row right after the last model, and CelRowM stays at 2.
    // Its branch takes number 3 and pushes the group to 4.
    p.RowFsM = 1;
    p.PoleModel[3][1] = u"F"_s;
    p.PoleModel[3][2] = u"Z-B"_s;
    Prevod_Do_DLL();
    EXPECT_EQ(fxLines(), (QStringList{u"    1:  Fx := P[0]*P[1];"_s, u"    2:  Fx := P[11]-P[0];"_s,
                                      u"    3:  Fx := P[12]-P[1];"_s, u"    4:  Fx := P[0]*P[1]-P[2];"_s}));
}

TEST_F(ModelLibraryTest, ExpressionTranslation)
{
    addModel(u"Y"_s, u"A"_s);
    addModel(u"Yb"_s, u"A"_s);
    addVariable(u"A"_s);
    addVariable(u"Ab"_s);
    struct Case {
        QString in, out;
        int message;  // 0: none
    };
    // An angle factor with a plain number is computed during translation and written with 15
    // significant digits. For 90 that is pi/2 = 1.57079632679490, where the last zero is dropped.
    const Case cases[] = {
        {u"sin(pi/180*30)"_s, u"sin(0.523598775598299)"_s, 0},
        {u"sin(pi/180*(30))"_s, u"sin(0.523598775598299)"_s, 0},
        {u"cos(pi/180*90)+sin(pi/180*30)"_s, u"cos(1.5707963267949)+sin(0.523598775598299)"_s, 0},
        // Names match whole: Ab is not A, Yb is not Y.
        {u"Ab*A+Yb-Y"_s, u"P[1]*P[0]+P[12]-P[11]"_s, 0},
        {u"power(A,2)+pi+Q"_s, u"power(P[0],2)+pi+"_s, 0},  // an unknown name contributes nothing
        // A factor before a name stays as written (Pascal computes it the same).
        {u"sin(pi/180*A)"_s, u"sin(pi/180*P[0])"_s, 1},
    };
    for (const Case& c : cases) {
        // The number of messages is checked row by row, so those of the previous row must go
        // first.
        responder.asked.clear();
        EXPECT_EQ(TranslateExpression(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(int(responder.asked.size()), c.message) << c.in.toStdString();
    }
}

TEST_F(ModelLibraryTest, LibraryNameWithoutProjectAndAfterEditing)
{
    addModel(u"Y"_s, u"A"_s);
    addVariable(u"A"_s);
    Prevod_Do_DLL();
    ASSERT_FALSE(ModelLibrarySource().empty());
    EXPECT_EQ(ModelLibrarySource().front().text, u"library ?????;"_s);

    // A default answer stands for a cancelled dialog. The save then returns false, and the name
    // offered is empty rather than the question marks used in the source.
    Dialogs::FileAnswer cancel;
    responder.fileAnswers.push_back(cancel);
    EXPECT_FALSE(UlozVypProcDLL());
    ASSERT_EQ(responder.asked.size(), 1u);
    EXPECT_TRUE(responder.asked[0].file.fileName.isEmpty());
    EXPECT_EQ(responder.asked[0].file.defaultExt, u"dpr"_s);

    // The new name reaches the source that is already generated, without another run of
    // Prevod_Do_DLL.
    ModelLibraryNameChanged(u"Lib1"_s);
    EXPECT_EQ(ModelLibrarySource().front().text, u"library Lib1;"_s);
}

TEST_F(ModelLibraryTest, NoModelsNoSource)
{
    // Without models the result is an empty list and not a frame with an empty case statement,
    // even though a project name is given.
    EXPECT_TRUE(GenerateModelLibrarySource(u"P.dAN"_s, {}).empty());
}

// ---- Saving the source --------------------------------------------------------------------
TEST_F(ModelLibraryTest, SavedSourceIsCrLfInTheCodePageAndClearsTheChangeFlag)
{
    addModel(u"Y"_s, u"A*B"_s);
    addVariable(u"A"_s);
    addVariable(u"B"_s);
    grid3->SetCells(1, 0, u"Most.dAN"_s);
    Prevod_Do_DLL();
    Project().BylaZmenaModelu = true;

    chooseFile(u"Most"_s);
    // The chosen name has no extension, and the file is still written as "Most.dpr".
    ASSERT_TRUE(UlozVypProcDLL());
    const QByteArray bytes = testsupport::readFile(folder.filePath(u"Most.dpr"_s));
    EXPECT_TRUE(bytes.startsWith("library Most;\r\n \r\n"));
    // The comparison is made on bytes. An accented letter takes different bytes in UTF-8, so a
    // source saved in the wrong encoding would not match here.
    EXPECT_TRUE(bytes.contains(CodePage::FromUnicode(u"{ - Logické funkce - }"_s)));
    EXPECT_TRUE(bytes.endsWith("begin\r\nend.\r\n"));
    EXPECT_FALSE(Project().BylaZmenaModelu);
}

TEST_F(ModelLibraryTest, OverwriteQuestionNoKeepsTheOldFile)
{
    addModel(u"Y"_s, u"A"_s);
    addVariable(u"A"_s);
    Prevod_Do_DLL();
    ASSERT_TRUE(testsupport::writeFile(folder.filePath(u"Old.dpr"_s), "old"));
    Project().BylaZmenaModelu = true;

    chooseFile(u"Old.dpr"_s);
    // No to question 87 leaves before anything is written: the old content stays, the result is
    // false and the change flag remains set for a later save.
    responder.messageAnswers.push_back(7);
    EXPECT_FALSE(UlozVypProcDLL());
    EXPECT_EQ(shown({87}), std::vector<int>{87});
    EXPECT_EQ(testsupport::readFile(folder.filePath(u"Old.dpr"_s)), QByteArray("old"));
    EXPECT_TRUE(Project().BylaZmenaModelu);
}

// A file that cannot be written is named right after text 88, with the system's reason after
// it, and the change stays.
TEST_F(ModelLibraryTest, ASourceThatCannotBeWrittenIsReported)
{
    addModel(u"Y"_s, u"A"_s);
    addVariable(u"A"_s);
    Prevod_Do_DLL();
    // A folder cannot be opened as a file whatever rights the test runs with. Because the name
    // exists, the overwrite question 87 comes before the failure 88.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Busy.dpr"_s));  // a folder in the file's place
    Project().BylaZmenaModelu = true;

    chooseFile(u"Busy.dpr"_s);
    responder.messageAnswers.push_back(6);  // overwrite
    EXPECT_FALSE(UlozVypProcDLL());
    ASSERT_EQ(shown({87, 88}), (std::vector<int>{87, 88}));
    const QString text = responder.messages().back().text;
    EXPECT_TRUE(text.startsWith(TextCis(88) + folder.filePath(u"Busy.dpr"_s) + u"\r\n\r\n"_s)) << text.toStdString();
    // The 4 stands for the two line ends, "\r\n\r\n". A longer text shows that a reason follows
    // them, whose wording depends on the system.
    EXPECT_GT(text.size(), (TextCis(88) + folder.filePath(u"Busy.dpr"_s)).size() + 4);
    EXPECT_EQ(responder.messages().back().caption, TextCis(3));
    EXPECT_TRUE(Project().BylaZmenaModelu);
}

TEST_F(ModelLibraryTest, CompilerStartsInTheModelLibraryFolderWithoutWaiting)
{
    addModel(u"Y"_s, u"A"_s);
    addVariable(u"A"_s);
    grid3->SetCells(1, 0, u"Most.dAN"_s);
    Prevod_Do_DLL();
    chooseFile(u"Most"_s);
    ASSERT_TRUE(UlozVypProcDLL());

    // Has to exist before StartCompiler is called: the start is then recorded here and no real
    // compiler is needed.
    Shell::ShellRecorder recorder;
    EXPECT_TRUE(StartCompiler(true));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].program, u"fpc"_s);
    // The source is passed without its folder, so the compiler finds it only when started in the
    // library folder, which the next check covers.
    EXPECT_EQ(recorder.calls[0].arguments, (QStringList{u"-Mdelphi"_s, u"Most.dpr"_s}));
    // The temporary folder may be reached through a symbolic link, so both paths are resolved
    // before they are compared.
    EXPECT_EQ(QDir(recorder.calls[0].workingDir).canonicalPath(), QDir(folder.path()).canonicalPath());

    // Now the recorder reports a failed start. The failure is passed on as false and shown to the
    // user in a message.
    recorder.result = false;
    EXPECT_FALSE(StartCompiler(false));
    EXPECT_EQ(responder.messages().back().caption, TextCis(3));
}

// ---- Choosing, dropping and checking the library -----------------------------------------
TEST_F(ModelLibraryTest, ChoosingALibraryStoresItsPathAndSelectsIt)
{
    addModel(u"Y"_s, u"A"_s);
    chooseFile(u"libMost.so"_s);
    OpenDLLClick();
    // The grid shows the bare file name, while MyNazevDLL holds the full path.
    EXPECT_EQ(grid3->Cells(1, 2), u"libMost.so"_s);
    // The loader gets the path as it is, without the padding of a fixed-size buffer.
    EXPECT_EQ(Project().MyNazevDLL, QDir::cleanPath(folder.filePath(u"libMost.so"_s)));
    EXPECT_EQ(ModelLibraryPath(), Project().MyNazevDLL);
    EXPECT_TRUE(yes->Checked());
    EXPECT_TRUE(Project().BylaZmenaProjektu);

    // Set by hand so that its clearing can be seen: dropping the library also switches this option
    // off and moves the choice back to "no".
    Project().VyslHist = true;
    ZrusDLL();
    EXPECT_TRUE(grid3->Cells(1, 2).isEmpty());
    EXPECT_TRUE(no->Checked());
    EXPECT_FALSE(yes->Checked());
    EXPECT_FALSE(Project().VyslHist);
}

TEST_F(ModelLibraryTest, ATooLongPathIsRefused)
{
    addModel(u"Y"_s, u"A"_s);
    // The name alone has 303 characters, so the path is too long wherever the temporary folder
    // lies.
    chooseFile(QString(300, u'x') + u".so"_s);
    OpenDLLClick();
    EXPECT_EQ(shown({402}), std::vector<int>{402});
    EXPECT_TRUE(grid3->Cells(1, 2).isEmpty());
    // The refusal comes before anything is stored, so neither the grid nor the project holds part
    // of the path.
    EXPECT_EQ(Project().NazevDLL, nullptr);
}

// Sets up a project whose branches should read P[0]*P[1] and 2*P[11], with a library already
// chosen. The source on disk is written by hand, so each test decides how far it agrees with the
// project before KontrolaDLL compares them.
class SavedSourceCheck : public ModelLibraryTest {
protected:
    void SetUp() override
    {
        // Must come first: it resets the project and creates the grids that the lines below write
        // to.
        ModelLibraryTest::SetUp();
        addModel(u"Y"_s, u"A*B"_s);
        addModel(u"Z"_s, u"2*Y"_s);
        addVariable(u"A"_s);
        addVariable(u"B"_s);
        grid3->SetCells(1, 0, u"Most.dAN"_s);
        grid3->SetCells(1, 2, u"libMost.so"_s);
    }
    // Writes just the frame around the given branches, under the name that follows from the
    // project "Most.dAN". A failed ASSERT here leaves this helper but not the calling test.
    void writeSource(const QStringList& fxLines)
    {
        QByteArray bytes = "library Most;\r\nbegin\r\n   case CisloModelu of\r\n";
        for (const QString& l : fxLines)
            bytes += l.toLatin1() + "\r\n";
        bytes += "   end\r\nend;\r\n";
        ASSERT_TRUE(testsupport::writeFile(folder.filePath(u"Most.dpr"_s), bytes));
    }
};

TEST_F(SavedSourceCheck, BlanksDoNotCountButFormulaCountsDo)
{
    writeSource({u"    1:  Fx := P[0] * P[1];"_s, u"    2:  Fx := 2*P[11];"_s});
    // False means that the calculation may go on, true that it must stop. Blanks around the
    // operator make no difference to the comparison.
    EXPECT_FALSE(KontrolaDLL());
    EXPECT_TRUE(responder.asked.empty());
    EXPECT_TRUE(Project().TiskZpravy);

    // One formula against the project's two: this stops at once with text 66, whereas a changed
    // formula asks the user.
    writeSource({u"    1:  Fx := P[0]*P[1];"_s});
    EXPECT_TRUE(KontrolaDLL());
    EXPECT_EQ(shown({66}), std::vector<int>{66});
}

TEST_F(SavedSourceCheck, ADifferentFormulaAsksWhetherToGoOn)
{
    writeSource({u"    1:  Fx := P[0]+P[1];"_s, u"    2:  Fx := 2*P[11];"_s});
    // The same difference is met twice. No stops with true, Yes goes on with false.
    responder.messageAnswers = {7};
    EXPECT_TRUE(KontrolaDLL());
    EXPECT_EQ(shown({67}), std::vector<int>{67});

    responder.messageAnswers = {6};
    EXPECT_FALSE(KontrolaDLL());
    // Going on in spite of a difference leaves this flag false, while matching sources set it to
    // true.
    EXPECT_FALSE(Project().TiskZpravy);
}

TEST_F(SavedSourceCheck, AMissingSourceSelectsTheEvaluator)
{
    // The library is selected beforehand so that the switch is visible. A missing source does not
    // stop the calculation: the result is false and the choice moves to the evaluator.
    yes->SetChecked(true);
    EXPECT_FALSE(KontrolaDLL());
    EXPECT_EQ(shown({65}), std::vector<int>{65});
    EXPECT_TRUE(no->Checked());
}

TEST_F(ModelLibraryTest, BindingReportsAMissingLibraryAndAMissingExport)
{
    const QString missing = folder.filePath(u"libNone.so"_s);
    EXPECT_FALSE(BindModelLibrary(missing).IsLoaded());
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, FormatS(TextCis(46), {missing}));

    // Cleared so that the count below covers the second attempt alone.
    responder.asked.clear();
    EXPECT_FALSE(BindModelLibrary(u"libm.so.6"_s).IsLoaded());  // a real library without "Fx"
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, TextCis(47));
}

// Runs without the main window, on a freshly reset project. Choosing language 2 shows text 103 and
// leaves Typ_DLL at 0, so a refused choice changes nothing.
TEST(ModelLibraryLanguages, OnlyTheFirstSourceLanguageIsAvailable)
{
    ResetProjectData();
    Dialogs::ScriptedResponder responder;
    responder.defaultMessageAnswer = 1;
    Dialogs::ResponderGuard guard(&responder);
    SourceLanguageClick(2);
    EXPECT_EQ(Project().Typ_DLL, 0);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, TextCis(103));
    SourceLanguageClick(1);
    EXPECT_EQ(Project().Typ_DLL, 1);
}

// ---- A library built by the compiler agrees with the evaluator ---------------------------
TEST_F(ModelLibraryTest, BuiltLibraryComputesWhatTheEvaluatorComputes)
{
    const QString fpc = QStandardPaths::findExecutable(u"fpc"_s);
    if (fpc.isEmpty())
        GTEST_SKIP() << "fpc (Free Pascal) is not installed; the library cannot be built";

    // The divisors and points keep the arguments in the domain of the functions: with A at most 3,
    // A/10 suits arcsin, and C+1 is at least 1 for arccosh. The last formula uses Y, so it also
    // tests that one model can read another.
    const QStringList formulas = {
        u"A*B-C/2"_s,
        u"power(A,2)+sqrt(B)*ln(C)-log10(B)"_s,
        u"sin(pi/180*30)*cos(A)+tan(B/10)-cot(C)+abs(A-B)"_s,
        u"sinh(A/3)+cosh(B/5)-tanh(C)+coth(A)"_s,
        u"arcsin(A/10)+arccos(B/10)+arctan(C)+arccot(A)+arcsinh(B)+arccosh(C+1)+arctanh(A/10)+arccoth(B+2)"_s,
        u"exp(1.0)*sqr(A)+poz(A-B)-neg(A-B)+nul(A-2)+Y"_s,
    };
    addVariable(u"A"_s);
    addVariable(u"B"_s);
    addVariable(u"C"_s);
    // Y has to be the first model, because the last formula refers to it and results are computed
    // in order of number.
    addModel(u"Y"_s, formulas[0]);
    for (int i = 1; i < formulas.size(); ++i)
        addModel(u"M"_s + QString::number(i), formulas[i]);
    grid3->SetCells(1, 0, u"Check.dAN"_s);
    Prevod_Do_DLL();
    chooseFile(u"Check"_s);
    ASSERT_TRUE(UlozVypProcDLL());

    QProcess compiler;
    compiler.setWorkingDirectory(folder.path());
    compiler.start(fpc, CompilerArguments(folder.filePath(u"Check.dpr"_s)));
    // The limit is given in milliseconds, so the compiler has two minutes.
    ASSERT_TRUE(compiler.waitForFinished(120000));
    ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardOutput().toStdString();

    // On Linux the compiler puts "lib" before the library's name and adds ".so", so "library
    // Check" ends up in this file.
    DynLib::ModelLibrary library = BindModelLibrary(folder.filePath(u"libCheck.so"_s));
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_TRUE(responder.messages().empty());

    // The evaluator's view of the same project.
    ProjectData& p = Project();
    // Slots count from 1 here and from 0 in the library: variable 1 is slot 1 and P[0], model 1 is
    // slot 12 and P[11].
    for (int r = 1; r <= 3; ++r)
        p.PoleS[r] = p.PoleProm[r][1];
    for (int m = 1; m <= p.CelRowM; ++m) {
        p.PoleS[11 + m] = p.PoleModel[m][1];
        p.PoleFormuli[m] = p.PoleModel[m][2];
    }
    // The evaluator takes power(A)(2) where Pascal takes power(A,2), so the formulas are rewritten
    // in PoleFormuli. The copying above must be done first, and the source has already been
    // generated with the comma form.
    Nahrad_Power(p.CelRowM);
    Nahrad_E(p.CelRowM);

    const double points[][3] = {{3.0, 4.0, 0.5}, {1.5, 2.5, 2.0}, {2.0, 7.0, 1.25}};
    for (const auto& point : points) {
        for (int r = 1; r <= 3; ++r)
            p.PoleE[r] = point[r - 1];
        // A new state for each point keeps an earlier report or fault from being charged to this
        // one.
        Kalkulacka::State state;
        const Kalkulacka::Tables tables{std::span<const QString>(p.PoleS.data(), MaxVelicin),
                                        std::span<const double>(p.PoleE.data(), MaxVelicin)};
        for (int m = 1; m <= p.CelRowM; ++m) {
            const double expected = Kalkulacka::zpracuj_vyraz(p.PoleFormuli[m], tables, state);
            ASSERT_FALSE(state.failed()) << m;
            p.PoleE[11 + m] = expected;  // later models may use earlier ones
            // The library reads the evaluator's results for earlier models, not its own, so a
            // deviation in one model does not spread to those that use it.
            const double got = library.Call(m, p.PoleE.data(), MaxVelicin - 1);
            // The tolerance is relative above 1 and absolute below: an expected 50 allows 5e-11,
            // an expected 0.01 allows 1e-12. The two sides may round differently, so equal bits
            // cannot be asked for.
            EXPECT_NEAR(got, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
                << "model " << m << " at A=" << point[0];
        }
    }
}

}  // namespace

namespace {

TEST_F(ModelLibraryTest, SourceWindowShowsTheLinesAndEnablesTheCompilerAfterASave)
{
    auto form = std::make_unique<TForm5>(nullptr);
    // The window is announced and wired before the source is generated, because Prevod_Do_DLL
    // fills its name field and list through Form5.
    Form5 = form.get();
    WireForm5(*form);
    EXPECT_EQ(form->Edit1->Text(), u"???????"_s);
    EXPECT_FALSE(form->BDelphi7->Enabled());

    addModel(u"Y"_s, u"A*B"_s);
    addVariable(u"A"_s);
    addVariable(u"B"_s);
    grid3->SetCells(1, 0, u"Most.dAN"_s);
    Prevod_Do_DLL();
    EXPECT_EQ(form->Edit1->Text(), u"Most"_s);
    ASSERT_EQ(form->ListBoxDDL->Items()->Count(), int(ModelLibrarySource().size()));
    EXPECT_EQ(form->ListBoxDDL->Items()->Strings(0), u"library Most;"_s);

    form->Edit1->SetText(u"Lib1"_s);
    // Setting the text does not stand for leaving the field, so the handler is called directly. It
    // is what carries the new name into the first line.
    form->Edit1->OnExit(form->Edit1);
    EXPECT_EQ(form->ListBoxDDL->Items()->Strings(0), u"library Lib1;"_s);

    chooseFile(u"Lib1"_s);
    form->BitBtn1->Click();
    EXPECT_TRUE(QFile::exists(folder.filePath(u"Lib1.dpr"_s)));
    // Both compiler buttons depend on a saved file, since the compiler works on the file and not
    // on the lines in the list.
    EXPECT_TRUE(form->BDelphi7->Enabled());
    EXPECT_TRUE(form->ButonDelphi->Enabled());

    // In place before the click, so that the click is recorded and does not start a compiler.
    Shell::ShellRecorder recorder;
    form->BDelphi7->Click();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].arguments.back(), u"Lib1.dpr"_s);
    // Starting the compiler switches this button off again. The other one is checked after Konec.
    EXPECT_FALSE(form->BDelphi7->Enabled());

    form->Konec->Click();
    EXPECT_FALSE(form->ButonDelphi->Enabled());
    // Cleared while the form still exists, so that no dangling pointer is left to later tests.
    Form5 = nullptr;
}

}  // namespace

// A project with one variable of every source kind is saved, cleared and opened again:
// every histogram is rebuilt from its source and the tables compare equal to the
// original, table by table.
#include "test_combination_fixture.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/HistogramReader.h"
#include "core/ProjectFile.h"
#include "core/forms/TForm32.h"
#include "core/forms/TForm8.h"
#include "core/TableMaintenance.h"
#include "core/LanguageSwitch.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Menu.h"
#include "engine/RunSeams.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "engine/Groups.h"
#include "engine/RunChecks.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#include "sources/ProjectFileRebuild.h"
#include "platform/sys/Seam.h"
#include "support/RunWindowsRecorder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

class ProjectRoundTrip : public CombinationWindowsTest {
protected:
    void SetUp() override
    {
        CombinationWindowsTest::SetUp();
        ASSERT_TRUE(docs.isValid());
        const QString data = QString::fromLocal8Bit(qgetenv("ORMETA_TEST_DATA")) + u"/project/"_s;
        QDir().mkpath(docs.filePath(u"Histograms/Calculated"_s));
        QDir().mkpath(docs.filePath(u"Raw data"_s));
        for (const char* f : {"resistance.dis", "load.dis"})
            ASSERT_TRUE(QFile::copy(data + QString::fromLatin1(f),
                                    docs.filePath(u"Histograms/Calculated/"_s + QString::fromLatin1(f))));
        ASSERT_TRUE(QFile::copy(data + u"raw.txt"_s, docs.filePath(u"Raw data/raw.txt"_s)));
        ProjectData& P = Project();
        P.DataPathNamePred = docs.path() + u'/';
        P.DataPathName = docs.filePath(u"Histograms"_s);
        P.PrvotDataPathName = docs.filePath(u"Raw data"_s);
        if (Form1->Cestina)
            Form1->Cestina->SetChecked(true);
    }

    void Name(int row, const QString& name, const QString& type)
    {
        Form1->StrGrProm->SetCells(1, row, name);
        Form1->StrGrProm->SetCells(2, row, type);
        Project().PoleProm[row][1] = name;
        Project().PoleProm[row][2] = type;
        Project().AktRowP = row;
    }

    // The shipped example project and its histograms copied into the documents' examples.
    void CopyShippedExample()
    {
        const QString examples = QString::fromLocal8Bit(qgetenv("ORMETA_TEST_DATA")) + u"/../../examples/"_s;
        QDir().mkpath(docs.filePath(u"Ormeta/Examples"_s));
        for (const char* f : {"beam.dAN", "resistance.dis", "dead_load.dis", "live_load.dis"})
            ASSERT_TRUE(QFile::copy(examples + QString::fromLatin1(f),
                                    docs.filePath(u"Ormeta/Examples/"_s + QString::fromLatin1(f))));
    }

    // The model Z = Formula, and in row 1 the histogram file R (resistance) opened.
    void ModelOverResistance(const QString& Formula)
    {
        ProjectData& P = Project();
        P.CelRowM = 1;
        Form1->StrGrModel->SetCells(1, 1, u"Z"_s);
        Form1->StrGrModel->SetCells(2, 1, Formula);
        Name(1, u"R"_s, u"Histogram"_s);
        P.FileName1 = docs.filePath(u"Histograms/Calculated/resistance.dis"_s);
        OpenSoubor();
        ASSERT_TRUE(P.NeniChybaDat);
        Form1->StrGrProm->SetCells(3, 1, u"resistance"_s);
        Form1->StrGrProm->SetCells(7, 1, u"Histograms/Calculated"_s);
        for (int c = 1; c <= 8; ++c)
            P.PoleProm[1][c] = Form1->StrGrProm->Cells(c, 1);
    }

    void BuildProject()
    {
        ProjectData& P = Project();
        // 1: a histogram file.
        ASSERT_NO_FATAL_FAILURE(ModelOverResistance(u"R-q*K+S+P+D"_s));

        // 2: a constant.
        Name(2, u"q"_s, u"Const"_s);
        Form16->Edit1->SetText(u"2.5"_s);
        Form16Close();

        // 3: a combination of the two files, 4: their summation.
        auto input = [](auto& row, const char* m, const char* name) {
            row[1] = QString::fromLatin1(m);
            row[2] = QString::fromLatin1(name);
            row[6] = u"Histograms/Calculated"_s;
        };
        Name(3, u"K"_s, QString());
        P.PolePara[3][7] = 2;
        input(P.PolePromKomb[3][1], "1", "resistance");
        input(P.PolePromKomb[3][2], "-1", "load");
        CBTypPromChange(TextCis(117));
        VypocetKombClick();
        Name(4, u"S"_s, QString());
        P.PolePara[4][7] = 2;
        input(P.PolePromSuma[4][1], "1", "resistance");
        input(P.PolePromSuma[4][2], "0.5", "load");
        P.PolePromSuma[4][1][8] = u"1"_s;
        P.PolePromSuma[4][2][8] = u"2"_s;
        CBTypPromChange(TextCis(118));
        VypocetSumaClick();

        // 5: a parametric distribution.
        Name(5, u"P"_s, TextCis(116));
        P.BolVyb_FS = false;
        Form26->CBTypRozdeleni->SetItemIndex(0);
        Form26->EdPocetIntervalu->SetText(u"64"_s);
        Form26->EdPara1->SetText(u"10"_s);
        Form26->EdPara2->SetText(u"1"_s);
        Form26->VypocetParaRoz->Click();
        Ulozit_do_tab_paraClick();

        // 6: raw data binned without a fit.
        Name(6, u"D"_s, TextCis(115));
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = docs.filePath(u"Raw data/raw.txt"_s);
        dialogs.fileAnswers.push_back(a);
        OpenDataClick();
        Button2Click();
        VlozitClick28();
        P.CelRowP = 6;
        ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    }

    QTemporaryDir docs;
};

TEST_F(ProjectRoundTrip, EverySourceIsRebuiltAndEveryTableComparesEqual)
{
    BuildProject();
    ProjectData& P = Project();
    for (int i = 1; i <= 6; ++i)
        ASSERT_GT(P.PolePara[i][1], 0.0) << "variable " << i << " has no histogram before saving";
    const tPoleProm texts = P.PoleProm;
    const tPolePara paras = P.PolePara;
    const tPole hists = P.PoleHist;
    const auto komb = P.PolePromKomb[3];
    const auto suma = P.PolePromSuma[4];
    const tParRoz param = P.PoleParRoz[5];
    const tParRoz raw = P.PoleParRoz[6];

    const QString file = docs.filePath(u"beam.dAN"_s);
    ASSERT_TRUE(WriteProjectFile(file));
    VymazCelkovy();
    ASSERT_EQ(P.PolePara[3][1], 0.0);
    ASSERT_TRUE(Form1->StrGrProm->Cells(1, 1).isEmpty());

    // The raw data are binned again behind the waiting notice, and only they.
    std::vector<int> noticeShownFor;
    const auto notice = std::make_unique<TForm32>(nullptr);
    Form32 = notice.get();
    Form32->OnShow = [&](TObject*) { noticeShownFor.push_back(P.AktRowP); };
    // The parametric variable is computed in its window, shown and closed again.
    std::vector<int> parametricShownFor;
    Form26->OnShow = [&](TObject*) { parametricShownFor.push_back(P.AktRowP); };
    ASSERT_TRUE(OtevriProjekt(file));
    Form32->OnShow = nullptr;
    Form26->OnShow = nullptr;
    EXPECT_EQ(noticeShownFor, std::vector<int>{6});
    EXPECT_FALSE(Form32->Visible());
    EXPECT_EQ(parametricShownFor, std::vector<int>{5});
    EXPECT_FALSE(Form26->Visible());
    // Rebuilding the sources is no change of the project.
    EXPECT_FALSE(P.BylaZmenaProjektu);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(P.CelRowP, 6);
    EXPECT_EQ(P.CelRowM, 1);
    EXPECT_EQ(Form1->StrGrModel->Cells(2, 1), u"R-q*K+S+P+D"_s);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(testing::Message() << "variable " << i << " " << texts[i][1].toStdString());
        // The file keeps the type list's item; a constant's table text is the window's
        // own word for it, so the type is compared with the list item.
        // The raw-data note ends with the time it was binned at.
        for (int c = 1; c <= 8; ++c) {
            QString was = texts[i][c], is = P.PoleProm[i][c];
            if (i == 6 && c == 8) {
                was = was.section(u" ( "_s, 0, 0);
                is = is.section(u" ( "_s, 0, 0);
            }
            EXPECT_EQ(is, i == 2 && c == 2 ? u"Const"_s : was) << "text " << c;
        }
        EXPECT_EQ(Form1->StrGrProm->Cells(4, i), texts[i][4]);
        for (int e = 1; e <= HistParaCount; ++e)
            EXPECT_NEAR(P.PolePara[i][e], paras[i][e], 1e-9 * (1 + std::fabs(paras[i][e]))) << "parameter " << e;
        for (int k = 1; k <= MaxTridy; ++k)
            ASSERT_NEAR(P.PoleHist[i][k], hists[i][k], 1e-12) << "class " << k;
    }
    for (int j = 1; j <= 2; ++j)
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(P.PolePromKomb[3][j][k], komb[j][k]);
            EXPECT_EQ(P.PolePromSuma[4][j][k], suma[j][k]);
        }
    EXPECT_EQ(P.PolePromSuma[4][2][8], u"2"_s);
    for (int k = 1; k <= ParRozCount; ++k) {
        EXPECT_EQ(P.PoleParRoz[5][k], param[k]) << "parametric definition " << k;
        EXPECT_EQ(P.PoleParRoz[6][k], raw[k]) << "raw-data definition " << k;
    }
    EXPECT_FALSE(P.BolParaKombSuma);
}

// Inputs a user opens from the histogram folders into a combination and a summation come
// back when the window is opened again and when the saved project is opened.
TEST_F(ProjectRoundTrip, InputsOpenedFromTheHistogramFoldersComeBack)
{
    ProjectData& P = Project();
    const struct {
        const char* type;
        int typeText;
        TInputGrid* grid;
        void (*openInput)();
        void (*compute)();
        TForm* window;
    } windows[] = {
        {"combination", 117, Form10->StrGrKombProm, OtevHistKombClick, VypocetKombClick, Form10},
        {"summation", 118, Form19->StrGrSumaProm, OtevHistSumaClick, VypocetSumaClick, Form19},
    };
    for (int v = 1; v <= 2; ++v) {
        const auto& w = windows[v - 1];
        SCOPED_TRACE(w.type);
        Name(v, v == 1 ? u"K"_s : u"S"_s, QString());
        CBTypPromChange(TextCis(w.typeText));
        for (int r = 1; r <= 2; ++r) {
            w.grid->ClickCell(2, r);
            Dialogs::FileAnswer a;
            a.accepted = true;
            a.fileName = docs.filePath(r == 1 ? u"Histograms/Calculated/resistance.dis"_s
                                              : u"Histograms/Calculated/load.dis"_s);
            dialogs.fileAnswers.push_back(a);
            w.openInput();
            w.grid->SetCells(1, r, u"1"_s);
            if (v == 2)
                w.grid->SetCells(8, r, u"1"_s);  // the weight
        }
        w.compute();
        ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        ASSERT_GT(P.PolePara[v][1], 0.0);
        w.window->Close();

        // The window opened again reads both inputs from their folder.
        CBTypPromDblClick(TextCis(w.typeText));
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        EXPECT_EQ(w.grid->Cells(2, 2), u"load"_s);
        EXPECT_FALSE(w.grid->Cells(5, 2).isEmpty()) << "its class count read again";
        w.window->Close();
    }
    P.CelRowP = 2;
    const tPolePara paras = P.PolePara;
    const QString file = docs.filePath(u"inputs.dAN"_s);
    ASSERT_TRUE(WriteProjectFile(file));
    VymazCelkovy();
    ASSERT_TRUE(OtevriProjekt(file));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(P.PolePromKomb[1][2][2], u"load"_s);
    EXPECT_EQ(P.PolePromSuma[2][2][2], u"load"_s);
    for (int v = 1; v <= 2; ++v)
        for (int e = 1; e <= HistParaCount; ++e)
            EXPECT_NEAR(P.PolePara[v][e], paras[v][e], 1e-9 * (1 + std::fabs(paras[v][e])))
                << "variable " << v << " parameter " << e;
}

// Stored definitions the windows would refuse typed: a CR inside the parametric Eps line,
// a raw-data class count above the tables and an Eps out of range. Reading takes the
// value up to the CR and refuses the others with the windows' messages; closing the
// windows then writes the configuration without a fault.
TEST_F(ProjectRoundTrip, DefinitionsTheWindowsWouldRefuseAreRefusedWhenRead)
{
    BuildProject();
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Ormeta.ini"_s);
    OpenConfig(ini);
    ProjectData& P = Project();
    P.PoleParRoz[5][3] = u"1E-7\rX=1"_s;
    P.PoleParRoz[5][2] = u"2000"_s;
    P.PoleParRoz[6][2] = u"2000"_s;
    P.PoleParRoz[6][3] = u"5"_s;
    const QString file = docs.filePath(u"damaged.dAN"_s);
    ASSERT_TRUE(WriteProjectFile(file));
    VymazCelkovy();
    dialogs.asked.clear();

    EXPECT_NO_THROW(OtevriProjekt(file));
    EXPECT_EQ(Form26->EdEps->Text(), u"1E-7"_s);
    const QStringList texts = messageTexts();
    EXPECT_EQ(texts.count(TextCis(319) + u"1024 !"_s), 2) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(TextCis(329))) << texts.join(u" | "_s).toStdString();
    EXPECT_GE(P.nx2, 1);
    EXPECT_LE(P.nx2, MaxTridy);
    EXPECT_NO_THROW(Form26->Close());
    EXPECT_NO_THROW(Form28->Close());
    EXPECT_NO_THROW(CloseConfig());
    const QByteArray written = testsupport::readFile(ini);
    EXPECT_FALSE(written.contains("X=1")) << written.constData();
    EXPECT_FALSE(written.contains("PocetIntervalu=2000"));
}

TEST_F(ProjectRoundTrip, NewerFileIsRefusedAndMissingFileReported)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"new.dAN"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("POPIS DAT\r\n  Soubor vytvo\xf8" "en ve verzi :  1.99.99.0\r\n");
    f.close();
    EXPECT_FALSE(OtevriProjekt(file));
    ASSERT_EQ(messageTexts().size(), 1);
    // The file's version keeps its blanks, so that it stands under the program's own.
    const QStringList lines = messageTexts().first().split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(u"  1.99.99.0   "_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"  "_s)) << lines[0].toStdString();
    EXPECT_FALSE(OtevriProjekt(dir.filePath(u"none.dAN"_s)));
    EXPECT_EQ(messageTexts().last(), TextCis(27));
}

// tests/data/hostile/version_*.dAN: project files of version "1.22222222.5.0" (its
// number overflowed, and the file was read as an old one) and "1.x.5.0" (read as version
// 0). The first is newer than the program, the second is no version: both are refused
// before anything of the project is read.
TEST_F(ProjectRoundTrip, AVersionBeyondTheIntRangeOrNoVersionIsRefused)
{
    EXPECT_FALSE(OtevriProjekt(testsupport::dataPath(u"hostile/version_overflowing_int.dAN"_s)));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().first().contains(u"1.22222222.5.0"_s)) << messageTexts().first().toStdString();
    EXPECT_FALSE(OtevriProjekt(testsupport::dataPath(u"hostile/version_not_a_number.dAN"_s)));
    ASSERT_EQ(messageTexts().size(), 2);
    EXPECT_EQ(messageTexts().last(), u"'x' is not a valid integer value"_s);
    EXPECT_TRUE(Form1->Nazev->Text().isEmpty()) << "no title read";
}

TEST_F(ProjectRoundTrip, FileEndingAfterTheGroupsReads)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"short.dAN"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Title\r\n1\r\nM\r\nx+1\r\n0\r\n1\r\nx\r\nConst\r\n.dis\r\n2,5\r\n3,5\r\n1\r\n\r\n\r\n\r\n0\r\n");
    f.close();
    ASSERT_TRUE(OtevriProjekt(file));
    const ProjectData& P = Project();
    EXPECT_EQ(Form1->Nazev->Text(), u"Title"_s);
    EXPECT_EQ(P.PolePara[1][2], 2.5);
    EXPECT_EQ(P.PolePara[1][3], 3.5);
    EXPECT_DOUBLE_EQ(P.PolePara[1][4], 2.5e-10);
    EXPECT_EQ(P.PoleHist[1][1], 1.0);
}

// The RUN loads the library from the model-library folder by the name the project gives:
// a name that leads out of that folder is no file of it (text 65 with the path it makes),
// and the project is reset as for an overlong path.
TEST_F(ProjectRoundTrip, ALibraryNameLeadingOutOfItsFolderIsRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"lib.dAN"_s);
    Project().DLLPathName = u"/data/DLL"_s;
    for (const QString& name : {u"../../../../outside/evil.so"_s, u"/tmp/evil.so"_s, u"sub\\evil.so"_s, u"libBeam.so"_s}) {
        SCOPED_TRACE(name.toStdString());
        const bool plain = name == u"libBeam.so"_s;
        ASSERT_TRUE(testsupport::writeFile(file, "Title\r\n1\r\nM\r\nx+1\r\n0\r\n1\r\nx\r\nConst\r\n.dis\r\n2,5\r\n3,5\r\n1\r\n\r\n\r\n" +
                                                     name.toUtf8() + "\r\n0\r\n"));
        dialogs.asked.clear();
        EXPECT_EQ(OtevriProjekt(file), plain);
        if (plain) {
            EXPECT_EQ(Project().MyNazevDLL, u"/data/DLL/libBeam.so"_s);
            continue;
        }
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_EQ(messageTexts().first(), FormatS(TextCis(65), {u"/data/DLL/"_s + name}));
        EXPECT_TRUE(Project().MyNazevDLL.isEmpty());
        EXPECT_EQ(Project().CelRowM, 0);
    }
}

// A histogram is read from the data root joined with the folder a row gives: a folder that
// leads out of the root makes the project damaged (the results file's message, with the
// file), refused before any histogram is read and with nothing of it kept.
TEST_F(ProjectRoundTrip, AFolderLeadingOutOfTheDataRootIsRefused)
{
    const QString file = docs.filePath(u"folder.dAN"_s);
    const QString damaged = u"Invalid property value\r\n\r\n"_s;
    const struct {
        QString folder;
        bool read;
    } cases[] = {
        {u"Histograms/Calculated"_s, true},
        {u"Histograms\\Calculated\\..\\..\\.."_s, false},
        {u"../Histograms/Calculated"_s, false},
        {u".."_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        VymazCelkovy();
        ASSERT_TRUE(testsupport::writeFile(file, "Title\r\n1\r\nZ\r\nR\r\n1\r\n1\r\nR\r\nHistogram\r\nresistance.dis\r\n"
                                                 "\r\n\r\n\r\n" + c.folder.toUtf8() + "\r\n\r\n\r\n0\r\n"));
        dialogs.asked.clear();
        EXPECT_EQ(OtevriProjekt(file), c.read);
        if (c.read) {
            EXPECT_EQ(Project().PoleProm[1][7], c.folder);
            EXPECT_GT(Project().PolePara[1][1], 0) << "the histogram is read";
            continue;
        }
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u" | "_s).toStdString();
        EXPECT_EQ(messageTexts().first(), damaged + QDir::toNativeSeparators(file));
        EXPECT_EQ(Project().CelRowM, 0);
        EXPECT_EQ(Project().CelRowP, 0);
    }
    // tests/data/hostile/project_folder_outside.dAN: the histogram ../../../../outside/victim.
    VymazCelkovy();
    dialogs.asked.clear();
    const QString fixture = testsupport::dataPath(u"hostile/project_folder_outside.dAN"_s);
    EXPECT_FALSE(OtevriProjekt(fixture));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts().first(), damaged + QDir::toNativeSeparators(fixture));
    EXPECT_EQ(Project().CelRowP, 0);
}

// The RUN divides and multiplies by the 2D/3D counts: a project gives them within the
// limits a results file may hold them (a joint histogram of at most 1024 classes, 32 to a
// dimension), or it is refused as damaged.
TEST_F(ProjectRoundTrip, TwoAndThreeDimensionalCountsBeyondTheirLimitsAreRefused)
{
    const QString file = docs.filePath(u"counts.dAN"_s);
    // Poc2D3D, the nine links, nx2D3D, nx2D3Dn2, MaxInd2D3D, Rad2D3D.
    auto write = [&](const QList<qint64>& counts) {
        QByteArray text = "Title\r\n0\r\n0\r\n\r\n0\r\nBol2D-true\r\nBol3D-false\r\n" + QByteArray::number(counts[0]) +
                          "\r\na\r\nb\r\n\r\n";
        for (int k = 1; k <= 9; ++k)
            text += QByteArray::number(counts[k]) + "\r\n";
        text += QByteArray("0\r\n").repeated(12);
        for (int k = 10; k <= 13; ++k)
            text += QByteArray::number(counts[k]) + "\r\n";
        return testsupport::writeFile(file, text);
    };
    const QList<qint64> limits = {3, 255, 1, 0, 2, 2, 0, 0, 0, 0, MaxTridy2D3D, MaxTridy, MaxPromennych + 1, 3};
    ASSERT_TRUE(write(limits));
    ASSERT_TRUE(OtevriProjekt(file));
    EXPECT_EQ(Project().Poc2D3D, 3);
    EXPECT_EQ(Project().Index2D3D[1][1], 255);
    EXPECT_EQ(Project().nx2D3D, MaxTridy2D3D);
    EXPECT_EQ(Project().nx2D3Dn2, MaxTridy);
    EXPECT_EQ(Project().MaxInd2D3D, MaxPromennych + 1);
    EXPECT_EQ(Project().Rad2D3D, 3);

    const qint64 kMin = std::numeric_limits<std::int32_t>::min();
    const qint64 kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* name;
        int at;
        qint64 value;
    } cases[] = {
        {"Poc2D3D", 0, 4},           {"Poc2D3D", 0, kMin},          {"link", 5, 256},
        {"link", 1, -1},             {"nx2D3D", 10, kMax},          {"nx2D3D", 10, MaxTridy2D3D + 1},
        {"nx2D3D", 10, -1},          {"nx2D3Dn2", 11, kMin},        {"nx2D3Dn2", 11, MaxTridy + 1},
        {"MaxInd2D3D", 12, kMax},    {"Rad2D3D", 13, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        QList<qint64> counts = limits;
        counts[c.at] = c.value;
        ASSERT_TRUE(write(counts));
        VymazCelkovy();
        dialogs.asked.clear();
        EXPECT_FALSE(OtevriProjekt(file));
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_EQ(messageTexts().first(), u"Invalid property value\r\n\r\n"_s + QDir::toNativeSeparators(file));
        EXPECT_EQ(Project().nx2D3D, 0);
        EXPECT_EQ(Project().Poc2D3D, 0);
    }
    // tests/data/hostile/project_2d_counts_beyond_int_range.dAN: 2^31 - 1 and -2^31.
    VymazCelkovy();
    dialogs.asked.clear();
    EXPECT_FALSE(OtevriProjekt(testsupport::dataPath(u"hostile/project_2d_counts_beyond_int_range.dAN"_s)));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_FALSE(Project().Bol2D);
    EXPECT_EQ(Project().nx2D3D, 0);
}

// The header's addenda and what follows a reliability function depend on the file's
// version: a file before the zone-1 option leaves it off; after the function the project
// name carries the file's version, and a file before the 2D/3D addenda ends there.
TEST_F(ProjectRoundTrip, FileVersionDecidesTheAddendaAndTheEnd)
{
    // The version says which addenda follow the first marker; lines beyond them up to
    // "DODATKY-KONEC" are passed over, whatever their markers say.
    struct Case {
        const char* version;
        const char* addenda;  // lines between "Doplňky ve verzích" and "DODATKY-KONEC"
        bool zone1;           // BolFxZon1 ticked afterwards (ticked before reading)
        bool bol2D;           // the file's "Bol2D-true" taken
        int group;            // VeFSjeGrupa afterwards
    } const cases[] = {
        {"1.0.68", "verze 1.0.28\r\nFS-false\r\n", false, false, 0},
        {"1.0.68", "verze 1.0.28\r\nFS-false\r\nverze 1.0.70\r\nCestina-true\r\nBolFxZon1-true\r\n", false,
         false, 0},
        {"1.0.75", "verze 1.0.28\r\nFS-false\r\nverze 1.0.70\r\nCestina-true\r\nBolFxZon1-true\r\n", true, false,
         0},
        {"1.1.23", "verze 1.0.28\r\nFS-false\r\nverze 1.0.70\r\nCestina-true\r\nBolFxZon1-true\r\n"
                   "verze 1.1.24\r\n2\r\n",
         true, false, 0},
        {"1.3.99.0", "verze 1.0.28\r\nFS-false\r\nverze 1.0.70\r\nCestina-true\r\nBolFxZon1-false\r\n"
                     "verze 1.1.24\r\n2\r\n",
         false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"v.dAN"_s);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("POPIS DAT\r\n  Soubor vytvo\xf8" "en ve verzi :  ") + c.version +
                "\r\n  Datum :  1.1.2020\r\n  Dopl\xf2ky ve verz\xed" "ch\r\n" + c.addenda + "DODATKY-KONEC\r\n");
        // One model, one constant, no groups; a function whose row 1 is the model and row 2 a
        // constant; then a 2D flag that only a file of the 2D/3D addenda would carry.
        f.write("Title\r\n1\r\nZ\r\nx+1\r\n0\r\n1\r\nx\r\nConst\r\n.dis\r\n2,5\r\n3,5\r\n1\r\n\r\n\r\n\r\n0\r\n");
        f.write("1\r\nG\r\nZ*R\r\nZ\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nR\r\nConst\r\n\r\n4\r\n4\r\n\r\n\r\n\r\n");
        f.write("Bol2D-true\r\nBol3D-false\r\n");
        f.close();
        Form1->BolFxZon1->SetChecked(true);
        Form1->StringGrid3->SetCells(1, 0, u"v.dAN"_s);
        Project().NovyModel = false;  // as the open command leaves it
        Project().NovyProjekt = false;
        Project().VeFSjeGrupa = 0;
        Project().PoleParRoz[3][1] = u"4"_s;
        ASSERT_TRUE(OtevriProjekt(file));
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        EXPECT_EQ(Form1->BolFxZon1->Checked(), c.zone1);
        EXPECT_EQ(Project().VeFSjeGrupa, c.group);
        EXPECT_TRUE(Project().PoleParRoz[3][1].isEmpty()) << "a file after 1.0.37 clears the definitions";
        EXPECT_TRUE(Project().NovyProjekt);
        EXPECT_EQ(Form1->StringGrid3->Cells(1, 0), u"v.dAN  ( version  "_s + QString::fromLatin1(c.version) + u" )"_s);
        EXPECT_EQ(Project().Bol2D, c.bol2D);
        EXPECT_EQ(Form1->StrGrFunSpo->Cells(1, 1), u"G"_s);
        EXPECT_EQ(Project().PoleParaFS[2][2], 4.0);
        // Read, not calculated: nothing to save as results yet.
        EXPECT_FALSE(Form1->SaveVysledky->Enabled());
        EXPECT_FALSE(Form1->Ulozitvysledky1->Enabled());
        EXPECT_TRUE(Form1->OptimVypAnal->Enabled());
        EXPECT_TRUE(Form1->SaveProjekt->Enabled());
        EXPECT_FALSE(Project().NovyModel) << "an opened project is no new model";
    }
}

// The group variables read go into the group window's grid too, row j for variable j of
// each group in turn, in both layouts; a constant's column 8 is emptied there as well.
TEST_F(ProjectRoundTrip, GroupVariableRowsGoIntoTheGroupWindowsGrid)
{
    const auto groupWindow = std::make_unique<TForm8>(nullptr);
    SecondaryWindowGrids().StrGrGrupyProm = groupWindow->StrGrGrupyProm;
    TStringGrid* grid = groupWindow->StrGrGrupyProm;
    const struct {
        const char* version;
        const char* rows;  // group A: U and V, group B: W
        QStringList row1, row2;
    } cases[] = {
        {"1.5.6.5",
         "U\r\nHistogram\r\nresistance.dis\r\n\r\n\r\n\r\nHistograms\\Calculated\r\nn1\r\n"
         "V\r\n\r\n\r\n1,5\r\n2,5\r\n1\r\n\r\nn2\r\n"
         "W\r\nHistogram\r\nload.dis\r\n\r\n\r\n\r\nHistograms\\Calculated\r\nn3\r\n",
         {u"W"_s, u"Histogram"_s, u"load"_s, QString(), QString(), QString(), u"Histograms\\Calculated"_s, u"n3"_s},
         {u"V"_s, QString(), QString(), u"1,5"_s, u"2,5"_s, u"1"_s, QString(), QString()}},
        {"1.4.0.0",
         "U\r\nresistance\r\n\r\n\r\n\r\nHistograms\\Calculated\r\nn1\r\n"
         "V\r\nload\r\n\r\n\r\n\r\nHistograms\\Calculated\r\nn2\r\n"
         "W\r\nload\r\n\r\n\r\n\r\nHistograms\\Calculated\r\nn3\r\n",
         {u"W"_s, u"Histogram"_s, u"load"_s, QString(), QString(), QString(), u"Histograms\\Calculated"_s, u"n3"_s},
         {u"V"_s, u"Histogram"_s, u"load"_s, QString(), QString(), QString(), u"Histograms\\Calculated"_s, u"n2"_s}},
    };
    Form1->VypocetGrup->SetChecked(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"g.dAN"_s);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("POPIS DAT\r\n  Soubor vytvo\xf8" "en ve verzi :  ") + c.version +
                "\r\n  Datum :  1.1.2020\r\n  Dopl\xf2ky ve verz\xed" "ch\r\nverze 1.0.28\r\nFS-false\r\n"
                "verze 1.0.70\r\nCestina-true\r\nBolFxZon1-false\r\nverze 1.1.24\r\n0\r\nDODATKY-KONEC\r\n");
        f.write("Title\r\n1\r\nZ\r\nx+1\r\n0\r\n1\r\nx\r\nConst\r\n.dis\r\n2,5\r\n3,5\r\n1\r\n\r\n\r\n\r\n");
        f.write("2\r\nA\r\nU+V\r\n2\r\nB\r\nW\r\n1\r\n");
        f.write(c.rows);
        f.write("Bol2D-false\r\nBol3D-false\r\n");
        f.close();
        VymazCelkovy();
        ASSERT_TRUE(OtevriProjekt(file));
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        for (int col = 1; col <= 8; ++col) {
            EXPECT_EQ(grid->Cells(col, 1), c.row1[col - 1]) << "row 1, column " << col;
            EXPECT_EQ(grid->Cells(col, 2), c.row2[col - 1]) << "row 2, column " << col;
            EXPECT_EQ(Project().PolePromGrupy[1][2][col], c.row2[col - 1]) << "text " << col;
        }
    }
    SecondaryWindowGrids().StrGrGrupyProm = nullptr;
}

// Files this program writes, and the shipped example, read back to the project they
// describe: a file of the program's is written again as it was read, and any file read,
// written, read and written again gives the same file twice, and the same tables (the
// date and the time a raw-data note carries aside).
TEST_F(ProjectRoundTrip, OwnFilesAndTheExampleReadBackUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(CopyShippedExample());
    BuildProject();
    ProjectData& P = Project();
    // A group of a histogram file and a constant, which the reliability function uses.
    P.CelRowG = 1;
    Form1->StrGrGrupy->SetCells(1, 1, u"G"_s);
    Form1->StrGrGrupy->SetCells(2, 1, u"U+V"_s);
    P.PoleParaB1[1][7] = 2;
    P.PolePromGrupy[1][1][1] = u"U"_s;
    P.PolePromGrupy[1][1][2] = u"Histogram"_s;
    P.PolePromGrupy[1][1][3] = u"load"_s;
    P.PolePromGrupy[1][1][7] = u"Histograms/Calculated"_s;
    P.PolePromGrupy[1][2][1] = u"V"_s;
    P.PolePromGrupy[1][2][4] = u"1,5"_s;
    P.PolePromGrupy[1][2][5] = u"2,5"_s;
    P.VeFSjeGrupa = 1;
    Form1->BolFxZon1->SetChecked(true);
    Form1->ChB_FS->SetChecked(true);
    const QString own = docs.filePath(u"own.dAN"_s);
    ASSERT_TRUE(WriteProjectFile(own));

    const auto withoutDate = [](QStringList lines) {
        if (lines.size() > 2)
            lines.removeAt(2);
        for (QString& line : lines)
            line = line.section(u" ( "_s, 0, 0);
        return lines.join(u'\n').toStdString();
    };
    const struct {
        const char* name;
        QString file;
        bool czech;  // the user's language
        bool same;   // written again as it was (the example's rows gain their limits)
    } cases[] = {
        {"written by the program", own, true, true},
        {"shipped example", docs.filePath(u"Ormeta/Examples/beam.dAN"_s), false, false},
    };
    Form1->VypocetGrup->SetChecked(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.czech ? CestinaClick() : AnglictinaClick();
        QStringList first, second;
        const QString again = docs.filePath(u"again.dAN"_s);
        VymazCelkovy();
        ASSERT_TRUE(OtevriProjekt(c.file));
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        const tPoleProm texts = P.PoleProm;
        const tPolePara paras = P.PolePara;
        const auto groups = P.PolePromGrupy;
        const int veFs = P.VeFSjeGrupa;
        ASSERT_TRUE(WriteProjectFile(again));
        ASSERT_TRUE(ReadProjectFileLines(again, first));
        VymazCelkovy();
        ASSERT_TRUE(OtevriProjekt(again));
        ASSERT_TRUE(WriteProjectFile(again));
        ASSERT_TRUE(ReadProjectFileLines(again, second));
        if (c.same) {
            QStringList source;
            ASSERT_TRUE(ReadProjectFileLines(c.file, source));
            EXPECT_EQ(withoutDate(source), withoutDate(first));
        }
        EXPECT_EQ(withoutDate(first), withoutDate(second));
        EXPECT_EQ(P.VeFSjeGrupa, veFs);
        for (int i = 1; i <= P.CelRowP; ++i)
            for (int col = 1; col <= 8; ++col)
                EXPECT_EQ(P.PoleProm[i][col].section(u" ( "_s, 0, 0), texts[i][col].section(u" ( "_s, 0, 0))
                    << "variable " << i << ", text " << col;
        for (int i = 1; i <= P.CelRowP; ++i)
            for (int e = 1; e <= HistParaCount; ++e)
                EXPECT_NEAR(P.PolePara[i][e], paras[i][e], 1e-9 * (1 + std::fabs(paras[i][e])));
        for (int j = 1; j <= 2; ++j)
            for (int col = 1; col <= 8; ++col)
                EXPECT_EQ(P.PolePromGrupy[1][j][col], groups[1][j][col]);
    }
    CestinaClick();
}

TEST_F(ProjectRoundTrip, OlderReliabilityFunctionLayoutReadsTheOtherRowUpToTheModelWord)
{
    const QString file = docs.filePath(u"old.dAN"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // No header: the oldest layout. One model, one constant, no groups; then the function
    // G = Z*R whose row 1 carries the model and row 2 the histogram file "resistance".
    f.write("Title\r\n1\r\nZ\r\nx+1\r\n0\r\n1\r\nx\r\nConst\r\n.dis\r\n2,5\r\n3,5\r\n1\r\n\r\n\r\n\r\n0\r\n");
    f.write("1\r\nG\r\nZ*R\r\nR\r\nresistance.dis\r\n\r\n\r\n\r\nHistograms/Calculated\r\nnote\r\n");
    f.write(CodePage::FromUnicode(TextCis(119)) + "\r\nZ\r\nBol2D-false\r\nBol3D-false\r\n");
    f.close();

    ASSERT_TRUE(OtevriProjekt(file));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    const ProjectData& P = Project();
    EXPECT_EQ(P.AktRowFSV, 1);
    EXPECT_EQ(Form1->StrGrFunSpo->Cells(1, 1), u"G"_s);
    EXPECT_EQ(P.PolePromFS[1][1], u"Z"_s);
    EXPECT_TRUE(P.PolePromFS[1][2].isEmpty());
    const QStringList row2 = {u"R"_s, u"Histogram"_s, u"resistance"_s};
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(P.PolePromFS[2][c], row2[c - 1]) << "column " << c;
    EXPECT_EQ(P.PolePromFS[2][8], u"note"_s);
    EXPECT_EQ(P.PoleParaFS[2][1], 4.0) << "the histogram file is read into the function's row";
}

// Histogram files whose names have points of their own ("resistance.v2.dis") are found
// again: only the ".dis" the writer adds comes off when the project is read.
// A variable's file read again marks the row pure when the histogram read last was pure,
// also when this file was refused after its type line (the row stays without histogram).
TEST_F(ProjectRoundTrip, APureHistogramFileMarksItsRow)
{
    const QString folder = docs.filePath(u"Histograms/Calculated/"_s);
    const auto dis = [&](const char* name, const char* type, const char* frequencies) {
        return testsupport::writeFile(folder + QString::fromLatin1(name) + u".dis"_s,
                                      QByteArray("[Description]\r\nX\r\n[Parameters]\r\nType=") + type +
                                          "\r\nMin=1\r\nMax=5\r\nBins=5\r\nTotal=10\r\n[Bins]\r\n" + frequencies);
    };
    ASSERT_TRUE(dis("pure", "Pure Discrete", "1\r\n2\r\n4\r\n2\r\n1\r\n"));
    ASSERT_TRUE(dis("discrete", "Discrete", "1\r\n2\r\n4\r\n2\r\n1\r\n"));
    ASSERT_TRUE(dis("pure_bad_sum", "Pure Discrete", "1\r\n2\r\n4\r\n2\r\n2\r\n"));
    const struct {
        const char* file;
        QString mark;
        bool refused;
    } cases[] = {
        {"pure", u"1"_s, false},
        {"discrete", QString(), false},
        {"pure_bad_sum", u"1"_s, true},
    };
    ProjectData& P = Project();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        VymazCelkovy();
        dialogs.asked.clear();
        P.CelRowM = 1;
        Form1->StrGrModel->SetCells(1, 1, u"Z"_s);
        Form1->StrGrModel->SetCells(2, 1, u"X*2"_s);
        Name(1, u"X"_s, u"Histogram"_s);
        Form1->StrGrProm->SetCells(3, 1, QString::fromLatin1(c.file));
        Form1->StrGrProm->SetCells(7, 1, u"Histograms/Calculated"_s);
        P.CelRowP = 1;
        const QString file = docs.filePath(u"pure.dAN"_s);
        ASSERT_TRUE(WriteProjectFile(file));
        VymazCelkovy();
        ASSERT_TRUE(OtevriProjekt(file));
        EXPECT_EQ(!messageTexts().isEmpty(), c.refused) << messageTexts().join(u" | "_s).toStdString();
        EXPECT_EQ(P.PoleProm[1][9], c.mark);
        EXPECT_EQ(P.PoleProm[1][3].isEmpty(), c.refused);
    }
}

TEST_F(ProjectRoundTrip, HistogramNamesWithPointsNameTheirFilesAgain)
{
    const QString folder = docs.filePath(u"Histograms/Calculated/"_s);
    ASSERT_TRUE(QFile::copy(folder + u"resistance.dis"_s, folder + u"resistance.v2.dis"_s));
    ASSERT_TRUE(QFile::copy(folder + u"load.dis"_s, folder + u"load.1.5kN.dis"_s));
    ProjectData& P = Project();
    P.CelRowM = 1;
    Form1->StrGrModel->SetCells(1, 1, u"Z"_s);
    Form1->StrGrModel->SetCells(2, 1, u"R-K"_s);
    Name(1, u"R"_s, u"Histogram"_s);
    P.FileName1 = folder + u"resistance.v2.dis"_s;
    OpenSoubor();
    ASSERT_TRUE(P.NeniChybaDat);
    Form1->StrGrProm->SetCells(3, 1, u"resistance.v2"_s);
    Form1->StrGrProm->SetCells(7, 1, u"Histograms/Calculated"_s);
    for (int c = 1; c <= 8; ++c)
        P.PoleProm[1][c] = Form1->StrGrProm->Cells(c, 1);
    Name(2, u"K"_s, QString());
    P.PolePara[2][7] = 2;
    for (int j = 1; j <= 2; ++j) {
        P.PolePromKomb[2][j][1] = u"1"_s;
        P.PolePromKomb[2][j][2] = j == 1 ? u"load.1.5kN"_s : u"resistance.v2"_s;
        P.PolePromKomb[2][j][6] = u"Histograms/Calculated"_s;
    }
    CBTypPromChange(TextCis(117));
    VypocetKombClick();
    P.CelRowP = 2;
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    const tPolePP resistance = P.PolePara[1];
    const tPolePP combination = P.PolePara[2];

    const QString file = docs.filePath(u"points.dAN"_s);
    ASSERT_TRUE(WriteProjectFile(file));
    VymazCelkovy();
    ASSERT_TRUE(OtevriProjekt(file));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(Form1->StrGrProm->Cells(3, 1), u"resistance.v2"_s);
    EXPECT_EQ(P.PoleProm[1][3], u"resistance.v2"_s);
    EXPECT_EQ(P.PolePromKomb[2][1][2], u"load.1.5kN"_s);
    for (int e = 1; e <= 6; ++e) {
        EXPECT_DOUBLE_EQ(P.PolePara[1][e], resistance[e]) << "parameter " << e;
        EXPECT_DOUBLE_EQ(P.PolePara[2][e], combination[e]) << "parameter " << e;
    }
}

TEST_F(ProjectRoundTrip, ShippedExampleOpensWithItsCombinationComputed)
{
    ASSERT_NO_FATAL_FAILURE(CopyShippedExample());
    ASSERT_TRUE(OtevriProjekt(docs.filePath(u"Ormeta/Examples/beam.dAN"_s)));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    const ProjectData& P = Project();
    EXPECT_EQ(P.CelRowM, 1);
    EXPECT_EQ(P.CelRowP, 2);
    EXPECT_EQ(P.PolePara[1][1], 16.0);
    EXPECT_GT(P.PolePara[2][1], 1.0) << "the load effect is combined again";
    double sum = 0;
    for (int k = 1; k <= MaxTridy; ++k)
        sum += P.PoleHist[2][k];
    EXPECT_NEAR(sum, 1.0, 1e-9);
    EXPECT_NEAR(P.PolePara[2][2], 80, 15) << "dead plus live load starts near 60 + 20";
}

TEST_F(ProjectRoundTrip, GroupsAreCalculatedAgainAfterReadingWhenAskedFor)
{
    ProjectData& P = Project();
    ASSERT_NO_FATAL_FAILURE(ModelOverResistance(u"R-G"_s));
    Name(2, u"G"_s, TextCis(120));
    P.CelRowP = 2;
    // Group G = U+V over two histogram files.
    P.CelRowG = 1;
    Form1->StrGrGrupy->SetCells(1, 1, u"G"_s);
    Form1->StrGrGrupy->SetCells(2, 1, u"U+V"_s);
    P.PoleParaB1[1][7] = 2;
    const char* files[] = {"resistance", "load"};
    for (int j = 1; j <= 2; ++j) {
        tRadekProm& t = P.PolePromGrupy[1][j];
        t[1] = j == 1 ? u"U"_s : u"V"_s;
        t[2] = u"Histogram"_s;
        t[3] = QString::fromLatin1(files[j - 1]);
        t[7] = u"Histograms/Calculated"_s;
    }
    const QString file = docs.filePath(u"group.dAN"_s);
    ASSERT_TRUE(WriteProjectFile(file));
    // The same project with a 2D dependence of the project's first variable: its block
    // follows the groups. The groups are calculated before it is taken, so it cannot put
    // the project's dependent values into a group's variables.
    const QString file2D = docs.filePath(u"group2D.dAN"_s);
    {
        QByteArray text = testsupport::readFile(file);
        const QByteArray plain = "Bol2D-false\r\nBol3D-false\r\n";
        ASSERT_TRUE(text.endsWith(plain));
        text.chop(plain.size());
        text += "Bol2D-true\r\nBol3D-false\r\n2\r\nU\r\nV\r\n\r\n";
        text += "1\r\n1\r\n0\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";            // Index2D3D: slot 1 dependent
        text += "1000\r\n2000\r\n1000\r\n500\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";  // MinMax2D3D
        for (int i = 0; i < 2 * (7 + MaxTridy); ++i)
            text += "0\r\n";
        text += "2\r\n4\r\n1\r\n1\r\n";  // nx2D3D, nx2D3Dn2, MaxInd2D3D, Rad2D3D
        ASSERT_TRUE(testsupport::writeFile(file2D, text));
    }

    GroupVariableSources sources;
    const SeamGuard<IGroupSources> groupSeam(&sources);
    const SeamGuard<IGroupVariableRebuild> rebuildSeam(&sources);
    testsupport::RunWindowsRecorder runWindows;
    double plainMin = 0;
    for (const auto& [recalculate, with2D] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        SCOPED_TRACE(recalculate ? (with2D ? "recalculated, 2D block" : "recalculated") : "as read");
        VymazCelkovy();
        Nastav2D3D();
        runWindows.reset();
        ResetRunState();
        RunPacing() = RunPacingSettings{};
        // Headless, the RUN sees the group grid through the engine's record.
        runWindows.record.groups[1][0] = u"1"_s;
        runWindows.record.groups[1][1] = u"G"_s;
        runWindows.record.groups[1][2] = u"U+V"_s;
        Form1->VypocetGrup->SetChecked(recalculate);
        ASSERT_TRUE(OtevriProjekt(with2D ? file2D : file));
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        EXPECT_EQ(P.VyslHistB1[1], recalculate);
        if (recalculate && !with2D) {
            EXPECT_GT(P.PoleParaB1[1][1], 1.0);
            EXPECT_EQ(P.PoleProm[2][3], TextCis(123)) << "the group's result is G's histogram";
            double sum = 0;
            for (int k = 1; k <= MaxTridy; ++k)
                sum += P.PoleHist[2][k];
            EXPECT_NEAR(sum, 1.0, 1e-9);
            plainMin = P.PoleParaB1[1][2];
        }
        if (with2D) {
            EXPECT_TRUE(P.Bol2D);
            EXPECT_EQ(P.PoleParaB1[1][2], plainMin) << "the group's result is that of U+V alone";
        }
        EXPECT_FALSE(P.BolVypGrup);
        EXPECT_EQ(P.AktRowG, 0);
        EXPECT_TRUE(Form1->RadButModel->Checked());
    }
}

TEST_F(ProjectRoundTrip, ShippedExampleRunsToTheFailureProbabilityOfItsHistograms)
{
    ASSERT_NO_FATAL_FAILURE(CopyShippedExample());
    ASSERT_TRUE(OtevriProjekt(docs.filePath(u"Ormeta/Examples/beam.dAN"_s)));
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();

    testsupport::RunWindowsRecorder runWindows;
    ResetRunState();
    RunPacing() = RunPacingSettings{};
    runWindows.record.fileGrid[1][0] = u"beam.dAN"_s;
    RunModeluClick();
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();

    // Z = R - E over every pair of classes: below zero counts whole, at zero half.
    const ProjectData& P = Project();
    const int r = P.PoleProm[1][1] == u"R"_s ? 1 : 2, e = 3 - r;
    ASSERT_EQ(P.PoleProm[e][1], u"E"_s);
    auto value = [&](int v, int i) { return P.PolePara[v][2] + (i - 1) * P.PolePara[v][5]; };
    double pf = 0, total = 0;
    for (int i = 1; i <= int(P.PolePara[r][1]); ++i)
        for (int j = 1; j <= int(P.PolePara[e][1]); ++j) {
            const double p = P.PoleHist[r][i] * P.PoleHist[e][j];
            const double z = value(r, i) - value(e, j);
            pf += z < 0 ? p : z == 0 ? p / 2 : 0;
            total += p;
        }
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_GT(pf, 1e-6) << "the heaviest live loads exceed the weakest resistance";
    EXPECT_LT(pf, 0.01);
    EXPECT_NEAR(RunGlobals().pf0, pf, 1e-12);
    // The result histogram holds all of the probability.
    double sum = 0;
    for (int i = 1; i <= int(P.PoleParaVysl[1][1]); ++i)
        sum += P.PoleVysl[1][i];
    EXPECT_NEAR(sum, 1.0, 1e-9);
}

TEST_F(ProjectRoundTrip, AFormulaNestedTooDeepOpensAndItsRunStopsWithItsModelsMessage)
{
    // tests/data/hostile/formula_nested_40000_deep.dAN: the shipped example whose model
    // is nested 40,000 parentheses deep (80 KB). Its RUN overflowed the stack; it now
    // stops at the first evaluation with one message naming the model.
    ASSERT_NO_FATAL_FAILURE(CopyShippedExample());
    const QString file = docs.filePath(u"Ormeta/Examples/deep.dAN"_s);
    ASSERT_TRUE(QFile::copy(testsupport::dataPath(u"hostile/formula_nested_40000_deep.dAN"_s), file));
    ASSERT_TRUE(OtevriProjekt(file));
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).left(300).toStdString();
    ASSERT_EQ(Form1->StrGrModel->Cells(2, 1).size(), 80003) << "read whole";

    testsupport::RunWindowsRecorder runWindows;
    ResetRunState();
    RunPacing() = RunPacingSettings{};
    runWindows.record.fileGrid[1][0] = u"deep.dAN"_s;
    RunModeluClick();
    ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u" | "_s).left(600).toStdString();
    const QString text = messageTexts().first();
    EXPECT_TRUE(text.contains(TextCis(124))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(u"Z = (((("_s)) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(u"Závorky vnořeny hlouběji než 1000 úrovní !"_s)) << text.left(600).toStdString();
    EXPECT_EQ(Project().PoleVysl[1][1], 0.0) << "nothing computed";
}

}  // namespace

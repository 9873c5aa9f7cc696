// The 3D reliability-function window: block sums of a small Pole3D computed by hand, the
// edge rows that must not wipe out the first block row, the block-size boxes, and the
// window driven headless from its opening to its close.
#include "chart/canvas/Bitmap.h"

#include "ui/ProgramStart.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/series/Surface.h"
#include "chart/support/RenderFixture.h"
#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "support/TestSupport.h"
#include "ui/ReliabilityChart3D.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace ReliabilityChart3D;

// Rows are classes of variable 1, columns of variable 2; negative entries fail.
//        j=1    j=2    j=3
// i=1   0.10  -0.05   0.02
// i=2   0.08   0.04  -0.01
// i=3  -0.20  -0.10   0.03
// i=4   0.06   0.05   0.07
TPole3D SmallPole()
{
    const float v[4][3] = {{0.10f, -0.05f, 0.02f}, {0.08f, 0.04f, -0.01f}, {-0.20f, -0.10f, 0.03f}, {0.06f, 0.05f, 0.07f}};
    TPole3D p;
    p.SetLength(5, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 3; ++j)
            p(i, j) = v[i - 1][j - 1];
    return p;
}

const Layout kSmall{4, 3, 10, 1, 100, 102, 1};

struct Expected {
    double x, y, z;
    int step;
};

std::vector<Expected> AddedOf(const std::vector<Point>& points)
{
    std::vector<Expected> out;
    for (const Point& p : points)
        if (p.Added)
            out.push_back({p.X, p.Y, p.Z, p.Step});
    return out;
}

void ExpectPoints(const std::vector<Point>& points, const std::vector<Expected>& want, const char* name)
{
    const std::vector<Expected> got = AddedOf(points);
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_DOUBLE_EQ(got[k].x, want[k].x) << name << " point " << k;
        EXPECT_NEAR(got[k].y, want[k].y, 1e-6) << name << " point " << k;
        EXPECT_DOUBLE_EQ(got[k].z, want[k].z) << name << " point " << k;
        EXPECT_EQ(got[k].step, want[k].step) << name << " point " << k;
    }
}

TEST(Rf3DBlocks, SumsOfTwoByTwoBlocksByHand)
{
    const TPole3D pole = SmallPole();
    struct Case {
        const char* name;
        Surface which;
        Options options;
        std::vector<Expected> added;
    };
    const Case cases[] = {
        // Full blocks at Z 100; the rest along variable 2 (column 3) at Z 102; the corner
        // (no rows left, column 3) at X 14. The edge rows stand where block points are
        // and are left out.
        {"RF", Surface::Reliability, {2, 2, true, true},
         {{10, 0.22, 100, 1}, {12, 0.11, 100, 1}, {10, 0.02, 102, 2}, {12, 0.10, 102, 2}, {14, 0, 102, 4}}},
        {"pf", Surface::Failure, {2, 2, true, true}, {{10, 0.05, 100, 1}, {12, 0.30, 100, 1}, {10, 0.01, 102, 2}}},
        // With the RF box disabled the failure surface gets its edge rows where it has no
        // point of its own.
        {"pf with edges", Surface::Failure, {2, 2, true, false},
         {{10, 0.05, 100, 1}, {12, 0.30, 100, 1}, {10, 0.01, 102, 2}, {12, 0.000001, 102, 6}}},
    };
    for (const Case& c : cases)
        ExpectPoints(BlockPoints(c.which, pole, kSmall, c.options), c.added, c.name);
}

// Single-class blocks: every pair is a point, and the edge rows only fill the places
// where no pair point stands; they used to replace the first row's values with 0.
TEST(Rf3DBlocks, SingleClassBlocksKeepTheFirstRow)
{
    const TPole3D pole = SmallPole();
    const std::vector<Point> points = BlockPoints(Surface::Reliability, pole, kSmall, {1, 1, true, true});
    std::vector<Expected> edges;
    int pairsAtZ1 = 0;
    for (const Point& p : points) {
        EXPECT_TRUE(p.Step == 1 || p.Step >= 5) << "no rests for blocks of one class";
        if (p.Added && p.Step == 1 && p.Z == 100)
            ++pairsAtZ1;
        if (p.Added && p.Step >= 5)
            edges.push_back({p.X, p.Y, p.Z, p.Step});
    }
    EXPECT_EQ(pairsAtZ1, 3) << "rows 1, 2 and 4 of column 1 (row 3 fails with nothing outside)";
    // Only where the failing pairs (3, 1) and (2, 3) left no point.
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_DOUBLE_EQ(edges[0].x, 12);
    EXPECT_DOUBLE_EQ(edges[0].z, 100);
    EXPECT_DOUBLE_EQ(edges[1].x, 11);
    EXPECT_DOUBLE_EQ(edges[1].z, 102);
    const std::vector<Expected> added = AddedOf(points);
    ASSERT_FALSE(added.empty());
    EXPECT_NEAR(added[0].y, 0.10, 1e-6) << "pair (1, 1) keeps its probability";
}

TEST(Rf3DBlocks, RestsAlongBothVariables)
{
    TPole3D pole;
    pole.SetLength(11, 11);
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j)
            pole(i, j) = 0.01f;
    const Layout layout{10, 10, 0, 1, 0, 9, 1};
    const std::vector<Point> rf = BlockPoints(Surface::Reliability, pole, layout, {3, 10, true, true});
    std::vector<Expected> steps2, steps3;
    for (const Expected& e : AddedOf(rf)) {
        if (e.step == 2)
            steps2.push_back(e);
        if (e.step == 3)
            steps3.push_back(e);
        EXPECT_NE(e.step, 4) << "M is a multiple of bz: no corner";
    }
    // An empty column range along variable 2: three points of sum 0 at Z = z1 + 10·h2.
    ASSERT_EQ(steps2.size(), 3u);
    for (const Expected& e : steps2) {
        EXPECT_DOUBLE_EQ(e.y, 0);
        EXPECT_DOUBLE_EQ(e.z, 10);
    }
    ASSERT_EQ(steps3.size(), 1u);
    EXPECT_DOUBLE_EQ(steps3[0].x, 9);
    EXPECT_DOUBLE_EQ(steps3[0].z, 0);
    EXPECT_NEAR(steps3[0].y, 0.10, 1e-6) << "row 10 over all ten columns";
    const std::vector<Point> pf = BlockPoints(Surface::Failure, pole, layout, {3, 10, true, true});
    EXPECT_TRUE(AddedOf(pf).empty()) << "nothing fails";
}

TEST(Rf3DBlocks, UntickedFailureBoxKeepsFullBlocksThatFailEntirely)
{
    TPole3D pole;
    pole.SetLength(4, 4);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            pole(i, j) = -0.1f;  // everything fails
    const Layout layout{3, 3, 0, 1, 0, 2, 1};
    const std::vector<Point> ticked = BlockPoints(Surface::Reliability, pole, layout, {2, 2, true, true});
    const std::vector<Point> unticked = BlockPoints(Surface::Reliability, pole, layout, {2, 2, false, true});
    int fullTicked = 0, fullUnticked = 0, rests = 0;
    for (const Point& p : ticked)
        fullTicked += p.Added && p.Step == 1;
    for (const Point& p : unticked) {
        fullUnticked += p.Added && p.Step == 1;
        rests += p.Added && p.Step >= 2 && p.Step <= 4;
    }
    EXPECT_EQ(fullTicked, 0);
    EXPECT_EQ(fullUnticked, 1);
    EXPECT_EQ(rests, 0) << "failing rests stay out";
}

TEST(Rf3DBlocks, BlockSizeTexts)
{
    const struct {
        const char* text;
        int size;
        bool reset;
    } cases[] = {{"10", 10, false}, {"3", 3, false}, {" 4 ", 4, false}, {"0", 10, true},
                 {"", 10, true},    {"abc", 10, true}, {"-2", 10, true}, {"2.5", 10, true}};
    for (const auto& c : cases) {
        bool reset = !c.reset;
        EXPECT_EQ(BlockSize(QString::fromUtf8(c.text), reset), c.size) << c.text;
        EXPECT_EQ(reset, c.reset) << c.text;
    }
}

class Rf3DWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        duz::charttest::EnsureChartEnvironment();
        uitest::CreateMainWindows();
        OpenConfig(dir.filePath(QStringLiteral("Ormeta.INI")));
        chart = std::make_unique<duz::TChart>();
        SetChartProvider([this] { return chart.get(); });
        InstallReliabilityChart3D();
        responder.defaultMessageAnswer = 1;
        Chartable();
        Form18->EdDX->SetText(QStringLiteral("2"));
        Form18->EdDY->SetText(QStringLiteral("2"));
    }
    // A function of two variables with its surface computed.
    void Chartable()
    {
        ProjectData& P = Project();
        P.Pole3D = SmallPole();
        P.PoleParaFS[1][1] = 4;
        P.PoleParaFS[1][2] = 10;
        P.PoleParaFS[1][3] = 13;
        P.PoleParaFS[1][5] = 1;
        P.PoleParaFS[2][1] = 3;
        P.PoleParaFS[2][2] = 100;
        P.PoleParaFS[2][3] = 102;
        P.PoleParaFS[2][5] = 1;
        P.PoleParaVyslFS[2] = -0.5;
        P.PoleParaVyslFS[3] = 0.5;
        P.Show3D = true;
        P.VyslHistFS = true;
        P.CelRowFS = 2;
        Form1->StrGrFunSpo->SetCells(1, 1, QStringLiteral("G"));
        Form1->StrGrFunSpo->SetCells(2, 1, QStringLiteral("R-S"));
        Form1->StrGrFunSpoProm->SetCells(1, 1, QStringLiteral("R"));
        Form1->StrGrFunSpoProm->SetCells(1, 2, QStringLiteral("S"));
    }
    void TearDown() override
    {
        SetChartProvider({});
        chart.reset();
        CloseConfig();
        DestroyForms();
        ResetApplication();
        Form1 = nullptr;
    }
    int Points(duz::TSurfaceSeries* s) const { return s ? s->Count() : -1; }

    QTemporaryDir dir;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
    std::unique_ptr<duz::TChart> chart;
};

TEST_F(Rf3DWindowTest, OpeningRefusesWhatCannotBeCharted)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        int text;
        QString caption;
    };
    const Case cases[] = {
        {"no function", [] { Form1->StrGrFunSpo->SetCells(1, 1, QString()); }, 100, TextCis(3)},
        {"not calculated", [] { Project().VyslHistFS = false; }, 182, TextCis(2)},
        {"no surface", [] { Project().Show3D = false; }, 182, TextCis(2)},
        {"one variable", [] { Project().CelRowFS = 1; }, 183, TextCis(3)},
    };
    for (const Case& c : cases) {
        Chartable();
        responder.asked.clear();
        c.spoil();
        Graf3DClick();
        const auto messages = responder.messages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, TextCis(c.text)) << c.name;
        EXPECT_EQ(messages[0].caption, c.caption) << c.name;
        EXPECT_FALSE(Form18->Visible()) << c.name;
        EXPECT_TRUE(Form1->Enabled()) << c.name;
    }
}

TEST_F(Rf3DWindowTest, OpeningFillsBothSurfacesAndTheTexts)
{
    Graf3DClick();
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_TRUE(Form18->Visible());
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_FALSE(Form2->Enabled());
    Charts& c = Chart();
    ASSERT_NE(c.Series1, nullptr);
    EXPECT_EQ(Points(c.Series1), 3);
    EXPECT_EQ(Points(c.Series2), 5);
    EXPECT_TRUE(c.Series2->IrregularGrid());
    EXPECT_EQ(c.Series1->StartColor(), 0xFFFFFF);
    EXPECT_EQ(c.Series1->EndColor(), 0x0000FF);
    EXPECT_EQ(c.Series2->StartColor(), 0xFF0000);
    EXPECT_EQ(c.Series2->PaletteSteps(), 32);
    EXPECT_EQ(c.Series2->Pen()->Color(), 0x800000) << "blocks of more than one class: navy grid lines";
    EXPECT_EQ(Form18->Chart1->Title, (QStringList{QStringLiteral("G = R-S")}));
    EXPECT_EQ(Form18->LabdX->Caption(), QStringLiteral("d X ( R )"));
    EXPECT_EQ(Form18->LabDY->Caption(), QStringLiteral("d Y ( S )"));
    EXPECT_EQ(Form18->Label4->Caption(), QStringLiteral("Z : G"));
    EXPECT_EQ(Form18->EdDX->Hint(), TextCis(204) + QStringLiteral("R"));
    EXPECT_TRUE(Form18->BitBtn2->Hint().contains(QStringLiteral("( R ), Y ( S )")));
    EXPECT_TRUE(Form18->CheBoPorucha->Checked());
    EXPECT_TRUE(Form18->CheBoGraf_FS->Checked());
    EXPECT_EQ(chart->View3DOptions()->Rotation(), 302);
}

// EdDY holds the block size of variable 1 and EdDX that of variable 2, across their labels.
TEST_F(Rf3DWindowTest, BlockSizesAreReadAcrossTheBoxLabels)
{
    Graf3DClick();
    Charts& c = Chart();
    Form18->EdDX->SetText(QStringLiteral("1"));
    Form18->EdDY->SetText(QStringLiteral("3"));
    // bx = 3, bz = 1: one full block of rows 1-3 per class of variable 2, the empty rest
    // along variable 2 at Z 103, and row 4 alone per class at X 13.
    ASSERT_EQ(Points(c.Series2), 7);
    std::vector<double> xs, ys, zs;
    for (int i = 0; i < c.Series2->Count(); ++i) {
        xs.push_back(c.Series2->GetxValue(i));
        ys.push_back(c.Series2->GetyValue(i));
        zs.push_back(c.Series2->GetZValue(i));
    }
    EXPECT_EQ(xs, (std::vector<double>{10, 10, 10, 10, 13, 13, 13}));
    EXPECT_EQ(zs, (std::vector<double>{100, 101, 102, 103, 100, 101, 102}));
    const std::vector<double> sums{0.18, 0.04, 0.05, 0, 0.06, 0.05, 0.07};
    for (std::size_t k = 0; k < sums.size(); ++k)
        EXPECT_NEAR(ys[k], sums[k], 1e-6) << "point " << k;
}

// The editor offers no Delete for the two surfaces; one freed another way (a type change)
// is made again by the next redraw.
TEST_F(Rf3DWindowTest, AFreedSurfaceIsMadeAgain)
{
    Graf3DClick();
    Charts& c = Chart();
    ASSERT_NE(c.Series1, nullptr);
    EXPECT_TRUE(c.Series1->Style & duz::tssDenyDelete);
    EXPECT_TRUE(c.Series2->Style & duz::tssDenyDelete);
    delete c.Series1;
    EXPECT_EQ(c.Series1, nullptr);
    EXPECT_EQ(chart->SeriesCount(), 1);
    Form18->CheBoPorucha->SetChecked(false);
    Form18->CheBoPorucha->SetChecked(true);
    ASSERT_NE(c.Series1, nullptr);
    EXPECT_EQ(Points(c.Series1), 3);
    EXPECT_EQ(c.Series1->ParentChart(), chart.get());
    EXPECT_EQ(chart->SeriesCount(), 2);
}

TEST_F(Rf3DWindowTest, UnusableBlockSizeIsPutBackToTen)
{
    Graf3DClick();
    for (const char* text : {"", "0", "x", "-3"}) {
        Form18->EdDY->SetText(QString::fromUtf8(text));
        EXPECT_EQ(Form18->EdDY->Text(), QStringLiteral("10")) << text;
    }
    // bz = 10 > M: no full block, the rests carry everything.
    EXPECT_GT(Points(Chart().Series2), 0);
}

TEST_F(Rf3DWindowTest, CheckBoxesChooseTheSurfaces)
{
    Graf3DClick();
    Charts& c = Chart();
    Form18->CheBoPorucha->SetChecked(false);
    EXPECT_EQ(Form18->CheBoPorucha->Hint(), TextCis(291));
    EXPECT_EQ(Points(c.Series1), 0);
    EXPECT_EQ(Points(c.Series2), 5);
    Form18->CheBoGraf_FS->SetChecked(false);
    EXPECT_EQ(Form18->CheBoGraf_FS->Hint(), TextCis(293));
    EXPECT_EQ(Points(c.Series2), 0);
    Form18->CheBoPorucha->SetChecked(true);
    EXPECT_EQ(Form18->CheBoPorucha->Hint(), TextCis(290));
    EXPECT_EQ(Points(c.Series1), 3);

    // Opened again with the RF box left clear: ticking it again gives it its ticked hint.
    Form18->Close();
    Graf3DClick();
    EXPECT_TRUE(Form18->CheBoGraf_FS->Checked());
    EXPECT_EQ(Form18->CheBoGraf_FS->Hint(), TextCis(292));
    EXPECT_EQ(Form18->CheBoPorucha->Hint(), TextCis(290));
}

TEST_F(Rf3DWindowTest, ClosingEnablesTheWindowBelowAndStoresTheBoxes)
{
    Form2->Show();
    Graf3DClick();
    Form18->EdDX->SetText(QStringLiteral("3"));
    Form18->Close();
    EXPECT_TRUE(Form2->Enabled());
    EXPECT_FALSE(Form1->Enabled()) << "the histogram window is still open";
    EXPECT_EQ(Points(Chart().Series1), 0);
    EXPECT_EQ(Points(Chart().Series2), 0);
    CloseConfig();
    TIniFile ini(dir.filePath(QStringLiteral("Ormeta.INI")));
    EXPECT_EQ(ini.ReadString(ConfigSection::Position, QStringLiteral("Graf_FS_3D-Form18.EdDX"), QString()),
              QStringLiteral("3"));
    EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, QStringLiteral("Graf_FS_3D-Form18.Width"), -1),
              Form18->Width());
}

TEST_F(Rf3DWindowTest, JournalRecordsTheBlocks)
{
    testsupport::TempHome home;
    Form1->Journal->SetChecked(true);
    SetJournalFolder(home.path());
    ZahajJournal();
    Graf3DClick();
    ZavriJournal();
    Form1->Journal->SetChecked(false);
    const QString journal = QString::fromUtf8(testsupport::readFile(home.file(QStringLiteral("Journal.txt"))));
    EXPECT_TRUE(journal.contains(QStringLiteral("Graf Histogramu : Graf_FS_3D")));
    EXPECT_TRUE(journal.contains(QStringLiteral("     Suma praděpodobností :  0.81"))) << "all pair magnitudes";
    EXPECT_TRUE(journal.contains(QStringLiteral("Porucha      : spuštěn graf")));
    EXPECT_TRUE(journal.contains(QStringLiteral("     1/ x y z:  100   10   ")));
    EXPECT_TRUE(journal.contains(QStringLiteral("     4/ x y z:  102   14   0")));
}

// Each axis of the 3D chart keeps its labels to itself: the depth axis' labels run along
// the floor at the right, not up the left axis among its probability labels, and neither
// lies over the bottom axis' labels.
TEST_F(Rf3DWindowTest, NoAxisDrawsItsLabelsOverAnotherAxisLabels)
{
    // The example's function G = Z - R: Z from -15 to 165 over the bottom axis, R from 182.5
    // to 232.5 over the depth axis; the chart at the window's default size.
    ProjectData& P = Project();
    P.PoleParaFS[1][2] = -15;
    P.PoleParaFS[1][3] = 165;
    P.PoleParaFS[1][5] = 60;
    P.PoleParaFS[2][2] = 182.5;
    P.PoleParaFS[2][3] = 232.5;
    P.PoleParaFS[2][5] = 25;
    Form18->EdDX->SetText(QStringLiteral("1"));
    Form18->EdDY->SetText(QStringLiteral("1"));
    Graf3DClick();
    ASSERT_TRUE(Form18->Visible());
    chart->SetBounds(0, 0, 696 - 137, 475 - 33);
    struct Placed {
        const char* axis;
        QRect box;
        QString text;
    };
    std::vector<Placed> placed;
    // align: -1 text ending at the anchor, 0 centred on it, 1 starting there; a depth
    // axis' text starts at its anchor on the other side, ends there otherwise.
    const auto record = [&](const char* name, duz::TChartAxis* axis, int align) {
        axis->OnDrawLabel = [&placed, name, align, this](duz::TChartAxis* a, int& X, int& Y, int& Z, QString& Text,
                                                       bool&) {
            // The event's Y lies one line above the label's top.
            duz::TCanvas3D* canvas = chart->Canvas();
            const int w = canvas->TextWidth(Text), h = canvas->TextHeight(Text);
            const duz::TPoint p = canvas->Calculate3DPosition(X, Y + canvas->TextHeight(u"W"_s), Z);
            const int along = align != 1 ? align : a->OtherSide ? 1 : -1;
            const int left = along < 0 ? p.X - w : along == 0 ? p.X - w / 2 : p.X;
            const int top = p.Y;
            // A label turned a quarter reads upwards from its anchor.
            const bool turned = a->LabelsAngle() == 90 || a->LabelsAngle() == 270;
            const QRect box = turned ? QRect(p.X - h / 2, p.Y - w, h, w) : QRect(left, top, w, h);
            placed.push_back({name, box.adjusted(1, 1, -1, -1), Text});
        };
    };
    record("left", chart->LeftAxis(), -1);
    record("bottom", chart->BottomAxis(), 0);
    record("depth", chart->DepthAxis(), 1);
    std::unique_ptr<duz::TBitmap>(chart->DuzCreateBitmap());

    int depthLabels = 0;
    QStringList over;
    for (const Placed& a : placed) {
        depthLabels += QString::fromLatin1(a.axis) == u"depth"_s;
        for (const Placed& b : placed)
            // Labels of two axes, or two labels of the depth axis (which runs across the
            // screen in this view), must not cover each other.
            if (&a < &b && a.box.intersects(b.box)
                && (QString::fromLatin1(a.axis) != QString::fromLatin1(b.axis) || QString::fromLatin1(a.axis) == u"depth"_s))
                over << u"%1 \"%2\" over %3 \"%4\""_s.arg(QString::fromLatin1(a.axis), a.text,
                                                         QString::fromLatin1(b.axis), b.text);
    }
    EXPECT_GT(depthLabels, 1) << "the depth axis is shown with its labels";
    EXPECT_TRUE(over.isEmpty()) << over.join(u"; "_s).toStdString();
    EXPECT_EQ(chart->DepthAxis()->LabelsAngle(), 0) << "the depth labels stand upright";
}

// Each surface's legend symbol shows its colour range: an empty frame reads as an unticked
// check box beside a surface that is drawn.
TEST_F(Rf3DWindowTest, LegendSymbolsShowTheSurfacesColours)
{
    Graf3DClick();
    chart->SetBounds(0, 0, 696 - 137, 475 - 33);
    chart->Legend()->SetVisible(true);
    std::unique_ptr<duz::TBitmap> shot(chart->DuzCreateBitmap());
    const QImage image = shot->ToImage();
    // pf runs from white to red, RF from white to blue.
    const struct {
        int item;
        const char* title;
        int channel;
    } symbols[] = {{0, "pf", 0}, {1, "Graph RF", 2}};
    for (const auto& s : symbols) {
        SCOPED_TRACE(s.title);
        const duz::TRect r = chart->Legend()->Items()[s.item]->SymbolRect;
        ASSERT_GT(r.Right - r.Left, 4);
        ASSERT_GT(r.Bottom - r.Top, 4);
        int coloured = 0;
        for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 1; x < r.Right - 1; ++x) {
                const QColor c = image.pixelColor(x, y);
                const int parts[3] = {c.red(), c.green(), c.blue()};
                bool dominant = true;
                for (int k = 0; k < 3; ++k)
                    if (k != s.channel && parts[s.channel] < parts[k] + 60)
                        dominant = false;
                coloured += dominant;
            }
        EXPECT_GT(coloured, 0) << "the symbol is filled with its colours";
    }
}

}  // namespace


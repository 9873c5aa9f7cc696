/*
 * Sums the class pairs of Pole3D over blocks and draws the sums as two surfaces of one 3D chart.
 * Graf3DClick checks the project, sets up the window and presses the two fill buttons; later
 * changes in the boxes go through Vykresli, which empties both surfaces before filling. A fill
 * reads block sizes and layout afresh, lets BlockPoints make the points, adds them to its series
 * and journals them. Chart() hands out the shared surfaces and makes missing ones, so take the
 * pointers from it each time. InstallReliabilityChart3D has to run first, with Form18 made, since
 * it connects the handlers.
 */
#include "ui/ReliabilityChart3D.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/series/Surface.h"
#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "ui/ChartBridge.h"
#include "ui/ChartCommandBars.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace ReliabilityChart3D {

namespace {

const QString DefaultBlock = QStringLiteral("10");
const QString KeyEdDX = QStringLiteral("Graf_FS_3D-Form18.EdDX");
const QString KeyEdDY = QStringLiteral("Graf_FS_3D-Form18.EdDY");

// Hears when a surface is freed behind the window's back (the chart editor offers no
// Delete for them, but a type change still frees one), so that it is made again.
class SurfaceWatch : public duz::TComponent {
public:
    explicit SurfaceWatch(Charts& charts) : duz::TComponent(nullptr), charts_(charts) {}
    void Watch(duz::TSurfaceSeries* series, duz::TSurfaceSeries* Charts::*member)
    {
        watched_.push_back({series, member});
        // Asks the series to report its end to Notification; without it the slot in Charts would
        // keep pointing at a freed surface.
        FreeNotification(series);
    }

protected:
    void Notification(duz::TComponent* c, duz::TOperation operation) override
    {
        duz::TComponent::Notification(c, operation);
        if (operation != duz::opRemove)
            return;
        // A slot is emptied only if it still holds the dying component, so a newer surface in the
        // same slot stays. Chart() then fills the empty slot on its next call.
        for (const auto& [component, member] : watched_)
            if (component == c && charts_.*member == component)
                charts_.*member = nullptr;
        // The entry goes after the loop, because erasing inside it would invalidate the iteration
        // over watched_.
        std::erase_if(watched_, [c](const auto& w) { return w.first == c; });
    }

private:
    Charts& charts_;
    // The surfaces as components, taken while they were whole.
    std::vector<std::pair<duz::TComponent*, duz::TSurfaceSeries* Charts::*>> watched_;
};

// Set while the window itself changes its boxes, so that their handlers do not redraw
// half-prepared surfaces.
struct Chart3DWindow {
    bool quiet = false;
    // While empty, Chart() takes the chart from Form18's chart place.
    std::function<duz::TChart*()> provider;
    Charts charts;
    // Last, so that it goes first.
    std::unique_ptr<SurfaceWatch> watch = std::make_unique<SurfaceWatch>(charts);
};
bool& g_quiet = WindowState<Chart3DWindow>().quiet;
std::function<duz::TChart*()>& g_provider = WindowState<Chart3DWindow>().provider;
Charts& g_charts = WindowState<Chart3DWindow>().charts;
SurfaceWatch& Watch() { return *WindowState<Chart3DWindow>().watch; }

struct BlockSum {
    double sum = 0;
    bool anyNegative = false;
};

// Rows r0..r1 (variable 1) by columns c0..c1 (variable 2); an empty range sums to 0.
BlockSum SumBlock(Surface which, const TPole3D& pole, int r0, int r1, int c0, int c1)
{
    BlockSum b;
    // Classes count from 1, so the highest usable index is Rows() - 1, and likewise for columns.
    r1 = std::min(r1, pole.Rows() - 1);
    c1 = std::min(c1, pole.Cols() - 1);
    for (int i = std::max(1, r0); i <= r1; ++i)
        for (int j = std::max(1, c0); j <= c1; ++j) {
            const double v = pole(i, j);
            if (v < 0) {
                b.anyNegative = true;
                if (which == Surface::Failure)
                    b.sum += -v;
            } else if (which == Surface::Reliability)
                b.sum += v;
        }
    return b;
}

bool SamePlace(double a, double b)
{
    // The tolerance is relative but never below 1e-9, so places near 0 still compare: around 5000
    // it is 0.000005. Exact equality would fail, as block places and zn are reached by different
    // sums.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

QString Var1() { return Form1 ? Form1->StrGrFunSpoProm->Cells(1, 1) : QString(); }
QString Var2() { return Form1 ? Form1->StrGrFunSpoProm->Cells(1, 2) : QString(); }

Options CurrentOptions()
{
    Options o;
    // Without the window the defaults of Options apply.
    if (!Form18)
        return o;
    // Ignored here: a bad text counts as 10 for this fill, and putting the box right is left to
    // EdDXEnter.
    bool reset = false;
    // The block size of variable 1 is read from EdDY and that of variable 2 from EdDX,
    // whatever their labels say.
    o.bx = BlockSize(Form18->EdDY->Text(), reset);
    o.bz = BlockSize(Form18->EdDX->Text(), reset);
    o.failureTicked = Form18->CheBoPorucha->Checked();
    o.reliabilityEnabled = Form18->CheBoGraf_FS->Enabled();
    return o;
}

void JournalPoints(const std::vector<Point>& points, Surface which)
{
    if (!JournalOn())
        return;
    for (const Point& p : points) {
        // The reliability surface journals the points it draws; the failure surface every
        // block it forms.
        const bool edge = p.Step >= 5;
        // For the failure surface a block that was not added still reaches the journal; only its
        // skipped edge points (steps 5 and 6) are left out.
        if (!p.Added && (which == Surface::Reliability || edge))
            continue;
        WriteJournalLine(QStringLiteral("     %1/ x y z:  ").arg(p.Step) + FloatToStr(p.Z) + QStringLiteral("   ") +
                         FloatToStr(p.X) + QStringLiteral("   ") + FloatToStr(p.Y));
    }
}

// Appends to the series and clears nothing; Vykresli and Graf3DClick empty the surfaces before
// they start a fill.
void Fill(Surface which)
{
    UlozJournal(which == Surface::Reliability ? QStringLiteral("Graf_FS_3D      : spuštěn graf")
                                              : QStringLiteral("Porucha      : spuštěn graf"));
    Charts& c = Chart();
    duz::TSurfaceSeries* series = which == Surface::Reliability ? c.Series2 : c.Series1;
    const Options options = CurrentOptions();
    const std::vector<Point> points = BlockPoints(which, Project().Pole3D, ProjectLayout(), options);
    if (series) {
        series->SetIrregularGrid(true);
        // Both sizes are at least 1, so a sum of 2 means blocks of one class by one. The grid
        // lines then take the surface's start colour instead of the dark one.
        series->Pen()->SetColor(options.bx + options.bz == 2 ? series->StartColor() : TColor(0x800000));
        series->BeginUpdate();
        for (const Point& p : points)
            if (p.Added)
                series->AddXYZ(p.X, p.Y, p.Z);
        series->EndUpdate();
    }
    // Stands outside the test for a series, so the points are journalled even when there is no
    // chart to draw on.
    JournalPoints(points, which);
}

void SetBoxHint(TCheckBox* box, int ticked, int unticked) { box->SetHint(TextCis(box->Checked() ? ticked : unticked)); }

// Step 12 of the opening: the total probability of the pair grid (its magnitudes).
double TotalProbability(const TPole3D& pole, const Layout& layout)
{
    // Magnitudes are summed because the minus sign only marks failing pairs.
    double sum = 0;
    for (int i = 1; i <= std::min(layout.N, pole.Rows() - 1); ++i)
        for (int j = 1; j <= std::min(layout.M, pole.Cols() - 1); ++j)
            sum += std::fabs(pole(i, j));
    return sum;
}

}  // namespace

Layout ProjectLayout()
{
    const ProjectData& p = Project();
    Layout l;
    // The counts are stored as floating-point numbers. Rounding turns 19.9999999 into 20, where a
    // plain cast would give 19 and lose a class.
    l.N = int(std::nearbyint(p.PoleParaFS[1][1]));
    l.M = int(std::nearbyint(p.PoleParaFS[2][1]));
    l.x1 = p.PoleParaFS[1][2];
    l.h1 = p.PoleParaFS[1][5];
    l.z1 = p.PoleParaFS[2][2];
    l.zn = p.PoleParaFS[2][3];
    l.h2 = p.PoleParaFS[2][5];
    return l;
}

int BlockSize(const QString& text, bool& reset)
{
    int value = 0;
    if (TryStrToInt(text.trimmed(), value) && value > 0) {
        reset = false;
        return value;
    }
    // "0", an empty box, letters or a negative number: a size of 0 would divide by zero.
    reset = true;
    return 10;
}

// Cuts the N by M grid into full blocks, then gathers the rests. With N = 25, M = 23 and blocks of
// 10 by 10 there are 2 by 2 full blocks (step 1), two points over columns 21..23 (step 2), two
// over rows 21..25 (step 3) and one corner (step 4). Two edge rows of two points each may follow,
// so 13 points at most.
std::vector<Point> BlockPoints(Surface which, const TPole3D& pole, const Layout& l, const Options& o)
{
    std::vector<Point> out;
    // Options can be filled in by a caller without BlockSize, so a size below 1 is raised here
    // before it is used as a divisor.
    const int bx = std::max(1, o.bx), bz = std::max(1, o.bz);
    const int N = std::max(0, l.N), M = std::max(0, l.M);
    const int nbx = N / bx, nbz = M / bz;
    const bool reliability = which == Surface::Reliability;
    auto block = [&](int step, int r0, int r1, int c0, int c1, double x, double z, bool fullBlock) {
        const BlockSum b = SumBlock(which, pole, r0, r1, c0, c1);
        bool added;
        // A reliability block is drawn when it has no failing cell or some positive sum. A full
        // block with failing cells and no positive sum is drawn at height 0 only while the pf box
        // is clear; with the box ticked it is left out.
        if (reliability)
            added = !b.anyNegative || b.sum > 0 || (fullBlock && !o.failureTicked);
        else
            added = b.sum > 0;
        out.push_back({x, b.sum, z, step, added});
    };
    // A block stands at the centre of its first class, not at its middle: with x1 = 5, h1 = 2 and
    // blocks of 10, the second block is at 5 + 10 * 2 = 25.
    auto xAt = [&](int classes) { return l.x1 + classes * l.h1; };
    auto zAt = [&](int classes) { return l.z1 + classes * l.h2; };

    for (int p = 1; p <= nbx; ++p)
        for (int q = 1; q <= nbz; ++q)
            block(1, (p - 1) * bx + 1, p * bx, (q - 1) * bz + 1, q * bz, xAt((p - 1) * bx), zAt((q - 1) * bz), true);
    // True when a rest exists on either side, and computed in double so that the products cannot
    // overflow an int. For N = 25, M = 20 and blocks of 10 it holds (400 < 500) although variable
    // 2 has no rest: columns 21..20 are empty, so the points get height 0, one width past the last
    // class. Reliability adds them, failure does not.
    if (double(nbx) * bx * nbz * bz < double(N) * M && nbx > 0)
        for (int p = 1; p <= nbx; ++p)
            block(2, (p - 1) * bx + 1, p * bx, nbz * bz + 1, M, xAt((p - 1) * bx), zAt(nbz * bz), false);
    // With classes in variable 2 this asks whether nbx * bx < N; with M = 0 both sides are 0 and
    // the step is skipped.
    if (double(nbx) * bx * M < double(N) * M)
        for (int q = 1; q <= nbz; ++q)
            block(3, nbx * bx + 1, N, (q - 1) * bz + 1, q * bz, xAt(nbx * bx), zAt((q - 1) * bz), false);
    // Only variable 2 is tested. If variable 1 divides evenly the row range is empty and the
    // corner sums to 0.
    if (nbz * bz < M)
        block(4, nbx * bx + 1, N, nbz * bz + 1, M, xAt(nbx * bx), zAt(nbz * bz), false);

    // Edge rows pin the surface to the floor along z1 and zn; a point there would replace
    // the block point at the same place (the irregular grid keeps the later one).
    if (!reliability && o.reliabilityEnabled)
        return out;
    const double floor = reliability ? 0.0 : 0.000001;
    // Fixed before the edge rows are appended, so that only block points, not other edge points,
    // can occupy a place.
    const std::size_t blocks = out.size();
    auto occupied = [&](double x, double z) {
        for (std::size_t k = 0; k < blocks; ++k)
            if (out[k].Added && SamePlace(out[k].X, x) && SamePlace(out[k].Z, z))
                return true;
        return false;
    };
    // Pass 0 makes the row at z1 (step 5), pass 1 the one at zn (step 6). The blocks of the first
    // columns stand at z1 themselves, so there the floor fills only the places whose block was not
    // drawn. The rest along variable 1 gets no edge point.
    for (int pass = 0; pass < 2; ++pass)
        for (int p = 1; p <= nbx; ++p) {
            const double x = xAt((p - 1) * bx);
            const double z = pass == 0 ? l.z1 : l.zn;
            out.push_back({x, floor, z, 5 + pass, !occupied(x, z)});
        }
    return out;
}

Charts& Chart()
{
    Charts& charts = g_charts;
    duz::TChart* chart = g_provider ? g_provider() : (Form18 ? ChartIn(Form18->Chart1) : nullptr);
    // A different chart makes the old surface pointers meaningless here, so they are dropped and
    // not deleted; new surfaces are made below. Without a chart all pointers stay null, which
    // callers must test.
    if (chart != charts.Chart) {
        charts = Charts{};
        charts.Chart = chart;
    }
    if (!chart)
        return charts;
    const std::pair<duz::TSurfaceSeries* Charts::*, const char*> surfaces[] = {{&Charts::Series1, "pf"},
                                                                              {&Charts::Series2, "Graph RF"}};
    for (const auto& [member, title] : surfaces) {
        // Only empty slots are filled, so a surface freed on its own is made again without
        // touching the other one.
        if (charts.*member)
            continue;
        // Created with the chart as owner; nothing in this code deletes it.
        auto* s = new duz::TSurfaceSeries(chart);
        s->SetTitle(QString::fromLatin1(title));
        s->SetParentChart(chart);
        s->SetSmoothPalette(true);
        s->SetPaletteStyle(duz::psCustom);
        s->Selected()->Hover()->SetVisible(false);
        s->Style |= duz::tssDenyDelete;
        charts.*member = s;
        Watch().Watch(s, member);
    }
    return charts;
}

void SetChartProvider(std::function<duz::TChart*()> provider)
{
    g_provider = std::move(provider);
    g_charts = Charts{};  // the surfaces belong to the chart they were made on
}

namespace {

// Both surfaces emptied (the chart keeps them).
void clearSurfaces()
{
    Charts& c = Chart();
    if (c.Series1)
        c.Series1->Clear();
    if (c.Series2)
        c.Series2->Clear();
}

}  // namespace

void Porucha() { Fill(Surface::Failure); }

void Graf_FS() { Fill(Surface::Reliability); }

void Vykresli()
{
    // Comes before the tests of the boxes, so that clearing both boxes leaves an empty chart.
    clearSurfaces();
    if (!Form18)
        return;
    if (Form18->CheBoPorucha->Checked())
        Porucha();
    if (Form18->CheBoGraf_FS->Checked())
        Graf_FS();
}

// Serves both size boxes, on entry and on every change. An emptied box therefore shows 10 again at
// once, and the surfaces are redrawn with the new sizes.
void EdDXEnter()
{
    if (!Form18 || g_quiet)
        return;
    // SetText below can fire OnChange, which leads back here; the flag stops that inner call, so
    // one change draws once.
    g_quiet = true;
    for (TEdit* box : {Form18->EdDX, Form18->EdDY}) {
        bool reset = false;
        BlockSize(box->Text(), reset);
        if (reset)
            box->SetText(DefaultBlock);
    }
    g_quiet = false;
    Vykresli();
}

void CheBoPoruchaClick()
{
    if (!Form18 || g_quiet)
        return;
    SetBoxHint(Form18->CheBoPorucha, 290, 291);
    Vykresli();
}

void CheBoGraf_FSClick()
{
    if (!Form18 || g_quiet)
        return;
    SetBoxHint(Form18->CheBoGraf_FS, 292, 293);
    Vykresli();
}

void Graf3DClick()
{
    UlozJournal(QStringLiteral("Graf Histogramu : Graf_FS_3D"));
    ProjectData& P = Project();
    if (!Form1 || !Form18)
        return;
    const QString name = Form1->StrGrFunSpo->Cells(1, 1);
    // The checks stand before any window is disabled, because returning later would leave a window
    // disabled with nothing to enable it again.
    if (name.isEmpty()) {
        DefMessageDlg(TextCis(3), TextCis(100), 1, Dialogs::mbOK, 1);
        return;
    }
    if (!P.Show3D || !P.VyslHistFS) {
        DefMessageDlg(TextCis(2), TextCis(182), 2, Dialogs::mbOK, 1);
        return;
    }
    // The pair grid needs exactly two variables, one for each horizontal axis.
    if (P.CelRowFS != 2) {
        DefMessageDlg(TextCis(3), TextCis(183), 1, Dialogs::mbOK, 1);
        return;
    }
    if (Form2)
        Form2->SetEnabled(false);

    Charts& c = Chart();
    // Colours are in blue-green-red order: the failure surface runs from white to red, the
    // reliability surface from blue to white.
    if (c.Series1) {
        c.Series1->Clear();
        c.Series1->SetPaletteSteps(32);
        c.Series1->SetStartColor(0xFFFFFF);
        c.Series1->SetEndColor(0x0000FF);
    }
    if (c.Series2) {
        c.Series2->Clear();
        c.Series2->SetPaletteSteps(32);
        c.Series2->SetStartColor(0xFF0000);
        c.Series2->SetEndColor(0xFFFFFF);
    }
    TForm18* W = Form18;
    // These states must be set before the fills, since CurrentOptions reads whether the RF box is
    // enabled and BlockPoints then decides on the failure surface's edge rows.
    W->CheBoPorucha->SetEnabled(P.PoleParaVyslFS[2] < 0);
    W->CheBoGraf_FS->SetEnabled(P.PoleParaVyslFS[3] > 0);

    QStringList title{name + QStringLiteral(" = ") + Form1->StrGrFunSpo->Cells(2, 1)};
    if (!Form1->Nazev->Text().isEmpty())
        title << Form1->Nazev->Text();
    W->Chart1->Title = title;
    if (c.Chart)
        c.Chart->Title()->SetLines(title);

    const QString v1 = Var1(), v2 = Var2();
    W->Label2->SetCaption(QStringLiteral("X : ") + v1);
    W->Label3->SetCaption(QStringLiteral("Y : ") + v2);
    W->Label4->SetCaption(QStringLiteral("Z : ") + name);
    W->LabdX->SetCaption(QStringLiteral("d X ( ") + v1 + QStringLiteral(" )"));
    W->LabDY->SetCaption(QStringLiteral("d Y ( ") + v2 + QStringLiteral(" )"));
    W->EdDX->SetHint(TextCis(204) + v1);
    W->EdDY->SetHint(TextCis(205) + v2);
    QString axes = TextCis(206);
    // The catalogue text must hold two %s marks. The first search takes variable 1, and the second
    // finds the remaining mark for variable 2.
    axes.replace(axes.indexOf(QStringLiteral("%s")), 2, v1);
    axes.replace(axes.indexOf(QStringLiteral("%s")), 2, v2);
    W->BitBtn2->SetHint(axes);

    // Ticking a box that was clear is a click on it: its hint changes, but the surfaces
    // are drawn once, below.
    const bool failureWasTicked = W->CheBoPorucha->Checked(), reliabilityWasTicked = W->CheBoGraf_FS->Checked();
    g_quiet = true;
    W->CheBoPorucha->SetChecked(true);
    W->CheBoGraf_FS->SetChecked(true);
    g_quiet = false;
    if (!failureWasTicked)
        SetBoxHint(W->CheBoPorucha, 290, 291);
    if (!reliabilityWasTicked)
        SetBoxHint(W->CheBoGraf_FS, 292, 293);

    if (duz::TChart* chart = c.Chart) {
        // The heights are probabilities, so the fixed range 0 to 1 keeps the scale the same
        // whatever the block size.
        chart->LeftAxis()->SetMinMax(0, 1);
        chart->LeftAxis()->AxisValuesFormat = QStringLiteral("0.### ### ###");
        chart->RightAxis()->AxisValuesFormat = QStringLiteral("#,##0.###");
        chart->DepthAxis()->SetVisible(true);
        chart->DepthAxis()->AxisValuesFormat = QStringLiteral("0.#");
        chart->BottomAxis()->SetVisible(true);
        chart->BottomAxis()->AxisValuesFormat = QStringLiteral("0.#");
        chart->Set3DPercent(100);
        chart->SetView3D(true);
        duz::TView3DOptions* view = chart->View3DOptions();
        view->SetOrthogonal(false);
        view->SetPerspective(50);
        view->SetRotation(302);
        view->SetElevation(341);
        view->SetZoom(64);
    }
    if (JournalOn())
        WriteJournalLine(QStringLiteral("     Suma praděpodobností :  ") +
                         FloatToStr(TotalProbability(P.Pole3D, ProjectLayout())));

    if (Form1)
        Form1->SetEnabled(false);
    W->CheBoPorucha->SetCaption(QStringLiteral("pf"));
    W->CheBoGraf_FS->SetCaption(QStringLiteral("RF"));
    W->DuzCommander1->SetVisible(CommandBarsShown());
    W->Show();
    // Both surfaces were emptied above and both boxes ticked, so the buttons can fill directly,
    // without the clearing in Vykresli.
    if (W->CheBoPorucha->Checked())
        W->ButPorucha->Click();
    if (W->CheBoGraf_FS->Checked())
        W->BVykresliGraf->Click();
}

void FormClose()
{
    UlozJournal(QStringLiteral("Graf_FS_3D      : Ukončení okna"));
    clearSurfaces();
    if (!Form18)
        return;
    if (TIniFile* ini = Config()) {
        WriteFormPosition(*ini, 18, Form18);
        // The texts are stored as they stand; a bad one is caught when BlockSize reads it after
        // the next start.
        ini->WriteString(ConfigSection::Position, KeyEdDX, Form18->EdDX->Text());
        ini->WriteString(ConfigSection::Position, KeyEdDY, Form18->EdDY->Text());
    }
    // Graf3DClick disabled both windows. Only one is released: the histogram window if it is
    // showing, with the main window still disabled behind it, otherwise the main window.
    if (Form2 && Form2->Visible())
        Form2->SetEnabled(true);
    else if (Form1)
        Form1->SetEnabled(true);
}

void InstallReliabilityChart3D()
{
    TForm18* W = Form18;
    if (!W)
        return;
    W->SetFormStyle(fsStayOnTop);
    if (TIniFile* ini = Config()) {
        // On a first call the box handlers are not connected yet; the flag matters if the
        // installation is repeated, when SetText would start a redraw.
        g_quiet = true;
        W->EdDX->SetText(ini->ReadString(ConfigSection::Position, KeyEdDX, DefaultBlock));
        W->EdDY->SetText(ini->ReadString(ConfigSection::Position, KeyEdDY, DefaultBlock));
        g_quiet = false;
    }
    W->ButPorucha->OnClick = [](TObject*) { Porucha(); };
    W->BVykresliGraf->OnClick = [](TObject*) { Graf_FS(); };
    W->CheBoPorucha->OnClick = [](TObject*) { CheBoPoruchaClick(); };
    W->CheBoGraf_FS->OnClick = [](TObject*) { CheBoGraf_FSClick(); };
    for (TEdit* box : {W->EdDX, W->EdDY}) {
        box->OnChange = [](TObject*) { EdDXEnter(); };
        box->OnEnter = [](TObject*) { EdDXEnter(); };
    }
    W->OnClose = [](TObject*, TCloseAction&) { FormClose(); };
    // The button is connected only if Form2 exists by now, so that window has to be made before
    // this call.
    if (Form2 && Form2->Graf3D)
        Form2->Graf3D->OnClick = [](TObject*) { Graf3DClick(); };
}

}  // namespace ReliabilityChart3D

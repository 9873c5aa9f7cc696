/*
 * Shows a grid of small live charts, one for each series or function type, from which the user
 * picks by mouse or keyboard. TChartGalleryPanel walks the registered types; each TGalleryChart
 * builds its own sample series and passes through FinishAdd into TChartList, which owns it
 * together with its host. ResizeCharts then places the hosts, while ICreating, IRemoving and
 * IResizing hold layout back during bulk work. Input on a cell is handed to the panel, where
 * SelectChart stores ISelectedChart and ShowSelectedChart moves the focus look. ISelectedChart
 * does not own its cell, so it is cleared before the cells are freed.
 */
#include "chart/editors/forms/GalleryPanel.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/tools/ChartThemes.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/Control.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace duz {

// Read when a panel or cell is constructed and when a cell takes the focus look, so changing it
// later does not recolour walls and backgrounds that already exist.
TColor clDuzGallery = 0xFFFFFF;

namespace {
constexpr int kScrollBarWidth = 17;

// Finds the fallback series classes by name; CreateSeriesType checks the result for null before
// using it.
const TClassInfo* classNamed(const char* Name)
{
    return FindClass(QString::fromLatin1(Name));
}
}  // namespace

// --- TGalleryChart ----------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TGalleryChart, TCustomChart)

TGalleryChart::TGalleryChart(TComponent* AOwner) : TCustomChart(AOwner)
{
    Legend()->SetVisible(false);
    for (TChartAxis* axis : {LeftAxis(), BottomAxis()}) {
        axis->LabelStyle = talValue;
        axis->Grid()->SetColor(0xDDDDDD);
        axis->LabelsFont()->SetSize(7);
        axis->LabelsFont()->SetColor(0x808080);
    }
    Title()->Font()->SetColor(0x800000);
    Zoom()->Animated = true;
    View3DOptions()->SetOrthogonal(false);
    View3DOptions()->SetZoom(90);
    View3DOptions()->SetPerspective(55);
    Set3DPercent(100);
    ClipPoints = false;
    Frame()->Hide();
    SetBevelWidth(2);
    SetBevelOuter(bvNone);
    AllowPanning = pmNone;
    for (TChartWall* wall : std::initializer_list<TChartWall*>{LeftWall(), BottomWall()}) {
        wall->SetColor(clDuzGallery);
        wall->SetSize(4);
        wall->Pen()->SetColor(0x808080);
        TDuzGradient* g = wall->Gradient();
        g->SetStartColor(0x808080);
        g->SetEndColor(0xC0C0C0);
        g->SetVisible(true);
    }
    SetColor(clDuzGallery);
    // The lambda captures this, which is why the destructor clears the handler before anything
    // else.
    OnAfterDraw = [this](TObject*) { AfterDraw(); };
}

TGalleryChart::~TGalleryChart()
{
    OnAfterDraw = nullptr;
    // The series and functions made for the cell go before the chart's parts.
    DestroyComponents();
}

void TGalleryChart::SetSmooth(bool Value)
{
    if (FSmooth == Value)
        return;
    FSmooth = Value;
    Invalidate();
}

// There is no separate focus flag: a visible background gradient is the state. Focus shows it and
// UnFocus hides it, so any other code that toggles the gradient also changes what counts as
// focused.
bool TGalleryChart::IsFocused() const
{
    return const_cast<TGalleryChart*>(this)->Gradient()->Visible();
}

void TGalleryChart::SetMargins()
{
    const int margin = View3D() ? 4 : 5;
    SetMarginTop(margin);
    SetMarginBottom(margin);
    SetMarginLeft(margin);
    SetMarginRight(margin);
}

// Starts from 10.8 % of the cell's width plus Extra points and shrinks until the title fits half
// the width. A cell 100 wide starts at 11 points, or 13 with the Extra of 2 that Focus passes, and
// the text may take 50 pixels. Lines are joined with spaces and measured as one, so a title of
// several lines shrinks further than its longest line needs.
void TGalleryChart::SetTitleFontSize(int Extra)
{
    TDuzFont* font = Title()->Font();
    int size = std::max(0, int(std::nearbyint(Width() * 0.108)) + Extra);
    const QString text = Title()->Lines().join(QLatin1Char(' '));
    const int limit = int(std::nearbyint(Width() * 0.5));
    // Measured as the chart draws it: points at the screen's 96 pixels per inch.
    QFont q(font->Name().isEmpty() ? GetDefaultFontName() : font->Name());
    q.setBold(font->Style() & FontStyle(fsBold));
    while (size > 0 && !text.isEmpty()) {
        // Converts points to pixels: at 96 pixels per inch, 9 points give 9 * 96 / 72 = 12. The
        // lower bound of 1 matters because QFont does not accept a pixel size of zero.
        q.setPixelSize(std::max(1, size * DuzScreenPixelsPerInch / 72));
        if (QFontMetrics(q).horizontalAdvance(text) <= limit)
            break;
        --size;
    }
    font->SetSize(size);
}

// Applies the whole focus look and can run again on a cell that already has it, as it only sets
// fixed values. The bold style is set before SetTitleFontSize, because that method measures the
// text with the font's current style.
void TGalleryChart::Focus(bool Is3D)
{
    TDuzGradient* g = Gradient();
    g->SetDirection(gdFromTopLeft);
    g->SetStartColor(0xC0C0C0);
    g->SetEndColor(clDuzGallery);
    g->SetVisible(true);
    // The focused cell is turned to 345 degrees and UnFocus turns it back to 335, the angle
    // CreateChart starts with; the first series is told after each turn.
    if (Gallery && Gallery->FocusRotation) {
        View3DOptions()->SetRotation(345);
        if (SeriesCount() > 0)
            Series(0)->GalleryChanged3D(Is3D);
    }
    TDuzFont* font = Title()->Font();
    font->SetStyle(FontStyle(fsBold));
    font->SetColor(clBlack);
    SetTitleFontSize(2);
    TDuzShadow* shadow = font->Shadow();
    shadow->SetVisible(true);
    shadow->SetSize(1);
    shadow->SetColor(0x808080);
    shadow->SetSmoothBlur(2);
    SetBevelOuter(bvRaised);
    if (CanSetFocus && Host())
        Host()->SetFocus();
}

// Leaves at once when the cell has no focus look, so ShowSelectedChart can call it on every other
// cell without restyling them.
void TGalleryChart::UnFocus(bool Is3D)
{
    if (!Gradient()->Visible())
        return;
    Gradient()->SetVisible(false);
    SetBevelOuter(bvNone);
    TDuzFont* font = Title()->Font();
    font->SetStyle(0);
    font->SetColor(0x800000);
    SetTitleFontSize(0);
    font->Shadow()->SetVisible(false);
    if (Gallery && Gallery->FocusRotation) {
        View3DOptions()->SetRotation(335);
        if (SeriesCount() > 0)
            Series(0)->GalleryChanged3D(Is3D);
    }
}

// Fills the cell from SeriesType: title first, then the sample series. The cell stays empty when
// there is no type or no series class can be found, and callers therefore test SeriesCount before
// touching Series(0).
void TGalleryChart::CreateSeriesType(TChartGalleryPanel* Panel)
{
    if (!SeriesType)
        return;
    const QString description = SeriesType->Description ? *SeriesType->Description : QString();
    Title()->SetLines(description.split(DuzLineSeparator));

    const TClassInfo* seriesClass = SeriesType->SeriesClass;
    const TClassInfo* functionClass = SeriesType->FunctionClass;
    // Held by the unique_ptr until the series exist, so the early returns below free it. This
    // instance serves to ask for GallerySource and to prepare the cell; CreateNewSeries receives
    // only the function's class.
    std::unique_ptr<TDuzFunction> function;
    if (functionClass) {
        function.reset(dynamic_cast<TDuzFunction*>(CreateObject(*functionClass, this)));
        // A function type without a series class is shown on the class its function proposes, then
        // on TFastLineSeries, and last on TLineSeries, which also serves plain types without a
        // class.
        if (!seriesClass && function)
            seriesClass = function->GallerySource();
        if (!seriesClass)
            seriesClass = classNamed("TFastLineSeries");
    }
    if (!seriesClass)
        seriesClass = classNamed("TLineSeries");
    if (!seriesClass)
        return;

    // A count of zero or less still gives one series, so each type that has a class gets a sample.
    const int count = std::max(1, SeriesType->NumGallerySeries);
    for (int i = 0; i < count; ++i) {
        TChartSeries* s = CreateNewSeries(this, this, *seriesClass, functionClass);
        if (s && SeriesType->SubIndex != 0)
            s->SetSubGallery(SeriesType->SubIndex);
    }
    if (SeriesCount() == 0)
        return;
    TChartSeries* first = Series(0);
    // A cell is disabled only when the panel checks series and has a selected one that the cell's
    // first series does not accept as its source. CreateChart passes the result on to FinishAdd,
    // which turns it into the cursor.
    DisabledSeries = Panel && Panel->CheckSeries && Panel->SelectedSeries && !first->IsValidSourceOf(Panel->SelectedSeries);
    SetMargins();
    first->GalleryChanged3D(Panel ? Panel->View3D() : View3D());
    for (int i = 0; i < SeriesCount(); ++i)
        Series(i)->PrepareForGallery();
    if (function) {
        // The last series shows the function of the one before it; the function stays
        // with the cell.
        function->PrepareForGallery(this);
        function.release();
    }
}

// The arrow's box at the lower left, used both for drawing and for the hit test in SelectChart, so
// the two cannot drift apart. For a cell of 120 x 100 without border or title shadow, w is 10 and
// the box is left 4, top 88, right 15, bottom 96.
TRect TGalleryChart::ArrowRect() const
{
    int b = Border()->Visible() ? Border()->Width() : 0;
    if (FSmooth)
        b /= 2;
    TDuzFont* font = const_cast<TGalleryChart*>(this)->Title()->Font();
    const int shadow = font->HasShadow() ? std::max(0, font->Shadow()->Size()) : 0;
    const int w = Width() / 12;
    return {b + 4, Height() - (b + w + shadow) - 2, w + b + 5, Height() - 4};
}

void TGalleryChart::DrawSubGalleryArrow()
{
    const TRect r = ArrowRect();
    TCanvas3D* canvas = Canvas();
    canvas->AssignVisiblePenColor(Border(), clBlack);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBlack);
    canvas->Pen()->SetColor(clBlack);
    canvas->Polygon({{r.Left, r.Top}, {r.Right, r.Top}, {(r.Left + r.Right) / 2, r.Bottom}});
}

// Draws the chart at double size, shrinks it onto the cell and then draws the title over it at
// normal size, so that the title is not resampled. A cell of 120 x 90 is rendered at 240 x 180.
void TGalleryChart::DrawSmoothChart()
{
    // Set before the large bitmap is made: when that drawing reaches AfterDraw, the flag stops it
    // from starting another smooth pass and recursing without end.
    ICreatingBitmap = true;
    TChartTitle* title = Title();
    const bool titleVisible = title->Visible();
    // Kept because the hidden title's bounds may change while the large bitmap is drawn; they are
    // put back below, and the custom position makes DrawTitle use them.
    const TRect titleBounds = title->ShapeBounds;
    // Runs on every way out, an exception included. Otherwise the cell could keep the enlarged top
    // margin or a set ICreatingBitmap, and would then never be smoothed again.
    const ScopeExit done([&] {
        title->SetVisible(titleVisible);  // back already unless the drawing failed
        SetMargins();
        ICreatingBitmap = false;
    });
    LeftAxis()->SetLabels(true);
    BottomAxis()->SetLabels(true);
    title->SetVisible(false);
    SetMarginTop(30);
    std::unique_ptr<TBitmap> big(DuzCreateBitmap(clWhite, {0, 0, Width() * 2, Height() * 2}, pf24bit));
    TBitmap small(Width(), Height());
    if (big)
        SmoothStretch(big.get(), &small);
    Canvas()->StretchDraw(GetClientRect(), &small);
    title->SetVisible(titleVisible);
    title->ShapeBounds = titleBounds;
    title->SetCustomPosition(true);
    title->DrawTitle();
    title->SetCustomPosition(false);
}

// The order counts: the smooth picture covers the whole client area and so must come first, then
// the arrow, then the grey filter over both. The hover frame follows the filter and keeps its own
// colours.
void TGalleryChart::AfterDraw()
{
    if (FSmooth && !ICreatingBitmap)
        DrawSmoothChart();
    if (IsFocused() && Gallery && Gallery->DisplaySub)
        DrawSubGalleryArrow();
    if (DisabledSeries)
        if (auto* canvas = dynamic_cast<TDuzCanvas3D*>(Canvas()); canvas && canvas->Bitmap())
            TDuzFilter::ApplyTo(TGrayScaleFilter::StaticClassInfo(), canvas->Bitmap());
    if (IMouseInside && Cursor() != crNoDrop) {
        const TRect r = GetClientRect();
        TCanvas3D* canvas = Canvas();
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(Color() == clWhite ? 0xC0C0C0 : clWhite);
        canvas->DoHorizLine(r.Left, r.Right - 1, r.Top);
        canvas->DoVertLine(r.Left, r.Top, r.Bottom - 1);
        canvas->Pen()->SetColor(0x808080);
        canvas->DoHorizLine(r.Left, r.Right - 1, r.Bottom - 1);
        canvas->DoVertLine(r.Right - 1, r.Top, r.Bottom - 1);
    }
    if (OnCellDrawn)
        OnCellDrawn(this);
}

// Cells of a sub-gallery ignore keys here; all others leave the navigation to the panel, which
// knows the grid.
void TGalleryChart::KeyDown(std::uint16_t& Key, TDuzShiftState Shift)
{
    if (Gallery && !Gallery->ISubGallery)
        Gallery->GalleryKeyDown(Key, Shift);
}

void TGalleryChart::MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TCustomChart::MouseUp(Button, Shift, X, Y);
    // The release must fall inside the cell, so dragging off it before letting go cancels the
    // click. Disabled cells, known by crNoDrop, cannot be selected this way.
    if (Gallery && Cursor() != crNoDrop && Button == dmbLeft && X >= 0 && Y >= 0 && X < Width() && Y < Height())
        Gallery->SelectChart(this);
}

void TGalleryChart::MouseMove(TDuzShiftState Shift, int X, int Y)
{
    TCustomChart::MouseMove(Shift, X, Y);
    // Only the first move after entering repaints, since the hover frame does not depend on the
    // position. InternalDoMouseLeave resets the flag and repaints to remove the frame.
    if (!IMouseInside) {
        IMouseInside = true;
        Invalidate();
    }
}

void TGalleryChart::InternalDoMouseLeave()
{
    TCustomChart::InternalDoMouseLeave();
    if (IMouseInside) {
        IMouseInside = false;
        Invalidate();
    }
}

void TGalleryChart::DblClick()
{
    TCustomChart::DblClick();
    if (Gallery && Cursor() != crNoDrop && Gallery->OnSelectedChart)
        Gallery->OnSelectedChart(Gallery);
}

// --- TChartList -------------------------------------------------------------------------

TChartList::Cell::Cell() = default;
// Cells can be moved but not copied, as each owns its host and chart. Moving one, for example when
// the vector grows, leaves both objects at their addresses, so pointers such as ISelectedChart
// stay valid.
TChartList::Cell::Cell(Cell&&) noexcept = default;
TChartList::Cell& TChartList::Cell::operator=(Cell&&) noexcept = default;
TChartList::Cell::~Cell() = default;

TChartList::TChartList(TChartGalleryPanel* AGallery) : IGallery(AGallery) {}

TChartList::~TChartList()
{
    FreeAll();
}

int TChartList::IndexOf(const TGalleryChart* Chart) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].chart.get() == Chart)
            return int(i);
    return -1;
}

void TChartList::Add(std::unique_ptr<TGalleryChart> Chart)
{
    Cell cell;
    // The host gets the plain pointer before ownership moves into the cell; the chart itself does
    // not move, so the pointer remains good.
    cell.host = std::make_unique<TDuzPanelHost>(Chart.get(), IGallery);
    Chart->Gallery = IGallery;
    cell.chart = std::move(Chart);
    FItems.push_back(std::move(cell));
}

// Empties the list before destroying anything, so code that runs during destruction finds no
// half-freed cells, and IRemoving keeps ResizeCharts out. The former flag value is restored rather
// than cleared, for calls made while a removal is already under way.
void TChartList::FreeAll()
{
    const bool removing = IGallery->IRemoving;
    IGallery->IRemoving = true;
    std::vector<Cell> cells = std::move(FItems);
    FItems.clear();
    for (Cell& cell : cells) {
        ::TCustomPaintControl* control = cell.host->Control();
        cell.host.reset();
        delete control;
        cell.chart.reset();
    }
    IGallery->IRemoving = removing;
}

TDuzPanelHost* TChartList::HostOf(const TGalleryChart* Chart) const
{
    for (const Cell& cell : FItems)
        if (cell.chart.get() == Chart)
            return cell.host.get();
    return nullptr;
}

// --- TChartGalleryPanel -----------------------------------------------------------------

TChartGalleryPanel::TChartGalleryPanel(::TComponent* AOwner) : ::TScrollBox(AOwner)
{
    SetColor(clDuzGallery);
    // A notch of the wheel (120) scrolls a fifth of it in pixels, over the cells as well.
    SetWheelScroll(120 / 5);
    SetHorzScrollBarVisible(false);
    FOldSmooth = DefaultSmooth();
    // With the option at 0 CanvasClass stays empty, and FinishAdd then leaves every cell the
    // canvas it already has.
    if (DuzReadIntegerOption(QStringLiteral("GalleryRender"), 1) != 0) {
        // The antialiasing canvas when it is there and usable, else the device canvas.
        std::unique_ptr<TCanvas3D> probe(DuzCreateRenderCanvas(QStringLiteral("TGDIPlusCanvas")));
        CanvasClass = probe && probe->ClassName() == QLatin1String("TGDIPlusCanvas") ? QStringLiteral("TGDIPlusCanvas")
                                                                                      : QStringLiteral("TDuzCanvas3D");
    }
    OnResize = [this](::TObject*) {
        // While cells are being created the layout would be repeated for each of them; the
        // creating method runs it once at the end.
        if (!ICreating)
            ResizeCharts();
    };
    // Goes through a 16-bit copy because GalleryKeyDown takes its key by that reference type.
    // Writing it back matters: a key set to 0 there must reach the control as handled.
    OnKeyDown = [this](::TObject*, ::TKey& Key, ::TShiftState Shift) {
        std::uint16_t k = Key;
        GalleryKeyDown(k, Shift);
        Key = k;
    };
}

// Detaches the resize handler and drops the selection before the cells go. The smooth setting is
// saved only if it differs from the value read at construction, so merely opening a gallery writes
// nothing.
TChartGalleryPanel::~TChartGalleryPanel()
{
    OnResize = nullptr;
    ISelectedChart = nullptr;
    FCharts.FreeAll();
    if (FSmooth != FOldSmooth)
        SaveSmooth(FSmooth);
}

bool TChartGalleryPanel::DefaultSmooth()
{
    return DuzReadBoolOption(QStringLiteral("SmoothGallery"), false);
}

void TChartGalleryPanel::SaveSmooth(bool Value)
{
    DuzSaveBoolOption(QStringLiteral("SmoothGallery"), Value);
}

int TChartGalleryPanel::DefaultMode()
{
    return DuzReadIntegerOption(QStringLiteral("GalleryMode"), 0);
}

void TChartGalleryPanel::SaveMode(int Value)
{
    DuzSaveIntegerOption(QStringLiteral("GalleryMode"), Value);
}

void TChartGalleryPanel::SetNumCols(int Value)
{
    FNumCols = Value;
    ResizeCharts();
}

void TChartGalleryPanel::SetNumRows(int Value)
{
    FNumRows = Value;
    ResizeCharts();
}

void TChartGalleryPanel::SetAspectRatio(double Value)
{
    FAspectRatio = Value;
    ResizeCharts();
}

void TChartGalleryPanel::UseTheme(const TClassInfo* Theme)
{
    for (int i = 0; i < ChartCount(); ++i) {
        TGalleryChart* chart = GetChart(i);
        ApplyChartTheme(Theme, chart);
        // Prepared again after the theme, so that the gallery's own setup of the series has the
        // last word.
        for (int s = 0; s < chart->SeriesCount(); ++s)
            chart->Series(s)->PrepareForGallery();
    }
}

void TChartGalleryPanel::SetView3D(bool Value)
{
    FView3D = Value;
    for (int i = 0; i < ChartCount(); ++i) {
        TGalleryChart* chart = GetChart(i);
        chart->SetMargins();
        if (chart->SeriesCount() > 0)
            chart->Series(0)->GalleryChanged3D(Value);
        else
            chart->SetView3D(Value);
    }
    ResizeCharts();
}

void TChartGalleryPanel::SetSmooth(bool Value)
{
    FSmooth = Value;
    for (int i = 0; i < ChartCount(); ++i)
        GetChart(i)->SetSmooth(Value);
    ResizeCharts();
}

// A type that names both a series and a function counts as a function, so it appears only while
// FunctionsVisible is set. A type without a page matches only an empty page name.
bool TChartGalleryPanel::ValidSeries(const TDuzSeriesType* AType, const QString& APage) const
{
    const QString page = AType->GalleryPage ? *AType->GalleryPage : QString();
    return page == APage && (AType->FunctionClass != nullptr) == FunctionsVisible;
}

// Builds a complete cell but does not place it: ICreating is still set when FinishAdd reports the
// change, so the caller has to run ResizeCharts. The flag's former value comes back at the end,
// which keeps it set throughout when CreateGalleryPage is the caller.
TGalleryChart* TChartGalleryPanel::CreateChart(TDuzSeriesType* AType)
{
    const bool creating = ICreating;
    ICreating = true;
    auto chart = std::make_unique<TGalleryChart>();
    // Named by the unique-name rule among the panel's cells: the lowest number not taken.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("DuzGalleryChart") + QString::number(n);
        bool taken = false;
        for (int i = 0; i < FCharts.Count() && !taken; ++i)
            taken = FCharts.Get(i)->Name() == name;
        if (!taken) {
            chart->SetName(name);
            break;
        }
    }
    chart->SetTag(AType ? AType->SubIndex : 0);
    chart->Zoom()->Allow = false;
    chart->AutoRepaint = false;
    chart->Gallery = this;
    chart->SeriesType = AType;
    chart->SetSmooth(FSmooth);
    chart->CanSetFocus = CanSetFocus;
    chart->SetView3D(FView3D);
    if (FocusRotation) {
        chart->View3DOptions()->SetRotation(335);
        chart->View3DOptions()->SetElevation(350);
    }
    chart->CreateSeriesType(this);
    // Read into a local first: as function arguments are evaluated in no fixed order, chart could
    // already be empty when its member is read.
    const bool disabled = chart->DisabledSeries;
    TGalleryChart* result = FinishAdd(std::move(chart), disabled);
    result->AutoRepaint = true;
    ICreating = creating;
    return result;
}

// The caption replaces the type's description, and Index goes both into the Tag, from which
// GetSeriesClass reports it, and to the first series as its variant.
TGalleryChart* TChartGalleryPanel::CreateSubChart(const QString& Caption, int Index, TDuzSeriesType* AType)
{
    TGalleryChart* chart = CreateChart(AType);
    chart->Title()->SetLines({Caption});
    chart->SetTag(Index);
    if (chart->SeriesCount() > 0)
        chart->Series(0)->SetSubGallery(Index);
    return chart;
}

TGalleryChart* TChartGalleryPanel::FinishAdd(std::unique_ptr<TGalleryChart> Chart, bool Disabled)
{
    TGalleryChart* chart = Chart.get();
    chart->Gallery = this;
    if (chart->SeriesCount() > 0)
        chart->Series(0)->GalleryChanged3D(FView3D);
    else
        chart->SetView3D(FView3D);
    chart->DisabledSeries = Disabled;
    // From here on the cursor is the enabled state: mouse, keyboard and the default selection test
    // it, not DisabledSeries. Changing a cell's cursor elsewhere would therefore enable or disable
    // it.
    chart->SetCursor(Disabled ? crNoDrop : crHandPoint);
    // The canvas is replaced only when its class differs, and a failed creation leaves the cell
    // with its present one.
    if (!CanvasClass.isEmpty() && chart->Canvas() && chart->Canvas()->ClassName() != CanvasClass)
        if (TCanvas3D* canvas = DuzCreateRenderCanvas(CanvasClass))
            chart->SetInternalCanvas(canvas);
    FCharts.Add(std::move(Chart));
    ChartsChanged();
    return chart;
}

void TChartGalleryPanel::ChartsChanged()
{
    if (!ICreating)
        ResizeCharts();
}

// Frees the old page, creates all cells with layout held back, places them once and only then
// restores the selection, since both last steps need the finished list.
void TChartGalleryPanel::CreateGalleryPage(const QString& PageName)
{
    FreeAllCharts();
    const bool creating = ICreating;
    ICreating = true;
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i)
        if (ValidSeries(types[i], PageName))
            CreateChart(types[i]);
    ICreating = creating;
    ResizeCharts();
    FindSelectedChart();
    ShowSelectedChart();
}

// Cells follow the order of Classes, not that of the registry. The first type of a class without a
// function is taken and the break skips its further variants; a class without such a type gets no
// cell.
void TChartGalleryPanel::CreateChartList(const std::vector<const TClassInfo*>& Classes)
{
    FreeAllCharts();
    const bool creating = ICreating;
    ICreating = true;
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (const TClassInfo* cls : Classes)
        for (int i = 0; i < types.Count(); ++i)
            if (types[i]->SeriesClass == cls && !types[i]->FunctionClass) {
                CreateChart(types[i]);
                break;
            }
    ICreating = creating;
    ResizeCharts();
    FindSelectedChart();
    ShowSelectedChart();
}

void TChartGalleryPanel::FreeAllCharts()
{
    ISelectedChart = nullptr;
    FCharts.FreeAll();
}

// Computes the cell size from the panel's width and places the hosts row by row. Nothing happens
// while cells are created or freed, or when there are none, so each bulk change has to end with a
// call.
void TChartGalleryPanel::ResizeCharts()
{
    if (ICreating || IRemoving || IResizing || ChartCount() == 0)
        return;
    // Placing the cells can raise further resize events; the flag makes those nested calls return
    // at once.
    IResizing = true;
    if (FNumRows == 0) {
        if (FNumCols < 1)
            FNumCols = 4;
        // Rounds up: 8 cells in 4 columns need (8 - 1) / 4 + 1 = 2 rows, 9 cells need 3.
        FNumRows = (ChartCount() - 1) / FNumCols + 1;
    }
    int cols = FNumCols;
    // With only rows given, the columns follow from square cells: 400 x 300 with 3 rows makes them
    // 100 high, hence 4 columns.
    if (cols == 0 && FNumRows > 0)
        cols = Width() / std::max(1, Height() / FNumRows);
    if (cols >= 1) {
        // The border on both sides: the cells fill what it leaves.
        const int frame = 2 * FrameWidth();
        int colWidth = (Width() - frame - 1) / cols;
        int rowHeight = int(std::nearbyint(colWidth * FAspectRatio));
        int visible = 0;
        for (int i = 0; i < ChartCount(); ++i)
            visible += GetChart(i)->Host() ? 1 : 0;
        const int rows = (visible - 1) / cols + 1;
        // When the rows do not fit the height, a vertical scroll bar takes part of the width, so
        // the cells are narrowed to avoid a horizontal overflow. With width 405, a frame of 4 and
        // 4 columns, 100 pixels per cell become (405 - 4 - 1 - 17) / 4 = 95.
        if (rows * rowHeight > Height()) {
            colWidth = (Width() - frame - 1 - kScrollBarWidth) / cols;
            rowHeight = int(std::nearbyint(colWidth * FAspectRatio));
        }
        FColWidth = colWidth;
        FRowHeight = rowHeight;
        int n = 0;
        for (int i = 0; i < ChartCount(); ++i) {
            TGalleryChart* chart = GetChart(i);
            TDuzPanelHost* host = FCharts.HostOf(chart);
            if (!host)
                continue;
            const int col = n % cols, row = n / cols;
            ++n;
            host->SetBounds(colWidth * col, rowHeight * row, std::min(colWidth, ClientWidth()),
                            std::min(rowHeight, Height()));
            // The title size depends on the cell's width and has to be fitted again after each
            // placement.
            chart->SetTitleFontSize(0);
        }
    }
    IResizing = false;
}

// The arrow test also runs when the cell is already selected, so a click on its arrow opens the
// sub-gallery without a change of selection. The focus look is updated first, so OnShowSubGallery
// finds the clicked cell selected.
void TChartGalleryPanel::SelectChart(TGalleryChart* Chart)
{
    if (Chart != ISelectedChart) {
        ISelectedChart = Chart;
        ShowSelectedChart();
    }
    if (DisplaySub && Chart) {
        const TPoint p = Chart->GetCursorPos();
        if (PointInRect(Chart->ArrowRect(), p) && OnShowSubGallery)
            OnShowSubGallery(this);
    }
}

// Selects the first cell of the same class; a null series or one without a matching cell leaves
// the selection as it is.
void TChartGalleryPanel::SelectSeries(TChartSeries* ASeries)
{
    if (!ASeries)
        return;
    for (int i = 0; i < ChartCount(); ++i) {
        TGalleryChart* chart = GetChart(i);
        if (chart->SeriesCount() > 0 && chart->Series(0)->SameClass(ASeries)) {
            SelectChart(chart);
            return;
        }
    }
}

const TClassInfo* TChartGalleryPanel::SelectedSeriesClass() const
{
    if (!ISelectedChart || ISelectedChart->SeriesCount() == 0)
        return nullptr;
    return &ISelectedChart->Series(0)->ClassInfo();
}

// Without a selected cell it returns false and leaves all three outputs untouched. SubIndex comes
// from the Tag that CreateChart or CreateSubChart stored.
bool TChartGalleryPanel::GetSeriesClass(const TClassInfo*& SeriesClass, const TClassInfo*& FunctionClass,
                                        int& SubIndex) const
{
    if (!ISelectedChart)
        return false;
    SeriesClass = SelectedSeriesClass();
    FunctionClass = nullptr;
    SubIndex = int(ISelectedChart->Tag());
    return SeriesClass != nullptr;
}

// Falls back to the first enabled cell when nothing is selected; if all are disabled, none gets
// the focus look and no event fires. OnChangeChart is raised on every call with a selection, even
// an unchanged one, so handlers must tolerate repeats.
void TChartGalleryPanel::ShowSelectedChart()
{
    if (!ISelectedChart)
        for (int i = 0; i < ChartCount() && !ISelectedChart; ++i)
            if (GetChart(i)->Cursor() != crNoDrop)
                ISelectedChart = GetChart(i);
    for (int i = 0; i < ChartCount(); ++i) {
        TGalleryChart* chart = GetChart(i);
        if (chart == ISelectedChart) {
            chart->Focus(FView3D);
            if (OnChangeChart)
                OnChangeChart(this);
        } else {
            chart->UnFocus(FView3D);
        }
    }
}

// Looks for the cell showing SelectedSeries by class name and passes over cells whose first series
// has a function. When none matches, the selection stays null and the following ShowSelectedChart
// picks a default.
void TChartGalleryPanel::FindSelectedChart()
{
    ISelectedChart = nullptr;
    if (!SelectedSeries)
        return;
    for (int i = 0; i < ChartCount(); ++i) {
        TGalleryChart* chart = GetChart(i);
        if (chart->SeriesCount() > 0 && chart->Series(0)->ClassInfo().Name == SelectedSeries->ClassInfo().Name &&
            !chart->Series(0)->FunctionType()) {
            ISelectedChart = chart;
            return;
        }
    }
}

void TChartGalleryPanel::GalleryKeyDown(std::uint16_t& Key, TDuzShiftState Shift)
{
    if (Key == VK_RETURN) {
        if (OnSelectedChart)
            OnSelectedChart(this);
        return;
    }
    if (Key == VK_DOWN && (Shift & ssAlt)) {
        if (DisplaySub && OnShowSubGallery)
            OnShowSubGallery(this);
        return;
    }
    if (Key != VK_LEFT && Key != VK_UP && Key != VK_RIGHT && Key != VK_DOWN)
        return;
    const int cols = std::max(1, FNumCols);
    const int index = ISelectedChart ? FCharts.IndexOf(ISelectedChart) : 0;
    // Splits the index into grid coordinates: with 4 columns, cell 5 is column 1 of row 1, and
    // Down leads to 2 * 4 + 1 = 9.
    int col = index % cols, row = index / cols;
    switch (Key) {
    case VK_LEFT: col = std::max(0, col - 1); break;
    case VK_UP: row = std::max(0, row - 1); break;
    // May step one past the last column on purpose of the test below: from column 3 of 4 the
    // result 4 fails col < cols, so Right does not wrap into the next row.
    case VK_RIGHT: col = std::min(cols, col + 1); break;
    case VK_DOWN: row = std::min(std::max(FNumRows, 1), row + 1); break;
    default: break;
    }
    // Marks the arrow key as handled even when the selection cannot move; Enter and Alt+Down
    // return earlier and keep their key value.
    Key = 0;
    // Only a column inside the row and an existing, enabled cell take the selection.
    const int next = row * cols + col;
    if (col < cols && next < ChartCount() && GetChart(next)->Cursor() == crHandPoint)
        SelectChart(GetChart(next));
}

}  // namespace duz

/*
 * Assembles a chart from walls, legend, titles and series, and supplies its part of layout,
 * drawing, storage and hit testing. CalcWallsRect makes room for depth and walls in ChartRect,
 * which the wall drawing and the hit test then read. DrawWalls and DrawWallsAfter share one set of
 * facing tests, so that a wall hidden behind the series is drawn early and one in front of them
 * late. DrawTitlesAndLegend runs once on each side of the series, and its second run calls
 * DrawWallsAfter. Titles are made on first use through their getters, whereas drawing and hit
 * testing read the fields and skip titles that do not exist.
 */
#include "chart/engine/Chart.h"
#include "chart/engine/Panning.h"

#include "chart/canvas/DuzStream.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>

namespace duz {

DUZ_IMPLEMENT_CLASS(TCustomChart, TCustomAxisPanel)
DUZ_IMPLEMENT_CLASS(TChart, TCustomChart)

const TEnumType TChartClickedPartStyleType{
    "TChartClickedPartStyle",
    {"cpNone", "cpLegend", "cpAxis", "cpSeries", "cpTitle", "cpFoot", "cpChartRect", "cpSeriesMarks",
     "cpSeriesPointer", "cpSubTitle", "cpSubFoot", "cpAxisTitle"}};

TCustomChart::TCustomChart(TComponent* AOwner) : TCustomAxisPanel(AOwner)
{
    const bool old = AutoRepaint;
    // Repainting is off while the parts are made, then goes back to the value found, not simply to
    // true.
    AutoRepaint = false;
    FWalls = std::make_unique<TChartWalls>(this);
    FLegend = std::make_unique<TChartLegend>(this);
    // The palette is applied last, when walls and legend already exist.
    SetColorPaletteIndex(DuzReadIntegerOption(QStringLiteral("DefaultPalette"), DuzDefaultPaletteIndex));
    AutoRepaint = old;
}

TCustomChart::~TCustomChart()
{
    FSavedScales.clear();
    AutoRepaint = false;
    // Series are freed while the titles, legend and walls they may still refer to are alive;
    // FormattedValueLegend, for one, falls back on FLegend.
    FreeAllSeries();
    FTitle.reset();
    FSubTitle.reset();
    FFoot.reset();
    FSubFoot.reset();
    FLegend.reset();
    FWalls.reset();
}

void TCustomChart::Assign(const TPersistent* Source)
{
    // The const_cast is needed because the title getters can create a title in the source. After a
    // copy both charts own all four titles. A source of another class skips this block and is left
    // to the base Assign.
    if (auto* c = const_cast<TCustomChart*>(dynamic_cast<const TCustomChart*>(Source))) {
        SetColorPaletteIndex(c->FColorPaletteIndex);
        // Through the getters: a title the source never made is a default one to copy.
        Foot()->Assign(c->Foot());
        FLegend->Assign(c->FLegend.get());
        SubFoot()->Assign(c->SubFoot());
        SubTitle()->Assign(c->SubTitle());
        Title()->Assign(c->Title());
        FWalls->Assign(c->FWalls.get());
    }
    TCustomAxisPanel::Assign(Source);
}

TChartTitle* TCustomChart::Title()
{
    // Created on the first call, so merely asking for a title makes one. Code that must not create
    // it reads FTitle instead, as DrawTitles does.
    if (!FTitle)
        FTitle = std::make_unique<TChartTitle>(this);
    return FTitle.get();
}

TChartTitle* TCustomChart::SubTitle()
{
    if (!FSubTitle)
        FSubTitle = std::make_unique<TChartTitle>(this);
    return FSubTitle.get();
}

TChartTitle* TCustomChart::Foot()
{
    if (!FFoot)
        FFoot = std::make_unique<TChartFootTitle>(this);
    return FFoot.get();
}

TChartTitle* TCustomChart::SubFoot()
{
    if (!FSubFoot)
        FSubFoot = std::make_unique<TChartFootTitle>(this);
    return FSubFoot.get();
}

namespace {
// Null destroys the title, so pointers taken earlier from its getter become invalid. Otherwise
// Made is the object that Title already owns, and only its contents are replaced.
void setTitle(std::unique_ptr<TChartTitle>& Title, TChartTitle* Made, const TChartTitle* Value)
{
    if (!Value)
        Title.reset();
    else
        Made->Assign(Value);
}
}  // namespace

void TCustomChart::SetTitle(const TChartTitle* Value)
{
    // The getter is called only for a non-null Value; clearing a title that was never made
    // therefore does not create one first.
    setTitle(FTitle, Value ? Title() : nullptr, Value);
}

void TCustomChart::SetSubTitle(const TChartTitle* Value)
{
    setTitle(FSubTitle, Value ? SubTitle() : nullptr, Value);
}

void TCustomChart::SetFoot(const TChartTitle* Value)
{
    setTitle(FFoot, Value ? Foot() : nullptr, Value);
}

void TCustomChart::SetSubFoot(const TChartTitle* Value)
{
    setTitle(FSubFoot, Value ? SubFoot() : nullptr, Value);
}

void TCustomChart::FillValueSourceItems(TChartValueList* ValueList, const std::function<void(const QString&)>& Proc)
{
    // Follows the list to its series and from there to that series' data source. The names come
    // from the source's value lists, not from the list passed in, and a source that is not itself
    // a series gives none.
    TChartSeries* series = ValueList ? ValueList->Owner() : nullptr;
    auto* source = series ? dynamic_cast<TChartSeries*>(series->DataSource()) : nullptr;
    if (!source || !Proc)
        return;
    for (int i = 0; i < source->ValuesList().Count(); ++i)
        Proc(source->ValuesList().Get(i)->Name());
}

// --- colours ---------------------------------------------------------------------------

TColor TCustomChart::GetBackColor() const
{
    // FWalls is null until the constructor has made the walls and again once the destructor has
    // reset them, so it is tested before use.
    const TChartBackWall* back = FWalls ? FWalls->Back() : nullptr;
    if (back && View3DWalls && back->Visible() && !back->Transparent()) {
        // With a gradient the wall has no single colour, and its start colour stands for it.
        if (back->Brush()->HasGradient())
            return back->Brush()->Gradient()->StartColor();
        return back->Color();
    }
    return TCustomDuzPanelExtended::GetBackColor();
}

void TCustomChart::SetBackColor(TColor Value)
{
    BackWall()->SetColor(Value);
    // Outside loading, a colour set on a hosted chart also makes the brush solid so that it shows.
    // During loading the brush style is left alone, since it may be stored separately.
    if (Host() && !(ComponentState() & csLoading))
        BackWall()->Brush()->SetStyle(bsSolid);
}

bool TCustomChart::IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* ASeries) const
{
    // ASeries is left out of the comparison, so a series may keep the colour it already has.
    for (TChartSeries* s : SeriesList().Items())
        if (s != ASeries && s->SeriesColor() == AColor)
            return false;
    return !(CheckBackground && (AColor == Color() || AColor == BackWall()->Color()));
}

void TCustomChart::SetColorPaletteIndex(int Value)
{
    // Setting the same index again does nothing, so a chart already at -2 keeps its edited
    // colours.
    if (Value == FColorPaletteIndex)
        return;
    if (Value == -2) {
        // a palette of the chart's own to edit, from the palette in use
        SetColorPalette(FColorPaletteIndex > 0 ? ColorPalettes().GetPalette(FColorPaletteIndex) : DuzColorPalette);
        FColorPaletteIndex = Value;
        return;
    }
    ColorPalettes().ApplyPalette(this, Value);
}

void TCustomChart::Publish(TPublisher& p)
{
    // The setters copy into the existing object through Assign, except for Panning, which goes
    // through SetPanning. Assigning a title here thus keeps the object, unlike SetTitle with null,
    // which destroys it.
    auto b = p.For<TCustomChart>();
    b.Object<TChartBackWall>("BackWall", &TCustomChart::BackWall,
                             [](TCustomChart& c, TChartBackWall* v) { c.BackWall()->Assign(v); });
    b.Object<TChartBottomWall>("BottomWall", &TCustomChart::BottomWall,
                               [](TCustomChart& c, TChartBottomWall* v) { c.BottomWall()->Assign(v); });
    b.Object<TChartTitle>("Foot", &TCustomChart::Foot, [](TCustomChart& c, TChartTitle* v) { c.Foot()->Assign(v); });
    b.Object<TDuzPen>("Frame", &TCustomChart::Frame, [](TCustomChart& c, TDuzPen* v) { c.Frame()->Assign(v); });
    b.Object<TChartLeftWall>("LeftWall", &TCustomChart::LeftWall,
                             [](TCustomChart& c, TChartLeftWall* v) { c.LeftWall()->Assign(v); });
    b.Object<TChartLegend>("Legend", &TCustomChart::Legend,
                           [](TCustomChart& c, TChartLegend* v) { c.Legend()->Assign(v); });
    b.Object<TDuzPanning>("Panning", &TCustomChart::Panning,
                          [](TCustomChart& c, TDuzPanning* v) { c.SetPanning(v); });
    // The right wall is stored only when HasRight() says there is one.
    b.Object<TChartRightWall>("RightWall", &TCustomChart::RightWall,
                              [](TCustomChart& c, TChartRightWall* v) { c.RightWall()->Assign(v); })
        .StoredBy<TCustomChart>([](const TCustomChart& c) { return c.Walls()->HasRight(); });
    b.Object<TChartTitle>("SubFoot", &TCustomChart::SubFoot,
                          [](TCustomChart& c, TChartTitle* v) { c.SubFoot()->Assign(v); });
    b.Object<TChartTitle>("SubTitle", &TCustomChart::SubTitle,
                          [](TCustomChart& c, TChartTitle* v) { c.SubTitle()->Assign(v); });
    b.Object<TChartTitle>("Title", &TCustomChart::Title, [](TCustomChart& c, TChartTitle* v) { c.Title()->Assign(v); });
}

void TCustomChart::DefineProperties(TFiler& Filer)
{
    TCustomAxisPanel::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("BackColor"),
        [this](TReader& R) {
            // The colour may be stored as a name or as a number. An unknown name raises EReadError
            // rather than leaving some default colour. There is no writer: this property is read
            // but not written.
            if (R.NextValue() == vaIdent) {
                std::int32_t color = 0;
                const QString name = R.ReadIdent();
                if (!IdentToColor(name, color))
                    throw EReadError(QStringLiteral("Invalid property value"));
                SetBackColor(TColor(color));
            } else {
                SetBackColor(TColor(R.ReadInteger()));
            }
        },
        nullptr, false);
    // An index of -1 is not written. For -2 the index is written together with the colour list
    // below.
    Filer.DefineProperty(
        QStringLiteral("ColorPaletteIndex"), [this](TReader& R) { SetColorPaletteIndex(int(R.ReadInteger())); },
        [this](TWriter& W) { W.WriteInteger(FColorPaletteIndex); },
        FColorPaletteIndex >= 0 || FColorPaletteIndex == -2);
    Filer.DefineProperty(
        QStringLiteral("ColorPalette"),
        [this](TReader& R) {
            std::vector<TColor> colors;
            R.ReadListBegin();
            while (!R.EndOfList())
                colors.push_back(TColor(R.ReadInteger()));
            R.ReadListEnd();
            // The index field is set directly here, because SetColorPaletteIndex(-2) would copy
            // the palette in use instead of taking the list just read. An empty list means no
            // palette of its own and gives -1.
            if (colors.empty()) {
                FColorPaletteIndex = -1;
                SetColorPalette({});
            } else {
                FColorPaletteIndex = -2;
                SetColorPalette(colors);
            }
            // The setter was bypassed, so the change is announced here for both cases.
            ColorPaletteChanged();
        },
        [this](TWriter& W) {
            W.WriteListBegin();
            for (TColor c : ColorPalette())
                W.WriteInteger(std::int32_t(c));
            W.WriteListEnd();
        },
        FColorPaletteIndex == -2);
}

// --- legend texts ----------------------------------------------------------------------

QString TCustomChart::FormattedLegend(int Index)
{
    return InternalFormattedLegend(FLegend.get(), Index);
}

QString TCustomChart::InternalFormattedLegend(TCustomChartLegend* Legend, int Index)
{
    QString text = Legend->FormattedLegend(Index);
    // The handler runs after the legend has made its text and has the last word on it.
    if (OnGetLegendText)
        OnGetLegendText(this, Legend->InternalLegendStyle, Index, text);
    return text;
}

void TCustomChart::GetLegendPos(int Index, int& X, int& Y, int& XColor)
{
    if (OnGetLegendPos)
        OnGetLegendPos(this, Index, X, Y, XColor);
}

void TCustomChart::GetLegendRect(TRect& Rect)
{
    if (OnGetLegendRect)
        OnGetLegendRect(this, Rect);
}

QString TCustomChart::FormattedValueLegend(TChartSeries* ASeries, int ValueIndex)
{
    if (!ASeries)
        return {};
    // A legend set on the series itself takes precedence over the chart's.
    return (ASeries->ILegend ? ASeries->ILegend : FLegend.get())->FormattedValue(ASeries, ValueIndex);
}

void TCustomChart::DrawLegendShape(const TRect& Rect, TDuzPicture* Picture)
{
    // A series' picture takes the symbol's place when the legend allows images.
    if (TGraphic* graphic = Picture && FLegend->Symbol()->UseImages() ? Picture->Filtered() : nullptr) {
        Canvas()->StretchDraw(Rect, graphic);
        return;
    }
    // The symbol takes its colour from the canvas brush, so the caller must have set that brush
    // before calling. This is also the path taken when the picture has no filtered graphic.
    FLegend->Symbol()->Draw(Canvas()->Brush()->Color(), Rect);
}

QString TCustomChart::AxisTitleOrName(TChartAxis* Axis)
{
    if (Axis->HasTitle() && !Axis->Title()->Caption().isEmpty())
        return Axis->Title()->Caption();
    // The depth axes are compared by identity before the side is looked at, since the tests below
    // would name them after a side. Any other axis gets the name of its side: a vertical one with
    // OtherSide set is called the right axis, even if it is not the chart's own.
    if (Axis == DepthAxis())
        return DuzMsg_DepthAxis;
    if (Axis == DepthTopAxis())
        return DuzMsg_DepthTopAxis;
    if (Axis->Horizontal())
        return Axis->OtherSide ? DuzMsg_TopAxis : DuzMsg_BottomAxis;
    return Axis->OtherSide ? DuzMsg_RightAxis : DuzMsg_LeftAxis;
}

// --- series ----------------------------------------------------------------------------

void TCustomChart::ExchangeSeries(int A, int B)
{
    const int n = SeriesCount();
    // Moves an index forward past internal series to the next ordinary one. With three series of
    // which number 1 is internal, a request to swap 0 and 1 swaps 0 and 2. An index that runs off
    // the end reaches n and is rejected below, as is a negative one.
    const auto skipInternal = [&](int i) {
        while (i >= 0 && i < n && Series(i)->IInternalUse)
            ++i;
        return i;
    };
    A = skipInternal(A);
    B = skipInternal(B);
    if (A < 0 || B < 0 || A >= n || B >= n)
        return;
    // The pointers are taken before the swap, after which A and B refer to each other's series.
    TChartSeries* a = Series(A);
    TChartSeries* b = Series(B);
    SeriesList().Exchange(A, B);
    // The owner lists them in the same order, as a stored form does.
    const int ownerA = a->ComponentIndex();
    // Both owner positions are read before either is set, as moving one component can shift the
    // other.
    const int ownerB = b->ComponentIndex();
    a->SetComponentIndex(ownerB);
    b->SetComponentIndex(ownerA);
    // Order inside a group is kept apart from the main list, so it is swapped too, but only if
    // both series are in the group found for the first one.
    const int group = SeriesList().Groups()->Contains(a);
    if (group >= 0) {
        TCustomSeriesList* members = SeriesList().Groups()->Get(group)->Series();
        const int inGroup = members->IndexOf(b);
        if (inGroup >= 0)
            members->Exchange(members->IndexOf(a), inGroup);
    }
    BroadcastSeriesEvent(nullptr, seSwap);
    Invalidate();
}

void TCustomChart::ExchangeSeries(TChartSeries* S1, TChartSeries* S2)
{
    // Both series must be non-null. Within one chart the call acts only on this chart's series and
    // ignores a pair from another chart. Series of two different charts change places by trading
    // parents, not list positions.
    TCustomAxisPanel* c1 = S1->ParentChart();
    TCustomAxisPanel* c2 = S2->ParentChart();
    if (c1 == c2) {
        if (c1 == this)
            ExchangeSeries(SeriesIndexOf(S1), SeriesIndexOf(S2));
        return;
    }
    // c1 and c2 were read beforehand, because this call already changes the parent of S1.
    S1->SetParentChart(c2);
    S2->SetParentChart(c1);
}

void TCustomChart::SeriesUp(TChartSeries* ASeries)
{
    const int i = SeriesList().IndexOf(ASeries);
    if (i > 0)
        ExchangeSeries(i, i - 1);
}

void TCustomChart::SeriesDown(TChartSeries* ASeries)
{
    const int i = SeriesList().IndexOf(ASeries);
    // The last series has nowhere to go. If only internal series follow, the index search in
    // ExchangeSeries runs off the end and nothing moves.
    if (i >= 0 && i < SeriesCount() - 1)
        ExchangeSeries(i, i + 1);
}

void TCustomChart::RemoveAllSeries()
{
    // The loop ends because a series leaves the list when it loses its parent, so index 0 is a new
    // series each time round. The series are detached here, not deleted.
    while (SeriesCount() > 0)
        Series(0)->SetParentChart(nullptr);
}

bool TCustomChart::ActiveSeriesUseAxis() const
{
    // One active series with axes is enough for true. With no active series the answer is also
    // true, so an empty chart still shows its walls; a chart whose only active series has no axes
    // gets false.
    bool anyActive = false;
    for (TChartSeries* s : SeriesList().Items()) {
        if (!s->Active())
            continue;
        anyActive = true;
        if (s->UseAxis())
            return true;
    }
    return !anyActive;
}

bool TCustomChart::ActiveSeriesCanZoomScroll() const
{
    // Follows the same rule as ActiveSeriesUseAxis: any active series that can zoom or scroll
    // decides for all, and a chart with none active counts as able.
    bool anyActive = false;
    for (TChartSeries* s : SeriesList().Items()) {
        if (!s->Active())
            continue;
        anyActive = true;
        if (s->CanZoomScroll())
            return true;
    }
    return !anyActive;
}

// --- pipeline contributions --------------------------------------------------------------

int TCustomChart::CalcWallSize(const TChartAxis* Axis) const
{
    // Without 3D or without 3D walls no wall takes up room, whatever its own size is.
    if (!View3D() || !View3DWalls)
        return 0;
    const TCustomChartWall* wall;
    if (Axis == LeftAxis())
        wall = FWalls->Left();
    else if (Axis == BottomAxis())
        wall = FWalls->Bottom();
    else if (Axis == RightAxis()) {
        // HasRight() is asked before Right() is used; with no right wall the size is 0.
        if (!FWalls->HasRight())
            return 0;
        wall = FWalls->Right();
    } else
        wall = FWalls->Back();
    // Axes other than the left, bottom and right ones end up with the back wall. A hidden wall
    // counts as 0 even if its size is set.
    return wall->Visible() ? wall->Size() : 0;
}

void TCustomChart::CalcWallsRect()
{
    CalcSize3DWalls();
    // Only an automatic rectangle in an orthogonal 3D view is reduced; a custom rectangle is left
    // as the user gave it.
    if (!CustomChartRect() && View3D() && View3DOptions()->Orthogonal()) {
        const int s = ActiveSeriesUseAxis() ? BackWall()->Size() : 0;
        // The depth leans right up to 90 degrees and left beyond, so the room comes off that side.
        // With Width3D 20, a back wall of 5 and a visible right wall of 3, the right edge moves in
        // by 25 and then by 4, 29 in all. Depths can be negative, hence the absolute values.
        if (View3DOptions()->OrthoAngle() <= 90) {
            ChartRect.Right -= std::abs(Width3D) + s;
            if (FWalls->HasRight() && FWalls->Right()->Visible())
                ChartRect.Right -= FWalls->Right()->Size() + 1;
        } else {
            ChartRect.Left += std::abs(Width3D) + s;
            if (LeftWall()->Visible())
                ChartRect.Left += LeftWall()->Size() + 1;
        }
        ChartRect.Top += s + std::abs(Height3D);
    }
    // Width and height derive from the rectangle, so they are brought up to date after its edges
    // have moved.
    ReCalcWidthHeight();
}

void TCustomChart::PrepareWallCanvas(TCustomChartWall* Wall)
{
    // Sets the canvas pen and brush for one wall. Whatever draws with its own pen or brush in
    // between, such as a shadow, must be followed by another call before the wall is drawn.
    Canvas()->AssignVisiblePenColor(Wall->Pen(), Wall->Pen()->Color());
    if (Wall->Transparent())
        Canvas()->Brush()->SetStyle(bsClear);
    else
        SetBrushCanvas(Wall->Color(), Wall->Brush(), Wall->Brush()->Color());
}

namespace {

// The back wall's shadow or emboss around r: flat in 2D, r moved to the wall's depth in
// an orthogonal view, the four projected corners in perspective.
void DrawBackWallShadow(TCanvas3D* Canvas, TDuzShadow* Shadow, const TRect& R, int Z, bool View3D,
                        bool Orthogonal, int Corner)
{
    if (!Shadow || !Shadow->ShouldDraw())
        return;
    if (!View3D)
        Shadow->Draw(Canvas, R, 0, Corner);
    else if (Orthogonal)
        Shadow->Draw(Canvas, Canvas->CalcRect3D(R, Z), 0, Corner);
    else {
        TFourPoints p;
        Canvas->FourPointsFromRect(R, Z, p);
        // In perspective the outline is passed as a polygon, so the corner rounding is not used
        // here.
        Shadow->Draw(Canvas, std::vector<TPoint>(p.begin(), p.end()));
    }
}

// A wall with a block attached hands it its place and drawing settings; the block
// draws the wall.
void DrawWallBlock(TCanvas3D* Canvas, TCustomChartWall* Wall, const TRect& R, int Z0, int Z1, int Height)
{
    Wall->Visual->SetBounds(R, Z0, Z1, Height);
    Wall->Visual->DrawBlock(Canvas, Wall->Pen(), Wall->Brush(), 0, Wall->Color(), Wall->Transparency());
}

void StretchWallPicture(TCanvas3D* Canvas, TCustomChartWall* Wall, const TRect& R, int Pos, TCanvas3DPlane Plane)
{
    // The picture is asked for only if the wall has one. R is given in the coordinates of the
    // plane and Pos is the place along the remaining direction.
    if (Wall->HasPicture() && Wall->Picture()->Valid())
        Canvas->StretchDraw(R, Wall->Picture()->Filtered(), Pos, Plane);
}

}  // namespace

void TCustomChart::DrawBackWall()
{
    TChartBackWall* wall = BackWall();
    TCanvas3D* canvas = Canvas();
    // The entity opened here must be closed on every way out, including the early return for a
    // block.
    canvas->BeginEntity(QStringLiteral("Back"), wall->Visual, nullptr);
    PrepareWallCanvas(wall);
    int top, bottom;
    wall->CalcPositions(top, bottom);
    TRect r{ChartRect.Left, top, ChartRect.Right, bottom};
    const int w = Width3D;
    if (wall->Visual) {
        // The back wall reaches behind the thickness of the left one so that the corner is closed.
        // With the chart's left edge at 50 and a left wall of 5, it starts at 45.
        if (wall->Size() > 0)
            r.Left -= CalcWallSize(LeftAxis());
        DrawWallBlock(canvas, wall, r, w, wall->Size() + w, ChartHeight);
        canvas->EndEntity();
        return;
    }
    const bool full = canvas->SupportsFullRotation();
    const bool round = wall->ShapeStyle() == fosRoundRectangle;
    TDuzBlend* blend = nullptr;
    // Blends the wall's projection at its depth; shadow and emboss go under the wall.
    auto beginWall = [&] {
        if (wall->Transparency() != 0)
            blend = canvas->BeginBlending(canvas->SupportsAlpha() ? DuzZeroRect : canvas->RectFromRectZ(r, w),
                                          wall->Transparency());
        const bool ortho = View3DOptions()->Orthogonal();
        const int corner = round ? wall->RoundSize() : 0;
        DrawBackWallShadow(canvas, wall->Shadow(), r, w, View3D(), ortho, corner);
        if (wall->HasEmboss())
            DrawBackWallShadow(canvas, wall->Emboss(), r, w, View3D(), ortho, corner);
        PrepareWallCanvas(wall);  // the shadow leaves its own pen and brush on the canvas
    };
    if (!View3D()) {
        // The flat wall is widened by one on the right, and by one at the bottom only when it runs
        // to the full end position of 100.
        r.Right += 1;
        if (wall->EndPosition() == 100)
            r.Bottom += 1;
        beginWall();
        if (full)
            canvas->RectangleWithZ(r, 1);
        else if (round)
            canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, wall->RoundSize(), wall->RoundSize());
        else
            canvas->Rectangle(r);
    } else if (View3DWalls) {
        if (wall->Size() > 0)
            r.Left -= CalcWallSize(LeftAxis());
        beginWall();
        // A wall without thickness is a flat figure at depth w; a thicker one is a cube.
        if (wall->Size() < 1) {
            if (full)
                canvas->RectangleWithZ(r, w + 1);
            else if (round)
                canvas->RoundRectWithZ(r, wall->RoundSize(), wall->RoundSize(), w);
            else
                canvas->RectangleWithZ(r, w);
        } else {
            // The thickness is added away from the front whichever sign the depth has. With size
            // 5, a depth of 40 gives 40 to 45 and a depth of -40 gives -40 to -45.
            canvas->Cube(r, w, w < 0 ? w - wall->Size() : w + wall->Size(), wall->ApplyDark3D(),
                         round ? wall->RoundSize() : 0);
        }
    }
    // The wall's own picture, else a panel back image drawn inside the frame.
    const TRect inner{ChartRect.Left, top, ChartRect.Right, bottom};
    if (wall->HasPicture() && wall->Picture()->Valid())
        wall->Picture()->Draw(this, inner, w);
    else if (BackImageInside()) {
        const int d = wall->Pen()->Visible() ? 1 : 0;
        DrawBitmap({inner.Left + d, inner.Top + d, inner.Right + d, inner.Bottom + d}, w);
    }
    // Blending ends after the picture is drawn, so the picture is as transparent as the wall.
    // blend is still null if none was begun.
    wall->DoEndBlending(blend);
    canvas->EndEntity();
}

void TCustomChart::DrawLeftWall()
{
    TChartLeftWall* wall = LeftWall();
    TCanvas3D* canvas = Canvas();
    canvas->BeginEntity(QStringLiteral("Left"), wall->Visual, nullptr);
    PrepareWallCanvas(wall);
    int top, bottom;
    wall->CalcPositions(top, bottom);
    const int l = ChartRect.Left;
    if (wall->Visual) {
        // The block fills the wall's thickness to the left of the chart rectangle and the whole
        // depth from 0 to Width3D.
        DrawWallBlock(canvas, wall, {l - wall->Size(), top, l, bottom}, 0, Width3D, ChartHeight);
        canvas->EndEntity();
        return;
    }
    TDuzBlend* blend = nullptr;
    wall->TryDrawWall(l, bottom, blend);
    // Thickness grows outwards from the chart's edge, so the plotting area stays untouched. A flat
    // wall is moved out by one when the canvas supports full rotation.
    if (wall->Size() > 0)
        canvas->Cube(l - wall->Size(), l, top, bottom, 0, Width3D, wall->ApplyDark3D());
    else
        canvas->RectangleZ(canvas->SupportsFullRotation() ? l - 1 : l, top, bottom, 0, Width3D);
    // On this plane the rectangle's horizontal direction is depth, which is why it runs from 0 to
    // Width3D and not between chart edges.
    StretchWallPicture(canvas, wall, {0, top, Width3D, bottom}, l, cpX);
    wall->DoEndBlending(blend);
    canvas->EndEntity();
}

void TCustomChart::DrawRightWall()
{
    TChartRightWall* wall = RightWall();
    TCanvas3D* canvas = Canvas();
    canvas->BeginEntity(QStringLiteral("Right"), nullptr, nullptr);
    PrepareWallCanvas(wall);
    int top, bottom;
    wall->CalcPositions(top, bottom);
    const int r = ChartRect.Right;
    TDuzBlend* blend = nullptr;
    wall->TryDrawWall(r, bottom, blend);
    // A thick right wall also covers the edge of the back wall: with Width3D 40 and a visible back
    // wall of 5 it is 45 deep. A hidden back wall adds nothing.
    const int backSize = BackWall()->Visible() ? BackWall()->Size() : 0;
    if (wall->Size() > 0)
        canvas->Cube(r, r + wall->Size(), top, bottom, 0, Width3D + backSize, wall->ApplyDark3D());
    else
        canvas->RectangleZ(canvas->SupportsFullRotation() ? r + 1 : r, top, bottom, 0, Width3D + 1);
    StretchWallPicture(canvas, wall, {0, top, Width3D, bottom}, r, cpX);
    wall->DoEndBlending(blend);
    canvas->EndEntity();
}

void TCustomChart::DrawBottomWall()
{
    TChartBottomWall* wall = BottomWall();
    TCanvas3D* canvas = Canvas();
    canvas->BeginEntity(QStringLiteral("Bottom"), nullptr, nullptr);
    PrepareWallCanvas(wall);
    const bool full = canvas->SupportsFullRotation();
    const int b = ChartRect.Bottom;
    const int y = b + (full ? 1 : 0);
    // Start and end positions are percentages of the depth. With Width3D 40, a start of 25 gives
    // z0 = 10 and an end of 75 gives z1 = 40 - 10 = 30. The values 0 and 100 skip the rounding and
    // hit the edges exactly.
    const int z0 = wall->StartPosition() == 0 ? 0 : DuzRound(wall->StartPosition() * Width3D * 0.01);
    const int z1 = wall->EndPosition() == 100 ? Width3D : Width3D - DuzRound((100 - wall->EndPosition()) * Width3D * 0.01);
    int x0 = ChartRect.Left;
    // When an auto-hiding left wall is put off until after the series, the floor is extended under
    // its thickness.
    if (LeftWall()->Visible() && LeftWall()->AutoHide() && DrawLeftWallFirst())
        x0 -= CalcWallSize(LeftAxis());
    const int x1 = ChartRect.Right;
    TDuzBlend* blend = nullptr;
    if (!wall->Transparent() && wall->Transparency() != 0) {
        TRect area = DuzZeroRect;
        // Without alpha support the blend needs the screen area it covers, here the bounds of the
        // four projected floor corners.
        if (!canvas->SupportsAlpha()) {
            const TPoint p[4] = {canvas->Calculate3DPosition(x0, b, z0), canvas->Calculate3DPosition(x0, b, z1),
                                 canvas->Calculate3DPosition(x1, b, z1), canvas->Calculate3DPosition(x1, b, z0)};
            area = RectFromPolygon(p, 4);
        }
        blend = canvas->BeginBlending(area, wall->Transparency());
    }
    if (wall->Size() > 0)
        canvas->Cube(x0, x1, y, y + wall->Size(), z0, z1, wall->ApplyDark3D());
    else
        canvas->RectangleY(x0, y + (full ? 1 : 0), x1, z0, z1);
    // On the horizontal plane the rectangle spans x by depth, with the far edge z1 as its top.
    StretchWallPicture(canvas, wall, {x0, z1, x1, z0}, y, cpY);
    wall->DoEndBlending(blend);
    canvas->EndEntity();
}

bool TCustomChart::DrawWallFirst(int X)
{
    // Passes three projected corners of a side wall at X to DuzCull: the top and bottom at depth 0
    // and the bottom at the far end. The floor's and the back wall's thickness are included, so
    // the test covers the whole side. With full rotation no projection is needed and the answer is
    // true.
    TCanvas3D* canvas = Canvas();
    if (canvas->SupportsFullRotation())
        return true;
    const int b = ChartRect.Bottom + CalcWallSize(BottomAxis());
    return DuzCull(canvas->Calculate3DPosition(X, ChartRect.Top, 0), canvas->Calculate3DPosition(X, b, 0),
                   canvas->Calculate3DPosition(X, b, BackWall()->Size() + Width3D));
}

void TCustomChart::DrawWalls()
{
    // Series without axes, when they are the only active ones, suppress the walls altogether.
    // DrawWallsAfter makes the same test.
    if (!ActiveSeriesUseAxis())
        return;
    const bool full = Canvas()->SupportsFullRotation();
    // In 3D a wall that faces away waits until the series are drawn (DrawWallsAfter).
    const bool turned = View3D() && !full;
    Canvas()->BeginEntity(QStringLiteral("Walls"), nullptr, nullptr);
    // Each facing test used here to put a wall off must be the one that DrawWallsAfter uses to
    // draw it; if they differ, a wall is drawn twice or not at all.
    if (View3D() && View3DWalls && FWalls->HasRight() && FWalls->Right()->Visible() &&
        !(turned && DrawRightWallAfter()))
        DrawRightWall();
    if (View3DWalls && BackWall()->Visible() && !(turned && DrawBackWallAfter(Width3D)))
        DrawBackWall();
    if (View3D() && View3DWalls) {
        // A true DrawLeftWallFirst() postpones the left wall to DrawWallsAfter; it does not bring
        // it forward.
        if (LeftWall()->Visible() && !(turned && DrawLeftWallFirst()))
            DrawLeftWall();
        // The floor has no facing test and is drawn here whenever it is visible.
        if (BottomWall()->Visible())
            DrawBottomWall();
        // The depth passed here is 0, not Width3D as for the wall itself, so this test can differ
        // from the one above.
        if (turned && DrawBackWallAfter(0))
            for (TChartAxis* axis : {TopAxis(), BottomAxis()})
                if (IsAxisVisible(axis))
                    axis->Draw(true);
    }
    Canvas()->EndEntity();
}

void TCustomChart::DrawWallsAfter()
{
    // With full rotation nothing was held back by DrawWalls, so there is nothing left to draw.
    if (Canvas()->SupportsFullRotation() || !ActiveSeriesUseAxis() || !View3D())
        return;
    // Draws a postponed wall and then its axis over it. The exists flag is tested first because
    // the right wall may be passed as null.
    auto again = [&](TCustomChartWall* wall, bool exists, TChartAxis* axis, void (TCustomChart::*draw)()) {
        if (exists && wall->ShouldDraw())
            (this->*draw)();
        if (IsAxisVisible(axis)) {
            // The grid on the back wall is suppressed for this second drawing, as it would
            // otherwise be laid over the series. The flag is cleared again so that later drawing
            // of the axis is complete.
            axis->IHideBackGrid = true;
            axis->Draw(false);
            axis->IHideBackGrid = false;
        }
    };
    if (DrawRightWallAfter())
        again(FWalls->HasRight() ? FWalls->Right() : nullptr, FWalls->HasRight(), RightAxis(),
              &TCustomChart::DrawRightWall);
    if (DrawLeftWallFirst())
        again(LeftWall(), true, LeftAxis(), &TCustomChart::DrawLeftWall);
    // Here the grid lines come before the wall, the reverse of the side walls: the back wall now
    // faces the viewer and lies over its grid.
    if (DrawBackWallAfter(Width3D)) {
        for (TChartAxis* axis : {TopAxis(), BottomAxis()})
            if (IsAxisVisible(axis)) {
                axis->IHideSideGrid = true;
                axis->DrawGrids(int(axis->Tick.size()));
                axis->IHideSideGrid = false;
            }
        if (BackWall()->ShouldDraw())
            DrawBackWall();
    }
}

void TCustomChart::DrawTitles(bool CustomOnly)
{
    // The outer group is opened by the first title that is really drawn and closed only if it was
    // opened, so a pass without titles leaves no empty group.
    bool opened = false;
    const std::pair<TChartTitle*, const char*> titles[] = {{FTitle.get(), "Title"},
                                                           {FSubTitle.get(), "Subtitle"},
                                                           {FFoot.get(), "Foot"},
                                                           {FSubFoot.get(), "Subfoot"}};
    for (const auto& [title, name] : titles) {
        // CustomOnly selects one of two separate sets: titles placed automatically or titles with
        // a custom position. Each pass draws its own set, so no title appears twice.
        if (!title || !title->ShouldDraw() || title->CustomPosition() != CustomOnly)
            continue;
        if (!opened) {
            Canvas()->BeginEntity(QStringLiteral("Titles"), nullptr, nullptr);
            opened = true;
        }
        Canvas()->BeginEntity(QString::fromLatin1(name), nullptr, title->Transform());
        title->DrawTitle();
        Canvas()->EndEntity();
    }
    if (opened)
        Canvas()->EndEntity();
}

void TCustomChart::DrawTitlesAndLegend(bool BeforeSeries)
{
    TCanvas3D* canvas = Canvas();
    canvas->FrontPlaneBegin();
    if (BeforeSeries) {
        if (FLegend->ShouldDraw()) {
            // The order decides which is laid out first: a vertical legend is measured before the
            // titles, a horizontal one after them. CalcRect runs even if the legend is to be drawn
            // later, because the second pass uses the rectangle found here.
            if (FLegend->Vertical()) {
                FLegend->CalcRect();
                if (FLegend->DrawBehind())
                    FLegend->DrawLegend();
                DrawTitles(false);
            } else {
                DrawTitles(false);
                FLegend->CalcRect();
                if (FLegend->DrawBehind())
                    FLegend->DrawLegend();
            }
        } else
            DrawTitles(false);
    } else {
        if (!FLegend->DrawBehind() && FLegend->ShouldDraw())
            FLegend->DrawLegend();
        // Titles with a custom position are drawn after the series and so lie on top of them.
        DrawTitles(true);
        // The postponed walls belong to the 3D scene, so the front plane is closed around them. It
        // is opened again only to pair with the closing call shared by both branches.
        canvas->FrontPlaneEnd();
        DrawWallsAfter();
        canvas->FrontPlaneBegin();
    }
    canvas->FrontPlaneEnd();
}

// --- hit testing -----------------------------------------------------------------------

void TCustomChart::CalcClickedPart(const TPoint& Pos, TChartClickedPart& Part)
{
    Part = CalcNeedClickedPart(Pos, false);
}

// Returns the first part found at Pos, so the order of the tests is the order of precedence. It
// goes roughly from what lies on top to what lies beneath, ending with the chart rectangle.
// OnlyWithEvents filters series alone; the other parts are reported regardless.
TChartClickedPart TCustomChart::CalcNeedClickedPart(const TPoint& Pos, bool OnlyWithEvents)
{
    TChartClickedPart part;
    auto legendHit = [&]() {
        if (!FLegend->Visible())
            return false;
        const int row = FLegend->Clicked(Pos.X, Pos.Y);
        if (row == -1)
            return false;
        part.Part = cpLegend;
        part.PointIndex = row;
        return true;
    };
    // A legend with a custom position can lie over the series and is tested before them. One in
    // its normal place is tested only after series and axes.
    if (FLegend->CustomPosition() && legendHit())
        return part;

    // Goes backwards because later series are drawn over earlier ones, so the one on top wins.
    for (int i = SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* s = Series(i);
        if (!s->Active() || (OnlyWithEvents && !s->RaiseClicked() && !OnClickSeries))
            continue;
        // Marks are tested before the body of their series, so a label lying over its own series
        // can still be hit.
        if (s->HasMarks() && s->Marks()->Visible()) {
            const int mark = s->Marks()->Clicked(Pos.X, Pos.Y);
            if (mark != -1) {
                part = {cpSeriesMarks, mark, s, nullptr};
                return part;
            }
        }
        const int index = s->Clicked(Pos.X, Pos.Y);
        if (index != -1) {
            part.ASeries = s;
            // A hit on the series is refined to a pointer if one is under the cursor. The lowest
            // matching point is reported and may differ from index: if Clicked gave 4 but pointer
            // 2 matches, the result is pointer 2.
            for (int p = 0; p < s->Count(); ++p)
                if (s->ClickedPointer(p, s->CalcXPos(p), s->CalcYPos(p), Pos.X, Pos.Y)) {
                    part.Part = cpSeriesPointer;
                    part.PointIndex = p;
                    return part;
                }
            part.Part = cpSeries;
            part.PointIndex = index;
            return part;
        }
    }

    for (TChartAxis* axis : Axes()) {
        // The axis itself comes before its title, and both report the axis in AAxis.
        if (axis->Clicked(Pos.X, Pos.Y)) {
            part.Part = cpAxis;
            part.AAxis = axis;
            return part;
        }
        if (axis->HasTitle() && axis->Title()->Visible() && !axis->Title()->Caption().isEmpty()
            && axis->Title()->ClickedShape(Pos)) {
            part.Part = cpAxisTitle;
            part.AAxis = axis;
            return part;
        }
    }

    if (!FLegend->CustomPosition() && legendHit())
        return part;

    const std::pair<TChartTitle*, TChartClickedPartStyle> titles[] = {
        {FTitle.get(), cpTitle}, {FSubTitle.get(), cpSubTitle}, {FFoot.get(), cpFoot}, {FSubFoot.get(), cpSubFoot}};
    // The fields are used, not the getters, so a click does not create missing titles.
    for (const auto& [title, style] : titles)
        if (title && title->Clicked(Pos.X, Pos.Y)) {
            part.Part = style;
            return part;
        }

    const TRect& r = ChartRect;
    // All four edges count as inside. Without an active series the rectangle is not reported, and
    // part goes back as it was constructed.
    if (Pos.X >= r.Left && Pos.X <= r.Right && Pos.Y >= r.Top && Pos.Y <= r.Bottom && CountActiveSeries() > 0)
        part.Part = cpChartRect;
    return part;
}

}  // namespace duz

/*
 * Manages the levels of a contour plot over a grid of heights: their values, colours, pens, line
 * segments, legend entries and hit tests. With automatic levels the series spreads them over the
 * data's range before drawing; creating, deleting or editing a level by hand ends that mode
 * through CheckAuto. IModifyingLevels is raised while the series changes its own levels, so that
 * this work does not count as an edit. IDirtySegments records that the stored segments no longer
 * fit the levels or data. A click passes from series to collection, level and segment, with grid
 * coordinates turned into pixels by CalcXYPoint.
 */
#include "chart/series/Contour.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/SeriesPublish.h"
#include "platform/sys/ScopeExit.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace duz {

// --- level ------------------------------------------------------------------------------------

void TContourLevel::Publish(TPublisher& p)
{
    auto b = p.For<TContourLevel>();
    b.Color("Color", &TContourLevel::Color, &TContourLevel::SetColor).NoDefault();
    // Reading the pen through Pen() creates it, so whether to store it is asked separately through
    // IsPenStored.
    b.Object<TDuzPen>("Pen", [](TContourLevel& l) -> TDuzPen* { return l.Pen(); }, &TContourLevel::SetPen)
        .StoredBy<TContourLevel>([](const TContourLevel& l) { return l.IsPenStored(); });
    b.String("Text", &TContourLevel::Text, &TContourLevel::SetText);
    b.Float("UpToValue", &TContourLevel::UpToValue, &TContourLevel::SetUpToValue);
}
DUZ_IMPLEMENT_CLASS(TContourLevel, TCollectionItem)

TContourLevel::TContourLevel(TCollection* Collection) : TCollectionItem(Collection)
{
    // A level constructed with its collection, as in AddLevel, finds its series here. A level
    // outside such a collection works detached, and the other methods test ISeries for that.
    if (auto* levels = dynamic_cast<TContourLevels*>(Collection)) {
        ISeries = levels->Contour();
        CheckAuto();
    }
}

TContourLevel::~TContourLevel()
{
    if (ISeries) {
        // Deleting a level by hand switches automatic levels off, and the chart is then repainted.
        // When the series clears its automatic levels the flag stays on, so no repaint is
        // requested for each one.
        CheckAuto();
        if (!ISeries->FAutomaticLevels)
            ISeries->Repaint();
    }
    FPen.reset();
    ClearSegments();
}

// Makes the levels manual after a change from outside, since the next draw would otherwise
// overwrite it with computed values. Changes the series makes itself run under IModifyingLevels
// and leave the mode alone.
void TContourLevel::CheckAuto()
{
    if (ISeries && !ISeries->IModifyingLevels)
        ISeries->FAutomaticLevels = false;
}

void TContourLevel::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TContourLevel*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    // The fields are written without their setters, so the caller has to mark the segments dirty,
    // as Put and SetLevels do.
    FColor = s->FColor;
    FUpTo = s->FUpTo;
    if (s->FPen) {
        Pen()->Assign(s->FPen.get());
    } else {
        // A source without a pen of its own removes this one too, and InternalPen then falls back
        // to the series pen.
        FPen.reset();
    }
}

void TContourLevel::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    if (ISeries)
        ISeries->SetColorProperty(FColor, Value);
    else
        FColor = Value;
    // An existing pen follows the level's colour, because CreateAutoLevels reads the colour back
    // from the pen when it reuses the level.
    if (FPen)
        FPen->SetColor(FColor);
    CheckAuto();
}

// Creates the level's pen on first use, in the colour the level resolves to at that moment. Code
// that only wants to draw should call InternalPen, which creates nothing.
TDuzPen* TContourLevel::Pen()
{
    if (!FPen) {
        if (ISeries) {
            FPen.reset(ISeries->CreateChartPen());
        } else {
            FPen = std::make_unique<TDuzPen>();
        }
        FPen->SetColor(InternalColor());
    }
    return FPen.get();
}

void TContourLevel::SetPen(const TDuzPen* Value)
{
    // Null means going back to the series pen, not an empty pen.
    if (!Value) {
        FPen.reset();
        if (ISeries)
            ISeries->Repaint();
        return;
    }
    Pen()->Assign(Value);
}

void TContourLevel::SetText(const QString& Value)
{
    if (ISeries)
        ISeries->SetStringProperty(FText, Value);
    else
        FText = Value;
}

void TContourLevel::SetUpToValue(double Value)
{
    if (FUpTo == Value)
        return;
    FUpTo = Value;
    // The mode changes before the repaint, since drawing with automatic levels still on would
    // replace the value just set.
    CheckAuto();
    if (ISeries) {
        ISeries->IDirtySegments = true;
        ISeries->Repaint();
    }
}

// Returns the pen in effect without creating one; null is possible for a detached level that has
// no pen.
TDuzPen* TContourLevel::InternalPen() const
{
    if (FPen)
        return FPen.get();
    return ISeries ? ISeries->Pen() : nullptr;
}

// Resolves the colour in order: the level's own, then the palette colour for its height, then the
// series colour, or the chart's default colour for the level's index when points are coloured
// individually. clDuzColor stands for no own colour, and a detached level returns it unchanged.
TColor TContourLevel::InternalColor() const
{
    if (FColor != clDuzColor || !ISeries)
        return FColor;
    if (ISeries->UseColorRange() || ISeries->UsePalette())
        return ISeries->GetValueColorValue(FUpTo);
    if (!ISeries->ColorEachPoint())
        return ISeries->SeriesColor();
    if (TCustomAxisPanel* chart = ISeries->ParentChart())
        return chart->GetDefaultColor(Index());
    return ISeries->SeriesColor();
}

// The segment store grows and shrinks one segment at a time, as the level's rules say; the vectors
// underneath grow amortised, which gives the same segments.
void TContourLevel::AddSegment(const TLevelPoint& P1, const TLevelPoint& P2)
{
    FSegments.push_back(TLevelSegment{2, {P1, P2}});
    // FSegmentCount mirrors the vector's size and bounds the loop in Clicked, so each change to
    // FSegments has to update it.
    FSegmentCount = int(FSegments.size());
}

void TContourLevel::DeleteSegment(int Index)
{
    if (Index < 0 || Index >= FSegmentCount)
        return;
    FSegments.erase(FSegments.begin() + Index);
    FSegmentCount = int(FSegments.size());
}

void TContourLevel::ClearSegments()
{
    FSegments.clear();
    FSegmentCount = 0;
}

// Converts one segment to pixels. It needs a linked series, which ClickedSegment checks first, and
// at() throws for an index outside the store.
std::vector<TPoint> TContourLevel::GetSegmentPoints(int SegmentIndex) const
{
    std::vector<TPoint> result;
    const TLevelSegment& s = FSegments.at(std::size_t(SegmentIndex));
    result.reserve(s.Points.size());
    for (const TLevelPoint& p : s.Points)
        result.push_back(ISeries->CalcXYPoint(p));
    return result;
}

std::vector<TPointFloat> TContourLevel::GetSegmentPointsFloat(int SegmentIndex) const
{
    std::vector<TPointFloat> result;
    const TLevelSegment& s = FSegments.at(std::size_t(SegmentIndex));
    result.reserve(s.Points.size());
    for (const TLevelPoint& p : s.Points)
        result.push_back(ISeries->CalcXYPointFloat(p));
    return result;
}

bool TContourLevel::ClickedSegment(int X, int Y, int& PointIndex, int SegmentIndex) const
{
    if (!ISeries)
        return false;
    // In a 3D view the mouse position is brought back to the series' middle plane before
    // comparing. X and Y are this call's own copies, so the next segment starts from the original
    // position again.
    if (TCustomAxisPanel* chart = ISeries->ParentChart(); chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, ISeries->MiddleZ);
    const std::vector<TPoint> p = GetSegmentPoints(SegmentIndex);
    const TPoint at{X, Y};
    // Points are tested in neighbouring pairs: three points give pairs 0-1 and 1-2. Writing the
    // bound as k + 1 keeps an empty list from wrapping the unsigned size.
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        if (PointInLine(at, p[k], p[k + 1], 0)) {
            PointIndex = int(k);
            return true;
        }
    }
    return false;
}

// Segments are tried in store order and the first hit wins. On a miss both index arguments keep
// the caller's values.
bool TContourLevel::Clicked(int X, int Y, int& PointIndex, int& SegmentIndex) const
{
    for (int s = 0; s < FSegmentCount; ++s) {
        if (ClickedSegment(X, Y, PointIndex, s)) {
            SegmentIndex = s;
            return true;
        }
    }
    return false;
}

// --- level collection ----------------------------------------------------------------------------

namespace {
TObject* createLevels(TComponent*)
{
    return nullptr;  // made by their series only
}
}  // namespace

DUZ_IMPLEMENT_CLASS_F(TContourLevels, TOwnedCollection, &createLevels)

TContourLevels::TContourLevels(TContourSeries* AOwner)
    : TOwnedCollection(AOwner, TContourLevel::StaticClassInfo()), ISeries(AOwner)
{
}

// Items made by the collection itself (Add, Assign) learn their series here.
void TContourLevels::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    if (Action != cnAdded || !ISeries)
        return;
    // A level that already has its series is left alone, so CheckAuto is not run twice for it.
    if (auto* level = dynamic_cast<TContourLevel*>(Item); level && !level->ISeries) {
        level->ISeries = ISeries;
        level->CheckAuto();
    }
}

// Throws for a bad index instead of returning null, so callers use the result unchecked. The
// static cast relies on the collection being constructed with TContourLevel as its item class.
TContourLevel* TContourLevels::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EDuzError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return static_cast<TContourLevel*>(Items(Index));
}

void TContourLevels::Put(int Index, const TContourLevel* Level)
{
    Get(Index)->Assign(Level);
    // The level's Assign writes its fields directly, so the height may have changed without the
    // segments being marked.
    if (ISeries)
        ISeries->IDirtySegments = true;
}

// Appends a level; its constructor calls CheckAuto, so a call from outside the series makes the
// levels manual. Height and colour are set without the setters, which avoids their repaint.
TContourLevel* TContourLevels::AddLevel(TColor Color, double Value)
{
    auto* level = new TContourLevel(this);
    level->FUpTo = Value;
    level->FColor = Color;
    if (ISeries)
        ISeries->IDirtySegments = true;
    return level;
}

TContourLevel* TContourLevels::Last() const
{
    return Count() ? Get(Count() - 1) : nullptr;
}

// Returns the index of the first level hit, in collection order, or -1.
int TContourLevels::Clicked(int X, int Y, int& PointIndex, int& SegmentIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Clicked(X, Y, PointIndex, SegmentIndex))
            return i;
    return -1;
}

// --- marks settings ------------------------------------------------------------------------------

void TContourMarks::Publish(TPublisher& p)
{
    auto b = p.For<TContourMarks>();
    b.Boolean("AntiOverlap", &TContourMarks::AntiOverlap, &TContourMarks::SetAntiOverlap).Default(0);
    b.Boolean("AtSegments", &TContourMarks::AtSegments, &TContourMarks::SetAtSegments).Default(1);
    b.Boolean("ColorLevel", &TContourMarks::ColorLevel, &TContourMarks::SetColorLevel).Default(0);
    b.Integer("Margin", &TContourMarks::Margin, &TContourMarks::SetMargin).Default(0);
    b.Integer("Density", &TContourMarks::Density, &TContourMarks::SetDensity).Default(4);
    // The value belongs to the series' Marks(), so it is not stored a second time here; Assign
    // leaves it out for the same reason.
    b.Boolean("Visible", &TContourMarks::Visible, &TContourMarks::SetVisible).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TContourMarks, TPersistent)

TContourMarks::TContourMarks(TContourSeries* AContour) : IContour(AContour) {}

void TContourMarks::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TContourMarks*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Copying through the setters keeps the lower limit on density and lets the owning series
    // react to the changes.
    SetAntiOverlap(s->FAntiOverlap);
    SetAtSegments(s->FAtSegments);
    SetColorLevel(s->FColorLevel);
    SetDensity(s->FDensity);
    SetMargin(s->FMargin);
}

void TContourMarks::SetAntiOverlap(bool Value)
{
    // With a series the change goes through its property setter; without one the field is simply
    // written. The cast to void gives both branches the same type.
    IContour ? IContour->SetBooleanProperty(FAntiOverlap, Value) : void(FAntiOverlap = Value);
}

void TContourMarks::SetAtSegments(bool Value)
{
    IContour ? IContour->SetBooleanProperty(FAtSegments, Value) : void(FAtSegments = Value);
}

void TContourMarks::SetColorLevel(bool Value)
{
    IContour ? IContour->SetBooleanProperty(FColorLevel, Value) : void(FColorLevel = Value);
}

void TContourMarks::SetDensity(int Value)
{
    // Zero and negative densities become 1.
    Value = std::max(1, Value);
    IContour ? IContour->SetIntegerProperty(FDensity, Value) : void(FDensity = Value);
}

void TContourMarks::SetMargin(int Value)
{
    IContour ? IContour->SetIntegerProperty(FMargin, Value) : void(FMargin = Value);
}

bool TContourMarks::Visible() const
{
    return IContour && IContour->HasMarks() && IContour->Marks()->Visible();
}

void TContourMarks::SetVisible(bool Value)
{
    if (IContour)
        IContour->Marks()->SetVisible(Value);
}

// --- series ---------------------------------------------------------------------------------------

void TContourSeries::Publish(TPublisher& p)
{
    auto b = p.For<TContourSeries>();
    // The defaults published here repeat the state the constructor sets up, for example automatic
    // levels on, ten levels and no filling, and have to change with it.
    b.Boolean("AutomaticLevels", &TContourSeries::AutomaticLevels, &TContourSeries::SetAutomaticLevels).Default(1);
    b.Object<TDuzPen>("CellPen", &TContourSeries::CellPen, &TContourSeries::SetCellPen)
        .StoredBy<TContourSeries>([](const TContourSeries& s) { return s.HasCellPen(); });
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(1);
    b.Object<TContourMarks>("ContourMarks", [](TContourSeries& s) { return s.ContourMarks(); },
                            &TContourSeries::SetContourMarks);
    b.Boolean("Filled", &TContourSeries::Filled, &TContourSeries::SetFilled).Default(0);
    b.Object<TDuzPen>("Frame", [](TContourSeries& s) { return s.Frame(); }, &TContourSeries::SetFrame);
    b.Boolean("LegendLines", &TContourSeries::LegendLines, &TContourSeries::SetLegendLines).Default(0);
    b.Object<TContourLevels>("Levels", [](TContourSeries& s) { return s.Levels(); }, &TContourSeries::SetLevels)
        .StoredBy<TContourSeries>([](const TContourSeries& s) { return s.IsLevelsStored(); });
    b.Color("LinesColor", &TContourSeries::LinesColor, &TContourSeries::SetLinesColor).Default(0);
    b.Integer("NumLevels", &TContourSeries::NumLevels, &TContourSeries::SetNumLevels).Default(10);
    b.Object<TSeriesPointer>("Pointer", [](TContourSeries& s) { return s.Pointer(); }, &TContourSeries::SetPointer);
    b.Object<TSmoothPoints>("Smoothing", [](TContourSeries& s) { return s.Smoothing(); },
                            &TContourSeries::SetSmoothing);
    b.Float("YPosition", &TContourSeries::YPosition, &TContourSeries::SetYPosition);
    b.Boolean("YPositionLevel", &TContourSeries::YPositionLevel, &TContourSeries::SetYPositionLevel).Default(0);
    PublishPaletteProperties(b, false);
    PublishGridProperties(b);
    PublishParentChart(b);
    p.Arrange({"Active", "AutomaticLevels", "Brush", "CellPen", "ColorEachPoint", "ColorSource", "ContourMarks",
               "Cursor", "Filled", "Frame", "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat",
               "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis", "XLabelsSource", "EndColor",
               "IrregularGrid", "LegendEvery", "LegendLines", "Levels", "LinesColor", "MidColor", "NumLevels",
               "NumXValues", "NumZValues", "PaletteMin", "PaletteStep", "PaletteSteps", "PaletteStyle", "Pen",
               "Pointer", "Smoothing", "StartColor", "TimesZOrder", "Transparency", "UseColorRange", "UsePalette",
               "UsePaletteMin", "XValues", "YPosition", "YPositionLevel", "YValues", "ZValues"});
}
DUZ_IMPLEMENT_CLASS(TContourSeries, TCustom3DGridSeries)

TContourSeries::TContourSeries(TComponent* AOwner)
    : TCustom3DGridSeries(AOwner),
      FContourMarks(std::make_unique<TContourMarks>(this)),
      FFrame(std::make_unique<TDuzHiddenPen>(ChangeHandler())),
      FLevels(std::make_unique<TContourLevels>(this)),
      FPointer(std::make_unique<TSeriesPointer>(this)),
      FSmoothing(std::make_unique<TSmoothPoints>(this))
{
    IDirtySegments = true;
    IMandatoryPen = true;
    // A clear brush is what Filled() reports as not filled, so a new series draws lines.
    Brush()->SetStyle(bsClear);
    FAutomaticLevels = true;
    SetColorEachPoint(true);
    // With points coloured individually and the colour range off, InternalColor can give each
    // level the chart's default colour for its index, unless a palette is used.
    SetUseColorRange(false);
    FNumLevels = 10;
    FPointer->SetSize(2);
    FPointer->Pen()->SetVisible(false);
    FPointer->SetVisible(false);
    Marks()->SetTransparent(true);
    FLinesColor = 0;
}

TContourSeries::~TContourSeries()
{
    FCellPen.reset();
    FFrame.reset();
    FContourMarks.reset();
    FPointer.reset();
    FSmoothing.reset();
    // The levels go while the series is still whole, because their destructors call back into it.
    // The raised flag keeps them from switching the automatic mode off.
    IModifyingLevels = true;
    FLevels.reset();
    IModifyingLevels = false;
    if (IFillSeries) {
        TCustomAxisPanel* chart = ParentChart();
        if (chart)
            chart->DoNotBroadcast = true;
        IFillSeries.reset();
        if (chart)
            chart->DoNotBroadcast = false;
    }
}

TIsoSurfaceSeries* TContourSeries::CreateIso()
{
    return new TIsoSurfaceSeries();
}

void TContourSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TContourSeries*>(Source)) {
        FAutomaticLevels = s->FAutomaticLevels;
        FLevels->Assign(s->FLevels.get());
        FNumLevels = s->FNumLevels;
        FYPosition = s->FYPosition;
        FYPositionLevel = s->FYPositionLevel;
        // Assigning a level does not copy its segments, so they have to be worked out anew for
        // this series.
        IDirtySegments = true;
    }
    TCustom3DGridSeries::Assign(Source);
}

void TContourSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCustom3DGridSeries::SetParentChart(Value);
    // The pointer draws on its own chart's canvas.
    if (FPointer && !(ComponentState() & csDestroying))
        FPointer->SetParent(Value);
}

void TContourSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TContourSeries*>(Source)) {
        // A source without a cell pen passes null here, which removes this series' pen as well.
        SetCellPen(s->FCellPen.get());
        FLegendLines = s->FLegendLines;
        FLinesColor = s->FLinesColor;
        FFrame->Assign(s->FFrame.get());
        FPointer->Assign(s->FPointer.get());
    }
    TCustom3DGridSeries::AssignFormatting(Source);
}

// --- settings -------------------------------------------------------------------------------------

void TContourSeries::SetAutomaticLevels(bool Value)
{
    SetBooleanProperty(FAutomaticLevels, Value);
    // Old levels are dropped so that the next draw creates fresh ones. Switching off keeps the
    // present levels as a starting point for editing.
    if (Value)
        ClearAutoLevels();
}

TDuzPen* TContourSeries::CellPen()
{
    if (!FCellPen)
        FCellPen = std::make_unique<TDuzHiddenPen>(ChangeHandler());
    return FCellPen.get();
}

void TContourSeries::SetCellPen(const TDuzPen* Value)
{
    if (!Value) {
        FCellPen.reset();
        return;
    }
    CellPen()->Assign(Value);
}

void TContourSeries::SetContourMarks(const TContourMarks* Value)
{
    if (Value)
        FContourMarks->Assign(Value);
}

// The brush style is the sole record of this setting, so changing the brush directly changes it
// too.
bool TContourSeries::Filled() const
{
    return Brush()->Style() != bsClear;
}

void TContourSeries::SetFilled(bool Value)
{
    if (Value) {
        Brush()->SetStyle(bsSolid);
    } else {
        Brush()->SetStyle(bsClear);
        Brush()->SetImage(nullptr);
    }
}

TDuzPen* TContourSeries::Frame() const
{
    return FFrame.get();
}

void TContourSeries::SetFrame(const TDuzPen* Value)
{
    if (Value)
        FFrame->Assign(Value);
}

void TContourSeries::SetLevels(const TContourLevels* Value)
{
    if (Value)
        FLevels->Assign(Value);
    // The flag is raised for null as well, although the levels then stay as they are.
    IDirtySegments = true;
}

// In automatic mode this is the number asked for, which can differ from the collection until the
// levels are created; in manual mode it is the number that exist.
int TContourSeries::NumLevels() const
{
    return FAutomaticLevels ? FNumLevels : FLevels->Count();
}

void TContourSeries::SetNumLevels(int Value)
{
    SetIntegerProperty(FNumLevels, Value);
    IDirtySegments = true;
    if (FAutomaticLevels) {
        ClearAutoLevels();
        return;
    }
    // Manual levels are added but not removed: asking for 5 with 3 present, the last at 50,
    // appends two more at 50, while asking for 2 leaves all 3. An empty collection starts at 0.
    while (FLevels->Count() < FNumLevels) {
        TContourLevel* last = FLevels->Last();
        FLevels->AddLevel(clDuzColor, last ? last->UpToValue() : 0);
    }
}

void TContourSeries::SetPointer(const TSeriesPointer* Value)
{
    if (Value)
        FPointer->Assign(Value);
}

void TContourSeries::SetSmoothing(const TSmoothPoints* Value)
{
    if (Value)
        FSmoothing->Assign(Value);
}

void TContourSeries::SetYPosition(double Value)
{
    if (FYPosition != Value) {
        FYPosition = Value;
        Repaint();
    }
}

// --- levels ----------------------------------------------------------------------------------------

void TContourSeries::ClearAutoLevels()
{
    // Without the flag the first level destroyed would switch automatic mode off. The scope guard
    // lowers it even if Clear throws.
    IModifyingLevels = true;
    const ScopeExit modified([this] { IModifyingLevels = false; });
    FLevels->Clear();
}

void TContourSeries::TryCreateLevels()
{
    // The test on IModifyingLevels stops a draw or sample fill that happens during a level change
    // from starting another one.
    if (!IModifyingLevels && FAutomaticLevels && NumLevels() > 0)
        CreateAutoLevels();
}

// Spreads the levels evenly from the lowest to the highest value. It runs before each draw in
// automatic mode, so it keeps existing level objects where it can and holds back the chart's own
// repainting meanwhile.
void TContourSeries::CreateAutoLevels()
{
    const int n = NumLevels();
    if (!FAutomaticLevels || n <= 0)
        return;
    IModifyingLevels = true;
    TCustomAxisPanel* chart = ParentChart();
    const bool oldAuto = chart ? chart->AutoRepaint : false;
    if (chart)
        chart->AutoRepaint = false;
    // Restores both flags on the way out, also when the OnGetLevel handler throws.
    struct Restore {
        TContourSeries* s;
        TCustomAxisPanel* chart;
        bool autoRepaint;
        ~Restore()
        {
            s->IModifyingLevels = false;
            if (chart)
                chart->AutoRepaint = autoRepaint;
        }
    } restore{this, chart, oldAuto};

    // With the right number present the levels are updated in place, which preserves their pens
    // and texts from one draw to the next.
    const bool reuse = FLevels->Count() == n;
    if (!reuse)
        FLevels->Clear();
    TChartValueList* values = MandatoryValueList();
    const double minimum = Count() ? values->MinValue() : 0;
    const double range = Count() ? values->MaxValue() - minimum : 0;
    // Dividing by n - 1 puts the last level on the maximum: values 0 to 90 with ten levels give
    // steps of 10. A single level divides by 1 and sits at the minimum; without points the levels
    // are all at 0.
    const double step = range / std::max(1, n - 1);
    for (int i = 0; i < n; ++i) {
        const double value = minimum + step * i;
        // With individually coloured points the colour is left open, and InternalColor resolves it
        // when asked.
        const TColor c = ColorEachPoint() ? TColor(clDuzColor) : GetValueColorValue(value);
        TContourLevel* level;
        if (reuse) {
            level = FLevels->Get(i);
            // A level with its own pen keeps that pen's colour, so a colour chosen on the pen
            // survives the update.
            level->FColor = level->FPen ? level->FPen->Color() : c;
            // Written directly because SetUpToValue would ask for another repaint from within the
            // drawing.
            level->FUpTo = value;
        } else {
            level = FLevels->AddLevel(c, value);
        }
        // The handler receives height and colour by reference and may replace both, which is why
        // the pen is coloured afterwards.
        if (OnGetLevel)
            OnGetLevel(this, i, level->FUpTo, level->FColor);
        if (level->FPen)
            level->FPen->SetColor(level->FColor);
    }
}

// --- series overrides ------------------------------------------------------------------------------

void TContourSeries::DoBeforeDrawChart()
{
    TCustom3DGridSeries::DoBeforeDrawChart();
    TryCreateLevels();
}

void TContourSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TCustom3DGridSeries::AddSampleValues(NumValues, OnlyMandatory);
    // The plane is placed halfway between the lowest and highest sample: heights from 2 to 8 give
    // 5.
    FYPosition = (MandatoryValueList()->MinValue() + MandatoryValueList()->MaxValue()) * 0.5;
    TryCreateLevels();
}

void TContourSeries::SetPalette(const TCustom3DPalette& Value)
{
    TCustom3DGridSeries::SetPalette(Value);
    // Automatic levels may hold colours taken from the old palette, so they are worked out again;
    // manual levels are left alone.
    CreateAutoLevels();
}

// Takes the palette's range from the first and last level, so it expects levels in rising order;
// levels at 10, 20 and 50 give a minimum of 10 and a range of 40. Without levels the range of the
// data applies.
void TContourSeries::GetPaletteBounds(double& Min, double& Range) const
{
    if (FLevels->Count() > 0) {
        Min = FLevels->Get(0)->UpToValue();
        Range = FLevels->Last()->UpToValue() - Min;
        return;
    }
    TCustom3DGridSeries::GetPaletteBounds(Min, Range);
}

void TContourSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    TCustom3DGridSeries::NotifyValue(ValueEvent, ValueIndex);
    // A changed value moves the contour lines, so the segments cannot be kept.
    IDirtySegments = true;
}

void TContourSeries::NotifyColorChange(int ValueIndex)
{
    TCustom3DGridSeries::NotifyColorChange(ValueIndex);
    IDirtySegments = true;
}

// Without 3D the grid is seen from above and its Z values run along the vertical axis, so they set
// that axis' limits. MaxYValue and GetZAxis make the same choice and must agree with this one.
double TContourSeries::MinYValue()
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D())
        return TCustom3DGridSeries::MinYValue();
    return ZValues()->MinValue();
}

double TContourSeries::MaxYValue()
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D())
        return TCustom3DGridSeries::MaxYValue();
    return ZValues()->MaxValue();
}

TChartAxis* TContourSeries::GetZAxis() const
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D())
        return chart->DepthAxis();
    return GetVertAxis();
}

TPoint TContourSeries::CalcXYPoint(const TLevelPoint& P) const
{
    const TPointFloat f = CalcXYPointFloat(P);
    return TPoint{int(f.X), int(f.Y)};
}

// A level point's Y is a position along the grid's Z direction, hence the axis from GetZAxis. A
// missing axis gives 0 for its coordinate.
TPointFloat TContourSeries::CalcXYPointFloat(const TLevelPoint& P) const
{
    TChartAxis* h = GetHorizAxis();
    TChartAxis* z = GetZAxis();
    return TPointFloat{h ? double(h->CalcXPosValue(P.X)) : 0.0, z ? double(z->CalcPosValue(P.Y)) : 0.0};
}

// Returns the index of the level hit, not of a grid point, or -1. The point and segment found are
// dropped.
int TContourSeries::Clicked(int X, int Y)
{
    int point = -1, segment = -1;
    return FLevels->Clicked(X, Y, point, segment);
}

double TContourSeries::GetMarkValue(int ValueIndex) const
{
    // Per-point marks ask for point indexes; beyond the last level the point's own height
    // answers, so the chart's drawing never meets an index error. That holds with the
    // marks at the segments too: the chart measures every series' marks by point (the
    // circle of a polar series beside this one).
    if (ValueIndex >= 0 && ValueIndex < FLevels->Count())
        return FLevels->Get(ValueIndex)->UpToValue();
    if (ValueIndex >= 0 && ValueIndex < Count())
        return GetyValue(ValueIndex);
    // An index that fits neither a level nor a point arrives here, and Get throws for it.
    return FLevels->Get(ValueIndex)->UpToValue();
}

// --- legend ------------------------------------------------------------------------------------------

int TContourSeries::CountLegendItems() const
{
    // Whole division: ten levels with LegendEvery at 3 give three entries. A LegendEvery below 1
    // counts as 1.
    return FLevels->Count() / std::max(1, LegendEvery());
}

// Lists the levels from the last backwards: ten levels taken every 3 give indexes 9, 6 and 3 for
// items 0, 1 and 2.
int TContourSeries::CalcLegendIndex(int Item) const
{
    return NumLevels() - Item * std::max(1, LegendEvery()) - 1;
}

TColor TContourSeries::LegendItemColor(int LegendIndex) const
{
    return FLevels->Get(LegendIndex)->InternalColor();
}

QString TContourSeries::LegendString(int Item, TLegendTextStyle Style) const
{
    const int k = CalcLegendIndex(Item);
    const TContourLevel* level = FLevels->Get(k);
    return LevelLegendString(k, level->UpToValue(), level->Text(), Style);
}

void TContourSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    if (!FLegendLines || Filled()) {
        canvas->Brush()->SetStyle(bsSolid);
        // An index of -1 stands for the series as a whole and not for a level, here and in the
        // line branch below.
        canvas->Brush()->SetColor(ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex));
        TCustom3DGridSeries::DrawLegendShape(ValueIndex, Rect);
        return;
    }
    if (ValueIndex == -1) {
        canvas->AssignVisiblePenColor(Pen(), SeriesColor());
    } else {
        TContourLevel* level = FLevels->Get(ValueIndex);
        // A local copy takes the flat line ends, so the level's or series' own pen is not altered
        // by drawing the legend.
        TDuzPen pen;
        if (TDuzPen* own = level->InternalPen())
            pen.Assign(own);
        pen.SetEndStyle(esFlat);
        canvas->AssignVisiblePenColor(&pen, level->InternalColor());
    }
    canvas->DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
}

// --- sub-gallery -------------------------------------------------------------------------------------

QStringList TContourSeries::SubGalleryNames()
{
    return TCustom3DPaletteSeries::SubGalleryNames() +
           QStringList{DuzMsg_Colors, DuzMsg_Positions, DuzMsg_Filled, DuzMsg_Marks};
}

void TContourSeries::SetSubGallery(TContourSeries* Series, int Index)
{
    // Cases 2 to 5 match the four names appended in SubGalleryNames, which presumes two names from
    // the palette's list before them. Other indexes go to the palette series.
    switch (Index) {
    case 2: Series->SetColorEachPoint(true); break;
    case 3: Series->SetYPositionLevel(true); break;
    case 4: Series->SetFilled(true); break;
    case 5: Series->Marks()->SetVisible(true); break;
    default: TCustom3DPaletteSeries::SetSubGallery(Series, Index); break;
    }
}

}  // namespace duz

// The axis object: construction, copying, its pens, items, title, back shape, partner and
// sub-axes. Its drawing is in AxisDraw.cpp.
#include "chart/engine/Axis.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"

namespace duz {

// Builds an axis with its pens, hand-made labels, title and back shape, and copies those settings
// from one axis to another. The value setters of the pens, items and title compare first, then
// store and report the change or ask for a repaint. The title, the back shape, the sub-axis list
// and an item's own format are made when first read, so code that wants to know whether they exist
// looks at the pointer instead. An axis either stands in its chart's axes list or belongs to a
// master axis, whose direction, side and scale kind it takes before layout and drawing.
DUZ_IMPLEMENT_CLASS(TChartAxisPen, TDuzPen)
DUZ_IMPLEMENT_CLASS(TTicks, TDarkGrayPen)
DUZ_IMPLEMENT_CLASS(TAxisGridPen, TDuzPen)
DUZ_IMPLEMENT_CLASS(TAxisLabelsFormat, TCustomTextShape)
DUZ_IMPLEMENT_CLASS(TAxisItem, TPersistent)
DUZ_IMPLEMENT_CLASS(TChartAxisTitle, TCustomTextShape)
DUZ_IMPLEMENT_CLASS(TChartAxis, TCollectionItem)
DUZ_IMPLEMENT_CLASS(TChartDepthAxis, TChartAxis)

const TEnumType TAxisLabelStyleType{"TAxisLabelStyle",
                                    {"talAuto", "talNone", "talValue", "talMark", "talText", "talPointValue"}};

// --- pens ------------------------------------------------------------------------------

TChartAxisPen::TChartAxisPen(TNotifyEvent OnChange) : TDuzPen(std::move(OnChange))
{
    SetWidth(2);
    // Keep this equal to the width set above: a new axis pen is 2 wide, and 2 is also the width it
    // holds as its default.
    DefaultWidth = 2;
    InitEndStyle(esFlat);
}

void TChartAxisPen::SetLineMode(TPenLineMode Value)
{
    if (FLineMode == Value)
        return;
    FLineMode = Value;
    Changed();
}

TAxisGridPen::TAxisGridPen(TNotifyEvent OnChange) : TDuzPen(std::move(OnChange))
{
    SetColor(12632256);
}

// The four grid settings are copied when the source is a grid pen too. Any other source leaves
// them as they are and goes straight to the base class, which copies the line itself.
void TAxisGridPen::Assign(const TPersistent* Source)
{
    if (const auto* g = dynamic_cast<const TAxisGridPen*>(Source)) {
        FCentered = g->FCentered;
        FDrawAlways = g->FDrawAlways;
        FDrawEvery = g->FDrawEvery;
        FZ = g->FZ;
    }
    TDuzPen::Assign(Source);
}

void TAxisGridPen::Notify()
{
    Changed();
}

void TAxisGridPen::SetCentered(bool Value)
{
    if (FCentered != Value) {
        FCentered = Value;
        Notify();
    }
}

void TAxisGridPen::SetDrawAlways(bool Value)
{
    if (FDrawAlways != Value) {
        FDrawAlways = Value;
        Notify();
    }
}

void TAxisGridPen::SetDrawEvery(int Value)
{
    if (FDrawEvery != Value) {
        FDrawEvery = Value;
        Notify();
    }
}

void TAxisGridPen::SetZPosition(double Value)
{
    if (FZ != Value) {
        FZ = Value;
        Notify();
    }
}

// --- items -----------------------------------------------------------------------------

TAxisItem::~TAxisItem()
{
    // An item freed from outside must leave the list first, or the list would free it a second
    // time. While the list is removing items itself, IRemoving keeps this branch from changing the
    // vector in the middle of its own erase.
    if (IAxisItems && !IAxisItems->IRemoving) {
        IAxisItems->Extract(this);
        Repaint();
    }
}

// Reaches the chart through list and axis, either of which may be missing; a detached item changes
// silently.
void TAxisItem::Repaint()
{
    if (IAxisItems && IAxisItems->Axis() && IAxisItems->Axis()->ParentChart())
        IAxisItems->Axis()->ParentChart()->Invalidate();
}

void TAxisItem::SetValue(double V)
{
    if (FValue == V)
        return;
    FValue = V;
    Repaint();
}

void TAxisItem::SetText(const QString& V)
{
    if (FText == V)
        return;
    FText = V;
    Repaint();
}

TAxisLabelsFormat* TAxisItem::Format()
{
    // Made on first call, so reading it gives the item a format of its own and ends its use of the
    // list's shared one. Drawing code that merely needs the look in force should call
    // ActiveFormat.
    if (!FFormat) {
        TCustomDuzPanel* panel = IAxisItems && IAxisItems->Axis() ? IAxisItems->Axis()->ParentChart() : nullptr;
        FFormat = std::make_unique<TAxisLabelsFormat>(panel);
        FFormat->InitTransparent(true);
    }
    return FFormat.get();
}

void TAxisItem::SetFormat(const TAxisLabelsFormat* Value)
{
    // Null drops the item's own format, after which ActiveFormat returns the shared one again.
    if (!Value) {
        FFormat.reset();
        return;
    }
    Format()->Assign(Value);
}

// The item's own format wins, then the list's. An item without a list has nothing to fall back on
// and makes its own, so the result is not null.
TAxisLabelsFormat* TAxisItem::ActiveFormat()
{
    if (FFormat)
        return FFormat.get();
    return IAxisItems ? IAxisItems->Format() : Format();
}

TAxisItems::TAxisItems(TChartAxis* AAxis) : IAxis(AAxis)
{
    FFormat = std::make_unique<TAxisLabelsFormat>(nullptr);
    FFormat->InitTransparent(true);
    FFormat->SetTextAlign(taCenter);
}

// The items go with the list, without repainting a chart that may be going away itself.
TAxisItems::~TAxisItems()
{
    IRemoving = true;
}

// Adding a label by hand switches the list out of automatic mode; InternalAdd leaves the mode
// alone.
TAxisItem* TAxisItems::Add(double Value, const QString& Text)
{
    TAxisItem* item = InternalAdd(Value, Text);
    SetAuto(false);
    return item;
}

// The list owns the new item. The returned pointer stays good when the vector grows, because the
// vector moves its unique_ptrs and not the items they hold.
TAxisItem* TAxisItems::InternalAdd(double Value, const QString& Text, TDuzPicture* Picture)
{
    auto item = std::make_unique<TAxisItem>(this);
    item->SetValue(Value);
    item->SetText(Text);
    item->Picture = Picture;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

// Index must be a valid position, as nothing checks it here. The flag stops the item's destructor
// from calling Extract during the erase, and since it also skips that destructor's repaint, the
// chart is invalidated below.
void TAxisItems::Delete(int Index)
{
    IRemoving = true;
    FItems.erase(FItems.begin() + Index);
    IRemoving = false;
    if (IAxis && IAxis->ParentChart())
        IAxis->ParentChart()->Invalidate();
}

// The items leave the list first, then each is freed (and repaints the chart).
void TAxisItems::Clear()
{
    // With FItems already empty, the Extract call in an item's destructor finds nothing, so the
    // vector being destroyed is not touched.
    std::vector<std::unique_ptr<TAxisItem>> items;
    items.swap(FItems);
}

// Takes the item out without freeing it; an item that is not in the list is ignored.
void TAxisItems::Extract(TAxisItem* Item)
{
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->get() == Item) {
            it->release();  // being freed by its caller
            FItems.erase(it);
            return;
        }
}

void TAxisItems::SetAuto(bool Value)
{
    if (FAuto == Value)
        return;
    FAuto = Value;
    if (IAxis && IAxis->ParentChart())
        IAxis->ParentChart()->Invalidate();
}

void TAxisItems::CopyFrom(const TAxisItems& Source)
{
    FFormat->Assign(Source.FFormat.get());
    // A source that never made its selection look has the one it would make.
    if (Source.FSelected)
        Selected()->Assign(Source.FSelected.get());
    else if (FSelected)
        FSelected->Assign(NewSelected().get());
    // An automatic source hands over its looks alone: the items and the mode of this list stay as
    // they are.
    if (Source.Auto())
        return;
    Clear();
    for (const auto& item : Source.FItems)
        InternalAdd(item->Value(), item->Text());
    SetAuto(false);
}

// --- title -----------------------------------------------------------------------------

TChartAxisTitle::TChartAxisTitle(TCustomDuzPanel* AOwner) : TCustomTextShape(AOwner)
{
    SetTextAlign(taCenter);
    InitTransparent(true);
}

void TChartAxisTitle::SetAngle(int Value)
{
    if (FAngle == Value)
        return;
    FAngle = Value;
    Repaint();
}

// The first line of the text. With "Sales" and "Europe" parted by the separator, this gives
// "Sales".
QString TChartAxisTitle::Caption() const
{
    return Text().section(DuzLineSeparator, 0, 0);
}

// Position and angle belong to titles and come over when the source is one; the base class copies
// the rest from either kind of source.
void TChartAxisTitle::Assign(const TPersistent* Source)
{
    if (const auto* t = dynamic_cast<const TChartAxisTitle*>(Source)) {
        Position = t->Position;
        FAngle = t->FAngle;
    }
    TCustomTextShape::Assign(Source);
}

// A title whose first line is empty cannot be hit, even when later lines hold text.
bool TChartAxisTitle::Clicked(int X, int Y) const
{
    return Visible() && !Caption().isEmpty() && ClickedShape(TPoint{X, Y});
}

// --- the axis object -------------------------------------------------------------------

TChartAxis::TChartAxis(TCustomAxisPanel* AChart, TCollection* ACollection)
    : TCollectionItem(ACollection), FParentChart(AChart), FItems(this)
{
    // A collection owned by another axis makes this one a sub-axis: that axis becomes its master
    // and supplies the chart, replacing the AChart argument.
    if (ACollection && ACollection->GetOwner())
        if (auto* owner = dynamic_cast<TChartAxis*>(ACollection->GetOwner())) {
            FMaster = owner;
            FParentChart = owner->FParentChart;
        }
    // Sub-axes stay out of the chart's list and are reached through their master, so they are not
    // laid out twice.
    if (FParentChart && !FMaster)
        FParentChart->Axes().Add(this);
    AxisValuesFormat = DuzMsg_DefValueFormat;
    // One handler serves the labels and all the pens. It holds a bare pointer to this axis, which
    // is sound as long as they are owned by it and do not outlive it.
    TNotifyEvent changed = [this](TObject*) { Changed(); };
    FLabels->InitAutomatic(changed);
    FAxisPen = std::make_unique<TChartAxisPen>(changed);
    FTicks = std::make_unique<TTicks>(changed);
    FTicksInner = std::make_unique<TTicks>(changed);
    FMinorTicks = std::make_unique<TTicks>(changed);
    FGrid = std::make_unique<TAxisGridPen>(changed);
    FMinorGrid = std::make_unique<TDuzHiddenPen>(changed);
    // Must come after the pens are made, because Assign writes through each of them.
    if (FParentChart && !FMaster)
        ApplyTheme();
    SetCalcPosValue();
}

// Copies the first visible theme axis that runs in the same direction. When the theme has none, a
// custom axis is added to it and the theme's first custom axis is used.
void TChartAxis::ApplyTheme()
{
    auto* theme = dynamic_cast<TCustomAxisPanel*>(FParentChart->Theme.get());
    if (!theme)
        return;
    TChartAxis* from = nullptr;
    for (TChartAxis* t : theme->Axes())
        if (t->Visible() && t->Horizontal() == FHorizontal) {
            from = t;
            break;
        }
    if (!from) {
        theme->CustomAxes()->Add();
        from = theme->CustomAxes()->Get(0);
    }
    Assign(from);
}

TChartAxis::~TChartAxis()
{
    // Series that use this axis as their custom one go back to the bottom or left axis, so that
    // none keeps a pointer to a freed axis. A sub-axis or an axis without a chart has nothing to
    // undo here.
    if (!FParentChart || FMaster)
        return;
    for (TChartSeries* s : FParentChart->SeriesList().Items()) {
        if (s->CustomHorizAxis() == this)
            s->SetHorizAxis(aBottomAxis);
        if (s->CustomVertAxis() == this)
            s->SetVertAxis(aLeftAxis);
    }
    FParentChart->Axes().Remove(this);
}

// Either AMaster is given, and the axis takes its direction and side and hides its grid, or the
// axis joins the chart's list and its theme. With both null it merely loses its links.
void TChartAxis::InternalAttach(TCustomAxisPanel* AChart, TChartAxis* AMaster)
{
    FParentChart = AChart;
    FMaster = AMaster;
    if (AMaster) {
        FHorizontal = AMaster->FHorizontal;
        OtherSide = AMaster->OtherSide;
        FGrid->SetVisible(false);
    } else if (AChart) {
        AChart->Axes().Add(this);
        ApplyTheme();
    }
    SetCalcPosValue();
}

// Copies the settings but not the place: chart, master and ID remain this axis' own. A source that
// is not an axis is left to the base class.
void TChartAxis::Assign(const TPersistent* Source)
{
    const auto* a = dynamic_cast<const TChartAxis*>(Source);
    if (!a) {
        TCollectionItem::Assign(Source);
        return;
    }
    FAxisPen->Assign(a->FAxisPen.get());
    FItems.CopyFrom(a->FItems);
    FLabels->Assign(a->FLabels.get());
    FTicks->Assign(a->FTicks.get());
    FTicksInner->Assign(a->FTicksInner.get());
    FMinorTicks->Assign(a->FMinorTicks.get());
    FGrid->Assign(a->FGrid.get());
    FGrid->SetCentered(a->FGrid->Centered());
    FGrid->SetDrawAlways(a->FGrid->DrawAlways());
    FGrid->SetDrawEvery(a->FGrid->DrawEvery());
    FGrid->SetZPosition(a->FGrid->ZPosition());
    FMinorGrid->Assign(a->FMinorGrid.get());
    TitleSize = a->TitleSize;
    TickLength = a->TickLength;
    TickInnerLength = a->TickInnerLength;
    MinorTickLength = a->MinorTickLength;
    MinorTickCount = a->MinorTickCount;
    AxisValuesFormat = a->AxisValuesFormat;
    // The scale is written to the fields directly, so no setter acts on a half-copied range, such
    // as the new maximum with the old minimum.
    FIncrement = a->FIncrement;
    FMaximum = a->FMaximum;
    MaximumOffset = a->MaximumOffset;
    MaximumRound = a->MaximumRound;
    FMinimum = a->FMinimum;
    MinimumOffset = a->MinimumOffset;
    MinimumRound = a->MinimumRound;
    FAutomatic = a->FAutomatic;
    FAutomaticMaximum = a->FAutomaticMaximum;
    FAutomaticMinimum = a->FAutomaticMinimum;
    // A source without a title gives the settings its title would have when first read.
    if (a->FTitle)
        Title()->Assign(a->FTitle.get());
    else if (FTitle)
        FTitle->Assign(a->NewTitle().get());
    DateTimeFormat = a->DateTimeFormat;
    FLogarithmic = a->FLogarithmic;
    FLogarithmicBase = a->FLogarithmicBase;
    FInverted = a->FInverted;
    ExactDateTime = a->ExactDateTime;
    TickOnLabelsOnly = a->TickOnLabelsOnly;
    IDepthAxis = a->IDepthAxis;
    StartPosition = a->StartPosition;
    EndPosition = a->EndPosition;
    PositionPercent = a->PositionPercent;
    PositionUnits = a->PositionUnits;
    FVisible = a->FVisible;
    FHorizontal = a->FHorizontal;
    OtherSide = a->OtherSide;
    // Ours is kept (an editor may show it), taking a fresh one's settings when the
    // source has none.
    if (a->FShape)
        Shape()->Assign(a->FShape.get());
    else if (FShape)
        FShape->Assign(std::make_unique<TAxisBackShape>(FParentChart).get());
    if (a->FSubAxes)
        SubAxes()->Assign(a->FSubAxes.get());
    else if (FSubAxes)
        FSubAxes->Clear();
    // Comes last, once direction, side and position are those of the source.
    SetCalcPosValue();
}

TChartAxisTitle* TChartAxis::Title()
{
    if (!FTitle)
        FTitle = NewTitle();
    return FTitle.get();
}

std::unique_ptr<TChartAxisTitle> TChartAxis::NewTitle() const
{
    auto title = std::make_unique<TChartAxisTitle>(FParentChart);
    // Read upward beside the left edge, downward beside the right one; an axis on the
    // left side reads upward whichever axis of the chart it is.
    const bool left = FParentChart && FParentChart->LeftAxis() == this;
    // A horizontal axis gives 0. A vertical one gives 90 with OtherSide off, and 270 with it on
    // unless it is the chart's left axis, which keeps 90.
    int angle = 0;
    if (!FHorizontal)
        angle = left || !OtherSide ? 90 : 270;
    title->DefaultAngle = angle;
    title->SetAngle(angle);
    return title;
}

// --- depth axis ------------------------------------------------------------------------

TChartDepthAxis::TChartDepthAxis(TCustomAxisPanel* AChart, TCollection* ACollection) : TChartAxis(AChart, ACollection)
{
    IDepthAxis = true;
    SetVisible(false);
    // Repeated because the base constructor ran it before IDepthAxis was set.
    SetCalcPosValue();
}

// The two depth axes are inverted together. The partner is set through InternalSetInverted, since
// calling its SetInverted would come back here without end.
void TChartDepthAxis::SetInverted(bool Value)
{
    InternalSetInverted(Value);
    if (OtherDepthAxis)
        OtherDepthAxis->InternalSetInverted(Value);
    if (ParentChart())
        ParentChart()->Invalidate();
}

// Values are shown as soon as one active series has depth data, for example a Z range from 0 to 2;
// otherwise the labels are texts.
TAxisLabelStyle TChartDepthAxis::InternalCalcLabelStyle()
{
    if (!ParentChart())
        return talText;
    for (TChartSeries* s : ParentChart()->SeriesList().Items())
        if (s->Active() && (s->HasZValues || s->MinZValue() != s->MaxZValue()))
            return talValue;
    return talText;
}

// --- partner, back shape and sub-axes --------------------------------------------------

DUZ_IMPLEMENT_CLASS(TAxisBackShape, TDuzShape)

TAxisBackShape::TAxisBackShape(TCustomDuzPanel* AOwner) : TDuzShape(AOwner)
{
    DrawIn3D = true;  // at the axis' depth, like its labels and line
    SetVisible(false);
    DefaultVisible = false;
    Shadow()->SetVisible(false);
}

void TChartAxis::SetPartnerAxis(TChartAxis* Value)
{
    if (FPartnerAxis != Value) {
        FPartnerAxis = Value;
        Changed();
    }
}

void TChartAxis::SetUsePartnerAxis(bool Value)
{
    if (FUsePartnerAxis != Value) {
        FUsePartnerAxis = Value;
        Changed();
    }
}

TAxisBackShape* TChartAxis::Shape()
{
    if (!FShape)
        FShape = std::make_unique<TAxisBackShape>(FParentChart);
    return FShape.get();
}

void TChartAxis::SetShape(const TAxisBackShape* Value)
{
    if (!Value)
        FShape.reset();
    else
        Shape()->Assign(Value);
}

TChartCustomAxes* TChartAxis::SubAxes()
{
    if (!FSubAxes)
        FSubAxes = std::make_unique<TChartCustomAxes>(this);
    return FSubAxes.get();
}

// Looks at the field, because SubAxes() would create the list just by being asked.
bool TChartAxis::HasSubAxes() const
{
    return FSubAxes && FSubAxes->Count() > 0;
}

void TChartAxis::SetSubAxes(const TChartCustomAxes* Value)
{
    if (!Value)
        FSubAxes.reset();
    else
        SubAxes()->Assign(Value);
}

// The sub-axis takes its master's direction and scale kind first, as its positions and limits are
// worked out from them. Hidden sub-axes are adjusted as well.
void TChartAxis::AdjustSubAxes()
{
    if (!FSubAxes)
        return;
    for (int i = 0; i < FSubAxes->Count(); ++i) {
        TChartAxis* sub = FSubAxes->Get(i);
        TakeMasterLayout(sub);
        sub->SetCalcPosValue();
        sub->InternalCalcPositions();
        sub->AdjustMaxMin();
    }
}

// Gives the shown sub-axes in list order, brought into line with this axis; without a list the
// result is empty.
std::vector<TChartAxis*> TChartAxis::VisibleSubAxes() const
{
    std::vector<TChartAxis*> result;
    for (int i = 0; FSubAxes && i < FSubAxes->Count(); ++i) {
        TChartAxis* sub = FSubAxes->Get(i);
        if (!sub->Visible())
            continue;
        TakeMasterLayout(sub);
        sub->SetCalcPosValue();
        result.push_back(sub);
    }
    return result;
}

// Writes the fields and not the setters, so running it during layout or drawing reports no change.
void TChartAxis::TakeMasterLayout(TChartAxis* Sub) const
{
    Sub->FHorizontal = FHorizontal;
    Sub->OtherSide = OtherSide;
    Sub->FInverted = FInverted;
    Sub->FLogarithmic = FLogarithmic;
    Sub->FLogarithmicBase = FLogarithmicBase;
}

}  // namespace duz

// The double horizontal bar series.
#include "chart/diagrams/DuzDoubleHorizBar.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Walls.h"
#include "chart/tools/SubChartTool.h"

#include <utility>

namespace duz {

void TDoubleHorizBarSeries::Publish(TPublisher& p)
{
    // The two Inverted values have no field here: they are read from and written to the host's
    // axes, and the setters mirror them onto the left side once it exists.
    auto b = p.For<TDoubleHorizBarSeries>();
    b.Boolean("InvertedHoriz", &TDoubleHorizBarSeries::InvertedHoriz, &TDoubleHorizBarSeries::SetInvertedHoriz)
        .Default(0);
    b.Boolean("InvertedVert", &TDoubleHorizBarSeries::InvertedVert, &TDoubleHorizBarSeries::SetInvertedVert)
        .Default(0);
    b.Integer("SplitSize", &TDoubleHorizBarSeries::SplitSize, &TDoubleHorizBarSeries::SetSplitSize).Default(50);
}
DUZ_IMPLEMENT_CLASS(TDoubleHorizBarSeries, THorizBarSeries)

TDoubleHorizBarSeries::TDoubleHorizBarSeries(TComponent* AOwner) : THorizBarSeries(AOwner) {}

TDoubleHorizBarSeries::~TDoubleHorizBarSeries()
{
    // The left series goes first, while the chart it sits in still exists, then the tool with its
    // charts. std::exchange empties the field before the delete, so a removal notice sent
    // meanwhile no longer matches it.
    delete std::exchange(FLeftSeries, nullptr);
    if (TSubChartTool* tool = std::exchange(FTool, nullptr)) {
        tool->Charts()->Clear();
        delete tool;
    }
}

void TDoubleHorizBarSeries::Notification(TComponent* AComponent, TOperation Operation)
{
    THorizBarSeries::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Either object may be freed by someone else. Dropping the pointer keeps the destructor off a
    // freed object and lets LeftSeries make a new side later.
    if (AComponent == FLeftSeries)
        FLeftSeries = nullptr;
    if (AComponent == FTool) {
        FTool = nullptr;
        FLeftSeries = nullptr;  // it lived in the tool's chart
    }
}

namespace {
// The category labels show once, on the host's central axis.
void HookEmptyLabels(TCustomChart* Chart, THorizBarSeries* Left)
{
    // The axis is looked up at the time of the call, so the hook still fits after AdjustAxes has
    // moved the left series to another axis. Labels of other axes pass unchanged.
    Chart->OnGetAxisLabel = [Left](TChartAxis* Sender, TChartSeries*, int, QString& Text) {
        if (Sender == Left->GetVertAxis())
            Text = QStringLiteral(" ");
    };
}
}  // namespace

// The first match in the chart's tool order wins, so claimed() must ask the other double bars: two
// of them in one chart would otherwise share a tool. True means a tool was taken, even when its
// chart holds no horizontal bar series; LeftSeries then adds one to that chart.
bool TDoubleHorizBarSeries::FindStoredSides()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return false;
    // A tool of the user's own (shown in the editor) or of another double bar is not ours.
    auto claimed = [&](const TSubChartTool* Tool) {
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (auto* other = dynamic_cast<TDoubleHorizBarSeries*>(chart->Series(i)))
                if (other != this && other->FTool == Tool)
                    return true;
        return false;
    };
    for (TDuzCustomTool* t : chart->Tools().Items()) {
        auto* tool = dynamic_cast<TSubChartTool*>(t);
        if (!tool || tool->ShowInEditor || tool->Charts()->Count() == 0 || claimed(tool))
            continue;
        TInnerChart* inner = tool->Charts()->Items(0)->Chart();
        FTool = tool;
        FTool->ShowInEditor = false;
        FreeNotification(tool);
        FLeftSeries = inner->SeriesCount() > 0 ? dynamic_cast<THorizBarSeries*>(inner->Series(0)) : nullptr;
        if (FLeftSeries) {
            FreeNotification(FLeftSeries);
            HookEmptyLabels(inner, FLeftSeries);
        }
        return true;
    }
    return false;
}

void TDoubleHorizBarSeries::Loaded()
{
    THorizBarSeries::Loaded();
    // The chart's tools may come later in the file: then the first use or drawing looks
    // again. Only a series read from a file looks: a new one makes its own sides.
    IFindStoredSides = !FTool && !FindStoredSides();
}

void TDoubleHorizBarSeries::FindStoredSidesOnce()
{
    if (IFindStoredSides && !FTool)
        FindStoredSides();
    // Dropped whatever the search gave, so a chart without stored sides is not searched again at
    // each drawing.
    IFindStoredSides = false;
}

// Tries the side already held, then sides read from a file, and makes a new one last. Searching
// must come before making, or a loaded series would get an empty second left side beside its
// stored one.
THorizBarSeries* TDoubleHorizBarSeries::LeftSeries()
{
    if (FLeftSeries)
        return FLeftSeries;
    FindStoredSidesOnce();
    if (FLeftSeries)
        return FLeftSeries;
    if (!FTool) {
        FTool = new TSubChartTool(this);
        FTool->ShowInEditor = false;
        FreeNotification(FTool);
        FTool->SetParentChart(ParentChart());
    }
    TChartCollection* charts = FTool->Charts();
    TCustomChart* inner = charts->Count() > 0 ? charts->Items(0)->Chart() : charts->AddChart();
    FLeftSeries = new THorizBarSeries(this);
    FreeNotification(FLeftSeries);
    FLeftSeries->SetParentChart(inner);
    // The series joins the chart before this call because AdjustAxes skips any axis it cannot get.
    AdjustAxes();
    charts->Items(0)->SetLeft(0);
    charts->Items(0)->SetTop(0);
    HookEmptyLabels(inner, FLeftSeries);
    if (auto* host = dynamic_cast<TCustomChart*>(ParentChart()))
        inner->SetColorPaletteIndex(host->ColorPaletteIndex());
    FTool->SetActive(Active());
    DoReposition();
    return FLeftSeries;
}

TCustomChart* TDoubleHorizBarSeries::LeftChart()
{
    // Asking for the chart makes the left side if there is none. To test for one without that
    // effect, look at SubChartTool().
    return dynamic_cast<TCustomChart*>(LeftSeries()->ParentChart());
}

int TDoubleHorizBarSeries::Add(double ALeft, double ARight, const QString& AText, TColor AColor)
{
    // The sides pair their bars by index, so both get an entry. Add(30, 40, "A") puts 40 on this
    // side and 30 on the left; the index returned is this side's.
    const int result = THorizBarSeries::Add(ARight, AText, AColor);
    LeftSeries()->Add(ALeft, AText, AColor);
    return result;
}

// --- axes -------------------------------------------------------------------------------

bool TDoubleHorizBarSeries::InvertedHoriz() const
{
    return ParentChart() && GetHorizAxis() ? GetHorizAxis()->Inverted() : false;
}

bool TDoubleHorizBarSeries::InvertedVert() const
{
    return ParentChart() && GetVertAxis() ? GetVertAxis()->Inverted() : false;
}

void TDoubleHorizBarSeries::SetInvertedHoriz(bool Value)
{
    // A left side that does not exist yet needs nothing here: AdjustAxes reads the host's state
    // when LeftSeries makes it.
    if (ParentChart() && GetHorizAxis())
        GetHorizAxis()->SetInverted(Value);
    if (FTool && FLeftSeries && FLeftSeries->GetHorizAxis())
        FLeftSeries->GetHorizAxis()->SetInverted(!Value);  // the mirror image
}

void TDoubleHorizBarSeries::SetInvertedVert(bool Value)
{
    if (ParentChart() && GetVertAxis())
        GetVertAxis()->SetInverted(Value);
    if (FTool && FLeftSeries && FLeftSeries->GetVertAxis())
        FLeftSeries->GetVertAxis()->SetInverted(Value);
}

void TDoubleHorizBarSeries::AdjustAxes()
{
    if (!FLeftSeries)
        return;
    // The left series uses the right axis of its own chart, the edge that faces the host's bars.
    // Its horizontal axis runs opposite to the host's, so both sides grow away from the middle.
    FLeftSeries->SetVertAxis(aRightAxis);
    FLeftSeries->SetHorizAxis(HorizAxis());
    if (FLeftSeries->GetHorizAxis())
        FLeftSeries->GetHorizAxis()->SetInverted(!InvertedHoriz());
    if (FLeftSeries->GetVertAxis())
        FLeftSeries->GetVertAxis()->SetInverted(InvertedVert());
}

void TDoubleHorizBarSeries::SetSplitSize(int Value)
{
    if (FSplitSize == Value)
        return;
    FSplitSize = Value;
    if (ParentChart())
        ParentChart()->SetMarginLeft(Value);
    Repaint();
}

// --- placing the left side ------------------------------------------------------------

void TDoubleHorizBarSeries::DoReposition()
{
    TCustomAxisPanel* host = ParentChart();
    if (Active() && host && FTool && FTool->Charts()->Count() > 0) {
        TSubChart* item = FTool->Charts()->Items(0);
        TInnerChart* inner = item->Chart();
        // Placing it is no change the host must be told of (it may be drawing).
        const bool autoRepaint = std::exchange(inner->AutoRepaint, false);
        TChartAxis* vert = GetVertAxis();
        const int labels = vert && vert->Visible() && vert->Labels() ? vert->MaxLabelsWidth() : 0;
        // The sub-chart fills the space left of the host's plot, less the strip for the category
        // labels. With ChartRect.Left at 300 and labels 40 wide it gets 260; the max keeps a
        // narrow margin from giving a negative width.
        item->SetWidth(std::max(0, host->ChartRect.Left - labels));
        item->SetHeight(host->Height());
        // Top and bottom are the host's, so the rows of both sides line up. The plot runs to the
        // sub-chart's right edge, where the left bars start.
        inner->SetChartRect({50, host->ChartRect.Top, item->Width(), host->ChartRect.Bottom});
        Assign3D();
        inner->AutoRepaint = autoRepaint;
    }
    // An inactive series needs no room for a left side, so the margin shrinks and the host's plot
    // takes the space back.
    if (host)
        host->SetMarginLeft(Active() ? FSplitSize : 3);
}

void TDoubleHorizBarSeries::Assign3D()
{
    TCustomAxisPanel* host = ParentChart();
    if (!FTool || !host || FTool->Charts()->Count() == 0)
        return;
    TInnerChart* inner = FTool->Charts()->Items(0)->Chart();
    inner->View3DOptions()->Assign(host->View3DOptions());
    inner->SetView3D(host->View3D());
    inner->Set3DPercent(host->Chart3DPercent());
    if (auto* chart = dynamic_cast<TCustomChart*>(host))
        inner->Walls()->Assign(chart->Walls());
    // Must follow the copying of the walls, which brings the host's visibility with it.
    inner->LeftWall()->SetVisible(false);
    inner->RightWall()->SetVisible(false);
    if (FLeftSeries) {
        auto copyAxis = [](TChartAxis* Dest, TChartAxis* Source) {
            if (!Dest || !Source)
                return;
            // Where the axis stands belongs to the sub-chart, so these three values are saved
            // around Assign, which would replace them with the host's.
            const double z = Dest->ZPosition(), position = Dest->PositionPercent;
            const bool otherSide = Dest->OtherSide;
            Dest->Assign(Source);
            Dest->SetZPosition(z);
            Dest->PositionPercent = position;
            Dest->OtherSide = otherSide;
        };
        copyAxis(FLeftSeries->GetVertAxis(), GetVertAxis());
        copyAxis(FLeftSeries->GetHorizAxis(), GetHorizAxis());
        // Runs after the copies so that the right axis and the mirrored direction have the last
        // word, whatever Assign brought from the host.
        AdjustAxes();
        FLeftSeries->Marks()->Assign(Marks());
    }
}

void TDoubleHorizBarSeries::SetParentChart(TCustomDuzPanel* Value)
{
    // The base class goes first, so ParentChart() below is already the new chart, or null when the
    // series is taken out of one.
    THorizBarSeries::SetParentChart(Value);
    if (FTool)
        FTool->SetParentChart(Value);
    if (ParentChart()) {
        if (GetVertAxis())
            GetVertAxis()->LabelsAlign = alCenter;
        if (FTool && FTool->Charts()->Count() > 0)
            if (auto* host = dynamic_cast<TCustomChart*>(ParentChart()))
                FTool->Charts()->Items(0)->Chart()->SetColorPaletteIndex(host->ColorPaletteIndex());
    }
    DoReposition();
}

void TDoubleHorizBarSeries::SetActive(bool Value)
{
    THorizBarSeries::SetActive(Value);
    if (FTool)
        FTool->SetActive(Value);
    DoReposition();
}

void TDoubleHorizBarSeries::DoBeforeDrawChart()
{
    THorizBarSeries::DoBeforeDrawChart();
    // The search comes before Assign3D, which returns at once without a tool. Assign3D runs at
    // each drawing so that changes to the host's view, walls, axes and marks reach the left side.
    FindStoredSidesOnce();
    Assign3D();
}

void TDoubleHorizBarSeries::BeforeCalcAxis()
{
    THorizBarSeries::BeforeCalcAxis();
    DoReposition();
}

void TDoubleHorizBarSeries::AssignFormatting(const TChartSeries* Source)
{
    THorizBarSeries::AssignFormatting(Source);
    AdjustAxes();
}

// --- both sides -----------------------------------------------------------------------

void TDoubleHorizBarSeries::SetColorEachPoint(bool Value)
{
    THorizBarSeries::SetColorEachPoint(Value);
    if (FLeftSeries)
        FLeftSeries->SetColorEachPoint(Value);
}

void TDoubleHorizBarSeries::Clear()
{
    THorizBarSeries::Clear();
    // Uses the field and not LeftSeries(), which would make a left side just to empty it.
    if (FLeftSeries)
        FLeftSeries->Clear();
}

void TDoubleHorizBarSeries::Delete(int ValueIndex)
{
    THorizBarSeries::Delete(ValueIndex);
    // The left side may hold fewer bars, as when values were added to this side alone, so the
    // index is checked against its own count.
    if (FLeftSeries && ValueIndex >= 0 && ValueIndex < FLeftSeries->Count())
        FLeftSeries->Delete(ValueIndex);
}

void TDoubleHorizBarSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    // Marks where the new bars begin, so older ones get no second partner: with 4 bars before and
    // 10 after, the loop covers 4 to 9.
    const int first = Count();
    THorizBarSeries::AddSampleValues(NumValues, OnlyMandatory);
    THorizBarSeries* left = LeftSeries();
    for (int i = first; i < Count(); ++i)
        left->Add(MandatoryValueList()->GetValue(i) * DuzRandomReal(), GetXLabel(i), clDuzColor);
}

void TDoubleHorizBarSeries::GalleryChanged3D(bool Is3D)
{
    THorizBarSeries::GalleryChanged3D(Is3D);
    // Set on the host alone; DoReposition passes it on to the sub-chart through Assign3D.
    if (ParentChart())
        ParentChart()->View3DOptions()->SetOrthogonal(true);
    DoReposition();
}

void TDoubleHorizBarSeries::PrepareForGallery()
{
    THorizBarSeries::PrepareForGallery();
    LeftSeries()->AssignFormat(this);
    // Copying this series' format may bring its axis choice along, so the left side's axes are set
    // up again.
    AdjustAxes();
    if (auto* chart = dynamic_cast<TCustomChart*>(ParentChart()))
        chart->Title()->SetAdjustFrame(false);
}

void RegisterDuzDoubleHorizBarUnit()
{
    RegisterDuzSeries(TDoubleHorizBarSeries::StaticClassInfo(), &DuzMsg_GalleryDoubleBar, &DuzMsg_GalleryStandard, 1);
}

void UnRegisterDuzDoubleHorizBarUnit()
{
    UnRegisterDuzSeries({&TDoubleHorizBarSeries::StaticClassInfo()});
}

}  // namespace duz

// The anti-alias canvas and tool.
#include "chart/tools/AntiAliasTool.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzPanel.h"

#include <algorithm>

namespace duz {

// Supplies a smoothing canvas and a tool that installs it in a chart and can run filters over the
// finished picture. Tool and canvas hold raw pointers to each other, and each destructor clears
// the other's. SetAntiAlias makes the canvas when there is none, and CheckInstall hands it to the
// chart once the tool is active and has one. Registration adds both classes to the shared lists.
DUZ_IMPLEMENT_CLASS(TAntiAliasCanvas, TGDIPlusCanvas)

TAntiAliasCanvas::~TAntiAliasCanvas()
{
    // Tool is null for a canvas that no tool made or whose tool has gone.
    if (Tool)
        Tool->CanvasDestroyed();
}

QString TAntiAliasCanvas::Description() const
{
    return DuzMsg_AntiAlias;
}

void TAntiAliasCanvas::SetAntiAliasState(TAntiAlias Value)
{
    SetAnti(Value == aaYes);
}

void TAntiAliasTool::Publish(TPublisher& p)
{
    auto b = p.For<TAntiAliasTool>();
    b.Boolean("Active", &TAntiAliasTool::Active, &TAntiAliasTool::SetActive).Default(1);
    b.Boolean("AntiAlias", &TAntiAliasTool::AntiAlias, &TAntiAliasTool::SetAntiAlias).Default(1);
    // Stored as "FilterItems" in the drawing layer's filter list form.
    b.Object<TFilterItems>("Filters", &TAntiAliasTool::Filters, [](TAntiAliasTool& t, TFilterItems* v) {
         // Assigning the list to itself is skipped, and a null list leaves the filters unchanged.
         if (v && v != t.Filters())
             t.Filters()->Assign(v);
     }).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TAntiAliasTool, TDuzCustomTool)

TAntiAliasTool::TAntiAliasTool(TComponent* AOwner)
    : TDuzCustomTool(AOwner), FFilters(std::make_unique<TFilterItems>(this))
{
    SetAntiAlias(true);
}

TAntiAliasTool::~TAntiAliasTool()
{
    if (!FCanvas)
        return;
    // A canvas the chart is drawing on belongs to the chart, so only its back pointer is cleared;
    // otherwise the tool still owns it and deletes it.
    if (ParentPanel() && ParentPanel()->Canvas() == FCanvas)
        FCanvas->Tool = nullptr;  // the chart keeps drawing on it
    else {
        // Cleared before the delete, so the canvas destructor does not call back into this
        // half-destroyed tool.
        FCanvas->Tool = nullptr;
        delete FCanvas;
    }
}

QString TAntiAliasTool::Description() const
{
    return DuzMsg_AntiAlias;
}

QString TAntiAliasTool::LongDescription() const
{
    return DuzMsg_AntiAliasDesc;
}

void TAntiAliasTool::DefineProperties(TFiler& Filer)
{
    TDuzCustomTool::DefineProperties(Filer);
    // The last argument limits writing to a list with at least one filter.
    Filer.DefineProperty(
        QStringLiteral("FilterItems"), [this](TReader& r) { TDuzPicture::ReadFilters(r, FFilters.get()); },
        [this](TWriter& w) { TDuzPicture::WriteFilters(w, FFilters.get()); }, FFilters->Count() > 0);
}

bool TAntiAliasTool::AntiAlias() const
{
    return FCanvas && FCanvas->AntiAliasState() == aaYes;
}

void TAntiAliasTool::SetAntiAlias(bool Value)
{
    // Also covers a canvas destroyed elsewhere: CanvasDestroyed has set the pointer to null, and a
    // new one is made here.
    if (!FCanvas) {
        FCanvas = new TAntiAliasCanvas;
        FCanvas->Tool = this;
    }
    FCanvas->SetAntiAliasState(Value ? aaYes : aaNo);
    CheckInstall();
}

void TAntiAliasTool::CheckInstall()
{
    TCustomDuzPanel* chart = ParentPanel();
    // The last test keeps a canvas that is already in place from being installed twice.
    if (!Active() || !chart || !FCanvas || chart->Canvas() == FCanvas)
        return;
    const bool smooth = FCanvas->AntiAliasState() == aaYes;
    chart->SetInternalCanvas(FCanvas);
    // Taking over the previous canvas' settings must not change the tool's choice.
    FCanvas->SetAnti(smooth);
}

void TAntiAliasTool::SetActive(bool Value)
{
    TDuzCustomTool::SetActive(Value);
    // Smoothing follows the active flag. Switching the tool off leaves its canvas in the chart,
    // only without smoothing.
    SetAntiAlias(Active());
}

void TAntiAliasTool::SetParentChart(TCustomDuzPanel* Value)
{
    // The base call goes first, because CheckInstall asks ParentPanel for the chart.
    TDuzCustomTool::SetParentChart(Value);
    CheckInstall();
}

TBitmap* TAntiAliasTool::Bitmap() const
{
    // Null without a chart or when its canvas is of another kind; ChartEvent then skips the
    // filters.
    auto* canvas = ParentPanel() ? dynamic_cast<TDuzCanvas3D*>(ParentPanel()->Canvas()) : nullptr;
    return canvas ? canvas->Bitmap() : nullptr;
}

void TAntiAliasTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    if (AEvent != cteAfterDraw || FFilters->Count() == 0)
        return;
    if (TBitmap* b = Bitmap())
        FFilters->ApplyTo(b);
}

void RegisterAntiAliasUnit()
{
    DuzAntiAliasCanvas = &TAntiAliasCanvas::StaticClassInfo();
    RegisterDuzTools({&TAntiAliasTool::StaticClassInfo()});
    auto& classes = DuzRenderClasses();
    // Looking first keeps a repeated registration from listing the canvas class twice.
    if (std::find(classes.begin(), classes.end(), &TAntiAliasCanvas::StaticClassInfo()) == classes.end())
        classes.push_back(&TAntiAliasCanvas::StaticClassInfo());
}

void UnRegisterAntiAliasUnit()
{
    auto& classes = DuzRenderClasses();
    // Does nothing when the class is not in the list.
    classes.erase(std::remove(classes.begin(), classes.end(), &TAntiAliasCanvas::StaticClassInfo()), classes.end());
    DuzAntiAliasCanvas = nullptr;
    UnRegisterDuzTools({&TAntiAliasTool::StaticClassInfo()});
}

}  // namespace duz

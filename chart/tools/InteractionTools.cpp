/*
 * Registers and unregisters the interaction and analysis tools with the chart's tool registry.
 * Both directions walk one shared class list, handing over one class at a time, while the page
 * number tool goes through its own pair of functions.
 */
#include "chart/tools/InteractionTools.h"

#include "chart/engine/ChartRegistry.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeTools.h"

namespace duz {

namespace {
// The one place that lists the classes: a tool added here is both registered and unregistered. F
// must accept an initializer list, here holding a single class info.
template <class F>
void withInteractionTools(F f)
{
    f({&TSelectorTool::StaticClassInfo()});
    f({&TSeriesBandTool::StaticClassInfo()});
    f({&TGanttTool::StaticClassInfo()});
    f({&TDragPointTool::StaticClassInfo()});
    f({&TGridTransposeTool::StaticClassInfo()});
    f({&TTransposeSeriesTool::StaticClassInfo()});
    f({&TExtraLegendTool::StaticClassInfo()});
    f({&TSurfaceNearestTool::StaticClassInfo()});
    f({&TSeriesStatsTool::StaticClassInfo()});
    f({&TSeriesRegionTool::StaticClassInfo()});
    f({&TLegendPaletteTool::StaticClassInfo()});
    f({&TFibonacciTool::StaticClassInfo()});
}
}  // namespace

void RegisterDuzInteractionTools()
{
    withInteractionTools([](std::initializer_list<const TClassInfo*> l) { RegisterDuzTools(l); });
    RegisterPageNumTool();
    RegisterClass(TFibonacciItem::StaticClassInfo());
}

void UnRegisterDuzInteractionTools()
{
    // Removed first, the reverse of registration, where it follows the listed tools.
    UnRegisterPageNumTool();
    withInteractionTools([](std::initializer_list<const TClassInfo*> l) { UnRegisterDuzTools(l); });
}

}  // namespace duz

// Registration of the tools of their own units.
#include "chart/tools/ToolUnits.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/VideoTool.h"

namespace duz {

namespace {
// Registers and unregisters the tool classes that have their own units, along with the light
// filter, the anti-alias unit and two helper classes. Both directions go through one shared list
// of tools, passing in the function to apply, so a tool added here is covered by both. Each class
// is handed over in a call of its own, and the order of the lines is the order of registration.
template <class F>
void withToolUnits(F f)
{
    f({&TPieTool::StaticClassInfo()});
    f({&TClusteringTool::StaticClassInfo()});
    f({&TFrameTool::StaticClassInfo()});
    f({&TBannerTool::StaticClassInfo()});
    f({&TMagnifyTool::StaticClassInfo()});
    f({&TFaderTool::StaticClassInfo()});
    f({&TLinkTool::StaticClassInfo()});
    f({&TLightTool::StaticClassInfo()});
    f({&TCustomLegendTool::StaticClassInfo()});
    f({&TText3DTool::StaticClassInfo()});
    f({&TVideoTool::StaticClassInfo()});
    f({&TVideoPlayerTool::StaticClassInfo()});
    f({&TSubChartTool::StaticClassInfo()});
    f({&TScrollPagerTool::StaticClassInfo()});
}
}  // namespace

// The tools come first, then the filter, the anti-alias unit and the classes that streaming looks
// up by name.
void RegisterDuzToolUnits()
{
    withToolUnits([](std::initializer_list<const TClassInfo*> l) { RegisterDuzTools(l); });
    DuzRegisterFilters({&TLightFilter::StaticClassInfo()});
    RegisterAntiAliasUnit();
    RegisterClass(TInnerChart::StaticClassInfo());  // inner charts are read by class name
    RegisterClass(TStoredStringGrid::StaticClassInfo());  // so is a custom legend's grid
}

// Undoes the groups in the reverse order; a group added to registration needs its counterpart
// here.
void UnRegisterDuzToolUnits()
{
    UnRegisterClass(TStoredStringGrid::StaticClassInfo());
    UnRegisterClass(TInnerChart::StaticClassInfo());
    UnRegisterAntiAliasUnit();
    DuzUnRegisterFilters({&TLightFilter::StaticClassInfo()});
    withToolUnits([](std::initializer_list<const TClassInfo*> l) { UnRegisterDuzTools(l); });
}

}  // namespace duz

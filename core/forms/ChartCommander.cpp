/*
 * Makes a chart window's command bar and shows or hides it through two functions the program can
 * install. Without a factory, or when it returns null, the bar is a plain panel; without a layout,
 * only its visibility changes.
 */
#include "core/forms/ChartCommander.h"

#include "platform/ui/ExtControls.h"

namespace {
// A local static is made on first use, so a factory can be installed even during static
// initialisation.
TChartCommanderFactory& commanderFactory()
{
    static TChartCommanderFactory factory;
    return factory;
}

TChartCommanderLayout& commanderLayout()
{
    static TChartCommanderLayout layout;
    return layout;
}
}  // namespace

void SetChartCommanderFactory(TChartCommanderFactory Factory)
{
    commanderFactory() = std::move(Factory);
}

TPanel* MakeChartCommander(TComponent* owner, TWinControl* parent, const char* name, TChartSlot* const* slot,
                           int left, int top, int width, int height)
{
    TPanel* bar = commanderFactory() ? commanderFactory()(owner, slot) : nullptr;
    if (!bar)
        bar = new TPanel(owner);
    bar->SetName(QString::fromLatin1(name));
    bar->SetParent(parent);
    bar->SetBounds(left, top, width, height);
    return bar;
}

void SetChartCommanderLayout(TChartCommanderLayout Layout)
{
    commanderLayout() = std::move(Layout);
}

void ShowChartCommander(TPanel* Bar, bool Show)
{
    if (commanderLayout())
        commanderLayout()(Bar, Show);
    else if (Bar)
        Bar->SetVisible(Show);
}

// The chart command bar of a chart window. The windows know it only as a panel; the
// program installs the real bar of the chart library at start-up, bound to the window's
// chart slot (read when the bar first needs its chart, so the slot may be made later).
#pragma once
#include <functional>

class TChartSlot;
class TComponent;
class TPanel;
class TWinControl;

using TChartCommanderFactory = std::function<TPanel*(TComponent* Owner, TChartSlot* const* Slot)>;

// None: a plain panel stands in for the bar.
void SetChartCommanderFactory(TChartCommanderFactory Factory);

TPanel* MakeChartCommander(TComponent* owner, TWinControl* parent, const char* name, TChartSlot* const* slot,
                           int left, int top, int width, int height);

// How the program shows or hides a window's bar from the window's own code: the layout it
// installs places the bar as well. None: the bar is only shown or hidden.
using TChartCommanderLayout = std::function<void(TPanel* Bar, bool Show)>;
void SetChartCommanderLayout(TChartCommanderLayout Layout);
void ShowChartCommander(TPanel* Bar, bool Show);

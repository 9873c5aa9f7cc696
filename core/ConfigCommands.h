// The option commands of the main window: each ticks or unticks its menu item or check
// box and journals the change; the configuration file keeps the state at shut-down.
#pragma once
#include <QString>
#include <functional>

// Effects on other windows. The first two are installed by those windows (empty: nothing
// happens); the last two default to the windows 2, 20, 23, 26, 28 and 14 themselves.
struct OptionHooks {
    std::function<void(bool)> SetDetailedProtocol;   // the optimisation window's ChB_KonTsk
    std::function<void(bool)> ShowChartCommandBars;  // the chart command bars of chart windows
    std::function<void(int)> SetChartLabelChoice;    // CBValInd of the chart windows: 0 index, 1 value
    std::function<void(const QString&)> ShowIniFile; // the file listing window
};
OptionHooks& ConfigOptionHooks();

void OdhadMinMax1Click();
void PrikazRadekClick();
void PrubehIntOptClick();
void TrendOpt1Click();
void TypInterpolaceClick();
void TypRunClick();
void BolFxZon1Click();
void RunDelSpuClick();
void VypocetGrupClick();
void TcharComClick();
void Ne1Click();
void index1Click();
void NonIndexClick();
void ChBRunSpojeniClick();
void ChBRunRozdeleniClick();
void tecka1Click();
void minus1Click();
void lomitko1Click();
void tecka2Click();
// Lists the configuration file in use, or says that there is none yet.
void INIsoubor1Click();

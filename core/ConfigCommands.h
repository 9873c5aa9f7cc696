// The option commands of the main window: each ticks or unticks its menu item or check
// box and journals the change; the configuration file keeps the state at shut-down.
#pragma once
#include <QString>

// What the option commands need of the optimisation, which keeps its window's state: the
// detailed protocol ticked or not. The program implements it.
class IOptimisationOptions {
public:
    virtual ~IOptimisationOptions() = default;
    // The optimisation window's check box ChB_KonTsk.
    virtual void SetDetailedProtocol(bool on) = 0;
};
// The installed optimisation, or none (nothing else follows the menu item).
IOptimisationOptions& OptimisationOptions();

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

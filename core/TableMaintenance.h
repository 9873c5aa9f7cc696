// Keeping the project tables and the main window's grids in step when rows are cleared,
// moved or deleted: clearing single tables, clearing the whole project, deleting a model
// or group row with what only it used, deleting whole tables, copying the models into
// the model table, filling and emptying the reliability-function slot, cutting empty
// edge classes off a histogram, and finding an unedited empty model row.
#pragma once
#include "core/ProjectData.h"
#include "platform/ui/ComponentRef.h"

#include <QString>

class TStringGrid;
class TLabel;
class TControl;

// What hangs on the models above core, and what the clearing routines here (and the
// project and histogram readers) keep in step with the tables: the histogram window's
// assessment of a result, the engine's model-library binding and the models' evaluation
// levels, the model table's update command, and the reliability function's variables that
// hold model results. The program implements it.
class IModelDependents {
public:
    virtual ~IModelDependents() = default;
    // Histogram window: empty the assessment.
    virtual void VymazPosudku() = 0;
    // Engine: release the model-library binding; recompute the models' evaluation levels.
    virtual void ZrusDLL() = 0;
    virtual void ZjistiPctPromMod() = 0;
    // The model table's update command.
    virtual void UpdateModelClick() = 0;
    // Histogram sources: clear the reliability function's variables that hold model results.
    virtual void VymazVeFS() = 0;
};
// The installed program, or none (nothing happens).
IModelDependents& ModelDependents();

// Controls of the secondary windows that the clearing routines empty; each window
// registers its own when it is created (null: the window does not exist yet, or is gone).
struct SecondaryGrids {
    TComponentRef<TStringGrid> StrGrGrupyProm = nullptr;  // group window
    TComponentRef<TStringGrid> StrGrKombProm = nullptr;   // combination window
    TComponentRef<TLabel> MaxIntK = nullptr;
    TComponentRef<TControl> KombCalculate = nullptr;      // its calculate and save buttons
    TComponentRef<TControl> KombSave = nullptr;
    TComponentRef<TStringGrid> StrGrSumaProm = nullptr;   // summation window
    TComponentRef<TLabel> MaxIntS = nullptr;
    TComponentRef<TControl> SumaCalculate = nullptr;
    TComponentRef<TControl> SumaSave = nullptr;
};
SecondaryGrids& SecondaryWindowGrids();

// ---- Clearing routines ------------------------------------------------------------------
void VymazStrGrProm();
void VymazStrGrModel();
void VymazStrGrGrupy();
void VymazStrGrFunSpo();
void VymazStrGrFunSpoProm();
void VymazStrGrGrupyProm();
void VymazStrGrKombProm();
void VymazStrGrSumaProm();
void VymazStrGrReOpen();
void VymazStrGrReOpenVysl();
void VymazPoleIndikaci();
void VymazPole_S_E();
void VymazPoleProm();
void VymazPolePromGrupy();
void VymazPolePromFS();
void VymazPolePara();
void VymazPoleParaGrupy();
void VymazPoleParaFS();
void VymazPoleParRoz();

// ---- Other operations -------------------------------------------------------------------
// Clears the whole project (a new project, a file about to be read).
void VymazCelkovy();
// Copies the model grid into `PoleModel` and fills the reliability-function slot.
void NaplnPoleMod();
// Hands the reliability-function slot back to the reliability-function tables.
void NaplnFS_OPTi();
// True (after an error message per row) when a model row without a name lies among the
// models; drops an empty last row first.
bool Test_Na_Prazdny_Radek();
// Cut empty edge classes off row r of a histogram table and its parameter table.
void OrezHist(tPole& hist, tPolePara& para, int r);
void OrezHistMod(tPoleMod& hist, tPoleParaMod& para, int r);
// Copies variable row `from` onto row `to` (texts, parameters, histogram, combination
// and summation texts; with grid also the grid cells).
void Presun_A_do_B(bool withGrid, int from, int to);
// Empties variable row r.
void ClearRadekProm(int r);
// Removes the groups that no variable uses.
void ClearRadekGrup();

// ---- Delete commands of the main window -------------------------------------------------
void DelTabClick();
void DelRowClick();

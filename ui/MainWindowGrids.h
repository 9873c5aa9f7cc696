// The main window's three tables (variables, models, groups): what a selection makes
// current, which edit commands it enables, which small control it places over the
// selected cell (type list, chart buttons, open-histogram button), the double-click
// commands, the mode buttons and the routines that switch whole sets of commands.
#pragma once
#include "platform/ui/Classes.h"

class TControl;
class TForm8;
class TStringGrid;

namespace MainWindow {

// A cell's rectangle in the main window's client coordinates (where the floating
// controls live).
TRect CellOnForm(const TStringGrid* grid, int col, int row);
// A floating control over the whole cell, or at the cell's right end (buttons); shown,
// brought to the front and focused.
void PlaceOverCell(TControl* control, const TStringGrid* grid, int col, int row);
void PlaceAtCellEnd(TControl* control, const TStringGrid* grid, int col, int row);

// Selection handlers. The variable grid lets only the note column (8) of an existing
// row be selected; its other columns only place their control.
void StrGrPromSelectCell(int ACol, int ARow, bool& CanSelect);
void StrGrModelSelectCell(int ACol, int ARow);
void StrGrGrupySelectCell(int ACol, int ARow);
// Double clicks: the class-count window for the current variable, the group window for
// the current group.
void StrGrPromDblClick();
void StrGrGrupyDblClick();
void StrGrPromClick();
void StrGrPromExit();
// The type list leaves: the chosen type goes into the cell the list was placed over.
void CBTypPromExit();
void OtevHistExit();

// The group window's grid places its type list over the cell chosen and its chart and
// open-file buttons at the cell's right end; the buttons hide when they lose the focus.
void PlaceGroupWindowControls(TForm8& form);

// Mode buttons: a mode without rows falls back to the model mode.
void RadButProClick();
void RadButModelClick();
void RadButGrupClick();
void RadButProGrupyClick();
// The model-library buttons follow the library cell of the file-name table.
void PageControl1Change();
// The two recent-file lists hidden (a click on the tool panel or the input box).
void HideRecentLists();

// Hooks the handlers above to the main window's controls. Needs Form1.
void InstallGridCommands();

}  // namespace MainWindow

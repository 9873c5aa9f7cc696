// Groups: the window of a group's variables (TForm8), the choice of each variable's
// source, the invalidation of the group's result when a variable changes, and the
// opening and closing of the window. The group RUN itself is the RUN's group branch.
#pragma once
#include <QString>

class TForm8;

// What the groups need of the histogram sources: the source window that the group window's
// type list opens for a group variable, and the reload of a group's variables before its
// RUN. The histogram sources implement it.
class IGroupSources {
public:
    virtual ~IGroupSources() = default;
    // Parametric window for row r: load the stored definition, else, with `defaults`, put
    // the window into its default state; with neither it is shown as it is.
    virtual void OpenParametric(int row, bool loadDefinition, bool defaults) = 0;
    // Raw-data window for row r: load the stored definition when true; `waitNotice` shows
    // the please-wait notice while the window is shown and loaded.
    virtual void OpenRawData(int row, bool loadDefinition, bool waitNotice) = 0;
    // Reloads the histograms of group g's variables from their sources.
    virtual void ReloadGroupVariables(int g) = 0;
};
// The installed sources, or none (nothing opens, nothing is reloaded).
IGroupSources& GroupSources();

// The model variable that carries group g's result: the variable row named exactly as
// the group; 0 when none.
int GroupModelVariable(int g);
// Invalidates group g's result: its model variable loses its histogram columns and
// parameters, and the group must be calculated again. True when a variable was cleared.
bool VymazParaModelSpocten(int g);
// Clears row r of group g (columns 3..8) and sets its type to "Histogram".
void VymazRadStrGrPromGrupy(int g, int r);

// Opens the window on group g (a row with an expression).
void OpenGroupWindow(int g);
// The window's handlers.
void StrGrGrupyPromSelectCell(int col, int row);
void CBTypPromGrupyChange();
// Re-opens the source window of the row for the type shown in the list.
void CBTypPromGrupyDblClick();
void CBTypPromGrupyExit();
void OtevHistGrupyClick();
void GrafHistGrupyClick();
void CloseGroupWindow();

// Connects the window's controls.
void WireForm8(TForm8& form);

// The controls of the main window that the formula, model-library and results commands
// read and write. While the main window `Form1` exists they are its controls (refreshed at
// each call); without it they are whatever was set (null by default: reads give the empty
// state, writes are dropped).
#pragma once
#include <QString>

class TStringGrid;
class TEdit;
class TCheckBox;
class TMenuItem;
class TRadioButton;
class TControl;
class TPageControl;
class TTabSheet;

struct MainWindowParts {
    TControl* MainForm = nullptr;
    TStringGrid* StrGrModel = nullptr;
    TStringGrid* StrGrProm = nullptr;
    TStringGrid* StrGrGrupy = nullptr;
    TStringGrid* StrGrFunSpo = nullptr;
    TStringGrid* StrGrFunSpoProm = nullptr;
    TStringGrid* StringGrid3 = nullptr;  // file names: project, results, model library
    TStringGrid* StrGrReOpen = nullptr;
    TStringGrid* StrGrReOpenVysl = nullptr;
    TEdit* Nazev = nullptr;
    TEdit* EditVstupu1 = nullptr;
    TCheckBox* ChB_FS = nullptr;
    TMenuItem* Cestina = nullptr;
    TMenuItem* Anglictina = nullptr;
    TMenuItem* Journal = nullptr;
    TMenuItem* BolFxZon1 = nullptr;
    TMenuItem* TypRun = nullptr;
    TMenuItem* TypInterpolace = nullptr;
    TMenuItem* FunkceSpol = nullptr;
    TMenuItem* Otevrit2 = nullptr;
    TMenuItem* Ulozitvysledky1 = nullptr;
    TMenuItem* KontrolaDLL1 = nullptr;
    TMenuItem* Delphi1 = nullptr;  // source languages of the model library
    TMenuItem* C1 = nullptr;
    TMenuItem* Fortran1 = nullptr;
    TRadioButton* RBDLLAno1 = nullptr;
    TRadioButton* RBDLLNe1 = nullptr;
    TRadioButton* RadButModel = nullptr;
    TRadioButton* RadButGrup = nullptr;
    TRadioButton* Rad = nullptr;  // angle box: radians
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TControl* BTrasnel = nullptr;
    TControl* RunFunSpo = nullptr;
    TControl* OptimVypAnal = nullptr;
    TControl* OpenDLL = nullptr;
    TControl* SaveVysledky = nullptr;
    TControl* InsertModel = nullptr;
    TControl* UpdateModel = nullptr;
    TControl* DelEditRow = nullptr;
    TControl* DelRow = nullptr;
    TControl* VlozPrazdnyRadek = nullptr;
    TControl* VytvorTabProm = nullptr;
    TControl* VytvorFunSpo = nullptr;
};

// The set in use.
MainWindowParts& MainParts();

// Null-safe access used by the commands.
namespace parts {
QString Cell(const TStringGrid* grid, int col, int row);
// Grows the grid where the cell lies beyond it.
void SetCell(TStringGrid* grid, int col, int row, const QString& text);
// Writes only a cell the grid has; others are left alone.
void SetCellInside(TStringGrid* grid, int col, int row, const QString& text);
bool Checked(const TMenuItem* item);
void SetChecked(TMenuItem* item, bool checked);
bool Checked(const TRadioButton* button);
void SetChecked(TRadioButton* button, bool checked);
bool Checked(const TCheckBox* box);
void SetChecked(TCheckBox* box, bool checked);
void SetEnabled(TControl* control, bool enabled);
void SetEnabled(TMenuItem* item, bool enabled);
void SetVisible(TControl* control, bool visible);
QString Text(const TEdit* edit);
void SetText(TEdit* edit, const QString& text);
}  // namespace parts

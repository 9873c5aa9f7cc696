// The main window's formula commands: a "Name = expression" line inserted into or updated
// in the model or group table, an empty row, the variable table built from the formulas,
// the formula line's key filter and keypad, and the names normalised after a file was
// read. The checks themselves are engine/ModelTable.h.
#pragma once
#include <QChar>

class TForm1;

// They work on the main window `Form1` and do nothing without one.
void InsertModelClick();
void UpdateModelClick();
void VytvorTabPromClick();
void VlozPrazdnyRadekClick();
void DelEditRowClick();
void EditVstupu1Exit();
void EditVstupu1KeyPress(QChar& key);
// A change of the edit line's text: a key that left it empty clears the caret split too.
void EditVstupu1Change();
void KalkulackaClick(int tag);
void MaxIntervaluKeyPress(QChar& key);
// Normalises every name and formula after a project or results file was read.
void PrevodStr();

// Attaches the formula, model-library and results commands to the main window's controls.
void InstallFormulaCommands(TForm1& form);

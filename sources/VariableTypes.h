// Variable types and source dispatch: the type list of a variable row (or of a
// reliability-function variable) opens the window that makes its histogram, filled from
// the row's stored definition (what a row no longer uses is cleared by
// sources/VariableRows.h).
#pragma once
#include <QString>

// Type change of the current variable row (AktRowP) to the type text `t`.
void CBTypPromChange(const QString& t);
// The same for the reliability-function variable AktRowFS.
void CBTypPromFSChange(const QString& t);

// A double click on the type list: the window of the row's type opens again, filled
// from the row, without clearing it.
void CBTypPromDblClick(const QString& t);
void CBTypPromFSDblClick(const QString& t);

// Fill the combination / summation window from the stored input rows and read each
// input's histogram file.
void NaplnTabKomb();
void NaplnTabKombFS();
void NaplnTabSuma();
void NaplnTabSumaFS();
// Fill the parametric window from the stored DistributionDefinition (nothing when
// column 4 of the row is empty).
void NaplnTabParaRoz();
void NaplnTabParaRozFS();
// The same for the current group variable (AktRowG, AktRowGP).
void NaplnTabParaRozGr();
// The parametric window's default entries; it is shown and computes the default.
void NastavTabParaRoz();
// Fill the raw-data window from the stored definition of the current variable row
// (reliability-function row, group variable) and read the raw data again.
void NaplnTabPrvData();
void NaplnTabPrvDataFS();
void NaplnTabPrvDataGP();

// Wires the type lists and the source windows (10, 16, 19, 6).
void InstallVariableTypeCommands();

// What the converter carries from the open command to the save command: the project
// tables of the main program and the cells of the window grids that a results file holds,
// with the few settings of its header.
#pragma once

#include "core/ProjectData.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The cells of one grid as the file gives them: its column and row counts and the rows
// that were read (row 0 is the heading row).
struct GridCells {
    int cols = 0;
    int rows = 0;
    std::vector<QStringList> cells;  // [row][col]

    QString cell(int col, int row) const;
    // Grows the stored rows and columns as needed.
    void set(int col, int row, const QString& text);
};

struct ConverterData {
    ConverterData() = default;
    // Takes `reused` (emptied by the caller) as its tables instead of making new ones.
    explicit ConverterData(std::unique_ptr<ProjectData> reused) : tables(std::move(reused)) {}

    // The main program's tables; CelRowM, CelRowP, CelRowG, AktRowFSV, VyslHist,
    // VyslHistFS, TypHistVysPurDis and the zone indicator PoleInd[1][1] live here too.
    std::unique_ptr<ProjectData> tables = std::make_unique<ProjectData>();

    GridCells StrGrModel, StrGrProm, StrGrGrupy, StrGrFunSpoProm;
    QString FunSpoName, FunSpoFormula;  // cells (1,1) and (2,1) of StrGrFunSpo

    QString Nazev;     // project description
    QString JmenoDLL;  // model-library file name; empty: the built-in evaluator
    bool RBDLLAno1 = false;

    QString fileVersion;  // version text of the file read (empty without header)
    int version = 1;      // its version number
    // Language of the catalogue texts the file's type cells are written in.
    bool czech = true;
    bool ChB_FS_Checked = false;
    bool ChB_FS_Enabled = true;
    bool BolFxZon1 = false;
};

// Back to the state of a freshly made ConverterData, keeping the memory of its tables
// (megabytes that a new set would map and fault in again).
void ResetConverterData(ConverterData& data);

// Files of a divided RUN: the names of the part files, the class range of each part, and
// the part description that carries the whole calculation state from the main program to
// the partial-run workers (and back to the join).
//
// The part description is a value stream without header: the counts first, then every
// table the class combination needs, in a fixed order. The reader checks every count
// against the table sizes before it uses it, so a damaged file gives a read error and
// never an index outside a table.
#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace dividedrun {

constexpr int MaxParts = 10;

// The model-library file name up to its first "." ("Beam.dll" -> "Beam"; empty when it
// holds no ".").
QString RunNameOf(const QString& libraryFile);
// "D" + two-digit part number + run name + ".out"; the V-file has "V" in place of "D".
QString DFileName(int part, const QString& runName);
QString VFileName(int part, const QString& runName);
// The result-file name with its first letter replaced by "V".
QString VFileOf(const QString& dFileName);
QString RunFileName(const QString& runName);                  // runName + ".run"
QString PartCopyName(const QString& runName, int part);       // runName + ".run" + part
// The divided-run folder with "/" separators and no trailing slash.
QString Folder();
QString PathIn(const QString& fileName);

struct PartRange {
    int from = 0;
    int to = 0;
    bool empty() const { return from > to; }
};
// Part `part` (1..parts) of `classes` classes: b = classes div parts classes each, the
// remainder going to the last part. parts < 1 gives an empty range.
PartRange PartRangeOf(int classes, int parts, int part);
// "   1  -    64": both ends padded to 4 characters, joined by "  -  ".
QString PartRangeText(const PartRange& range);

// Everything the part description holds, in the file's order.
struct PartDescription {
    using Para = std::array<double, 7>;
    int classes = 0;  // class count of the first variable
    int parts = 0;
    int MaxProm = 0;
    QStringList dFiles;  // one per part
    QString projectCell;
    bool czech = false;
    int models = 0;     // CelRowM
    int variables = 0;  // CelRowP
    QString library;    // model-library file name
    bool BVypZonOptDV = false, BolFS = false, BOptimalizace = false, BolFxZon1 = false;
    std::vector<Para> para;                    // per variable
    std::vector<std::vector<double>> hist;     // per variable, its classes
    std::vector<Para> resultPara;              // per model
    std::vector<std::array<QString, 2>> modelRows;  // name, expression
    std::vector<std::array<QString, 10>> variableRows;
    std::vector<std::vector<int>> zones;       // per variable, per class
    QStringList variableNames, modelNames, formulas;
    std::vector<double> Evariables, Emodels, M, D, PP;
    std::vector<int> N;
    std::vector<double> NN;
    bool Bol2D = false, Bol3D = false;
    int Poc2D3D = 0;
    std::array<QString, 3> str2D3D;
    std::array<std::array<int, 3>, 3> Index2D3D{};
    std::array<std::array<double, 4>, 3> MinMax2D3D{};
    int nx2D3D = 0, nx2D3Dn2 = 0, MaxInd2D3D = 0, Rad2D3D = 0;
};

// The description of the current project for `parts` parts of run `runName`; the
// project cell, the library cell and the language come from the main window's settings.
PartDescription CaptureProject(int parts, const QString& runName);
// Writes the file anew (the old one stays when the write fails; throws EStreamError).
void WritePartDescription(const QString& path, const PartDescription& d);
// Reads a file; `with2D3D` false stops after the per-variable tables (older programs).
// Throws EStreamError (EFileError, EReadError) on a missing or damaged file.
PartDescription ReadPartDescription(const QString& path, bool with2D3D = true);
// Puts the tables of a description into the project (replacing what is there).
void ApplyPartDescription(const PartDescription& d);

// One part's results as the worker writes them.
struct PartResult {
    QString timeText;                          // V-file: duration and steps
    std::vector<PartDescription::Para> para;   // V-file: per model
    double zone1 = 0;                          // D-file: Kvantil_od_1
    double pf = 0;                             // D-file: pf0
    std::vector<std::vector<double>> classes;  // D-file: per model, its class sums
};
// Writes the V-file and then the D-file; each replaces an older file only when complete.
void WritePartResult(const QString& vPath, const QString& dPath, const PartResult& r);
// Reads both; the class counts of the D-file come from the V-file.
PartResult ReadPartResult(const QString& vPath, const QString& dPath, int models);

}  // namespace dividedrun

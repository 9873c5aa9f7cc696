// Histogram files (".dis"): reading one into a variable of the project, of the current
// group, of the reliability function, or into an input of the combination or summation
// window; the main window's command that assigns a file to a variable; the group loader;
// and the small rules for histogram file names.
//
// A file is checked completely before anything is stored: a refused file leaves the
// target's classes and parameters as they were.
#pragma once
#include <QString>

namespace Dialogs {
struct FileRequest;
}

// Working values of the last successful read (the counts `nx`, `sumax` and the type
// `TypHistDiscrete` live in the project data beside them).
struct HistogramReaderState {
    double minx = 0;     // first class centre
    double maxx = 0;     // last class centre
    double rozsahx = 0;  // range
    double dx = 0;       // class width
    QString identification;  // line 2 of the file
    int dimensions = 1;      // 1, or 2 / 3 for a file of dependent variables
};
HistogramReaderState& ReaderState();

// Reads `FileName1` into the target chosen by the mode flags (OpenGrupa, OpenKomb,
// OpenSuma, OpenFS2; none: the project variable AktRowP). Every refusal is shown to the
// user; the outcome is in `NeniChybaDat`.
void OpenSoubor();

// File-name rules; they work on the last extension of the last path component only.
// PridejDIS: the extension becomes ".dis" (appended when there is none; a name that is
// only an extension, such as ".x", gets ".dis" appended).
void PridejDIS(QString& name);
// OdstranDIS: the extension is cut off; a name that is only an extension is kept.
void OdstranDIS(QString& name);
// A histogram file name as a project or results file gives it back: the ".dis" that a
// writer may have added comes off, and nothing else does, so a name with points of its
// own ("beam.v2") still names its file. Only ".dis" gives an empty name.
QString StoredHistogramName(QString name);
// The file dialog for a histogram file in `folder`: ".dis" files, or all files.
Dialogs::FileRequest HistogramFileRequest(const QString& folder);
// Old Czech histogram folder names ("Histogramy\...") to the current ones; any other
// text comes back unchanged.
QString OpravAdresu(const QString& text);

// Resets the state of dependent (2D/3D) histograms.
void Nastav2D3D();
// Clears the target row of a failed read and lowers `NeniChybaDat`.
void Chyba1();

// The main window's command that assigns a histogram file to the selected variable.
void OtevHistClick();
// Loads the histograms of every variable of the group AktRowG into the group tables.
void NaplnGrupyHistogramy();

// What the reader needs of the histogram sources: a group variable of a computed source
// (row `row` of the group AktRowG) made again from its stored definition. The histogram
// sources implement it.
class IGroupVariableRebuild {
public:
    virtual ~IGroupVariableRebuild() = default;
    virtual void RebuildParametricVariable(int row) = 0;  // parametric distribution
    virtual void RebuildRawDataVariable(int row) = 0;     // raw data
};
// The installed sources, or none (such a variable keeps what it has).
IGroupVariableRebuild& GroupVariableRebuild();


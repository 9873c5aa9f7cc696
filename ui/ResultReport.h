// The result report: the charted histogram written as a plain-text table (".txt", or the
// same text under ".doc") by the histogram window and by the failure-detail window.
//
// ResultReportLines() builds the lines from explicit inputs; the two commands collect the
// inputs from the windows and the chart buffer, ask for the file and write it.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QByteArray;
class TMenuItem;

struct ResultReportInput {
    bool czech = true;          // language of the catalogue texts and the table header
    QString projectName;        // the main window's box `Nazev`
    QString projectFile;        // StringGrid3 cell (1, 0)
    bool withLibrary = false;   // models evaluated by the model library
    QString modelLibrary;       // StringGrid3 cell (1, 2)
    QString longTitle;          // the charted object's long title
    QString dateTime;           // "date / time"
    // Statistics rows (label, value); written only by the histogram window's report.
    bool withStatistics = true;
    std::vector<std::pair<QString, QString>> statistics;
    const tPoleP* p = nullptr;  // class probabilities, class 1 first
    int n = 0;                  // classes written
    double c1 = 0, w = 0;       // first class centre and class width
    bool pureDiscrete = false;
    double sumaCetn = 0;        // frequency scale
    // Failure-detail report: no statistics, no total row, the failure line at the end.
    bool failureDetail = false;
    QString failureLabel, failureValue;  // captions of the detail window's Label5 and Label7
};

QStringList ResultReportLines(const ResultReportInput& in);
// The lines joined with CR LF after each, in the system's 8-bit code page.
QByteArray ResultReportBytes(const QStringList& lines);

// The long title of the charted object (NadpisA).
QString LongTitle();

// The commands. False when nothing was written.
bool UlozVyslClick();        // histogram window
bool UlozVyslDetailClick();  // failure-detail window

// File-type menu: a click on either item inverts both, so one stays checked.
void ToggleReportFileType(TMenuItem* text, TMenuItem* word);

// Connects the commands and the file-type items of the histogram and failure-detail
// windows (the windows must exist).
void InstallResultReport();

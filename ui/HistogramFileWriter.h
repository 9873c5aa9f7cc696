// Writer of histogram files (".dis"): the histogram window's save command and the twin of
// the failure-detail window, with the pure functions that produce the file's lines.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Class probabilities scaled to integer frequencies: total times probability, the total
// divided by 10 until the sum fits a signed 64-bit integer, halves to the even neighbour.
// A probability that is not a finite number counts as 0.
std::vector<std::int64_t> ScaledFrequencies(const std::vector<double>& probs, double total);

struct HistogramFileContent {
    QString identification;  // the file's name with extension, without folder
    bool pureDiscrete = false;
    QString minText, maxText;
    std::vector<double> probs;
    double total = 0;
};

// The lines of the file, without line ends.
QStringList HistogramFileLines(const HistogramFileContent& c);
// The same joined with CR LF after every line, in the system's 8-bit code page.
QByteArray HistogramFileBytes(const HistogramFileContent& c);

// Content of the histogram window's file: the n classes of the chart buffer.
HistogramFileContent ChartHistogramContent(const tPoleP& p, const tPolePP& para,
                                           bool pureDiscrete, const QString& identification);
// Content of the failure-detail file: the classes up to the failure class `failureClasses`,
// the last one carrying `lastProbability` in place of its chart value. The chart buffer
// itself is left alone.
HistogramFileContent FailureDetailContent(const tPoleP& p, const tPolePP& para,
                                          bool pureDiscrete, int failureClasses,
                                          double lastProbability, const QString& identification);
// The probability of the last failure class that the last assessment found: the share of
// the bracket class below the limit (interval classes) or its whole probability (points).
double FailureClassProbability(const tPoleP& p, bool pureDiscrete);

// The save commands (dialogs through platform/ui/Dialogs.h). False when nothing was written.
bool UlozHistClick();          // histogram window
bool UlozHistDetailClick();    // failure-detail window
// Writes `bytes` to `path`; false when the file cannot be created or written, with
// `reason` (when given) saying why.
bool WriteHistogramFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);


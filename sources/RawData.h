// Measured raw data: reading and writing the plain text files of values, their
// statistics and the binning into a histogram. The window (PrvotniData.h) shows the
// messages; these routines only report what went wrong.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Statistics of the raw data themselves (not of a histogram of them).
struct RawDataFacts {
    bool loaded = false;
    double kurtosis = 0;  // excess kurtosis of the values
};

namespace rawdata {

enum class ReadStatus {
    Ok,
    CannotOpen,  // the file cannot be opened
    TooMany,     // more than MaxDat values
    BadLine,     // a line that is not a number
    TooFew,      // fewer than 3 values
    NoSpread,    // every value is the same: no histogram can be built
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    int count = 0;     // values read
    int badLine = 0;   // line number of a bad line (from 1)
    QString badText;   // its text (after the first comma became a point)
};

// Reads one value per line into values[1..count]. The first "," of a line is read as the
// decimal point; empty lines are skipped (they carry no value). `lineRead`, when given,
// hears the number of every line as it is read (for a progress bar).
ReadResult ReadValues(const QString& path, tPoleDat& values, const std::function<void(int line)>& lineRead = {});

// Reads one line's value with the file's syntax (first comma as decimal point).
std::optional<double> ReadLineValue(const QString& line);

// Statistics of values[1..n], kept in long double and taken in two passes so that a
// narrow spread far from zero cannot come out negative.
struct Stats {
    long double mean = 0;
    long double variance = 0;  // sample variance, divisor n - 1
    long double sigma = 0;
    long double skewness = 0;  // sum (x - mean)^3 / sigma^3 / n
    long double kurtosis = 0;  // excess: m4 / m2^2 - 3 with population moments
};
Stats ComputeStats(const tPoleDat& values, int n);

// Sorts values[1..n] ascending.
void SortValues(tPoleDat& values, int n);

// Bins values[1..n] into classes 1..classes of [min, max]: x goes to class
// round((x - min)/dx - 0.5) + 1 with ties to even; values at or above max land in the
// last class, values below min in none. Class probabilities are counts / n; the rest of
// the histogram is 0. Returns the class width.
double Bin(const tPoleDat& values, int n, int classes, double min, double max, tPoleP& hist);

// Whether a fitted histogram is to be shown mirrored: its median lies on the other side
// of the middle of the range than the data's mean.
bool ShouldMirror(double fitMedian, double dataMean, double middle);

// Sturges' advice for n values: round(3.3·log10(n) + 1), ties to even.
int SturgesClasses(double n);

// The listing line of value j: the value text, "  |  " and j with leading zeros to six
// digits.
QString ListingLine(double x, int j);

// Writes memo lines as a raw-data file (CR LF, "0" for an empty line). Returns the
// number of the first line that is not a number (0 when all were written; nothing is
// written then and an older file keeps its contents), or -1 when the file cannot be
// created or written, with `reason` (when given) saying why.
int WriteValues(const QString& path, const QStringList& lines, QString* reason = nullptr);

}  // namespace rawdata

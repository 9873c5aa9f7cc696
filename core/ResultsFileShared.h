// Texts, limits and small helpers shared by the results-file writer and reader.
#pragma once
#include "core/HistogramReader.h"
#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "platform/sys/FileChecks.h"
#include "platform/tarvolib/Tarvolib.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <utility>

namespace resultsfile {

using namespace Qt::Literals::StringLiterals;

inline const QString kPopisDat = u"POPIS DAT"_s;
inline const QString kDodatkyKonec = u"DODATKY-KONEC"_s;
inline const QString kFilter = u"Distributions Files (*.Vys)|*.Vys|All files (*.*)|*.*"_s;
inline constexpr int kMaxGridCols = 64;
inline constexpr int kMaxGridRows = 1024;
// All texts of one file together: a project's texts are some thousand names, formulas and
// cells; a file of hundreds of megabytes of text would cost twice that in memory.
inline constexpr qsizetype kMaxTextTotal = qsizetype(1) << 23;
inline constexpr int kMaxKombRows = MaxVstupuKomb + 1;  // rows of the combination tables
inline constexpr int kMaxSumaRows = MaxVstupuSuma + 1;  // rows of the summation tables

// The writing program's version text; the product version until the start-up set it.
inline QString OwnVersion()
{
    const QString& v = Project().CisVerze;
    return v.isEmpty() ? ProductVersion() : v;
}

inline QString BeforeFirstDot(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.left(dot);
}

// A stored file name without the ".dis" a writer may have added.
inline QString WithoutExtension(const QString& name) { return StoredHistogramName(name); }

[[noreturn]] inline void Corrupt()
{
    throw EReadError(valuestream::kInvalidPropertyValue);
}

// A folder that leads out of the data root: the file is damaged, and unlike a file cut
// short nothing of what was read may be kept, since the folder is in it.
class EOutsideFolder : public EReadError {
public:
    EOutsideFolder() : EReadError(valuestream::kInvalidPropertyValue) {}
};

// A histogram's folder as read, under today's name. The histogram is read from the data
// root joined with it.
inline QString FixFolder(const QString& folder)
{
    if (!FileChecks::IsFolderInside(folder))
        throw EOutsideFolder();
    return OpravAdresu(folder);
}

// A count read from the file, trusted only within 0..max.
inline int CheckedCount(double value, int max)
{
    if (!std::isfinite(value))
        Corrupt();
    const double rounded = std::nearbyint(value);
    if (rounded < 0 || rounded > max)
        Corrupt();
    return int(rounded);
}

inline int CheckedCount(int value, int max)
{
    if (value < 0 || value > max)
        Corrupt();
    return value;
}

// The rows of the variable tables as both results readers read them, this program's and the
// converter's of the older encoding, over a value reader with ReadFloat and a text reader:
// parameters, classes, texts, and a combination or summation input row whose name loses
// its extension and whose folder takes today's name.
template <class ValueReader, class TextReader>
class TableRows {
public:
    TableRows(ValueReader& values, TextReader text) : values_(values), text_(std::move(text)) {}

    void params(tPolePP& para)
    {
        for (int k = 1; k <= HistParaCount; ++k)
            para[k] = values_.ReadFloat();
    }
    void classes(tPoleP& hist, int n)
    {
        for (int k = 1; k <= n; ++k)
            hist[k] = values_.ReadFloat();
    }
    template <class Row>
    void texts(Row& row, int count)
    {
        for (int k = 1; k <= count; ++k)
            row[k] = text_();
    }
    template <class Row>
    void inputRow(tPolePP& para, Row& row, int count)
    {
        params(para);
        texts(row, count);
        if (row[2].contains(u'.'))
            row[2] = WithoutExtension(row[2]);
        row[6] = FixFolder(row[6]);
    }
    void kombRow(tPolePP& para, tRadekProm& row) { inputRow(para, row, PromTextCount); }
    void sumaRow(tPolePP& para, tRadekSuma& row) { inputRow(para, row, 8); }

private:
    ValueReader& values_;
    TextReader text_;
};

}  // namespace resultsfile

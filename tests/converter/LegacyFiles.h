// Results files of the older build, made item by item: integers, reals and Booleans with
// their tags, texts as one length byte and Windows-1250 bytes without a tag.
#pragma once

#include "core/ValueStream.h"
#include "platform/text/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class LegacyFile {
public:
    LegacyFile& Int(std::int32_t v)
    {
        if (v >= -128 && v <= 127) {
            bytes_.append(char(valuestream::kTagInt8));
            le(std::uint32_t(v), 1);
        } else if (v >= -32768 && v <= 32767) {
            bytes_.append(char(valuestream::kTagInt16));
            le(std::uint32_t(v), 2);
        } else {
            bytes_.append(char(valuestream::kTagInt32));
            le(std::uint32_t(v), 4);
        }
        return *this;
    }
    LegacyFile& Real(double v)
    {
        bytes_.append(char(valuestream::kTagExtended));
        const valuestream::Extended e = valuestream::DoubleToExtended(v);
        bytes_.append(reinterpret_cast<const char*>(e.data()), qsizetype(e.size()));
        return *this;
    }
    LegacyFile& Bool(bool v)
    {
        bytes_.append(char(v ? valuestream::kTagTrue : valuestream::kTagFalse));
        return *this;
    }
    // At most 255 bytes, as the length is one byte.
    LegacyFile& Str(const QString& s)
    {
        const QByteArray b = CodePage::FromUnicode(s);
        bytes_.append(char(std::uint8_t(b.size())));
        bytes_.append(b);
        return *this;
    }
    LegacyFile& Strs(const QStringList& list)
    {
        for (const QString& s : list)
            Str(s);
        return *this;
    }
    // A parameter record: class count, first and last class, range, width, total, sub.
    LegacyFile& Params(double count, double sub = 0, double first = 1.0)
    {
        Real(count).Real(first).Real(first + count - 1).Real(count - 1).Real(1.0).Real(1.0).Real(sub);
        return *this;
    }
    LegacyFile& Reals(std::initializer_list<double> values)
    {
        for (double v : values)
            Real(v);
        return *this;
    }
    LegacyFile& Texts(int count, const QString& prefix)
    {
        for (int k = 1; k <= count; ++k)
            Str(prefix + QString::number(k));
        return *this;
    }

    const QByteArray& bytes() const { return bytes_; }

private:
    void le(std::uint32_t v, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes_.append(char((v >> (8 * i)) & 0xFF));
    }
    QByteArray bytes_;
};

// What the sample file holds; the defaults give a file of version 1.0.76 in Czech with
// models, a summation and a parametric variable, a group and a reliability function.
struct SampleOptions {
    QString version = QStringLiteral("1.0.76");  // empty: no header at all
    bool czech = true;
    bool withReliability = true;
    QString library;
    QString folder = QStringLiteral("Histogramy\\Zatížení");  // of variable R's histogram
};

// Texts of the sample that the tests look for.
namespace sample {
inline const QString kTitle = QStringLiteral("Nosník č. 1 – ohyb");
inline const QString kSumaType = QStringLiteral("Sumární histogram");
inline const QString kParamType = QStringLiteral("Parametrické rozdělení");
inline const QString kKombType = QStringLiteral("Kombinace");
}  // namespace sample

inline QByteArray SampleLegacyFile(const SampleOptions& o = {})
{
    using namespace sample;
    const QString suma = o.czech ? kSumaType : QStringLiteral("Summation histogram");
    const QString param = o.czech ? kParamType : QStringLiteral("Parametric distribution");
    const QString komb = o.czech ? kKombType : QStringLiteral("Combination");
    LegacyFile f;
    int v = 1;
    if (!o.version.isEmpty()) {
        const QStringList parts = o.version.split(QLatin1Char('.'));
        v = parts.value(1).toInt() * 100 + parts.value(2).toInt();
        if (parts.value(1) == QLatin1String("0"))
            v = parts.value(2).toInt();
        f.Str(QStringLiteral("POPIS DAT")).Str(o.version);
        f.Str(QStringLiteral("verze 1.0.20")).Bool(true);
        f.Str(QStringLiteral("verze 1.0.24")).Bool(true);
        if (v > 69)
            f.Str(QStringLiteral("verze 1.0.70")).Bool(o.czech).Bool(true);
        if (v > 72)
            f.Str(QStringLiteral("verze 1.0.73")).Int(2);
        if (v > 75)
            f.Str(QStringLiteral("verze 1.0.75")).Bool(false);
        f.Str(QStringLiteral("DODATKY-KONEC"));
    }
    f.Str(kTitle).Str(o.library);

    // Models: grid of 3 columns, rows 0..2.
    f.Int(2).Int(3).Int(31);
    f.Strs({"", "Název", "Výraz"}).Strs({"1", "Z1", "R-E"}).Strs({"2", "Z2", "R-2*E"});
    f.Params(3).Reals({0.25, 0.5, 0.25});
    f.Params(2).Reals({0.75, 0.25});

    // Variables: grid of 9 columns, rows 0..2.
    f.Int(2).Int(9).Int(11);
    f.Strs({"", "Název", "Typ", "Soubor", "Min", "Max", "Třídy", "Adresář", "Pozn."});
    f.Strs({"1", "R", suma, "odpor.dis", "1", "4", "4", o.folder, "únosnost"});
    f.Strs({"2", "E", param, "", "0", "2", "3", "", ""});
    // R: summation of two inputs.
    f.Params(4, 2).Reals({0.1, 0.2, 0.3, 0.4}).Reals({0.4, 0.3, 0.2, 0.1});
    f.Strs({"R", suma, "odpor", "1", "4", "4", o.folder, "únosnost", "1", ""});
    for (int j = 1; j <= 2; ++j)
        f.Params(4).Strs({"in", "vstup.dis", "", "", "", "Histogramy\\Testovací", "", "", "", ""});
    f.Reals({0.6, 0.4});
    for (int j = 1; j <= 2; ++j)
        f.Params(4).Strs({"s" + QString::number(j), "suma.dis", "", "", "", "Histogramy\\Vypočtené", "", ""});
    // E: parametric distribution.
    f.Params(3).Reals({0.2, 0.6, 0.2}).Reals({0, 0, 0});
    f.Strs({"E", param, "", "0", "2", "3", "", "", "-1", ""});
    f.Texts(22, QStringLiteral("p"));

    // One group with one variable row.
    f.Int(1).Int(3).Int(11);
    f.Strs({"", "Grupa", "Výraz"}).Strs({"1", "G1", "R+E"});
    f.Params(2, 1).Reals({0.5, 0.5}).Reals({0.5, 0.5});
    f.Params(2).Strs({"gR", "grupa.dis", "1", "2", "2", "Histogramy\\Zatížení", "", "", "", ""});
    f.Bool(true);

    if (!o.withReliability) {
        f.Int(0);
        return f.bytes();
    }
    // Reliability function: its grid (9 columns, 3 rows), two variables and the result.
    f.Int(1).Str(QStringLiteral("FS")).Str(QStringLiteral("R-E"));
    const bool typed = v > 67;
    f.Int(typed ? 9 : 8).Int(3);
    // One cell more than the grid has; the grid of that time wrote just its own.
    const int cellsPerRow = typed ? 10 : 8;
    for (int r = 0; r <= 3; ++r) {
        QStringList row;
        for (int c = 0; c < cellsPerRow; ++c)
            row << QStringLiteral("f%1_%2").arg(r).arg(c);
        f.Strs(row);
    }
    f.Params(2, 1).Reals({0.3, 0.7}).Strs({"A", typed ? komb : QStringLiteral("Histogram"), "", "", "", "", "", "", "", ""});
    if (typed)
        f.Params(2).Strs({"k", "komb.dis", "", "", "", "Histogramy\\Testovací", "", "", "", ""});
    f.Params(2, 2).Reals({0.9, 0.1}).Strs({"B", typed ? suma : QStringLiteral("Histogram"), "", "", "", "", "", "", "", ""});
    if (typed) {
        for (int j = 1; j <= 2; ++j)
            f.Params(2).Strs({"t", "sfs.dis", "", "", "", "", "", ""});
    }
    f.Params(3).Reals({0.05, 0.9, 0.05});
    return f.bytes();
}

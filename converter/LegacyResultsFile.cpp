/*
 * Reads a results file in the older encoding into ConverterData, item by item and without going
 * back. ReadLegacyResults opens the file, turns away one in the current encoding and hands the
 * stream to a Reader, which takes the optional header, the library name, models, variables, groups
 * and the reliability function in file order. The header comes first because its version and
 * language decide which blocks follow and how type texts are recognised. Failures travel as
 * exceptions up to ReadLegacyResults, which turns the expected ones into a result kind with its
 * details.
 */
#include "converter/LegacyResultsFile.h"

#include "converter/ConverterData.h"
#include "converter/LegacyValueReader.h"
#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/ResultsFile.h"
#include "core/ResultsFileShared.h"
#include "core/ValueStream.h"
#include "platform/sys/FileChecks.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main program's reader's texts and bounds, so that whatever is read here can be
// written back and opened there.
using resultsfile::kDodatkyKonec;
using resultsfile::kMaxGridCols;
using resultsfile::kMaxGridRows;
using resultsfile::kMaxKombRows;
using resultsfile::kMaxSumaRows;
using resultsfile::kPopisDat;
[[noreturn]] void Corrupt() { throw EReadError(valuestream::kInvalidPropertyValue); }

// These two are thrown apart from the read errors, so that the caller gets a result kind of its
// own for each instead of a damaged file.
struct NewerVersion {};
struct LibraryTooLong {
    int length;
};

// Refuses a count outside 0..max instead of trimming it: the count says how many items follow, so
// a trimmed one would make the rest be read from the wrong place. With max 10, both 0 and 10 pass,
// while -1 and 11 throw. It also keeps the later table indexes in range.
int CheckedCount(int value, int max)
{
    if (value < 0 || value > max)
        Corrupt();
    return value;
}

// Stores values as they are read, so after a throw the output holds everything that came before
// the failure.
class Reader {
public:
    Reader(TLegacyValueReader& r, const LegacyReadOptions& options, ConverterData& out, LegacyReadResult& result)
        : r_(r), options_(options), d_(out), p_(*out.tables), result_(result)
    {
    }

    // The header is optional. Without it the first text is already the project description, and
    // version and language stay as they are in the output, which in fresh data means version 1 and
    // Czech.
    void read()
    {
        QString s = r_.ReadString();
        if (s == kPopisDat) {
            d_.fileVersion = r_.ReadString();
            // Stored before the check below, so that the result names the version even when the
            // file is refused as too new.
            result_.fileVersion = d_.fileVersion;
            d_.version = NumberVerze(d_.fileVersion);
            // Integer division drops the last two digits: with own version 175, a file of version
            // 199 is still read (1 against 1), and one of version 200 is refused (2 against 1).
            if (d_.version / 100 > options_.ownVersion / 100)
                throw NewerVersion{};
            readAddenda();
            s = r_.ReadString();
        }
        d_.Nazev = s;
        readLibrary();
        readModels();
        readVariables();
        readGroups();
        readReliabilityFunction();
        // Set only when the whole file has been read; a throw on the way skips it.
        p_.VyslHist = true;
    }

private:
    QString cat(int n) const { return TextCis(n, d_.czech); }
    bool isType(const QString& type, int n) const { return type == cat(n); }
    bool isParametric(const QString& type) const { return isType(type, 116) || isType(type, 115); }

    // Class count of a parameter record: its first real cut to an integer. The written
    // file rounds it, so a value that rounds out of range is refused here already.
    int classCount(const tPolePP& para) const
    {
        // Both the cut and the rounded value have to fit. -0.6 cuts to 0 but rounds to -1, and
        // MaxTridy + 0.6 cuts to MaxTridy but rounds to one more; both are refused. 5.6 passes and
        // means 5 classes here.
        const double v = para[1];
        if (!std::isfinite(v) || std::trunc(v) < 0 || std::nearbyint(v) < 0 || std::nearbyint(v) > MaxTridy)
            Corrupt();
        return int(std::trunc(v));
    }
    // Number of component rows: the seventh real rounded.
    int subCount(const tPolePP& para, int max) const
    {
        const double v = para[7];
        if (!std::isfinite(v))
            Corrupt();
        // In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 rows and
        // 3.5 gives 4. A count out of range throws, since that many rows would follow in the file.
        const double n = std::nearbyint(v);
        if (n < 0 || n > max)
            Corrupt();
        return int(n);
    }

    // On return the end marker has been consumed, and the next text is the project description. s
    // holds the marker read last, and each block that is taken reads the following one into it.
    void readAddenda()
    {
        const int v = d_.version;
        QString s = r_.ReadString();
        while (s != kDodatkyKonec) {
            const qint64 before = r_.Position();
            if (s == u"verze 1.0.20"_s) {
                d_.ChB_FS_Checked = r_.ReadBoolean();
                s = r_.ReadString();
            }
            if (s == u"verze 1.0.24"_s) {
                d_.ChB_FS_Enabled = r_.ReadBoolean();
                s = r_.ReadString();
            }
            // From here on the version number alone decides whether a block is present; the marker
            // in s is not compared. A file of version 74 takes this block and the next one, but
            // not the last.
            if (v > 69) {
                d_.czech = r_.ReadBoolean();
                d_.BolFxZon1 = r_.ReadBoolean();
                s = r_.ReadString();
            } else {
                d_.czech = true;
                d_.BolFxZon1 = false;
            }
            if (v > 72) {
                // Only the low byte is kept, so 256 would be stored as 0.
                p_.PoleInd[1][1] = std::uint8_t(r_.ReadInteger() & 0xFF);
                s = r_.ReadString();
            }
            if (v > 75) {
                p_.TypHistVysPurDis = r_.ReadBoolean();
                s = r_.ReadString();
            }
            // A round that took nothing would never reach the end marker.
            if (r_.Position() == before)
                Corrupt();
        }
    }

    void readLibrary()
    {
        const QString name = r_.ReadString();
        if (name.isEmpty()) {
            d_.JmenoDLL.clear();
            d_.RBDLLAno1 = false;
            return;
        }
        // The main program loads the library from its folder by this name.
        if (!FileChecks::IsPlainName(name))
            Corrupt();
        // Length of the full path with its separator: a folder of 10 characters and a name of 8
        // make 19. A length equal to the limit is still accepted.
        const int length = int((options_.dllFolder + u'/' + name).size());
        if (length > options_.maxLibraryPath)
            throw LibraryTooLong{length};
        // Name and flag are set together, and only after both checks have passed.
        d_.JmenoDLL = name;
        d_.RBDLLAno1 = true;
    }

    void readGridShape(GridCells& g, int maxCols)
    {
        g.cols = CheckedCount(r_.ReadInteger(), maxCols);
        g.rows = CheckedCount(r_.ReadInteger(), kMaxGridRows);
    }

    // Rows 0..lastRow of `cols` texts each.
    void readGridRows(GridCells& g, int lastRow, int cols)
    {
        // One row more than lastRow, for the heading row 0. Earlier rows of the grid are
        // discarded.
        g.cells.assign(std::size_t(lastRow) + 1, QStringList());
        for (int row = 0; row <= lastRow; ++row) {
            QStringList& line = g.cells[std::size_t(row)];
            for (int c = 0; c < cols; ++c)
                line << r_.ReadString();
        }
    }

    void readModels()
    {
        p_.CelRowM = CheckedCount(r_.ReadInteger(), MaxModelu);
        GridCells& g = d_.StrGrModel;
        readGridShape(g, kMaxGridCols);
        readGridRows(g, p_.CelRowM, g.cols);
        // The heading comes from the catalogue in the file's language, so it replaces the text
        // just read.
        g.set(1, 0, cat(153));
        // Replaces the row count of the file only after the rows are in; the number of rows read
        // follows CelRowM, not this value.
        g.rows = MaxModelu + 1;
        for (int i = 1; i <= p_.CelRowM; ++i) {
            rows_.params(p_.PoleParaVysl[i]);
            rows_.classes(p_.PoleVysl[i], classCount(p_.PoleParaVysl[i]));
        }
    }

    void readVariables()
    {
        p_.CelRowP = CheckedCount(r_.ReadInteger(), MaxPromennych);
        if (p_.CelRowP == 0)
            return;
        GridCells& g = d_.StrGrProm;
        readGridShape(g, kMaxGridCols);
        readGridRows(g, p_.CelRowP, g.cols);
        for (int row = 0; row <= p_.CelRowP; ++row) {
            // Only names with a dot are passed on. OdstranDIS changes the text it is given, so it
            // works on a copy that is then put back into the cell.
            if (g.cell(3, row).contains(u'.')) {
                QString name = g.cell(3, row);
                OdstranDIS(name);
                g.set(3, row, name);
            }
            // Without this check set() would lengthen the rows of a narrower grid to eight cells.
            if (g.cols > 7)
                g.set(7, row, OpravAdresu(g.cell(7, row)));
        }
        for (int i = 1; i <= p_.CelRowP; ++i) {
            rows_.params(p_.PolePara[i]);
            // The class count comes from the record just read and holds for both histograms that
            // follow, so the parameters have to be read first.
            const int n = classCount(p_.PolePara[i]);
            rows_.classes(p_.PoleHist[i], n);
            rows_.classes(p_.PoleHistKomb[i], n);
            rows_.texts(p_.PoleProm[i], PromTextCount);
            p_.PoleProm[i][7] = OpravAdresu(p_.PoleProm[i][7]);
            const int sub = subCount(p_.PolePara[i], kMaxSumaRows);
            for (int j = 1; j <= sub; ++j) {
                if (j <= kMaxKombRows) {
                    rows_.kombRow(p_.PoleParaKomb[i][j], p_.PolePromKomb[i][j]);
                } else {
                    // The combination table has no room for these rows (nor has the
                    // main program's); they are read past.
                    tPolePP para;
                    tRadekProm texts;
                    rows_.kombRow(para, texts);
                }
            }
            // The type text of the record, not the grid cell, decides which block comes next in
            // the file.
            const QString type = p_.PoleProm[i][2];
            if (isParametric(type))
                rows_.texts(p_.PoleParRoz[i], ParRozCount);
            if (isType(type, 118)) {
                // First one real for each row, then the records of all rows, the same order as the
                // writer uses.
                for (int j = 1; j <= sub; ++j)
                    p_.PoleHistSuma[i][j] = r_.ReadFloat();
                for (int j = 1; j <= sub; ++j)
                    rows_.sumaRow(p_.PoleParaSuma[i][j], p_.PolePromSuma[i][j]);
            }
        }
        // Runs last, because the blocks above depend on the records' own type texts. From here on
        // texts 1..8 are those of the corrected grid cells; a column that the grid lacks leaves an
        // empty text.
        for (int i = 1; i <= p_.CelRowP; ++i) {
            for (int c = 1; c <= 8; ++c)
                p_.PoleProm[i][c] = g.cell(c, i);
        }
    }

    void readGroups()
    {
        p_.CelRowG = CheckedCount(r_.ReadInteger(), MaxGrup);
        if (p_.CelRowG == 0)
            return;
        // Marks each group that the file contains; the entries behind CelRowG are not touched.
        for (int i = 1; i <= p_.CelRowG; ++i)
            p_.PoleRunGrup[i] = 1;
        GridCells& g = d_.StrGrGrupy;
        readGridShape(g, kMaxGridCols);
        readGridRows(g, p_.CelRowG, g.cols);
        g.set(1, 0, cat(154));
        for (int i = 1; i <= p_.CelRowG; ++i) {
            rows_.params(p_.PoleParaB1[i]);
            const int n = classCount(p_.PoleParaB1[i]);
            rows_.classes(p_.PoleVyslB1[i], n);
            rows_.classes(p_.PoleHistGrupy[i], n);
            const int sub = subCount(p_.PoleParaB1[i], MaxPromennych);
            for (int j = 1; j <= sub; ++j)
                rows_.kombRow(p_.PoleParaGrupy[i][j], p_.PolePromGrupy[i][j]);
        }
        // The flags stand behind the records of all groups, so they need a loop of their own.
        for (int i = 1; i <= p_.CelRowG; ++i)
            p_.VyslHistB1[i] = r_.ReadBoolean();
    }

    void readReliabilityFunction()
    {
        p_.AktRowFSV = CheckedCount(r_.ReadInteger(), MaxPromFS);
        // Without a reliability-function result nothing more is needed: the written
        // file carries only the zero.
        if (p_.AktRowFSV == 0)
            return;
        // The writer puts out this section only when the flag is set and AktRowFSV is above zero.
        p_.VyslHistFS = true;
        d_.FunSpoName = r_.ReadString();
        d_.FunSpoFormula = r_.ReadString();

        GridCells& g = d_.StrGrFunSpoProm;
        const int v = d_.version;
        if (v > 67) {
            readGridShape(g, kMaxGridCols);
            // In this grid each row holds one text more than its column count, and g.rows counts
            // the rows after the heading row.
            readGridRows(g, g.rows, g.cols + 1);
        } else {
            // The grid of that time had no type column: it is put in as column 2.
            readGridShape(g, kMaxGridCols - 1);
            // The bound above is one lower, so the count still fits the general limit after this
            // step. A file with 7 columns gives cols = 8, and each row takes 2 + 5 = 7 texts from
            // the file around the inserted one.
            g.cols += 1;
            g.cells.assign(std::size_t(g.rows) + 1, QStringList());
            for (int row = 0; row <= g.rows; ++row) {
                QStringList& line = g.cells[std::size_t(row)];
                line << r_.ReadString();
                line << r_.ReadString();
                line << (row == 0 ? u"  Typ"_s : u"Histogram"_s);
                for (int c = 3; c < g.cols; ++c)
                    line << r_.ReadString();
            }
        }
        for (int row = 0; row <= g.rows; ++row) {
            if (int(g.cells[std::size_t(row)].size()) > 7)
                g.set(7, row, OpravAdresu(g.cell(7, row)));
        }

        // The file holds a record for each of the MaxPromFS places, whatever AktRowFSV says, so
        // all of them have to be read to reach the result record.
        for (int i = 1; i <= MaxPromFS; ++i) {
            rows_.params(p_.PoleParaFS[i]);
            rows_.classes(p_.PoleHistFS[i], classCount(p_.PoleParaFS[i]));
            rows_.texts(p_.PolePromFS[i], PromTextCount);
            p_.PolePromFS[i][6] = OpravAdresu(p_.PolePromFS[i][6]);
            // In these versions the next record follows at once, with no component rows or
            // distribution texts between; reading by type would take items of the next record.
            if (v <= 67)
                continue;
            const QString type = p_.PolePromFS[i][2];
            if (isType(type, 117)) {
                const int sub = subCount(p_.PoleParaFS[i], kMaxKombRows);
                for (int j = 1; j <= sub; ++j)
                    rows_.kombRow(p_.PoleParaKombFS[j], p_.PolePromKombFS[j]);
            } else if (isType(type, 118)) {
                const int sub = subCount(p_.PoleParaFS[i], kMaxSumaRows);
                for (int j = 1; j <= sub; ++j)
                    rows_.sumaRow(p_.PoleParaSumaFS[j], p_.PolePromSumaFS[j]);
            } else if (isParametric(type)) {
                rows_.texts(p_.PoleParRozFS, ParRozCount);
            }
        }
        rows_.params(p_.PoleParaVyslFS);
        rows_.classes(p_.PoleVyslFS, classCount(p_.PoleParaVyslFS));
    }

    TLegacyValueReader& r_;
    // Initialised from r_, so it has to stay declared after it. The lambda holds this, so a copied
    // or moved Reader would still read through the old object.
    resultsfile::TableRows<TLegacyValueReader, std::function<QString()>> rows_{r_, [this] { return r_.ReadString(); }};
    const LegacyReadOptions& options_;
    ConverterData& d_;
    ProjectData& p_;
    LegacyReadResult& result_;
};

}  // namespace

// `out` is not cleared here: whatever the file does not supply keeps its old value, VyslHistFS for
// example, which is only ever set to true. Callers should pass data in its fresh state, with its
// tables present.
LegacyReadResult ReadLegacyResults(const QString& path, const LegacyReadOptions& options, ConverterData& out)
{
    LegacyReadResult result;
    QFile file(path);
    QString reason;
    if (!FileChecks::OpenRegular(file, QIODevice::ReadOnly, &reason)) {
        result.kind = LegacyReadResult::CannotOpen;
        result.error = QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
        return result;
    }
    // A file in the current encoding would mostly fail on its own, but not always at
    // once: its tagged header says what it is.
    if (StartsInCurrentEncoding(file.peek(16))) {
        result.kind = LegacyReadResult::ReadError;
        result.error = valuestream::kInvalidPropertyValue;
        return result;
    }
    // Read as the items go: whatever follows the last one is never held.
    TLegacyValueReader stream(file);
    try {
        Reader(stream, options, out, result).read();
        // Position behind the last item that was needed. With 1000 bytes in the file and the
        // reading done at 940, ignoredBytes is 60; the extra data is reported and does not count
        // as an error.
        result.ignoredFrom = stream.Position();
        result.ignoredBytes = std::max<qint64>(0, file.size() - result.ignoredFrom);
    } catch (const NewerVersion&) {
        result.kind = LegacyReadResult::NewerVersion;
    } catch (const LibraryTooLong& e) {
        result.kind = LegacyReadResult::LibraryPathTooLong;
        result.libraryPathLength = e.length;
    } catch (const EStreamError& e) {
        result.kind = LegacyReadResult::ReadError;
        result.error = e.Message();
    } catch (const std::invalid_argument& e) {
        // A version text that is no version.
        result.kind = LegacyReadResult::ReadError;
        result.error = QString::fromUtf8(e.what());
    } catch (const std::out_of_range& e) {
        result.kind = LegacyReadResult::ReadError;
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

/*
 * Serialises the converter's tables and grid cells as one flat run of values, in which an item is
 * known only by its place, by the counts written before it and by the type texts. One Writer goes
 * through header, models, variables, groups and reliability function in that fixed order, taking
 * the grids from ConverterData and the numeric records from its ProjectData. Adding, dropping or
 * moving an item shifts everything behind it, so the reading side has to change in step.
 */
#include "converter/ConvertedResultsFile.h"

#include "converter/ConverterData.h"
#include "core/ResultsFileShared.h"
#include "core/Catalogue.h"
#include "core/ValueStream.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

using resultsfile::kMaxKombRows;
using resultsfile::kMaxSumaRows;

// Holds references only and lives for a single write. The constructor dereferences d.tables, so
// the tables must exist.
class Writer {
public:
    Writer(TValueWriter& w, const ConverterData& d) : w_(w), d_(d), p_(*d.tables) {}

    void write(const QString& ownVersion)
    {
        w_.WriteString(u"POPIS DAT"_s);
        w_.WriteString(ownVersion);
        w_.WriteString(u"verze 1.0.20"_s);
        w_.WriteBoolean(d_.ChB_FS_Checked);
        w_.WriteString(u"verze 1.0.24"_s);
        w_.WriteBoolean(d_.ChB_FS_Enabled);
        w_.WriteString(u"verze 1.0.70"_s);
        // The language of the type texts, so that the reader looks for the same blocks
        // that are written here.
        w_.WriteBoolean(d_.czech);
        w_.WriteBoolean(d_.BolFxZon1);
        w_.WriteString(u"verze 1.0.73"_s);
        // Goes out as a plain 0 or 1: an indicator of 5 is written as 1.
        w_.WriteInteger(std::int32_t(p_.PoleInd[1][1] != 0 ? 1 : 0));
        w_.WriteString(u"verze 1.0.75"_s);
        w_.WriteBoolean(p_.TypHistVysPurDis);
        w_.WriteString(u"DODATKY-KONEC"_s);

        w_.WriteString(d_.Nazev);
        w_.WriteString(d_.JmenoDLL);
        writeModels();
        writeVariables();
        writeGroups();
        writeReliabilityFunction();
    }

private:
    QString cat(int n) const { return TextCis(n, d_.czech); }
    // A type is recognised by comparing its cell with the catalogue text in the language of
    // d_.czech. If that flag did not fit the cells, the typed blocks further down would be left
    // out.
    bool isType(const QString& type, int n) const { return type == cat(n); }
    bool isParametric(const QString& type) const { return isType(type, 116) || isType(type, 115); }

    // Number of component rows: the seventh real rounded and held within 0..max. With max 10, 3.7
    // gives 4, -2 gives 0 and 12 gives 10. NaN and infinity have no integer value and count as 0.
    static int sub(const tPolePP& para, int max)
    {
        const double v = para[7];
        return std::isfinite(v) ? std::clamp(int(std::nearbyint(v)), 0, max) : 0;
    }

    void params(const tPolePP& para)
    {
        for (int k = 1; k <= HistParaCount; ++k)
            w_.WriteFloat(para[k]);
    }
    void classes(const tPoleP& hist, int n)
    {
        for (int k = 1; k <= n; ++k)
            w_.WriteFloat(hist[k]);
    }
    template <class Row>
    void texts(const Row& row, int count)
    {
        for (int k = 1; k <= count; ++k)
            w_.WriteString(row[k]);
    }
    // Column and row counts, then rows 0..lastRow of `cols` texts.
    void grid(const GridCells& g, int lastRow, int cols)
    {
        w_.WriteInteger(std::int32_t(g.cols));
        w_.WriteInteger(std::int32_t(g.rows));
        // cell() gives an empty text for a cell that is not stored, so the number of texts depends
        // on the arguments alone: lastRow 2 with 4 columns makes 3 * 4 = 12. g.rows is only
        // reported above and may differ from lastRow.
        for (int row = 0; row <= lastRow; ++row) {
            for (int c = 0; c < cols; ++c)
                w_.WriteString(g.cell(c, row));
        }
    }

    void writeModels()
    {
        const int models = std::clamp(p_.CelRowM, 0, MaxModelu);
        w_.WriteInteger(std::int32_t(models));
        // Even with no models the two counts and the heading row go out, whereas variables and
        // groups stop right after a zero count.
        grid(d_.StrGrModel, models, d_.StrGrModel.cols);
        for (int i = 1; i <= models; ++i) {
            params(p_.PoleParaVysl[i]);
            classes(p_.PoleVysl[i], PocetTrid(p_.PoleParaVysl[i]));
        }
    }

    void writeVariables()
    {
        const int variables = std::clamp(p_.CelRowP, 0, MaxPromennych);
        w_.WriteInteger(std::int32_t(variables));
        if (variables == 0)
            return;
        grid(d_.StrGrProm, variables, d_.StrGrProm.cols);
        for (int i = 1; i <= variables; ++i) {
            const int n = PocetTrid(p_.PolePara[i]);
            params(p_.PolePara[i]);
            classes(p_.PoleHist[i], n);
            classes(p_.PoleHistKomb[i], n);
            texts(p_.PoleProm[i], PromTextCount);
            // Taken from the record written just above, so the number of rows needs no count of
            // its own in the file.
            const int rows = sub(p_.PolePara[i], kMaxSumaRows);
            for (int j = 1; j <= rows; ++j) {
                // Rows the combination table cannot hold go out empty, keeping the layout.
                if (j <= kMaxKombRows) {
                    params(p_.PoleParaKomb[i][j]);
                    texts(p_.PolePromKomb[i][j], PromTextCount);
                } else {
                    params(tPolePP{});
                    texts(tRadekProm{}, PromTextCount);
                }
            }
            const QString& type = p_.PoleProm[i][2];
            if (isType(type, 118)) {
                // The single reals of all rows come first and the records after them, so these two
                // loops cannot be merged.
                for (int j = 1; j <= rows; ++j)
                    w_.WriteFloat(p_.PoleHistSuma[i][j]);
                for (int j = 1; j <= rows; ++j) {
                    params(p_.PoleParaSuma[i][j]);
                    texts(p_.PolePromSuma[i][j], 8);
                }
            }
            if (isParametric(type))
                texts(p_.PoleParRoz[i], ParRozCount);
        }
    }

    void writeGroups()
    {
        const int groups = std::clamp(p_.CelRowG, 0, MaxGrup);
        w_.WriteInteger(std::int32_t(groups));
        if (groups == 0)
            return;
        grid(d_.StrGrGrupy, groups, d_.StrGrGrupy.cols);
        for (int i = 1; i <= groups; ++i) {
            const int n = PocetTrid(p_.PoleParaB1[i]);
            params(p_.PoleParaB1[i]);
            classes(p_.PoleVyslB1[i], n);
            classes(p_.PoleHistGrupy[i], n);
            const int rows = sub(p_.PoleParaB1[i], MaxPromennych);
            for (int j = 1; j <= rows; ++j) {
                params(p_.PoleParaGrupy[i][j]);
                texts(p_.PolePromGrupy[i][j], PromTextCount);
            }
        }
        // The flags follow the records of all the groups as one run; they are not part of each
        // group's block.
        for (int i = 1; i <= groups; ++i)
            w_.WriteBoolean(p_.VyslHistB1[i]);
    }

    void writeReliabilityFunction()
    {
        // A lone zero stands for "no result" and is then the last item of the file.
        if (!p_.VyslHistFS || p_.AktRowFSV <= 0) {
            w_.WriteInteger(std::int32_t(0));
            return;
        }
        w_.WriteInteger(std::int32_t(p_.AktRowFSV));
        w_.WriteString(d_.FunSpoName);
        w_.WriteString(d_.FunSpoFormula);
        const GridCells& g = d_.StrGrFunSpoProm;
        // Each row carries one text more than the column count written before it, as the reader
        // expects from versions above 67. Where the grid has no such cell, an empty text keeps the
        // layout.
        grid(g, g.rows, g.cols + 1);
        // All MaxPromFS records are written, however many rows AktRowFSV names; the reader runs
        // over the same fixed number.
        for (int i = 1; i <= MaxPromFS; ++i) {
            params(p_.PoleParaFS[i]);
            classes(p_.PoleHistFS[i], PocetTrid(p_.PoleParaFS[i]));
            texts(p_.PolePromFS[i], PromTextCount);
            const QString& type = p_.PolePromFS[i][2];
            if (isType(type, 117)) {
                const int rows = sub(p_.PoleParaFS[i], kMaxKombRows);
                for (int j = 1; j <= rows; ++j) {
                    params(p_.PoleParaKombFS[j]);
                    texts(p_.PolePromKombFS[j], PromTextCount);
                }
            } else if (isType(type, 118)) {
                const int rows = sub(p_.PoleParaFS[i], kMaxSumaRows);
                for (int j = 1; j <= rows; ++j) {
                    params(p_.PoleParaSumaFS[j]);
                    texts(p_.PolePromSumaFS[j], 8);
                }
            } else if (isParametric(type)) {
                texts(p_.PoleParRozFS, ParRozCount);
            }
        }
        params(p_.PoleParaVyslFS);
        classes(p_.PoleVyslFS, PocetTrid(p_.PoleParaVyslFS));
    }

    TValueWriter& w_;
    const ConverterData& d_;
    const ProjectData& p_;
};

}  // namespace

void WriteConvertedResults(const QString& path, const ConverterData& data, const QString& ownVersionText)
{
    valuestream::WriteFile(path, [&](TValueWriter& w) { Writer(w, data).write(ownVersionText); });
}

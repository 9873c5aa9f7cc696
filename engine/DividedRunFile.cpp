/*
 * Moves a divided run between processes as files: a description of the whole project goes out, and
 * each part's results come back. CaptureProject copies the global project into a PartDescription,
 * WritePartDescription and ReadPartDescription carry it through a file, and ApplyPartDescription
 * puts it back into a global project. WritePartResult and ReadPartResult do the same for one
 * part's pair of result files. The files are bare sequences of values without field names, so a
 * reader must ask for them in exactly the writer's order. Project tables count from 1, the
 * description's vectors from 0.
 */
#include "engine/DividedRunFile.h"

#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "engine/RunSeams.h"
#include "platform/sys/FileChecks.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace dividedrun {

// Cuts at the first dot, not the last: "abc.v2.dll" gives "abc". A name without a dot gives a null
// string, not the name itself.
QString RunNameOf(const QString& libraryFile)
{
    const qsizetype dot = libraryFile.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : libraryFile.left(dot);
}

// The part is padded to two digits: part 3 of run "abc" gives "D03abc.out", part 10 gives
// "D10abc.out". The run name is appended after arg() has run, so a percent sign in it is not taken
// for a placeholder.
QString DFileName(int part, const QString& runName)
{
    return QStringLiteral("D%1").arg(part, 2, 10, QLatin1Char('0')) + runName + QStringLiteral(".out");
}

QString VFileName(int part, const QString& runName) { return VFileOf(DFileName(part, runName)); }

// Replaces the first character, whatever it is: "D03abc.out" becomes "V03abc.out".
// ReadPartDescription relies on this to derive the second file name, which the description does
// not store.
QString VFileOf(const QString& dFileName)
{
    // An empty name must stay empty; the line below would turn it into "V".
    if (dFileName.isEmpty())
        return dFileName;
    return QStringLiteral("V") + dFileName.mid(1);
}

QString RunFileName(const QString& runName) { return runName + QStringLiteral(".run"); }

// Part 3 of run "abc" gets "abc.run3". CheckedFileName recognises descriptions by this shape, so
// the two must change together.
QString PartCopyName(const QString& runName, int part) { return RunFileName(runName) + QString::number(part); }

QString Folder()
{
    QString folder = QDir::fromNativeSeparators(Project().RunDivPathName);
    // Trailing slashes go because PathIn adds its own. The size test keeps a lone "/" from being
    // emptied.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString PathIn(const QString& fileName) { return Folder() + QLatin1Char('/') + fileName; }

// Equal blocks of classes / parts, with the remainder given to the last part: 100 classes in 3
// parts give 1-33, 34-66 and 67-100. With fewer classes than parts the block is 0, so 2 classes in
// 3 parts give the empty range 1-0 twice and then 1-2. Callers must therefore accept ranges whose
// end lies below their start.
PartRange PartRangeOf(int classes, int parts, int part)
{
    // Guards the division below; 1-0 is the same empty range that a zero block yields.
    if (parts < 1)
        return {1, 0};
    const int b = classes / parts;
    PartRange r{(part - 1) * b + 1, part * b};
    if (part == parts)
        r.to = classes;
    return r;
}

QString PartRangeText(const PartRange& range)
{
    return QStringLiteral("%1  -  %2").arg(range.from, 4).arg(range.to, 4);
}

namespace {

// Limited as a real first: NaN, infinities and huge values have no int.
int Count(double classCount)
{
    // Written as a negated comparison so that NaN, which fails every comparison, ends here along
    // with the negative values.
    if (!(classCount >= 0))
        return 0;
    // The limit is applied before the cast, so infinity becomes MaxTridy. In the default rounding
    // mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(std::min(classCount, double(MaxTridy))));
}

// Counts read from a file are checked before they size anything.
int CheckedCount(std::int32_t value, int low, int high)
{
    if (value < low || value > high)
        throw EReadError(valuestream::kInvalidPropertyValue);
    return value;
}

// A file the description names is removed, written or loaded by whoever reads it: only a
// plain name in its folder, and none of the run's descriptions (the file itself, the run's
// description or another part's copy, "<run>.run" followed by digits).
QString CheckedFileName(const QString& name, const QString& descriptionName)
{
    // Strips the part number off the description's own name, so "abc.run3" and "abc.run" both
    // leave "abc.run" as the stem to compare with.
    qsizetype stem = descriptionName.size();
    while (stem > 0 && descriptionName[stem - 1].isDigit())
        --stem;
    const QString runFile = descriptionName.left(stem);
    // With stem "abc.run" the names "abc.run" and "abc.run12" are refused here, while "abc.run1x"
    // stops the digit loop and passes this test. An empty stem, from a description named by digits
    // alone, would be a prefix of any name, hence the second condition.
    bool describes = name.startsWith(runFile) && !runFile.isEmpty();
    for (qsizetype i = runFile.size(); describes && i < name.size(); ++i)
        describes = name[i].isDigit();
    if (describes || !FileChecks::IsPlainName(name, descriptionName))
        throw EReadError(valuestream::kInvalidPropertyValue);
    return name;
}

}  // namespace

// Takes a snapshot of the global project and the main window's options; parts and runName are used
// as given. The model and variable counts are clamped first because they bound the loops over the
// project tables below.
PartDescription CaptureProject(int parts, const QString& runName)
{
    const ProjectData& p = Project();
    PartDescription d;
    // Only the first variable's classes are divided among the parts, so its count is the one
    // stored for the whole run.
    d.classes = Count(p.PolePara[1][1]);
    d.parts = parts;
    d.MaxProm = p.MaxProm;
    for (int k = 1; k <= parts; ++k)
        d.dFiles << DFileName(k, runName);
    d.projectCell = RunMainWindow().FileCell(1, 0);
    d.czech = RunMainWindow().Options().czech;
    d.models = std::clamp(p.CelRowM, 0, MaxModelu);
    d.variables = std::clamp(p.CelRowP, 0, MaxPromennych);
    d.library = RunMainWindow().FileCell(1, 2);
    d.BVypZonOptDV = p.BVypZonOpt;
    d.BolFS = p.BolFS;
    d.BOptimalizace = p.BOptimalizace;
    d.BolFxZon1 = RunMainWindow().Options().evaluateZone1;
    for (int i = 1; i <= d.variables; ++i) {
        // Project element e lands at e - 1, so the class count PolePara[i][1] becomes para[0], the
        // value both readers check and size by.
        PartDescription::Para para{};
        for (int e = 1; e <= 7; ++e)
            para[std::size_t(e - 1)] = p.PolePara[i][e];
        d.para.push_back(para);
        // The reader applies the same Count to para[0], so the histogram and zone lengths need not
        // be written. Another rounding here would shift all values that follow in the file.
        const int c = Count(para[0]);
        std::vector<double> h(std::size_t(c), 0.0);
        std::vector<int> z(std::size_t(c), 0);
        for (int k = 1; k <= c; ++k) {
            h[std::size_t(k - 1)] = p.PoleHist[i][k];
            z[std::size_t(k - 1)] = p.PoleInd[i][k];
        }
        d.hist.push_back(std::move(h));
        d.zones.push_back(std::move(z));
        std::array<QString, 10> row;
        for (int e = 1; e <= 10; ++e)
            row[std::size_t(e - 1)] = p.PoleProm[i][e];
        d.variableRows.push_back(row);
        d.variableNames << p.PoleS[i];
        d.Evariables.push_back(p.PoleE[i]);
        d.M.push_back(p.PoleM[i]);
        d.D.push_back(p.PoleD[i]);
        d.PP.push_back(p.PPravd[i]);
        d.N.push_back(p.PoleN[i]);
        d.NN.push_back(p.PoleNN[i]);
    }
    for (int i = 1; i <= d.models; ++i) {
        PartDescription::Para para{};
        for (int e = 1; e <= 7; ++e)
            para[std::size_t(e - 1)] = p.PoleParaVysl[i][e];
        d.resultPara.push_back(para);
        d.modelRows.push_back({p.PoleModel[i][1], p.PoleModel[i][2]});
        // Variables and models share PoleS and PoleE: variable i sits at i, model i at 11 + i, so
        // model 1 is at 12. ApplyPartDescription uses the same offset.
        d.modelNames << p.PoleS[11 + i];
        d.formulas << p.PoleFormuli[i];
        d.Emodels.push_back(p.PoleE[11 + i]);
    }
    d.Bol2D = p.Bol2D;
    d.Bol3D = p.Bol3D;
    d.Poc2D3D = p.Poc2D3D;
    for (int r = 1; r <= 3; ++r) {
        d.str2D3D[std::size_t(r - 1)] = p.str2D3D[r];
        for (int c = 1; c <= 3; ++c)
            d.Index2D3D[std::size_t(r - 1)][std::size_t(c - 1)] = p.Index2D3D[r][c];
        for (int c = 1; c <= 4; ++c)
            d.MinMax2D3D[std::size_t(r - 1)][std::size_t(c - 1)] = p.MinMax2D3D[r][c];
    }
    d.nx2D3D = p.nx2D3D;
    d.nx2D3Dn2 = p.nx2D3Dn2;
    d.MaxInd2D3D = p.MaxInd2D3D;
    d.Rad2D3D = p.Rad2D3D;
    return d;
}

// The order of the writes is the file format: a value added, moved or dropped here needs the same
// change in ReadPartDescription. The vectors must already hold d.variables or d.models entries, as
// CaptureProject leaves them.
void WritePartDescription(const QString& path, const PartDescription& d)
{
    valuestream::WriteTransientFile(path, [&](TValueWriter& w) {
        // Passed as a 64-bit value, unlike the other counts; the reader takes them all with the
        // same ReadInteger.
        w.WriteInteger(std::int64_t(d.classes));
        w.WriteInteger(std::int32_t(d.parts));
        w.WriteInteger(std::int32_t(d.MaxProm));
        for (const QString& name : d.dFiles)
            w.WriteString(name);
        w.WriteString(d.projectCell);
        w.WriteBoolean(d.czech);
        w.WriteInteger(std::int32_t(d.models));
        w.WriteInteger(std::int32_t(d.variables));
        w.WriteString(d.library);
        w.WriteBoolean(d.BVypZonOptDV);
        w.WriteBoolean(d.BolFS);
        w.WriteBoolean(d.BOptimalizace);
        w.WriteBoolean(d.BolFxZon1);
        for (int i = 0; i < d.variables; ++i) {
            for (double v : d.para[std::size_t(i)])
                w.WriteFloat(v);
            // No length precedes the classes; the reader derives it from para[0], written just
            // before.
            for (double v : d.hist[std::size_t(i)])
                w.WriteFloat(v);
        }
        for (int i = 0; i < d.models; ++i)
            for (double v : d.resultPara[std::size_t(i)])
                w.WriteFloat(v);
        for (int i = 0; i < d.models; ++i) {
            w.WriteString(d.modelRows[std::size_t(i)][0]);
            w.WriteString(d.modelRows[std::size_t(i)][1]);
        }
        for (int i = 0; i < d.variables; ++i)
            for (const QString& t : d.variableRows[std::size_t(i)])
                w.WriteString(t);
        for (int i = 0; i < d.variables; ++i)
            for (int z : d.zones[std::size_t(i)])
                w.WriteInteger(std::int32_t(z));
        // value() yields an empty string past the end of the list, so exactly d.variables strings
        // are written even from a short list.
        for (int i = 0; i < d.variables; ++i)
            w.WriteString(d.variableNames.value(i));
        for (int i = 0; i < d.models; ++i)
            w.WriteString(d.modelNames.value(i));
        for (int i = 0; i < d.models; ++i)
            w.WriteString(d.formulas.value(i));
        // This loop and the ones down to NN write whole vectors, while the reader takes exactly
        // d.variables or d.models values; a vector of another length would misalign the rest.
        for (double v : d.Evariables)
            w.WriteFloat(v);
        for (double v : d.Emodels)
            w.WriteFloat(v);
        // Table by table, not variable by variable: all of M, then all of D, then all of PP.
        for (const auto* table : {&d.M, &d.D, &d.PP})
            for (double v : *table)
                w.WriteFloat(v);
        for (int v : d.N)
            w.WriteInteger(std::int32_t(v));
        for (double v : d.NN)
            w.WriteFloat(v);
        w.WriteBoolean(d.Bol2D);
        w.WriteBoolean(d.Bol3D);
        // Without a 2D or 3D histogram the file ends after the two flags. The reader makes the
        // same test before it asks for more.
        if (!d.Bol2D && !d.Bol3D)
            return;
        w.WriteInteger(std::int32_t(d.Poc2D3D));
        for (const QString& s : d.str2D3D)
            w.WriteString(s);
        for (const auto& row : d.Index2D3D)
            for (int v : row)
                w.WriteInteger(std::int32_t(v));
        for (const auto& row : d.MinMax2D3D)
            for (double v : row)
                w.WriteFloat(v);
        w.WriteInteger(std::int32_t(d.nx2D3D));
        w.WriteInteger(std::int32_t(d.nx2D3Dn2));
        w.WriteInteger(std::int32_t(d.MaxInd2D3D));
        w.WriteInteger(std::int32_t(d.Rad2D3D));
    });
}

// Failed checks throw EReadError, so the caller never receives a half-filled description. With
// with2D3D false, reading stops before the two flags and the 2D/3D fields keep their defaults.
PartDescription ReadPartDescription(const QString& path, bool with2D3D)
{
    PartDescription d;
    const QString ownName = QFileInfo(path).fileName();
    valuestream::ReadFile(path, [&](TValueReader& r) {
        d.classes = CheckedCount(r.ReadInteger(), 0, MaxTridy);
        d.parts = CheckedCount(r.ReadInteger(), 1, MaxParts);
        d.MaxProm = CheckedCount(r.ReadInteger(), 0, MaxPromennych + 1);
        for (int k = 0; k < d.parts; ++k) {
            const QString dFile = CheckedFileName(r.ReadString(1024), ownName);
            // The derived name needs its own check: beside a description "Va.run2", the name
            // "Da.run2" is not one of the run's descriptions, but its V file would be "Va.run2"
            // itself.
            CheckedFileName(VFileOf(dFile), ownName);
            d.dFiles << dFile;
        }
        d.projectCell = r.ReadString();
        d.czech = r.ReadBoolean();
        d.models = CheckedCount(r.ReadInteger(), 0, MaxModelu);
        d.variables = CheckedCount(r.ReadInteger(), 0, MaxPromennych);
        // No library (the evaluator) is an empty name; the worker then finds none.
        d.library = r.ReadString(4096);
        if (!d.library.isEmpty())
            CheckedFileName(d.library, ownName);
        d.BVypZonOptDV = r.ReadBoolean();
        d.BolFS = r.ReadBoolean();
        d.BOptimalizace = r.ReadBoolean();
        d.BolFxZon1 = r.ReadBoolean();
        for (int i = 0; i < d.variables; ++i) {
            PartDescription::Para para{};
            for (double& v : para)
                v = r.ReadFloat();
            // Tested before Count, which would quietly limit a larger value and leave the reader
            // out of step with the file. The extra 0.5 admits reals that Count still brings to
            // MaxTridy; NaN fails the first comparison.
            if (!(para[0] >= 0 && para[0] <= MaxTridy + 0.5))
                throw EReadError(valuestream::kInvalidPropertyValue);
            const int c = Count(para[0]);
            std::vector<double> h(std::size_t(c), 0.0);
            for (double& v : h)
                v = r.ReadFloat();
            d.para.push_back(para);
            d.hist.push_back(std::move(h));
        }
        for (int i = 0; i < d.models; ++i) {
            PartDescription::Para para{};
            for (double& v : para)
                v = r.ReadFloat();
            d.resultPara.push_back(para);
        }
        for (int i = 0; i < d.models; ++i) {
            const QString name = r.ReadString();
            d.modelRows.push_back({name, r.ReadString()});
        }
        for (int i = 0; i < d.variables; ++i) {
            std::array<QString, 10> row;
            for (QString& t : row)
                t = r.ReadString();
            d.variableRows.push_back(row);
        }
        for (int i = 0; i < d.variables; ++i) {
            // The zones come long after the histograms in the file, so their number is taken from
            // the histogram already read.
            std::vector<int> z(d.hist[std::size_t(i)].size(), 0);
            for (int& v : z)
                v = CheckedCount(r.ReadInteger(), 0, 3);
            d.zones.push_back(std::move(z));
        }
        for (int i = 0; i < d.variables; ++i)
            d.variableNames << r.ReadString();
        for (int i = 0; i < d.models; ++i)
            d.modelNames << r.ReadString();
        for (int i = 0; i < d.models; ++i)
            d.formulas << r.ReadString();
        auto reals = [&](int count) {
            std::vector<double> v(std::size_t(count), 0.0);
            for (double& x : v)
                x = r.ReadFloat();
            return v;
        };
        d.Evariables = reals(d.variables);
        d.Emodels = reals(d.models);
        d.M = reals(d.variables);
        d.D = reals(d.variables);
        d.PP = reals(d.variables);
        for (int i = 0; i < d.variables; ++i)
            d.N.push_back(CheckedCount(r.ReadInteger(), 0, MaxTridy));
        d.NN = reals(d.variables);
        // Leaves only the lambda; the description read so far is still returned.
        if (!with2D3D)
            return;
        d.Bol2D = r.ReadBoolean();
        d.Bol3D = r.ReadBoolean();
        if (!d.Bol2D && !d.Bol3D)
            return;
        d.Poc2D3D = CheckedCount(r.ReadInteger(), 0, 3);
        for (QString& s : d.str2D3D)
            s = r.ReadString();
        // The upper limit of 255 matches the cast to std::uint8_t in ApplyPartDescription, which
        // would otherwise wrap larger values.
        for (auto& row : d.Index2D3D)
            for (int& v : row)
                v = CheckedCount(r.ReadInteger(), 0, 255);
        for (auto& row : d.MinMax2D3D)
            for (double& v : row)
                v = r.ReadFloat();
        // The RUN divides the joint histogram's classes by these.
        d.nx2D3D = CheckedCount(r.ReadInteger(), 0, MaxTridy2D3D);
        d.nx2D3Dn2 = CheckedCount(r.ReadInteger(), 0, MaxTridy);
        d.MaxInd2D3D = CheckedCount(r.ReadInteger(), 0, MaxPromennych + 1);
        d.Rad2D3D = CheckedCount(r.ReadInteger(), 0, 3);
    });
    return d;
}

// Overwrites the global project only up to the description's counts; table rows beyond them keep
// what they held. The part count, file names, library, language flag and BolFxZon1 are not
// applied, so the caller must take them from d. The vectors are indexed without checks and need
// d.variables or d.models entries.
void ApplyPartDescription(const PartDescription& d)
{
    ProjectData& p = Project();
    p.MaxProm = d.MaxProm;
    p.CelRowM = d.models;
    p.CelRowP = d.variables;
    p.BVypZonOpt = d.BVypZonOptDV;
    p.BolFS = d.BolFS;
    p.BOptimalizace = d.BOptimalizace;
    for (int i = 1; i <= d.variables; ++i) {
        const std::size_t k = std::size_t(i - 1);
        for (int e = 1; e <= 7; ++e)
            p.PolePara[i][e] = d.para[k][std::size_t(e - 1)];
        // Cleared first because the new row may be shorter: 6 classes laid over an earlier 10
        // would leave classes 7 to 10 behind.
        p.PoleHist[i].clear();
        p.PoleInd[i].clear();
        for (std::size_t c = 0; c < d.hist[k].size(); ++c) {
            p.PoleHist[i][int(c) + 1] = d.hist[k][c];
            p.PoleInd[i][int(c) + 1] = std::uint8_t(d.zones[k][c]);
        }
        for (int e = 1; e <= 10; ++e)
            p.PoleProm[i][e] = d.variableRows[k][std::size_t(e - 1)];
        p.PoleS[i] = d.variableNames.value(int(k));
        p.PoleE[i] = d.Evariables[k];
        p.PoleM[i] = d.M[k];
        p.PoleD[i] = d.D[k];
        p.PPravd[i] = d.PP[k];
        p.PoleN[i] = d.N[k];
        p.PoleNN[i] = d.NN[k];
    }
    for (int i = 1; i <= d.models; ++i) {
        const std::size_t k = std::size_t(i - 1);
        for (int e = 1; e <= 7; ++e)
            p.PoleParaVysl[i][e] = d.resultPara[k][std::size_t(e - 1)];
        p.PoleModel[i][1] = d.modelRows[k][0];
        p.PoleModel[i][2] = d.modelRows[k][1];
        p.PoleS[11 + i] = d.modelNames.value(int(k));
        p.PoleFormuli[i] = d.formulas.value(int(k));
        p.PoleE[11 + i] = d.Emodels[k];
    }
    p.Bol2D = d.Bol2D;
    p.Bol3D = d.Bol3D;
    // The flags are already set at this point, so an earlier 2D or 3D setting is switched off,
    // though its tables stay as they were.
    if (!d.Bol2D && !d.Bol3D)
        return;
    p.Poc2D3D = d.Poc2D3D;
    for (int r = 1; r <= 3; ++r) {
        p.str2D3D[r] = d.str2D3D[std::size_t(r - 1)];
        for (int c = 1; c <= 3; ++c)
            p.Index2D3D[r][c] = std::uint8_t(d.Index2D3D[std::size_t(r - 1)][std::size_t(c - 1)]);
        for (int c = 1; c <= 4; ++c)
            p.MinMax2D3D[r][c] = d.MinMax2D3D[std::size_t(r - 1)][std::size_t(c - 1)];
    }
    p.nx2D3D = d.nx2D3D;
    p.nx2D3Dn2 = d.nx2D3Dn2;
    p.MaxInd2D3D = d.MaxInd2D3D;
    p.Rad2D3D = d.Rad2D3D;
}

// The V file gets the time text and seven values per model, the D file the two totals and the
// class values. No counts are written: the length of classes[i] must equal the rounded para[i][0],
// or ReadPartResult will take a wrong number of values.
void WritePartResult(const QString& vPath, const QString& dPath, const PartResult& r)
{
    valuestream::WriteTransientFile(vPath, [&](TValueWriter& w) {
        w.WriteString(r.timeText);
        for (const auto& para : r.para)
            for (double v : para)
                w.WriteFloat(v);
    });
    valuestream::WriteTransientFile(dPath, [&](TValueWriter& w) {
        w.WriteFloat(r.zone1);
        w.WriteFloat(r.pf);
        for (const auto& classes : r.classes)
            for (double v : classes)
                w.WriteFloat(v);
    });
}

namespace {

// A part file that cannot be read is named in the error: a join has many of them.
void ReadNamed(const QString& path, const std::function<void(TValueReader&)>& read)
{
    try {
        valuestream::ReadFile(path, read);
    } catch (const EReadError& e) {
        // Rethrown as the same type, so handlers for EReadError still work; other exceptions pass
        // through unchanged.
        throw EReadError(e.Message() + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path));
    }
}

}  // namespace

// The number of models is not in the files, so the caller must pass the count the part was run
// with. The V file has to be read first, since its para[0] values size the class lists of the D
// file.
PartResult ReadPartResult(const QString& vPath, const QString& dPath, int models)
{
    PartResult r;
    ReadNamed(vPath, [&](TValueReader& in) {
        r.timeText = in.ReadString();
        for (int i = 0; i < models; ++i) {
            PartDescription::Para para{};
            for (double& v : para)
                v = in.ReadFloat();
            if (!(para[0] >= 0 && para[0] <= MaxTridy + 0.5))
                throw EReadError(valuestream::kInvalidPropertyValue);
            r.para.push_back(para);
        }
    });
    ReadNamed(dPath, [&](TValueReader& in) {
        r.zone1 = in.ReadFloat();
        r.pf = in.ReadFloat();
        for (int i = 0; i < models; ++i) {
            // A model whose para[0] is 40.0 takes the next 40 reals; a count of 0 takes none and
            // leaves an empty list, so classes stays aligned with para.
            std::vector<double> classes(std::size_t(Count(r.para[std::size_t(i)][0])), 0.0);
            for (double& v : classes)
                v = in.ReadFloat();
            r.classes.push_back(std::move(classes));
        }
    });
    return r;
}

}  // namespace dividedrun

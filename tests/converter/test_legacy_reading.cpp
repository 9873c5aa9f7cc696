// Reading results files of the older build: the untagged code-page texts, the header's
// version rules and addenda, the layout of every table, and what counts as unreadable.
#include "converter/ConverterData.h"
#include "converter/ConvertedResultsFile.h"
#include "converter/LegacyFiles.h"
#include "converter/LegacyResultsFile.h"
#include "converter/LegacyValueReader.h"
#include "core/ValueStream.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ReadOutcome {
    LegacyReadResult result;
    std::unique_ptr<ConverterData> data = std::make_unique<ConverterData>();
};

class LegacyReading : public ::testing::Test {
protected:
    ReadOutcome read(const QByteArray& bytes)
    {
        ReadOutcome out;
        out.result = readInto(bytes, *out.data);
        return out;
    }
    LegacyReadResult readInto(const QByteArray& bytes, ConverterData& data)
    {
        const QString path = home.file(u"Results/old.Vys"_s);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        LegacyReadOptions options;
        options.ownVersion = 137;
        options.dllFolder = home.file(u"DLL"_s);
        return ReadLegacyResults(path, options, data);
    }
    // The file the data converts to.
    QByteArray converted(const ConverterData& data)
    {
        const QString path = home.file(u"converted.Vys"_s);
        WriteConvertedResults(path, data, u"1.01.37.00"_s);
        return testsupport::readFile(path);
    }
    testsupport::TempHome home;
};

TEST(LegacyValueReader, ReadsUntaggedCodePageTextsAndTaggedValues)
{
    LegacyFile f;
    f.Str(u"Sumární histogram č. 2"_s).Int(-5).Int(300).Int(-70000).Real(-0.5).Bool(true).Str(QString());
    TLegacyValueReader r(f.bytes());
    EXPECT_EQ(r.ReadString(), u"Sumární histogram č. 2"_s);
    EXPECT_EQ(r.ReadInteger(), -5);
    EXPECT_EQ(r.ReadInteger(), 300);
    EXPECT_EQ(r.ReadInteger(), -70000);
    EXPECT_EQ(r.ReadFloat(), -0.5);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadString(), QString());
    EXPECT_TRUE(r.AtEnd());
}

TEST(LegacyValueReader, FailuresNameTheirCause)
{
    const struct {
        const char* what;
        QByteArray bytes;
        std::function<void(TLegacyValueReader&)> read;
        QString message;
    } cases[] = {
        {"text longer than the data", QByteArray("\x05" "abc", 4), [](TLegacyValueReader& r) { r.ReadString(); },
         valuestream::kStreamReadError},
        {"Boolean where an integer is", QByteArray("\x09", 1), [](TLegacyValueReader& r) { r.ReadInteger(); },
         valuestream::kInvalidPropertyValue},
        {"real cut short", QByteArray("\x05\x00\x00", 3), [](TLegacyValueReader& r) { r.ReadFloat(); },
         valuestream::kStreamReadError},
        {"nothing left", QByteArray(), [](TLegacyValueReader& r) { r.ReadBoolean(); }, valuestream::kStreamReadError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TLegacyValueReader r(c.bytes);
        try {
            c.read(r);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST_F(LegacyReading, SampleFileFillsEveryTable)
{
    const ReadOutcome out = read(SampleLegacyFile());
    ASSERT_EQ(out.result.kind, LegacyReadResult::Ok) << out.result.error.toStdString();
    const ConverterData& d = *out.data;
    const ProjectData& p = *d.tables;
    EXPECT_EQ(out.result.fileVersion, u"1.0.76"_s);
    EXPECT_EQ(d.version, 76);
    EXPECT_EQ(d.Nazev, sample::kTitle);
    EXPECT_TRUE(d.JmenoDLL.isEmpty());
    EXPECT_FALSE(d.RBDLLAno1);
    EXPECT_TRUE(d.czech);
    EXPECT_TRUE(d.BolFxZon1);
    EXPECT_EQ(p.PoleInd[1][1], 2);
    EXPECT_TRUE(p.VyslHist);

    EXPECT_EQ(p.CelRowM, 2);
    EXPECT_EQ(d.StrGrModel.cell(1, 0), u" Název modelu"_s);
    EXPECT_EQ(d.StrGrModel.rows, 31);
    EXPECT_EQ(d.StrGrModel.cell(2, 2), u"R-2*E"_s);
    EXPECT_EQ(p.PoleVysl[1][2], 0.5);
    EXPECT_EQ(p.PoleVysl[2][1], 0.75);

    EXPECT_EQ(p.CelRowP, 2);
    // Grid: file name cut at its extension, the old Czech folder renamed; the variable
    // texts 1 to 8 follow the grid.
    EXPECT_EQ(d.StrGrProm.cell(3, 1), u"odpor"_s);
    EXPECT_EQ(d.StrGrProm.cell(7, 1), u"Histograms\\Loads"_s);
    EXPECT_EQ(p.PoleProm[1][7], u"Histograms\\Loads"_s);
    EXPECT_EQ(p.PoleProm[1][8], u"únosnost"_s);
    EXPECT_EQ(p.PoleProm[1][9], u"1"_s);
    EXPECT_EQ(p.PoleHist[1][4], 0.4);
    EXPECT_EQ(p.PoleHistKomb[1][1], 0.4);
    EXPECT_EQ(p.PolePromKomb[1][2][2], u"vstup"_s);
    EXPECT_EQ(p.PolePromKomb[1][2][6], u"Histograms\\Tests"_s);
    EXPECT_EQ(p.PoleHistSuma[1][1], 0.6);
    EXPECT_EQ(p.PoleHistSuma[1][2], 0.4);
    EXPECT_EQ(p.PolePromSuma[1][2][1], u"s2"_s);
    EXPECT_EQ(p.PolePromSuma[1][2][2], u"suma"_s);
    EXPECT_EQ(p.PolePromSuma[1][2][6], u"Histograms\\Calculated"_s);
    EXPECT_EQ(p.PoleParRoz[2][1], u"p1"_s);
    EXPECT_EQ(p.PoleParRoz[2][22], u"p22"_s);

    EXPECT_EQ(p.CelRowG, 1);
    EXPECT_EQ(p.PoleRunGrup[1], 1);
    EXPECT_EQ(d.StrGrGrupy.cell(1, 0), u" Název grupy"_s);
    EXPECT_EQ(p.PoleVyslB1[1][2], 0.5);
    EXPECT_EQ(p.PolePromGrupy[1][1][2], u"grupa"_s);
    EXPECT_EQ(p.PolePromGrupy[1][1][6], u"Histograms\\Loads"_s);
    EXPECT_TRUE(p.VyslHistB1[1]);

    EXPECT_TRUE(p.VyslHistFS);
    EXPECT_EQ(p.AktRowFSV, 1);
    EXPECT_EQ(d.FunSpoName, u"FS"_s);
    EXPECT_EQ(d.FunSpoFormula, u"R-E"_s);
    EXPECT_EQ(d.StrGrFunSpoProm.cols, 9);
    EXPECT_EQ(d.StrGrFunSpoProm.rows, 3);
    EXPECT_EQ(d.StrGrFunSpoProm.cell(9, 3), u"f3_9"_s);
    EXPECT_EQ(p.PolePromKombFS[1][2], u"komb"_s);
    EXPECT_EQ(p.PolePromSumaFS[2][2], u"sfs"_s);
    EXPECT_EQ(p.PoleVyslFS[2], 0.9);
}

// Each version adds to the header; older files take the defaults of their time.
TEST_F(LegacyReading, HeaderFollowsTheFileVersion)
{
    const struct {
        QString version;
        int number;
        bool languageRead;  // language and zone-1 option from the file
        bool zoneRead;
    } cases[] = {
        {u"1.0.69"_s, 69, false, false},
        {u"1.0.70"_s, 70, true, false},
        {u"1.0.73"_s, 73, true, true},
        {u"1.0.76"_s, 76, true, true},
        {u"1.1.5"_s, 105, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        SampleOptions o;
        o.version = c.version;
        o.czech = !c.languageRead;  // an English file where the flag is read
        const ReadOutcome out = read(SampleLegacyFile(o));
        ASSERT_EQ(out.result.kind, LegacyReadResult::Ok) << out.result.error.toStdString();
        EXPECT_EQ(out.data->version, c.number);
        EXPECT_EQ(out.data->czech, !c.languageRead);
        EXPECT_EQ(out.data->BolFxZon1, c.languageRead);
        EXPECT_EQ(out.data->tables->PoleInd[1][1], c.zoneRead ? 2 : 0);
        // English type texts are recognised in an English file: the blocks are read.
        EXPECT_EQ(out.data->tables->PoleParRoz[2][22], u"p22"_s);
    }
}

TEST_F(LegacyReading, FileWithoutHeaderIsVersionOneInCzech)
{
    SampleOptions o;
    o.version.clear();
    const ReadOutcome out = read(SampleLegacyFile(o));
    ASSERT_EQ(out.result.kind, LegacyReadResult::Ok) << out.result.error.toStdString();
    EXPECT_EQ(out.data->version, 1);
    EXPECT_TRUE(out.data->czech);
    EXPECT_EQ(out.data->Nazev, sample::kTitle);
    EXPECT_TRUE(out.result.fileVersion.isEmpty());
}

// Up to 1.0.67 the reliability-function grid had no type column; it is put in as
// column 2, and the variables carry no blocks of their own.
TEST_F(LegacyReading, OlderReliabilityGridGetsItsTypeColumn)
{
    for (const QString& version : {u"1.0.67"_s, u"1.0.68"_s}) {
        SCOPED_TRACE(version.toStdString());
        SampleOptions o;
        o.version = version;
        const ReadOutcome out = read(SampleLegacyFile(o));
        ASSERT_EQ(out.result.kind, LegacyReadResult::Ok) << out.result.error.toStdString();
        const GridCells& g = out.data->StrGrFunSpoProm;
        EXPECT_EQ(g.cols, 9);
        if (version.endsWith(u"67"_s)) {
            EXPECT_EQ(g.cell(2, 0), u"  Typ"_s);
            EXPECT_EQ(g.cell(2, 1), u"Histogram"_s);
            EXPECT_EQ(g.cell(1, 1), u"f1_1"_s);
            EXPECT_EQ(g.cell(3, 1), u"f1_2"_s);
            EXPECT_EQ(g.cell(8, 3), u"f3_7"_s);
        } else {
            EXPECT_EQ(g.cell(2, 1), u"f1_2"_s);
            EXPECT_EQ(g.cell(9, 3), u"f3_9"_s);
        }
        EXPECT_EQ(out.data->tables->PoleVyslFS[2], 0.9);
    }
}

TEST_F(LegacyReading, NewerFilesAreRefusedByTheirMinorVersion)
{
    SampleOptions o;
    o.version = u"1.2.0"_s;
    const ReadOutcome out = read(SampleLegacyFile(o));
    EXPECT_EQ(out.result.kind, LegacyReadResult::NewerVersion);
    EXPECT_EQ(out.result.fileVersion, u"1.2.0"_s);
    EXPECT_EQ(out.data->tables->CelRowM, 0);
}

// A minor version beyond the int range is newer (its number used to overflow), and a
// version that is no number is a read error with the conversion text.
TEST_F(LegacyReading, VersionsBeyondTheIntRangeAreNewerAndOthersNoVersion)
{
    SampleOptions o;
    o.version = u"1.22222222.5.0"_s;
    const ReadOutcome newer = read(SampleLegacyFile(o));
    EXPECT_EQ(newer.result.kind, LegacyReadResult::NewerVersion);
    EXPECT_EQ(newer.data->tables->CelRowM, 0);

    o.version = u"1.x.5.0"_s;
    const ReadOutcome none = read(SampleLegacyFile(o));
    EXPECT_EQ(none.result.kind, LegacyReadResult::ReadError);
    EXPECT_EQ(none.result.error, u"'x' is not a valid integer value"_s);
    EXPECT_EQ(none.data->tables->CelRowM, 0);
}

TEST_F(LegacyReading, LibraryPathLongerThanAllowedIsRefused)
{
    SampleOptions o;
    o.library = QString(250, u'x') + u".dll"_s;
    const ReadOutcome out = read(SampleLegacyFile(o));
    EXPECT_EQ(out.result.kind, LegacyReadResult::LibraryPathTooLong);
    EXPECT_EQ(out.result.libraryPathLength, int(home.file(u"DLL"_s).size()) + 1 + 254);

    o.library = u"model.dll"_s;
    const ReadOutcome fine = read(SampleLegacyFile(o));
    ASSERT_EQ(fine.result.kind, LegacyReadResult::Ok);
    EXPECT_EQ(fine.data->JmenoDLL, u"model.dll"_s);
    EXPECT_TRUE(fine.data->RBDLLAno1);
}

// The main program loads the library by this name from its folder: a name with a folder
// part makes the file a damaged one.
TEST_F(LegacyReading, ALibraryNameLeadingOutOfItsFolderIsAReadError)
{
    for (const QString& name : {u"../../../../outside/evil.dll"_s, u"/tmp/evil.dll"_s, u"sub\\evil.dll"_s, u".."_s}) {
        SCOPED_TRACE(name.toStdString());
        SampleOptions o;
        o.library = name;
        const ReadOutcome out = read(SampleLegacyFile(o));
        EXPECT_EQ(out.result.kind, LegacyReadResult::ReadError);
        EXPECT_EQ(out.result.error, valuestream::kInvalidPropertyValue);
    }
}

// Reading stops at the last item: what follows is neither read nor held, and the result
// says where it begins and how long it is (the fixture: a file of the oldest layout
// followed by 64 KB of zeros).
TEST_F(LegacyReading, WhatFollowsTheLastItemIsLeftOutAndCounted)
{
    const ReadOutcome whole = read(SampleLegacyFile());
    ASSERT_EQ(whole.result.kind, LegacyReadResult::Ok);
    EXPECT_EQ(whole.result.ignoredBytes, 0);

    const QByteArray trailed = testsupport::readFile(testsupport::dataPath(u"hostile/legacy_results_then_64_kb_of_zeros.Vys"_s));
    ASSERT_GT(trailed.size(), 65536);
    const ReadOutcome out = read(trailed);
    ASSERT_EQ(out.result.kind, LegacyReadResult::Ok) << out.result.error.toStdString();
    EXPECT_EQ(out.result.ignoredFrom, trailed.size() - 65536);
    EXPECT_EQ(out.result.ignoredBytes, 65536);
    EXPECT_EQ(out.data->Nazev, u"title"_s);
}

// A FIFO (with a writer waiting on it: a reader that opened it as a file would read an
// empty one instead of hanging), a folder and a missing file are not opened, each with its
// reason.
TEST_F(LegacyReading, WhatIsNoRegularFileIsNotOpenedAndSaysWhy)
{
    const QString fifoPath = home.file(u"Results/fifo.Vys"_s);
    ASSERT_TRUE(QDir().mkpath(home.file(u"Results/folder.Vys"_s)));
    const testsupport::Fifo fifo(fifoPath);
    ASSERT_TRUE(fifo.made());
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {fifoPath, u"Not a regular file (a FIFO)"_s},
        {home.file(u"Results/folder.Vys"_s), u"Is a directory"_s},
        {home.file(u"Results/missing.Vys"_s), u"No such file or directory"_s},
    };
    for (const auto& c : cases) {
        ConverterData data;
        const LegacyReadResult result = ReadLegacyResults(c.path, LegacyReadOptions{}, data);
        EXPECT_EQ(result.kind, LegacyReadResult::CannotOpen);
        EXPECT_EQ(result.error, u"Cannot open file \"%1\". %2"_s.arg(c.path, c.reason));
    }
}

// One set of tables emptied between files (as a run of many files keeps it) holds nothing
// of the larger file read before: the next file converts as if read into fresh tables.
TEST_F(LegacyReading, AFileReadIntoEmptiedTablesConvertsAsIntoFreshOnes)
{
    SampleOptions o;
    o.version.clear();
    o.withReliability = false;
    const QByteArray smaller = SampleLegacyFile(o);
    const ReadOutcome fresh = read(smaller);
    ASSERT_EQ(fresh.result.kind, LegacyReadResult::Ok) << fresh.result.error.toStdString();
    const QByteArray expected = converted(*fresh.data);

    ConverterData reused;
    ASSERT_EQ(readInto(SampleLegacyFile(), reused).kind, LegacyReadResult::Ok);
    const ProjectData* tables = reused.tables.get();
    ResetConverterData(reused);
    EXPECT_EQ(reused.tables.get(), tables);  // the same memory, emptied
    EXPECT_FALSE(reused.tables->VyslHistFS);
    EXPECT_EQ(reused.tables->PoleVyslFS[2], 0.0);
    EXPECT_TRUE(reused.FunSpoName.isEmpty());
    EXPECT_TRUE(reused.StrGrFunSpoProm.cells.empty());
    EXPECT_FALSE(reused.BolFxZon1);
    ASSERT_EQ(readInto(smaller, reused).kind, LegacyReadResult::Ok);
    EXPECT_EQ(converted(reused), expected);
}

// What cannot be read: a file already in the current encoding, cut short anywhere, with
// counts beyond the tables, or with a header that never ends.
TEST_F(LegacyReading, UnreadableFilesAreReadErrors)
{
    const QByteArray good = SampleLegacyFile();
    {
        const ReadOutcome out = read(good);
        ASSERT_EQ(out.result.kind, LegacyReadResult::Ok);
        WriteConvertedResults(home.file(u"current.Vys"_s), *out.data, u"1.01.37.00"_s);
    }
    ASSERT_TRUE(testsupport::readFile(home.file(u"current.Vys"_s)).startsWith("\x06\x09POPIS DAT"));
    LegacyFile endless;
    endless.Str(u"POPIS DAT"_s).Str(u"1.0.50"_s).Str(u"něco"_s).Str(u"DODATKY-KONEC"_s);
    LegacyFile tooManyModels;
    tooManyModels.Str(u"t"_s).Str(QString()).Int(31);
    LegacyFile hugeClassCount;
    hugeClassCount.Str(u"t"_s).Str(QString()).Int(1).Int(1).Int(1).Str(u"x"_s).Str(u"y"_s).Params(5000);
    LegacyFile badVersion;
    badVersion.Str(u"POPIS DAT"_s).Str(u"verze"_s);

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"current encoding", testsupport::readFile(home.file(u"current.Vys"_s))},
        {"cut after the header", good.left(120)},
        {"cut in the models", good.left(good.indexOf("Z2") + 1)},
        {"cut in the variables", good.left(good.indexOf("p7"))},
        {"last byte missing", good.left(good.size() - 1)},
        {"empty file", QByteArray()},
        {"header that never ends", endless.bytes()},
        {"more models than the table holds", tooManyModels.bytes()},
        {"class count beyond 1024", hugeClassCount.bytes()},
        {"version that is no number", badVersion.bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadOutcome out = read(c.bytes);
        EXPECT_EQ(out.result.kind, LegacyReadResult::ReadError);
    }
}

}  // namespace

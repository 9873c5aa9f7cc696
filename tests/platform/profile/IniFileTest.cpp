#include "platform/profile/IniFile.h"
#include "platform/sys/SafeSave.h"

#include "platform/text/CodePage.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("Ormeta.INI")) const { return dir_.path() + QLatin1Char('/') + name; }

    QTemporaryDir dir_;
};

// True when the current user can write the path whatever its mode says (root).
bool writableAnyway(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

TEST_F(IniFileTest, SectionsKeysAndValuesRoundTripExactly)
{
    struct Entry {
        QString section, key, value;
    } const entries[] = {
        {"--  Position  --", "Ormeta-Form1.left", "120"},
        {"--  Position  --", "ParamRozdel-Form26. Eps", "1E-7"},
        {"--  Nastaveni --", "Form1 Run deleni", "0"},
        {"--  Setting  --", "Color- FORM1 GroupModel.Width ", "405"},  // the key ends in a blank
        {"--  Setting  --", "Barevné zvýraznění Ano", "1"},
        {"--  Setting  --", "Histogram-Form2.Color- FORM2 Posudek - pozadí", "15793151"},
        {"--  Projekt posledniho zpracovani --", "Projekt zadani", "C:\\Deriduradad\\Projekty\\Most č. 3  "},
        {" Žluťoučký kůň ", "Klíč", "  hodnota s mezerami  "},
    };
    {
        TIniFile ini(path());
        for (const Entry& e : entries)
            ini.WriteString(e.section, e.key, e.value);
    }
    TIniFile again(path());
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_EQ(again.ReadString(e.section, e.key, "default"), e.value);
    }
    EXPECT_EQ(again.ReadSections(), (QStringList{"--  Position  --", "--  Nastaveni --", "--  Setting  --",
                                                 "--  Projekt posledniho zpracovani --", " Žluťoučký kůň "}));
    EXPECT_EQ(again.ReadSection("--  Setting  --"),
              (QStringList{"Color- FORM1 GroupModel.Width ", "Barevné zvýraznění Ano",
                           "Histogram-Form2.Color- FORM2 Posudek - pozadí"}));

    const QByteArray bytes = readFile(path());
    EXPECT_TRUE(bytes.startsWith("[--  Position  --]\r\nOrmeta-Form1.left=120\r\n"));
    EXPECT_TRUE(bytes.contains("Color- FORM1 GroupModel.Width =405\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));  // CR LF only
    EXPECT_TRUE(bytes.contains(QString("Barevné zvýraznění Ano=1").toUtf8()));
}

TEST_F(IniFileTest, NamesAreComparedWithoutRegardToCase)
{
    TIniFile ini(path());
    ini.WriteString("--  Position  --", "Ormeta-Form1.left", "10");
    ini.WriteString("--  Setting  --", "Barevné zvýraznění Ano", "1");

    EXPECT_EQ(ini.ReadInteger("--  POSITION  --", "ORMETA-FORM1.LEFT", 0), 10);
    EXPECT_EQ(ini.ReadInteger("--  setting  --", "BAREVNÉ ZVÝRAZNĚNÍ ANO", 0), 1);
    EXPECT_TRUE(ini.SectionExists("--  position  --"));
    EXPECT_TRUE(ini.ValueExists("--  Position  --", "ormeta-form1.LEFT"));

    // Writing under another spelling updates the key in place and keeps its spelling.
    ini.WriteInteger("--  POSITION  --", "ormeta-form1.left", 20);
    EXPECT_EQ(ini.ReadSection("--  Position  --"), QStringList{"Ormeta-Form1.left"});
    EXPECT_EQ(ini.ReadSections(), (QStringList{"--  Position  --", "--  Setting  --"}));
    EXPECT_EQ(ini.ReadInteger("--  Position  --", "Ormeta-Form1.left", 0), 20);
}

TEST_F(IniFileTest, MissingFileAndKeysGiveDefaults)
{
    const TIniFile ini(path("none/Missing.INI"));
    EXPECT_EQ(ini.ReadString("--  Position  --", "x", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("--  Position  --", "x", 800), 800);
    EXPECT_TRUE(ini.ReadBool("--  Nastaveni --", "x", true));
    EXPECT_EQ(ini.ReadFloat("s", "x", 2.5), 2.5);
    EXPECT_FALSE(ini.SectionExists("--  Position  --"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ini.FileName()));  // reading creates nothing
}

TEST_F(IniFileTest, TypedReads)
{
    ASSERT_TRUE(writeFile(path(), "[s]\r\n"
                                  "int=42\r\n"
                                  "blanks= -7 \r\n"
                                  "colour=$FF00000F\r\n"
                                  "text=abc\r\n"
                                  "empty=\r\n"
                                  "zero=0\r\n"
                                  "five=5\r\n"
                                  "float=1.5e3\r\n"
                                  "comma=1,5\r\n"));
    const TIniFile ini(path());
    struct IntCase {
        const char* key;
        int expected;
    } const ints[] = {{"int", 42}, {"blanks", -7}, {"colour", -16777201}, {"text", 99}, {"empty", 99}, {"missing", 99}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadInteger("s", c.key, 99), c.expected);
    }
    struct BoolCase {
        const char* key;
        bool def;
        bool expected;
    } const bools[] = {{"zero", true, false}, {"five", false, true}, {"text", true, true}, {"text", false, false}};
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadBool("s", c.key, c.def), c.expected);
    }
    EXPECT_EQ(ini.ReadFloat("s", "float", 0), 1500.0);
    EXPECT_EQ(ini.ReadFloat("s", "comma", -1), -1.0);
    EXPECT_EQ(ini.ReadString("s", "empty", "def"), "");  // present but empty is not missing
}

TEST_F(IniFileTest, TypedWrites)
{
    TIniFile ini(path());
    ini.WriteBool("s", "on", true);
    ini.WriteBool("s", "off", false);
    ini.WriteInteger("s", "colour", -16777201);
    ini.WriteFloat("s", "eps", 1e-7);
    ini.WriteFloat("s", "tenth", 0.1);
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\non=1\r\noff=0\r\ncolour=-16777201\r\neps=1E-7\r\ntenth=0.1\r\n"));
    EXPECT_EQ(ini.ReadFloat("s", "eps", 0), 1e-7);
}

TEST_F(IniFileTest, ForeignLinesCommentsAndLineEndsAreKept)
{
    struct Case {
        const char* name;
        QByteArray original;
        QByteArray expected;
    } const cases[] = {
        {"CR LF with comments",
         "; Ormeta settings\r\nstray line\r\n\r\n[--  Position  --]\r\n; window\r\nOrmeta-Form1.left=5\r\n"
         "Ormeta-Form1.top=7\r\n\r\n[--  Nastaveni --]\r\nForm1 Protokol=0\r\n",
         "; Ormeta settings\r\nstray line\r\n\r\n[--  Position  --]\r\n; window\r\nOrmeta-Form1.left=99\r\n"
         "Ormeta-Form1.top=7\r\nOrmeta-Form1.width=800\r\n\r\n[--  Nastaveni --]\r\nForm1 Protokol=0\r\n"},
        {"LF only, no final line end",
         "[--  Position  --]\nOrmeta-Form1.left=5\n\n[--  Nastaveni --]\nForm1 Protokol=0",
         "[--  Position  --]\r\nOrmeta-Form1.left=99\r\nOrmeta-Form1.width=800\r\n\r\n[--  Nastaveni --]\r\n"
         "Form1 Protokol=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(path(), c.original));
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadInteger("--  Nastaveni --", "Form1 Protokol", 1), 0);
        ini.WriteInteger("--  Position  --", "Ormeta-Form1.left", 99);
        ini.WriteInteger("--  Position  --", "Ormeta-Form1.width", 800);  // a new key joins its section
        EXPECT_EQ(readFile(path()), c.expected);
    }
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    ASSERT_TRUE(writeFile(path(), "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n[A]\r\nx=4\r\n"));
    TIniFile ini(path());
    ini.DeleteKey("a", "X");  // in every block of the section
    EXPECT_FALSE(ini.ValueExists("a", "x"));
    EXPECT_EQ(ini.ReadSectionValues("a"), QStringList{"y=2"});
    ini.EraseSection("A");
    EXPECT_EQ(readFile(path()), QByteArray("[b]\r\nz=3\r\n"));

    // Nothing to remove: the file is not touched, a missing one not created.
    TIniFile missing(path("Missing.INI"));
    missing.EraseSection("b");
    missing.DeleteKey("b", "z");
    EXPECT_FALSE(QFileInfo::exists(missing.FileName()));
}

TEST_F(IniFileTest, CodePageFilesAreReadAndStayInTheirCodePage)
{
    const QString key = QStringLiteral("Barevné zvýraznění Ano");
    ASSERT_TRUE(writeFile(path(), "[--  Setting  --]\r\n" + CodePage::FromUnicode(key) + "=0\r\n"));
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("--  Setting  --", key, 7), 0);

    ini.WriteString("--  Setting  --", QStringLiteral("Popis"), QStringLiteral("Žluťoučký kůň"));
    EXPECT_EQ(readFile(path()), "[--  Setting  --]\r\n" + CodePage::FromUnicode(key) + "=0\r\nPopis=" +
                                    CodePage::FromUnicode(QStringLiteral("Žluťoučký kůň")) + "\r\n");

    // A character the code page lacks moves the whole file to UTF-8, nothing is lost.
    ini.WriteString("--  Setting  --", QStringLiteral("Jiný"), QStringLiteral("漢字"));
    EXPECT_TRUE(readFile(path()).contains(QString(key + "=0").toUtf8()));
    TIniFile again(path());
    EXPECT_EQ(again.ReadString("--  Setting  --", QStringLiteral("Jiný"), QString()), QStringLiteral("漢字"));
    EXPECT_EQ(again.ReadString("--  Setting  --", QStringLiteral("Popis"), QString()), QStringLiteral("Žluťoučký kůň"));
}

// A code-page file must read the same after a write (both from the fuzz runs): one whose
// only bytes that cannot be UTF-8 are overwritten would read as UTF-8 the next time ("ČŠ"
// as "Ȋ"), so it becomes UTF-8; one behind UTF-8's byte-order mark keeps the mark, or the
// code-page letters after it ("ď»ż") would be taken for a second mark.
TEST_F(IniFileTest, ACodePageFileReadsTheSameAfterAWrite)
{
    {
        ASSERT_TRUE(writeFile(path(), "[s]\r\nk=\xE8\r\nm=\xC8\x8A\r\n"));
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadString("s", "m", QString()), QStringLiteral("ČŠ"));
        ini.WriteString("s", "k", "1");
        EXPECT_EQ(TIniFile(path()).ReadString("s", "m", QString()), QStringLiteral("ČŠ"));
        EXPECT_EQ(readFile(path()), QString("[s]\r\nk=1\r\nm=ČŠ\r\n").toUtf8());
    }
    {
        const QByteArray marked = "\xEF\xBB\xBF\xEF\xBB\xBF[s]\r\nk=\xF7\r\n";
        ASSERT_TRUE(writeFile(path(), marked));
        TIniFile ini(path());
        EXPECT_FALSE(ini.SectionExists("s"));  // its line begins with "ď»ż"
        ini.WriteString("t", "k", "1");
        EXPECT_EQ(readFile(path()), marked + "[t]\r\nk=1\r\n");
        EXPECT_FALSE(TIniFile(path()).SectionExists("s"));
    }
}

TEST_F(IniFileTest, Utf8ByteOrderMarkIsKept)
{
    ASSERT_TRUE(writeFile(path(), "\xEF\xBB\xBF[s]\r\nk=\xC4\x8D\r\n"));
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadSections(), QStringList{"s"});
    EXPECT_EQ(ini.ReadString("s", "k", QString()), QStringLiteral("č"));
    ini.WriteString("s", "k", QStringLiteral("ř"));
    EXPECT_EQ(readFile(path()), QByteArray("\xEF\xBB\xBF[s]\r\nk=\xC5\x99\r\n"));
}

TEST_F(IniFileTest, ChangesByOthersAreSeen)
{
    TIniFile first(path());
    TIniFile second(path());
    first.WriteString("s", "k", "1");
    EXPECT_EQ(second.ReadString("s", "k", QString()), "1");
    first.WriteString("s", "k", "22");
    EXPECT_EQ(second.ReadString("s", "k", QString()), "22");

    // Another program rewrites the file in place.
    ASSERT_TRUE(writeFile(path(), "[s]\r\nk=333\r\n"));
    EXPECT_EQ(first.ReadString("s", "k", QString()), "333");
    // and a write on top of that keeps what the other program wrote
    ASSERT_TRUE(writeFile(path(), "[s]\r\nk=4444\r\nother=5\r\n"));
    first.WriteString("s", "k", "6");
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\nk=6\r\nother=5\r\n"));
}

// A write of k=2 over a file holding k=1 that must fail: the error names the file, the
// file and the values read stay as they were.
void expectRefusedWrite(TIniFile& ini, const QString& file, const QByteArray& original)
{
    try {
        ini.WriteString("s", "k", "2");
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.what();
    }
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(ini.ReadString("s", "k", QString()), "1");
}

TEST_F(IniFileTest, ReadOnlyFileOrFolderGivesAClearErrorAndKeepsTheFile)
{
    const QByteArray original("[s]\r\nk=1\r\n");
    struct Case {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
    } const cases[] = {
        {"read-only file", 0444, 0755},
        {"read-only folder", 0644, 0555},
    };
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path(QString::fromLatin1(c.name));
        const QString file = folder + QStringLiteral("/Ormeta.INI");
        ASSERT_TRUE(writeFile(file, original));
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        if (!writableAnyway(c.fileMode == 0444 ? file : folder)) {
            ++checked;
            TIniFile ini(file);
            expectRefusedWrite(ini, file, original);
        }
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    if (checked == 0)
        GTEST_SKIP() << "the user can write read-only files";
}

// tests/data/hostile/settings_of_a_million_blank_lines.INI: every line was held apart, 10
// million of them took 9 s to read and 2 GB to write. A file larger than a settings file
// can be (256 KB) reads as empty, and a write leaves it as it is, saying why.
TEST_F(IniFileTest, AFileLargerThanASettingsFileCanReadsAsEmptyAndIsKept)
{
    const QByteArray original = readFile(testsupport::dataPath(QStringLiteral("hostile/settings_of_a_million_blank_lines.INI")));
    ASSERT_EQ(original.size(), 1000010);
    ASSERT_TRUE(writeFile(path(), original));
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("s", "k", "none"), "none");
    EXPECT_FALSE(ini.SectionExists("s"));
    try {
        ini.WriteString("s", "k", "2");
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to %1: the file is larger than a settings file can be "
                                              "(256 KB), so it is left as it is")
                                   .arg(path()));
    }
    EXPECT_EQ(readFile(path()), original);

    // At the bound it is read.
    ASSERT_TRUE(writeFile(path(), original.left(256 * 1024)));
    EXPECT_EQ(TIniFile(path()).ReadString("s", "k", "none"), "1");
}

// A FIFO as the settings file (a writer waits on it, so a reader that opened it as a file
// would read an empty one instead of hanging) reads as empty and is never written over.
TEST_F(IniFileTest, AFifoReadsAsEmptyAndIsLeftAsItIs)
{
    const testsupport::Fifo fifo(path());
    ASSERT_TRUE(fifo.made());
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("s", "k", "none"), "none");
    EXPECT_THROW(ini.WriteString("s", "k", "2"), EIniFileException);
    EXPECT_FALSE(QFileInfo(path()).isFile());
}

TEST_F(IniFileTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    testsupport::FullDisk disk;
    const QString file = disk.file(QStringLiteral("Ormeta.INI"));
    const QByteArray original = "[s]\r\nk=1\r\n";
    ASSERT_TRUE(writeFile(file, original));
    TIniFile ini(file);
    disk.fill();
    expectRefusedWrite(ini, file, original);
}

// A save of many settings in one batch writes the file once, when the batch ends: until
// then the file is as it was and reads see the new values; a batch inside a batch does
// not end it.
TEST_F(IniFileTest, ABatchWritesTheFileOnceWhenItEnds)
{
    const QByteArray original("[Dialog]\r\nkey0=old\r\n");
    ASSERT_TRUE(writeFile(path(), original));
    TIniFile ini(path());
    {
        TIniFileUpdate batch(ini);
        for (int i = 0; i < 8000; ++i)
            ini.WriteInteger("Dialog", QStringLiteral("key%1").arg(i), i);
        {
            TIniFileUpdate inner(ini);
            ini.DeleteKey("Dialog", "key7");
            ini.WriteString("Other", "k", "v");
        }
        ini.EraseSection("Other");
        EXPECT_EQ(readFile(path()), original);
        EXPECT_EQ(ini.ReadInteger("Dialog", "key0", -1), 0);
        EXPECT_EQ(ini.ReadInteger("Dialog", "key7", -1), -1);
        EXPECT_EQ(ini.ReadInteger("Dialog", "key7999", -1), 7999);
    }
    const QByteArray written = readFile(path());
    EXPECT_TRUE(written.startsWith("[Dialog]\r\nkey0=0\r\nkey1=1\r\n"));
    EXPECT_TRUE(written.endsWith("key7999=7999\r\n"));
    EXPECT_FALSE(written.contains("key7=") || written.contains("Other"));
    EXPECT_EQ(TIniFile(path()).ReadSection("Dialog").size(), 7999);
}

// What another program wrote while a batch was held stays, as it would between two
// single writes; a key both changed has the batch's value.
TEST_F(IniFileTest, ABatchKeepsWhatOthersWroteMeanwhile)
{
    ASSERT_TRUE(writeFile(path(), "[s]\r\nboth=0\r\ngone=1\r\n"));
    TIniFile ini(path());
    {
        TIniFileUpdate batch(ini);
        ini.WriteString("s", "mine", "1");
        ini.WriteString("s", "both", "mine");
        ini.DeleteKey("s", "gone");
        ASSERT_TRUE(writeFile(path(), "[s]\r\nboth=theirs\r\ngone=1\r\ntheirs=2\r\n"));
        EXPECT_EQ(ini.ReadString("s", "theirs", QString()), "2");
        EXPECT_EQ(ini.ReadString("s", "both", QString()), "mine");
        ASSERT_TRUE(writeFile(path(), "[s]\r\nboth=theirs\r\ngone=1\r\ntheirs=33\r\n"));
    }
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\nboth=mine\r\ntheirs=33\r\nmine=1\r\n"));
}

// A batch whose file cannot be written says so when it ends, and the file stays; a
// batch ended by another exception still writes what it holds and lets that one go on.
TEST_F(IniFileTest, ABatchThatCannotBeWrittenSaysSoAndKeepsTheFile)
{
    testsupport::FullDisk disk;
    const QString file = disk.file(QStringLiteral("Ormeta.INI"));
    const QByteArray original = "[s]\r\nk=1\r\n";
    ASSERT_TRUE(writeFile(file, original));
    TIniFile ini(file);
    disk.fill();
    try {
        TIniFileUpdate batch(ini);
        ini.WriteString("s", "k", "2");
        ini.WriteString("s", "new", "3");
    } catch (const EIniFileException& e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.what();
    }
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(ini.ReadString("s", "k", QString()), "1");
    EXPECT_FALSE(ini.ValueExists("s", "new"));
}

TEST_F(IniFileTest, ABatchEndedByAnExceptionStillWritesWhatItHolds)
{
    TIniFile ini(path());
    EXPECT_THROW(
        {
            TIniFileUpdate batch(ini);
            ini.WriteString("s", "k", "1");
            throw std::runtime_error("the dialog failed");
        },
        std::runtime_error);
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\nk=1\r\n"));
}

TEST_F(IniFileTest, UnwritablePlaceGivesAClearError)
{
    ASSERT_TRUE(writeFile(path("plain-file"), "x"));
    TIniFile ini(path("plain-file/Ormeta.INI"));  // a folder that is a file
    EXPECT_THROW(ini.WriteString("s", "k", "v"), EIniFileException);
    EXPECT_EQ(ini.ReadString("s", "k", "def"), "def");
}

TEST_F(IniFileTest, NamesAndValuesThatWouldBreakTheFileAreRefused)
{
    ASSERT_TRUE(writeFile(path(), "[s]\r\nk=1\r\n"));
    TIniFile ini(path());
    struct Case {
        QString section, key, value;
    } const cases[] = {
        {"s", "k", "two\r\nlines"}, {"s", "k", "[evil]"},  // the second one is a plain value
        {"s", "a=b", "1"},          {"s", " ", "1"},        {"s", "[x]", "1"},
        {"s", ";x", "1"},           {"a]b", "k", "1"},      {"", "k", "1"},
        {"a\nb", "k", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.section + "/" + c.key + "=" + c.value).toStdString());
        if (c.value == "[evil]") {
            ini.WriteString(c.section, c.key, c.value);
            EXPECT_EQ(ini.ReadString("s", "k", QString()), "[evil]");
            ini.WriteString("s", "k", "1");
            continue;
        }
        EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EIniFileException);
    }
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\nk=1\r\n"));
}

TEST_F(IniFileTest, FileModeSurvivesAWrite)
{
    ASSERT_TRUE(writeFile(path(), "[s]\r\nk=1\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
    TIniFile ini(path());
    ini.WriteString("s", "k", "2");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ini.ReadString("s", "k", QString()), "2");
}

// `programs` processes of their own, started together, each writing `batches` batches of
// `keys` keys to one section they share and one of its own; every key must land.
void ProgramsWriteAtOnce(const QString& file, int programs, int batches, int keys)
{
    ASSERT_TRUE(writeFile(file, "[shared]\r\nkept=1\r\n"));
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < programs; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go;
            [[maybe_unused]] const ssize_t got = ::read(start[0], &go, 1);  // until the parent lets all go
            int status = 0;
            try {
                TIniFile ini(file);
                for (int b = 0; b < batches; ++b) {
                    TIniFileUpdate batch(ini);
                    for (int k = 0; k < keys; ++k) {
                        ini.WriteInteger("shared", QStringLiteral("p%1 b%2 k%3").arg(p).arg(b).arg(k), b * keys + k);
                        ini.WriteInteger(QStringLiteral("program %1").arg(p), QStringLiteral("b%1 k%2").arg(b).arg(k), k);
                    }
                    ini.WriteInteger("shared", "last batch", b);
                }
            } catch (const EIniFileException&) {
                status = 3;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program's save failed: " << status;
    }

    const TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("shared", "kept", QString()), "1");
    EXPECT_EQ(ini.ReadInteger("shared", "last batch", -1), batches - 1);
    EXPECT_EQ(ini.ReadSection("shared").size(), 2 + programs * batches * keys);
    for (int p = 0; p < programs; ++p) {
        EXPECT_EQ(ini.ReadSection(QStringLiteral("program %1").arg(p)).size(), batches * keys) << p;
        for (int b = 0; b < batches; ++b) {
            for (int k = 0; k < keys; ++k) {
                ASSERT_EQ(ini.ReadInteger("shared", QStringLiteral("p%1 b%2 k%3").arg(p).arg(b).arg(k), -1),
                          b * keys + k)
                    << p << " " << b << " " << k;
            }
        }
    }
}

// The programs share their settings files and may close at once, each saving its settings
// in batches: every key of every program lands, none written over by another's batch.
TEST_F(IniFileTest, BatchesOfProgramsWritingAtOnceKeepEachOthersKeys)
{
    ProgramsWriteAtOnce(path(), 3, 25, 40);
}

// Another program that writes `file` in a process of its own: it writes the key
// other=1 and waits just before its new file replaces the old one (holding the lock, as
// a program in the middle of its write does) until finish().
class OtherProgram {
public:
    explicit OtherProgram(const QString& file)
    {
        int toParent[2], toChild[2];
        if (::pipe(toParent) != 0 || ::pipe(toChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toParent[0]);
            ::close(toChild[1]);
            tReady = toParent[1];
            tGo = toChild[0];
            SafeSave::SetBeforeReplaceHook([](const QString&) {
                const char c = 1;
                [[maybe_unused]] ssize_t n = ::write(tReady, &c, 1);
                char go;
                n = ::read(tGo, &go, 1);
            });
            int status = 0;
            try {
                TIniFile(file).WriteString("s", "other", "1");
            } catch (const EIniFileException&) {
                status = 3;
            }
            ::_exit(status);
        }
        ::close(toParent[1]);
        ::close(toChild[0]);
        ready_ = toParent[0];
        go_ = toChild[1];
        char c = 0;
        started_ = pid_ > 0 && ::read(ready_, &c, 1) == 1;
        EXPECT_TRUE(started_) << "the other program did not start its write";
    }
    ~OtherProgram() { finish(); }
    // Lets it replace the file and end; true when its write succeeded.
    bool finish()
    {
        if (pid_ <= 0)
            return false;
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(go_, &c, 1);
        int status = 0;
        const bool ended = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        ::close(ready_);
        ::close(go_);
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    static inline int tReady = -1, tGo = -1;  // the child's ends, for the hook
    pid_t pid_ = -1;
    int ready_ = -1, go_ = -1;
    bool started_ = false;
};

// Waits only briefly for another program's write, for one test.
struct ShortLockWait {
    ShortLockWait() { TIniFile::SetLockWaitForTests(200); }
    ~ShortLockWait() { TIniFile::SetLockWaitForTests(0); }
};

// A lock held as another program holds it while it writes (a lock on a separate opening
// of the file excludes this one as another process's would). `readOnly`: opened as a
// user who can only read the lock file.
struct OtherProgramWriting {
    explicit OtherProgramWriting(const QString& ini, bool readOnly = false)
        : fd(::open(QFile::encodeName(ini + ".lock").constData(), readOnly ? O_RDONLY : O_RDWR | O_CREAT, 0666))
    {
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
    }
    ~OtherProgramWriting() { ::close(fd); }
    int fd;
};

// A write that cannot get its turn within the wait says so naming the file, leaves the
// file as it was and drops what it held (as a failed write does); once the other program
// is done, writes go through again.
TEST_F(IniFileTest, AWriteThatCannotGetItsTurnSaysSoAndKeepsTheFile)
{
    const QByteArray original("[s]\r\nk=1\r\n");
    ASSERT_TRUE(writeFile(path(), original));
    const ShortLockWait wait;
    TIniFile ini(path());
    const struct {
        const char* name;
        std::function<void()> write;
    } writes[] = {
        {"single write", [&] { ini.WriteString("s", "k", "2"); }},
        {"batch",
         [&] {
             TIniFileUpdate batch(ini);
             ini.WriteString("s", "k", "2");
             ini.WriteString("s", "new", "3");
         }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        {
            const OtherProgramWriting other(path());
            try {
                w.write();
                ADD_FAILURE() << "no exception";
            } catch (const EIniFileException& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to %1: another program has been writing it for "
                                                      "more than 0.2 seconds (it holds the lock on %1.lock)")
                                           .arg(path()));
            }
            EXPECT_EQ(readFile(path()), original);
            EXPECT_EQ(ini.ReadString("s", "k", QString()), "1");
            EXPECT_FALSE(ini.ValueExists("s", "new"));
        }
        w.write();
        EXPECT_EQ(TIniFile(path()).ReadString("s", "k", QString()), "2");
        ini.WriteString("s", "k", "1");
        ini.DeleteKey("s", "new");
        ASSERT_EQ(readFile(path()), original);
    }
}

// Where the lock's file cannot be made or opened, a write goes on without it (and the
// place in the lock's name is left as it was); a lock file the user can only read (made
// by another user) still takes turns.
TEST_F(IniFileTest, AWriteGoesOnWhereTheLockCannotBeMade)
{
    const QString elsewhere = path("elsewhere");
    const struct {
        const char* name;
        std::function<bool(const QString& lock)> make;
    } places[] = {
        {"a lock file of no permissions",
         [](const QString& lock) {
             return writeFile(lock, QByteArray()) && ::chmod(QFile::encodeName(lock).constData(), 0) == 0;
         }},
        {"a folder in its place", [](const QString& lock) { return QDir().mkdir(lock); }},
        {"a link in its place", [&](const QString& lock) { return QFile::link(elsewhere, lock); }},
        {"a pipe in its place",
         [](const QString& lock) { return ::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0; }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const QString folder = path(QString::fromLatin1(place.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/Ormeta.INI";
        ASSERT_TRUE(place.make(file + ".lock"));
        TIniFile ini(file);
        {
            TIniFileUpdate batch(ini);
            ini.WriteString("s", "k", "1");
        }
        ini.WriteString("s", "k2", "2");
        EXPECT_EQ(readFile(file), QByteArray("[s]\r\nk=1\r\nk2=2\r\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(elsewhere));

    // Read-only to this user (root opens it for writing all the same).
    ASSERT_TRUE(writeFile(path() + ".lock", QByteArray()));
    ASSERT_EQ(::chmod(QFile::encodeName(path() + ".lock").constData(), 0444), 0);
    const ShortLockWait wait;
    TIniFile ini(path());
    {
        const OtherProgramWriting other(path(), true);
        try {
            ini.WriteString("s", "k", "1");
            ADD_FAILURE() << "no exception";
        } catch (const EIniFileException& e) {
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("(it holds the lock on %1.lock)").arg(path())))
                << e.Message().toStdString();
        }
    }
    ini.WriteString("s", "k", "1");
    EXPECT_EQ(readFile(path()), QByteArray("[s]\r\nk=1\r\n"));
}

// Where something was put in the place of the lock's file, the programs still take
// turns: a write waits while another program writes (a process of its own, held just
// before it replaces the file) and is refused after the wait, and the other program's
// keys and this one's all land. It went on at once, and the last writer's file won.
TEST_F(IniFileTest, APlantedLockStillMakesTheWritesTakeTurns)
{
    const QString elsewhere = path("elsewhere");
    const struct {
        const char* name;
        std::function<bool(const QString& lock)> make;
    } places[] = {
        {"a folder", [](const QString& lock) { return QDir().mkdir(lock); }},
        {"a pipe", [](const QString& lock) { return ::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0; }},
        {"a link", [&](const QString& lock) { return QFile::link(elsewhere, lock); }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const QString folder = path(QString::fromLatin1(place.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/Ormeta.INI";
        ASSERT_TRUE(writeFile(file, "[s]\r\nkept=1\r\n"));
        ASSERT_TRUE(place.make(file + ".lock"));
        OtherProgram other(file);
        {
            const ShortLockWait wait;
            TIniFile ini(file);
            try {
                ini.WriteString("s", "mine", "2");
                ADD_FAILURE() << "wrote while the other program was writing";
            } catch (const EIniFileException& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("another program has been writing it")))
                    << e.Message().toStdString();
            }
        }
        ASSERT_TRUE(other.finish());
        TIniFile ini(file);
        ini.WriteString("s", "mine", "2");
        EXPECT_EQ(readFile(file), QByteArray("[s]\r\nkept=1\r\nother=1\r\nmine=2\r\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

// A write that no lock can keep apart from the others' is refused, naming what could not
// be locked, and the file stays: here a folder its user may write but not read (so not
// lock), a folder in the lock file's place and a settings file its user may only write.
TEST_F(IniFileTest, AWriteThatCannotBeLockedAtAllSaysSoAndKeepsTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder its user cannot read is made for another user";
    constexpr uid_t kNobody = 65534;
    const QString folder = path("locked out");
    ASSERT_TRUE(QDir().mkpath(folder + "/Ormeta.INI.lock"));
    const QString file = folder + "/Ormeta.INI";
    ASSERT_TRUE(writeFile(file, "[s]\r\nk=1\r\n"));
    for (const QString& made : {folder, file})
        ASSERT_EQ(::chown(QFile::encodeName(made).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0200), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0300), 0);
    ASSERT_EQ(::setresuid(kNobody, kNobody, 0), 0);
    QString message;
    try {
        TIniFile(file).WriteString("s", "k", "2");
    } catch (const EIniFileException& e) {
        message = e.Message();
    }
    ASSERT_EQ(::setresuid(0, 0, 0), 0);
    EXPECT_EQ(message, QStringLiteral("Unable to write to %1: no other program can be kept from writing it meanwhile (no "
                                      "lock on %1: Permission denied)")
                           .arg(file));
    EXPECT_EQ(readFile(file), QByteArray("[s]\r\nk=1\r\n"));
}

// With a pipe in the place of the lock's file, programs writing at once keep each
// other's keys (of 5,000 keys, some 2,000 were lost).
TEST_F(IniFileTest, ProgramsWritingAtOnceBesideAPlantedLockKeepEachOthersKeys)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path() + ".lock").constData(), 0666), 0);
    ProgramsWriteAtOnce(path(), 2, 50, 25);
}

}  // namespace

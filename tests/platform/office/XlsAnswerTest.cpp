#include "platform/office/Workbook.h"
#include "platform/ui/Form.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An answer refused part-way leaves none of the sheets it named before the fault: the
// workbook holds sheets only when its reading succeeded.
TEST(XlsAnswer, ARefusedAnswerLeavesNoSheets)
{
    const struct {
        const char* what;
        QByteArray wire;
    } refused[] = {
        // found by the fuzz runs: an escape the answer never holds
        {"unknown escape", "ORMETAXLS 1\nS\tLoads\nC\t1\t1\ta\nC\t2\t1\t\xc4\x8d\\t\\f\nS\tSheet 2\nEND\n"},
        {"row 0", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nC\t0\t1\tb\nEND\n"},
        {"column not a number", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nC\t1\tB\tb\nEND\n"},
        {"three fields", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nC\t1\t1\nEND\n"},
        {"unknown item", "ORMETAXLS 1\nS\tA\nX\t1\nEND\n"},
        {"sheet name with a bad escape", "ORMETAXLS 1\nS\tA\nS\tB\\q\nEND\n"},
        {"error after sheets", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nE\tbroken\nEND\n"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        std::vector<std::pair<QString, office::SheetCells>> sheets{{u"stale"_s, office::SheetCells()}};
        QString error;
        EXPECT_FALSE(office::DecodeSheets(r.wire, sheets, &error));
        EXPECT_TRUE(sheets.empty());
    }
}

// A reader program of the test's own: a shell script doing `body`, in a folder of its own.
class ScriptedReader {
public:
    explicit ScriptedReader(const QByteArray& body)
    {
        const QString program = dir_.filePath(u"OrmetaXls"_s);
        EXPECT_TRUE(testsupport::writeFile(program, "#!/bin/sh\nulimit -c 0\n" + body + "\n"));
        EXPECT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        office::SetXlsReaderProgram(program);
    }
    ~ScriptedReader() { office::SetXlsReaderProgram(QString()); }
    ScriptedReader(const ScriptedReader&) = delete;
    ScriptedReader& operator=(const ScriptedReader&) = delete;

    // A workbook for it to read (the script does not look at it).
    QString Workbook()
    {
        const QString path = dir_.filePath(u"book.xls"_s);
        EXPECT_TRUE(testsupport::writeFile(path, QByteArray::fromHex("d0cf11e0a1b11ae1")));
        return path;
    }

private:
    QTemporaryDir dir_;
};

// The refusal gives the reader's own reason when it gives one, and says why when the
// reader was ended: by the system for its processor time (SIGXCPU past the soft limit,
// SIGKILL at the hard one), or otherwise as on a damaged file.
TEST(XlsAnswer, TheRefusalSaysWhyTheReaderEnded)
{
    const struct {
        const char* what;
        QByteArray script;
        QString error;  // after the workbook's name
    } cases[] = {
        {"processor time spent (soft limit)", "kill -XCPU $$", u" cannot be read (reading it takes longer than any workbook may)"_s},
        {"processor time spent (hard limit)", "kill -KILL $$", u" cannot be read (reading it takes longer than any workbook may)"_s},
        {"crashed", "kill -SEGV $$", u" cannot be read (the file is damaged)"_s},
        {"half an answer", "printf 'ORMETAXLS 1\\nS\\tA\\n'", u" cannot be read (the file is damaged)"_s},
        {"its own reason", "printf 'ORMETAXLS 1\\nE\\tThe workbook \"%s\" cannot be read (its sheets are damaged)\\nEND\\n' \"$1\"; exit 1",
         u" cannot be read (its sheets are damaged)"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedReader reader(c.script);
        const QString book = reader.Workbook();
        office::Workbook workbook;
        EXPECT_EQ(workbook.Open(book), u"The workbook \""_s + book + u"\""_s + c.error);
        EXPECT_TRUE(workbook.SheetNames().isEmpty());
    }
}

// While the reader works, the thread that asked goes on handling its events (a timer runs,
// as the windows' repainting does) under a busy cursor, which goes back when the answer is in.
TEST(XlsAnswer, TheWaitForTheReaderLetsEventsRun)
{
    ScriptedReader reader("sleep 1; printf 'ORMETAXLS 1\\nS\\tLoads\\nC\\t1\\t1\\tx\\nEND\\n'");
    const QString book = reader.Workbook();
    ::Screen->SetCursor(crDefault);
    int ticks = 0;
    std::vector<TCursor> cursors;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        cursors.push_back(::Screen->Cursor());
    });
    timer.start(50);
    office::Workbook workbook;
    EXPECT_EQ(workbook.Open(book), QString());
    EXPECT_EQ(workbook.SheetNames(), QStringList{u"Loads"_s});
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(std::count(cursors.begin(), cursors.end(), crHourGlass), std::ptrdiff_t(cursors.size()));
    EXPECT_EQ(::Screen->Cursor(), crDefault);
}

}  // namespace

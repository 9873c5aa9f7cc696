// Every kind of save on a disk that fills up while the file is written: the old file stays
// whole, no temporary is left, and what the user is told keeps its own text and ends with
// the system's reason. Each save runs in a child process whose files may not grow past a
// few bytes, so that the disk refuses the rest ("File too large").
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/pages/GeneralPage.h"
#include "chart/engine/Chart.h"
#include "chart/io/DuzStore.h"
#include "chart/series/Palette3D.h"
#include "chart/support/RenderFixture.h"
#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/ProjectFile.h"
#include "core/ResultsFile.h"
#include "core/ValueStream.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm28.h"
#include "engine/ModelLibrary.h"
#include "engine/Optimisation.h"
#include "engine/OptimWindow.h"
#include "platform/metafile/MetafileWriter.h"
#include "platform/office/Office.h"
#include "platform/profile/IniFile.h"
#include "platform/sys/SafeSave.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/PrvotniData.h"
#include "support/TestSupport.h"
#include "ui/ChartBridge.h"
#include "ui/HistogramFileWriter.h"
#include "ui/OfficeHandOver.h"
#include "ui/PictureExport.h"
#include "ui/ResultReport.h"
#include "ui/ThreeClasses.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Files in the child may grow to this many bytes: every save below writes more.
constexpr qint64 kRoom = 64;

// The message dialogs of the save, answered Yes (the overwrite question) and OK.
struct Answers {
    Answers() { dialogs.defaultMessageAnswer = 6; }
    // Queues the path that the next file dialog hands back. It has to be called before the save
    // starts, because the script is read while the save runs.
    void file(const QString& path) { dialogs.fileAnswers.push_back({true, path, {}, 1}); }
    // A save may put the overwrite question first, so the last box is the one that tells the
    // outcome. With no box at all the placeholder text comes back, which keeps back() off an empty
    // list and makes the head comparison fail with something readable.
    QString lastMessage() const
    {
        const auto shown = dialogs.messages();
        return shown.empty() ? u"(no message)"_s : shown.back().text;
    }
    Dialogs::ScriptedResponder dialogs;
    // The guard holds the address of `dialogs` and must stay declared after it: members are
    // destroyed in reverse order, so the guard goes while the responder still exists.
    Dialogs::ResponderGuard guard{&dialogs};
};

// The text of what `save` throws; "saved" when it throws nothing.
QString thrown(const std::function<void()>& save)
{
    try {
        save();
    } catch (const std::exception& e) {
        // Catches what derives from std::exception and reads its text as UTF-8, so names with
        // accents survive. An exception of another type would pass through to the caller.
        return QString::fromUtf8(e.what());
    }
    return u"saved"_s;
}

// Called from the saves that need the main window's grids or check boxes. The window is not
// deleted here: it is made in the child process, so it ends with that process and the Form1 of the
// test process is not touched.
void mainWindow()
{
    Form1 = new TForm1(nullptr);
}

// A chart with a few points, so that every picture and file of it is more than a few bytes.
duz::TChart* smallChart()
{
    duz::charttest::EnsureChartEnvironment();
    auto* chart = new duz::TChart();
    chart->SetBounds(0, 0, 120, 90);
    return chart;
}

// One row of the table. `save` runs in the child and its text is brought back, while `head` is
// called afterwards in the test process. A head can therefore be built from the folder and path
// alone, not from anything the save has set up.
struct SaveKind {
    const char* name;
    // An empty name gives an empty path: no old file is laid down beforehand, and the checks on
    // the old file and on temporaries are skipped.
    const char* file;  // the file the save replaces; empty when it writes a new one
    // The message's own text before the reason, for the folder and the file's full path.
    std::function<QString(const QString& folder, const QString& path)> head;
    // Runs the save in the child and returns what the user was told.
    std::function<QString(const QString& folder, const QString& path)> save;
};

// The heads of the messages: the save layer's text naming the file; the value files'
// stream error before it; the catalogue's "cannot write" text with a name.
QString writeFailure(const QString&, const QString& path) { return SafeSave::ErrorText(path, QString()); }
QString streamFailure(const QString&, const QString& path)
{
    // The empty reason passed to ErrorText leaves just the part before the reason. A head must
    // stop exactly there, since the test cuts off head.size() characters and expects the reason to
    // follow at once.
    return valuestream::kStreamWriteError + u"\r\n\r\n"_s + SafeSave::ErrorText(path, QString());
}
// The blank line belongs to the head; without it the remainder would begin with line breaks
// instead of the reason.
QString cannotWrite(const QString& name) { return TextCisAndName(88, name) + u"\r\n\r\n"_s; }

// A new row must write more than kRoom bytes, or nothing is refused, and must return the text the
// user gets: the last dialog where the save reports by message box, the exception's text where it
// throws.
const SaveKind kSaveKinds[] = {
    {"project", "p.dAN",
     [](const QString&, const QString& path) { return cannotWrite(QDir::toNativeSeparators(path)); },
     [](const QString&, const QString& path) {
         Answers a;
         mainWindow();
         Project().CelRowM = 1;
         Form1->StrGrModel->SetCells(1, 1, u"M1"_s);
         Form1->StrGrModel->SetCells(2, 1, u"R-E"_s);
         a.file(path);
         UlozProjekt();
         return a.lastMessage();
     }},
    {"results", "r.Vys", streamFailure,
     [](const QString&, const QString& path) {
         Answers a;
         Project().CelRowM = 1;
         a.file(path);
         UlozVysledky();
         return a.lastMessage();
     }},
    {"divided-run part", "run.run1", streamFailure,
     [](const QString&, const QString& path) {
         return thrown([&] {
             // 200 characters are more than the 64 bytes allowed even at one byte each, so the
             // limit is hit whatever the encoding adds.
             valuestream::WriteTransientFile(path, [](TValueWriter& w) { w.WriteString(QString(200, u'p')); });
         });
     }},
    {"settings", "Ormeta.INI", writeFailure,
     [](const QString&, const QString& path) {
         return thrown([&] { TIniFile(path).WriteString(u"s"_s, u"k"_s, QString(200, u'v')); });
     }},
    {"journal", "",
     [](const QString& folder, const QString&) {
         // The row has no file name, so its path is empty and the journal's full name is put
         // together from the folder.
         return u"I/O Error journalu : "_s + QDir(folder).absoluteFilePath(u"Journal.txt"_s) + u"\r\n\r\n"_s;
     },
     [](const QString& folder, const QString&) {
         Answers a;
         mainWindow();
         // The folder and the check box are set before ZahajJournal, so that the journal goes to
         // the temporary folder named in the head.
         SetJournalFolder(folder);
         Form1->Journal->SetChecked(true);
         ZahajJournal();  // the header is more than the disk takes
         return a.lastMessage();
     }},
    {"histogram", "h.dis", [](const QString&, const QString&) { return cannotWrite(u"h.dis"_s); },
     [](const QString& folder, const QString& path) {
         Answers a;
         Project().HisPathNameHelp = folder;
         uitest::ThreeClasses().IntoChartBuffer();
         a.file(path);
         UlozHistClick();
         return a.lastMessage();
     }},
    {"result report", "r.txt", [](const QString&, const QString&) { return cannotWrite(u"r.txt"_s); },
     [](const QString& folder, const QString& path) {
         Answers a;
         Application->CreateForm(Form2);
         Application->CreateForm(Form20);
         InstallResultReport();
         Project().HisPathNameHelp = folder;
         Project().GrafTiskPathName = folder;
         uitest::ThreeClasses().IntoChartBuffer();
         Form2->StringGrid1->SetCells(1, 4, u"  1000.00000"_s);
         a.file(path);
         UlozVyslClick();
         return a.lastMessage();
     }},
    {"chart picture", "c.bmp", writeFailure,
     [](const QString&, const QString& path) {
         Answers a;
         duz::charttest::EnsureChartEnvironment();
         InstallChartBridge();
         auto* slot = new TChartSlot();
         slot->SetBounds(0, 0, 120, 90);
         SaveChartBitmap(slot, path);
         return a.lastMessage();
     }},
    {"office hand-over", "",
     [](const QString& folder, const QString&) { return cannotWrite(folder); },
     [](const QString& folder, const QString&) {
         Answers a;
         office::SetHandOverFolder(folder);
         OtevriWordClick();
         return a.lastMessage();
     }},
    {"optimisation protocol", "o.txt", writeFailure,
     [](const QString&, const QString& path) {
         Answers a;
         OptimWindow().cell(2, 0) = u"64"_s;
         // Four lines of 40 characters make 160, again past the 64 bytes without counting line
         // ends.
         for (int i = 0; i < 4; ++i)
             AddProtocol(QString(40, u'o'));
         a.file(path);
         SaveOptimClick();
         return a.lastMessage();
     }},
    {"model library source", "m.dpr",
     [](const QString&, const QString& path) { return cannotWrite(path); },
     [](const QString& folder, const QString& path) {
         Answers a;
         mainWindow();
         Project().Typ_DLL = 1;
         Project().DLLPathName = folder;
         // The grids get their sizes before cells are filled, and the model row Y, A is entered
         // twice below: in the project's table and in the grid on the form.
         Form1->StringGrid3->SetRowCount(5);
         Form1->StringGrid3->SetColCount(2);
         Form1->StrGrModel->SetRowCount(31);
         Form1->StrGrModel->SetColCount(3);
         ProjectData& p = Project();
         p.CelRowM = 1;
         p.PoleModel[1][1] = u"Y"_s;
         p.PoleModel[1][2] = u"A"_s;
         Form1->StrGrModel->SetCells(1, 1, u"Y"_s);
         Form1->StrGrModel->SetCells(2, 1, u"A"_s);
         // The count is raised first, so the variable goes into a new row after the existing ones;
         // with none before, it becomes row 1. It carries the name A that the model row uses.
         p.PoleProm[++p.CelRowP][1] = u"A"_s;
         Prevod_Do_DLL();
         a.file(path);
         UlozVypProcDLL();
         return a.lastMessage();
     }},
    {"raw data", "d.txt", [](const QString&, const QString&) { return cannotWrite(QString()); },
     [](const QString&, const QString& path) {
         Answers a;
         Form28 = new TForm28(nullptr);
         // Thirty lines of three characters are 90 characters before any line ends, which is over
         // the limit.
         for (int i = 0; i < 30; ++i)
             Form28->Memo1->Lines()->Add(u"1,5"_s);
         a.file(path);
         BSaveClick();
         return a.lastMessage();
     }},
    {"chart file", "c.duz", writeFailure,
     [](const QString&, const QString& path) {
         return thrown([&] { SaveChartToFile(smallChart(), path, true, false); });
     }},
    {"chart bitmap", "b.bmp", writeFailure,
     [](const QString&, const QString& path) { return thrown([&] { smallChart()->SaveToBitmapFile(path); }); }},
    {"chart metafile", "m.emf", writeFailure,
     [](const QString&, const QString& path) { return thrown([&] { smallChart()->SaveToMetafileEnh(path); }); }},
    {"metafile", "w.wmf", writeFailure,
     [](const QString&, const QString& path) {
         const Metafile::MetafileDevice device(40, 30, false);
         QString error;
         // The device reports failure by its return value and `error` instead of throwing, so the
         // result is turned into the same form that thrown() gives.
         return device.save(path, &error) ? u"saved"_s : error;
     }},
    {"3D palette", "p3.txt", writeFailure,
     [](const QString&, const QString& path) {
         duz::TChart* chart = smallChart();
         auto* series = new duz::TCustom3DPaletteSeries(chart);
         for (int i = 0; i < 10; ++i)
             series->AddPalette(i * 1.5, TColor(0x10101 * i));
         return thrown([&] { series->SavePaletteToFile(path); });
     }},
    {"colour palette", "cp.txt", writeFailure,
     [](const QString&, const QString& path) {
         duz::TChart* chart = smallChart();
         auto* page = new duz::TFormDuzGeneral(nullptr, chart);
         page->Show();
         return thrown([&] { page->SavePalette(path); });
     }},
    {"data export", "x.txt", writeFailure,
     [](const QString&, const QString& path) {
         // A local export whose text is fixed at 200 characters, so the size does not depend on a
         // chart's contents.
         struct Text : duz::TDuzExportData {
             QString AsString() override { return QString(200, u'x'); }
         } text;
         return thrown([&] { text.SaveToFile(path); });
     }},
};

// For each kind: lay down an old file, run the save in the limited child, then compare the text
// brought back and look at what is left in the folder. Expectations do not stop the loop, so one
// failing kind still lets the later ones run.
TEST(RefusedSaves, EverySaveKeepsTheOldFileAndSaysWhy)
{
    // The reason is taken from the system for EFBIG, not written out, because its wording depends
    // on the platform and the locale.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QByteArray old = "old";
    for (const SaveKind& kind : kSaveKinds) {
        SCOPED_TRACE(kind.name);
        // A fresh folder for each kind, removed at the end of the pass, so files left by one save
        // cannot be mistaken for those of the next.
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QString name = QString::fromLatin1(kind.file);
        const QString path = name.isEmpty() ? QString() : QDir(folder).filePath(name);
        if (!path.isEmpty())
            ASSERT_TRUE(testsupport::writeFile(path, old));

        const QString told = testsupport::SaveWithFileSizeLimit(kRoom, [&] { return kind.save(folder, path); });

        const QString head = kind.head(folder, path);
        EXPECT_TRUE(told.startsWith(head)) << told.toStdString() << "\n  begins otherwise than\n" << head.toStdString();
        // The reason must start right after the head, though more text may follow it. For "h.dis"
        // that is the catalogue's text with the name, a blank line, then the system's words. If
        // the head already differs, this position means nothing and the check above is the one to
        // read.
        EXPECT_TRUE(told.mid(head.size()).startsWith(reason)) << told.toStdString();
        if (path.isEmpty())
            continue;
        EXPECT_EQ(testsupport::readFile(path), old);
        // Hidden entries are listed too, because a temporary whose name starts with a dot would
        // otherwise be missed on Unix.
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(SafeSave::IsTemporaryOf(entry, name)) << entry.toStdString();
    }
}

}  // namespace

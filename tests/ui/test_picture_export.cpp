// Chart pictures: the chart place's real chart to the clipboard, to bitmap, metafile and
// JPEG files read back here; the save command's dialogs, overwrite question, proposed
// names and journal line; no temporary file and the start folder current again however
// the command ends; the screen copy of a window.
#include "chart/canvas/Bitmap.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/series/HistogramSeries.h"
#include "chart/support/RenderFixture.h"
#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "platform/metafile/MetafileReader.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/TestSupport.h"
#include "platform/sys/Seam.h"
#include "ui/ProgramSeams.h"
#include "ui/ChartBridge.h"
#include "ui/PictureExport.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The thresholds leave room for what JPEG compression and metafile rendering do to a pure red:
// (254, 0, 0) or (230, 40, 35) passes, while (200, 90, 0) fails on green. An exact comparison with
// clRed would fail on lossy pictures.
bool nearRed(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80;
}

// Every test starts from the same state: three empty folders under a temporary one, a 400 by 300
// chart with four red bars, four target menu items, and a responder that answers dialogs from
// queues and records what was asked. The current folder is shared by the whole process, so SetUp
// notes it and TearDown puts it back.
class PictureExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        duz::charttest::EnsureChartEnvironment();
        InstallChartBridge();
        ResetProjectData();
        oldCurrent = QDir::currentPath();
        QDir(dir.path()).mkpath(QStringLiteral("start"));
        QDir(dir.path()).mkpath(QStringLiteral("graphs"));
        QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
        // The tests expect this folder to be current again when a save command ends; the next
        // line's folder is the one the file dialog must open in.
        Project().HisPathNameHelp = start();
        Project().GrafTiskPathName = graphs();
        QDir::setCurrent(start());

        slot = new TChartSlot();
        slot->SetBounds(0, 0, 400, 300);
        // Flat bars keep the pixel that barPoint() works out from the axes inside the drawn bar.
        ChartIn(slot)->SetView3D(false);
        series = NewHistogramSeries(nullptr, QStringLiteral("Serie1"));
        series->SetParentChart(slot);
        // The bars get the heights 2, 3, 4 and 5; barPoint() relies on the third one being 4.
        for (int i = 0; i < 4; ++i)
            series->AddY(2 + i, QString(), clRed);

        // The loop variable is a reference to the pointer, so the new items land in the array
        // itself.
        for (TMenuItem*& item : items)
            item = new TMenuItem();
        // Tests that never call target() therefore run with the clipboard as their target.
        items[0]->SetChecked(true);
    }
    // The series goes before the chart place it was put into, and the bridge after both. A test
    // that has handed the slot to a window sets it to null, and deleting null does nothing.
    void TearDown() override
    {
        series.reset();
        delete slot;
        for (TMenuItem* item : items)
            delete item;
        UninstallChartBridge();
        // This leaves the temporary folder before the member dir deletes it, which happens after
        // TearDown.
        QDir::setCurrent(oldCurrent);
    }

    QString start() const { return dir.filePath(QStringLiteral("start")); }
    QString graphs() const { return dir.filePath(QStringLiteral("graphs")); }
    QString elsewhere() const { return dir.filePath(QStringLiteral("elsewhere")); }

    // Ticks one target (0 clipboard, 1 bitmap, 2 metafile, 3 JPEG) as the menu leaves it.
    void target(int index)
    {
        for (int i = 0; i < 4; ++i)
            items[i]->SetChecked(i == index);
    }
    // Queues the answer for one file dialog. An empty name stands for Cancel, since accepted is
    // then false.
    void answerFile(const QString& file)
    {
        Dialogs::FileAnswer a;
        a.accepted = !file.isEmpty();
        a.fileName = file;
        responder.fileAnswers.push_back(a);
    }
    // The save command as a window runs it, started from another current folder (a file
    // dialog may have moved it).
    void runCommand(int caption = 1, const QString& proposed = QStringLiteral("beam"))
    {
        // Without this move, a later check that the start folder is current would pass even if the
        // command never restored it.
        QDir::setCurrent(elsewhere());
        SaveChartPicture({slot, {items[0], items[1], items[2], items[3]}, QString(), proposed, caption});
    }
    // The middle of the lower half of the third bar, in chart coordinates.
    QPoint barPoint()
    {
        // The third bar has index 2 and the value 4, so a point at the value 2.0 lies below its
        // top and clear of the edge. The visible index range is worked out before the positions
        // are asked for.
        duz::THistogramSeries* s = DuzSeriesOf(series.get());
        s->CalcFirstLastVisibleIndex();
        return {s->CalcXPos(2), s->GetVertAxis()->CalcYPosValue(2.0)};
    }
    QStringList filesIn(const QString& folder) const
    {
        // Hidden files are listed too, so a temporary file with a dotted name would be noticed.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    QString oldCurrent;
    TChartSlot* slot = nullptr;
    std::unique_ptr<IHistogramSeries> series;
    TMenuItem* items[4] = {};
    // The guard below takes the responder's address, so the responder must be declared first: it
    // is then built before the guard and destroyed after it. The same holds for charts and
    // chartsSeam.
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
    // The source windows reach the real charts as in the program.
    ProgramSourceCharts charts;
    SeamGuard<ISourceCharts> chartsSeam{&charts};
};

// Runs the whole command once for each file type, checks what the dialog was given, then decodes
// the file and looks for the red bar at its expected pixel.
TEST_F(PictureExportTest, FileTargetsWriteTheChartThatReadsBack)
{
    struct Case {
        int target;
        const char* ext;
    };
    for (const Case c : {Case{1, "bmp"}, Case{2, "wmf"}, Case{3, "jpg"}}) {
        SCOPED_TRACE(c.ext);
        // The record is emptied for each pass, so the count of one below belongs to this file type
        // alone.
        responder.asked.clear();
        const QString file = dir.filePath(QStringLiteral("chart.") + QLatin1String(c.ext));
        target(c.target);
        answerFile(file);
        runCommand();

        ASSERT_EQ(responder.asked.size(), 1u);  // the file dialog only: nothing to overwrite
        const Dialogs::FileRequest& r = responder.asked[0].file;
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.defaultExt, QLatin1String(c.ext));
        // Each %1 takes the extension, so the bitmap case expects "Distributions Files
        // (*.bmp)|*.bmp|All files (*.*)|*.*".
        EXPECT_EQ(r.filter, QStringLiteral("Distributions Files (*.%1)|*.%1|All files (*.*)|*.*").arg(c.ext));
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_EQ(r.initialDir, graphs());
        EXPECT_EQ(r.fileName, QStringLiteral("beam"));

        QImage back;
        if (c.target == 1) {
            back = QImage(file);
        } else if (c.target == 2) {
            const QByteArray bytes = readFile(file);
            // The placeable header carries the picture's bounds, which a bare WMF lacks.
            EXPECT_EQ(Metafile::DetectFormat(bytes), Metafile::Format::PlaceableWmf);
            back = Metafile::Render(bytes);
        } else {
            back = duz::DecodeJpeg(readFile(file));
        }
        // Fatal, because the pixel checks below need a decoded image.
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), QSize(400, 300));
        const QPoint p = barPoint();
        EXPECT_TRUE(nearRed(back.pixel(p))) << std::hex << back.pixel(p);
        EXPECT_EQ(QDir::currentPath(), start());
        // The chart file itself goes to the parent folder, so anything found in these two is a
        // leftover of the command.
        EXPECT_TRUE(filesIn(start()).isEmpty());
        EXPECT_TRUE(filesIn(elsewhere()).isEmpty());
    }
}

TEST_F(PictureExportTest, EnhancedMetafileByItsExtension)
{
    const QString file = dir.filePath(QStringLiteral("chart.emf"));
    ASSERT_TRUE(SaveChartMetafile(slot, file));
    const QByteArray bytes = readFile(file);
    EXPECT_EQ(Metafile::DetectFormat(bytes), Metafile::Format::Emf);
    const QImage back = Metafile::Render(bytes);
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(nearRed(back.pixel(barPoint())));
}

// Both files show the same chart, so the quality setting alone accounts for the difference in
// size.
TEST_F(PictureExportTest, JpegQualityShowsInTheFileSize)
{
    const QString low = dir.filePath(QStringLiteral("low.jpg"));
    const QString high = dir.filePath(QStringLiteral("high.jpg"));
    ASSERT_TRUE(SaveChartJpeg(slot, low, 10));
    ASSERT_TRUE(SaveChartJpeg(slot, high, 95));
    EXPECT_LT(readFile(low).size(), readFile(high).size());
}

TEST_F(PictureExportTest, TargetMenuKeepsExactlyOneItemTicked)
{
    const srcwin::ExportItems targets{items[0], items[1], items[2], items[3]};
    // Ticking the metafile first makes the reset visible: wiring has to move the tick back to the
    // clipboard.
    target(2);
    WirePictureTargets(targets);
    EXPECT_TRUE(items[0]->Checked());  // the clipboard at start
    struct Case {
        int ticked, clicked, expected;
    };
    // Clicking an unticked item moves the tick to it, as in {0, 2, 2}. Clicking the ticked one
    // takes its tick away, and another target must step in: the clipboard for files, {2, 2, 0},
    // and the bitmap for the clipboard, {0, 0, 1}.
    const Case cases[] = {{0, 0, 1}, {0, 2, 2}, {2, 2, 0}, {3, 1, 1}, {1, 1, 0}, {1, 3, 3}};
    for (const Case& c : cases) {
        target(c.ticked);
        items[c.clicked]->Click();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(items[i]->Checked(), i == c.expected)
                << "ticked " << c.ticked << ", clicked " << c.clicked << ", item " << i;
    }
}

TEST_F(PictureExportTest, ClipboardTargetCopiesTheChartWithoutADialog)
{
    // An image left by an earlier test would otherwise pass for this one's result.
    QGuiApplication::clipboard()->clear();
    runCommand();
    EXPECT_TRUE(responder.asked.empty());
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_TRUE(nearRed(image.pixel(barPoint())));
    EXPECT_EQ(QDir::currentPath(), start());
}

TEST_F(PictureExportTest, DeclinedOverwriteOrCancelledDialogChangesNothing)
{
    struct Case {
        int target;
        const char* ext;
        int caption;
        bool cancel;
    };
    // The caption numbers vary between 1 and 4 to show that the question's title follows the
    // request and is not fixed.
    const Case cases[] = {{1, "bmp", 1, false}, {2, "wmf", 4, false}, {3, "jpg", 1, false},
                          {1, "bmp", 1, true},  {2, "wmf", 1, true},  {3, "jpg", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ext) + (c.cancel ? " cancelled" : " declined"));
        responder.asked.clear();
        const QString file = dir.filePath(QStringLiteral("old.") + QLatin1String(c.ext));
        ASSERT_TRUE(writeFile(file, "old"));
        target(c.target);
        answerFile(c.cancel ? QString() : file);
        // Queued for the cancelled cases as well, where no question may come up; the unused answer
        // is removed below so that it cannot answer a later pass.
        responder.messageAnswers.push_back(Dialogs::mrNo);
        runCommand(c.caption);

        EXPECT_EQ(readFile(file), QByteArray("old"));
        EXPECT_EQ(QDir::currentPath(), start());
        EXPECT_TRUE(filesIn(start()).isEmpty());
        EXPECT_TRUE(filesIn(elsewhere()).isEmpty());
        const std::vector<Dialogs::MessageRequest> asked = responder.messages();
        if (c.cancel) {
            EXPECT_TRUE(asked.empty());
            responder.messageAnswers.clear();
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].caption, TextCis(c.caption));
            EXPECT_TRUE(asked[0].text.contains(file));
            // Yes is the preset button, so keeping the file takes a deliberate No.
            EXPECT_EQ(asked[0].defaultResult, Dialogs::mrYes);
        }
    }
}

TEST_F(PictureExportTest, ConfirmedOverwriteReplacesTheFile)
{
    const QString file = dir.filePath(QStringLiteral("old.jpg"));
    ASSERT_TRUE(writeFile(file, "old"));
    target(3);
    answerFile(file);
    responder.messageAnswers.push_back(Dialogs::mrYes);
    runCommand();
    // The text "old" is no JPEG, so a picture of the chart's size proves that the content was
    // replaced.
    const QImage back = duz::DecodeJpeg(readFile(file));
    EXPECT_EQ(back.size(), QSize(400, 300));
}

TEST_F(PictureExportTest, FailedSaveIsReportedNotPassedOffAsDone)
{
    // The name ends in a dot; each call adds its own extension. The folders in it do not exist, so
    // the file cannot be created.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/chart."));
    responder.defaultMessageAnswer = Dialogs::mrOk;
    EXPECT_FALSE(SaveChartBitmap(slot, missing + QStringLiteral("bmp")));
    EXPECT_FALSE(SaveChartMetafile(slot, missing + QStringLiteral("wmf")));
    EXPECT_FALSE(SaveChartJpeg(slot, missing + QStringLiteral("jpg"), 80));
    EXPECT_FALSE(ConvertBitmapToJpeg(dir.filePath(QStringLiteral("none.bmp")), dir.filePath(QStringLiteral("x.jpg")), 80));
    // A plain control holds no chart, so this save must fail although its folder is writable.
    TControl notAChart;
    EXPECT_FALSE(SaveChartBitmap(&notAChart, dir.filePath(QStringLiteral("x.bmp"))));
    const auto messages = responder.messages();
    // Five failing calls, one error message for each.
    ASSERT_EQ(messages.size(), 5u);
    for (const auto& m : messages) {
        EXPECT_EQ(m.type, Dialogs::mtError);
        EXPECT_FALSE(m.text.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.jpg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.bmp"))));
}

TEST_F(PictureExportTest, BitmapConvertedToJpeg)
{
    const QString bmp = dir.filePath(QStringLiteral("chart.bmp"));
    const QString jpg = dir.filePath(QStringLiteral("chart.jpg"));
    ASSERT_TRUE(SaveChartBitmap(slot, bmp));
    ASSERT_TRUE(ConvertBitmapToJpeg(bmp, jpg, 80));
    const QImage back = duz::DecodeJpeg(readFile(jpg));
    EXPECT_EQ(back.size(), QSize(400, 300));
    EXPECT_TRUE(nearRed(back.pixel(barPoint())));
}

// Adds the main window, whose grid supplies the proposed names and whose Journal item switches the
// journal on. The base SetUp runs first and the base TearDown last, so the window lives entirely
// within the chart set-up.
class PictureCommandOnMainWindow : public PictureExportTest {
protected:
    void SetUp() override
    {
        PictureExportTest::SetUp();
        ResetApplication();
        Application->CreateForm(Form1);
    }
    void TearDown() override
    {
        // Closes the journal even when a test stopped at an assertion halfway, before its folder
        // is deleted.
        ZavriJournal();
        delete Form1;
        // Form1 is a global, so it must not keep pointing at the deleted window.
        Form1 = nullptr;
        ResetApplication();
        PictureExportTest::TearDown();
    }
};

TEST_F(PictureCommandOnMainWindow, ProposedNameFromTheProjectOrResultsFile)
{
    struct Case {
        const char* project;
        const char* results;
        int fallback;
        bool resultsToo;
        QString expected;
    };
    // The project name wins over the results name and keeps its folder. The name is cut at its
    // first dot, so "nosnik.v2.orm" gives "nosnik". The results file counts only when resultsToo
    // is set; otherwise the numbered catalogue text is proposed.
    const Case cases[] = {
        {"C:/Projekty/nosnik.orm", "vysledky.vys", 200, true, QStringLiteral("C:/Projekty/nosnik")},
        {"nosnik.v2.orm", "", 200, true, QStringLiteral("nosnik")},
        {"nosnik", "vysledky.vys", 200, true, QString()},  // no "." in the name: nothing left
        {"", "vysledky.vys", 200, true, QStringLiteral("vysledky")},
        {"", "vysledky.vys", 302, false, TextCis(302)},
        {"", "", 200, true, TextCis(200)},
        {"", "", 305, false, TextCis(305)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " | " + c.results);
        // Cells are addressed by column, then row: the project name is in row 0, the results name
        // in row 1.
        Form1->StringGrid3->SetCells(1, 0, QString::fromUtf8(c.project));
        Form1->StringGrid3->SetCells(1, 1, QString::fromUtf8(c.results));
        EXPECT_EQ(ProposedPictureName(c.fallback, c.resultsToo), c.expected);
    }
}

TEST_F(PictureCommandOnMainWindow, CommandsWriteTheirJournalLines)
{
    SetJournalFolder(dir.path());
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    // The clipboard is ticked here, so the command runs through without a file dialog.
    SaveChartPicture({slot, {items[0], items[1], items[2], items[3]}, QStringLiteral("Křivka trvání   : Uložení grafu"),
                      QString(), 1});
    ScreenCopy(slot);
    ZavriJournal();
    const QString journal = QString::fromUtf8(readFile(dir.filePath(QStringLiteral("Journal.txt"))));
    const qsizetype save = journal.indexOf(QStringLiteral("Křivka trvání   : Uložení grafu"));
    const qsizetype copy = journal.indexOf(QStringLiteral("Graf Histogramu : Kopie obrazovky"));
    EXPECT_GE(save, 0);
    // indexOf gives -1 for a missing text, so this check covers both the presence of the copy line
    // and its order.
    EXPECT_GT(copy, save);
}

TEST_F(PictureExportTest, WindowAndScreenCopiesReachTheClipboard)
{
    // Without a window on screen there is nothing to copy.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(CopyWindowToClipboard(slot));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    InstallQtPeers();
    auto* form = new TForm();
    form->SetBounds(0, 0, 500, 400);
    auto* button = new TButton(form);
    button->SetParent(form);
    // From here on the window owns the chart place and deletes it with itself.
    slot->SetParent(form);
    ShowWithPeers(form);
    EXPECT_TRUE(CopyWindowToClipboard(button));
    const QImage image = QGuiApplication::clipboard()->image();
    // The image is measured in device pixels: at a ratio of 2, a 500 by 400 window gives 1000 by
    // 800. The button was passed, yet its whole window is copied.
    EXPECT_EQ(image.size(), WidgetOf(form)->window()->size() * WidgetOf(form)->devicePixelRatioF());

    // The screen copy: the whole screen the window is on, as Print Screen takes it.
    QGuiApplication::clipboard()->clear();
    ScreenCopy(button);
    const QImage screen = QGuiApplication::clipboard()->image();
    QScreen* shown = WidgetOf(form)->window()->screen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(screen.size(), shown->geometry().size() * shown->devicePixelRatio());
    // Released by hand, because deleting the window takes the chart place away before TearDown
    // would reset the series.
    series.reset();
    slot = nullptr;  // goes with its window
    delete form;
    UninstallQtPeers();
}

}  // namespace

// The picture viewer: its configuration file, its languages, opening each kind of
// picture, broken files and the window commands. The frame runs headless; the open
// dialog and messages are answered by a script.
#include "viewer/MDIChild.h"
#include "viewer/MainForm.h"
#include "viewer/PictureView.h"

#include "platform/metafile/MetafileFixtures.h"
#include "platform/ui/Dialogs.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace viewer_test {
using namespace metafixtures;

namespace {

// Drives the viewer's main frame as a user would and looks at the children, texts and messages
// that result. Pictures are encoded in memory, written to a temporary home and opened through the
// open command, whose dialog takes the next scripted answer. The configuration file is read when a
// frame is built and written when it closes, so a test that prepares one must write it before
// makeForm. The scripted responder also records each question, which is how the tests see error
// messages.
const QString kIndent(50, QLatin1Char(' '));
// Built from kIndent, which must stay defined above: constants in one file are initialised in the
// order they are written.
const QString kEnglishCaption = kIndent + QStringLiteral("V i e w  f i l e s      ( type : bmp, ico, emf, wmf )");
const QString kCzechCaption = kIndent + QStringLiteral("L u m e n a r      ( typů : bmp, ico, emf, wmf )");
const QColor kRed(255, 0, 0);

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so the picture never touches the disk here.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray bitmapFile(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kRed);
    return encoded(image, "BMP");
}

QByteArray iconFile(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // Blue, partly transparent: the icon exercises an alpha channel and has no red for the colour
    // check to find.
    image.fill(QColor(0, 0, 255, 200));
    return encoded(image, "ICO");
}

// 240 x 120 pixels with a red rectangle over its left half.
QByteArray emfFile()
{
    // The frame is in hundredths of a millimetre: 6350 is 63.5 mm or 2.5 inches, which is 240
    // pixels at 96 per inch, and 3175 gives 120.
    EmfBuilder emf(QRect(0, 0, 6350, 3175));
    emf.createBrush(1, kRed);
    emf.select(1);
    emf.selectStock(8);
    // Drawn in pixels, unlike the frame: 120 of the 240 across and the full height.
    emf.rectangle(0, 0, 120, 120);
    return emf.finish();
}

// 192 x 96 pixels with a red rectangle over its left half.
QByteArray wmfFile()
{
    // Here 15 units make one pixel: 2880 / 15 = 192 and 1440 / 15 = 96.
    WmfBuilder wmf(QRect(0, 0, 2880, 1440));
    wmf.setWindowOrg(0, 0);
    wmf.setWindowExt(2880, 1440);
    wmf.createBrush(kRed);
    // A WMF numbers its objects by order of creation, so the brush is 0 and the pen below is 1;
    // swapping the create calls would swap the selections. The EMF above names its index itself.
    wmf.select(0);
    wmf.createPen(5, 0, QColor(0, 0, 0));
    wmf.select(1);
    wmf.rectangle(0, 0, 1440, 1440);
    return wmf.finish();
}

void deleteClosedWindows()
{
    // Without a running event loop, processEvents alone does not carry out deleteLater, so the
    // deferred deletions are sent explicitly before the rest.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class ViewerTest : public ::testing::Test {
protected:
    // Error messages are answered with OK by default, so tests need to script only the file
    // dialog.
    ViewerTest() { dialogs.defaultMessageAnswer = Dialogs::mrOk; }

    // The same path on each call, so a second frame in one test reads what the first one wrote.
    QString iniPath() const { return home.file(QStringLiteral("Lumenar.INI")); }
    std::unique_ptr<TMainForm> makeForm() { return std::make_unique<TMainForm>(iniPath()); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        // The folder name has spaces in it, so each opened path also tries those.
        const QString path = home.file(QStringLiteral("Graphs and Prints/") + name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes)) << name.toStdString();
        return path;
    }
    // Opens the file through the open command, as the user would.
    TMDIChild* open(TMainForm& form, const QString& path)
    {
        // The answer must be queued before the command runs, because the dialog is answered from
        // the script during the call.
        dialogs.fileAnswers.push_back({true, path, {path}, 1});
        // The count is compared so that exactly one child has to appear, also for a file that
        // cannot be read; the last one in the list is taken as the new child.
        const auto before = form.Children().size();
        form.FileOpen1Execute();
        const auto children = form.Children();
        EXPECT_EQ(children.size(), before + 1);
        return children.isEmpty() ? nullptr : children.back();
    }

    testsupport::TempHome home;
    Dialogs::ScriptedResponder dialogs;
    // Declared last and so destroyed first: the responder is taken out of use before dialogs goes
    // away.
    Dialogs::ResponderGuard guard{&dialogs};
};

}  // namespace

TEST_F(ViewerTest, FirstStartWithoutConfigurationIsEnglishAtTheOrigin)
{
    auto form = makeForm();
    // With no file to read, the frame falls back to the origin, 800 x 600 and English.
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->size(), QSize(800, 600));
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);
    EXPECT_TRUE(form->Anglictina1->isChecked());
    EXPECT_FALSE(form->Cestina1->isChecked());
    EXPECT_EQ(form->File1->title(), QStringLiteral("&File"));
    EXPECT_FALSE(QFile::exists(iniPath())) << "nothing is written before the frame closes";
}

TEST_F(ViewerTest, ClosingWritesFrameAndLanguageForTheNextStart)
{
    {
        // The inner block destroys the first frame, so the next one can learn the place and
        // language only from the file.
        auto form = makeForm();
        form->show();
        form->move(120, 80);
        form->resize(900, 700);
        // Switching away from the English default makes both language keys differ from those of a
        // first start.
        form->Cestina1Click();
        form->close();
    }
    const QString text = QString::fromUtf8(testsupport::readFile(iniPath()));
    for (const char* line : {"[--  Position  --]", "Left=120", "Top=80", "Width=900", "Height=700",
                             "[--  Nastaveni --]", "Jazyk - cestina=1", "Jazyk - anglictina=0"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << " in\n" << text.toStdString();

    auto next = makeForm();
    EXPECT_EQ(next->pos(), QPoint(120, 80));
    EXPECT_EQ(next->size(), QSize(900, 700));
    EXPECT_TRUE(next->Cestina1->isChecked());
    EXPECT_FALSE(next->Anglictina1->isChecked());
    EXPECT_EQ(next->windowTitle(), kCzechCaption);
}

// A maximised frame is written as it stands.
TEST_F(ViewerTest, ClosingAMaximisedFrameWritesItsMaximisedPlace)
{
    auto form = makeForm();
    form->show();
    form->move(120, 80);
    form->resize(900, 700);
    form->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(form->isMaximized());
    // Taken after maximising and before closing: these are the values the file must hold, not the
    // 900 x 700 set earlier.
    const QRect maximised(form->pos(), form->size());
    // If maximising left the size alone, the checks below could not tell the two places apart.
    ASSERT_NE(maximised.size(), QSize(900, 700)) << "the platform does not maximise";
    form->close();

    const QString text = QString::fromUtf8(testsupport::readFile(iniPath()));
    for (const QString& line : {QStringLiteral("Left=%1").arg(maximised.left()),
                                QStringLiteral("Top=%1").arg(maximised.top()),
                                QStringLiteral("Width=%1").arg(maximised.width()),
                                QStringLiteral("Height=%1").arg(maximised.height())})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " in\n" << text.toStdString();
}

TEST_F(ViewerTest, DefaultPositionMovesHomeAndSwitchesToCzech)
{
    // No language keys are given, so the frame starts in English and the later change to Czech can
    // be seen.
    ASSERT_TRUE(testsupport::writeFile(iniPath(), "[--  Position  --]\r\nLeft=200\r\nTop=100\r\n"
                                                  "Width=900\r\nHeight=700\r\n"));
    auto form = makeForm();
    form->show();
    ASSERT_EQ(form->pos(), QPoint(200, 100));
    ASSERT_TRUE(form->Anglictina1->isChecked());

    // The defaults set by this command are Czech, whereas a start without a configuration file is
    // English; only place and size agree.
    form->Setupdefaulvalues1Click();
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->size(), QSize(800, 600));
    EXPECT_TRUE(form->Cestina1->isChecked());
    EXPECT_FALSE(form->Anglictina1->isChecked());
    EXPECT_EQ(form->windowTitle(), kCzechCaption);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ViewerTest, LanguageItemsSwitchOnlyWhenNotAlreadyChecked)
{
    auto form = makeForm();
    // Czech comes twice in a row: the second click meets a checked item and must leave both the
    // check marks and the texts as they are.
    const struct {
        const char* click;
        bool czech;
        QString caption;
        QString fileMenu;
        QString openTip, openStatus, cascadeTip;
    } steps[] = {
        {"English", false, kEnglishCaption, "&File", "Open", "Open a file", "Cascade"},
        {"Czech", true, kCzechCaption, "&Soubor", "Otevřít", "Otevřít soubor", "Stupňovitě"},
        {"Czech", true, kCzechCaption, "&Soubor", "Otevřít", "Otevřít soubor", "Stupňovitě"},
        {"English", false, kEnglishCaption, "&File", "Open", "Open a file", "Cascade"},
    };
    for (const auto& step : steps) {
        // Through the menu item, as a click reaches it.
        (std::string(step.click) == "Czech" ? form->Cestina1 : form->Anglictina1)->trigger();
        EXPECT_EQ(form->Cestina1->isChecked(), step.czech) << step.click;
        EXPECT_EQ(form->Anglictina1->isChecked(), !step.czech) << step.click;
        EXPECT_EQ(form->windowTitle(), step.caption) << step.click;
        EXPECT_EQ(form->File1->title(), step.fileMenu) << step.click;
        EXPECT_EQ(form->FileOpenItem->toolTip(), step.openTip) << step.click;
        EXPECT_EQ(form->FileOpenItem->statusTip(), step.openStatus) << step.click;
        EXPECT_EQ(form->WindowCascadeItem->toolTip(), step.cascadeTip) << step.click;
        // The cascade command has a tip but no status text, in either language.
        EXPECT_TRUE(form->WindowCascadeItem->statusTip().isEmpty()) << step.click;
    }
}

// The file is taken as it stands: the frame goes where it says, and the two language
// items are set from it, whatever they say together.
TEST_F(ViewerTest, ConfigurationIsTakenAsItStands)
{
    // Width and height are left out, and the place may lie outside the screen; it is kept without
    // being moved into view.
    ASSERT_TRUE(testsupport::writeFile(iniPath(), "[--  Position  --]\r\nLeft=3000\r\nTop=2000\r\n"
                                                  "[--  Nastaveni --]\r\nJazyk - cestina=1\r\n"
                                                  "Jazyk - anglictina=1\r\n"));
    auto form = makeForm();
    EXPECT_EQ(form->pos(), QPoint(3000, 2000));
    EXPECT_TRUE(form->Cestina1->isChecked());
    EXPECT_TRUE(form->Anglictina1->isChecked());
    EXPECT_EQ(form->windowTitle(), kCzechCaption) << "Czech wins when both are set";
    form->Anglictina1->trigger();  // already checked: nothing happens
    EXPECT_EQ(form->windowTitle(), kCzechCaption);
    // Resetting leaves only Czech checked, which makes the English item count as a real change
    // again when it is triggered next.
    form->Setupdefaulvalues1Click();
    EXPECT_FALSE(form->Anglictina1->isChecked());
    form->Anglictina1->trigger();
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);

    // Neither item set: neither is checked, and the English texts apply.
    form.reset();
    // The first frame is gone by now, so the new contents are what the next frame reads.
    ASSERT_TRUE(testsupport::writeFile(iniPath(), "[--  Nastaveni --]\r\nJazyk - cestina=0\r\n"
                                                  "Jazyk - anglictina=0\r\n"));
    form = makeForm();
    EXPECT_FALSE(form->Cestina1->isChecked());
    EXPECT_FALSE(form->Anglictina1->isChecked());
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);
    // An unchecked item acts on a click even though the English texts are already shown; here it
    // sets the check mark.
    form->Anglictina1->trigger();
    EXPECT_TRUE(form->Anglictina1->isChecked());
    EXPECT_FALSE(form->Cestina1->isChecked());
}

TEST_F(ViewerTest, AnUnwritableConfigurationFileIsReportedAtClosing)
{
    // No folder can be created under /proc, so the write at closing fails whatever rights the test
    // runs with.
    TMainForm form(QStringLiteral("/proc/no-such-folder/Lumenar.INI"));
    form.show();
    form.close();
    const auto messages = dialogs.messages();
    // A single message is expected; the assertion also protects the indexing below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, Dialogs::mtError);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Lumenar.INI"))) << messages[0].text.toStdString();
}

TEST_F(ViewerTest, OpensEachKindOfPictureAtItsOwnSize)
{
    // The last case puts WMF bytes under an .emf name: the contents, not the extension, must
    // decide which kind of metafile is read.
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        QSize size;
        bool redLeftHalf;
    } cases[] = {
        {"bitmap", "chart.bmp", bitmapFile(40, 30), QSize(40, 30), true},
        {"bitmap with upper-case extension", "CHART.BMP", bitmapFile(12, 7), QSize(12, 7), true},
        {"icon", "symbol.ico", iconFile(32), QSize(32, 32), false},
        {"enhanced metafile", "chart.emf", emfFile(), QSize(240, 120), true},
        {"windows metafile", "chart.wmf", wmfFile(), QSize(192, 96), true},
        {"metafile of the other kind", "other.emf", wmfFile(), QSize(192, 96), true},
    };
    // One frame takes all the files, so the children pile up and each open must add a new one.
    auto form = makeForm();
    for (const auto& c : cases) {
        const QString path = write(c.file, c.bytes);
        TMDIChild* child = open(*form, path);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->windowTitle(), QDir::toNativeSeparators(path)) << c.name;
        const QImage& picture = child->Image1->picture();
        EXPECT_EQ(picture.size(), c.size) << c.name;
        if (c.redLeftHalf) {
            // Samples the middle of the left half, for the enhanced metafile (60, 60), well away
            // from the edge of the red at 120.
            EXPECT_EQ(picture.pixelColor(c.size.width() / 4, c.size.height() / 2).rgb(), kRed.rgb())
                << c.name;
        }
    }
    EXPECT_TRUE(dialogs.messages().empty());

    // What the open dialog was asked for.
    ASSERT_FALSE(dialogs.asked.empty());
    // The first request stands for the rest: an open dialog starting in the current folder with
    // the four picture masks.
    const Dialogs::FileRequest& request = dialogs.asked.front().file;
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.initialDir, QDir::currentPath());
    for (const char* mask : {"*.bmp", "*.ico", "*.emf", "*.wmf"})
        EXPECT_TRUE(request.filter.contains(QLatin1String(mask))) << mask;
}

TEST_F(ViewerTest, BrokenFilesGiveTheMessageAndLeaveAnEmptyChildThatCloses)
{
    QByteArray png, cutBitmap;
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        png = encoded(image, "PNG");
        // Its header declares 12 million pixels; the file holds the first few rows.
        QImage wide(6000, 2000, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        // The cut leaves the header whole, so the file still looks like a bitmap and can fail only
        // on its missing rows.
        cutBitmap = encoded(wide, "BMP").left(60000);
    }
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;  // empty: the file is not written
        QString message;   // expected text, or its start when it ends with "..."
    } cases[] = {
        {"damaged bitmap", "bad.bmp", QByteArray("BM this is not a bitmap"), "Bitmap image is not valid."},
        {"picture of another kind named bitmap", "photo.bmp", png, "Bitmap image is not valid."},
        {"bitmap short of its pixels", "cut.bmp", cutBitmap, "Bitmap image is not valid."},
        {"damaged icon", "bad.ico", QByteArray(6, '\x7f'), "Icon image is not valid."},
        {"truncated metafile", "cut.emf", emfFile().left(120), "Metafile is not valid."},
        {"text named metafile", "notes.wmf", QByteArray("just some words, not a picture"),
         "Metafile is not valid."},
        {"unknown extension", "photo.png", png, "Unknown picture file extension (.png)."},
        {"missing file", "gone.bmp", QByteArray(), "Cannot open file \"..."},
    };
    auto form = makeForm();
    form->show();
    for (const auto& c : cases) {
        // Empty bytes mark the missing file: its path is formed but nothing is written there.
        const QString path = c.bytes.isEmpty() ? home.file(c.file) : write(c.file, c.bytes);
        // Forgets the questions of the case before, so the message counted below belongs to this
        // file.
        dialogs.asked.clear();
        // A QPointer turns null when its object is destroyed, which is how the end of the loop
        // sees that the child was freed.
        QPointer<TMDIChild> child = open(*form, path);
        ASSERT_FALSE(child.isNull()) << c.name;
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].caption, QStringLiteral("Lumenar")) << c.name;
        EXPECT_EQ(messages[0].type, Dialogs::mtError) << c.name;
        // The full text of this message is not fixed here, so the three dots are cut off and only
        // the start is compared.
        if (c.message.endsWith(QStringLiteral("..."))) {
            EXPECT_TRUE(messages[0].text.startsWith(c.message.chopped(3)))
                << c.name << ": " << messages[0].text.toStdString();
        } else {
            EXPECT_EQ(messages[0].text, c.message) << c.name;
        }
        EXPECT_TRUE(child->Image1->picture().isNull()) << c.name;

        // The empty child can be closed, and closing frees it.
        form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        form->FileCloseItemClick();
        // Closing only schedules the deletion, so it has to be carried out before the pointer is
        // checked.
        deleteClosedWindows();
        EXPECT_TRUE(child.isNull()) << c.name;
    }
    EXPECT_TRUE(form->Children().isEmpty());
}

TEST_F(ViewerTest, CancelledOpenDialogOpensNothing)
{
    auto form = makeForm();
    // An empty answer stands for a cancelled dialog.
    dialogs.fileAnswers.push_back({});
    form->FileOpen1Execute();
    EXPECT_TRUE(form->Children().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ViewerTest, WindowCommandsArrangeAndListTheChildren)
{
    auto form = makeForm();
    form->show();
    // Lets the shown frame take its layout, so that the MDI area has its real size when it is
    // measured.
    QCoreApplication::processEvents();
    const QString first = write(QStringLiteral("a.bmp"), bitmapFile(10, 10));
    const QString second = write(QStringLiteral("b.bmp"), bitmapFile(10, 10));
    open(*form, first);
    open(*form, second);
    // Creation order keeps windows[0] as a.bmp and windows[1] as b.bmp, whichever of them is
    // active or on top.
    const QList<QMdiSubWindow*> windows = form->MdiArea->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 2);
    const QRect area = form->MdiArea->viewport()->rect();
    // Every child opens at the same size, whatever the size of its picture.
    const QString large = write(QStringLiteral("c.bmp"), bitmapFile(700, 500));
    open(*form, large);
    const QList<QMdiSubWindow*> all = form->MdiArea->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(all.size(), 3);
    for (QMdiSubWindow* window : all)
        EXPECT_EQ(window->size(), QSize(TMDIChild::kDefaultWidth, TMDIChild::kDefaultHeight))
            << window->windowTitle().toStdString();
    // The third child is removed again so that the arrangements below deal with two windows; the
    // pointers in windows are not touched by this.
    all[2]->close();
    deleteClosedWindows();

    form->WindowTileItemClick();  // one above another
    EXPECT_EQ(windows[0]->width(), area.width());
    EXPECT_EQ(windows[1]->width(), area.width());
    EXPECT_EQ(windows[0]->y(), 0);
    // The second window starts exactly where the first ends, so there is neither gap nor overlap.
    EXPECT_EQ(windows[1]->y(), windows[0]->height());

    form->WindowTileItem2Click();  // side by side
    EXPECT_EQ(windows[0]->height(), area.height());
    EXPECT_EQ(windows[1]->height(), area.height());
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->x(), windows[0]->width());

    form->WindowCascadeItemClick();  // equal windows, each below and right of the one before
    EXPECT_EQ(windows[0]->size(), windows[1]->size());
    EXPECT_GT(windows[1]->x(), windows[0]->x());
    EXPECT_GT(windows[1]->y(), windows[0]->y());
    // Cascading must leave the window created last as the active one.
    EXPECT_EQ(form->MdiArea->activeSubWindow(), windows[1]);

    // The window menu lists the children by their captions.
    emit form->Window1->aboutToShow();
    QStringList listed;
    for (QAction* action : form->Window1->actions())
        listed << action->text();
    // An entry is a numbered shortcut and the child's caption, which is the path with native
    // separators; a.bmp was opened first and gets 1.
    EXPECT_TRUE(listed.contains(QStringLiteral("&1 ") + QDir::toNativeSeparators(first))) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("&2 ") + QDir::toNativeSeparators(second))) << listed.join(", ").toStdString();

    form->WindowMinimizeItemClick();
    EXPECT_TRUE(windows[0]->isMinimized());
    EXPECT_TRUE(windows[1]->isMinimized());
}

}  // namespace viewer_test

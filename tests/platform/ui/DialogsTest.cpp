// The dialog seam: scripted answers for tests, filters for the file dialogs.
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace dialogs_test {
using namespace Dialogs;

namespace {

TEST(Dialogs, ScriptedResponderAnswersInOrderAndRecordsQuestions)
{
    ScriptedResponder script;
    ResponderGuard guard(&script);
    script.messageAnswers = {mrYes, mrNo};
    FileAnswer chosen;
    chosen.accepted = true;
    chosen.fileName = "/tmp/p.dAN";
    script.fileAnswers.push_back(chosen);

    EXPECT_EQ(MessageDlg("Title", "Save?\r\nNow", mtConfirmation, mbYesNoCancel, mrYes), mrYes);
    EXPECT_EQ(MessageDlg("Title", "Again?", mtWarning, mbYesNo, mrNo), mrNo);
    FileRequest request;
    request.save = true;
    request.filter = "Projects|*.dAN";
    EXPECT_EQ(FileDialog(request).fileName, "/tmp/p.dAN");

    ASSERT_EQ(script.asked.size(), 3u);
    EXPECT_EQ(script.asked[0].message.text, "Save?\r\nNow");
    EXPECT_EQ(script.asked[0].message.buttons, mbYesNoCancel);
    EXPECT_EQ(script.asked[2].kind, ScriptedResponder::Asked::File);
    EXPECT_EQ(script.asked[2].file.filter, "Projects|*.dAN");
    EXPECT_EQ(script.messages().size(), 2u);
}

TEST(Dialogs, UnansweredQuestionsThrowInsteadOfBlocking)
{
    {
        ScriptedResponder script;
        ResponderGuard guard(&script);
        EXPECT_THROW(MessageDlg("t", "x", mtError, mbOK, mrOk), NoAnswer);
        EXPECT_THROW(InputBox({}), NoAnswer);
        EXPECT_THROW(FolderDialog({"Pick", "/tmp"}), NoAnswer);
        EXPECT_EQ(script.asked.size(), 3u);  // asked, though not answered
        EXPECT_EQ(script.asked[2].folder.title, "Pick");
        script.defaultMessageAnswer = mrOk;
        EXPECT_EQ(MessageDlg("t", "x", mtError, mbOK, mrOk), mrOk);
    }
    EXPECT_EQ(CurrentResponder(), nullptr);
    EXPECT_THROW(ColorDialog({}), NoAnswer);
}

TEST(Dialogs, ButtonCaptionsAreKeptPerButton)
{
    SetButtonCaption(mbYes, "Ano");
    EXPECT_EQ(ButtonCaption(mbYes), "Ano");
    EXPECT_EQ(ButtonCaption(mbNo), "");
    SetButtonCaption(mbYes, QString());
}

TEST(Dialogs, FilterParsing)
{
    using Pairs = std::vector<std::pair<QString, QStringList>>;
    struct Case {
        const char* filter;
        Pairs expected;
    };
    const Case cases[] = {
        {"", {}},
        {"Text files|*.txt", {{"Text files", {"*.txt"}}}},
        {"Pictures|*.bmp;*.wmf; *.emf|All|*.*",
         {{"Pictures", {"*.bmp", "*.wmf", "*.emf"}}, {"All", {"*.*"}}}},
        {"Odd one out", {{"Odd one out", {}}}},
        {"Data|*.dis||", {{"Data", {"*.dis"}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFilter(c.filter), c.expected) << c.filter;
}

// The dialog appends the masks itself, so a description that already names them must not
// show them a second time; descriptions without masks get them once.
TEST(Dialogs, QtFiltersShowEachMaskOnce)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Tab delimited text files (*.txt)|*.txt", {"Tab delimited text files (*.txt)"}},
        {"Text files|*.txt", {"Text files (*.txt)"}},
        {"Distribuční soubory (*.dis)|*.dis|Všechny soubory (*.*)|*.*",
         {"Distribuční soubory (*.dis)", "Všechny soubory (*)"}},
        {"All pictures (*.bmp;*.jpg)|*.bmp;*.jpg|Icons (*.ico)|*.ico",
         {"All pictures (*.bmp *.jpg)", "Icons (*.ico)"}},
        {"Results (old format)|*.Vys", {"Results (old format) (*.Vys)"}},  // not masks: kept
        {"Text files (*.txt)  |*.txt;*.csv", {"Text files (*.txt *.csv)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtResponder::QtNameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(Dialogs, QtFiltersAndDefaultExtension)
{
    EXPECT_EQ(QtResponder::QtNameFilters("Projects|*.dAN|All files|*.*"),
              (QStringList{"Projects (*.dAN)", "All files (*)"}));
    struct Case {
        const char* name;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/project", "dAN", "/data/project.dAN"},
        {"/data/project.dAN", "dAN", "/data/project.dAN"},
        {"/data/v1.2/project", "Vys", "/data/v1.2/project.Vys"},  // dots in folders do not count
        {"/data/project.txt", "dAN", "/data/project.txt"},
        {"/data/project", "", "/data/project"},
        {"/data/project", ".bmp", "/data/project.bmp"},
        {"", "dAN", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtResponder::WithDefaultExt(c.name, c.ext), c.expected) << c.name;
}

TEST(Dialogs, SavePathIsTheFileTheProgramWrites)
{
    struct Case {
        const char* answer;
        const char* initialDir;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/results", "/elsewhere", "Vys", "/data/results.Vys"},
        {"/data/results.Vys", "/elsewhere", "Vys", "/data/results.Vys"},
        {"/data/results.txt", "", "Vys", "/data/results.txt"},  // the user's own extension stays
        {"results", "/data", "Vys", "/data/results.Vys"},      // relative: in the dialog's folder
        {"sub\\results", "C:\\data", "dis", "C:/data/sub/results.dis"},
        {"/v1.2/results", "", "dis", "/v1.2/results.dis"},  // a dot in a folder is no extension
        {"results", "", "", "results"},
        {"", "/data", "Vys", ""},
    };
    for (const Case& c : cases) {
        FileRequest request;
        request.save = true;
        request.initialDir = c.initialDir;
        request.defaultExt = c.ext;
        FileAnswer answer;
        answer.accepted = true;
        answer.fileName = c.answer;
        EXPECT_EQ(SavePath(answer, request), c.expected) << c.answer << " in " << c.initialDir;
    }
}

// The toolkit fixes a message box at most this wide on a screen this wide (icon and margins
// included) and cuts a text laid out wider: a long path in an error lost its end on a
// 1280 pixel screen.
TEST(Dialogs, MessageTextFitsTheBoxTheToolkitAllows)
{
    struct Case {
        int screen, box;
    };
    for (const Case c : {Case{800, 800}, Case{1024, 1024}, Case{1280, 800}, Case{1600, 1000}, Case{2560, 1000}}) {
        const int text = QtResponder::WidestMessageText(c.screen);
        EXPECT_LE(text + 120, c.box) << c.screen;
        EXPECT_GE(text, 560) << c.screen << ": folder names stay on one line";
    }
}

TEST(Dialogs, MessagesWithTabColumnsBecomeTables)
{
    struct Case {
        const char* what;
        const char* text;
        int rows;  // table rows (a blank line inside a table is one), -1 for a plain-text message
    };
    const Case cases[] = {
        {"no tabs", "Calculation is not possible !", -1},
        {"tabs that only indent", "File\r\n\r\n\t/data/a.dAN\r\n\r\n\t\t\t exists. Overwrite ?", -1},
        {"one line with a column", "Required data file of histogram :\t/data/a.dis\r\n\r\n\t\t does not exist !", -1},
        {"a tab at a line's end", "first\t\r\nsecond\t", -1},
        {"folder summary",
         "D i r e c t o r i e s  :\r\n\r\nOrmeta\t\t:   /opt/ormeta\r\n\r\nProfiles\t\t\t:   /opt/ormeta/Profile\r\n"
         "Graphs and Prints\t:   /home/u/Graphs and Prints",
         4},
        {"indented rows", "Parenthesis !\r\n\r\n\tExpression  \t:    (a\r\n\r\n\topen (\t:    1\r\n\tclose )\t:    0", 4},
    };
    for (const Case& c : cases) {
        const QString html = QtResponder::TabTableHtml(QString::fromUtf8(c.text));
        if (c.rows < 0) {
            EXPECT_TRUE(html.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(html.count(QStringLiteral("<tr>")), c.rows) << c.what;
        EXPECT_FALSE(html.contains(u'\t')) << c.what;
    }

    // Cells keep their order and text; markup in a message stays text.
    const QString html = QtResponder::TabTableHtml(QStringLiteral("<b>\t\t: a & b\r\nRaw datas\t\t:   /tmp/x"));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;</td>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(">: a &amp; b</td>"))) << html.toStdString();
    EXPECT_LT(html.indexOf(QStringLiteral("Raw datas")), html.indexOf(QStringLiteral(":   /tmp/x")));
}

}  // namespace

}  // namespace dialogs_test

namespace dialogs_test {

// An indented line of a message keeps its end: the box is as wide as the label needs for
// the label's own tab stops.
TEST(Dialogs, IndentedMessageLineIsShownWhole)
{
    MessageRequest request;
    request.caption = QStringLiteral("C o n f i r m a t i o n");
    request.text = QStringLiteral("File \r\n\r\n    /tmp/a.txt\r\n\r\n exist already!\r\n\r\n\t\tO v e r w r i t e ?");
    request.type = mtConfirmation;
    request.buttons = mbYesNo;
    request.defaultResult = mrYes;
    int labelWidth = -1, needed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        labelWidth = label->width();
        needed = label->sizeHint().width();
        box->button(QMessageBox::No)->click();
    });
    QtResponder responder;
    EXPECT_EQ(responder.message(request), mrNo);
    EXPECT_GT(labelWidth, 0);
    EXPECT_GE(labelWidth, needed);
}

// The file dialog's list names a file's type in the dialog's language (a Czech dialog read
// "unknown"), and the program's own locale is back once the dialog has closed.
TEST(Dialogs, TheFileDialogNamesTypesInTheDialogsLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("beam.Vys");
    QFile data(file);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("results");
    data.close();
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    auto typeIn = [&file](const QLocale& locale) {
        const QLocale saved;
        QLocale::setDefault(locale);
        const QString comment = QMimeDatabase().mimeTypeForFile(file).comment();
        QLocale::setDefault(saved);
        return comment;
    };
    const QString czechType = typeIn(czech);
    if (czechType == typeIn(QLocale(QLocale::English)))
        GTEST_SKIP() << "this machine's MIME database has no Czech type names";

    const QLocale before;
    SetDialogLocale(czech);
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(list, nullptr);
        QDeadlineTimer patience(10000);
        while (shown.isEmpty() && !patience.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (const QModelIndex row = list->index(file); row.isValid())
                shown = list->type(row);
        }
        dialog->reject();
    });
    QtResponder real;
    ResponderGuard guard(&real);
    FileRequest request;
    request.initialDir = dir.path();
    request.filter = "Results|*.Vys";
    EXPECT_FALSE(FileDialog(request).accepted);
    SetDialogLocale(std::nullopt);
    EXPECT_EQ(shown, czechType);
    EXPECT_EQ(QLocale(), before);
}

}  // namespace dialogs_test

// Help and the about window: pages open through the shell with the desktop's browser, a
// name that is not a plain page is refused, the shipped pages link only to each other,
// the help format choice, the folder summary, the text and PDF viewers, the mail buttons,
// and the main window is usable after the about window closes.
#include "core/Catalogue.h"

#include "core/Config.h"
#include "core/ProjectData.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm13.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm27.h"
#include "core/forms/TForm3.h"
#include "core/forms/TForm32.h"
#include "core/forms/TForm4.h"
#include "platform/profile/IniFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HelpContexts.h"
#include "ui/Help.h"
#include "ui/ProgramStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::CreateMainWindows();
        Help::InstallHelp();
        // The hook copies each call and answers with the flag's value at that moment, so a test
        // can switch the desktop from willing to refusing halfway. It captures this fixture, so
        // the former hook is kept to be put back in TearDown.
        previous = Shell::SetShellHook([this](const Shell::ShellCall& c) {
            calls.push_back(c);
            return shellAnswers;
        });
        responder.defaultMessageAnswer = Dialogs::mrOk;
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with an
        // unusable folder.
        ASSERT_TRUE(dir.isValid());
        // The start folder begins empty: a test that needs Ormeta.htm or Ormeta.HLP has to create
        // it first.
        Project().HisPathNameHelp = dir.path();
    }
    void TearDown() override
    {
        // The recording hook points into this fixture, so it has to be gone before the fixture is
        // destroyed.
        Shell::SetShellHook(previous);
        DestroyForms();
        ResetApplication();
        Form1 = nullptr;
    }
    // A file (and its folders) in the temporary tree.
    QString touch(const QString& relative)
    {
        const QString path = dir.filePath(relative);
        // Opening a file for writing does not create missing folders, so the parents are made
        // first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // WriteOnly truncates, so calling this again for the same name just leaves an empty file.
        // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir dir;
    Shell::ShellHook previous;
    std::vector<Shell::ShellCall> calls;
    bool shellAnswers = true;
    Dialogs::ScriptedResponder responder;
    // Declared after the responder it points to, so it is destroyed first and does not outlive it.
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(HelpTest, PagesOpenWithTheBrowserAndStrangeNamesAreRefused)
{
    // Besides one good page, the names try a step up out of the folder, an absolute path, a page
    // that does not exist and an empty name.
    const struct {
        const char* page;
        bool opens;
    } cases[] = {
        {"index.html", true}, {"../index.html", false}, {"/etc/passwd", false},
        {"missing.html", false}, {"", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.page);
        calls.clear();
        const bool opened = Help::OpenHelpPage(QString::fromUtf8(k.page));
        // Refusals are checked in any case, but the good page only where the help folder really
        // holds index.html. A refused name must also leave the call list empty, so it is turned
        // down before the shell sees it.
        if (QFileInfo::exists(Help::HelpFolder() + QStringLiteral("/index.html")) || !k.opens) {
            EXPECT_EQ(opened, k.opens);
            EXPECT_EQ(calls.size(), k.opens ? 1u : 0u);
        }
    }
}

TEST_F(HelpTest, AboutWindowDisablesTheMainWindowUntilItCloses)
{
    Help::OVerziClick();
    EXPECT_TRUE(Form4->Visible());
    EXPECT_FALSE(Form1->Enabled());
    Form4->Close();
    EXPECT_TRUE(Form1->Enabled());
}

TEST_F(HelpTest, ShippedPagesExistAndLinkOnlyToEachOther)
{
    const QString folder = Help::HelpFolder();
    ASSERT_TRUE(QFileInfo::exists(folder + u"/index.html"_s)) << folder.toStdString();
    // Captures the text between the quotes of each href.
    const QRegularExpression link(u"href=\"([^\"]+)\""_s);
    for (const QString& page : Help::HelpPages()) {
        SCOPED_TRACE(page.toStdString());
        QFile f(folder + u'/' + page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains(u"<title>"_s));
        for (auto m = link.globalMatch(html); m.hasNext();) {
            // Cuts the target at the first #: "page.html#part" becomes "page.html", while "#part"
            // becomes empty and is skipped as a link within the same page.
            const QString target = m.next().captured(1).section(u'#', 0, 0);
            if (target.isEmpty())
                continue;
            // The target has to match a name in the page list exactly, so a web address or a path
            // into another folder fails here too.
            EXPECT_TRUE(Help::HelpPages().contains(target)) << "link to " << target.toStdString();
        }
        // Each page other than the contents must be linked from the contents. The search text
        // leaves out the closing quote, so a link to an anchor in the page counts as well.
        if (page != u"index.html"_s) {
            QFile index(folder + u"/index.html"_s);
            ASSERT_TRUE(index.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(index.readAll()).contains(u"href=\""_s + page)) << "not in the contents";
        }
    }
}

TEST_F(HelpTest, HelpFormatItemsKeepExactlyOneChecked)
{
    // Member pointers let the table name the menu item to click. HTML is checked at the start, and
    // each click swaps the two whichever item it lands on: WIN1 selects the older format, WIN1
    // again goes back to HTML, and HTML1, though already checked, turns to the older format.
    const struct {
        TMenuItem* TForm1::*clicked;
        bool html;
    } steps[] = {
        {&TForm1::WIN1, false}, {&TForm1::WIN1, true}, {&TForm1::HTML1, false}, {&TForm1::WIN1, true},
        {&TForm1::HTML1, false},
    };
    ASSERT_TRUE(Form1->HTML1->Checked());
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(++step);
        (Form1->*(s.clicked))->Click();
        EXPECT_EQ(Form1->HTML1->Checked(), s.html);
        // Two booleans that differ mean exactly one item is checked, so both and neither fail
        // alike.
        EXPECT_NE(Form1->WIN1->Checked(), Form1->HTML1->Checked());
    }
}

// HTML help is "Ormeta.htm" of the start folder, handed to the desktop under the
// application-start cursor, whether it is there or not; nothing is reported.
TEST_F(HelpTest, HtmlHelpOpensOrmetaHtmOfTheStartFolder)
{
    // Ormeta.htm does not exist yet, and the call must be made all the same.
    Help::OProgramuClick();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(calls[0].program, dir.path() + u"/Ormeta.htm"_s);
    EXPECT_TRUE(responder.messages().empty());

    calls.clear();
    const QString file = touch(u"Ormeta.htm"_s);
    Form1->OProgramu->Click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(calls[0].program, file);
    EXPECT_EQ(Form1->Cursor(), crAppStart);
    // The desktop gives up: the cursor is back, and nothing is said.
    ASSERT_TRUE(calls[0].onLateFailure);
    // Plays the desktop reporting a failure after it had accepted the document.
    calls[0].onLateFailure(u"xdg-open ended with status 3"_s);
    EXPECT_EQ(Form1->Cursor(), crDefault);
    EXPECT_TRUE(responder.messages().empty());
}

// The shipped contents page leads into the help folder's pages.
TEST_F(HelpTest, TheShippedContentsPageLinksIntoTheHelpFolder)
{
    const QString shipped = QStringLiteral(ORMETA_BIN_DIR "/Ormeta.htm");
    if (!QFileInfo::exists(shipped))
        GTEST_SKIP() << "the program folder is not built";
    QFile page(shipped);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const QRegularExpression link(u"href=\"([^\"]+)\""_s);
    int links = 0;
    // The loop header counts the links, so the check after it can tell a page without links from
    // one whose links are all good.
    for (auto it = link.globalMatch(text); it.hasNext(); ++links) {
        const QString target = it.next().captured(1);
        EXPECT_TRUE(target.startsWith(u"docs/"_s)) << target.toStdString();
        // The whole target is taken as a file path, so these links must name a file without an
        // anchor.
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(ORMETA_BIN_DIR "/") + target)) << target.toStdString();
    }
    EXPECT_GT(links, 0);
}

// Whether the desktop refuses the page at once or its handler gives up after taking it,
// a help start that fails is not reported; the cursor comes back.
TEST_F(HelpTest, HelpThatNoProgramShowsIsNotReported)
{
    // A refusal at once shows in the return value; a later failure arrives through the callback,
    // after the call has already returned true.
    const struct {
        const char* what;
        bool html;
        bool refusedAtOnce;
        bool failsLater;
    } cases[] = {
        {"page refused at once", true, true, false},
        {"page taken, then no browser", true, false, true},
        {"page shown", true, false, false},
        {"older help file taken, then no viewer", false, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        calls.clear();
        // The messages are drawn from this list, so clearing it keeps one case's messages out of
        // the next.
        responder.asked.clear();
        // The ticks are set directly because a click would swap them. Both are set, to keep
        // exactly one checked.
        Form1->HTML1->SetChecked(k.html);
        Form1->WIN1->SetChecked(!k.html);
        // The older format needs its file present; without it the command warns and makes no shell
        // call.
        touch(k.html ? u"Ormeta.htm"_s : u"Ormeta.HLP"_s);
        shellAnswers = !k.refusedAtOnce;
        EXPECT_EQ(Help::OProgramuClick(), !k.refusedAtOnce);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenDocument);
        if (k.failsLater) {
            ASSERT_TRUE(calls[0].onLateFailure);
            calls[0].onLateFailure(u"xdg-open ended with status 3"_s);
        }
        EXPECT_TRUE(responder.messages().empty());
        // The cursor is checked only after a failure, since a page that opens gets no callback
        // here to restore it.
        if (k.refusedAtOnce || k.failsLater)
            EXPECT_EQ(Form1->Cursor(), crDefault);
    }
}

// The help topic each window (or control) reports, and the address F1 there hands to the
// desktop: the contents page at the topic's anchor, which the shipped page holds.
TEST_F(HelpTest, F1InAWindowOpensTheHelpAtThatWindowsTopic)
{
    // The topic belongs to the control, not just its window: in Form21 the table gives 111 and the
    // spreadsheet button 101.
    const struct {
        const char* what;
        TControl* control;
        int context;
    } cases[] = {
        {"histogram window", Form2, 107},
        {"histogram window's statistics", Form2->StringGrid1, 107},
        {"description table (discrete)", Form21->StringGrid1, 111},
        {"description table (pure discrete)", Form3, 111},
        {"spreadsheet button", Form21->KontTisk, 101},
        {"spreadsheet button (pure discrete)", Form3->KontTisk, 101},
        {"histogram listing", Form13->ListBox1, 112},
        {"failure detail", Form20->StringGrid1, 114},
        {"configuration view", Form14->ValueListEditor1, 117},
        {"distribution function", Form23, 124},
        {"distribution-function values", Form27->StringGrid1, 124},
        {"3D reliability function", Form18->EdDX, 125},
        {"waiting notice", Form32->Zprava, 129},
    };
    const QString file = touch(u"Ormeta.htm"_s);
    // Stays empty when the program folder is not built, and the anchor check below is then
    // skipped.
    QString shipped;
    if (QFile page(QStringLiteral(ORMETA_BIN_DIR "/Ormeta.htm")); page.open(QIODevice::ReadOnly))
        shipped = QString::fromUtf8(page.readAll());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_NE(k.control, nullptr);
        EXPECT_EQ(HelpContexts::Effective(k.control), k.context);
        const QString anchor = u"context-"_s + QString::number(k.context);
        EXPECT_EQ(Help::HelpAnchor(k.context), anchor);
        if (!shipped.isEmpty())
            EXPECT_TRUE(shipped.contains(u"id=\""_s + anchor + u'"')) << "no anchor in the shipped page";
        // Only windowed controls take keys. For any other control the topic and the anchor are
        // checked, but not F1.
        auto* focusable = dynamic_cast<TWinControl*>(k.control);
        if (!focusable)
            continue;
        calls.clear();
        // KeyDown returns the key still to be handled, so 0 means F1 was used up.
        EXPECT_EQ(focusable->KeyDown(VK_F1, 0), 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenUrl);
        // A plain path cannot carry an anchor, so F1 hands over a file URL: topic 107 gives the
        // address of Ormeta.htm ending in "#context-107".
        QUrl expected = QUrl::fromLocalFile(file);
        expected.setFragment(anchor);
        EXPECT_EQ(calls[0].program, expected.toString());
    }
    // F1 with a modifier is another key; the main window's help command opens the page itself.
    calls.clear();
    // With Ctrl held the key comes back unchanged and no page is opened.
    EXPECT_EQ(Form20->KeyDown(VK_F1, ssCtrl), VK_F1);
    EXPECT_TRUE(calls.empty());
    Form1->OProgramu->Click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(calls[0].program, file);
    EXPECT_TRUE(responder.messages().empty());
}

// With the older format chosen and its file missing, F1 in a window warns once per run
// like the main window's help command, and opens the file once it is there.
TEST_F(HelpTest, F1InAWindowWithTheOlderFormatWarnsOncePerRun)
{
    // HTML is checked at the start, so one click selects the older format.
    Form1->WIN1->Click();
    Project().BolHelp = true;
    // F1 in two windows and then the help command make three attempts but one message, so they
    // share the once-per-run state. F1 counts as handled even though nothing opened.
    EXPECT_EQ(Form20->KeyDown(VK_F1, 0), 0);
    EXPECT_EQ(Form18->EdDX->KeyDown(VK_F1, 0), 0);
    EXPECT_FALSE(Help::OProgramuClick());
    ASSERT_EQ(responder.messages().size(), 1u);
    // The message fills in a placeholder, so only the text before the first % can be compared.
    EXPECT_TRUE(responder.messages()[0].text.startsWith(TextCis(387).section(u'%', 0, 0)));
    EXPECT_TRUE(calls.empty());

    // Only the warning is limited to once; the file is looked for again at each attempt, so help
    // works as soon as it appears.
    const QString file = touch(u"Ormeta.HLP"_s);
    EXPECT_EQ(Form23->KeyDown(VK_F1, 0), 0);
    ASSERT_EQ(calls.size(), 1u);
    // The older format opens as a document, without a topic's anchor.
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(calls[0].program, file);
}

TEST_F(HelpTest, OlderHelpFormatWithoutItsFileWarnsOncePerRun)
{
    Form1->WIN1->Click();
    Project().BolHelp = true;
    EXPECT_FALSE(Help::OProgramuClick());
    EXPECT_FALSE(Help::OProgramuClick());
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.messages()[0].text.startsWith(TextCis(387).section(u'%', 0, 0)));
    EXPECT_TRUE(responder.messages()[0].text.contains(dir.path()));
    EXPECT_TRUE(calls.empty());

    const QString file = touch(u"Ormeta.HLP"_s);
    EXPECT_TRUE(Help::OProgramuClick());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, file);
    // Still the one warning from before: opening the file adds no message.
    EXPECT_EQ(responder.messages().size(), 1u);
}

TEST_F(HelpTest, FolderSummaryNamesEveryFolder)
{
    ProjectData& P = Project();
    // The folders get different paths, so a mix-up between two fields shows in the text.
    P.HisPathNameHelp = u"/opt/ormeta"_s;
    P.PrurPathName = u"/opt/ormeta/Profile"_s;
    P.DokumentPath = u"/home/u/Documents/Deriduradad"_s;
    // A project was opened from the examples: the folder last used is not the program's.
    P.HisPathName = P.DokumentPath + u"/Ormeta/Examples"_s;
    P.DataPathName = P.DokumentPath + u"/Histograms"_s;
    P.GrafTiskPathName = P.DokumentPath + u"/Graphs and Prints"_s;
    P.PrvotDataPathName = P.DokumentPath + u"/Raw data"_s;
    P.ProjektPathName = P.DokumentPath + u"/Ormeta/Projects"_s;
    P.VyslPathName = P.DokumentPath + u"/Ormeta/Results"_s;
    P.DLLPathName = P.DokumentPath + u"/Ormeta/DLL"_s;
    P.RunDivPathName = P.DokumentPath + u"/Ormeta/RunDivide"_s;
    Form1->BitBtn34->Click();
    ASSERT_EQ(responder.messages().size(), 1u);
    const Dialogs::MessageRequest m = responder.messages()[0];
    EXPECT_EQ(m.caption, TextCis(2));
    EXPECT_TRUE(m.text.startsWith(u'\t'));
    // The fourth line must show the start folder, not the folder last used. If there are fewer
    // lines, value(3) gives an empty string and the check fails without reading past the end.
    EXPECT_EQ(m.text.split(u"\r\n"_s).value(3), u"Ormeta\t\t:   /opt/ormeta"_s);
    for (const QString& folder : {P.HisPathNameHelp, P.PrurPathName, P.DataPathName, P.GrafTiskPathName,
                                  P.PrvotDataPathName, P.ProjektPathName, P.VyslPathName, P.DLLPathName,
                                  P.RunDivPathName, P.DokumentPath + u"/Ormeta/Docs"_s,
                                  P.DokumentPath + u"/Ormeta/Examples"_s})
        EXPECT_TRUE(m.text.contains(folder)) << folder.toStdString();
    // A %s left over would mean a folder was not filled in.
    EXPECT_FALSE(m.text.contains(u"%s"_s));
}

TEST_F(HelpTest, TextViewerOpensAChosenFileWithTheDesktopsTextApplication)
{
    ProjectData& P = Project();
    P.GrafTiskPathName = dir.filePath(u"Graphs and Prints"_s);
    // No such file exists yet, so the first two steps go through the file dialog and the desktop.
    P.NameProhlizecSoub = dir.filePath(u"Vistek"_s);
    const QString text = touch(u"Graphs and Prints/report.txt"_s);

    responder.fileAnswers.push_back({true, text, {}, 1});
    Form1->BitBtn10->Click();
    ASSERT_EQ(responder.asked.size(), 1u);
    EXPECT_EQ(responder.asked[0].file.initialDir, P.GrafTiskPathName);
    EXPECT_FALSE(responder.asked[0].file.save);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(calls[0].program, text);

    calls.clear();
    // A cancelled dialog: false is returned and the shell is not called.
    responder.fileAnswers.push_back({false, {}, {}, 1});
    EXPECT_FALSE(Help::ProhlSoub());
    EXPECT_TRUE(calls.empty());

    // A viewer program in the start folder is started there instead, in the graphs folder.
    QFile viewer(touch(u"Vistek"_s));
    // touch makes an ordinary file; the execute permission turns it into a program that can be
    // started.
    viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner);
    EXPECT_TRUE(Help::ProhlSoub());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::Start);
    EXPECT_EQ(calls[0].program, P.NameProhlizecSoub);
    EXPECT_EQ(calls[0].workingDir, P.GrafTiskPathName);
}

TEST_F(HelpTest, PdfViewerOpensADocumentOfTheExamplesFolder)
{
    Project().DokumentPath = dir.path();
    const QString pdf = touch(u"Ormeta/Examples/beam.pdf"_s);
    responder.fileAnswers.push_back({true, pdf, {}, 1});
    Form1->TextAdobe->Click();
    ASSERT_EQ(responder.asked.size(), 1u);
    EXPECT_EQ(responder.asked[0].file.initialDir, dir.filePath(u"Ormeta/Examples"_s));
    EXPECT_TRUE(responder.asked[0].file.filter.contains(u"*.pdf"_s));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, pdf);

    calls.clear();
    // The dialog is accepted, but the chosen file does not exist.
    responder.fileAnswers.push_back({true, dir.filePath(u"gone.pdf"_s), {}, 1});
    EXPECT_FALSE(Help::BitBtn37Click());  // a name of nothing opens nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(HelpTest, MailButtonsWriteToTheirAddressAndSayWhenNoMailProgramStarts)
{
    Form4->BitBtn2->Click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenUrl);
    EXPECT_EQ(calls[0].program, u"mailto:"_s + Help::ContactAddress(2));
    EXPECT_TRUE(responder.messages().empty());

    shellAnswers = false;
    // The refused call is still recorded, which makes two with the one before. Button 4 adds none,
    // so the count stays at 2.
    EXPECT_FALSE(Help::MailButtonClick(3));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, TextCis(215));
    EXPECT_FALSE(Help::MailButtonClick(4));  // no such button: nothing to write to
    EXPECT_EQ(calls.size(), 2u);

    // The desktop takes the address and finds no mail program only afterwards.
    responder.asked.clear();
    shellAnswers = true;
    // True only means the desktop took the address. The message waits for the late failure and is
    // then the same as for a refusal at once.
    EXPECT_TRUE(Help::MailButtonClick(1));
    ASSERT_EQ(calls.size(), 3u);
    ASSERT_TRUE(calls[2].onLateFailure);
    EXPECT_TRUE(responder.messages().empty());
    calls[2].onLateFailure(u"xdg-open ended with status 3"_s);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, TextCis(215));
}

TEST_F(HelpTest, AboutWindowKeepsItsPlaceInTheConfiguration)
{
    OpenConfig(dir.filePath(u"Ormeta.INI"_s));
    Help::OVerziClick();
    Form4->SetBounds(12, 34, 360, 520);
    // This button closes the window, which must both free the main window and save the position.
    Form4->BitBtn4->Click();
    EXPECT_FALSE(Form4->Visible());
    EXPECT_TRUE(Form1->Enabled());
    TIniFile ini(dir.filePath(u"Ormeta.INI"_s));
    // The default of -1 differs from the expected 12 and 520, so a missing key fails the check.
    EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, u"Logo-Form4.left"_s, -1), 12);
    EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, u"Logo-Form4.Height"_s, -1), 520);
    // Closed while the temporary folder with the file still exists.
    CloseConfig();
}

}  // namespace

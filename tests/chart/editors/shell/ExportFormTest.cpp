// The export dialog with a scripted responder: its buttons per page, picture sizes, the
// save dialogs choosing the format, the data options, and Send and Preview with their
// private temporary file.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/DuzExportForm.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/IOProLibrary.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartException.h"
#include "chart/io/DuzExport.h"
#include "chart/io/DuzIO.h"
#include "chart/io/SeriesExport.h"
#include "platform/metafile/MetafileReader.h"
#include "chart/series/BarSeries.h"
#include "platform/mail/Mail.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QFile>
#include <QFileInfo>
#include <QSize>

#include <memory>

namespace exportformtest {
using namespace duz;
using editortest::EditorsFixture;

// Runs the export dialog from a script. The fixture builds a chart with one bar series of two
// points and shows the dialog on it; the cases then set its controls and call its click handlers
// directly. Whatever would leave the program is caught instead: queued answers reply to save
// dialogs and message boxes, shell_ records requests to the desktop and mail_ those to the mail
// program. The cases read back these records, the files written and the state of the buttons.
// Handlers work on what earlier steps left in the controls, so the order within a case matters.
class ExportForm : public EditorsFixture {
protected:
    // The dialog comes last, because it is given the chart as a plain pointer and should have it
    // before it is shown.
    void SetUp() override
    {
        EditorsFixture::SetUp();
        // A function-local static is initialised once in the process, so the library is registered
        // a single time however many cases run.
        static const bool io = [] {
            RegisterDuzIOLibrary();
            return true;
        }();
        (void)io;
        chart_ = std::make_unique<TChart>();
        // The sizes case depends on these bounds: 400 by 200 is a ratio of two to one, so a width
        // of 300 asks for a height of 150.
        chart_->SetBounds(0, 0, 400, 200);
        auto* s = new TBarSeries(chart_.get());
        s->SetParentChart(chart_.get());
        s->SetName(QStringLiteral("Bars"));
        // Point 0 has the value 3, and the delimiter case searches the data text for exactly this
        // pair, for example "0;3".
        s->Add(3, QStringLiteral("a"));
        s->Add(5, QStringLiteral("b"));
        form_ = std::make_unique<TDuzExportForm>();
        form_->ExportPanel = chart_.get();
        form_->Show();
    }
    // Undoes SetUp in reverse: the dialog goes before the chart it points to, and both go before
    // the base fixture is torn down.
    void TearDown() override
    {
        form_.reset();
        chart_.reset();
        EditorsFixture::TearDown();
    }
    // Brings a page to the front and then sets the buttons by hand, so that they match the page
    // whether or not a page set from code runs the change handler.
    void Page(::TTabSheet* Sheet)
    {
        form_->PageControl1->SetActivePage(Sheet);
        form_->EnableButtons();
    }
    // Chooses a format by extension. A format can only be reached through the list's selection, so
    // each row is selected in turn until one matches. If none does, the last row stays chosen, so
    // pass an extension that some format has at that moment; the metafile format's depends on its
    // options.
    void SelectFormat(const QString& Extension)
    {
        for (int i = 0; i < form_->FormatCount(); ++i) {
            form_->LBFormat->SetItemIndex(i);
            if (form_->SelectedFormat()->FileExtension() == Extension)
                break;
        }
        // Called once, after the search, so that only the row finally chosen counts as a change of
        // format.
        form_->FormatChange();
    }
    // Queues one accepted answer for a save dialog. It has to be queued before the click that
    // opens the dialog, one answer for each dialog.
    void AnswerSave(const QString& FileName, int FilterIndex = 1)
    {
        answers_.fileAnswers.push_back({true, FileName, {}, FilterIndex});
    }
    // Builds a new data exporter from the current state of the controls on each call, so a changed
    // option shows in the next text. The exporter is owned here and freed on return.
    QString DataText()
    {
        std::unique_ptr<TSeriesData> data = form_->CreateData();
        return data->AsString();
    }

    // Members are destroyed in reverse order of declaration, so both recorders outlive the chart
    // and the dialog.
    Shell::ShellRecorder shell_;
    Mail::MailRecorder mail_;
    std::unique_ptr<TChart> chart_;
    std::unique_ptr<TDuzExportForm> form_;
};

TEST_F(ExportForm, ButtonsFollowThePageAndItsChoices)
{
    // Each row names its page by a pointer to member, since the table is not tied to one dialog;
    // form_.get()->*c.page then picks the page of the current one.
    const struct {
        ::TTabSheet* TDuzExportForm::*page;
        // The item of the native format list, set for every row of the table. View is expected
        // only on the native page with item 1 or 2.
        int nativeForm;
        bool copy, save, send, view;
    } cases[] = {
        {&TDuzExportForm::TabPicture, 0, true, true, true, false},
        {&TDuzExportForm::TabNative, 0, false, true, true, false},  // binary: no copy, but save and send
        {&TDuzExportForm::TabNative, 1, true, true, true, true},
        {&TDuzExportForm::TabNative, 2, true, true, true, true},
        {&TDuzExportForm::TabData, 0, true, true, true, false},
    };
    for (const auto& c : cases) {
        // Set before Page, which works the buttons out from it: on the native page item 0 turns
        // Copy off and item 1 turns it on.
        form_->CBNativeFormat->SetItemIndex(c.nativeForm);
        Page(form_.get()->*c.page);
        EXPECT_EQ(form_->BCopy->Enabled(), c.copy) << c.nativeForm;
        EXPECT_EQ(form_->BPreview->Enabled(), c.copy) << c.nativeForm << ": Preview goes with Copy";
        EXPECT_EQ(form_->BSave->Enabled(), c.save) << c.nativeForm;
        EXPECT_EQ(form_->BSend->Enabled(), c.send) << c.nativeForm;
        EXPECT_EQ(form_->BViewNative->Enabled(), c.view) << c.nativeForm;
    }
    // Choosing a picture format previews it only when the desktop opens its kind; a
    // change of page afterwards sets Preview with Copy again.
    Page(form_->TabPicture);
    // The desktop now says no to whatever it is asked. The old calls are dropped so that the last
    // one recorded must come from the FormatChange below.
    shell_.result = false;
    shell_.calls.clear();
    form_->FormatChange();
    ASSERT_FALSE(shell_.calls.empty());
    EXPECT_EQ(shell_.calls.back().kind, Shell::ShellCall::Query);
    EXPECT_FALSE(form_->BPreview->Enabled());
    // Only Preview depends on the desktop's answer; saving and copying need no program to open the
    // file.
    EXPECT_TRUE(form_->BSave->Enabled());
    EXPECT_TRUE(form_->BCopy->Enabled());
    // Leaving the page and coming back sets the buttons afresh, which brings Preview back although
    // the desktop would still say no.
    Page(form_->TabData);
    Page(form_->TabPicture);
    EXPECT_TRUE(form_->BPreview->Enabled());
    shell_.result = true;
    form_->FormatChange();
    EXPECT_TRUE(form_->BPreview->Enabled());
    // The picture page offers Copy even with no format chosen: the click says what is missing.
    form_->LBFormat->SetItemIndex(-1);
    // Guards the rest of the case: without a selected row there must be no format, or the copy
    // below would go through.
    ASSERT_EQ(form_->SelectedFormat(), nullptr);
    Page(form_->TabPicture);
    EXPECT_TRUE(form_->BCopy->Enabled());
    EXPECT_TRUE(form_->BSave->Enabled());
    // Copy has to throw. Getting past the call is reported as a failure, and the message is
    // compared so that another chart error does not pass for this one.
    try {
        form_->CopyClick();
        ADD_FAILURE() << "Copy without a format went through";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QString(DuzMsg_ExportPanelNotSet));
    }
}

// A desktop without a mail program: Send goes with Save on every page; a click hands
// nothing over and turns Send off, until the buttons are set again.
TEST_F(ExportForm, SendWithoutAMailProgramTurnsItselfOff)
{
    // Set before the first page, but the buttons take no notice of it: Send is still enabled below
    // until a click finds the mail program missing.
    mail_.available = false;
    for (::TTabSheet* TDuzExportForm::*page : {&TDuzExportForm::TabPicture, &TDuzExportForm::TabNative,
                                                &TDuzExportForm::TabData}) {
        Page(form_.get()->*page);
        EXPECT_TRUE(form_->BSave->Enabled()) << (form_.get()->*page)->Caption().toStdString();
        EXPECT_TRUE(form_->BSend->Enabled()) << (form_.get()->*page)->Caption().toStdString();
        // The handler is called directly. It must leave no recorded call and switch off Send
        // alone, with Save as it was.
        form_->SendClick();
        EXPECT_TRUE(mail_.calls.empty());
        EXPECT_FALSE(form_->BSend->Enabled()) << (form_.get()->*page)->Caption().toStdString();
        EXPECT_TRUE(form_->BSave->Enabled());
    }
    // The mail program named again (a positive control): a click mails.
    mail_.available = true;
    // The last click left Send off, so the buttons are set again before it is expected to be
    // enabled.
    form_->EnableButtons();
    EXPECT_TRUE(form_->BSend->Enabled());
    form_->SendClick();
    // One call in all: the three clicks without a mail program recorded nothing, so this is the
    // last click's.
    EXPECT_EQ(mail_.calls.size(), 1u);
}

// Both formats have options: choosing one shows its options page, and whichever of the
// two pages was in front stays in front.
TEST_F(ExportForm, ChoosingAFormatKeepsThePageInFront)
{
    RegisterDuzIOPro();
    // Runs on every way out of the case, also when an ASSERT returns early, so the registration
    // does not leak into later cases.
    const ScopeExit unregister([] { UnRegisterDuzIOPro(); });
    // The formats alternate between emf and bmp, so each row really changes the format and swaps
    // the options page's content while the front page is held.
    const struct {
        ::TTabSheet* TDuzExportForm::*front;
        const char* format;
    } cases[] = {
        {&TDuzExportForm::TabSize, "emf"},
        {&TDuzExportForm::TabSize, "bmp"},
        {&TDuzExportForm::TabOptions, "emf"},
        {&TDuzExportForm::TabOptions, "bmp"},
    };
    for (const auto& c : cases) {
        // The page in front is set before the format is chosen, as it is the choice that could
        // bring another page forward.
        form_->PageOptions->SetActivePage(form_.get()->*c.front);
        SelectFormat(QString::fromLatin1(c.format));
        EXPECT_TRUE(form_->TabOptions->TabVisible()) << c.format;
        EXPECT_EQ(form_->PageOptions->ActivePage(), form_.get()->*c.front)
            << c.format << " chosen with " << (form_.get()->*c.front)->Caption().toStdString() << " in front";
        // The count is exactly one after each change, so the form of the format chosen before must
        // have left the page.
        EXPECT_EQ(form_->TabOptions->ControlCount(), 1) << "the chosen format's options form alone";
    }
}

TEST_F(ExportForm, SizesKeepTheChartsAspectWhenAsked)
{
    // The boxes start from the chart's own bounds, and these give the ratio for the steps that
    // follow.
    EXPECT_EQ(form_->UDWidth->Position(), 400);
    EXPECT_EQ(form_->UDHeight->Position(), 200);
    // With the aspect kept, each box drives the other: a width of 300 gives 300 * 200 / 400 = 150,
    // and a height of 101 gives 101 * 400 / 200 = 202.
    form_->UDWidth->SetPosition(300);
    EXPECT_EQ(form_->UDHeight->Position(), 150);
    form_->UDHeight->SetPosition(101);
    EXPECT_EQ(form_->UDWidth->Position(), 202);
    // With the aspect released the height stays at 101; a kept ratio would have made it 250.
    form_->CBAspect->SetChecked(false);
    form_->UDWidth->SetPosition(500);
    // Nothing is measured until the box is ticked, so the label still holds its placeholder.
    EXPECT_EQ(form_->UDHeight->Position(), 101);
    // the file size of the picture, when asked
    EXPECT_EQ(form_->LabelPicSize->Caption(), QStringLiteral("?"));
    form_->CBPicSize->SetChecked(true);
    form_->RefreshPicSize();
    // Either unit will do, because the case is about a size being shown and not about how large
    // the picture is.
    EXPECT_TRUE(form_->LabelPicSize->Caption().contains(QStringLiteral("KB")) ||
                form_->LabelPicSize->Caption().contains(QStringLiteral("bytes")));
}

TEST_F(ExportForm, ThePictureSavedIsTheKindTheNameSays)
{
    SelectFormat(QStringLiteral("bmp"));
    Page(form_->TabPicture);
    // The name contradicts the chosen format on purpose: bmp is selected, the file is called .emf,
    // and the name has to win.
    const QString file = home_.file(QStringLiteral("chart.emf"));
    AnswerSave(file);
    form_->SaveClick();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An enhanced metafile's header has its signature " EMF" at byte 40, after the record type,
    // the size and two rectangles (4 + 4 + 16 + 16), so 44 bytes are enough to tell.
    const QByteArray head = f.read(44);
    EXPECT_EQ(head.mid(40, 4), QByteArray(" EMF")) << "a metafile, not a bitmap";

    const QString bmp = home_.file(QStringLiteral("chart.bmp"));
    AnswerSave(bmp);
    form_->SaveClick();
    QFile b(bmp);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.read(2), QByteArray("BM"));

    // ".wmf" is the metafile format's extension only while it writes old metafiles: with
    // "Enhanced" it names no format, and the chosen format writes the file.
    enum Kind { Bmp, Emf, Wmf };
    const struct {
        const char* chosen;
        bool enhanced;
        Kind written;
    } cases[] = {
        {"bmp", true, Bmp},
        {"emf", true, Emf},
        {"bmp", false, Wmf},
    };
    for (const auto& c : cases) {
        // The metafile format is reached by selecting each row, and its Enhanced setting outlasts
        // the turn, so every case sets it anew. The loop ends on the last row, which is why the
        // wanted format is selected only afterwards.
        for (int i = 0; i < form_->FormatCount(); ++i) {
            form_->LBFormat->SetItemIndex(i);
            if (auto* emf = dynamic_cast<TEMFExportFormat*>(form_->SelectedFormat()))
                emf->SetEnhanced(c.enhanced);
        }
        SelectFormat(QString::fromLatin1(c.chosen));
        const QString wmf = home_.file(QStringLiteral("chart.wmf"));
        // All three cases write the same name. Without the removal a save that wrote nothing would
        // leave the previous case's file to be read.
        QFile::remove(wmf);
        AnswerSave(wmf);
        form_->SaveClick();
        QFile w(wmf);
        ASSERT_TRUE(w.open(QIODevice::ReadOnly)) << c.chosen << c.enhanced;
        const QByteArray bytes = w.readAll();
        // The bitmap mark is tried first, then the enhanced metafile. Whatever is neither counts
        // as Wmf, so that value means "not the other two" rather than a recognised old metafile.
        const Kind written = bytes.startsWith("BM")                                           ? Bmp
                             : Metafile::DetectFormat(bytes) == Metafile::Format::Emf ? Emf
                                                                                          : Wmf;
        EXPECT_EQ(written, c.written) << c.chosen << " enhanced " << c.enhanced;
    }
}

TEST_F(ExportForm, TheDataSaveDialogsFilterChoosesTheFormat)
{
    Page(form_->TabData);
    const QString file = home_.file(QStringLiteral("points.json"));
    // The ninth filter stands for a format and not for a delimiter: it moves the format choice to
    // item 4 and brings up the JSON page.
    AnswerSave(file, 9);  // "JSON files"
    form_->SaveClick();
    EXPECT_EQ(form_->RGText->ItemIndex(), 4);
    EXPECT_TRUE(form_->TabJSON->TabVisible());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Bars"));
    // a text filter keeps the delimiter as it is
    form_->CBDelim->SetItemIndex(2);
    // Filter 1 takes the format back to text, item 0, after the JSON save, while the delimiter
    // chosen just before stays at item 2.
    AnswerSave(home_.file(QStringLiteral("points.txt")), 1);
    form_->SaveClick();
    EXPECT_EQ(form_->RGText->ItemIndex(), 0);
    EXPECT_EQ(form_->CBDelim->ItemIndex(), 2);
}

// The three save dialogs start in the form's folder; without one, where the platform's
// save dialog starts.
TEST_F(ExportForm, TheSaveDialogsStartInTheFormsFolder)
{
    // The empty folder comes first and must reach the dialog as an empty string, with no folder
    // put in its place by the form.
    for (const QString& folder : {QString(), home_.path()}) {
        form_->InitDir = folder;
        for (::TTabSheet* page : {form_->TabPicture, form_->TabNative, form_->TabData}) {
            Page(page);
            answers_.asked.clear();
            // A cancelled answer is enough, since only the request is looked at and no file has to
            // be written. The record is emptied before each click, so the single entry belongs to
            // the page at hand.
            answers_.fileAnswers.push_back({false, {}, {}, 1});
            form_->SaveClick();
            ASSERT_EQ(answers_.asked.size(), 1u);
            EXPECT_EQ(answers_.asked[0].file.initialDir, folder) << page->Caption().toStdString();
        }
    }
}

TEST_F(ExportForm, DelimitersAndValueFormat)
{
    Page(form_->TabData);
    // Without header and labels a line is only the index and the value, so the delimiter stands
    // directly between "0" and "3".
    form_->CBHeader->SetChecked(false);
    form_->CBLabels->SetChecked(false);
    const struct {
        int delim;
        QString custom;
        QChar expected;
    } cases[] = {
        {0, {}, QLatin1Char(' ')},  {1, {}, QLatin1Char('\t')}, {2, {}, QLatin1Char(',')},
        {3, {}, QLatin1Char(';')},  // "Colon" separates with the semicolon
        {4, {}, QLatin1Char(' ')},  // an empty custom box: a space
        {4, QStringLiteral("|"), QLatin1Char('|')},
    };
    // The index column supplies the "0" before the delimiter in the text searched for.
    form_->CBIndex->SetChecked(true);
    for (const auto& c : cases) {
        form_->CBDelim->SetItemIndex(c.delim);
        form_->ECustom->SetText(c.custom);
        // Checked twice: as the form works the delimiter out, and as it arrives in the exported
        // text.
        EXPECT_EQ(form_->Delimiter(), c.expected) << c.delim;
        EXPECT_TRUE(DataText().contains(QStringLiteral("0") + c.expected + QStringLiteral("3"))) << c.delim;
    }
    // the data filter index follows the format
    form_->RGText->SetItemIndex(1);
    // The filter follows the format first and the delimiter second: format 1 gives filter 6, while
    // text with delimiter 3 gives filter 4.
    EXPECT_EQ(form_->DataFilterIndex(), 6);
    form_->RGText->SetItemIndex(0);
    form_->CBDelim->SetItemIndex(3);
    EXPECT_EQ(form_->DataFilterIndex(), 4);

    // the value format, unless the series' own is used
    form_->SeriesValueFormat->SetText(QStringLiteral("0.00"));
    // The first bar's 3 is written with two decimals. Ticking the series' own format afterwards
    // locks the edit.
    EXPECT_TRUE(DataText().contains(QStringLiteral("3.00")));
    form_->CBUseSeriesFormat->SetChecked(true);
    EXPECT_FALSE(form_->SeriesValueFormat->Enabled());
}

TEST_F(ExportForm, SendMailsAPrivateFileUnderTheChartsName)
{
    SelectFormat(QStringLiteral("bmp"));
    Page(form_->TabPicture);
    form_->SendClick();
    ASSERT_EQ(mail_.calls.size(), 1u);
    const QStringList args = mail_.calls[0].arguments;
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args[1], QStringLiteral("RadUvudo"));
    const QFileInfo attachment(args[3]);
    EXPECT_EQ(attachment.fileName(), QStringLiteral("RadUvudo.bmp"));
    // The file has to outlive the click, so the sender must not delete it on return.
    EXPECT_TRUE(attachment.exists()) << "the mail program reads it later";
    EXPECT_NE(attachment.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath())
        << "not in the shared temporary folder";
    const QFileInfo folder(attachment.absolutePath());
    // None of these bits may be set on the folder: the group cannot list it, and others can
    // neither list, change nor enter it.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    // a link planted where the file goes is replaced, not followed
    const QString target = home_.file(QStringLiteral("victim.txt"));
    {
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("keep");
    }
    // QFile::link does not overwrite an existing file, so the first attachment has to go before a
    // link can take its name.
    QFile::remove(attachment.absoluteFilePath());
    ASSERT_TRUE(QFile::link(target, attachment.absoluteFilePath()));
    form_->SendClick();
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    // Had the second send written through the link, the picture's bytes would stand here in place
    // of "keep".
    EXPECT_EQ(victim.readAll(), QByteArray("keep"));

    // a failing hand-over says so with its result (an unreadable attachment)
    mail_.status = 5;
    try {
        form_->SendClick();
        ADD_FAILURE() << "no error";
    } catch (const EDuzError& e) {
        // The number in the message is not the recorder's status itself: a status of 5 is reported
        // as 12.
        EXPECT_EQ(e.Message(), QStringLiteral("Can not email RadUvudo. Mapi Error: 12"));
    }
}

TEST_F(ExportForm, PreviewOpensTheFileWithTheDesktopsProgram)
{
    Page(form_->TabData);
    form_->PreviewClick();
    ASSERT_FALSE(shell_.calls.empty());
    // A reference into the recorder's list, to be used only while no further call is recorded.
    const Shell::ShellCall& open = shell_.calls.back();
    EXPECT_EQ(open.kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(QFileInfo(open.program).fileName(), QStringLiteral("RadUvudo.txt"));
    EXPECT_TRUE(QFileInfo::exists(open.program));
}

// A file the desktop does not open, at once or after the hand-over, is told to the user.
TEST_F(ExportForm, APreviewTheDesktopCannotShowIsTold)
{
    Page(form_->TabData);
    // The failure is told in a message box, so an answer must be in place before the click.
    answers_.defaultMessageAnswer = mrOk;
    shell_.result = false;
    form_->PreviewClick();
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_TRUE(answers_.messages().back().text.startsWith(QStringLiteral("Cannot open ")));
    EXPECT_TRUE(answers_.messages().back().text.contains(QStringLiteral("RadUvudo.txt")));

    // The desktop now accepts the file, so no second message may appear at once. The failure comes
    // later, through the callback kept with the recorded call.
    shell_.result = true;
    form_->PreviewClick();
    ASSERT_EQ(answers_.messages().size(), 1u) << "taken by the desktop";
    // Checked before it is called, because an empty std::function throws.
    ASSERT_TRUE(shell_.calls.back().onLateFailure);
    shell_.calls.back().onLateFailure(QStringLiteral("no method available"));
    ASSERT_EQ(answers_.messages().size(), 2u);
    EXPECT_TRUE(answers_.messages().back().text.endsWith(QStringLiteral(": no method available")));
}

TEST_F(ExportForm, RemembersItsSizeAndFindsHelpFolders)
{
    // Larger and smaller than the designed size alike: the next dialog opens as it closed.
    for (const QSize size : {QSize(500, 360), QSize(300, 200)}) {
        form_->SetClientWidth(size.width());
        form_->SetClientHeight(size.height());
        // Closing is what stores the size. The second dialog is never shown, so it must take the
        // size over when it is constructed.
        form_->Close();
        TDuzExportForm again;
        EXPECT_EQ(again.ClientWidth(), size.width());
        EXPECT_EQ(again.ClientHeight(), size.height());
    }

    // The key does not exist yet, which gives an empty path. Once it exists, a folder and a file
    // name are joined with a slash.
    EXPECT_EQ(GetRegistryHelpPath(QStringLiteral("chart.chm")), QString());
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\Help"), true));
    registry.WriteString(QStringLiteral("chart.chm"), QStringLiteral("/usr/share/help"));
    EXPECT_EQ(GetRegistryHelpPath(QStringLiteral("chart.chm")), QStringLiteral("/usr/share/help/chart.chm"));
    // With the key there but no entry for the file, the folder is empty and only the slash and the
    // name remain.
    EXPECT_EQ(GetRegistryHelpPath(QStringLiteral("other.chm")), QStringLiteral("/other.chm"));
}

TEST_F(ExportForm, IsTheChartEditorsExportPage)
{
    RegisterDuzEditors();
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, chart_.get()));
    // The hidden tabs are a bit mask with one bit for each tab constant; this bit must reach the
    // embedded dialog and hide its native page.
    editor->TheHiddenTabs = 1u << cetExportNative;
    // Keeps a remembered position or size from playing a part here.
    editor->RememberPosition = editor->RememberSize = false;
    editor->Show();
    ASSERT_TRUE(editor->TabExport->TabVisible());
    editor->MainPage->SetActivePage(editor->TabExport);
    // The page change handler is called by hand; after it the export page must hold the dialog.
    editor->MainPageChange();
    ASSERT_EQ(editor->TabExport->ControlCount(), 1);
    auto* page = dynamic_cast<TDuzExportForm*>(editor->TabExport->Controls(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ExportPanel, chart_.get());
    EXPECT_FALSE(page->BClose->Visible());
    EXPECT_FALSE(page->TabNative->TabVisible());
    // Ticked only so that the second visit has something to undo. Leaving for the data page and
    // returning must clear it and must not make a second dialog.
    page->CBFileSize->SetChecked(true);
    editor->MainPage->SetActivePage(editor->TabData);
    editor->MainPageChange();
    editor->MainPage->SetActivePage(editor->TabExport);
    editor->MainPageChange();
    EXPECT_FALSE(page->CBFileSize->Checked()) << "unchecked at every visit";
    EXPECT_EQ(editor->TabExport->ControlCount(), 1) << "made once";
    editor->Hide();
    UnRegisterDuzEditors();
}

// Joins the fixture with real widgets to the page viewer. It does not derive from ExportForm, so
// its case builds its own recorders, chart and dialog.
class ExportFormLook : public editortest::PeersFixture, public editortest::EditorLook {};

TEST_F(ExportFormLook, EveryPageOnScreen)
{
    RegisterDuzIOLibrary();
    Shell::ShellRecorder shell;
    Mail::MailRecorder mail;
    TChart chart;
    chart.SetBounds(0, 0, 400, 200);
    auto* s = new TBarSeries(&chart);
    s->SetParentChart(&chart);
    s->Add(3);
    // Declared after the chart and therefore destroyed before it, as the dialog holds a pointer to
    // the chart.
    TDuzExportForm form;
    form.ExportPanel = &chart;
    ShowWithPeers(&form);
    LookAtPages(&form, form.PageControl1, QStringLiteral("export"));
    form.PageControl1->SelectPageByUser(form.TabData);
    // The preview is switched on before the data pages are gone through, so that they are looked
    // at with it showing.
    form.CBDataPreview->SetChecked(true);
    LookAtPages(&form, form.PageData, QStringLiteral("export-data"));
    form.Hide();
}

}  // namespace exportformtest

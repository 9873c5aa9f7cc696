// The text source editor: a source made for a series and attached only on Apply, the
// separator and header lines written back, columns that make the fields manual, where
// the text comes from, loading a file, and its pictures.
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/sources/TextSourceEditor.h"
#include "chart/engine/Chart.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <QFile>
#include <QIODevice>

namespace textsourceeditortest {
using namespace duz;

// Chart and series belong to owner_, which is also where the editor puts a source made for the
// series and where it looks for other components to offer. What a test adds to owner_ can
// therefore show up in the component list.
class TextSourceEditor : public editortest::EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        RegisterSeriesFileSources();
        chart_ = new TChart(&owner_);
        chart_->SetName(QStringLiteral("Chart1"));
        series_ = new TLineSeries(&owner_);
        series_->SetName(QStringLiteral("Series1"));
        series_->SetParentChart(chart_);
    }
    // The editor shown as a window of its own for the object.
    std::unique_ptr<TSeriesTextEditor> Open(duz::TObject* Edited)
    {
        auto form = std::make_unique<TSeriesTextEditor>(nullptr);
        form->SetTag(ObjectToTag(Edited));
        form->Show();
        return form;
    }
    duz::TComponent owner_{nullptr};
    TChart* chart_ = nullptr;
    TLineSeries* series_ = nullptr;
};

TEST_F(TextSourceEditor, ASeriesWithoutTextSourceGetsOneAttachedOnApply)
{
    std::unique_ptr<TSeriesTextEditor> form = Open(series_);
    TSeriesTextSource* source = form->Source();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Name(), QStringLiteral("SeriesTextSource1"));
    // The source belongs to the owner of the series and not to the form, so it can stay in use
    // after the form is closed.
    EXPECT_EQ(source->Owner(), &owner_);
    EXPECT_EQ(series_->DataSource(), nullptr) << "attached only on Apply";
    EXPECT_TRUE(form->BApply->Enabled());
    EXPECT_FALSE(form->CBSeries->Visible()) << "the edited series is the only one";
    EXPECT_TRUE(form->PanBot->Visible()) << "a window of its own has OK and Cancel";
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabFields);
    EXPECT_TRUE(form->RBManual->Checked());
    EXPECT_EQ(form->StringGrid1->ColWidths(1), 50);
    // One heading row and three field rows. Cells takes the column first and the row second, so
    // Cells(1, 0) is the heading of the second column and Cells(0, 3) the name in the last row.
    ASSERT_EQ(form->StringGrid1->RowCount(), 4) << "Text, X and Y";
    EXPECT_EQ(form->StringGrid1->Cells(1, 0), QStringLiteral("Column"));
    EXPECT_EQ(form->StringGrid1->Cells(0, 1), QStringLiteral("Text"));
    EXPECT_EQ(form->StringGrid1->Cells(0, 2), QStringLiteral("X"));
    EXPECT_EQ(form->StringGrid1->Cells(0, 3), QStringLiteral("Y"));

    form->MemoText->Lines()->SetText(QStringLiteral("x;y\r\n1;10\r\n2;20\r\n3;15"));
    // The separator is typed as text and not picked from the list, which is the other way to set
    // it.
    form->CBSep->SetText(QStringLiteral(";"));
    form->BApply->Click();
    EXPECT_EQ(series_->DataSource(), source);
    EXPECT_EQ(source->FieldSeparator, QStringLiteral(";")) << "typed text is the separator";
    EXPECT_TRUE(source->Automatic()) << "no column given";
    EXPECT_FALSE(form->BApply->Enabled());
    ASSERT_EQ(series_->Count(), 3) << "applied and loaded, the header line guessed";
    EXPECT_DOUBLE_EQ(series_->YValues()->GetValue(1), 20);
}

TEST_F(TextSourceEditor, AColumnMakesTheFieldsManualAndABadColumnIsRefused)
{
    std::unique_ptr<TSeriesTextEditor> form = Open(series_);
    TSeriesTextSource* source = form->Source();
    form->MemoText->Lines()->SetText(QStringLiteral("a,5,7\r\nb,6,9"));
    // Column 1 of row 3 is the text column for Y. Giving 3 there takes the third part of a line: 7
    // from the first line and 9 from the second.
    ASSERT_TRUE(form->StringGrid1->EditCell(1, 3, QStringLiteral("3")));
    EXPECT_FALSE(source->Automatic()) << "an edited column switches automatic off";
    EXPECT_FALSE(form->CBAutoFields->Checked());
    EXPECT_TRUE(form->BApply->Enabled());
    form->StringGrid1->EditCell(1, 1, QStringLiteral("1"));
    form->BApply->Click();
    // X was left blank and makes no field. The fields come in the order of the grid rows, Text
    // before Y, although Y was typed first.
    ASSERT_EQ(source->Fields()->Count(), 2);
    EXPECT_EQ(source->Fields()->Item(0)->FieldName, QStringLiteral("Text"));
    EXPECT_EQ(source->Fields()->Item(1)->FieldName, QStringLiteral("Y"));
    // Columns count from 1, so 3 is the third part of the line and not the fourth.
    EXPECT_EQ(source->Fields()->Item(1)->FieldIndex(), 3);
    ASSERT_EQ(series_->Count(), 2);
    EXPECT_DOUBLE_EQ(series_->YValues()->GetValue(1), 9);
    EXPECT_EQ(series_->Labels()[1], QStringLiteral("b"));

    // A column that is no number: the error is told, nothing breaks.
    answers_.defaultMessageAnswer = mrOk;
    // The text passes the grid and is refused when it is applied. The message quotes the offending
    // text, so the user can tell which entry is meant.
    form->StringGrid1->EditCell(1, 3, QStringLiteral("x"));
    form->BApply->Click();
    ASSERT_FALSE(answers_.messages().empty());
    EXPECT_TRUE(answers_.messages().back().text.contains(QStringLiteral("'x'")));
}

TEST_F(TextSourceEditor, TheSourceKindFollowsTheSourcesSettings)
{
    auto* source = new TSeriesTextSource(&owner_);
    source->SetName(QStringLiteral("TextSource"));
    // The link is set from both sides, as the editor shows the series of the source in its series
    // box.
    source->SetSeries(series_);
    series_->SetDataSource(source);
    // Two settings that can be read back from the controls: the stepper must show 2, and the tab
    // must be matched to its entry in the separator list.
    source->HeaderLines = 2;
    source->FieldSeparator = QStringLiteral("\t");
    struct Case {
        // Names a radio button as a member of the form, because a new form is made in each pass
        // and no button exists yet when the table is written.
        QString file;
        ::TRadioButton* TSeriesTextEditor::* expected;
    };
    // The capitals in HTTP show that the address is recognised whatever its case. A plain name
    // counts as a file, and an empty one means that the text is typed by hand.
    for (const Case& c : {Case{QStringLiteral("HTTP://example.com/a.txt"), &TSeriesTextEditor::RBWeb},
                          Case{QStringLiteral("data.txt"), &TSeriesTextEditor::RBFile},
                          Case{QString(), &TSeriesTextEditor::RBManual}}) {
        source->SetFileName(c.file);
        // The source itself is opened here, not its series. A new form is made for each file name,
        // since the radio buttons are expected to be right as the form comes up.
        std::unique_ptr<TSeriesTextEditor> form = Open(source);
        EXPECT_TRUE((form.get()->*c.expected)->Checked()) << c.file.toStdString();
        EXPECT_FALSE(form->PanelApply->Visible()) << "the source itself: no Apply";
        EXPECT_TRUE(form->CBSeries->Visible());
        EXPECT_EQ(form->CBSeries->Text(), QStringLiteral("Series1"));
        EXPECT_EQ(form->UpDown1->Position(), 2);
        EXPECT_EQ(form->CBSep->ItemIndex(), 2) << "Tab";
        // The web edit is enabled in the web case alone, while the file controls are enabled in
        // all three cases.
        EXPECT_EQ(form->EWeb->Enabled(), c.expected == &TSeriesTextEditor::RBWeb);
        EXPECT_TRUE(form->EFile->Enabled()) << "the file edit starts enabled";
        EXPECT_TRUE(form->BBrowse->Enabled());
        EXPECT_FALSE(form->CBComponent->Enabled());
    }

    // Another component with a list of texts feeds the source; its text is then read-only.
    auto* other = new TSeriesTextSource(&owner_);
    other->SetName(QStringLiteral("Lines"));
    other->SetText({QStringLiteral("1,2")});
    // The file name is empty, so the choice of the component button has to come from the data
    // source set next.
    source->SetFileName(QString());
    source->SetDataSource(other);
    std::unique_ptr<TSeriesTextEditor> form = Open(source);
    EXPECT_TRUE(form->RBComponent->Checked());
    // Two text sources now belong to owner_, the edited one and Lines. The edited one is left out,
    // as it cannot feed itself.
    ASSERT_EQ(form->CBComponent->Items()->Count(), 1) << "not the source itself";
    EXPECT_EQ(form->CBComponent->Text(), QStringLiteral("Lines"));
    form->PageControl1->SelectPageByUser(form->TabText);
    EXPECT_TRUE(form->MemoText->ReadOnly());
    EXPECT_FALSE(form->BEditText->Visible());
}

// A source choice enables its own controls and disables none: after each click of the
// row, what is enabled.
TEST_F(TextSourceEditor, ASourceChoiceOnlyEnablesItsOwnControls)
{
    // Gives the component list something to offer. With an empty list the box would stay disabled,
    // as the last part of this test shows.
    auto* lines = new TSeriesTextSource(&owner_);
    lines->SetName(QStringLiteral("Lines"));
    std::unique_ptr<TSeriesTextEditor> form = Open(series_);
    struct Step {
        ::TRadioButton* TSeriesTextEditor::* click;
        // What is expected to be enabled after the click, counting what earlier clicks have
        // enabled.
        bool file, web, component;
    };
    // The steps run on one form and add up. The file controls are on from the start, the web edit
    // comes on with the first click and the component box with the third, and they are still on
    // when Manual is clicked at the end.
    for (const Step& s : {Step{&TSeriesTextEditor::RBWeb, true, true, false},
                          Step{&TSeriesTextEditor::RBManual, true, true, false},
                          Step{&TSeriesTextEditor::RBComponent, true, true, true},
                          Step{&TSeriesTextEditor::RBFile, true, true, true},
                          Step{&TSeriesTextEditor::RBManual, true, true, true}}) {
        (form.get()->*s.click)->Click();
        const QString name = (form.get()->*s.click)->Name();
        EXPECT_TRUE((form.get()->*s.click)->Checked()) << name.toStdString();
        EXPECT_EQ(form->EFile->Enabled(), s.file) << name.toStdString();
        EXPECT_EQ(form->BBrowse->Enabled(), s.file) << name.toStdString();
        EXPECT_EQ(form->EWeb->Enabled(), s.web) << name.toStdString();
        EXPECT_EQ(form->CBComponent->Enabled(), s.component) << name.toStdString();
    }
    // The source made for the series also belongs to owner_, yet it is not counted: the one entry
    // is the source named Lines.
    EXPECT_EQ(form->CBComponent->Items()->Count(), 1) << "filled once, with the other text source";

    // A list without components stays disabled when chosen.
    duz::TComponent bare{nullptr};
    auto* alone = new TLineSeries(&bare);
    std::unique_ptr<TSeriesTextEditor> empty = Open(alone);
    empty->RBComponent->Click();
    EXPECT_EQ(empty->CBComponent->Items()->Count(), 0);
    EXPECT_FALSE(empty->CBComponent->Enabled());
}

TEST_F(TextSourceEditor, LoadReadsTheFileIntoTheTextPage)
{
    const QString file = home_.file(QStringLiteral("values.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three lines, the first of them a heading, which is what the header count of 1 set below
    // stands for.
    f.write("x,y\n1,4\n2,8\n");
    f.close();
    std::unique_ptr<TSeriesTextEditor> form = Open(series_);
    form->RBFile->Click();
    EXPECT_TRUE(form->EFile->Enabled());
    EXPECT_FALSE(form->RBManual->Checked());
    form->EFile->SetText(file);
    form->Edit1->SetText(QStringLiteral("1"));
    form->UpDown1->SetPosition(1);
    // Applying first switches the button off, so that finding it on after the load shows that the
    // load itself counts as a change.
    form->BApply->Click();
    ASSERT_FALSE(form->BApply->Enabled());
    form->ButtonLoad->Click();
    // The heading is still there: the header count does not shorten the text put into the memo.
    EXPECT_EQ(form->MemoText->Lines()->Count(), 3);
    EXPECT_EQ(form->Source()->FileName(), file);
    EXPECT_EQ(form->Source()->HeaderLines, 1);
    EXPECT_TRUE(form->BApply->Enabled()) << "the loaded lines changed the memo";

    // The file chooser fills the file edit.
    answers_.fileAnswers.push_back({true, home_.file(QStringLiteral("other.txt"))});
    EXPECT_TRUE(form->BBrowse->Flat());
    form->BBrowse->Click();
    EXPECT_EQ(form->EFile->Text(), home_.file(QStringLiteral("other.txt")));
    ASSERT_FALSE(answers_.asked.empty());
    EXPECT_EQ(answers_.asked.back().file.filter, QStringLiteral("Text files|*.txt"));
}

// "&Edit..." edits the text page's lines in the text-lines editor; OK brings them back and
// makes them appliable, Cancel leaves the memo as it was.
TEST_F(TextSourceEditor, EditOpensTheLinesEditorOnTheMemo)
{
    std::unique_ptr<TSeriesTextEditor> form = Open(series_);
    form->MemoText->Lines()->SetText(QStringLiteral("x,y\r\n1,10\r\n2,20"));
    // Brings the button to its off state, from which the two passes below are judged.
    form->BApply->Click();
    ASSERT_FALSE(form->BApply->Enabled());
    form->PageControl1->SelectPageByUser(form->TabText);
    ASSERT_TRUE(form->BEditText->Visible());

    // Cancel comes first because it must leave three lines in the memo and Apply off, which is
    // just what the OK pass starts from. The other way round, the second pass would be shown four
    // lines.
    for (const int result : {mrCancel, mrOk}) {
        QStringList shown;
        // The callback is set before the click, since the click opens the dialog and comes back
        // when it has closed.
        DriveModal([&](::TForm* editor) {
            auto* lines = dynamic_cast<TStringsEditor*>(editor);
            // A failed assertion here leaves the callback and not the test, so it mainly keeps the
            // null pointer from being used.
            ASSERT_NE(lines, nullptr);
            shown = lines->Memo1->Lines()->ToStringList();
            // Both passes type the same four lines, so the difference in the result can come from
            // the modal result alone.
            lines->Memo1->Lines()->SetText(QStringLiteral("x,y\r\n1,10\r\n2,20\r\n3,30"));
            editor->SetModalResult(result);
        });
        form->BEditText->Click();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("x,y"), QStringLiteral("1,10"), QStringLiteral("2,20")}));
        EXPECT_EQ(form->MemoText->Lines()->Count(), result == mrOk ? 4 : 3);
        EXPECT_EQ(form->BApply->Enabled(), result == mrOk);
    }
    form->BApply->Click();
    // The memo now has four lines, and the heading x,y is no point, so three are left.
    EXPECT_EQ(series_->Count(), 3);
}

// "&Load " works under the hourglass, which goes back afterwards, also when the load fails.
TEST_F(TextSourceEditor, LoadShowsTheHourglassWhileItReads)
{
    // The download procedure is global, so the former one is kept and put back for the tests that
    // follow.
    const auto saved = DuzDownloadURLProc;
    std::vector<::TCursor> seen;
    for (const bool fails : {false, true}) {
        // Stands in for the network and notes the cursor at the moment of reading. The list is
        // captured by reference because it grows over both passes, the flag by value. A result of
        // 0 means success and 404 a failed download.
        DuzDownloadURLProc = [&seen, fails](const QString&, QIODevice& Stream, const TDuzProgress&, bool) {
            seen.push_back(::Screen->Cursor());
            if (fails)
                return 404;
            Stream.write("1,4\n2,8\n");
            return 0;
        };
        answers_.defaultMessageAnswer = mrOk;
        ::Screen->SetCursor(::crDefault);
        std::unique_ptr<TSeriesTextEditor> form = Open(series_);
        form->RBWeb->Click();
        form->EWeb->SetText(QStringLiteral("http://example.com/values.txt"));
        // Apply is not clicked before, so the load has to work from the web choice and the address
        // as they stand in the controls.
        form->ButtonLoad->Click();
        // The list is kept across the passes: one entry after the first and two after the second,
        // so a load asks for the address once, also when that fails.
        ASSERT_EQ(seen.size(), fails ? 2u : 1u);
        EXPECT_EQ(seen.back(), ::crHourGlass);
        EXPECT_EQ(::Screen->Cursor(), ::crDefault) << fails;
        if (!fails)
            EXPECT_EQ(form->MemoText->Lines()->Count(), 2);
    }
    DuzDownloadURLProc = saved;
}

class TextSourceEditorLook : public editortest::PeersFixture {
protected:
    // There is no chart here, as the editor needs just a series to make its source for.
    void SetUp() override
    {
        PeersFixture::SetUp();
        RegisterSeriesFileSources();
        series_ = new TLineSeries(&owner_);
        series_->SetName(QStringLiteral("Series1"));
    }
    duz::TComponent owner_{nullptr};
    TLineSeries* series_ = nullptr;
};

TEST_F(TextSourceEditorLook, EveryPageIsDrawn)
{
    TSeriesTextEditor form(nullptr);
    form.SetTag(ObjectToTag(series_));
    editortest::EditorLook look;
    look.Prefix = QStringLiteral("text-source-");
    // Handing over the page control lets the helper go through the pages, where a form without
    // pages is given by itself.
    look.Shoot(&form, QStringLiteral("pages"), form.PageControl1);
    look.SaveSheet(QStringLiteral("text-source"));
}

}  // namespace textsourceeditortest

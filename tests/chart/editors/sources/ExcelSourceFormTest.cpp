// The workbook source form: the source made for a series, the sheets of the chosen file,
// what it asks for before applying, the ranges loaded on Apply, and its picture.
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/sources/ExcelSourceForm.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartValueList.h"
#include "chart/io/ExcelSource.h"
#include "chart/series/LineSeries.h"
#include "platform/office/Workbook.h"
#include "platform/ui/StdControls.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <vector>

namespace excelsourceformtest {
using namespace duz;

// The chart and the series are created with owner_ as their owner, so the tests hold plain
// pointers and delete neither. The series starts on the chart with no data source, which leaves it
// to the test whether the form finds a source or has to make one.
class ExcelSourceForm : public editortest::EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        // .xls workbooks are read by the reader program, built beside the programs.
        office::SetXlsReaderProgram(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/OrmetaXls")));
        RegisterExcelSource();
        chart_ = new TChart(&owner_);
        series_ = new TLineSeries(&owner_);
        series_->SetName(QStringLiteral("Series1"));
        series_->SetParentChart(chart_);
    }
    // The edited object travels in the form's Tag, which is set before Show so that the form finds
    // it when it comes up. The caller holds the form in a local pointer, so it goes at the end of
    // the test body, before the fixture's chart and series.
    std::unique_ptr<TExcelSourceForm> Open(duz::TObject* Edited)
    {
        auto form = std::make_unique<TExcelSourceForm>(nullptr);
        form->SetTag(ObjectToTag(Edited));
        form->Show();
        return form;
    }
    static QString Workbook() { return testsupport::dataPath(QStringLiteral("workbooks/loads.xls")); }
    duz::TComponent owner_{nullptr};
    TChart* chart_ = nullptr;
    TLineSeries* series_ = nullptr;
};

TEST_F(ExcelSourceForm, ApplyAsksForWhatIsMissingThenLoadsTheRanges)
{
    std::unique_ptr<TExcelSourceForm> form = Open(series_);
    ASSERT_NE(form->Source(), nullptr);
    // The test gives no name, so this one was made along with the source. The source exists from
    // the opening on, yet the series stays without it until Apply.
    EXPECT_EQ(form->Source()->Name(), QStringLiteral("DuzExcelSource1"));
    EXPECT_EQ(series_->DataSource(), nullptr);
    EXPECT_TRUE(form->BApply->Enabled());
    EXPECT_FALSE(form->CBWorkSheet->Enabled()) << "no file yet";
    EXPECT_FALSE(form->EValFrom->Enabled()) << "no sheet yet";

    // This one default answers the three refusals below, so no message answer is queued for them.
    // What is missing is supplied one piece at a time, file, then sheet, then range, and the text
    // of the last message tells which check stopped Apply.
    answers_.defaultMessageAnswer = mrOk;
    form->BApply->Click();
    EXPECT_EQ(answers_.messages().back().text, QStringLiteral("Excel file empty"));

    // The answer is queued before the click, because the click opens the file question at once.
    answers_.fileAnswers.push_back({true, Workbook()});
    form->Button1->Click();
    EXPECT_EQ(answers_.asked.back().file.filter, QStringLiteral("Microsoft Excel files|*.xls"));
    EXPECT_EQ(form->EFileName->Text(), Workbook());
    ASSERT_GT(form->CBWorkSheet->Items()->Count(), 0);
    EXPECT_TRUE(form->CBWorkSheet->Enabled());
    form->BApply->Click();
    EXPECT_EQ(answers_.messages().back().text, QStringLiteral("Excel WorkSheet must be specified"));

    // The sheet is looked up by name, so its place in the workbook does not matter. Choosing it as
    // a user would also runs the form's reaction, which opens the range boxes.
    form->CBWorkSheet->SelectByUser(form->CBWorkSheet->Items()->IndexOf(QStringLiteral("Loads")));
    EXPECT_TRUE(form->EValFrom->Enabled());
    form->BApply->Click();
    EXPECT_EQ(answers_.messages().back().text, QStringLiteral("Range must be specified. (ie: From A1 to A10)"));
    EXPECT_EQ(series_->DataSource(), nullptr) << "nothing applied yet";

    // A blank is no empty range: the texts reach the source as they were typed.
    form->EValFrom->SetText(QStringLiteral(" "));
    form->EValTo->SetText(QStringLiteral(" F2"));
    form->BApply->Click();
    EXPECT_EQ(form->Source()->RangeFrom(), QStringLiteral(" "));
    EXPECT_EQ(form->Source()->RangeTo(), QStringLiteral(" F2"));

    // The values run along a row and the labels down a column, five cells each, and they are
    // paired by position: B2 goes with A2, and F2, the fifth value, with A6.
    form->EValFrom->SetText(QStringLiteral("B2"));
    form->EValTo->SetText(QStringLiteral("F2"));
    form->ELabFrom->SetText(QStringLiteral("A2"));
    form->ELabTo->SetText(QStringLiteral("A6"));
    // The series is refilled under the hourglass, which goes back afterwards.
    ::Screen->SetCursor(crDefault);
    std::vector<TCursor> cursors;
    // The handler notes the cursor at the moment the series is emptied, which happens inside
    // Apply. After the click the cursor is back, so it could not be seen from outside.
    series_->OnClearValues = [&](TChartSeries*) { cursors.push_back(::Screen->Cursor()); };
    form->BApply->Click();
    // The handler refers to the local vector while the series outlives the test body, so it is
    // taken off before the vector goes.
    series_->OnClearValues = nullptr;
    // Without a recorded cursor the comparison below would hold as 0 equal to 0.
    ASSERT_FALSE(cursors.empty());
    EXPECT_EQ(std::count(cursors.begin(), cursors.end(), crHourGlass), std::ptrdiff_t(cursors.size()));
    EXPECT_EQ(::Screen->Cursor(), crDefault);
    EXPECT_FALSE(form->BApply->Enabled());
    EXPECT_EQ(series_->DataSource(), form->Source());
    EXPECT_EQ(form->Source()->WorkSheet(), QStringLiteral("Loads"));
    // The count must stand before the values at 0 and 4 are read, so a shorter series ends the
    // test here.
    ASSERT_EQ(series_->Count(), 5) << "one row, five cells";
    EXPECT_DOUBLE_EQ(series_->YValues()->GetValue(0), 1);
    EXPECT_DOUBLE_EQ(series_->YValues()->GetValue(4), 5);
    EXPECT_EQ(series_->Labels()[0], QStringLiteral("a"));
}

TEST_F(ExcelSourceForm, AnAttachedSourceShowsItsSettings)
{
    // The source is complete and attached before the form opens. Its range B2 to B6 runs down a
    // column, unlike the row loaded in the test above.
    auto* source = new TDuzExcelSource(&owner_);
    source->SetFileName(Workbook());
    source->SetWorkSheet(QStringLiteral("Loads"));
    source->SetRangeFrom(QStringLiteral("B2"));
    source->SetRangeTo(QStringLiteral("B6"));
    source->SetSeries(series_);
    series_->SetDataSource(source);
    std::unique_ptr<TExcelSourceForm> form = Open(series_);
    // The same pointer shows that the form took the attached source and made no second one.
    EXPECT_EQ(form->Source(), source);
    EXPECT_EQ(form->CBWorkSheet->Text(), QStringLiteral("Loads"));
    EXPECT_EQ(form->EValTo->Text(), QStringLiteral("B6"));
    EXPECT_FALSE(form->EValFrom->Enabled()) << "the ranges wait for a sheet to be chosen";
    EXPECT_FALSE(form->BApply->Enabled()) << "already the series' source";
    // Loads is already shown, but choosing it again still counts as a choice: it opens the four
    // range boxes and enables Apply.
    form->CBWorkSheet->SelectByUser(form->CBWorkSheet->Items()->IndexOf(QStringLiteral("Loads")));
    for (::TEdit* e : {form->EValFrom, form->EValTo, form->ELabFrom, form->ELabTo})
        EXPECT_TRUE(e->Enabled()) << e->Name().toStdString();
    EXPECT_TRUE(form->BApply->Enabled()) << "choosing a sheet";
    // Applying first turns the button off, so that its coming on again below can be put down to
    // the changed label range.
    form->BApply->Click();
    ASSERT_FALSE(form->BApply->Enabled());
    form->ELabFrom->SetText(QStringLiteral("A2"));
    EXPECT_TRUE(form->BApply->Enabled());

    // A file that is no workbook: told, the list stays empty.
    answers_.defaultMessageAnswer = mrOk;
    // The name ends in .xls, so the content is what makes the file fail. It is closed before the
    // form is sent to it, so that the bytes are written out.
    const QString bad = home_.file(QStringLiteral("bad.xls"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    answers_.fileAnswers.push_back({true, bad});
    form->Button1->Click();
    // The list offered Loads before this file was chosen, so zero also means that the sheets of
    // the former workbook are gone.
    EXPECT_EQ(form->CBWorkSheet->Items()->Count(), 0);
    EXPECT_FALSE(answers_.messages().empty());
}

class ExcelSourceFormLook : public editortest::PeersFixture {};

TEST_F(ExcelSourceFormLook, TheFormIsDrawn)
{
    RegisterExcelSource();
    duz::TComponent owner(nullptr);
    auto* series = new TLineSeries(&owner);
    // The form is declared after the owner, so it is destroyed before the series it edits. This
    // series has no chart, which the form has to bear when drawn.
    TExcelSourceForm form(nullptr);
    form.SetTag(ObjectToTag(series));
    editortest::EditorLook look;
    look.Prefix = QStringLiteral("excel-source-");
    look.Shoot(&form, QStringLiteral("form"));
}

}  // namespace excelsourceformtest

// The series page, driven headless: the series combo and its tabs, the Format tab found
// by class name, the General tab, the data sources and the Marks tab.
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/shell/ChartDataPage.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/SelectList.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/points/ImageBar.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace seriespagetest {
using namespace duz;
using editortest::EditorsFixture;

// Fixture shared by the tests: a chart holding a bar series and a line series, each with the
// points 3 "a" and 5 "b". The bar is attached first, so on a page made by Open it is row 0 of the
// series combo and the line is row 1; many tests select by those numbers. Series that a test adds
// itself come after them.
class SeriesPage : public EditorsFixture {
protected:
    // The base fixture is set up first, then the series. The order of the two SetParentChart calls
    // matters, because it fixes the combo rows that the tests rely on.
    void SetUp() override
    {
        EditorsFixture::SetUp();
        // The chart is passed as the owner, so the fixture keeps raw pointers and has no delete of
        // its own. A test that deletes a series early also sets its pointer to null.
        bar_ = new TBarSeries(&chart_);
        bar_->SetName(QStringLiteral("Bar1"));
        bar_->SetParentChart(&chart_);
        line_ = new TLineSeries(&chart_);
        line_->SetName(QStringLiteral("Line1"));
        line_->SetParentChart(&chart_);
        // The casts give the braced list a single element type; a TBarSeries pointer beside a
        // TLineSeries pointer would not deduce one.
        for (TChartSeries* s : {static_cast<TChartSeries*>(bar_), static_cast<TChartSeries*>(line_)}) {
            s->Add(3, QStringLiteral("a"));
            s->Add(5, QStringLiteral("b"));
        }
    }
    // This runs after every test, including those that never registered the editors, so the call
    // has to be harmless then too. Pages are locals of the test bodies and are already gone by
    // this point, while chart_ still exists.
    void TearDown() override
    {
        UnRegisterDuzEditors();  // a test may have registered them
        EditorsFixture::TearDown();
    }
    // The page for a series, as the chart editor sets it up.
    std::unique_ptr<TFormDuzSeries> Open(TChartSeries* series)
    {
        // The caller owns the page. It should stay a local of the test, so that it is destroyed
        // before the chart whose series it shows.
        auto page = std::make_unique<TFormDuzSeries>(nullptr);
        // Each row carries its series as an object tag beside the name, and rows are added in
        // chart order, so a row number equals the index of the series in the chart at the time of
        // opening.
        for (int i = 0; i < chart_.SeriesCount(); ++i)
            page->CBSeries->Items()->SetObjectValue(page->CBSeries->Items()->Add(chart_.Series(i)->Name()),
                                                    ObjectToTag(chart_.Series(i)));
        // The series is assigned before Show so that the page already has one when it appears; the
        // combo is brought in line with it afterwards. Tests rely on the page having finished its
        // creation phase when this returns, with CreatingForm false.
        page->TheSeries = series;
        page->Show();
        page->SetCBSeries();
        return page;
    }
    // Goes through the user's path rather than setting the page directly, so a tab change that the
    // page refuses fails here. A tab already in front is left alone. The ASSERT ends only this
    // helper and not the calling test, which goes on with the wrong tab open after a failure.
    static void Activate(TPageControl* pages, TTabSheet* sheet)
    {
        if (pages->ActivePage() != sheet)
            ASSERT_TRUE(pages->SelectPageByUser(sheet));
    }

    // Held by value, so it is destroyed with the fixture object, after TearDown and after any page
    // a test body opened.
    TChart chart_;
    TBarSeries* bar_ = nullptr;
    TLineSeries* line_ = nullptr;
};

// The colour swatch shows the series' legend symbol on its own colour, 4 pixels in from top
// and bottom; a left click chooses the series colour.
TEST_F(SeriesPage, TheSwatchPaintsTheLegendSymbolAndAClickChoosesTheColour)
{
    // A TColor keeps red in its low byte, so 0x0000FF is the same colour as QColor(255, 0, 0) in
    // the checks below.
    bar_->SetSeriesColor(0x0000FF);  // red
    auto page = Open(bar_);
    ASSERT_TRUE(page->PaintBox1->Visible());
    const int w = page->PaintBox1->Width(), h = page->PaintBox1->Height();
    QImage image(w, h, QImage::Format_RGB32);
    // Black is neither the symbol's colour nor one the swatch is expected to paint, so a pixel
    // that is still black afterwards was never drawn.
    image.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        page->PaintBox1->Paint(&painter);
    }
    // The middle lies inside the symbol. Row 1 lies within the 4 pixel margin above it, so it must
    // be neither red nor the black the image was filled with.
    EXPECT_EQ(image.pixelColor(w / 2, h / 2), QColor(255, 0, 0)) << "the bar's symbol in the middle";
    EXPECT_NE(image.pixelColor(w / 2, 1), QColor(255, 0, 0)) << "the swatch's own colour above it";
    EXPECT_NE(image.pixelColor(w / 2, 1), QColor(0, 0, 0)) << "painted, not left";

    // One accepted answer is queued for the colour dialog, and the left click uses it. The right
    // click that follows has none waiting and must leave the green in place.
    answers_.colorAnswers = {{true, 0x00FF00}};
    page->PaintBox1->MouseUp(::mbLeft, 0, 5, 5);
    EXPECT_EQ(bar_->SeriesColor(), TColor(0x00FF00));
    page->PaintBox1->MouseUp(::mbRight, 0, 5, 5);
    EXPECT_EQ(bar_->SeriesColor(), TColor(0x00FF00)) << "a right click chooses nothing";
}

TEST_F(SeriesPage, AnUnregisteredEditorClassHidesFormatAndOpensGeneral)
{
    // The bar series' own editor taken away: its class name is then unknown.
    UnRegisterEditorForm(QStringLiteral("TBarSeriesEditor"));
    ASSERT_EQ(TFormDuzSeries::SeriesEditorForm(bar_), nullptr);
    auto page = Open(bar_);
    EXPECT_FALSE(page->TheTabSheet->TabVisible());
    EXPECT_EQ(page->PageSeries->ActivePage(), page->TabGeneral);
    EXPECT_TRUE(page->LabelSeriesClass->Caption().endsWith(QStringLiteral(": Bar1")));

    // A registered editor fills the Format tab and opens there.
    RegisterEditorForm(QStringLiteral("TBarSeriesEditor"), [](::TComponent* Owner, duz::TObject*) -> ::TForm* {
        // The form is made with the owner the page passes in. The single control counted on the
        // Format tab further down is this form.
        auto* form = new ::TForm(Owner);
        form->SetName(QStringLiteral("FakeBarEditor"));
        return form;
    });
    // The bar is already the series shown. Clearing LastSeries makes it count as a new one, so the
    // direct call to CBSeriesChange looks up the editor again.
    page->LastSeries = nullptr;
    page->PageSeries->SetActivePage(page->TheTabSheet);
    page->CBSeriesChange();
    EXPECT_TRUE(page->TheTabSheet->TabVisible());
    EXPECT_EQ(page->TheTabSheet->ControlCount(), 1);
    EXPECT_EQ(page->PageSeries->ActivePage(), page->TheTabSheet);
    // The registration is not tied to the page or to this test, so the fake is taken out again
    // before later tests can find it.
    UnRegisterEditorForm(QStringLiteral("TBarSeriesEditor"));
}

// The open tab is kept only while the page fills itself; a series chosen afterwards opens on
// its Format tab.
TEST_F(SeriesPage, SwitchingSeriesKeepsTheOpenTabOnlyWhileTheFormIsCreated)
{
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabMarks);
    ASSERT_FALSE(page->CreatingForm);
    page->CBSeries->SelectByUser(1);
    EXPECT_EQ(page->TheSeries, line_);
    EXPECT_EQ(page->LastSeries, line_);
    // The editors are not registered here, so the line series may have no Format tab. The expected
    // tab is Format when it is visible and General otherwise; in both cases the Marks tab must not
    // have stayed open.
    EXPECT_EQ(page->PageSeries->ActivePage()->Name(),
              (page->TheTabSheet->TabVisible() ? page->TheTabSheet : page->TabGeneral)->Name());

    Activate(page->PageSeries, page->TabMarks);
    // Setting the flag by hand puts the page back into its filling phase. The next series change
    // then keeps the Marks tab and clears the flag itself, so the exception holds for one change
    // only.
    page->CreatingForm = true;
    page->CBSeries->SelectByUser(0);
    EXPECT_EQ(page->TheSeries, bar_);
    EXPECT_EQ(page->PageSeries->ActivePage(), page->TabMarks);
    EXPECT_FALSE(page->CreatingForm);
}

// The shape editors of the Hover and marks Symbol tabs, made for the first series, edit the
// objects of each series the page shows after it; with the first series gone, its tabs show
// again without touching what it left.
TEST_F(SeriesPage, TheHoverAndSymbolEditorsFollowTheShownSeries)
{
    auto page = Open(bar_);
    // Both tabs are visited while the bar is shown, so both shape editors exist and hold the bar's
    // objects before the series changes. The walk ends on Hover, which is therefore the tab in
    // front during the switch.
    Activate(page->PageSeries, page->TabMarks);
    Activate(page->PageControlMarks, page->TabSymbol);
    Activate(page->PageSeries, page->TabGeneral);
    Activate(page->PageControl1, page->TabHover);
    ASSERT_NE(page->IHover, nullptr);
    ASSERT_NE(page->IMarksSymbol, nullptr);
    EXPECT_EQ(page->IHover->TheShape, bar_->Selected()->Hover());
    page->CBSeries->SelectByUser(1);
    ASSERT_EQ(page->TheSeries, line_);
    EXPECT_EQ(page->IHover->TheShape, line_->Selected()->Hover());
    // The two hovers start with the same visibility, so one click on the box must leave them
    // different. Had the editor still held the bar's hover, TheShape would be wrong and the line's
    // value would not have moved.
    page->IHover->CBVisible->Click();
    EXPECT_NE(line_->Selected()->Hover()->Visible(), bar_->Selected()->Hover()->Visible())
        << "the change went to the series shown";

    // The bar is shown again and Hover is then left for Options, so when the bar is deleted the
    // hover editor is out of sight and was last used for an object that goes with it.
    page->CBSeries->SelectByUser(0);
    ASSERT_EQ(page->TheSeries, bar_);
    Activate(page->PageControl1, page->TabOptions);
    delete bar_;
    bar_ = nullptr;
    // The page drops the deleted series from its combo, so the line moves up from row 1 to row 0.
    ASSERT_EQ(page->CBSeries->Items()->Count(), 1);
    page->CBSeries->SelectByUser(0);
    ASSERT_EQ(page->TheSeries, line_);
    // Showing the tabs again must give both editors the line's objects without reading or writing
    // the bar's, which no longer exist.
    Activate(page->PageSeries, page->TabGeneral);
    Activate(page->PageControl1, page->TabHover);
    EXPECT_EQ(page->IHover->TheShape, line_->Selected()->Hover());
    Activate(page->PageSeries, page->TabMarks);
    EXPECT_EQ(page->IMarksSymbol->TheShape, line_->Marks()->Symbol());
}

TEST_F(SeriesPage, TemplateSeriesHaveNoDataSourceTabNorPersistentBox)
{
    // The template flag is added to the style before the page opens, keeping the bits already
    // there.
    bar_->Style |= tssIsTemplate;
    auto page = Open(bar_);
    // With IsDssGraph set and LastSeries cleared, the page evaluates the same series again. Only
    // the template flag can then account for the hidden controls, since the line series on the
    // same page shows both.
    page->IsDssGraph = true;
    page->LastSeries = nullptr;
    page->CBSeriesChange();
    EXPECT_FALSE(page->TabDataSource->TabVisible());
    EXPECT_FALSE(page->CBPersistent->Visible());

    page->CBSeries->SelectByUser(1);
    EXPECT_TRUE(page->TabDataSource->TabVisible());
    EXPECT_TRUE(page->CBPersistent->Visible());
    // The check box writes straight into the style bits of the series, with no apply step.
    page->CBPersistent->SetChecked(true);
    EXPECT_TRUE(line_->Style & tssIsPersistent);
}

TEST_F(SeriesPage, GeneralTabEditsDepthFormatsAndAxes)
{
    // The custom axis is made vertical, so it adds a row to the vertical axis combo only. It has
    // to exist before the page opens in order to be listed.
    auto* custom = chart_.CustomAxes()->Add();
    custom->SetHorizontal(false);
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabGeneral);
    // A depth of -1 means automatic; the page shows it as a checked box and position 0. Moving the
    // position to 40 stores 40 and clears the box, and checking the box again stores -1.
    EXPECT_TRUE(page->CBDepth->Checked()) << "depth -1 shows as Auto";
    EXPECT_EQ(page->UDDepth->Position(), 0);
    page->UDDepth->SetPosition(40);
    EXPECT_EQ(bar_->Depth(), 40);
    EXPECT_FALSE(page->CBDepth->Checked());
    page->CBDepth->SetChecked(true);
    EXPECT_EQ(bar_->Depth(), -1);

    // Each combo has three fixed rows, and the vertical one has the custom axis as a fourth, so
    // its row 3 is the custom axis and row 1 the right axis. Choosing row 3 must set both the axis
    // kind and the particular axis object.
    EXPECT_EQ(page->CBVertAxis->Items()->Count(), 4);
    EXPECT_EQ(page->CBHorizAxis->Items()->Count(), 3);
    page->CBVertAxis->SelectByUser(3);
    EXPECT_EQ(bar_->VertAxis(), aCustomVertAxis);
    EXPECT_EQ(bar_->CustomVertAxis(), custom);
    page->CBVertAxis->SelectByUser(1);
    EXPECT_EQ(bar_->VertAxis(), aRightAxis);

    page->EPercentFormat->SetText(QStringLiteral("0.0 %"));
    EXPECT_FALSE(bar_->PercentFormat().isEmpty());
    page->CBShowInLegend->SetChecked(false);
    EXPECT_FALSE(bar_->ShowInLegend());
    page->ELegendText->SetText(QStringLiteral("Mine"));
    EXPECT_EQ(bar_->Legend()->Text(), QStringLiteral("Mine"));
}

// A series whose third list belongs to the depth-top axis alone.
class TDepthTopSeries : public TLineSeries {
public:
    // The list is created with this series as its owner, beside the X and Y lists the line series
    // already has.
    explicit TDepthTopSeries(duz::TComponent* AOwner) : TLineSeries(AOwner), Z(new TChartValueList(this, "Z")) {}
    // The depth axis answers null explicitly, which forces a caller to go on to the depth-top
    // axis. Both checks need the parent chart, since the series has no axes to compare with before
    // it is attached; any other axis gets the inherited answer.
    TChartValueList* ValueListOfAxis(const TChartAxis* Axis) const override
    {
        if (ParentChart() && Axis == ParentChart()->DepthTopAxis())
            return Z;
        if (ParentChart() && Axis == ParentChart()->DepthAxis())
            return nullptr;
        return TLineSeries::ValueListOfAxis(Axis);
    }
    TChartValueList* Z;
};

// "Z DateTime" shows and writes the same list: the depth axis' one, else the depth-top's.
TEST_F(SeriesPage, ZDateTimeWritesTheListItShows)
{
    auto* series = new TDepthTopSeries(&chart_);
    series->SetName(QStringLiteral("Top1"));
    series->SetParentChart(&chart_);
    auto page = Open(series);
    Activate(page->PageSeries, page->TabGeneral);
    ASSERT_TRUE(page->CBZDateTime->Visible());
    EXPECT_FALSE(page->CBZDateTime->Checked());
    page->CBZDateTime->SetChecked(true);
    // Z must receive the change, and X and Y are checked as well, because writing to a different
    // list than the one displayed would show up there.
    EXPECT_TRUE(series->Z->DateTime());
    EXPECT_FALSE(series->XValues()->DateTime());
    EXPECT_FALSE(series->YValues()->DateTime());
}

TEST_F(SeriesPage, SortingByTextEnablesCaseAndSortsLabels)
{
    // The points go in with the labels in the order "b", "a", so an ascending sort by text has to
    // swap them and a sort that did nothing is noticed.
    bar_->Clear();
    bar_->Add(1, QStringLiteral("b"));
    bar_->Add(2, QStringLiteral("a"));
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabGeneral);
    // The X values keep their ascending order by default.
    EXPECT_EQ(page->CBSortBy->Text(), QStringLiteral("X"));
    EXPECT_EQ(page->CBSortOrder->ItemIndex(), 0);
    EXPECT_FALSE(page->CBCaseSensitive->Enabled());
    // Row 0 switches sorting off: the X values lose their order, and the ascending or descending
    // choice has nothing left to act on.
    page->CBSortBy->SelectByUser(0);
    EXPECT_FALSE(page->CBSortOrder->Enabled());
    EXPECT_EQ(bar_->XValues()->Order(), loNone);
    // Row 1 sorts by label text, the one choice for which case matters. The points are reordered
    // at once, so "a" comes first; row 1 of the order combo then reverses them and "b" is first
    // again.
    page->CBSortBy->SelectByUser(1);
    EXPECT_TRUE(page->CBCaseSensitive->Enabled());
    EXPECT_EQ(bar_->GetXLabel(0), QStringLiteral("a"));
    page->CBSortOrder->SelectByUser(1);
    EXPECT_EQ(bar_->GetXLabel(0), QStringLiteral("b"));
}

TEST_F(SeriesPage, DepthControlsHideForThreeValueLists)
{
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabGeneral);
    EXPECT_TRUE(page->EDepth->Visible());
    // The new list attaches itself to the bar, its owner, making three with X and Y. The page is
    // not told of it, so FillGeneral is called to read the series again.
    new TChartValueList(bar_, QStringLiteral("Z"));
    page->FillGeneral();
    EXPECT_FALSE(page->EDepth->Visible());
    EXPECT_FALSE(page->CBDepth->Visible());
}

// The chart library's translation of the function editor leaves the series titles of its
// single-source combo alone; its source chooser is translated as it is made.
TEST_F(SeriesPage, TheFunctionEditorIsTranslatedWithoutItsSeriesCombo)
{
    // The function source editor has to be registered before the page can create it.
    RegisterDuzEditors();
    std::vector<std::pair<TControl*, std::vector<TControl*>>> translated;
    // The hook is global and captures a local by reference, so it must not remain set after this
    // test. It records every call in order, with the controls left out of each.
    DuzTranslateFormHook = [&](TControl* Control, const std::vector<TControl*>& Exclude) {
        translated.emplace_back(Control, Exclude);
    };
    // The destructor clears the hook on every way out, including the early return of a failed
    // ASSERT. The page is declared after this object and is destroyed before it, so a translation
    // during the page's destruction still finds the hook and the list alive.
    struct Unhook {
        ~Unhook() { DuzTranslateFormHook = nullptr; }
    } unhook;
    auto page = Open(line_);
    Activate(page->PageSeries, page->TabDataSource);
    // Only what the choice translates: a form translated before it and freed since may have
    // left its address to the function editor.
    translated.clear();
    // The row is looked up by its caption, so this test does not depend on the position of the
    // function source in the list.
    page->CBDataSourcestyle->SelectByUser(page->CBDataSourcestyle->Items()->IndexOf(QStringLiteral("Function")));
    auto* functions = dynamic_cast<TDuzFuncEditor*>(page->DataSourceStyle);
    ASSERT_NE(functions, nullptr);
    // Every time: the form translates itself again each time it is shown.
    int formTranslations = 0;
    // The first flag starts true and one translation that does not exclude exactly the combo turns
    // it false; the second starts false and one matching call is enough to turn it true.
    bool formSkipsCombo = true, sourcesTranslated = false;
    for (const auto& [control, exclude] : translated) {
        if (control == functions) {
            ++formTranslations;
            formSkipsCombo = formSkipsCombo && exclude == std::vector<TControl*>{functions->CBSingle};
        }
        sourcesTranslated = sourcesTranslated || control == functions->ISources;
    }
    // With no translation at all formSkipsCombo would still be true, so the count has to be
    // checked as well.
    EXPECT_GT(formTranslations, 0);
    EXPECT_TRUE(formSkipsCombo);
    EXPECT_TRUE(sourcesTranslated);
}

TEST_F(SeriesPage, RandomSourceShowsTheDefaultCountAndApplies)
{
    // Sample points without the manual data mark make the page choose the random source. The four
    // points are not what the count box shows: it shows the default count of the series.
    line_->FillSampleValues(4);
    auto page = Open(line_);
    Activate(page->PageSeries, page->TabDataSource);
    EXPECT_EQ(page->CBDataSourcestyle->ItemIndex(), 1) << "points without manual data: Random";
    EXPECT_TRUE(page->PanelRandomSource->Visible());
    EXPECT_EQ(page->ESamples->Text(), QString::number(line_->NumSampleValues()));
    EXPECT_TRUE(page->CBSamplesDefault->Checked());
    EXPECT_FALSE(page->CBSamplesDefault->Enabled());
    EXPECT_FALSE(page->BApplyRandom->Enabled());

    // Typing stores the count in the series at once and unchecks Default, but the points change
    // only on Apply. Default is enabled only while it is unchecked, so the way to leave it is to
    // type a count.
    page->ESamples->SetText(QStringLiteral("7"));
    EXPECT_EQ(line_->INumSampleValues, 7);
    EXPECT_FALSE(page->CBSamplesDefault->Checked());
    EXPECT_TRUE(page->CBSamplesDefault->Enabled());
    page->BApplyRandom->Click();
    EXPECT_EQ(line_->Count(), 7);

    // Text that is no number is stored as 0, which stands for the default count and not for a
    // request for zero points.
    page->ESamples->SetText(QStringLiteral("abc"));
    EXPECT_EQ(line_->INumSampleValues, 0) << "not a number: the default";
    // This button removes the points and turns the series to manual data, so the source combo goes
    // back to row 0.
    page->Button3->Click();
    EXPECT_EQ(line_->Count(), 0);
    EXPECT_EQ(page->CBDataSourcestyle->ItemIndex(), 0);
    EXPECT_TRUE(line_->ManualData);
}

// Coming back to the Data Source tab with the same kind of source keeps what the tab shows:
// the manual grid, and a count typed but not yet applied.
TEST_F(SeriesPage, ReturningToTheSameSourceKeepsItsControls)
{
    RegisterDuzEditors();
    line_->ManualData = true;
    auto page = Open(line_);
    Activate(page->PageSeries, page->TabDataSource);
    ASSERT_EQ(page->CBDataSourcestyle->ItemIndex(), 0) << "Manual";
    auto* data = dynamic_cast<TChartDataPage*>(page->ChartGrid1);
    ASSERT_NE(data, nullptr);
    // A fresh grid starts on its first row, so the second row is chosen: if the tab built the grid
    // again on return, the row would differ.
    const int second = data->ChartGrid1->FirstRowNum() + 1;
    ASSERT_TRUE(data->ChartGrid1->SetRow(second));
    Activate(page->PageSeries, page->TabGeneral);
    Activate(page->PageSeries, page->TabDataSource);
    // The pointer is read from the page again and not reused, as the page would be free to replace
    // its data form between the two visits.
    data = dynamic_cast<TChartDataPage*>(page->ChartGrid1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ChartGrid1->Row(), second) << "the grid as it was left";

    // The bar is given sample points so that its source is random, which tests the second kind of
    // control. The 9 is typed and not applied, and both the text and the enabled Apply button must
    // survive leaving the tab.
    bar_->FillSampleValues(4);
    page->CBSeries->SelectByUser(0);
    Activate(page->PageSeries, page->TabDataSource);
    ASSERT_EQ(page->CBDataSourcestyle->ItemIndex(), 1) << "Random";
    page->ESamples->SetText(QStringLiteral("9"));
    ASSERT_TRUE(page->BApplyRandom->Enabled());
    Activate(page->PageSeries, page->TabGeneral);
    Activate(page->PageSeries, page->TabDataSource);
    EXPECT_TRUE(page->BApplyRandom->Enabled());
    EXPECT_EQ(page->ESamples->Text(), QStringLiteral("9"));
}

// Classes with a default count of their own (the price series 40, the triangle surface 15)
// take the typed count too, and their default when "Default" is checked.
TEST_F(SeriesPage, RandomApplyTakesTheTypedCountWhateverTheClassDefault)
{
    struct Case {
        const char* what;
        TChartSeries* series;
        int classDefault;
    };
    // Both series are owned by the chart. Each is attached only in its own turn of the loop, so
    // the second page lists one more series than the first.
    const Case cases[] = {
        {"candle", new TCandleSeries(&chart_), 40},
        {"triangle surface", new TTriSurfaceSeries(&chart_), 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.series->SetParentChart(&chart_);
        // Four points differ from both defaults and from the 30 typed below, so each count checked
        // later can only come from an Apply.
        c.series->FillSampleValues(4);
        auto page = Open(c.series);
        Activate(page->PageSeries, page->TabDataSource);
        ASSERT_TRUE(page->PanelRandomSource->Visible());
        EXPECT_EQ(page->ESamples->Text(), QString::number(c.classDefault));

        page->ESamples->SetText(QStringLiteral("30"));
        page->BApplyRandom->Click();
        EXPECT_EQ(c.series->Count(), 30);
        {
            // A second page on the same series, opened while the first is still there, shows that
            // the typed count is kept in the series and not in the page.
            auto again = Open(c.series);
            Activate(again->PageSeries, again->TabDataSource);
            EXPECT_EQ(again->ESamples->Text(), QStringLiteral("30")) << "the page shows the count asked for";
            EXPECT_FALSE(again->CBSamplesDefault->Checked());
        }

        // Checking Default drops the typed count, and applying then makes 40 points for the candle
        // series and 15 for the triangle surface.
        page->CBSamplesDefault->SetChecked(true);
        page->BApplyRandom->Click();
        EXPECT_EQ(c.series->Count(), c.classDefault);
    }
}

TEST_F(SeriesPage, ManualDataShowsTheSeriesPointsInTheGrid)
{
    RegisterDuzEditors();
    // With the two points of the fixture this makes 256, holding the values 3, 5, 0, 1 and so on
    // up to 253. The value at index i is therefore i - 2 from index 2 onwards.
    for (int i = 0; i < 254; ++i)
        line_->Add(i);
    ASSERT_EQ(line_->Count(), 256);
    line_->ManualData = true;
    auto page = Open(line_);
    Activate(page->PageSeries, page->TabDataSource);
    ASSERT_EQ(page->CBDataSourcestyle->ItemIndex(), 0) << "Manual";
    auto* data = dynamic_cast<TChartDataPage*>(page->ChartGrid1);
    ASSERT_NE(data, nullptr);
    TChartGrid* grid = data->ChartGrid1;
    EXPECT_EQ(grid->Series(), line_);
    EXPECT_EQ(grid->RowCount(), grid->FirstRowNum() + 256) << "a row per point";
    // The value column is found by its content and not by a fixed number: the first cell of the
    // first point's row, from column 1 on, that reads 3 in the value format. If none does, y stays
    // -1 and the ASSERT stops the test before the column is used.
    int y = -1;
    for (int col = 1; col < grid->ColCount() && y < 0; ++col)
        if (grid->Cells(col, grid->FirstRowNum()) == FormatFloat(line_->ValueFormat(), 3))
            y = col;
    ASSERT_GE(y, 0) << "the first point's value in the series' value format";
    EXPECT_EQ(grid->Cells(y, grid->FirstRowNum() + 1), FormatFloat(line_->ValueFormat(), 5));
    // The last point has index 255 and was added as 253, after the two from the fixture.
    EXPECT_EQ(grid->Cells(y, grid->FirstRowNum() + 255), FormatFloat(line_->ValueFormat(), 253));
}

// A series whose points aggregate detail series: its own grid is read-only, the detail
// grid shows the current point's detail and the total its value; the aggregate recomputes it.
TEST_F(SeriesPage, ManualDataOfASeriesWithDetailShowsTheCurrentPointsDetail)
{
    RegisterDuzEditors();
    auto* parent = new TBarSeries(&chart_);
    parent->SetName(QStringLiteral("Totals"));
    parent->SetParentChart(&chart_);
    parent->ManualData = true;
    // Each call adds one point whose value is the aggregate of the list, and keeps the list itself
    // as a detail series. The sums are 1 + 2 + 3 = 6 and 4 + 10 = 14.
    parent->Add(std::vector<double>{1, 2, 3}, QStringLiteral("p"));
    parent->Add(std::vector<double>{4, 10}, QStringLiteral("q"));
    ASSERT_EQ(parent->Detail()->Count(), 2);
    auto page = Open(parent);
    Activate(page->PageSeries, page->TabDataSource);
    ASSERT_EQ(page->CBDataSourcestyle->ItemIndex(), 0) << "Manual";
    auto* data = dynamic_cast<TChartDataPage*>(page->ChartGrid1);
    ASSERT_NE(data, nullptr);
    TChartGrid* grid = data->ChartGrid1;
    EXPECT_TRUE(page->PanelDetail->Visible());
    EXPECT_TRUE(page->CBAggregate->Visible());
    EXPECT_EQ(page->CBAggregate->ItemIndex(), 0) << "Sum";
    EXPECT_TRUE(grid->ReadOnly());
    EXPECT_FALSE(page->DetailGrid->AllowInsertSeries);
    const QString format = parent->ValueFormat();

    // The grid opens on its first row, so the detail of point 0 and its total of 6 are shown
    // without a click.
    ASSERT_EQ(grid->Row(), grid->FirstRowNum());
    EXPECT_EQ(page->DetailGrid->Series(), parent->Detail()->Get(0));
    EXPECT_EQ(page->LabelDetailTotal->Caption(), FormatFloat(format, 6));

    // Moving to the second row must change both the series in the detail grid and the total, now 4
    // + 10 = 14.
    ASSERT_TRUE(grid->ClickCell(1, grid->FirstRowNum() + 1));
    EXPECT_EQ(page->DetailGrid->Series(), parent->Detail()->Get(1));
    EXPECT_EQ(page->LabelDetailTotal->Caption(), FormatFloat(format, 14));

    // Max makes the series compute its points again from their detail: the second goes from 14 to
    // 10, and the total follows although the row has not changed.
    page->CBAggregate->SelectByUser(4);  // Max
    EXPECT_EQ(parent->MandatoryValueList()->GetValue(1), 10);
    EXPECT_EQ(page->LabelDetailTotal->Caption(), FormatFloat(format, 10));

    // A series without detail keeps its grid editable and the panel hidden.
    line_->ManualData = true;
    // A second page, opened while the first still exists, must not take over its read-only state
    // or its detail series.
    auto plain = Open(line_);
    Activate(plain->PageSeries, plain->TabDataSource);
    auto* plainData = dynamic_cast<TChartDataPage*>(plain->ChartGrid1);
    ASSERT_NE(plainData, nullptr);
    EXPECT_FALSE(plain->PanelDetail->Visible());
    EXPECT_FALSE(plainData->ChartGrid1->ReadOnly());
    EXPECT_EQ(plain->DetailGrid->Series(), nullptr);
}

TEST_F(SeriesPage, SeriesSourceListsOtherSeriesAndApplies)
{
    auto page = Open(line_);
    Activate(page->PageSeries, page->TabDataSource);
    // Row 2 is the source that takes its values from another series.
    page->CBDataSourcestyle->SelectByUser(2);
    ASSERT_TRUE(page->PanelSeriesSource->Visible());
    // The chart has two series and the one being edited is left out, so row 0 is the bar.
    ASSERT_EQ(page->CBSeriesSource->Items()->Count(), 1) << "never the series itself";
    // Apply is enabled only once a source has been chosen, and the data source of the series is
    // set by Apply, not by the choice. Clear sets it back to null.
    EXPECT_FALSE(page->BApplySource->Enabled());
    page->CBSeriesSource->SelectByUser(0);
    page->BApplySource->Click();
    EXPECT_EQ(line_->DataSource(), bar_);
    EXPECT_TRUE(page->BClearSource->Enabled());
    page->BClearSource->Click();
    EXPECT_EQ(line_->DataSource(), nullptr);
}

// Without a series the page hides its picture and tabs and clears its label; the colour
// swatch is left as it was.
TEST_F(SeriesPage, RemovingTheEditedSeriesEmptiesThePage)
{
    auto page = Open(bar_);
    ASSERT_TRUE(page->PaintBox1->Visible());
    // No page method is called between the delete and the checks, so the page has to learn of the
    // removal by itself and let go of its pointer.
    delete bar_;
    bar_ = nullptr;
    EXPECT_EQ(page->TheSeries, nullptr);
    EXPECT_FALSE(page->PageSeries->Visible());
    EXPECT_FALSE(page->ImageSeries->Visible());
    EXPECT_TRUE(page->LabelSeriesClass->Caption().isEmpty());
    EXPECT_TRUE(page->PaintBox1->Visible());
}

TEST_F(SeriesPage, APendingSourceEditorBlocksTabChangesAndAsksNothingWhenThePageGoes)
{
    RegisterDuzEditors();
    auto page = Open(line_);
    Activate(page->PageSeries, page->TabDataSource);
    // Row 3 is the function source; choosing it creates the editor form held in DataSourceStyle.
    page->CBDataSourcestyle->SelectByUser(3);
    ASSERT_NE(page->DataSourceStyle, nullptr) << "the function source editor";
    // The timer is fired by hand, so the test need not wait for it.
    page->Timer1->Fire();
    auto* apply = dynamic_cast<::TButton*>(page->DataSourceStyle->FindComponent(QStringLiteral("BApply")));
    ASSERT_NE(apply, nullptr);
    // An enabled Apply button is what marks the source editor as having changes not yet applied.
    // Enabling it directly spares the test a real edit.
    apply->SetEnabled(true);
    // Leaving the tab asks about the pending changes. Cancel must make the tab change report false
    // and keep the Data Source tab in front.
    answers_.messageAnswers.push_back(mrCancel);
    EXPECT_FALSE(page->PageSeries->SelectPageByUser(page->TabGeneral)) << "Cancel keeps the source tab";
    EXPECT_EQ(page->PageSeries->ActivePage(), page->TabDataSource);
    // Apply is still enabled when the page is destroyed. The number of questions must not grow, as
    // nobody could answer one at that point.
    const std::size_t asked = answers_.asked.size();
    page.reset();
    EXPECT_EQ(answers_.asked.size(), asked);
}

// --- Marks tab ---------------------------------------------------------------------------

TEST_F(SeriesPage, MarkStylesComeInTheirOrder)
{
    // The filling method is static, so the list can be checked without a page. Its order is a
    // contract: the style combo uses the row number as the value of the mark style.
    TStringList names;
    TFormDuzSeries::FillMarksStyle(&names);
    ASSERT_EQ(names.Count(), 15);
    EXPECT_EQ(names.Strings(0), QStringLiteral("Value"));
    EXPECT_EQ(names.Strings(4), QStringLiteral("Label and Value"));
    EXPECT_EQ(names.Strings(14), QStringLiteral("Label Or Value"));
}

TEST_F(SeriesPage, MarksStyleTabEditsTheMarksAndMultiLineFollowsTheStyle)
{
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabMarks);
    TSeriesMarks* marks = bar_->Marks();
    // The box is set to the opposite of the present state, so the test does not depend on whether
    // the marks are visible by default.
    page->CBMarksVisible->SetChecked(!marks->Visible());
    EXPECT_EQ(page->CBMarksVisible->Checked(), marks->Visible());
    page->TBAngle->SetPosition(90);
    EXPECT_EQ(marks->MarksAngle(), 90);
    EXPECT_EQ(page->LAngle->Caption(), QStringLiteral("90"));
    page->UDEvery->SetPosition(3);
    EXPECT_EQ(marks->DrawEvery(), 3);

    Activate(page->PageControlMarks, page->TabMarksText);
    // The style is a drop-down list showing 12 of its 15 rows, focused by its label.
    EXPECT_EQ(page->RGMarkStyle->Style(), csDropDownList);
    EXPECT_EQ(page->RGMarkStyle->DropDownCount(), 12);
    EXPECT_EQ(page->RGMarkStyle->Items()->Count(), 15);
    const ::TLabel* styleLabel = nullptr;
    // The label is found by the control it gives the focus to, among the direct children of the
    // options tab, so the check covers that link as well as the caption.
    for (int i = 0; i < page->TabMarksOptions->ControlCount(); ++i)
        if (auto* l = dynamic_cast<::TLabel*>(page->TabMarksOptions->Controls(i)); l && l->FocusControl() == page->RGMarkStyle)
            styleLabel = l;
    ASSERT_NE(styleLabel, nullptr);
    EXPECT_EQ(styleLabel->Caption(), QStringLiteral("&Style:"));
    // The enum value is used directly as the row number. Label and Value has two parts that can go
    // on separate lines, so the multi-line box is enabled; Value alone has one, and the box is
    // disabled.
    page->RGMarkStyle->SelectByUser(int(smsLabelValue));
    EXPECT_EQ(marks->Style(), smsLabelValue);
    EXPECT_TRUE(page->CBMultiLine->Enabled());
    page->RGMarkStyle->SelectByUser(int(smsValue));
    EXPECT_EQ(marks->Style(), smsValue);
    EXPECT_FALSE(page->CBMultiLine->Enabled());

    // This box acts on every series of the chart, so the line's marks become visible although the
    // page shows the bar.
    page->CBAllVisible->SetChecked(true);
    EXPECT_TRUE(line_->Marks()->Visible());
    EXPECT_TRUE(bar_->Marks()->Visible());
}

TEST_F(SeriesPage, ChildMarksAreAddedAndDeletedByTheirRowName)
{
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabMarks);
    Activate(page->PageControlMarks, page->TabMarksText);
    ASSERT_EQ(page->LBChildren->Items()->Count(), 1);
    EXPECT_FALSE(page->BDelete->Enabled()) << "the Default row stays";
    // After two clicks the rows are Default, Item 0 and Item 1, and the newest, row 2, is
    // selected. A row number is thus always one more than the index of its child.
    page->BAdd->Click();
    page->BAdd->Click();
    EXPECT_EQ(bar_->Marks()->Children()->Count(), 2);
    EXPECT_EQ(page->LBChildren->ItemIndex(), 2);

    // The selection is made from code, so the click handler is called by hand to let the page
    // react to it.
    page->LBChildren->SetItemIndex(1);
    page->LBChildrenClick();
    EXPECT_TRUE(page->BDelete->Enabled());
    answers_.messageAnswers.push_back(mrNo);
    page->BDelete->Click();
    EXPECT_EQ(bar_->Marks()->Children()->Count(), 2) << "No keeps the child";
    answers_.messageAnswers.push_back(mrYes);
    page->BDelete->Click();
    // Both clicks on Delete asked. Row 1 less the Default row is child 0, which the question names
    // as Item 0.
    ASSERT_EQ(answers_.asked.size(), 2u);
    EXPECT_TRUE(answers_.asked.back().message.text.contains(QStringLiteral("Item 0")));
    EXPECT_EQ(bar_->Marks()->Children()->Count(), 1);
    EXPECT_EQ(page->LBChildren->Items()->Count(), 2);
    EXPECT_EQ(page->LBChildren->Items()->Strings(0), QStringLiteral("Default"));
}

TEST_F(SeriesPage, TailAlignmentIsManualOnlyWithoutAutomatic)
{
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabMarks);
    Activate(page->PageControlMarks, page->TabTail);
    EXPECT_TRUE(page->CBAlign->Checked());
    EXPECT_FALSE(page->CBTailEdge->Enabled());
    EXPECT_FALSE(page->CBTailAlign->Enabled());
    // With automatic alignment off the edge can be chosen by hand, and row 0 of the edge combo is
    // the left edge.
    page->CBAlign->SetChecked(false);
    EXPECT_FALSE(bar_->Marks()->Tail()->AutoAlign());
    EXPECT_TRUE(page->CBTailEdge->Enabled());
    page->CBTailEdge->SelectByUser(0);
    EXPECT_EQ(bar_->Marks()->Tail()->Edge, tteLeft);
    page->UDTailWidth->SetPosition(12);
    EXPECT_EQ(bar_->Marks()->Tail()->Width(), 12);
}

TEST_F(SeriesPage, GalleryStyleKeepsTheSeriesOwnVisibility)
{
    // The marks are hidden before the page opens, so any step that copied a template's visibility
    // along with its look would make them appear.
    bar_->Marks()->SetVisible(false);
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabMarks);
    Activate(page->PageControlMarks, page->TabMarksGallery);
    ASSERT_NE(page->MarksGallery, nullptr);
    // Chart 0 stands for the series' own marks and the templates follow it, so index 3 below is
    // the third template.
    ASSERT_EQ(page->MarksGallery->ChartCount(), 7) << "Default and the six active templates";
    EXPECT_EQ(page->MarksGallery->SelectedChart(), page->MarksGallery->GetChart(0))
        << "the series' own marks show selected when the gallery opens";
    EXPECT_FALSE(bar_->Marks()->Visible()) << "opening the gallery chooses nothing";
    TGalleryChart* ocean = page->MarksGallery->GetChart(3);
    EXPECT_EQ(ocean->Title()->Lines().value(0), QStringLiteral("Ocean"));
    // The style brings its colour and a frame 2 wide, while visibility stays with the series. In
    // 0x800000 only the blue byte is set.
    page->MarksGallery->SelectChart(ocean);
    EXPECT_FALSE(bar_->Marks()->Visible());
    EXPECT_EQ(bar_->Marks()->Color(), TColor(0x800000));
    EXPECT_EQ(bar_->Marks()->Frame()->Width(), 2);
}

// A mark style from the gallery gives the marks the template's callout and symbol: the
// editors of the Arrows and Symbol tabs, made before, edit the marks' new ones, and showing
// them again reports nothing.
TEST_F(SeriesPage, AGalleryStyleLeavesTheArrowAndSymbolEditorsOnTheMarksOwnObjects)
{
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabMarks);
    // These visits create the border, pointer and symbol editors while the marks still have their
    // first callout and symbol, so the style chosen next replaces objects that the editors already
    // hold.
    Activate(page->PageControlMarks, page->TabSheet2);
    Activate(page->PageArrows, page->TabArrowBorder);
    Activate(page->PageArrows, page->TabArrowPointer);
    Activate(page->PageControlMarks, page->TabSymbol);
    Activate(page->PageControlMarks, page->TabMarksGallery);
    page->MarksGallery->SelectChart(page->MarksGallery->GetChart(1));  // "Business"
    // Shows that the style was really applied; without that the checks after it would prove
    // nothing.
    EXPECT_TRUE(bar_->Marks()->Gradient()->Visible());
    Activate(page->PageControlMarks, page->TabSymbol);
    EXPECT_EQ(page->IMarksSymbol->TheShape, bar_->Marks()->Symbol());
    Activate(page->PageControlMarks, page->TabSheet2);
    // Both arrow tabs are shown again and the border tab a second time, so each editor meets the
    // new callout and the pen editor is in front at the end.
    Activate(page->PageArrows, page->TabArrowBorder);
    Activate(page->PageArrows, page->TabArrowPointer);
    Activate(page->PageArrows, page->TabArrowBorder);
    auto* pen = dynamic_cast<TPenDialog*>(page->TabArrowBorder->Controls(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->ThePen, bar_->Marks()->Callout()->Arrow());
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(answers_.messages().empty()) << answers_.messages().front().text.toStdString();
}

// Shows every tab of every page control inside Parent, at every depth, as a click does;
// what fails on the way is reported with the tabs that led to it.
void ShowEveryTab(TWinControl* Parent, const QString& Path = QString(), int Depth = 0)
{
    // Depth grows with every nested container and not only with tabs. Below the limit the walk
    // stops quietly, so tabs nested deeper than that are not shown.
    if (Depth > 8)
        return;
    // The count is read again on each pass, because showing a tab can create further controls
    // while the walk is under way.
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        auto* control = dynamic_cast<TWinControl*>(Parent->Controls(i));
        if (!control || !control->Visible())
            continue;
        if (auto* pages = dynamic_cast<TPageControl*>(control)) {
            for (int p = 0; p < pages->PageCount(); ++p) {
                TTabSheet* sheet = pages->Pages(p);
                const QString here = Path + QStringLiteral(" / ") + sheet->Caption();
                // Hidden tabs and refused changes are passed over without a failure. An exception
                // is reported with the path of captions and the walk goes on with the next tab, so
                // one bad editor does not hide the others.
                try {
                    if (!sheet->TabVisible() || !pages->SelectPageByUser(sheet))
                        continue;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << here.toStdString() << ": " << e.what();
                    continue;
                }
                ShowEveryTab(sheet, here, Depth + 1);
            }
        } else {
            // A container that is no page control adds nothing to the path but may hold page
            // controls further down.
            ShowEveryTab(control, Path, Depth + 1);
        }
    }
}

// Every mark style of the gallery taken in turn, with every Marks tab shown between: the
// editors made on the way keep to the marks' own objects and report nothing.
TEST_F(SeriesPage, EveryGalleryStyleThenEveryMarksTabReportsNothing)
{
    RegisterDuzEditors();
    auto page = Open(bar_);
    Activate(page->PageSeries, page->TabMarks);
    // This first walk creates the editors before any style is chosen, so every later style has to
    // replace objects that are already being edited.
    ShowEveryTab(page->TabMarks);
    Activate(page->PageControlMarks, page->TabMarksGallery);
    // Row 0 is the series' own marks, so the styles start at 1. The walk leaves another tab in
    // front, which is why the gallery is activated again on each turn.
    for (int style = 1; style < page->MarksGallery->ChartCount(); ++style) {
        Activate(page->PageControlMarks, page->TabMarksGallery);
        page->MarksGallery->SelectChart(page->MarksGallery->GetChart(style));
        ShowEveryTab(page->TabMarks);
        for (const auto& m : answers_.messages())
            ADD_FAILURE() << "after style " << style << ": " << m.text.toStdString();
        // Emptying the record keeps a message from being reported again under the next style.
        answers_.asked.clear();
    }
}

TEST_F(SeriesPage, AnEditorAddsItsPageAsTheLastTabOfTheSeriesPage)
{
    RegisterDuzEditors();
    auto page = Open(line_);
    // The number of tabs is taken before the insertion, so it is also the index that a tab added
    // at the end will have.
    const int tabs = page->PageSeries->PageCount();
    TSeriesPointer* pointer = line_->Pointer();
    ::TForm* added = DuzInsertPointerForm(page->TabGeneral, pointer, QStringLiteral("Point"));
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(page->PageSeries->PageCount(), tabs + 1);
    ::TTabSheet* last = page->PageSeries->Pages(tabs);
    EXPECT_EQ(last->Caption(), QStringLiteral("Point"));
    EXPECT_EQ(added->Parent(), last);
    // The form's tag carries the object to be edited, which is how the editor is told what to work
    // on.
    EXPECT_EQ(added->Tag(), ObjectToTag(pointer));

    EXPECT_EQ(TFormDuzSeries::InsertSeriesForm(page->TabGeneral, QStringLiteral("TNoSuchEditor"), pointer,
                                               QStringLiteral("None"), 1),
              nullptr);
    EXPECT_EQ(page->PageSeries->PageCount(), tabs + 1) << "no tab for an editor that is not registered";

    // Outside a series page the editor is made alone, with its object.
    ::TPanel panel(nullptr);
    // The test owns this form. It is declared after the panel and so is destroyed before it.
    std::unique_ptr<::TForm> alone(TFormDuzSeries::InsertSeriesForm(&panel, QStringLiteral("TSeriesPointerEditor"),
                                                                    pointer, QStringLiteral("Point"), 1));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->Caption(), QStringLiteral("Point"));
    EXPECT_EQ(alone->Tag(), ObjectToTag(pointer));

    // A tab of another form's page control is no series page either: no tab is added there.
    ::TForm other(nullptr);
    auto* otherPages = MakeCtl<::TPageControl>(&other, &other, "Pages", 0, 0, 200, 200);
    ::TTabSheet* otherTab = MakeSheet(&other, otherPages, "TabLeft", "Left");
    ::TForm* nested = TFormDuzSeries::InsertSeriesForm(otherTab, QStringLiteral("TSeriesPointerEditor"), pointer,
                                                       QStringLiteral("Point"), 1);
    ASSERT_NE(nested, nullptr);
    // The editor is still made, but it has no parent and the foreign page control keeps its single
    // tab. The tab passed in owns the form, so the test does not delete it.
    EXPECT_EQ(otherPages->PageCount(), 1);
    EXPECT_EQ(nested->Parent(), nullptr);
    EXPECT_EQ(nested->Owner(), otherTab);
    EXPECT_EQ(nested->Caption(), QStringLiteral("Point"));
    EXPECT_EQ(nested->Tag(), ObjectToTag(pointer));

    // A series as the object: the page edits the series' pointer with the series' own options.
    auto* bySeries = dynamic_cast<TSeriesPointerEditor*>(DuzInsertPointerForm(page->TabGeneral, line_, QStringLiteral("Series")));
    ASSERT_NE(bySeries, nullptr);
    ASSERT_EQ(page->PageSeries->PageCount(), tabs + 2);
    EXPECT_EQ(bySeries->Parent(), page->PageSeries->Pages(tabs + 1));
    // The tag holds the series itself and not its pointer. The editor finds the pointer when it is
    // shown, so FormShow is called by hand before ThePointer is checked.
    EXPECT_EQ(bySeries->Tag(), ObjectToTag(line_));
    bySeries->FormShow();
    EXPECT_EQ(bySeries->ThePointer, line_->Pointer());
    EXPECT_TRUE(bySeries->CBColorEach->Visible());
}

TEST_F(SeriesPage, AnEditorPageGoesInAtThePositionItAsksFor)
{
    RegisterDuzEditors();
    // This series is used because its editor inserts a page of its own while the series page is
    // being filled, which puts a tab at a chosen position before the test adds another.
    auto* image = new TImageBarSeries(&chart_);
    image->SetName(QStringLiteral("ImageBar1"));
    image->SetParentChart(&chart_);
    image->FillSampleValues(4);
    auto page = Open(image);
    TPageControl* pages = page->PageSeries;
    // The image bar's editor puts the bar editor right after its own Format tab.
    ASSERT_GE(pages->PageCount(), 5);
    EXPECT_EQ(pages->Pages(0), page->TheTabSheet);
    EXPECT_EQ(pages->Pages(1)->Caption(), QStringLiteral("Bar"));
    EXPECT_EQ(pages->Pages(2), page->TabGeneral);

    // Position 2 is where General stands at this point. The order Format, Bar, General becomes
    // Format, Bar, Point, General: the tabs before the position stay and those from it onwards
    // move up by one.
    const int tabs = pages->PageCount();
    ::TForm* added = TFormDuzSeries::InsertSeriesForm(page->TabGeneral, QStringLiteral("TSeriesPointerEditor"),
                                                      line_->Pointer(), QStringLiteral("Point"), 2);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(pages->PageCount(), tabs + 1);
    EXPECT_EQ(pages->Pages(2)->Caption(), QStringLiteral("Point"));
    EXPECT_EQ(added->Parent(), pages->Pages(2));
    EXPECT_EQ(pages->Pages(1)->Caption(), QStringLiteral("Bar"));
    EXPECT_EQ(pages->Pages(3), page->TabGeneral);
}

}  // namespace seriespagetest

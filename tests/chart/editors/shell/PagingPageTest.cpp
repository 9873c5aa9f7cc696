// The Paging page and its page navigator, driven headless.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/Bitmap.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/shell/PagingPage.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/Legend.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPrintDevice.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

namespace pagingpagetest {
using namespace duz;
using editortest::EditorsFixture;

// Drives the paging page and its navigator against a chart with one series of 25 points, where the
// points allowed on a page decide how many pages there are. The fixture builds the chart; a test
// then opens the page or attaches a navigator, works its controls and reads the outcome back from
// the chart's Pages object. The page number tool class, the tool editing hook and the printer are
// process-wide, so whatever a test puts there has to be taken out again. The printing tests record
// which chart page is current as a sheet is drawn, or count the pages in a PDF.
class TPageNumberTestTool : public TDuzCustomTool {
    DUZ_CLASS(TPageNumberTestTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
};
DUZ_IMPLEMENT_CLASS(TPageNumberTestTool, TDuzCustomTool)

class PagingPage : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        // Tests that load the tools library leave its page number tool class set.
        DuzPageNumToolClass = nullptr;
        owner_.SetName(QStringLiteral("Form1"));
        // The chart and the series get owner_ as owner, so TearDown has nothing to delete. The
        // tool test also expects the tool made by the page to have this same owner.
        chart_ = new TChart(&owner_);
        chart_->SetName(QStringLiteral("Chart1"));
        auto* line = new TLineSeries(&owner_);
        line->SetParentChart(chart_);
        // Tests rely on this count: 10 points per page give 3 pages (10, 10 and 5), 2 per page
        // give 13.
        for (int i = 0; i < 25; ++i)
            line->Add(i);
    }
    // The class is cleared here as well as in SetUp, so a tool class set by a test here does not
    // reach tests of other fixtures.
    void TearDown() override
    {
        DuzPageNumToolClass = nullptr;
        EditorsFixture::TearDown();
    }
    // The page gets no owner, so the returned pointer alone frees it, at the end of the test body
    // and thus before the chart goes.
    std::unique_ptr<TFormDuzPage> Open()
    {
        auto page = std::make_unique<TFormDuzPage>(nullptr, chart_);
        page->Show();
        return page;
    }
    duz::TComponent owner_{nullptr};
    TChart* chart_ = nullptr;
};

TEST_F(PagingPage, PointsPerPageMakePagesAndTheNavigatorWalksThem)
{
    auto page = Open();
    // A limit of 0 points means no paging. The box is then checked and disabled, because
    // unchecking it would not tell how many points to put on a page.
    EXPECT_TRUE(page->CBNoPages->Checked());
    EXPECT_FALSE(page->CBNoPages->Enabled());
    // Moving the up-down writes to the chart at once, with no apply step: 25 points at 10 per page
    // make the 3 pages of the caption.
    page->UDPointsPerPage->SetPosition(10);
    EXPECT_EQ(chart_->Pages().MaxPointsPerPage(), 10);
    EXPECT_FALSE(page->CBNoPages->Checked());
    EXPECT_TRUE(page->CBNoPages->Enabled());
    EXPECT_EQ(page->LabelPages->Caption(), QStringLiteral("Page 1 of 3"));
    TChartPageNavigator* nav = page->ChartPageNavigator1;
    EXPECT_FALSE(nav->Buttons[nbPrior]->Enabled());
    EXPECT_TRUE(nav->Buttons[nbNext]->Enabled());
    nav->Buttons[nbLast]->Click();
    EXPECT_EQ(chart_->Pages().Current(), 3);
    EXPECT_EQ(page->LabelPages->Caption(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(nav->Buttons[nbNext]->Enabled());
    nav->Buttons[nbPrior]->Click();
    EXPECT_EQ(chart_->Pages().Current(), 2);
    nav->Buttons[nbFirst]->Click();
    EXPECT_EQ(chart_->Pages().Current(), 1);

    page->SEPointsPerPage->SetText(QString());
    EXPECT_EQ(chart_->Pages().MaxPointsPerPage(), 0) << "an empty edit turns paging off";
    EXPECT_TRUE(page->CBNoPages->Checked());
}

TEST_F(PagingPage, NoPagesSwitchesPagingOff)
{
    // The limit is set before the page opens, so this covers the other direction: the page loads
    // its edit from the chart.
    chart_->Pages().SetMaxPointsPerPage(5);
    auto page = Open();
    EXPECT_EQ(page->UDPointsPerPage->Position(), 5);
    page->CBNoPages->SetChecked(true);
    EXPECT_EQ(chart_->Pages().MaxPointsPerPage(), 0);
    EXPECT_FALSE(page->CBNoPages->Enabled());
}

TEST_F(PagingPage, TheOptionsWriteThePages)
{
    auto page = Open();
    // Each box is set to the opposite of the chart's present value. The change is then a real one
    // whatever the default is, and a box that failed to write would leave the two sides unequal.
    page->CBScaleLast->SetChecked(!chart_->Pages().ScaleLastPage());
    EXPECT_EQ(chart_->Pages().ScaleLastPage(), page->CBScaleLast->Checked());
    page->CBAutoScale->SetChecked(!chart_->Pages().AutoScale());
    EXPECT_EQ(chart_->Pages().AutoScale(), page->CBAutoScale->Checked());
    page->CBPageLegend->SetChecked(!chart_->Legend()->CurrentPage());
    EXPECT_EQ(chart_->Legend()->CurrentPage(), page->CBPageLegend->Checked());
}

TEST_F(PagingPage, WithoutAPageNumberToolClassItsControlsStayHidden)
{
    // SetUp has cleared the tool class, which is the condition tested here.
    auto page = Open();
    EXPECT_FALSE(page->CBPageNum->Visible());
    EXPECT_FALSE(page->BEditTool->Visible());
}

TEST_F(PagingPage, ShowPageNumberMakesTheToolOnceAndOnlyDeactivatesIt)
{
    // The class has to be in place before the page opens, since the controls are expected to be
    // visible straight after.
    DuzPageNumToolClass = &TPageNumberTestTool::StaticClassInfo();
    auto page = Open();
    EXPECT_TRUE(page->CBPageNum->Visible());
    EXPECT_FALSE(page->CBPageNum->Checked());
    EXPECT_FALSE(page->BEditTool->Enabled());
    page->CBPageNum->SetChecked(true);
    ASSERT_EQ(chart_->Tools().Count(), 1);
    TDuzCustomTool* tool = chart_->Tools()[0];
    EXPECT_EQ(tool->Name(), QStringLiteral("ChartTool1"));
    EXPECT_EQ(tool->Owner(), &owner_);
    EXPECT_TRUE(tool->Active());
    EXPECT_TRUE(page->BEditTool->Enabled());
    // Unchecking keeps the tool in the list, so the pointer taken above stays valid and can be
    // asked for its Active state.
    page->CBPageNum->SetChecked(false);
    EXPECT_EQ(chart_->Tools().Count(), 1);
    EXPECT_FALSE(tool->Active());

    duz::TObject* edited = nullptr;
    // The hook captures a local by reference, so it is removed right after the click, before the
    // check.
    DuzEditToolProc = [&](::TComponent*, TDuzCustomTool* t) { edited = t; };
    page->BEditTool->Click();
    DuzEditToolProc = nullptr;
    EXPECT_EQ(edited, tool);
}

TEST_F(PagingPage, TheNavigatorFollowsPageChangesAndDataOfTheChart)
{
    chart_->Pages().SetMaxPointsPerPage(2);
    TChartPageNavigator nav(nullptr);
    nav.SetPanel(chart_);
    // With a single page both buttons would be disabled and the checks below would show nothing
    // about the events.
    ASSERT_GT(chart_->NumPages(), 1);
    EXPECT_FALSE(nav.Buttons[nbFirst]->Enabled());
    EXPECT_TRUE(nav.Buttons[nbLast]->Enabled());
    chart_->Pages().SetCurrent(chart_->NumPages());  // not through the navigator
    EXPECT_TRUE(nav.Buttons[nbFirst]->Enabled()) << "the page-change event reached it";
    EXPECT_FALSE(nav.Buttons[nbLast]->Enabled());

    // New points make more pages: the data-changed event enables Next again.
    auto* line = static_cast<TChartSeries*>(chart_->Series(0));
    // 31 points at 2 per page make 16 pages while the current page is still 13, so there is again
    // a later page to go to.
    for (int i = 0; i < 6; ++i)
        line->Add(i);
    line->RefreshSeries();
    EXPECT_TRUE(nav.Buttons[nbLast]->Enabled());

    // More points per page leave one page while the current one stays the first.
    chart_->Pages().SetCurrent(1);
    // The button has to be enabled at this point, or the disabled state below could not be put
    // down to the new limit.
    ASSERT_TRUE(nav.Buttons[nbLast]->Enabled());
    chart_->Pages().SetMaxPointsPerPage(1000);
    EXPECT_FALSE(nav.Buttons[nbLast]->Enabled()) << "the change of points per page reached it";

    // The navigator outlives the chart here and must drop its pointer when the chart is destroyed.
    delete chart_;
    chart_ = nullptr;
    EXPECT_EQ(nav.Panel(), nullptr) << "a freed chart is forgotten";
}

// A printer that notes, for every job, the chart page drawn on each of its sheets.
class TPageLogPrinter : public TDuzPrinter {
public:
    explicit TPageLogPrinter(TChart* AChart) : Chart(AChart), page(400, 300) {}
    bool Available() const override { return true; }
    int PageWidth() const override { return 400; }
    int PageHeight() const override { return 300; }
    int LogPixelsX() const override { return 96; }
    int LogPixelsY() const override { return 96; }
    TPrinterOrientation Orientation() const override { return poPortrait; }
    void SetOrientation(TPrinterOrientation) override {}
    void SetTitle(const QString&) override {}
    // A job starts an empty list and leaves its first sheet pending; the page number is noted
    // later, in Canvas.
    void BeginDoc() override
    {
        printing = true;
        jobs.emplace_back();
        newSheet = true;
    }
    void NewPage() override { newSheet = true; }
    void EndDoc() override { printing = false; }
    void Abort() override {}
    bool Printing() const override { return printing; }
    // Notes the chart's current page at the first request for the canvas after BeginDoc or
    // NewPage. Further requests on the same sheet add nothing, so printing pages 2 and 3 in one
    // job gives {{2, 3}}, and a sheet that is never drawn on does not appear.
    TCanvas* Canvas() override
    {
        if (newSheet && !jobs.empty())
            jobs.back().push_back(Chart->Pages().Current());
        newSheet = false;
        return page.Canvas();
    }
    TChart* Chart;
    TBitmap page;
    bool printing = false;
    bool newSheet = false;
    // One inner list per BeginDoc, holding the chart pages in the order of their sheets.
    std::vector<std::vector<int>> jobs;
};

TEST_F(PagingPage, PrintingAsksForTheRangeOfPagesAndPrintsIt)
{
    auto owned = std::make_unique<TPageLogPrinter>(chart_);
    // Ownership moves to the process-wide printer on the next line; this pointer stays for reading
    // the log.
    TPageLogPrinter* printer = owned.get();
    SetDuzPrinter(std::move(owned));
    // A destructor puts the printer back even when an ASSERT leaves the test early.
    struct Reset {
        ~Reset() { SetDuzPrinter(nullptr); }
    } reset;
    TChartPageNavigator nav(nullptr);
    nav.SetPanel(chart_);

    nav.Print();
    using Jobs = std::vector<std::vector<int>>;
    EXPECT_EQ(printer->jobs, Jobs{{1}}) << "one page: printed without a question";
    EXPECT_TRUE(answers_.asked.empty());

    chart_->Pages().SetMaxPointsPerPage(10);  // 25 points: 3 pages
    chart_->Pages().SetCurrent(2);
    struct Case {
        bool Accepted;
        int From, To;
        Jobs Printed;
    };
    // the pages asked for in one job, a sheet each
    for (const Case& c : {Case{true, 2, 3, {{2, 3}}}, Case{false, 1, 3, {}}, Case{true, 3, 9, {{3}}}}) {
        printer->jobs.clear();
        answers_.asked.clear();
        Dialogs::PrinterAnswer answer;
        answer.accepted = c.Accepted;
        answer.fromPage = c.From;
        answer.toPage = c.To;
        answers_.printerAnswers.push_back(answer);
        nav.Print();
        ASSERT_EQ(answers_.asked.size(), 1u);
        // The dialog is offered the whole range of 1 to 3 although page 2 is the current one.
        const Dialogs::PrinterRequest& asked = answers_.asked[0].printer;
        EXPECT_TRUE(asked.pageNumbers);
        EXPECT_EQ(asked.fromPage, 1);
        EXPECT_EQ(asked.toPage, 3);
        EXPECT_EQ(asked.minPage, 1);
        EXPECT_EQ(asked.maxPage, 3);
        EXPECT_EQ(printer->jobs, c.Printed) << c.From << ".." << c.To;
        EXPECT_EQ(chart_->Pages().Current(), 2) << "the page shown stays";
    }
}

// Three chart pages printed through Qt's print support make one PDF file of three pages.
TEST_F(PagingPage, ThePagesPrintIntoOneDocument)
{
    auto device = std::make_unique<qtpeers::QtPrintDevice>();
    const QString file = home_.file(QStringLiteral("pages.pdf"));
    // The output is set up before the device is moved into the printer, while it can still be
    // reached from here.
    device->Printer()->setOutputFormat(QPrinter::PdfFormat);
    device->Printer()->setOutputFileName(file);
    SetDuzPrinter(std::make_unique<TDuzDevicePrinter>(std::move(device)));
    struct Reset {
        ~Reset() { SetDuzPrinter(nullptr); }
    } reset;
    chart_->SetBounds(0, 0, 300, 200);
    chart_->Pages().SetMaxPointsPerPage(10);
    TChartPageNavigator nav(nullptr);
    nav.SetPanel(chart_);
    Dialogs::PrinterAnswer answer;
    answer.accepted = true;
    answer.fromPage = 1;
    answer.toPage = 3;
    answers_.printerAnswers.push_back(answer);
    nav.Print();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(pdf.readAll());
    // The word boundary keeps the page tree's "/Type /Pages" out of the count. Latin-1 maps every
    // byte to one character, so the binary parts of the file do no harm to the search.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 3);
}

TEST_F(PagingPage, ThePrintPreviewShowsThePageNavigator)
{
    // Registering the editors supplies the navigator factory that the next line asks for.
    RegisterDuzEditors();
    ASSERT_TRUE(bool(ChartPreviewNavigatorClass()));
    ::TPanel parent(nullptr);
    std::unique_ptr<TPreviewPageNavigator> nav = ChartPreviewNavigatorClass()(&parent);
    ASSERT_NE(nav, nullptr);
    // The preview knows the navigator through an interface; its Control is the same kind of
    // navigator as the tests above use.
    EXPECT_NE(dynamic_cast<TChartPageNavigator*>(nav->Control()), nullptr);
    chart_->Pages().SetMaxPointsPerPage(10);
    nav->SetPanel(chart_);
    EXPECT_EQ(nav->PageCount(), 3);
}

}  // namespace pagingpagetest

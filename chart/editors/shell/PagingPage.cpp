/*
 * Lets the user move through, print and set up the pages of a chart. The navigator is the centre:
 * it listens to the bound panel, enables its four buttons from the current page and page count,
 * and reports each click through OnButtonClicked. An adapter offers the same navigator to the
 * print preview by way of an installable factory. The settings form embeds another one and writes
 * its edits straight to the chart's pages, legend and page number tool. Its Filling flag keeps
 * handlers quiet while the controls are loaded from the chart.
 */
#include "chart/editors/shell/PagingPage.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartPageEvent.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/Legend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

// Empty until something assigns it; BEditToolClick tests it before the call, so the Edit button
// then does nothing.
std::function<void(::TComponent* Owner, TDuzCustomTool* Tool)> DuzEditToolProc;

// --- navigator --------------------------------------------------------------------------

// Hears of the bound chart's destruction.
class TChartPageNavigator::Watcher : public duz::TComponent {
public:
    explicit Watcher(TChartPageNavigator* ANavigator) : duz::TComponent(nullptr), Navigator(ANavigator) {}
    TChartPageNavigator* Navigator;

protected:
    void Notification(duz::TComponent* AComponent, duz::TOperation Operation) override
    {
        duz::TComponent::Notification(AComponent, Operation);
        // Only addresses are compared, as the component is already being destroyed. Clearing
        // FPanel here also keeps SetPanel and the destructor from unregistering at a panel that is
        // gone.
        if (Operation == duz::opRemove && AComponent == static_cast<duz::TComponent*>(Navigator->FPanel))
            Navigator->FPanel = nullptr;
    }
};

TChartPageNavigator::TChartPageNavigator(::TComponent* AOwner)
    : ::TPanel(AOwner), FWatcher(std::make_unique<Watcher>(this))
{
    SetBevelOuter(::bvNone);
    SetBounds(0, 0, 4 * 26, 24);
    // The order must match TDuzNavigateButton: the loop index is cast to that type for clicks, and
    // EnableButtons uses its values to index Buttons.
    const char* names[4] = {"First", "Prior", "Next", "Last"};
    const char* captions[4] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        // AOwner owns the buttons while the navigator is merely their parent, which is why the
        // destructor must not touch them.
        auto* b = new ::TSpeedButton(AOwner);
        b->SetParent(this);
        b->SetBounds(i * 26, 0, 25, 24);
        b->SetCaption(QString::fromLatin1(captions[i]));
        b->SetHint(QString::fromLatin1(names[i]));
        b->OnClick = [this, i](::TObject*) { BtnClick(TDuzNavigateButton(i)); };
        Buttons[i] = b;
    }
    EnableButtons();
}

TChartPageNavigator::~TChartPageNavigator()
{
    // The buttons may be gone already (their owner frees them first).
    if (FPanel) {
        // Both registrations must end here, or the panel would go on notifying a navigator and a
        // watcher that no longer exist.
        FPanel->RemoveListener(this);
        FPanel->RemoveFreeNotification(FWatcher.get());
    }
}

// Binds the navigator to a panel, or to none when null. The listener and the free notification are
// added and removed as a pair, and setting the same panel again does not register twice but still
// refreshes the buttons.
void TChartPageNavigator::SetPanel(TCustomAxisPanel* APanel)
{
    if (FPanel != APanel) {
        if (FPanel) {
            FPanel->RemoveListener(this);
            FPanel->RemoveFreeNotification(FWatcher.get());
        }
        FPanel = APanel;
        if (FPanel) {
            FPanel->AddListener(this);
            FPanel->FreeNotification(FWatcher.get());
        }
    }
    EnableButtons();
}

void TChartPageNavigator::DuzEvent(TDuzEvent* Event)
{
    // Besides a page change, new data matters because it can alter the number of pages and so
    // whether Next and Last apply.
    auto* series = dynamic_cast<TDuzSeriesEvent*>(Event);
    if (dynamic_cast<TChartChangePage*>(Event) || (series && series->Event == seDataChanged))
        EnableButtons();
}

int TChartPageNavigator::PageCount() const
{
    return FPanel ? FPanel->NumPages() : 0;
}

// Raises both ends to at least 1 but applies no upper limit and does not order them; Print does
// that before calling. A null chart prints nothing.
void PrintChartPages(TCustomAxisPanel* Chart, int From, int To)
{
    if (Chart)
        Chart->PrintPages(std::max(1, From), std::max(1, To));
}

void TChartPageNavigator::Print()
{
    if (!FPanel)
        return;
    const int count = PageCount();
    // With no choice of pages to offer, page 1 is printed without showing the dialog.
    if (count < 2) {
        PrintChartPages(FPanel, 1, 1);
        return;
    }
    Dialogs::PrinterRequest request;
    request.pageNumbers = true;
    request.fromPage = request.minPage = 1;
    request.toPage = request.maxPage = count;
    const Dialogs::PrinterAnswer answer = Dialogs::PrinterSetupDialog(request);
    if (!answer.accepted)
        return;
    // The answer is forced into the range 1 to count, and the end is never before the start. With
    // 5 pages, an answer of 0 to 9 prints 1 to 5, and 4 to 2 prints page 4 alone. The second clamp
    // is valid because from cannot exceed count.
    const int from = std::clamp(answer.fromPage, 1, count);
    const int to = std::clamp(answer.toPage, from, count);
    PrintChartPages(FPanel, from, to);
}

namespace {
// The page navigator as the print preview shows it.
class TPreviewChartNavigator : public TPreviewPageNavigator {
public:
    explicit TPreviewChartNavigator(::TWinControl* Parent) : FNavigator(new TChartPageNavigator(Parent))
    {
        FNavigator->SetParent(Parent);
        // OnButtonClicked is looked up at each click, so the preview may assign it after the
        // adapter is built.
        FNavigator->OnButtonClicked = [this](::TObject*) {
            if (OnButtonClicked)
                OnButtonClicked();
        };
    }
    ::TControl* Control() override { return FNavigator; }
    void SetPanel(TCustomDuzPanel* Panel) override
    {
        FNavigator->SetPanel(Panel ? Panel->AsAxisPanel() : nullptr);
    }
    int PageCount() const override { return FNavigator->PageCount(); }
    void Print() override { FNavigator->Print(); }

private:
    // Owned by the preview's panel, like the navigator's buttons.
    TChartPageNavigator* FNavigator;
};
}  // namespace

void InstallPreviewPageNavigator()
{
    // The preview calls this factory with the control that is to hold the navigator. The caller
    // owns the returned adapter, while the navigator control belongs to that parent.
    ChartPreviewNavigatorClass() = [](::TWinControl* Parent) -> std::unique_ptr<TPreviewPageNavigator> {
        return std::make_unique<TPreviewChartNavigator>(Parent);
    };
}

void RemovePreviewPageNavigator()
{
    ChartPreviewNavigatorClass() = nullptr;
}

void TChartPageNavigator::BtnClick(TDuzNavigateButton Button)
{
    if (FPanel) {
        TChartPage& pages = FPanel->Pages();
        switch (Button) {
        case nbFirst:
            pages.SetCurrent(1);
            break;
        case nbPrior:
            pages.Previous();
            break;
        case nbNext:
            pages.Next();
            break;
        case nbLast:
            // Pages are numbered from 1, so the page count is also the number of the last page.
            pages.SetCurrent(PageCount());
            break;
        default:  // the data buttons have nothing to do on pages
            break;
        }
    }
    // The buttons are refreshed before the callback, which runs last so that its receiver reads
    // the new current page. Both happen even when no panel is bound.
    EnableButtons();
    if (OnButtonClicked)
        OnButtonClicked(this);
}

void TChartPageNavigator::EnableButtons()
{
    // Without a panel both numbers are 0 and all four buttons are off. On page 1 of 3 only Next
    // and Last are enabled, on page 3 only First and Prior, and a single page disables all four.
    const int current = FPanel ? FPanel->Pages().Current() : 0;
    const int count = PageCount();
    Buttons[nbFirst]->SetEnabled(FPanel && current > 1);
    Buttons[nbPrior]->SetEnabled(FPanel && current > 1);
    Buttons[nbNext]->SetEnabled(FPanel && current < count);
    Buttons[nbLast]->SetEnabled(FPanel && current < count);
}

// --- page -------------------------------------------------------------------------------

TFormDuzPage::TFormDuzPage(::TComponent* AOwner, TCustomAxisPanel* AChart) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FormDuzPage"));
    SetAlign(alClient);
    SetClientWidth(360);
    SetClientHeight(220);
    LabelPoints = MakeCtl<::TLabel>(this, this, "LabelPoints", 8, 14, 100, 13, QStringLiteral("P&oints per Page:"));
    SEPointsPerPage = MakeCtl<::TEdit>(this, this, "SEPointsPerPage", 112, 10, 52, 21);
    UDPointsPerPage = MakeCtl<::TUpDown>(this, this, "UDPointsPerPage", 164, 10, 17, 21);
    UDPointsPerPage->SetMax(32000);
    UDPointsPerPage->SetAssociate(SEPointsPerPage);
    LabelPoints->SetFocusControl(SEPointsPerPage);
    CBNoPages = MakeCtl<::TCheckBox>(this, this, "CBNoPages", 196, 12, 110, 17, QStringLiteral("&No pages"));
    CBScaleLast = MakeCtl<::TCheckBox>(this, this, "CBScaleLast", 8, 44, 160, 17, QStringLiteral("&Scale Last Page"));
    CBAutoScale = MakeCtl<::TCheckBox>(this, this, "CBAutoScale", 8, 68, 160, 17, QStringLiteral("&Auto scale axis"));
    CBPageLegend =
        MakeCtl<::TCheckBox>(this, this, "CBPageLegend", 8, 92, 180, 17, QStringLiteral("&Current page Legend"));
    CBPageNum = MakeCtl<::TCheckBox>(this, this, "CBPageNum", 8, 116, 160, 17, QStringLiteral("Show &Page Number"));
    BEditTool = MakeCtl<::TButton>(this, this, "BEditTool", 176, 112, 75, 25, QStringLiteral("&Edit..."));
    ChartPageNavigator1 = new TChartPageNavigator(this);
    ChartPageNavigator1->SetName(QStringLiteral("ChartPageNavigator1"));
    ChartPageNavigator1->SetParent(this);
    ChartPageNavigator1->SetBounds(8, 152, 104, 24);
    LabelPages = MakeCtl<::TLabel>(this, this, "LabelPages", 124, 158, 180, 13);
    // Bound before the handlers below are attached.
    ChartPageNavigator1->SetPanel(AChart);

    SEPointsPerPage->OnChange = [this](::TObject*) { PointsPerPageChange(); };
    CBNoPages->OnClick = [this](::TObject*) { CBNoPagesClick(); };
    CBScaleLast->OnClick = [this](::TObject*) {
        if (!Filling && Chart())
            Chart()->Pages().SetScaleLastPage(CBScaleLast->Checked());
    };
    CBAutoScale->OnClick = [this](::TObject*) {
        if (!Filling && Chart())
            Chart()->Pages().SetAutoScale(CBAutoScale->Checked());
    };
    CBPageLegend->OnClick = [this](::TObject*) {
        // The legend belongs to TCustomChart, so for a plain axis panel the cast gives null and
        // the click has no effect.
        auto* chart = dynamic_cast<TCustomChart*>(Chart());
        if (!Filling && chart) {
            chart->Legend()->SetCurrentPage(CBPageLegend->Checked());
            chart->Invalidate();
        }
    };
    CBPageNum->OnClick = [this](::TObject*) { CBPageNumClick(); };
    BEditTool->OnClick = [this](::TObject*) { BEditToolClick(); };
    ChartPageNavigator1->OnButtonClicked = [this](::TObject*) { ShowPageNumber(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TFormDuzPage::FormShow()
{
    // Setting positions and check marks can fire the same handlers as the user's edits. While
    // Filling is true they return at once, so loading the form does not write back to the chart.
    Filling = true;
    if (TCustomAxisPanel* chart = Chart()) {
        UDPointsPerPage->SetPosition(chart->Pages().MaxPointsPerPage());
        CBScaleLast->SetChecked(chart->Pages().ScaleLastPage());
        if (auto* full = dynamic_cast<TCustomChart*>(chart))
            CBPageLegend->SetChecked(full->Legend()->CurrentPage());
        CBAutoScale->SetChecked(chart->Pages().AutoScale());
        SetNoPages();
        ShowPageNumber();
    }
    // Without a registered page number tool class the check box is hidden, and RefreshEditButton
    // hides the Edit button along with it.
    const bool toolClass = DuzPageNumToolClass != nullptr;
    CBPageNum->SetVisible(toolClass);
    CBPageNum->SetEnabled(toolClass);
    // Only looks the tool up, so that showing the form never adds one to the chart.
    TDuzCustomTool* tool = toolClass ? PageNumTool(false) : nullptr;
    CBPageNum->SetChecked(tool && tool->Active());
    RefreshEditButton();
    Filling = false;
}

// Zero points per page means no paging. The box is disabled once checked, so the way back is to
// enter a number of points, which enables it again.
void TFormDuzPage::SetNoPages()
{
    const bool none = Chart() && Chart()->Pages().MaxPointsPerPage() == 0;
    // The earlier value is restored rather than set to false, because FormShow calls this in the
    // middle of its own filling.
    const bool filling = Filling;
    Filling = true;
    CBNoPages->SetChecked(none);
    Filling = filling;
    CBNoPages->SetEnabled(!none);
}

void TFormDuzPage::ShowPageNumber()
{
    if (TCustomAxisPanel* chart = Chart()) {
        QString text = DuzMsg_PageOfPages;
        // Each pass replaces the first marker still left, so the current page fills the first and
        // the page count the second. For pages 2 and 5, "%d/%d" becomes "2/5". A text with fewer
        // markers just drops the number.
        for (int value : {chart->Pages().Current(), chart->NumPages()})
            if (const qsizetype at = text.indexOf(QLatin1String("%d")); at >= 0)
                text.replace(at, 2, QString::number(value));
        LabelPages->SetCaption(text);
    }
    ChartPageNavigator1->EnableButtons();
}

void TFormDuzPage::PointsPerPageChange()
{
    // Changes that arrive while the form is being filled or is not showing are not the user's and
    // must not reach the chart.
    if (Filling || !Showing() || !Chart())
        return;
    // An empty edit counts as 0, no paging, instead of whatever position the up-down still holds.
    const int points = SEPointsPerPage->Text().trimmed().isEmpty() ? 0 : UDPointsPerPage->Position();
    Chart()->Pages().SetMaxPointsPerPage(points);
    // Must follow the assignment above, since it reads the new value back from the chart.
    SetNoPages();
    ShowPageNumber();
}

void TFormDuzPage::CBNoPagesClick()
{
    // Only checking the box acts; clearing it has no number of points to go back to.
    if (Filling || !CBNoPages->Checked())
        return;
    UDPointsPerPage->SetPosition(0);
    // Set directly as well, so the result does not depend on the up-down's move firing the edit's
    // change handler.
    if (Chart())
        Chart()->Pages().SetMaxPointsPerPage(0);
    SetNoPages();
    ShowPageNumber();
}

// Returns the chart's first tool of the page number class or a class derived from it. When there
// is none, it makes one if Create is true. The result is null without a chart or a registered
// class, or when the new object is not a tool.
TDuzCustomTool* TFormDuzPage::PageNumTool(bool Create)
{
    TCustomAxisPanel* chart = Chart();
    if (!chart || !DuzPageNumToolClass)
        return nullptr;
    for (TDuzCustomTool* tool : chart->Tools().Items())
        if (tool->ClassInfo().InheritsFrom(*DuzPageNumToolClass))
            return tool;
    if (!Create)
        return nullptr;
    // The new tool gets the same owner as the chart, or the chart itself when that has none, and
    // its name is made unique within that owner.
    duz::TComponent* owner = chart->Owner() ? chart->Owner() : chart;
    auto* tool = dynamic_cast<TDuzCustomTool*>(CreateObject(*DuzPageNumToolClass, owner));
    if (!tool)
        return nullptr;
    tool->SetName(DuzGetUniqueName(owner, QStringLiteral("ChartTool")));
    tool->SetParentChart(chart);
    return tool;
}

void TFormDuzPage::RefreshEditButton()
{
    BEditTool->SetVisible(CBPageNum->Visible());
    // Depends on the tool being there, not on its being active, so a switched-off tool can still
    // be edited.
    BEditTool->SetEnabled(CBPageNum->Visible() && PageNumTool(false) != nullptr);
}

void TFormDuzPage::CBPageNumClick()
{
    if (Filling)
        return;
    // The first click creates the tool. Clearing the box only deactivates it, so it stays in the
    // chart with its settings and can be switched on again.
    if (TDuzCustomTool* tool = PageNumTool(true))
        tool->SetActive(CBPageNum->Checked());
    RefreshEditButton();
}

void TFormDuzPage::BEditToolClick()
{
    if (TDuzCustomTool* tool = PageNumTool(false); tool && DuzEditToolProc)
        DuzEditToolProc(this, tool);
}

}  // namespace duz

/*
 * Runs the gallery dialog from which a user picks a series type, a function or a ready-made
 * template chart, and turns that pick into a series on a chart. The free routines near the end set
 * up the dialog, show it modally and read the result back through GetSeriesClass, then create,
 * convert or clone series. Pages are filled on first use from the series type registry, in one of
 * two layouts: tabs of sample charts, or a list of series beside its variants. CBPalette, CB3D and
 * the flags InFunctions and AlternateStyle are shared by these pages. Options on the dialog have
 * to be set before it is shown, because FormShow acts on them.
 */
#include "chart/editors/shell/Gallery.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/shell/CustomChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzException.h"
#include "chart/engine/UserMessage.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace duz {

// --- templates ------------------------------------------------------------------------------

std::function<std::unique_ptr<TDuzTemplate>(::TComponent* Owner, TChartGalleryPanel* Templates)> DuzTemplateClass;

// The panel takes ownership of the cell through FinishAdd, and the returned pointer is only
// borrowed. Add tests it for null before putting series in.
TGalleryChart* TDuzTemplate::NewTemplate(const QString& Title)
{
    auto cell = std::make_unique<TGalleryChart>();
    cell->Title()->SetLines({Title});
    return Templates->FinishAdd(std::move(cell), false);
}

// Functions of all the template cells share one owner when the templates belong to a gallery, so
// DuzGetUniqueName can tell them apart across cells. For another owner, the cell itself owns its
// functions.
TComponent* TDuzTemplate::FunctionOwner(TGalleryChart* Cell) const
{
    auto* gallery = dynamic_cast<TDuzGallery*>(Owner);
    return gallery && gallery->TemplatesOwner ? gallery->TemplatesOwner.get() : Cell;
}

// Creates the series first, then a function that FunctionOwner owns and that is attached to the
// series. Without a series the result is null. When the created object is not a TDuzFunction, the
// series still comes back, but with no function, so a caller can't take the result as proof of
// one.
TChartSeries* TDuzTemplate::NewFunctionSeries(TGalleryChart* Cell, const TClassInfo& SeriesClass,
                                              const TClassInfo& FunctionClass) const
{
    TChartSeries* series = CreateNewSeries(Cell, Cell, SeriesClass);
    if (!series)
        return nullptr;
    TComponent* owner = FunctionOwner(Cell);
    if (auto* function = dynamic_cast<TDuzFunction*>(CreateObject(FunctionClass, owner))) {
        function->SetName(DuzGetUniqueName(owner, QStringLiteral("DuzFunction")));
        function->SetParentSeries(series);
    }
    return series;
}

// Fills the template page with four charts: stacked bars, line with points, concentric donuts and
// a Pareto chart. TabTypesChange calls this while the panel's ICreating flag is up and lays the
// cells out afterwards.
void TDuzTemplate::Add()
{
    auto fill = [](TChartSeries* s, int count) { s->FillSampleValues(count); };
    if (TGalleryChart* chart = NewTemplate(DuzMsg_TemplateStackedBars)) {
        for (int i = 0; i < 3; ++i) {
            auto* bars = static_cast<TBarSeries*>(CreateNewSeries(chart, chart, TBarSeries::StaticClassInfo()));
            fill(bars, 4);
            if (i == 0)
                bars->SetMultiBar(TMultiBar::mbStacked);
        }
    }
    if (TGalleryChart* chart = NewTemplate(DuzMsg_TemplateLineandPoint)) {
        fill(CreateNewSeries(chart, chart, TLineSeries::StaticClassInfo()), 14);
        fill(CreateNewSeries(chart, chart, TPointSeries::StaticClassInfo()), 14);
    }
    if (TGalleryChart* chart = NewTemplate(DuzMsg_TemplateConcentricDonuts)) {
        for (int i = 0; i < 3; ++i) {
            auto* pie = static_cast<TPieSeries*>(CreateNewSeries(chart, chart, TPieSeries::StaticClassInfo()));
            fill(pie, 4);
            pie->Marks()->SetVisible(false);
            pie->SetMultiPie(TMultiPie::mpConcentric);
        }
    }
    if (TGalleryChart* chart = NewTemplate(DuzMsg_FunctionPareto)) {
        // Bars in falling order, and the line of their cumulative share on the right axis.
        auto* bars = static_cast<TBarSeries*>(CreateNewSeries(chart, chart, TBarSeries::StaticClassInfo()));
        // Both orders are set before the samples go in. The x list gives up its order so that the
        // falling order of the y values decides how the bars stand.
        bars->XValues()->SetOrder(loNone);
        bars->YValues()->SetOrder(loDescending);
        fill(bars, 8);
        auto* line = static_cast<TLineSeries*>(
            NewFunctionSeries(chart, TLineSeries::StaticClassInfo(), TParetoDuzFunction::StaticClassInfo()));
        line->Pointer()->SetVisible(true);
        line->SetVertAxis(aRightAxis);
        line->SetValueFormat(DuzMsg_DefPercentFormat);
        // The line draws no samples of its own: its points come from the Pareto function over
        // these bars, which is why fill is not called for it.
        line->SetDataSource(bars);
    }
}

// --- the dialog -------------------------------------------------------------------------------

TDuzGallery::TDuzGallery(::TComponent* AOwner) : ::TForm(AOwner), TemplatesOwner(std::make_unique<duz::TComponent>(nullptr))
{
    SetName(QStringLiteral("DuzGallery"));
    SetCaption(QStringLiteral("RadUvudo Gallery"));
    SetPosition(poScreenCenter);
    SetClientWidth(530);
    SetClientHeight(420);

    // P1 docks at the bottom of the form, outside both layouts, so its palette, 3D and OK controls
    // serve the tabs and the alternate list alike.
    P1 = MakeFlatPanel(this, this, "P1", alBottom, 0, 384, 530, 36);
    CB3D = MakeCtl<::TCheckBox>(this, P1, "CB3D", 8, 10, 50, 17, QStringLiteral("&3D"));
    CB3D->SetChecked(true);
    CB3D->OnClick = [this](::TObject*) { CB3DClick(); };
    CBSmooth = MakeCtl<::TCheckBox>(this, P1, "CBSmooth", 60, 10, 80, 17, QStringLiteral("&Smooth"));
    CBSmooth->OnClick = [this](::TObject*) { CBSmoothClick(); };
    CBPalette = MakeCtl<::TComboBox>(this, P1, "CBPalette", 142, 7, 110, 21);
    CBPalette->SetStyle(csDropDownList);
    CBPalette->SetDropDownCount(25);
    // The row number in this list is used directly as the palette index, both in ApplyPalette and
    // in GetChartGalleryClass. The list therefore has to keep the order in which ColorPalettes
    // gives the names, and must not be sorted.
    QStringList palettes;
    ColorPalettes().AddTo(palettes, false);
    CBPalette->Items()->AddStrings(palettes);
    CBPalette->OnChange = [this](::TObject*) { ApplyPalette(); };
    ESearch = MakeCtl<::TEdit>(this, P1, "ESearch", 258, 7, 108, 21);
    ESearch->SetText(QStringLiteral("type to search"));
    // The silver font is the only mark that the box holds the hint and not a search. SearchChange
    // ignores the text while that colour is set, and the first click swaps the colour and empties
    // the box.
    ESearch->SetFontColor(clSilver);
    ESearch->OnClick = [this](::TObject*) {
        if (ESearch->Font().Color == clSilver) {
            ESearch->SetFontColor(clWindowText);
            ESearch->SetText(QString());
        }
    };
    ESearch->OnChange = [this](::TObject*) { SearchChange(); };
    std::tie(BOK, BCancel) = MakeOkCancelButtons(this, P1, "BOK", 372, "BCancel", 450, 6);
    BCancel->SetModalResult(mrCancel);

    TopPanel = MakeFlatPanel(this, this, "TopPanel", alTop, 0, 0, 530, 30);
    TopPanel->Hide();
    SpeedButton1 = MakeCtl<::TSpeedButton>(this, TopPanel, "SpeedButton1", 4, 3, 24, 24, QStringLiteral("..."));
    // Goes back from the list layout to the tabs. The opposite way is OnShowSubGallery of
    // ChartGalleryPanel1; both only set AlternateStyle and leave the work to SwitchAlternate.
    SpeedButton1->OnClick = [this](::TObject*) {
        AlternateStyle = false;
        SwitchAlternate();
    };
    CBPage = MakeCtl<::TComboBox>(this, TopPanel, "CBPage", 32, 4, 160, 21);
    CBPage->SetStyle(csDropDownList);
    // Rows are sorted, so code must find a page by its text with IndexOf and not by the order in
    // which it was added.
    CBPage->SetSorted(true);
    CBPage->OnChange = [this](::TObject*) { FillPageList(); };
    ChartListBox1 = MakeCtl<TChartListBox>(this, this, "ChartListBox1", 0, 30, 170, 354);
    ChartListBox1->SetAlign(alLeft);
    ChartListBox1->SetPickOnly();
    ChartListBox1->OnClick = [this](::TObject*) { ListSelected(); };
    ChartListBox1->Hide();
    Splitter1 = MakeCtl<::TSplitter>(this, this, "Splitter1", 170, 30, 4, 354);
    Splitter1->SetAlign(alLeft);
    Splitter1->Hide();
    ChartSubGallery = MakeCtl<TChartGalleryPanel>(this, this, "ChartSubGallery", 174, 30, 356, 354);
    ChartSubGallery->SetAlign(alClient);
    ChartSubGallery->SetVertScrollIncrement(3);
    // Choosing a chart closes the dialog as OK does. The handler stores nothing, since
    // GetSeriesClass reads the selection from the controls after ShowModal returns.
    ChartSubGallery->OnSelectedChart = [this](::TObject*) { SetModalResult(mrOk); };
    ChartSubGallery->Hide();

    TabTypes = MakeCtl<::TPageControl>(this, this, "TabTypes", 0, 0, 530, 384);
    TabTypes->SetAlign(alClient);
    TabSeries = MakeCtl<::TTabSheet>(this, TabTypes, "TabSeries", 0, 0, 522, 356, QStringLiteral("Series"));
    TabFunctions = MakeCtl<::TTabSheet>(this, TabTypes, "TabFunctions", 0, 0, 522, 356, QStringLiteral("Functions"));
    TabTemplates = MakeCtl<::TTabSheet>(this, TabTypes, "TabTemplates", 0, 0, 522, 356, QStringLiteral("Templates"));
    TabTypes->SetActivePage(TabSeries);
    TabTypes->OnChange = [this](::TObject*) { TabTypesChange(); };

    TabPages = MakeCtl<::TTabControl>(this, TabSeries, "TabPages", 0, 0, 522, 356);
    TabPages->SetAlign(alClient);
    TabPages->OnChange = [this](::TObject*) { TabPagesChange(); };
    ChartGalleryPanel1 = MakeCtl<TChartGalleryPanel>(this, TabPages, "ChartGalleryPanel1", 4, 26, 514, 326);
    ChartGalleryPanel1->SetAlign(alClient);
    ChartGalleryPanel1->SetVertScrollIncrement(30);
    ChartGalleryPanel1->DisplaySub = true;
    ChartGalleryPanel1->OnSelectedChart = [this](::TObject*) { SetModalResult(mrOk); };
    ChartGalleryPanel1->OnShowSubGallery = [this](::TObject*) {
        AlternateStyle = true;
        SwitchAlternate();
    };

    PanelFuncTop = MakeFlatPanel(this, TabFunctions, "PanelFuncTop", alTop, 0, 0, 522, 34);
    CBFuncPage = MakeCtl<::TComboBox>(this, PanelFuncTop, "CBFuncPage", 4, 6, 120, 21);
    CBFuncPage->SetStyle(csDropDownList);
    CBFuncPage->OnChange = [this](::TObject*) { FillFunctions(); };
    MakeCtl<::TLabel>(this, PanelFuncTop, "LSamples", 132, 10, 60, 13, QStringLiteral("&Samples:"));
    TBData = MakeCtl<::TTrackBar>(this, PanelFuncTop, "TBData", 194, 2, 150, 30);
    TBData->SetMin(1);
    TBData->SetMax(200);
    TBData->SetPosition(50);
    TBData->SetFrequency(20);
    TBData->SetLineSize(5);
    TBData->SetPageSize(20);
    TBData->OnChange = [this](::TObject*) { TBDataChange(); };
    MakeCtl<::TLabel>(this, PanelFuncTop, "LPeriod", 352, 10, 50, 13, QStringLiteral("&Period:"));
    EPeriod = MakeCtl<::TEdit>(this, PanelFuncTop, "EPeriod", 404, 6, 50, 21);
    // Passes a typed period to the demonstrated function. Text that is not a number, such as a
    // half-typed entry, is ignored, and so is a change made while ISettingPeriod is up, which
    // means LBFuncsClick is writing the box itself.
    EPeriod->OnChange = [this](::TObject*) {
        bool ok = false;
        const double period = EPeriod->Text().toDouble(&ok);
        TDuzFunction* function = DemoFunction();
        if (ISettingPeriod || !ok || !function)
            return;
        // A period the function refuses (below 0) is told, and the function keeps its own.
        try {
            function->SetPeriod(period);
        } catch (const std::exception& e) {
            ShowMessageUser(QString::fromUtf8(e.what()));
        }
    };
    CBPeriod = MakeCtl<::TComboBox>(this, PanelFuncTop, "CBPeriod", 458, 6, 60, 21);
    CBPeriod->SetStyle(csDropDownList);
    LBFuncs = MakeCtl<::TListBox>(this, TabFunctions, "LBFuncs", 0, 34, 150, 322);
    LBFuncs->SetAlign(alLeft);
    LBFuncs->OnClick = [this](::TObject*) { LBFuncsClick(); };
    LBFuncs->OnDblClick = [this](::TObject*) { SetModalResult(mrOk); };
    // The demo chart is not a child of the form: this class owns it, and FunctionsHost shows it on
    // the tab. The destructor has to take the host down before the chart it displays.
    ChartFunctions = std::make_unique<TChart>();
    FunctionsHost = std::make_unique<TDuzPanelHost>(ChartFunctions.get(), TabFunctions);
    FunctionsHost->Control()->SetAlign(alClient);

    Templates = MakeCtl<TChartGalleryPanel>(this, TabTemplates, "Templates", 0, 0, 522, 356);
    Templates->SetAlign(alClient);
    Templates->SetNumCols(2);
    Templates->OnSelectedChart = [this](::TObject*) { SetModalResult(mrOk); };

    DuzTranslateControl(this);
    // Filling waits for the show event, because the routines that open the dialog set their
    // options between construction and showing.
    OnShow = [this](::TObject*) { FormShow(); };
}

// Takes things down in order of dependence. Sample charts go first, while TemplatesOwner, a member
// destroyed after this body, still holds the functions of the templates. The list box lets go of
// IChart before IChart is freed.
TDuzGallery::~TDuzGallery()
{
    OnShow = nullptr;
    for (TChartGalleryPanel* panel : {ChartGalleryPanel1, ChartSubGallery, Templates})
        panel->FreeAllCharts();
    ChartListBox1->SetChart(nullptr);
    ::TCustomPaintControl* control = FunctionsHost ? FunctionsHost->Control() : nullptr;
    // The control pointer was fetched above because the host can't be asked for it once reset. The
    // host goes first, then its control, then the chart that both refer to.
    FunctionsHost.reset();
    delete control;
    ChartFunctions.reset();
    IDemoFunction.reset();
    IChart.reset();
    // The size is remembered only when the opener gave none. A size forced through IGalleryWidth
    // or IGalleryHeight would otherwise replace the one the user had set by hand.
    if (DuzReadBoolOption(QStringLiteral("RememberGallerySize"), true) && IGalleryWidth == 0 && IGalleryHeight == 0)
        DuzSaveFormSize(this, QStringLiteral("Gallery"));
}

// Before the dialog is shown, this only records the wish, and FormShow then hides both the
// function and the template tab. On a dialog already showing, the function tab goes at once.
void TDuzGallery::HideFunctions()
{
    if (Showing())
        TabFunctions->SetTabVisible(false);
    ChartGalleryPanel1->FunctionsVisible = false;
    IHideFunctions = true;
}

void TDuzGallery::HideButtons()
{
    P1->Hide();
}

// Applies what the opener configured, then fills the active page. Tabs are hidden before
// TabTypesChange runs, so that it fills the page the user will really see.
void TDuzGallery::FormShow()
{
    // A template replaces a whole chart, which makes no sense while a single existing series is
    // being changed.
    if (IOldSeries)
        TabTemplates->SetTabVisible(false);
    ChartGalleryPanel1->SetNumCols(DuzReadIntegerOption(QStringLiteral("GalleryColumns"), 4));
    SwitchAlternate();
    CBSmooth->SetChecked(ChartGalleryPanel1->Smooth());
    // With the series tab hidden, as the function-only galleries have it, the page they activated
    // stays in front.
    if (TabSeries->TabVisible())
        TabTypes->SetActivePage(TabSeries);
    if (IHideFunctions) {
        TabFunctions->SetTabVisible(false);
        TabTemplates->SetTabVisible(false);
    }
    TabTypesChange();
    // An explicit size counts only when both sides are above 0, and neither side goes below 100:
    // 60 by 300 opens as 100 by 300. Otherwise the remembered size is loaded, if that option is
    // on.
    if (IGalleryWidth > 0 && IGalleryHeight > 0)
        SetBounds(Left(), Top(), std::max(100, IGalleryWidth), std::max(100, IGalleryHeight));
    else if (DuzReadBoolOption(QStringLiteral("RememberGallerySize"), true))
        DuzLoadFormSize(this, QStringLiteral("Gallery"));
    DuzTranslateControl(ESearch);
}

// Builds one tab for each distinct gallery page, in order of registration. Function types, types
// without gallery series and types without a page give no tab. SeriesFilled makes later calls
// return at once; SearchChange clears it to force a rebuild.
void TDuzGallery::FillSeriesPages()
{
    if (SeriesFilled)
        return;
    SeriesFilled = true;
    QStringList pages;
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        if (t->FunctionClass || t->NumGallerySeries <= 0 || !t->GalleryPage)
            continue;
        if (!pages.contains(*t->GalleryPage))
            pages << *t->GalleryPage;
    }
    // The standard page comes first.
    if (const int at = pages.indexOf(DuzMsg_GalleryStandard); at > 0)
        pages.move(at, 0);
    TabPages->Tabs()->Clear();
    TabPages->Tabs()->AddStrings(pages);
    // An empty registry leaves index -1, which TabPagesChange takes as a request to show no
    // charts.
    TabPages->SetTabIndex(pages.isEmpty() ? -1 : 0);
}

// Runs once, on the first visit to the function tab. It lists the pages, fills the functions and
// demonstrates the average function to begin with, so the tab does not open empty.
void TDuzGallery::FillFunctionPages()
{
    if (FunctionsFilled)
        return;
    FunctionsFilled = true;
    // This entry has to stay in row 0, since FillFunctions reads row 0 as "no filter" and takes
    // later rows as page names. The list is not sorted for that reason.
    CBFuncPage->Items()->Add(DuzMsg_All);
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        if (t->FunctionClass && t->NumGallerySeries > 0 && t->GalleryPage &&
            CBFuncPage->Items()->IndexOf(*t->GalleryPage) < 0)
            CBFuncPage->Items()->Add(*t->GalleryPage);
    }
    CBFuncPage->SetItemIndex(0);
    FillFunctions();
    LBFuncs->SetItemIndex(LBFuncs->Items()->IndexOf(DuzMsg_FunctionAverage));
    // If the average function is not registered, IndexOf gives -1, CurrentFunctionType then finds
    // no type and this call leaves the demo chart as it is.
    LBFuncsClick();
    CB3D->SetChecked(false);
}

// Lists the functions of the chosen page, or of all pages when row 0 or no row is chosen.
void TDuzGallery::FillFunctions()
{
    LBFuncs->Clear();
    LBFuncs->SetSorted(true);
    const QString page = CBFuncPage->ItemIndex() > 0 ? CBFuncPage->Items()->Strings(CBFuncPage->ItemIndex()) : QString();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        if (!t->FunctionClass || t->NumGallerySeries <= 0)
            continue;
        if (!page.isEmpty() && (!t->GalleryPage || *t->GalleryPage != page))
            continue;
        const int row = LBFuncs->Items()->Add(t->Caption());
        // The list is sorted, so a row says nothing about the place in the registry. The type's
        // index travels with the row as its object value: type 42 may land in row 3, and
        // CurrentFunctionType reads 42 back from there.
        LBFuncs->Items()->SetObjectValue(row, i);
    }
}

// The stored index is checked against the registry again, as types may have been removed since the
// list was filled. Null means no row or no such type, and callers have to test for it.
TDuzSeriesType* TDuzGallery::CurrentFunctionType() const
{
    const int row = LBFuncs->ItemIndex();
    if (row < 0)
        return nullptr;
    const int index = int(LBFuncs->Items()->ObjectValue(row));
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    return index >= 0 && index < types.Count() ? types[index] : nullptr;
}

// Fills the page that came to the front, if that has not been done yet. The dialog opens quicker
// this way, as the sample charts of a tab are not built until it is visited.
void TDuzGallery::TabTypesChange()
{
    InFunctions = OnlyFunctions || TabTypes->ActivePage() == TabFunctions;
    CBSmooth->SetVisible(!InFunctions);
    if (TabTypes->ActivePage() == TabFunctions)
        FillFunctionPages();
    else if (TabTypes->ActivePage() == TabSeries) {
        if (!SeriesFilled) {
            FillSeriesPages();
            TabPagesChange();
        }
    } else if (TabTypes->ActivePage() == TabTemplates && Templates->ChartCount() == 0) {
        // DuzTemplateClass lets a program supply its own set of templates; without it the built-in
        // set is used.
        std::unique_ptr<TDuzTemplate> templates =
            DuzTemplateClass ? DuzTemplateClass(this, Templates) : std::make_unique<TDuzTemplate>(this, Templates);
        // ICreating stays up for the whole batch, and ResizeCharts follows once it is down again.
        // SearchChange and ListSelected keep the same order.
        Templates->ICreating = true;
        templates->Add();
        Templates->ICreating = false;
        Templates->ResizeCharts();
    }
}

// Rebuilds the sample charts of the chosen tab. The view is set before the charts are created, and
// the palette is applied after, since new charts don't yet have it.
void TDuzGallery::TabPagesChange()
{
    ChartGalleryPanel1->FunctionsVisible = OnlyFunctions || TabTypes->ActivePage() == TabFunctions;
    ChartGalleryPanel1->SetView3D(CB3D->Checked());
    const int tab = TabPages->TabIndex();
    if (tab >= 0)
        ChartGalleryPanel1->CreateGalleryPage(TabPages->Tabs()->Strings(tab));
    else
        ChartGalleryPanel1->FreeAllCharts();
    ApplyPalette();
}

// Gives the chosen palette to the sample charts of all three panels and to the function demo. With
// no row chosen the charts keep their colours. It has to run again each time charts are created.
void TDuzGallery::ApplyPalette()
{
    const int index = CBPalette->ItemIndex();
    if (index < 0)
        return;
    auto apply = [this, index](TCustomChart* chart) {
        // The first series gets GalleryChanged3D after the palette, so it can adjust its gallery
        // look to the new colours and to the current 3D choice.
        chart->SetColorPaletteIndex(index);
        if (chart->SeriesCount() > 0)
            chart->Series(0)->GalleryChanged3D(CB3D->Checked());
    };
    for (TChartGalleryPanel* panel : {ChartGalleryPanel1, ChartSubGallery, Templates})
        for (int i = 0; i < panel->ChartCount(); ++i)
            apply(panel->GetChart(i));
    apply(ChartFunctions.get());
}

void TDuzGallery::CB3DClick()
{
    for (TChartGalleryPanel* panel : {ChartGalleryPanel1, ChartSubGallery, Templates})
        panel->SetView3D(CB3D->Checked());
    ChartFunctions->SetView3D(CB3D->Checked());
}

// The setting is saved at the click and not on OK, so cancelling the dialog does not take it back.
void TDuzGallery::CBSmoothClick()
{
    ChartGalleryPanel1->SetSmooth(CBSmooth->Checked());
    TChartGalleryPanel::SaveSmooth(CBSmooth->Checked());
}

// Replaces the sample charts with the types whose description contains the typed text, ignoring
// case. Clearing the text brings the normal tabs back.
void TDuzGallery::SearchChange()
{
    if (ESearch->Font().Color == clSilver)
        return;
    const QString text = ESearch->Text().trimmed().toUpper();
    if (text.isEmpty()) {
        if (SearchLabelled) {
            SearchLabelled = false;
            TabSeries->SetCaption(QStringLiteral("Series"));
            // The tabs were emptied when the search began. Clearing this flag makes the
            // TabTypesChange below build them again; without it the series page would stay without
            // tabs.
            SeriesFilled = false;
            TabTypes->SetActivePage(TabSeries);
            TabTypesChange();
            if (ESearch->CanFocus())
                ESearch->SetFocus();
        }
        return;
    }
    if (!SearchLabelled) {
        SearchLabelled = true;
        TabSeries->SetCaption(DuzMsg_Search);
        TabPages->Tabs()->Clear();
    }
    TChartGalleryPanel* panel = ChartGalleryPanel1;
    panel->FreeAllCharts();
    panel->ICreating = true;
    // Results stop at what the panel shows without scrolling: 3 rows of 4 columns give at most 12
    // charts. The lower bound of 1 keeps room for a result even if the panel reports no rows or
    // columns.
    const int room = std::max(1, panel->NumRows()) * std::max(1, panel->NumCols());
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count() && panel->ChartCount() < room; ++i) {
        TDuzSeriesType* t = types[i];
        // The search stays within one kind: only functions when the function page is in use, only
        // series otherwise.
        if (t->NumGallerySeries <= 0 || (t->FunctionClass != nullptr) != InFunctions)
            continue;
        const QString description = t->Description ? t->Description->toUpper() : QString();
        if (description.contains(text))
            panel->CreateChart(t);
    }
    panel->ICreating = false;
    panel->ResizeCharts();
    ApplyPalette();
}

// Swaps between the tabs and the list layout. The search box belongs to the tabs and is hidden
// with the list. Going back to the tabs needs no filling, so the method ends early there.
void TDuzGallery::SwitchAlternate()
{
    TopPanel->SetVisible(AlternateStyle);
    ChartListBox1->SetVisible(AlternateStyle);
    Splitter1->SetVisible(AlternateStyle);
    ChartSubGallery->SetVisible(AlternateStyle);
    TabTypes->SetVisible(!AlternateStyle);
    ESearch->SetVisible(!AlternateStyle);
    if (!AlternateStyle)
        return;
    // The page list and the chart behind the list box are made once, on the first switch.
    // FillPageList does nothing until IChart exists.
    if (!AltFilled) {
        AltFilled = true;
        IChart = std::make_unique<TChart>();
        ChartListBox1->SetSorted(true);
        TDuzSeriesTypes& types = CheckDuzSeriesTypes();
        for (int i = 0; i < types.Count(); ++i) {
            const TDuzSeriesType* t = types[i];
            if (!t->FunctionClass && t->GalleryPage && CBPage->Items()->IndexOf(*t->GalleryPage) < 0)
                CBPage->Items()->Add(*t->GalleryPage);
        }
        // Sorted, "(all)" comes first.
        CBPage->Items()->Add(DuzMsg_All);
    }
    const int tab = TabPages->TabIndex();
    const QString current = tab >= 0 ? TabPages->Tabs()->Strings(tab) : DuzMsg_GalleryStandard;
    const int index = CBPage->Items()->IndexOf(current);
    // Opens the list on the page that the tabs were showing. During a search there are no tabs, so
    // the index is -1 and the standard page is taken.
    CBPage->SetItemIndex(index >= 0 ? index : CBPage->Items()->IndexOf(DuzMsg_GalleryStandard));
    FillPageList();
    // The normal gallery's choice, else the kind of the series being changed.
    const TClassInfo* selected = ChartGalleryPanel1->SelectedSeriesClass();
    if (!selected && ChartGalleryPanel1->SelectedSeries)
        selected = &ChartGalleryPanel1->SelectedSeries->ClassInfo();
    // Series are matched by the address of their class info, as the list holds its own instances
    // and not the series being changed. ListSelected is called here so that the variants follow
    // the row.
    if (selected)
        for (int row = 0; row < ChartListBox1->Items()->Count(); ++row)
            if (&ChartListBox1->Series(row)->ClassInfo() == selected) {
                ChartListBox1->SetItemIndex(row);
                ListSelected();
                break;
            }
}

// Rebuilds the list box from fresh series of the chosen page. IChart holds these instances, whose
// only use is to be listed and asked for their variants.
void TDuzGallery::FillPageList()
{
    if (!IChart)
        return;
    const QString page = CBPage->ItemIndex() >= 0 ? CBPage->Items()->Strings(CBPage->ItemIndex()) : QString();
    // The class is remembered and not the series, because FreeAllSeries below destroys the
    // instance. The last loop finds the row of the same class again, if the new page has one.
    const TClassInfo* keep = ChartListBox1->SelectedSeries() ? &ChartListBox1->SelectedSeries()->ClassInfo() : nullptr;
    // The list box has to let go of the chart before its series are freed, or it would refer to
    // dead ones.
    ChartListBox1->SetChart(nullptr);
    IChart->FreeAllSeries();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        // One type can be registered with several sub-indexes. Taking only sub-index 0 gives each
        // of them a single row, and the variants show in the sub-gallery.
        if (t->FunctionClass || t->SubIndex != 0 || !t->SeriesClass)
            continue;
        if (page != DuzMsg_All && (!t->GalleryPage || *t->GalleryPage != page))
            continue;
        if (TChartSeries* s = CreateNewSeries(IChart.get(), IChart.get(), *t->SeriesClass))
            s->SetTitle(t->Caption());
    }
    ChartListBox1->SetChart(IChart.get());
    for (int row = 0; keep && row < ChartListBox1->Items()->Count(); ++row)
        if (&ChartListBox1->Series(row)->ClassInfo() == keep)
            ChartListBox1->SetItemIndex(row);
}

// Fills the sub-gallery with the variants of the selected series. OldClass remembers the class
// last shown, so a second click on the same kind keeps the variant already picked.
void TDuzGallery::ListSelected()
{
    TChartSeries* selected = ChartListBox1->SelectedSeries();
    if (!selected || &selected->ClassInfo() == OldClass)
        return;
    OldClass = &selected->ClassInfo();
    // The type handed to the sub-charts is a member and not a local, so it stays alive after this
    // method, as long as these charts may use it.
    tmpType = std::make_unique<TDuzSeriesType>();
    tmpType->SeriesClass = OldClass;
    tmpType->NumGallerySeries = 1;
    ChartSubGallery->FreeAllCharts();
    ChartSubGallery->ICreating = true;
    int n = 0;
    // Variants are numbered from 0 in the order in which the series names them: three captions get
    // 0, 1 and 2. The counter is captured by reference and is valid only during this call.
    selected->CreateSubGallery([this, &n](const QString& Caption) { ChartSubGallery->CreateSubChart(Caption, n++, tmpType.get()); });
    ChartSubGallery->ICreating = false;
    // No variant is chosen until the user picks one (sub-index -1).
    ChartSubGallery->ResizeCharts();
    ApplyPalette();
    if (ChartListBox1->CanFocus())
        ChartListBox1->SetFocus();
}

// Shows the chosen function on the demo chart and its period in the edit box. Without a chosen
// type the old demo stays.
void TDuzGallery::LBFuncsClick()
{
    TDuzSeriesType* type = CurrentFunctionType();
    if (!type)
        return;
    ChartFunctions->Title()->SetLines({type->Caption()});
    AddFunctionDemo(type);
    if (TDuzFunction* function = DemoFunction()) {
        // The box shows a rounded period. Without the guard its change event would write that
        // back: a period of 3.7 shows as 4, and the function would then be set to 4. The old flag
        // value is restored, so nested calls stay guarded.
        const bool setting = std::exchange(ISettingPeriod, true);
        EPeriod->SetText(QString::number(std::nearbyint(function->Period())));
        ISettingPeriod = setting;
    }
}

// Searches from the last series back, since result series are added after their source. This is
// the way to reach the function once AddFunctionDemo has handed it to its series and IDemoFunction
// is empty.
TDuzFunction* TDuzGallery::DemoFunction() const
{
    for (int i = ChartFunctions->SeriesCount() - 1; i >= 0; --i)
        if (TDuzFunction* function = ChartFunctions->Series(i)->FunctionType())
            return function;
    return nullptr;
}

// Both places are asked for the function because of when this runs. AddFunctionDemo calls it
// before the function has a series, when only IDemoFunction knows it; TBDataChange calls it later,
// when only the chart does.
void TDuzGallery::AddSampleData(TChartSeries* Series, int Count) const
{
    if (!dynamic_cast<TMultiplyDuzFunction*>(DemoFunction()) &&
        !dynamic_cast<TMultiplyDuzFunction*>(IDemoFunction.get())) {
        Series->FillSampleValues(Count);
        return;
    }
    // Products of sample values grow out of sight; a walk near 1 keeps them readable.
    Series->Clear();
    double value = DuzRandom(1000) * 0.001;
    for (int i = 0; i < Count; ++i) {
        Series->Add(value);
        // A draw of 10 moves the value by (10 - 25) * 0.001 = -0.015, so 0.5 becomes 0.485. Steps
        // this small keep neighbouring points close together.
        value += (DuzRandom(50) - 25) * 0.001;
    }
}

// Applies the slider to the demo. A custom function takes the number of points itself and is
// recalculated; for other functions the source series are filled anew with that many samples.
void TDuzGallery::TBDataChange()
{
    TDuzFunction* function = DemoFunction();
    if (!function)
        return;
    if (auto* custom = dynamic_cast<TCustomDuzFunction*>(function)) {
        custom->NumPoints = TBData->Position();
        custom->ReCalculate();
        return;
    }
    for (int i = 0; i < ChartFunctions->SeriesCount(); ++i) {
        TChartSeries* series = ChartFunctions->Series(i);
        // Series with a function get their points from it, so filling them would overwrite the
        // result. Series that are empty stay empty.
        if (!series->FunctionType() && series->Count() > 0)
            AddSampleData(series, TBData->Position());
    }
}

// Builds the demonstration from nothing: a source with samples, a second line, and the function's
// own PrepareForGallery. The chart is reused from one function to the next, so settings that an
// earlier one changed are put back before that call.
void TDuzGallery::AddFunctionDemo(TDuzSeriesType* AType)
{
    TChart* chart = ChartFunctions.get();
    chart->FreeAllSeries();
    IDemoFunction.reset();
    if (!AType || !AType->FunctionClass)
        return;
    // The function is held here until a series takes it over, so that an early return or an
    // exception does not lose it.
    IDemoFunction.reset(dynamic_cast<TDuzFunction*>(CreateObject(*AType->FunctionClass)));
    if (!IDemoFunction)
        return;
    // A function may ask for a certain kind of source series; a fast line is used when it names
    // none.
    const TClassInfo* sourceClass = IDemoFunction->GallerySource();
    if (!sourceClass)
        sourceClass = &TFastLineSeries::StaticClassInfo();
    TChartSeries* source = CreateNewSeries(chart, chart, *sourceClass);
    if (auto* fast = dynamic_cast<TFastLineSeries*>(source))
        fast->SetDrawAllPoints(true);
    AddSampleData(source, TBData->Position());
    source->SetTitle(DuzMsg_Data);
    chart->Legend()->SetVisible(true);
    // Both vertical axes get their full length back, in case an earlier demonstration had split
    // the chart height between them.
    chart->LeftAxis()->EndPosition = 100;
    chart->RightAxis()->StartPosition = 0;
    // Every axis, the bottom one too: a function's gallery preparation may have fixed a
    // range on this chart (the centroid's cloud), and the next demonstration is not its.
    chart->Axes().SetAutomatic(true);
    chart->RightAxis()->AxisValuesFormat = DuzMsg_DefValueFormat;
    chart->LeftAxis()->Title()->SetCaption(QString());
    chart->LeftAxis()->Title()->SetAngle(90);
    chart->RightAxis()->Title()->SetCaption(QString());
    auto* line = static_cast<TFastLineSeries*>(CreateNewSeries(chart, chart, TFastLineSeries::StaticClassInfo()));
    line->Pen()->SetWidth(2);
    line->SetDrawAllPoints(true);
    IDemoFunction->PrepareForGallery(chart);
    // PrepareForGallery may have attached the function to a series already. If not, a third line
    // is made, fed by the source, and becomes the function's series.
    if (!IDemoFunction->ParentSeries()) {
        auto* third = static_cast<TFastLineSeries*>(CreateNewSeries(chart, chart, TFastLineSeries::StaticClassInfo()));
        third->Pen()->SetWidth(2);
        third->SetDrawAllPoints(true);
        third->SetDataSource(source);
        IDemoFunction->SetParentSeries(third);
    }
    EPeriod->SetEnabled(IDemoFunction->CanUsePeriod);
    if (TChartSeries* result = IDemoFunction->ParentSeries()) {
        result->SetTitle(AType->Caption());
        if (TChartAxis* vertical = result->GetVertAxis())
            vertical->Grid()->SetVisible(false);
    }
    // The series owns its function from here on.
    IDemoFunction.release();
}

// First copies the target's own settings onto the template, then clones the template into the
// target. The user's zoom, panning, 3D view, legend visibility and title thus survive, while the
// series come from the template.
void TDuzGallery::LoadTemplateChart(TGalleryChart* Template, TCustomChart* Target)
{
    Template->Zoom()->Allow = Target->Zoom()->Allow;
    Template->AllowPanning = Target->AllowPanning;
    Template->Set3DPercent(Target->Chart3DPercent());
    Template->ClipPoints = Target->ClipPoints;
    Template->Legend()->SetVisible(Target->Legend()->Visible());
    Template->SetView3D(Target->View3D());
    Template->View3DOptions()->Assign(Target->View3DOptions());
    const QStringList keep = Target->Title()->Lines();
    Template->Title()->SetLines(keep);
    CloneChart(Target, Template, Target->GetDesignOwner(), false);
    // The title is set once more after the clone, so the target ends with its own lines whatever
    // the cloning did to them.
    Target->Title()->SetLines(keep);
}

// Reads the user's pick from the layout and tab in use. True means that Choice describes a series
// to create; false means there is nothing left for the caller to create.
bool TDuzGallery::GetSeriesClass(TGalleryChoice& Choice)
{
    // A template is loaded into the target chart right here, so false is returned even though the
    // chart has changed. ITargetChart is set only when no existing series is being changed.
    if (!AlternateStyle && TabTypes->ActivePage() == TabTemplates) {
        if (ITargetChart && Templates->SelectedChart())
            LoadTemplateChart(Templates->SelectedChart(), ITargetChart);
        return false;
    }
    if (!AlternateStyle && InFunctions) {
        TDuzSeriesType* type = CurrentFunctionType();
        const int count = ChartFunctions->SeriesCount();
        if (!type || count == 0)
            return false;
        // The last series of the demo is taken as the one that shows the function, so its class is
        // what the caller creates, together with the function class.
        Choice.SeriesClass = &ChartFunctions->Series(count - 1)->ClassInfo();
        Choice.FunctionClass = type->FunctionClass;
        Choice.SubIndex = 0;
        return true;
    }
    if (!AlternateStyle)
        return ChartGalleryPanel1->GetSeriesClass(Choice.SeriesClass, Choice.FunctionClass, Choice.SubIndex);
    TChartSeries* selected = ChartListBox1->SelectedSeries();
    if (!selected)
        return false;
    Choice.SeriesClass = &selected->ClassInfo();
    Choice.FunctionClass = nullptr;
    TGalleryChart* variant = ChartSubGallery->SelectedChart();
    // -1 says that no variant was picked. CreateNewSeriesGallery then leaves the new series as its
    // class makes it.
    Choice.SubIndex = variant ? int(variant->Tag()) : -1;
    return true;
}

// Turns the dialog into a function picker that applies instead of closing with a result. The
// caller gets the new form and has to show it; AOwner is its owner.
TDuzGallery* TDuzGallery::AddFunctionGallery(::TComponent* AOwner, TCustomChart* AChart, std::function<void()> OnSelected)
{
    auto* gallery = new TDuzGallery(AOwner);
    gallery->BCancel->Hide();
    gallery->BOK->SetCaption(DuzMsg_Apply);
    gallery->TabSeries->SetTabVisible(false);
    gallery->TabTemplates->SetTabVisible(false);
    gallery->TabTypes->SetActivePage(gallery->TabFunctions);
    gallery->IFunctionChart = AChart;
    gallery->FSelectedFunction = std::move(OnSelected);
    gallery->BOK->OnClick = [gallery](::TObject*) {
        TChart* demo = gallery->ChartFunctions.get();
        // Each active demo series is copied, sources as well as result. Without a target chart
        // nothing is copied, and the callback still runs.
        if (gallery->IFunctionChart)
            for (int i = 0; i < demo->SeriesCount(); ++i)
                if (demo->Series(i)->Active())
                    CloneChartSeries(demo->Series(i), gallery->IFunctionChart->Owner(), gallery->IFunctionChart);
        if (gallery->FSelectedFunction)
            gallery->FSelectedFunction();
    };
    return gallery;
}

// --- the routines ----------------------------------------------------------------------------

bool GetChartGalleryClass(::TComponent* AOwner, TChartSeries* ASeries, bool ShowFunctions, TGalleryChoice& Choice,
                          bool CheckSeries, int Width, int Height, TCustomAxisPanel* AChart)
{
    // Owned by the opener, so that it opens centred over it.
    TDuzGallery gallery(AOwner);
    // These settings come before ShowModal because FormShow reads them: the layout, the size, the
    // series being changed and the hidden functions.
    gallery.AlternateStyle = TChartGalleryPanel::DefaultMode() != 0;
    gallery.IGalleryWidth = Width;
    gallery.IGalleryHeight = Height;
    PositionToCenter(&gallery);
    gallery.CB3D->SetChecked(Choice.View3D);
    gallery.IOldSeries = ASeries;
    gallery.ChartGalleryPanel1->SelectedSeries = ASeries;
    if (!ShowFunctions)
        gallery.HideFunctions();
    if (!ASeries)
        gallery.ITargetChart = dynamic_cast<TCustomChart*>(AChart);
    gallery.ChartGalleryPanel1->CheckSeries = CheckSeries;
    // Any negative palette index becomes -1, no row, so the dialog does not recolour its samples
    // unless the user picks a palette.
    gallery.CBPalette->SetItemIndex(Choice.PaletteIndex >= 0 ? Choice.PaletteIndex : -1);
    if (gallery.ShowModal() != mrOk)
        return false;
    // No row chosen keeps the chart's own or emptied palette (-2, -1): taking -1 for it
    // would throw a custom palette away.
    if (gallery.CBPalette->ItemIndex() >= 0)
        Choice.PaletteIndex = gallery.CBPalette->ItemIndex();
    const bool chosen = gallery.GetSeriesClass(Choice);
    if (chosen)
        Choice.View3D = gallery.CB3D->Checked();
    return chosen;
}

// Shows the gallery and creates the chosen series on AChart. Null has several meanings: cancelled,
// a template loaded, or the same kind chosen again for OldSeries. Chosen tells the last case from
// the first two, as it is true only when a series choice was made.
TChartSeries* CreateNewSeriesGallery(::TComponent* AOwner, TChartSeries* OldSeries, TCustomAxisPanel* AChart,
                                     bool ShowFunctions, bool CheckSeries, int& SubIndex, int Width, int Height,
                                     bool* Chosen)
{
    if (Chosen)
        *Chosen = false;
    if (!AChart)
        return nullptr;
    auto* chart = dynamic_cast<TCustomChart*>(AChart);
    TGalleryChoice choice;
    choice.View3D = AChart->View3D();
    choice.PaletteIndex = chart ? chart->ColorPaletteIndex() : -1;
    // A size set on the hosting chart editor takes precedence over the one passed in, provided
    // both its sides are above 0.
    if (auto* editor = dynamic_cast<TCustomChartEditForm*>(AOwner); editor && editor->FGalleryWidth > 0 &&
                                                                editor->FGalleryHeight > 0) {
        Width = editor->FGalleryWidth;
        Height = editor->FGalleryHeight;
    }
    if (OldSeries)
        ShowFunctions = false;
    if (!GetChartGalleryClass(AOwner, OldSeries, ShowFunctions, choice, CheckSeries, Width, Height, AChart))
        return nullptr;
    if (Chosen)
        *Chosen = true;
    // The 3D view and the palette are applied before the test for an unchanged kind, so a user can
    // change just these for an existing series.
    AChart->SetView3D(choice.View3D);
    if (chart)
        chart->SetColorPaletteIndex(choice.PaletteIndex);
    SubIndex = choice.SubIndex;
    // Same class and no variant means there is nothing to convert. Picking a variant of the same
    // class does go on and creates a new series.
    if (OldSeries && &OldSeries->ClassInfo() == choice.SeriesClass && choice.SubIndex == -1)
        return nullptr;
    ::duz::TComponent* owner = OldSeries ? OldSeries->Owner() : AChart->GetDesignOwner();
    try {
        // Both class infos come from the choice; the function class is null for a plain series. A
        // new series gets the old one's owner, or the chart's design owner when none is being
        // replaced.
        TChartSeries* created = CreateNewSeries(owner, AChart, *choice.SeriesClass, choice.FunctionClass);
        if (created && choice.SubIndex != -1)
            created->SetSubGallery(choice.SubIndex);
        return created;
    } catch (const std::exception& E) {
        // A chart being designed offers the failure for a report first.
        if (AChart->ComponentState() & csDesigning)
            TDuzExceptionForm::Send(QStringLiteral("GALL"), E);
        // The exception goes on to the caller in either case; the form above only offers a report.
        throw;
    }
}

// Replaces ASeries with one of the chosen kind and updates the caller's pointer, so other copies
// of the old pointer must not be used afterwards. True is also returned when the same kind was
// confirmed and ASeries stays as it was.
bool ChangeSeriesTypeGallery(::TComponent* AOwner, TChartSeries*& ASeries)
{
    if (!ASeries)
        return false;
    int sub = 0;
    bool chosen = false;
    TChartSeries* created =
        CreateNewSeriesGallery(AOwner, ASeries, ASeries->ParentChart(), false, true, sub, 0, 0, &chosen);
    if (!created)
        return chosen;
    AssignSeries(ASeries, created);
    ASeries = created;
    // CreateNewSeriesGallery has already set the variant, but AssignSeries has since carried the
    // old series over to the new one. Setting it again makes the user's variant the last word.
    if (sub != -1)
        created->SetSubGallery(sub);
    return true;
}

// Lets the user pick a function only and returns its class; null stands for cancelled or for no
// row chosen. No chart is touched. The type is read before the local gallery, which holds the
// list, is destroyed.
const TClassInfo* GetChartGalleryFunction(::TComponent* AOwner)
{
    TDuzGallery gallery(AOwner);
    PositionToCenter(&gallery);
    gallery.OnlyFunctions = true;
    gallery.TabSeries->SetTabVisible(false);
    gallery.TabTemplates->SetTabVisible(false);
    gallery.TabTypes->SetActivePage(gallery.TabFunctions);
    if (gallery.ShowModal() != mrOk)
        return nullptr;
    TDuzSeriesType* type = gallery.CurrentFunctionType();
    return type ? type->FunctionClass : nullptr;
}

// Puts the gallery behind the two hooks for adding and for changing a series, so code that calls
// them needs no link to this dialog.
void InstallGalleryHooks()
{
    DuzAddGalleryProc = [](::TComponent* Owner, TCustomAxisPanel* Chart, TChartSeries*) -> TChartSeries* {
        if (!Chart)
            return nullptr;
        int sub = 0;
        // The variant number is dropped here because CreateNewSeriesGallery has already applied it
        // to the new series.
        return CreateNewSeriesGallery(Owner, nullptr, Chart, true, false, sub);
    };
    DuzChangeGalleryProc = [](::TComponent* Owner, TChartSeries*& Series) -> const TClassInfo* {
        // Returns the class the series has after the dialog, even when the user confirmed the same
        // kind; null means that nothing was chosen.
        return ChangeSeriesTypeGallery(Owner, Series) && Series ? &Series->ClassInfo() : nullptr;
    };
}

// Leaves both hooks empty, so a caller has to test them before use.
void RemoveGalleryHooks()
{
    DuzAddGalleryProc = nullptr;
    DuzChangeGalleryProc = nullptr;
}

}  // namespace duz

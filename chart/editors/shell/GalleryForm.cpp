/*
 * Builds the gallery dialog and drives its two halves from one chart, FChart, which the form owns
 * and the list box displays. Showing the form or choosing another page empties that chart, adds
 * one series for each matching registered type and then runs the selection step. That step takes
 * the class of the selected series and has a throwaway sample of it describe its sub-styles, which
 * become cells of the gallery panel. FOldClass remembers the class on display, so selecting it
 * again costs nothing. The list has to be detached from FChart whenever its series are freed.
 */
#include "chart/editors/shell/GalleryForm.h"

#include "chart/canvas/DuzConst.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesGroups.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <tuple>

namespace duz {

TDuzGalleryForm::TDuzGalleryForm(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("DuzGalleryForm"));
    SetCaption(QStringLiteral("RadUvudo Pro Gallery"));
    SetBorderStyle(::bsSizeable);
    SetPosition(poScreenCenter);
    SetClientWidth(586);
    SetClientHeight(379);
    // The form sees keys before the focused control does, so OnKeyDown below can pass them to the
    // gallery panel even while the list has the focus.
    SetKeyPreview(true);

    PanelTop = MakeFlatPanel(this, this, "PanelTop", alTop, 0, 0, 586, 32);
    LabelGallery = MakeCtl<::TLabel>(this, PanelTop, "LabelGallery", 8, 9, 50, 13, QStringLiteral("&Gallery:"));
    CBPage = MakeCtl<::TComboBox>(this, PanelTop, "CBPage", 62, 5, 160, 21);
    CBPage->SetStyle(csDropDownList);
    CBPage->SetDropDownCount(16);
    LabelGallery->SetFocusControl(CBPage);
    CB3D = MakeCtl<::TCheckBox>(this, PanelTop, "CB3D", 240, 7, 50, 17, QStringLiteral("&3D"));
    CB3D->SetChecked(true);
    CBSmooth = MakeCtl<::TCheckBox>(this, PanelTop, "CBSmooth", 300, 7, 80, 17, QStringLiteral("&Smooth"));
    CBSmooth->SetChecked(true);

    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 345, 586, 34);
    std::tie(BOK, BCancel) = MakeOkCancelButtons(this, PanelButtons, "BOK", 422, "BCancel", 504, 4);
    BCancel->SetModalResult(mrCancel);

    ChartListBox1 = MakeCtl<TChartListBox>(this, this, "ChartListBox1", 0, 32, 113, 313);
    ChartListBox1->SetAlign(alLeft);
    ChartListBox1->SetSorted(true);
    ChartListBox1->SetItemHeight(24);
    ChartListBox1->SetPickOnly();
    Splitter1 = MakeCtl<::TSplitter>(this, this, "Splitter1", 113, 32, 4, 313);
    Splitter1->SetAlign(alLeft);
    ChartGalleryPanel1 = MakeCtl<TChartGalleryPanel>(this, this, "ChartGalleryPanel1", 117, 32, 469, 313);
    ChartGalleryPanel1->SetAlign(alClient);

    FChart = std::make_unique<TChart>();
    ChartListBox1->SetChart(FChart.get());
    // Every page of the series types once (pages of functions only are left out), all first.
    CBPage->Items()->Add(DuzMsg_All);
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        if (!t->FunctionClass && t->GalleryPage && CBPage->Items()->IndexOf(*t->GalleryPage) < 0)
            CBPage->Items()->Add(*t->GalleryPage);
    }
    // IndexOf gives -1 when no registered type is on the standard page; the maximum turns that
    // into 0, the entry for all pages.
    CBPage->SetItemIndex(std::max(0, CBPage->Items()->IndexOf(DuzMsg_GalleryStandard)));
    CBSmooth->SetChecked(TChartGalleryPanel::DefaultSmooth());

    CBPage->OnChange = [this](::TObject*) { FillList(); };
    ChartListBox1->OnClick = [this](::TObject*) { ListClick(); };
    CB3D->OnClick = [this](::TObject*) { ChartGalleryPanel1->SetView3D(CB3D->Checked()); };
    CBSmooth->OnClick = [this](::TObject*) { ChartGalleryPanel1->SetSmooth(CBSmooth->Checked()); };
    ChartGalleryPanel1->OnSelectedChart = [this](::TObject*) { SetModalResult(mrOk); };
    // The key goes through a local 16-bit variable and is copied back, so a change the panel makes
    // to it reaches the form's own key handling.
    OnKeyDown = [this](::TObject*, ::TKey& Key, ::TShiftState Shift) {
        std::uint16_t key = Key;
        ChartGalleryPanel1->GalleryKeyDown(key, Shift);
        Key = key;
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

TDuzGalleryForm::~TDuzGalleryForm()
{
    // FChart and FSubType are destroyed right after this body, before the base form. The list must
    // let go of the chart and the cells built from FSubType must be gone by then.
    ChartListBox1->SetChart(nullptr);
    ChartGalleryPanel1->FreeAllCharts();
}

void TDuzGalleryForm::FormShow()
{
    FillList();
}

void TDuzGalleryForm::FillList()
{
    const int index = CBPage->ItemIndex();
    const QString page = index >= 0 ? CBPage->Items()->Strings(index) : DuzMsg_All;
    ChartListBox1->Items()->BeginUpdate();
    // Detached first, because the next line frees the series the list is showing.
    ChartListBox1->SetChart(nullptr);
    FChart->FreeAllSeries();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        // Only the base entry of a series class is listed; its other sub-indexes appear as
        // sub-styles on the right.
        if (t->FunctionClass || t->SubIndex != 0 || !t->SeriesClass)
            continue;
        // Index 0 is the entry for all pages and skips this test, as does -1 for no selection. A
        // type without a page is therefore listed only there.
        if (index > 0 && (!t->GalleryPage || *t->GalleryPage != page))
            continue;
        if (TChartSeries* s = CreateNewSeries(FChart.get(), FChart.get(), *t->SeriesClass))
            s->SetTitle(t->Caption());
    }
    ChartListBox1->SetChart(FChart.get());
    ChartListBox1->Items()->EndUpdate();
    ListClick();
}

void TDuzGalleryForm::ListClick()
{
    TChartSeries* selected = ChartListBox1->SelectedSeries();
    // Classes are compared, not series pointers, since FillList replaces the series objects on
    // each run.
    if (!selected || &selected->ClassInfo() == FOldClass)
        return;
    FOldClass = &selected->ClassInfo();
    // The old cells go before FSubType is replaced below, because they were created with a pointer
    // to it.
    ChartGalleryPanel1->FreeAllCharts();
    ChartGalleryPanel1->SetNumRows(3);
    ChartGalleryPanel1->DisplaySub = false;
    FSubType = std::make_unique<TDuzSeriesType>();
    FSubType->SeriesClass = FOldClass;
    FSubType->NumGallerySeries = 1;
    // The sample has no owner and belongs to no chart. It only reports its sub-style captions
    // through the callback and is freed when this method ends.
    std::unique_ptr<TChartSeries> sample(dynamic_cast<TChartSeries*>(CreateObject(*FOldClass, nullptr)));
    ChartGalleryPanel1->ICreating = true;
    int n = 0;
    if (sample)
        sample->CreateSubGallery(
            [this, &n](const QString& Caption) { ChartGalleryPanel1->CreateSubChart(Caption, n++, FSubType.get()); });
    ChartGalleryPanel1->ICreating = false;
    // Three rows hold at most three rows of sub-styles.
    const int columns = std::max(1, ChartGalleryPanel1->NumCols());
    // With 10 sub-styles and 3 columns, 10 exceeds 9, so the panel gets 10 / 3 + 1 = 4 rows. The
    // minimum of one column keeps the division valid.
    if (n > 3 * columns)
        ChartGalleryPanel1->SetNumRows(n / columns + 1);
    ChartGalleryPanel1->ResizeCharts();
    if (ChartListBox1->CanFocus())
        ChartListBox1->SetFocus();
}

}  // namespace duz

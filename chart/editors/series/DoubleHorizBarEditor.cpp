/*
 * Edits a double horizontal bar series, whose right side is the series itself and whose left side
 * is the separate series returned by LeftSeries. FormShow must run first: it takes the series from
 * the Tag into Bar and fills the options with Filling set, which keeps the handlers from writing
 * the same values back. After that the handlers apply changes at once, and those for the axis and
 * its titles treat both sides together. The other tabs are filled by PageControl1Change when they
 * are first opened.
 */
#include "chart/editors/series/DoubleHorizBarEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/diagrams/DuzDoubleHorizBar.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TDoubleHorizBarEditor::TDoubleHorizBarEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("DoubleHorizBarEditor"));
    PageControl1 = MakeEditorPages(this, 420, 230);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabLeft = MakeSheet(this, PageControl1, "TabLeft", "Left");
    TabRight = MakeSheet(this, PageControl1, "TabRight", "Right");
    TabLeftChart = MakeSheet(this, PageControl1, "TabLeftChart", "Left Chart");

    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Split:");
    LSplit = MakeCtl<::TLabel>(this, TabOptions, "LSplit", 60, 12, 50, 13, QStringLiteral("50 %"));
    TBSplit = MakeCtl<::TTrackBar>(this, TabOptions, "TBSplit", 8, 28, 180, 28);
    TBSplit->SetMax(100);
    TBSplit->SetFrequency(5);
    Label1->SetFocusControl(TBSplit);
    GroupInverted = MakeCtl<::TGroupBox>(this, TabOptions, "GroupInverted", 8, 64, 180, 70, QStringLiteral("Inverted:"));
    CBHoriz = MakeCtl<::TCheckBox>(this, GroupInverted, "CBHoriz", 10, 20, 150, 17, QStringLiteral("&Horizontal"));
    CBVert = MakeCtl<::TCheckBox>(this, GroupInverted, "CBVert", 10, 44, 150, 17, QStringLiteral("&Vertical"));
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 148, "Horiz. &Axis:");
    CBHorizAxis = MakeListCombo(this, TabOptions, "CBHorizAxis", 88, 144, 110, {"Top", "Bottom", "Top and Bottom"});
    CBHorizAxis->SetItemIndex(1);
    Label2->SetFocusControl(CBHorizAxis);
    GroupTitle = MakeCtl<::TGroupBox>(this, TabOptions, "GroupTitle", 204, 8, 204, 84, QStringLiteral("Axis Title:"));
    Label3 = MakeLabelFor(this, GroupTitle, "Label3", 10, 24, "&Left:");
    ELeft = MakeCtl<::TEdit>(this, GroupTitle, "ELeft", 56, 20, 136, 21);
    Label3->SetFocusControl(ELeft);
    Label4 = MakeLabelFor(this, GroupTitle, "Label4", 10, 54, "&Right:");
    ERight = MakeCtl<::TEdit>(this, GroupTitle, "ERight", 56, 50, 136, 21);
    Label4->SetFocusControl(ERight);
    PageControl1->SetActivePage(TabOptions);

    // The caption follows the track bar even while the form is being filled; Filling holds back
    // only the write to the series.
    TBSplit->OnChange = [this](::TObject*) {
        LSplit->SetCaption(QStringLiteral("%1 %").arg(TBSplit->Position()));
        if (!Filling && Bar)
            Bar->SetSplitSize(TBSplit->Position());
    };
    CBHoriz->OnClick = [this](::TObject*) {
        if (!Filling && Bar)
            Bar->SetInvertedHoriz(CBHoriz->Checked());
    };
    CBVert->OnClick = [this](::TObject*) {
        if (!Filling && Bar)
            Bar->SetInvertedVert(CBVert->Checked());
    };
    CBHorizAxis->OnChange = [this](::TObject*) { CBHorizAxisChange(); };
    ELeft->OnChange = [this](::TObject*) { ELeftChange(); };
    ERight->OnChange = [this](::TObject*) { ERightChange(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TDoubleHorizBarEditor::FormShow()
{
    Bar = TagObject<TDoubleHorizBarSeries>(this);
    if (!Bar)
        return;
    // The old value is kept and put back at the end instead of plain false, so a fill inside
    // another fill would not end the outer one early.
    const bool filling = std::exchange(Filling, true);
    TBSplit->SetPosition(Bar->SplitSize());
    // Set here as well, so that the caption does not depend on SetPosition raising OnChange when
    // the position stays the same.
    LSplit->SetCaption(QStringLiteral("%1 %").arg(Bar->SplitSize()));
    CBVert->SetChecked(Bar->InvertedVert());
    CBHoriz->SetChecked(Bar->InvertedHoriz());
    // Each side's title lives on the horizontal axis of its own series. A side without an axis
    // leaves its edit as it was.
    if (TChartAxis* axis = Bar->LeftSeries()->GetHorizAxis())
        ELeft->SetText(axis->Title()->Caption());
    if (TChartAxis* axis = Bar->GetHorizAxis())
        ERight->SetText(axis->Title()->Caption());
    // Top is item 0, Bottom is item 1, and any other axis value is shown as item 2, "Top and
    // Bottom".
    CBHorizAxis->SetItemIndex(Bar->HorizAxis() == aTopAxis ? 0 : Bar->HorizAxis() == aBottomAxis ? 1 : 2);
    Filling = filling;
}

// Moves both sides to the chosen axis, turns the left one round and writes the titles again. A
// list with no selection (-1) is refused, as the index is cast to an axis value.
void TDoubleHorizBarEditor::CBHorizAxisChange()
{
    if (Filling || !Bar || CBHorizAxis->ItemIndex() < 0)
        return;
    // The cast needs the list's order to match the enum: top, bottom, both. A new item in the
    // combo must keep to that order.
    const THorizAxis choice = THorizAxis(CBHorizAxis->ItemIndex());
    THorizBarSeries* left = Bar->LeftSeries();
    Bar->SetHorizAxis(choice);
    left->SetHorizAxis(choice);
    // The left side runs the other way, so that both sides grow from the middle.
    if (TChartAxis* right = Bar->GetHorizAxis()) {
        // The left direction is derived from the right axis and not simply switched: if the right
        // axis is not inverted the left becomes inverted, and the other way round. Choosing the
        // same axis again therefore gives the same result.
        const bool inverted = !right->Inverted();
        if (TChartAxis* axis = left->GetHorizAxis())
            axis->SetInverted(inverted);
        // GetHorizAxis returns a single axis, so when both are used the top axis of the left chart
        // is set on its own to run the same way.
        if (choice == aBothHorizAxis)
            if (TCustomChart* chart = Bar->LeftChart())
                chart->TopAxis()->SetInverted(inverted);
    }
    // The series may now use other axes than before, so the texts in the two edits are written to
    // the new ones.
    ELeftChange();
    ERightChange();
}

// Filling matters here because FormShow sets the left text before it has read the right one, and
// each SetText may raise this change.
void TDoubleHorizBarEditor::ELeftChange()
{
    if (Filling || !Bar)
        return;
    if (TChartAxis* axis = Bar->LeftSeries()->GetHorizAxis())
        axis->Title()->SetCaption(ELeft->Text());
}

void TDoubleHorizBarEditor::ERightChange()
{
    if (Filling || !Bar)
        return;
    if (TChartAxis* axis = Bar->GetHorizAxis())
        axis->Title()->SetCaption(ERight->Text());
}

void TDoubleHorizBarEditor::PageControl1Change()
{
    if (!Bar)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // Builds a bar editor for one side inside its tab. The work goes through FillTabOnce, so
    // coming back to the tab does not put a second editor on top of the first.
    const auto barEditor = [](::TTabSheet* Tab, TChartSeries* Series) {
        FillTabOnce(Tab, [&] {
            auto* editor = new TBarSeriesEditor(nullptr);
            editor->SetAlign(alClient);
            AddFormTo(editor, Tab, Series);
            DuzTranslateControl(editor);
        });
    };
    if (page == TabLeft) {
        barEditor(TabLeft, Bar->LeftSeries());
    } else if (page == TabRight) {
        // The series on show is itself the right side, so it is passed directly, while the left
        // tab gets the inner series.
        barEditor(TabRight, Bar);
    } else if (page == TabLeftChart && !(ChartEditorPanel1 && ChartEditorPanel1->Chart())) {
        // The test above looks for a panel with a chart, not just a panel. If the left chart was
        // missing on an earlier visit, the panel is kept and only the steps below run again.
        if (!ChartEditorPanel1) {
            ChartEditorPanel1 = new TChartEditorPanel(this);
            ChartEditorPanel1->SetName(QStringLiteral("ChartEditorPanel1"));
            ChartEditorPanel1->SetParent(TabLeftChart);
            ChartEditorPanel1->SetAlign(alClient);
        }
        TChartEditForm* editor = ChartEditorPanel1->Editor();
        HideChartEditorTree(editor);
        // The hidden tabs are set before the chart is handed over and before the editor is shown
        // again, since both of those steps must already see them.
        editor->TheHiddenTabs = Tabs({cetMain});
        ChartEditorPanel1->SetChart(Bar->LeftChart());
        // Shown again so that its pages follow the chart and the hidden tabs.
        editor->Hide();
        editor->Show();
        // The series list's tab is hidden: the chart's first visible page takes its place
        // and is made as if chosen.
        ::TTabSheet* sub = editor->SubPage->ActivePage();
        // The loop stops at once if the active page is visible, so that page is kept. Otherwise it
        // walks from cetGeneral to cet3D and ends at the first visible tab; if there is none,
        // nothing is selected.
        for (int i = cetGeneral; i <= cet3D && !(sub && sub->TabVisible()); ++i)
            if (::TTabSheet* tab = editor->SubTab(i); tab && tab->TabVisible())
                sub = tab;
        if (sub && sub->TabVisible()) {
            editor->SubPage->SetActivePage(sub);
            editor->SubPageChange();
        }
    }
}

}  // namespace duz

/*
 * Builds a form that edits how a bar series is stacked and writes each edit straight into the
 * series. FormShow finds the series through the form's tag, loads the controls and starts a timer,
 * whose tick builds a gallery with one preview per stacking mode. The combo box and the gallery
 * mirror each other: a pick in either ends in CBMultiBarChange, which sets the mode and then
 * selects the matching preview. CreatingForm and ISelecting keep updates made by the code from
 * being handled as user edits.
 */
#include "chart/editors/series/StackBarEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/engine/Axis.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/series/BarSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TStackBarSeriesEditor::TStackBarSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("StackBarSeriesEditor"));
    SetAlign(alClient);
    SetClientWidth(400);
    SetClientHeight(240);
    Panel1 = MakeFlatPanel(this, this, "Panel1", alLeft, 0, 0, 150, 240);
    // An item's index is cast straight to TMultiBar and is also the index of its preview, so these
    // texts must stay in the order of the enum. Picking "Stacked", index 2, sets TMultiBar(2) and
    // selects gallery chart 2.
    CBMultiBar = MakeListCombo(this, Panel1, "CBMultiBar", 8, 8, 134,
                               {"None", "Side", "Stacked", "Stacked 100%", "Side All", "Self Stack"});
    CBYOrigin = MakeCtl<::TCheckBox>(this, Panel1, "CBYOrigin", 8, 40, 134, 17, QStringLiteral("Use &Origin:"));
    EYOrigin = MakeCtl<::TEdit>(this, Panel1, "EYOrigin", 24, 60, 100, 21);
    Label1 = MakeCtl<::TLabel>(this, Panel1, "Label1", 8, 94, 134, 13, QStringLiteral("&Stack Group:"));
    // The helper hands back the edit box through its last argument, so EGroup can be used only
    // after this call, as the focus link and the change handler below do.
    UDGroup = MakeUpDownEdit(this, Panel1, "EGroup", "UDGroup", 24, 110, 0, 100, EGroup);
    Label1->SetFocusControl(EGroup);
    CBSelfStackPos =
        MakeCtl<::TCheckBox>(this, Panel1, "CBSelfStackPos", 8, 144, 134, 17, QStringLiteral("&Use Position:"));
    Label2 = MakeCtl<::TLabel>(this, Panel1, "Label2", 24, 170, 60, 13, QStringLiteral("&Position:"));
    ESelfStackPos = MakeCtl<::TEdit>(this, Panel1, "ESelfStackPos", 24, 186, 100, 21);
    Label2->SetFocusControl(ESelfStackPos);
    MultiBarGallery = MakeCtl<TChartGalleryPanel>(this, this, "MultiBarGallery", 150, 0, 250, 240);
    MultiBarGallery->SetAlign(alClient);
    // Created disabled, because the gallery can't be built until FormShow has found the series.
    Timer1 = new ::TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);

    CBMultiBar->OnChange = [this](::TObject*) { CBMultiBarChange(); };
    MultiBarGallery->OnChangeChart = [this](::TObject*) { MultiBarGalleryChange(); };
    CBYOrigin->OnClick = [this](::TObject*) { CBYOriginClick(); };
    EYOrigin->OnChange = [this](::TObject*) { EYOriginChange(); };
    EGroup->OnChange = [this](::TObject*) { EGroupChange(); };
    CBSelfStackPos->OnClick = [this](::TObject*) { CBSelfStackPosClick(); };
    ESelfStackPos->OnChange = [this](::TObject*) { ESelfStackPosChange(); };
    Timer1->OnTimer = [this](::TObject*) { Timer1Timer(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TStackBarSeriesEditor::FormShow()
{
    Bar = TagObject<TCustomBarSeries>(this);
    if (!Bar)
        return;
    // The flag already starts as true, which also covers events raised before the first show. It
    // is raised again here because the form may be shown more than once, and loading the controls
    // must not write back into the series.
    CreatingForm = true;
    CBYOrigin->SetChecked(Bar->UseYOrigin());
    EYOrigin->SetText(FloatToStr(Bar->YOrigin()));
    EYOrigin->SetEnabled(Bar->UseYOrigin());
    CBMultiBar->SetItemIndex(int(Bar->MultiBar()));
    UDGroup->SetPosition(Bar->StackGroup());
    CBSelfStackPos->SetChecked(Bar->SelfStack()->UsePosition());
    ESelfStackPos->SetText(FloatToStr(Bar->SelfStack()->Position()));
    EnableGroup();
    EnableSelfStack();
    // Showing the form doesn't wait for the six preview charts; they are built on the timer tick.
    Timer1->SetEnabled(true);
    CreatingForm = false;
}

void TStackBarSeriesEditor::EnableGroup()
{
    // The stack group can be edited only in the two stacked modes. With no series both controls
    // end up disabled.
    const bool stacked = Bar && (Bar->MultiBar() == TMultiBar::mbStacked || Bar->MultiBar() == TMultiBar::mbStacked100);
    UDGroup->SetEnabled(stacked);
    EGroup->SetEnabled(stacked);
}

void TStackBarSeriesEditor::EnableSelfStack()
{
    const bool self = Bar && Bar->MultiBar() == TMultiBar::mbSelfStack;
    CBSelfStackPos->SetEnabled(self);
    // The test of self comes first because it is false when Bar is null, which keeps SelfStack()
    // from being called on a null series.
    ESelfStackPos->SetEnabled(self && Bar->SelfStack()->UsePosition());
}

void TStackBarSeriesEditor::Timer1Timer()
{
    // Stopped first, so one show gives one tick instead of a call every interval. The gallery is
    // then built before the selection, since SelectGalleryMode does nothing while there are no
    // charts.
    Timer1->SetEnabled(false);
    CreateGallery();
    SelectGalleryMode();
}

void TStackBarSeriesEditor::CreateGallery()
{
    // The previews are built once; a later show finds charts in the gallery and keeps them.
    if (!Bar || MultiBarGallery->ChartCount() > 0)
        return;
    // Two columns by three rows give six cells, one for each text in the combo box.
    MultiBarGallery->SetNumCols(2);
    MultiBarGallery->SetNumRows(3);
    const bool horizontal = dynamic_cast<THorizBarSeries*>(Bar) != nullptr;
    TCustomAxisPanel* chart = Bar->ParentChart();
    MultiBarGallery->ICreating = true;
    for (int mode = 0; mode < CBMultiBar->Items()->Count(); ++mode) {
        auto preview = std::make_unique<TGalleryChart>();
        const QString text = CBMultiBar->Items()->Strings(mode);
        // Each preview gets two series of two values, enough to show bars sharing a slot. Stacked,
        // the first slot adds up to 50 + 20 = 70 and the second to 80 + 60 = 140; as 100% the
        // first slot splits into about 71 and 29.
        for (const auto& values : {std::pair{50, 80}, std::pair{20, 60}}) {
            // The cast gives both branches the common base pointer type. The preview chart is
            // passed as owner, and SetParentChart then attaches the series to it as a separate
            // step.
            TCustomBarSeries* series = horizontal ? static_cast<TCustomBarSeries*>(new THorizBarSeries(preview.get()))
                                                  : new TBarSeries(preview.get());
            series->SetParentChart(preview.get());
            series->SetMultiBar(TMultiBar(mode));
            series->Add(values.first);
            series->Add(values.second);
            series->Marks()->SetVisible(false);
        }
        // The previews take the palette of the edited series' chart; a series without a chart
        // leaves them with their own.
        if (chart)
            preview->ColorPalette() = chart->ColorPalette();
        preview->LeftAxis()->SetLabels(false);
        preview->View3DOptions()->SetOrthogonal(true);
        preview->SetHint(text);
        preview->SetShowHint(true);
        preview->Title()->SetLines({text});
        // Ownership moves to the gallery here, so preview is null afterwards and must be fully set
        // up before this call. The order of these calls is what makes a chart's index equal its
        // mode.
        MultiBarGallery->FinishAdd(std::move(preview), false);
    }
    MultiBarGallery->ICreating = false;
    MultiBarGallery->ResizeCharts();
}

void TStackBarSeriesEditor::SelectGalleryMode()
{
    const int mode = CBMultiBar->ItemIndex();
    // Covers both a combo box with no selection, index -1, and a gallery that is still empty
    // because the timer hasn't ticked yet.
    if (mode < 0 || mode >= MultiBarGallery->ChartCount())
        return;
    // Without the flag, a change event raised by this selection would enter MultiBarGalleryChange,
    // which calls CBMultiBarChange, which comes back here.
    ISelecting = true;
    MultiBarGallery->SelectChart(MultiBarGallery->GetChart(mode));
    ISelecting = false;
}

void TStackBarSeriesEditor::CBMultiBarChange()
{
    if (CreatingForm || !Bar || CBMultiBar->ItemIndex() < 0)
        return;
    // The mode is set before the enabling methods run, because they read it from the series and
    // not from the combo box.
    Bar->SetMultiBar(TMultiBar(CBMultiBar->ItemIndex()));
    EnableGroup();
    EnableSelfStack();
    SelectGalleryMode();
}

void TStackBarSeriesEditor::MultiBarGalleryChange()
{
    if (ISelecting || !Bar || !MultiBarGallery->SelectedChart())
        return;
    CBMultiBar->SetItemIndex(MultiBarGallery->Charts().IndexOf(MultiBarGallery->SelectedChart()));
    // Called directly, so the mode is applied even if setting the item index raises no change
    // event.
    CBMultiBarChange();
}

void TStackBarSeriesEditor::CBYOriginClick()
{
    if (CreatingForm || !Bar)
        return;
    Bar->SetUseYOrigin(CBYOrigin->Checked());
    EYOrigin->SetEnabled(CBYOrigin->Checked());
    // Ticking the box moves the focus to the edit so a value can be typed at once; unticking it
    // leaves the focus where it is.
    if (EYOrigin->Enabled() && EYOrigin->CanFocus())
        EYOrigin->SetFocus();
}

void TStackBarSeriesEditor::EYOriginChange()
{
    // The current origin is the fallback, so a half-typed entry such as "-" leaves the series as
    // it was.
    if (!CreatingForm && Bar)
        Bar->SetYOrigin(TextToRealOr(EYOrigin->Text(), Bar->YOrigin()));
}

void TStackBarSeriesEditor::EGroupChange()
{
    // Reads the up-down control, which was created with the range 0 to 100, and not the text of
    // the edit box.
    if (!CreatingForm && Bar)
        Bar->SetStackGroup(UDGroup->Position());
}

void TStackBarSeriesEditor::CBSelfStackPosClick()
{
    if (CreatingForm || !Bar)
        return;
    Bar->SelfStack()->SetUsePosition(CBSelfStackPos->Checked());
    // Must follow the assignment, since EnableSelfStack reads UsePosition back from the series to
    // decide whether the edit is enabled.
    EnableSelfStack();
    if (ESelfStackPos->Enabled() && ESelfStackPos->CanFocus())
        ESelfStackPos->SetFocus();
}

void TStackBarSeriesEditor::ESelfStackPosChange()
{
    if (!CreatingForm && Bar)
        Bar->SelfStack()->SetPosition(TextToRealOr(ESelfStackPos->Text(), Bar->SelfStack()->Position()));
}

}  // namespace duz

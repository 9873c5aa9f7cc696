/*
 * Builds a tabbed form that edits a bar series in place and keeps its several views of the bar
 * style in step. FormShow finds the series, loads the controls and adds the stacking page; after
 * that the handlers write each change straight to the series. The style can be changed from the
 * combo, the preview gallery, the round box, the cone track or the visual editor, and the first
 * three meet in CBBarStyleChange. CreatingForm marks control changes made by code, and ISelecting
 * does the same for gallery selections, so neither loops back as a user edit. Costlier tabs are
 * filled when first opened.
 */
#include "chart/editors/series/BarSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/editors/series/StackBarEditor.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/canvas/DuzPath.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/series/BarSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
::TTrackBar* makeTrack(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                       int Min, int Max)
{
    // Only the range is set here; the position comes from the series when FormShow runs.
    auto* track = MakeCtl<::TTrackBar>(Owner, Parent, Name, Left, Top, Width, 28);
    track->SetMin(Min);
    track->SetMax(Max);
    return track;
}
}  // namespace

TBarSeriesEditor::TBarSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BarSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 240);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabStyle = MakeSheet(this, PageControl1, "TabStyle", "Style");
    TabSheet2 = MakeSheet(this, PageControl1, "TabSheet2", "Size");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabBrush = MakeSheet(this, PageControl1, "TabBrush", "Pattern");
    TabTicks = MakeSheet(this, PageControl1, "TabTicks", "Tick Lines");
    TabShadow = MakeSheet(this, PageControl1, "TabShadow", "Shadow");
    TabEmboss = MakeSheet(this, PageControl1, "TabEmboss", "Emboss");
    TabVisual = MakeSheet(this, PageControl1, "TabVisual", "Visual");

    // Options
    GroupBox2 = MakeCtl<::TGroupBox>(this, TabSheet1, "GroupBox2", 8, 4, 170, 98);
    BBarColor = MakeCtl<TButtonColor>(this, GroupBox2, "BBarColor", 10, 18, 100, 25, QStringLiteral("&Color..."));
    CBDefColor = MakeCtl<::TCheckBox>(this, GroupBox2, "CBDefColor", 10, 50, 120, 17, QStringLiteral("&Default"));
    CBColorEach = MakeCtl<::TCheckBox>(this, GroupBox2, "CBColorEach", 10, 72, 120, 17, QStringLiteral("Color &Each"));
    LTransp = MakeCtl<::TLabel>(this, TabSheet1, "LTransp", 8, 112, 90, 13, QStringLiteral("&Transparency:"));
    TBTransp = makeTrack(this, TabSheet1, "TBTransp", 8, 128, 170, 0, 100);
    LTransp->SetFocusControl(TBTransp);
    GroupBox4 = MakeCtl<::TGroupBox>(this, TabSheet1, "GroupBox4", 188, 4, 200, 98, QStringLiteral("Cylinder:"));
    TBSides = makeTrack(this, GroupBox4, "TBSides", 8, 18, 184, 3, 128);
    CBDarkBar = MakeCtl<::TCheckBox>(this, TabSheet1, "CBDarkBar", 196, 112, 80, 17, QStringLiteral("Dark"));
    TBCone = makeTrack(this, TabSheet1, "TBCone", 196, 154, 170, 0, 100);
    CBRelative = MakeCtl<::TCheckBox>(this, TabSheet1, "CBRelative", 8, 166, 160, 17, QStringLiteral("&Relative Gradient"));

    // Style
    LStyle = MakeCtl<::TLabel>(this, TabStyle, "LStyle", 8, 10, 40, 13, QStringLiteral("St&yle:"));
    // The order of these names must match TBarStyle, because the item index is cast to the enum
    // and back. Picking "Bevel", for example, gives index 8 and so TBarStyle(8). The gallery
    // relies on the same order.
    CBBarStyle = MakeListCombo(this, TabStyle, "CBBarStyle", 52, 6, 150,
                               {"Rectangle", "Pyramid", "Invert. Pyramid", "Cylinder", "Ellipse", "Arrow",
                                "Rect. Gradient", "Cone", "Bevel", "Slant Cube", "Diamond", "Invert. Arrow",
                                "Invert. Cone", "Custom", "Round Rectangle"});
    CBBarStyle->SetDropDownCount(9);
    LStyle->SetFocusControl(CBBarStyle);
    BarGallery = MakeCtl<TChartGalleryPanel>(this, TabStyle, "BarGallery", 8, 34, 380, 172);
    // Five columns by three rows give 15 cells, one for each of the 15 style names above.
    BarGallery->SetNumCols(5);
    BarGallery->SetNumRows(3);

    // Size
    Label1 = MakeCtl<::TLabel>(this, TabSheet2, "Label1", 8, 12, 96, 13, QStringLiteral("% Bar &Width:"));
    UDBarWidth = MakeUpDownEdit(this, TabSheet2, "SEBarwidth", "UDBarWidth", 108, 8, 1, 100, SEBarwidth);
    UDBarWidth->SetIncrement(5);
    Label3 = MakeCtl<::TLabel>(this, TabSheet2, "Label3", 8, 40, 96, 13, QStringLiteral("% Bar O&ffset:"));
    // The offset may be negative, to shift bars either way, while width and depth start at 1.
    UDBarOffset = MakeUpDownEdit(this, TabSheet2, "SEBarOffset", "UDBarOffset", 108, 36, -100, 100, SEBarOffset);
    UDBarOffset->SetIncrement(5);
    Label2 = MakeCtl<::TLabel>(this, TabSheet2, "Label2", 8, 68, 96, 13, QStringLiteral("% Bar &Depth:"));
    UDDepth = MakeUpDownEdit(this, TabSheet2, "Edit1", "UDDepth", 108, 64, 1, 100, Edit1);
    UDDepth->SetIncrement(5);
    // The focus links wait until here because the edits exist only once the MakeUpDownEdit calls
    // have stored them.
    Label1->SetFocusControl(SEBarwidth);
    Label3->SetFocusControl(SEBarOffset);
    Label2->SetFocusControl(Edit1);
    CBBarSideMargins =
        MakeCtl<::TCheckBox>(this, TabSheet2, "CBBarSideMargins", 8, 100, 150, 17, QStringLiteral("Bar S&ide Margins"));
    CBMarksAutoPosition =
        MakeCtl<::TCheckBox>(this, TabSheet2, "CBMarksAutoPosition", 8, 124, 160, 17, QStringLiteral("&Auto Mark Position"));
    GroupBox1 = MakeCtl<::TGroupBox>(this, TabSheet2, "GroupBox1", 190, 8, 190, 80);
    cbMarksOnBar = MakeCtl<::TCheckBox>(this, GroupBox1, "cbMarksOnBar", 10, 18, 120, 17, QStringLiteral("&Marks on Bar"));
    Llocation = MakeCtl<::TLabel>(this, GroupBox1, "Llocation", 10, 50, 60, 13, QStringLiteral("&Location:"));
    // The item index is cast to TMarksLocation, so the order of the names has to stay that of the
    // enum.
    cbLocation = MakeListCombo(this, GroupBox1, "cbLocation", 74, 46, 100, {"Start", "Center", "End"});
    Llocation->SetFocusControl(cbLocation);

    // Border
    PageControl2 = MakeCtl<::TPageControl>(this, TabBorder, "PageControl2", 0, 0, 392, 210);
    PageControl2->SetAlign(alClient);
    TabBorderOptions = MakeSheet(this, PageControl2, "TabBorderOptions", "Options");
    TabBorderFormat = MakeSheet(this, PageControl2, "TabBorderFormat", "Format");
    LBevel = MakeCtl<::TLabel>(this, TabBorderOptions, "LBevel", 8, 12, 80, 13, QStringLiteral("Be&vel size:"));
    UDBevel = MakeUpDownEdit(this, TabBorderOptions, "EBevel", "UDBevel", 96, 8, 0, 100, EBevel);
    LBevel->SetFocusControl(EBevel);
    Label4 = MakeCtl<::TLabel>(this, TabBorderOptions, "Label4", 8, 40, 84, 13, QStringLiteral("Dark Border:"));
    UDDarkPen = MakeUpDownEdit(this, TabBorderOptions, "Edit2", "UDDarkPen", 96, 36, 0, 255, Edit2);
    UDDarkPen->SetIncrement(5);
    GroupBox3 = MakeCtl<::TGroupBox>(this, TabBorderOptions, "GroupBox3", 180, 4, 200, 110);
    CBRound = MakeCtl<::TCheckBox>(this, GroupBox3, "CBRound", 10, 18, 100, 17, QStringLiteral("&Round"));
    Label5 = MakeCtl<::TLabel>(this, GroupBox3, "Label5", 10, 48, 50, 13, QStringLiteral("Siz&e:"));
    UDRoundSize = MakeUpDownEdit(this, GroupBox3, "ERoundSize", "UDRoundSize", 64, 44, 0, 500, ERoundSize);
    Label5->SetFocusControl(ERoundSize);
    Label6 = MakeCtl<::TLabel>(this, GroupBox3, "Label6", 10, 80, 50, 13, QStringLiteral("St&yle:"));
    // As with the other lists, the position of a name is its TBarRound value.
    cbBarRound = MakeListCombo(this, GroupBox3, "cbBarRound", 64, 76, 120, {"None", "At Value", "Both Ends"});
    Label6->SetFocusControl(cbBarRound);

    PageControl1->SetActivePage(TabSheet1);
    PageControl2->SetActivePage(TabBorderOptions);

    // Wraps an action so that it is skipped without a series or while code is setting the
    // controls. CreatingForm starts out true, so nothing passes before the first FormShow has
    // finished. Actions wrapped here may use Bar without testing it again.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!CreatingForm && Bar)
                apply();
        };
    };
    BBarColor->OnClick = [this](::TObject*) { BBarColorClick(); };
    CBDefColor->OnClick = [this](::TObject*) { CBDefColorClick(); };
    CBColorEach->OnClick = [this](::TObject*) { CBColorEachClick(); };
    TBTransp->OnChange = [this](::TObject*) {
        if (Bar)
            Bar->SetTransparency(TBTransp->Position());
    };
    TBSides->OnChange = [this](::TObject*) {
        if (Bar)
            Bar->SetSides(TBSides->Position());
    };
    CBDarkBar->OnClick = guarded([this] { Bar->SetDark3D(CBDarkBar->Checked()); });
    TBCone->OnChange = [this](::TObject*) { TBConeChange(); };
    CBRelative->OnClick = [this](::TObject*) {
        if (Bar)
            Bar->SetGradientRelative(CBRelative->Checked());
    };
    CBBarStyle->OnChange = guarded([this] { CBBarStyleChange(); });
    // The gallery is held back by ISelecting, tested inside BarGalleryChange, rather than by the
    // wrapper above.
    BarGallery->OnChangeChart = [this](::TObject*) { BarGalleryChange(); };
    SEBarwidth->OnChange = guarded([this] { Bar->SetBarWidthPercent(UDBarWidth->Position()); });
    SEBarOffset->OnChange = guarded([this] { Bar->SetOffsetPercent(UDBarOffset->Position()); });
    Edit1->OnChange = guarded([this] { Bar->SetDepthPercent(UDDepth->Position()); });
    CBBarSideMargins->OnClick = guarded([this] { Bar->SetSideMargins(CBBarSideMargins->Checked()); });
    CBMarksAutoPosition->OnClick = [this](::TObject*) {
        if (Bar)
            Bar->Marks()->SetAutoPosition(CBMarksAutoPosition->Checked());
    };
    cbMarksOnBar->OnClick = guarded([this] { cbMarksOnBarClick(); });
    cbLocation->OnChange = guarded([this] { Bar->SetMarksLocation(TMarksLocation(cbLocation->ItemIndex())); });
    EBevel->OnChange = guarded([this] { Bar->SetBevelSize(UDBevel->Position()); });
    Edit2->OnChange = guarded([this] { Bar->SetDarkPen(UDDarkPen->Position()); });
    CBRound->OnClick = guarded([this] { CBRoundClick(); });
    ERoundSize->OnChange = guarded([this] { Bar->SetRoundSize(UDRoundSize->Position()); });
    cbBarRound->OnChange = guarded([this] { Bar->SetBarRound(TBarRound(cbBarRound->ItemIndex())); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    PageControl2->OnChange = [this](::TObject*) { PageControl2Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

TBarSeriesEditor::~TBarSeriesEditor() = default;

void TBarSeriesEditor::FormShow()
{
    Bar = TagObject<TCustomBarSeries>(this);
    if (!Bar)
        return;
    // Raised again on each show, since a form shown a second time has the flag down from the first
    // load and would treat the new values as edits.
    CreatingForm = true;
    CBColorEach->SetChecked(Bar->ColorEachPoint());
    TBTransp->SetPosition(Bar->Transparency());
    TBSides->SetPosition(Bar->Sides());
    CBDarkBar->SetChecked(Bar->Dark3D());
    TBCone->SetPosition(Bar->ConePercent());
    CBRelative->SetChecked(Bar->GradientRelative());
    CBBarStyle->SetItemIndex(int(Bar->BarStyle()));
    UDBarWidth->SetPosition(Bar->BarWidthPercent());
    UDBarOffset->SetPosition(Bar->OffsetPercent());
    UDDepth->SetPosition(Bar->DepthPercent());
    CBBarSideMargins->SetChecked(Bar->SideMargins());
    CBMarksAutoPosition->SetChecked(Bar->Marks()->AutoPosition());
    cbMarksOnBar->SetChecked(Bar->MarksOnBar());
    cbLocation->SetItemIndex(int(Bar->MarksLocation()));
    Llocation->SetEnabled(Bar->MarksOnBar());
    cbLocation->SetEnabled(Bar->MarksOnBar());
    UDBevel->SetPosition(Bar->BevelSize());
    UDDarkPen->SetPosition(Bar->DarkPen());
    // The box has no property of its own in the series: it is ticked exactly when the style is the
    // round rectangle. The corner size and rounding controls below are enabled from it.
    CBRound->SetChecked(Bar->BarStyle() == bsRoundRectangle);
    UDRoundSize->SetPosition(Bar->RoundSize());
    cbBarRound->SetItemIndex(int(Bar->BarRound()));
    for (::TControl* c : std::initializer_list<::TControl*>{UDRoundSize, ERoundSize, Label5, Label6, cbBarRound})
        c->SetEnabled(CBRound->Checked());
    // Visual blocks only where a host can make them and the chart has a 3D form.
    TabVisual->SetTabVisible(DuzOnChangeVisual && !Form3DClass(Bar->ParentChart()).isEmpty());
    CheckControls();
    CheckDefColor();
    LinkSeriesColor(BBarColor, Bar);
    // Comes after the colour link, so that the button refreshes its symbol for the series just
    // linked.
    RefreshShape();
    AddStackBarEditor();
    CreatingForm = false;
    // The page that is already active raises no change event on show, so its content is requested
    // here. This comes after the flag is lowered, once the controls hold the series' values.
    PageControl1Change();
}

// The bevel size applies to the bevel style alone, so its label, edit and up-down are enabled
// together for that style and disabled for others or without a series. Code that changes the style
// calls this afterwards.
void TBarSeriesEditor::CheckControls()
{
    const bool bevel = Bar && Bar->BarStyle() == bsBevel;
    LBevel->SetEnabled(bevel);
    EBevel->SetEnabled(bevel);
    UDBevel->SetEnabled(bevel);
}

// The single colour can be picked only while points do not have their own colours. The symbol is
// refreshed only when the button is enabled.
void TBarSeriesEditor::RefreshShape()
{
    BBarColor->SetEnabled(Bar && !Bar->ColorEachPoint());
    if (BBarColor->Enabled())
        BBarColor->RefreshSymbol();
}

// An explicit colour of clDuzColor means the series takes its colour automatically. The box is
// then ticked and disabled, so the way out of the default is to pick a colour, not to clear the
// box. With a fixed colour it is clear and enabled.
void TBarSeriesEditor::CheckDefColor()
{
    const bool automatic = Bar && Bar->ExplicitColor() == clDuzColor;
    // Keeps setting the box from running CBDefColorClick. The old value is restored rather than
    // set to false, because FormShow calls this in the middle of its load, with the flag already
    // up.
    const bool creating = std::exchange(CreatingForm, true);
    CBDefColor->SetChecked(automatic);
    CreatingForm = creating;
    CBDefColor->SetEnabled(!automatic);
}

void TBarSeriesEditor::CBDefColorClick()
{
    // Clearing the box does nothing: there is no earlier colour stored here to go back to.
    if (CreatingForm || !Bar || !CBDefColor->Checked())
        return;
    Bar->SetDefaultColor();
    BBarColor->RefreshSymbol();
    CBDefColor->SetEnabled(false);
}

// Sets no colour itself. It re-reads the series' explicit colour so that the Default box matches
// it after the click.
void TBarSeriesEditor::BBarColorClick()
{
    CheckDefColor();
}

void TBarSeriesEditor::CBColorEachClick()
{
    if (CreatingForm || !Bar)
        return;
    Bar->SetColorEachPoint(CBColorEach->Checked());
    RefreshShape();
}

// The common path for a new style, used by the combo, the gallery and the round box. It takes the
// style from the combo, so callers set the combo index first, and it needs a non-null Bar, which
// the wrapper or the caller has checked.
void TBarSeriesEditor::CBBarStyleChange()
{
    Bar->SetBarStyle(TBarStyle(CBBarStyle->ItemIndex()));
    CheckControls();
    // Without the flag, changing the round box here could run CBRoundClick, which would set the
    // style again and call back into this method.
    const bool creating = std::exchange(CreatingForm, true);
    CBRound->SetChecked(Bar->BarStyle() == bsRoundRectangle);
    CreatingForm = creating;
    const int index = CBBarStyle->ItemIndex();
    // The gallery is empty until the Style tab is first opened, so a count of 0 skips the
    // selection; an index of -1, with nothing chosen in the combo, is skipped too.
    if (BarGallery->ChartCount() > index && index >= 0) {
        // Selecting a chart can raise the gallery's change event; the flag makes BarGalleryChange
        // ignore it.
        ISelecting = true;
        BarGallery->SelectChart(BarGallery->GetChart(index));
        ISelecting = false;
    }
}

void TBarSeriesEditor::BarGalleryChange()
{
    if (ISelecting || !Bar || !BarGallery->SelectedChart())
        return;
    // A chart's place in the gallery is its style number, because FillStyleGallery adds the
    // previews in combo order. CBBarStyleChange is then called directly, so the series gets the
    // style whether or not setting the index raises OnChange.
    CBBarStyle->SetItemIndex(BarGallery->Charts().IndexOf(BarGallery->SelectedChart()));
    CBBarStyleChange();
}

void TBarSeriesEditor::CBRoundClick()
{
    // Clearing the box always gives the plain rectangle; the style in use before it was ticked is
    // not remembered.
    CBBarStyle->SetItemIndex(CBRound->Checked() ? int(bsRoundRectangle) : int(bsRectangle));
    CBBarStyleChange();
    for (::TControl* c : std::initializer_list<::TControl*>{UDRoundSize, ERoundSize, Label5, Label6, cbBarRound})
        c->SetEnabled(CBRound->Checked());
    // Hands the chosen rounding to the series along with the style. The test keeps -1, an empty
    // selection, from being cast to the enum.
    if (cbBarRound->ItemIndex() >= 0)
        Bar->SetBarRound(TBarRound(cbBarRound->ItemIndex()));
}

// The limits 0 and 100 leave the style alone. Moving the track to 40 on a rectangle bar switches
// the series to bsCone, while moving it to 100 only stores the percentage.
void TBarSeriesEditor::TBConeChange()
{
    if (!Bar)
        return;
    Bar->SetConePercent(TBCone->Position());
    // A partial cone is only drawn by the cone style.
    if (Bar->ConePercent() > 0 && Bar->ConePercent() < 100 && Bar->BarStyle() != bsCone) {
        Bar->SetBarStyle(bsCone);
        // The series already has the cone style, so the combo is only brought into line; the flag
        // stops its OnChange from applying the style a second time.
        const bool creating = std::exchange(CreatingForm, true);
        CBBarStyle->SetItemIndex(int(bsCone));
        CreatingForm = creating;
        CheckControls();
    }
}

// The location matters only for marks drawn on the bars, so its label and combo follow the setting
// as read back from the series. The chosen location is sent again with it, unless nothing is
// selected.
void TBarSeriesEditor::cbMarksOnBarClick()
{
    Bar->SetMarksOnBar(cbMarksOnBar->Checked());
    Llocation->SetEnabled(Bar->MarksOnBar());
    cbLocation->SetEnabled(Bar->MarksOnBar());
    if (cbLocation->ItemIndex() >= 0)
        Bar->SetMarksLocation(TMarksLocation(cbLocation->ItemIndex()));
}

// Adds the stacking page once per form, though FormShow calls this each time: FStackEditor keeps
// the page, and its presence ends later calls. The page goes into this form's parent, so without a
// parent nothing is added and the next show tries again.
void TBarSeriesEditor::AddStackBarEditor()
{
    if (FStackEditor || !Parent())
        return;
    FStackEditor.Set(InsertSeriesEditorPage(
        Parent(),
        [](::TComponent* Owner, duz::TObject*) -> ::TForm* { return new TStackBarSeriesEditor(Owner); }, Bar,
        DuzMsg_Stack));
}

void TBarSeriesEditor::FillStyleGallery()
{
    // The 3D setting is copied on each visit, so the previews follow a change in the chart;
    // without a chart they are shown in 3D. The previews themselves are built only while the
    // gallery is empty.
    TCustomAxisPanel* chart = Bar ? Bar->ParentChart() : nullptr;
    BarGallery->SetView3D(chart ? chart->View3D() : true);
    if (BarGallery->ChartCount() > 0 || !Bar)
        return;
    BarGallery->ICreating = true;
    for (int i = 0; i < CBBarStyle->Items()->Count(); ++i) {
        auto preview = std::make_unique<TGalleryChart>();
        const QString text = CBBarStyle->Items()->Strings(i);
        // A preview of the edited series' own class, so horizontal bars preview horizontally.
        auto* series = dynamic_cast<TCustomBarSeries*>(CreateNewSeries(preview.get(), preview.get(), Bar->ClassInfo()));
        // If no bar series results, the preview is still added below without one. Skipping it
        // would shift the later charts and break the match between gallery index and style.
        if (series) {
            series->Add(100);
            series->Marks()->SetVisible(false);
            series->SetBarStyle(TBarStyle(i));
        }
        preview->SetHint(text);
        preview->SetShowHint(true);
        preview->Title()->SetLines({text});
        // Ownership moves to the gallery here, so the preview has to be fully set up before this
        // call and must not be used after it.
        BarGallery->FinishAdd(std::move(preview), false);
    }
    BarGallery->ICreating = false;
    BarGallery->ResizeCharts();
    // Marks the series' present style in the new gallery, with ISelecting raised so that this does
    // not count as a choice. A style number beyond the last preview leaves the selection as it is.
    const int current = int(Bar->BarStyle());
    if (current < BarGallery->ChartCount()) {
        ISelecting = true;
        BarGallery->SelectChart(BarGallery->GetChart(current));
        ISelecting = false;
    }
}

// Opens the content that belongs to the active tab. Most tabs are filled through FillTabOnce with
// an editor for one part of the series, while the Style tab keeps its own check and the Border tab
// passes the request to its inner pages.
void TBarSeriesEditor::PageControl1Change()
{
    if (!Bar)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabStyle)
        FillStyleGallery();
    else if (page == TabBorder)
        PageControl2Change();
    else if (page == TabBrush)
        FillTabOnce(TabBrush, [this] { TBrushDialog::AddDialog(Bar->Brush(), TabBrush); });
    else if (page == TabTicks)
        FillTabOnce(TabTicks, [this] { TPenDialog::InsertForm(Bar->TickLines(), TabTicks); });
    else if (page == TabShadow)
        FillTabOnce(TabShadow, [this] { TDuzShadowEditor::InsertForm(Bar->Shadow(), TabShadow); });
    else if (page == TabEmboss)
        FillTabOnce(TabEmboss, [this] { TDuzShadowEditor::InsertForm(Bar->Emboss(), TabEmboss); });
    else if (page == TabVisual)
        FillTabOnce(TabVisual, [this] {
            // The form owns the visual editor. Its callback is set before the editor is placed in
            // the tab, so changes are heard from the start, and the visual block is handed over as
            // an integer holding its pointer.
            auto* visuals = new TVisualsEditor(this);
            visuals->SetAlign(alClient);
            visuals->OnChangedVisual = [this](::TObject*) { ChangedVisual(); };
            AddFormTo(visuals, TabVisual, std::intptr_t(Bar->Visuals()));
        });
}

void TBarSeriesEditor::ChangedVisual()
{
    if (!Bar)
        return;
    // A visual block with a template needs the custom style to be used. Without one the style
    // becomes the rectangle, whatever it was before. HasVisuals is tested first, so Visuals() is
    // reached only when there is a block.
    Bar->SetBarStyle(Bar->HasVisuals() && Bar->Visuals()->Template() ? bsCustom : bsRectangle);
    CBBarStyle->SetItemIndex(int(Bar->BarStyle()));
    CheckControls();
}

// Runs both when the inner page changes and when the Border tab is opened, since its Format page
// may already be the active one. The pen editor is built only for that page.
void TBarSeriesEditor::PageControl2Change()
{
    if (Bar && PageControl2->ActivePage() == TabBorderFormat)
        FillTabOnce(TabBorderFormat, [this] { TPenDialog::InsertForm(Bar->Pen(), TabBorderFormat); });
}

}  // namespace duz

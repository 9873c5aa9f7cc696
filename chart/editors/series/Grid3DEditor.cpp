/*
 * Builds a form of controls in code and ties it to one 3D series, so that a change in a control is
 * written to the series at once. RefreshControls carries state from the series to the controls,
 * and the handlers hooked in the constructor carry it back. The shared Creating flag separates the
 * two directions: it is true while code fills controls, and most handlers that write to the series
 * return while it is set. Palette edits go to the series first, then through UpdatePalette and
 * FillGrid into a private point series that the colour grid displays. The constructor must run
 * first, then OnShow, which binds the series and clears Creating.
 */
#include "chart/editors/series/Grid3DEditor.h"

#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/Grid3D.h"
#include "chart/series/LineSeries.h"
#include "chart/series/Palette3D.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QImage>

namespace duz {

::TForm* DuzInsertGrid3DForm(::TWinControl* AParent, TCustom3DPaletteSeries* AnObject)
{
    // The factory ignores its second argument, so the form is built with no series. Grid3D stays
    // null until OnShow fetches the series from the form's tag, which is why the handlers test it.
    return InsertSeriesEditorPage(
        AParent, [](::TComponent* Owner, duz::TObject*) -> ::TForm* { return new TGrid3DSeriesEditor(Owner); },
        AnObject, DuzMsg_Grid3D);
}

namespace {
::TTrackBar* alphaTrack(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top)
{
    // The range up to 255 matches an alpha byte, so positions pass to and from the colour
    // functions without scaling.
    auto* track = MakeCtl<::TTrackBar>(Owner, Parent, Name, Left, Top, 110, 28);
    track->SetMax(255);
    track->SetFrequency(16);
    return track;
}

::TSpeedButton* paletteButton(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left,
                              const char* Caption, const char* Hint)
{
    // Top and size are fixed for the whole row and only Left varies: at 8, 60 and 112 the 50-wide
    // buttons keep a gap of 2.
    auto* b = MakeCtl<::TSpeedButton>(Owner, Parent, Name, Left, 62, 50, 23, QString::fromLatin1(Caption));
    b->SetHint(QString::fromLatin1(Hint));
    b->SetShowHint(true);
    return b;
}
}  // namespace

// Creates parents before their children and hooks the handlers last, so the starting states set
// here reach no handler. Creating is true from its declaration and stays so until the form is
// first shown.
TGrid3DSeriesEditor::TGrid3DSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("Grid3DSeriesEditor"));
    PageControl2 = MakeEditorPages(this, 440, 250, false, "PageControl2");
    TabColors = MakeSheet(this, PageControl2, "TabColors", "Colors");
    TabGrid = MakeSheet(this, PageControl2, "TabGrid", "Grid");
    // The steps panel sits beside the inner page control, not on one of its pages, because the
    // Range and Palette pages share it. It is aligned right, and PageControl1 takes the width that
    // is left.
    PanelSteps = MakeFlatPanel(this, TabColors, "PanelSteps", alRight, 280, 0, 152, 220);
    PageControl1 = MakeCtl<::TPageControl>(this, TabColors, "PageControl1", 0, 0, 280, 220);
    PageControl1->SetAlign(alClient);
    TabSingle = MakeSheet(this, PageControl1, "TabSingle", "Single");
    TabRange = MakeSheet(this, PageControl1, "TabRange", "Range");
    TabPalette = MakeSheet(this, PageControl1, "TabPalette", "Palette");

    // Single
    BColor = MakeCtl<TButtonColor>(this, TabSingle, "BColor", 8, 8, 100, 25, QStringLiteral("C&olor..."));
    CBColorEach = MakeCtl<::TCheckBox>(this, TabSingle, "CBColorEach", 8, 42, 120, 17, QStringLiteral("&Color Each"));
    GroupCustom = MakeCtl<::TGroupBox>(this, TabSingle, "GroupCustom", 8, 70, 140, 56, QStringLiteral("Custom Colors:"));
    BRemove = MakeCtl<::TButton>(this, GroupCustom, "BRemove", 10, 20, 90, 25, QStringLiteral("&Remove"));

    // Range
    BFromColor = MakeCtl<TButtonColor>(this, TabRange, "BFromColor", 8, 8, 100, 25, QStringLiteral("&Start..."));
    TBStart = alphaTrack(this, TabRange, "TBStart", 116, 6);
    BMidColor = MakeCtl<TButtonColor>(this, TabRange, "BMidColor", 8, 42, 100, 25, QStringLiteral("&Middle..."));
    TBMid = alphaTrack(this, TabRange, "TBMid", 116, 40);
    BToColor = MakeCtl<TButtonColor>(this, TabRange, "BToColor", 8, 76, 100, 25, QStringLiteral("&End..."));
    TBEnd = alphaTrack(this, TabRange, "TBEnd", 116, 74);
    CheckBox1 = MakeCtl<::TCheckBox>(this, TabRange, "CheckBox1", 8, 112, 110, 17, QStringLiteral("&No middle"));
    Button1 = MakeCtl<::TButton>(this, TabRange, "Button1", 8, 138, 80, 25, QStringLiteral("S&wap"));
    Button2 = MakeCtl<::TButton>(this, TabRange, "Button2", 96, 138, 90, 25, QStringLiteral("&Gallery..."));

    // Palette
    LPalStyle = MakeCtl<::TLabel>(this, TabPalette, "LPalStyle", 8, 10, 40, 13, QStringLiteral("St&yle:"));
    // The item index is cast straight to and from TDuzPaletteStyle, so these captions must stay in
    // the order of that enum.
    CBPalStyle = MakeListCombo(this, TabPalette, "CBPalStyle", 52, 6, 110,
                               {"Pale", "Strong", "Gray scale", "Inverted Gray", "Rainbow", "Custom"});
    LPalStyle->SetFocusControl(CBPalStyle);
    LPalettes = MakeCtl<::TLabel>(this, TabPalette, "LPalettes", 8, 38, 110, 13, QStringLiteral("&Custom Palettes:"));
    CBPalettes = MakeCtl<::TComboBox>(this, TabPalette, "CBPalettes", 120, 34, 150, 21);
    CBPalettes->SetStyle(csDropDownList);
    CBPalettes->SetDropDownCount(12);
    LPalettes->SetFocusControl(CBPalettes);
    SBLoad = paletteButton(this, TabPalette, "SBLoad", 8, "Load", "Load palette");
    SBSave = paletteButton(this, TabPalette, "SBSave", 60, "Save", "Save palette");
    SBNew = paletteButton(this, TabPalette, "SBNew", 112, "New", "New palette");
    Button4 = MakeCtl<::TButton>(this, TabPalette, "Button4", 170, 61, 90, 25, QStringLiteral("&Invert"));
    ChartGrid1 = MakeCtl<TChartGrid>(this, TabPalette, "ChartGrid1", 8, 92, 262, 96);
    ChartGrid1->SetShowLabels(false);
    ChartGrid1->SetShowColors(true);
    ChartGrid1->SetShowXValues(cgsNo);
    // The menu belongs to the form and its item to the menu, so neither needs deleting here. The
    // item runs the same InvertClick as Button4.
    GridMenu = new ::TPopupMenu(this);
    auto* invert = new ::TMenuItem(GridMenu);
    invert->SetCaption(QStringLiteral("&Invert"));
    invert->OnClick = [this](::TObject*) { InvertClick(); };
    GridMenu->Items()->Add(invert);
    ChartGrid1->SetPopupMenu(GridMenu);

    // Steps
    LIntervals = MakeCtl<::TLabel>(this, PanelSteps, "LIntervals", 6, 10, 66, 13, QStringLiteral("&Intervals:"));
    // MakeUpDownEdit returns the up-down and hands back its edit through SEPalette, so that
    // pointer can be used only after this call. Later code reads the number from the up-down's
    // position and does not parse the edit's text.
    UDPalette = MakeUpDownEdit(this, PanelSteps, "SEPalette", "UDPalette", 76, 6, 1, 1000, SEPalette, 48);
    LIntervals->SetFocusControl(SEPalette);
    LMinimum = MakeCtl<::TLabel>(this, PanelSteps, "LMinimum", 6, 40, 66, 13, QStringLiteral("&Minimum:"));
    CBUseMin = MakeCtl<::TCheckBox>(this, PanelSteps, "CBUseMin", 76, 38, 70, 17, QStringLiteral("Auto"));
    EPaletteMin = MakeCtl<::TEdit>(this, PanelSteps, "EPaletteMin", 6, 58, 120, 21);
    LMinimum->SetFocusControl(EPaletteMin);
    LStep = MakeCtl<::TLabel>(this, PanelSteps, "LStep", 6, 90, 66, 13, QStringLiteral("&Step:"));
    CBAutoStep = MakeCtl<::TCheckBox>(this, PanelSteps, "CBAutoStep", 76, 88, 70, 17, QStringLiteral("&Auto"));
    EPaletteStep = MakeCtl<::TEdit>(this, PanelSteps, "EPaletteStep", 6, 108, 120, 21);
    LStep->SetFocusControl(EPaletteStep);
    LLegendEvery = MakeCtl<::TLabel>(this, PanelSteps, "LLegendEvery", 6, 142, 90, 13, QStringLiteral("&Legend every:"));
    UDLegendEvery = MakeUpDownEdit(this, PanelSteps, "ELegendEvery", "UDLegendEvery", 6, 158, 1, 1000, ELegendEvery, 48);
    LLegendEvery->SetFocusControl(ELegendEvery);

    // Grid
    GroupSize = MakeCtl<::TGroupBox>(this, TabGrid, "GroupSize", 8, 6, 150, 84, QStringLiteral("Size:"));
    auto* lx = MakeCtl<::TLabel>(this, GroupSize, "LXGrid", 10, 24, 20, 13, QStringLiteral("&X:"));
    UDXGrid = MakeUpDownEdit(this, GroupSize, "SEXGrid", "UDXGrid", 34, 20, 1, 1000, SEXGrid, 52);
    lx->SetFocusControl(SEXGrid);
    auto* lz = MakeCtl<::TLabel>(this, GroupSize, "LZGrid", 10, 54, 20, 13, QStringLiteral("&Z:"));
    UDZGrid = MakeUpDownEdit(this, GroupSize, "SEZGrid", "UDZGrid", 34, 50, 1, 1000, SEZGrid, 52);
    lz->SetFocusControl(SEZGrid);
    LDepth = MakeCtl<::TLabel>(this, TabGrid, "LDepth", 176, 12, 50, 13, QStringLiteral("&Depth:"));
    UDDepth = MakeUpDownEdit(this, TabGrid, "EDepth", "UDDepth", 230, 8, 1, 100, EDepth);
    LDepth->SetFocusControl(EDepth);
    CBIrreg = MakeCtl<::TCheckBox>(this, TabGrid, "CBIrreg", 176, 44, 110, 17, QStringLiteral("&Irregular"));
    BLoad = MakeCtl<::TButton>(this, TabGrid, "BLoad", 176, 72, 90, 25, QStringLiteral("&Load..."));
    // Stays off until OnShow starts it, and Timer1Timer stops it at its first tick, so it runs
    // once per showing.
    Timer1 = new ::TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);

    // The position of a name in this list is later passed to GetPalette as the palette's index.
    // Sorting or filtering the list here would make a name pick another palette's colours.
    QStringList palettes;
    ColorPalettes().AddTo(palettes, false);
    for (const QString& name : palettes)
        CBPalettes->Items()->Add(name);
    // The grid's data: one point per palette entry, its value the entry's upper value.
    PaletteSeries = std::make_unique<TPointSeries>();
    PaletteSeries->MandatoryValueList()->SetName(DuzMsg_UpToValue);
    ChartGrid1->SetShowFields(false);
    ChartGrid1->AllowAppend = false;
    // Only the colours change, through their column; the upper values come from the style.
    ChartGrid1->OnEditingCell = [](::TObject*, int, int, bool& Allow) { Allow = false; };
    // The grid gets a bare pointer, while the form's unique_ptr keeps ownership. The destructor
    // has to detach the grid for that reason.
    ChartGrid1->SetSeries(PaletteSeries.get());
    PageControl1->SetActivePage(TabSingle);
    PageControl2->SetActivePage(TabColors);

    // From here on user actions reach the series. The lambdas hold only this, which is valid as
    // long as the form that owns the controls.
    PageControl1->OnChange = [this](::TObject*) { ColorPageChange(); };
    CBPalStyle->OnChange = [this](::TObject*) { CBPalStyleChange(); };
    SEPalette->OnChange = [this](::TObject*) { PaletteStepsChange(); };
    CBUseMin->OnClick = [this](::TObject*) { CBUseMinClick(); };
    EPaletteMin->OnChange = [this](::TObject*) { EPaletteMinChange(); };
    EPaletteStep->OnChange = [this](::TObject*) { EPaletteStepChange(); };
    CBAutoStep->OnClick = [this](::TObject*) { CBAutoStepClick(); };
    ELegendEvery->OnChange = [this](::TObject*) { LegendEveryChange(); };
    CBPalettes->OnChange = [this](::TObject*) { CBPalettesChange(); };
    Button4->OnClick = [this](::TObject*) { InvertClick(); };
    SBLoad->OnClick = [this](::TObject*) { SBLoadClick(); };
    SBSave->OnClick = [this](::TObject*) { SBSaveClick(); };
    SBNew->OnClick = [this](::TObject*) { SBNewClick(); };
    // Turns the grid's row into an entry index by taking off the rows above the data, then passes
    // it on counted from 1. With a first data row of 1, row 3 gives index 2 and GridColorChanged
    // receives 3. The colour is read from PaletteSeries, and a row outside the entries is ignored.
    ChartGrid1->OnChangeColor = [this](::TObject*) {
        const int index = ChartGrid1->Row() - ChartGrid1->FirstRowNum();
        if (index >= 0 && index < PaletteSeries->Count())
            GridColorChanged(index + 1, PaletteSeries->GetValueColor(index));
    };
    Button1->OnClick = [this](::TObject*) { SwapClick(); };
    Button2->OnClick = [this](::TObject*) { GalleryClick(); };
    // The numbers 0, 1 and 2 select the start, middle and end colour in AlphaChange.
    TBStart->OnChange = [this](::TObject*) { AlphaChange(0); };
    TBMid->OnChange = [this](::TObject*) { AlphaChange(1); };
    TBEnd->OnChange = [this](::TObject*) { AlphaChange(2); };
    // A middle colour chosen with this button ends the "none" state, so the "No middle" box is
    // brought into line with the series.
    BMidColor->OnClick = [this](::TObject*) { CheckMidColor(); };
    CheckBox1->OnClick = [this](::TObject*) { CheckBox1Click(); };
    CBColorEach->OnClick = [this](::TObject*) { CBColorEachClick(); };
    BRemove->OnClick = [this](::TObject*) { BRemoveClick(); };
    SEXGrid->OnChange = [this](::TObject*) { GridSizeChange(); };
    SEZGrid->OnChange = [this](::TObject*) { GridSizeChange(); };
    EDepth->OnChange = [this](::TObject*) { DepthChange(); };
    CBIrreg->OnClick = [this](::TObject*) { CBIrregClick(); };
    BLoad->OnClick = [this](::TObject*) { BLoadClick(); };
    Timer1->OnTimer = [this](::TObject*) { Timer1Timer(); };
    // Creating is cleared only after the controls are filled. With no series in the tag,
    // RefreshControls returns early and Creating still becomes false, so from then on the handlers
    // depend on their null tests.
    OnShow = [this](::TObject*) {
        RefreshControls(TagObject<TCustom3DPaletteSeries>(this));
        Creating = false;
        Timer1->SetEnabled(true);
    };
}

// The links are cut here while the members still exist. After this body C++ destroys the members,
// PaletteSeries among them, and only then the TForm base.
TGrid3DSeriesEditor::~TGrid3DSeriesEditor()
{
    OnShow = nullptr;
    FChartLink.Set(nullptr);
    // The grid outlives the palette series it shows.
    ChartGrid1->SetSeries(nullptr);
}

// Gives null both when no series is bound and when the bound one is not a grid series. The grid
// size, irregular and picture handlers do nothing in either case.
TCustom3DGridSeries* TGrid3DSeriesEditor::GridSeries() const
{
    return dynamic_cast<TCustom3DGridSeries*>(Grid3D);
}

// An index that yields no colours leaves the series' palette as it was. The form's controls are
// not touched, so a caller with an open editor must follow with UpdatePalette.
void TGrid3DSeriesEditor::ApplyPalette(TCustom3DPaletteSeries* ASeries, int AIndex)
{
    const TColorArray colours = ColorPalettes().GetPalette(AIndex);
    if (!ASeries || colours.empty())
        return;
    ASeries->AddPalette(std::vector<TColor>(colours.begin(), colours.end()));
}

// Can be called again for another series or to reread the same one. A null series changes nothing
// and keeps the earlier binding.
void TGrid3DSeriesEditor::RefreshControls(TCustom3DPaletteSeries* ASeries)
{
    if (!ASeries)
        return;
    // The old flag value is saved and put back rather than set to false, so these guarded sections
    // can nest. During the first show it is already true and stays true; on a later call it goes
    // from false to true and back. CheckMidColor, CheckAutoStep and SetAlphaTrackBars use the same
    // pattern inside this one.
    const bool creating = std::exchange(Creating, true);
    Grid3D = ASeries;
    RefreshGridSize();
    UDDepth->SetPosition(Grid3D->TimesZOrder());
    UDPalette->SetPosition(Grid3D->PaletteSteps());
    CBPalStyle->SetItemIndex(int(Grid3D->PaletteStyle()));
    UpdatePalette();
    ::TTabSheet* page = Grid3D->UseColorRange() ? TabRange : Grid3D->UsePalette() ? TabPalette : TabSingle;
    // The colour range is tested first, so a series with both flags set opens on Range, and one
    // with neither opens on Single. The panel is set explicitly and does not depend on the page
    // control reporting this change.
    PageControl1->SetActivePage(page);
    PanelSteps->SetVisible(page != TabSingle);
    CBColorEach->SetChecked(Grid3D->ColorEachPoint());
    CBUseMin->SetChecked(Grid3D->UsePaletteMin());
    EPaletteMin->SetText(FloatToStr(Grid3D->PaletteMin()));
    EPaletteMin->SetEnabled(Grid3D->UsePaletteMin());
    EPaletteStep->SetText(FloatToStr(Grid3D->PaletteStep()));
    UDLegendEvery->SetPosition(Grid3D->LegendEvery());
    CheckMidColor();
    CheckAutoStep();
    BRemove->SetEnabled(HasColors(Grid3D));
    LinkSeriesColor(BColor, Grid3D);
    // The colour buttons find their property by its name as text, so a renamed property on the
    // series would not be caught by the compiler. The start and end buttons need no handler in
    // this form.
    BFromColor->LinkProperty(Grid3D, QStringLiteral("StartColor"));
    BMidColor->LinkProperty(Grid3D, QStringLiteral("MidColor"));
    BToColor->LinkProperty(Grid3D, QStringLiteral("EndColor"));
    SetAlphaTrackBars();
    BColor->SetEnabled(!Grid3D->ColorEachPoint());
    TabGrid->SetTabVisible(GridSeries() != nullptr);
    // Follows the series to its current chart panel, from which DuzEvent then receives its events.
    FChartLink.Set(Grid3D->ParentPanel());
    Creating = creating;
}

// The cast drops other kinds of event. The series in the event is not compared with Grid3D, so a
// colour change of another series in the chart also repaints the button, without changing
// anything.
void TGrid3DSeriesEditor::DuzEvent(TDuzEvent* Event)
{
    auto* e = dynamic_cast<TDuzSeriesEvent*>(Event);
    if (e && e->Event == seChangeColor)
        BColor->Repaint();
}

// Callers must hold Creating true, since the two sizes are set one after the other. For a 10 by 20
// series with 5 and 5 still in the controls, setting X first would let GridSizeChange see 10 by 5
// and rebuild the series at that size.
void TGrid3DSeriesEditor::RefreshGridSize()
{
    if (TCustom3DGridSeries* grid = GridSeries()) {
        UDXGrid->SetPosition(grid->NumXValues());
        UDZGrid->SetPosition(grid->NumZValues());
        CBIrreg->SetChecked(grid->IrregularGrid());
    }
}

void TGrid3DSeriesEditor::Timer1Timer()
{
    Timer1->SetEnabled(false);
    ::TTabSheet* page = PageControl1->ActivePage();
    // The active page is set to null first so that selecting the same page again counts as a
    // change. It was read beforehand because the first call loses it.
    PageControl1->SetActivePage(nullptr);
    PageControl1->SetActivePage(page);
    TabGrid->SetTabVisible(GridSeries() != nullptr);
}

void TGrid3DSeriesEditor::ColorPageChange()
{
    ::TTabSheet* page = PageControl1->ActivePage();
    // Done before the Creating test, so that the panel follows the page even while the form is
    // being filled.
    PanelSteps->SetVisible(page != TabSingle);
    if (Creating || !Grid3D)
        return;
    // Each branch writes both flags, so that leaving a page also switches off the mode it stood
    // for. No active page matches no branch and leaves the series alone.
    if (page == TabSingle) {
        Grid3D->SetUseColorRange(false);
        Grid3D->SetUsePalette(false);
    } else if (page == TabRange) {
        Grid3D->SetUseColorRange(true);
        Grid3D->SetUsePalette(false);
    } else if (page == TabPalette) {
        Grid3D->SetUseColorRange(false);
        Grid3D->SetUsePalette(true);
        // A palette of a style is made again from the style; a custom one stays.
        if (Grid3D->PaletteStyle() != psCustom)
            Grid3D->ClearPalette();
        // For a style other than custom the palette has just been emptied, which is what makes
        // UpdatePalette create it anew. For a custom one this only refills the grid.
        UpdatePalette();
    }
}

// Brings the palette controls into line with the series. Named palettes and colour editing are
// open only in the custom style, because ColorPageChange discards the entries of the other styles
// and they are made again.
void TGrid3DSeriesEditor::UpdatePalette()
{
    if (!Grid3D)
        return;
    const bool custom = Grid3D->PaletteStyle() == psCustom;
    CBPalettes->SetEnabled(custom);
    ChartGrid1->SetReadOnly(!custom);
    // An existing palette is kept, and an empty custom palette stays empty and shows no rows.
    if (!custom && Grid3D->Palette().empty())
        Grid3D->CreateDefaultPalette();
    FillGrid();
}

// Needs a bound series; its callers check that. Entries are added in palette order, so point i of
// PaletteSeries is entry i of the palette, and GridColorChanged relies on that match.
void TGrid3DSeriesEditor::FillGrid()
{
    PaletteSeries->Clear();
    for (const TGridPalette& entry : Grid3D->Palette())
        PaletteSeries->Add(entry.UpToValue, QString(), entry.Color);
    // The palette series is in no chart, so the grid hears nothing of it.
    ChartGrid1->RecalcDimensions();
}

void TGrid3DSeriesEditor::GridColorChanged(int Row, TColor Color)
{
    // Rows count from 1 and entries from 0. The range test matters because the index is used below
    // on the vector without any further check.
    const int entry = Row - 1;
    if (!Grid3D || entry < 0 || entry >= int(Grid3D->Palette().size()))
        return;
    PaletteSeries->SetValueColor(entry, Color);
    // The edit is made on a copy and the whole list is handed back, so the change passes through
    // the series' own setter. The chart is then repainted and the grid filled from what the series
    // now holds.
    TCustom3DPalette palette = Grid3D->Palette();
    palette[std::size_t(entry)].Color = Color;
    Grid3D->SetPalette(palette);
    Grid3D->Repaint();
    FillGrid();
}

// To be called with a bound series after its palette contents were replaced. Without the custom
// style, the next visit to the Palette page would clear the new entries and rebuild them from the
// old style. The named palette is deselected because the entries need no longer match it.
void TGrid3DSeriesEditor::SetCustomPalette()
{
    Grid3D->SetPaletteStyle(psCustom);
    const bool creating = std::exchange(Creating, true);
    CBPalStyle->SetItemIndex(int(psCustom));
    CBPalettes->SetItemIndex(-1);
    Creating = creating;
    UpdatePalette();
}

void TGrid3DSeriesEditor::CBPalStyleChange()
{
    // Creating is not tested here. When code sets this box, it uses the style the series already
    // has, so a call would only write the same style back.
    if (!Grid3D || CBPalStyle->ItemIndex() < 0)
        return;
    Grid3D->SetPaletteStyle(TDuzPaletteStyle(CBPalStyle->ItemIndex()));
    UpdatePalette();
}

void TGrid3DSeriesEditor::PaletteStepsChange()
{
    // Besides the usual guard, changes are ignored while the up-down is not on screen, as on the
    // Single page, where the steps panel is hidden.
    if (Creating || !Grid3D || !UDPalette->Showing())
        return;
    Grid3D->SetPaletteSteps(UDPalette->Position());
    UpdatePalette();
}

void TGrid3DSeriesEditor::CBUseMinClick()
{
    if (Creating || !Grid3D)
        return;
    Grid3D->SetUsePaletteMin(CBUseMin->Checked());
    EPaletteMin->SetEnabled(CBUseMin->Checked());
}

void TGrid3DSeriesEditor::EPaletteMinChange()
{
    // Runs while the user is still typing. Text that is not yet a number, such as a lone minus
    // sign, falls back to the current minimum and so leaves the value as it is.
    if (!Creating && Grid3D)
        Grid3D->SetPaletteMin(TextToRealOr(EPaletteMin->Text(), Grid3D->PaletteMin()));
}

void TGrid3DSeriesEditor::EPaletteStepChange()
{
    if (Creating || !Grid3D)
        return;
    // Unfinished text keeps the current step in the same way. CheckAutoStep then follows the
    // number: typing 25 clears and enables the Auto box, while typing 0 ticks and disables it.
    Grid3D->SetPaletteStep(TextToRealOr(EPaletteStep->Text(), Grid3D->PaletteStep()));
    CheckAutoStep();
}

// A step of exactly 0 stands for automatic. The box is disabled while ticked, so it can only turn
// automatic on; the way back is to type another step.
void TGrid3DSeriesEditor::CheckAutoStep()
{
    const bool automatic = Grid3D && Grid3D->PaletteStep() == 0;
    const bool creating = std::exchange(Creating, true);
    CBAutoStep->SetChecked(automatic);
    Creating = creating;
    CBAutoStep->SetEnabled(!automatic);
}

void TGrid3DSeriesEditor::CBAutoStepClick()
{
    if (Creating || !Grid3D || !CBAutoStep->Checked())
        return;
    Grid3D->SetPaletteStep(0);
    // The guard keeps the new text from entering EPaletteStepChange, as the step is already 0.
    // CheckAutoStep is called directly instead, to disable the box.
    const bool creating = std::exchange(Creating, true);
    EPaletteStep->SetText(QStringLiteral("0"));
    Creating = creating;
    CheckAutoStep();
}

void TGrid3DSeriesEditor::LegendEveryChange()
{
    if (!Creating && Grid3D)
        Grid3D->SetLegendEvery(UDLegendEvery->Position());
}

void TGrid3DSeriesEditor::CBPalettesChange()
{
    // An index of -1 means no named palette is selected, the state SetCustomPalette leaves behind,
    // and must not be used as a palette index.
    if (Creating || !Grid3D || CBPalettes->ItemIndex() < 0)
        return;
    ApplyPalette(Grid3D, CBPalettes->ItemIndex());
    UpdatePalette();
}

// Works on the entries already in the series. An inverted palette is no longer what its style
// would generate, so it is kept as a custom one.
void TGrid3DSeriesEditor::InvertClick()
{
    if (!Grid3D)
        return;
    Grid3D->InvertPalette();
    SetCustomPalette();
}

void TGrid3DSeriesEditor::SBLoadClick()
{
    if (!Grid3D)
        return;
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Load color palette");
    request.filter = QStringLiteral("Color palette files|*.txt");
    request.defaultExt = QStringLiteral("txt");
    request.fileMustExist = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    // Cancelling returns before the series is touched, so both the palette and its style survive.
    if (!answer.accepted || answer.fileName.isEmpty())
        return;
    Grid3D->LoadPaletteFromFile(answer.fileName);
    SetCustomPalette();
}

void TGrid3DSeriesEditor::SBSaveClick()
{
    if (!Grid3D)
        return;
    Dialogs::FileRequest request;
    request.save = true;
    request.title = QStringLiteral("Save color palette");
    request.filter = QStringLiteral("Color Palette files|*.txt");
    request.defaultExt = QStringLiteral("txt");
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    // SavePath works out the final path from the answer and the request. An empty path means that
    // nothing is written.
    if (answer.accepted)
        if (const QString path = Dialogs::SavePath(answer, request); !path.isEmpty())
            Grid3D->SavePaletteToFile(path);
}

void TGrid3DSeriesEditor::SBNewClick()
{
    if (!Grid3D)
        return;
    // Only the starting proposal for the dialog; on OK the variables hold the user's choice.
    TColor start = 0x0000FF, mid = 0x00FFFF, end = 0x008000;
    if (!EditGradientColors(start, mid, end, false))
        return;
    // The palette is recoloured through the colour range, with the chosen colours.
    const TColor oldStart = Grid3D->StartColor(), oldMid = Grid3D->MidColor(), oldEnd = Grid3D->EndColor();
    // The range mode and the chosen colours must be in place before GeneratePalette, which builds
    // the entries from them.
    Grid3D->SetUseColorRange(true);
    Grid3D->SetStartColor(start);
    Grid3D->SetMidColor(mid);
    Grid3D->SetEndColor(end);
    Grid3D->GeneratePalette();
    // The generated entries carry their own colours now, so the series gets its former range
    // colours back and the Range page is unaffected. The flags end up as the Palette page needs
    // them.
    Grid3D->SetStartColor(oldStart);
    Grid3D->SetMidColor(oldMid);
    Grid3D->SetEndColor(oldEnd);
    Grid3D->SetUseColorRange(false);
    Grid3D->SetUsePalette(true);
    SetCustomPalette();
}

// The three colours are both input and result, and are left unchanged unless the dialog ends with
// OK. A middle of clNone means no middle colour, going in as well as coming out.
bool TGrid3DSeriesEditor::EditGradientColors(TColor& Start, TColor& Mid, TColor& End, bool GalleryOnly)
{
    TDuzGradient gradient;
    gradient.SetVisible(true);
    gradient.SetStartColor(Start);
    gradient.SetEndColor(End);
    if (Mid != clNone)
        gradient.SetMidColor(Mid);
    // The editor works directly on the local gradient. It is declared after it and therefore
    // destroyed before it.
    std::unique_ptr<TDuzGradientEditor> editor(CreateGradientEditor(this, &gradient));
    editor->SetAlign(alNone);
    // The top panel holds Visible and Direction, which a colour range has no use for.
    editor->Panel1->Hide();
    editor->TabColors->SetTabVisible(!GalleryOnly);
    for (::TTabSheet* page : {editor->TabSheet2, editor->TabDirections, editor->TabSheet5})
        if (page)
            page->SetTabVisible(false);
    // Called by hand once the tabs are hidden, so that the editor acts on the page that remains
    // active.
    editor->PageControl1Change();
    if (editor->ShowModal() != mrOk)
        return false;
    Start = gradient.StartColor();
    // Fewer than three colours leave no middle: a gallery gradient of two gives clNone, and one of
    // three gives its middle colour.
    Mid = gradient.HasColors() && gradient.Colors()->Count() >= 3 ? gradient.MidColor() : clNone;
    End = gradient.EndColor();
    return true;
}

// The middle colour stays. Alpha travels with its colour, so with alphas of 255 and 100 the start
// and end sliders read 100 and 255 afterwards. The buttons are refreshed by hand because the
// colours changed without them.
void TGrid3DSeriesEditor::SwapClick()
{
    if (!Grid3D)
        return;
    const TColor start = Grid3D->StartColor();
    Grid3D->SetStartColor(Grid3D->EndColor());
    Grid3D->SetEndColor(start);
    BFromColor->RefreshSymbol();
    BToColor->RefreshSymbol();
    SetAlphaTrackBars();
}

void TGrid3DSeriesEditor::GalleryClick()
{
    if (!Grid3D)
        return;
    TColor start = Grid3D->StartColor(), mid = Grid3D->MidColor(), end = Grid3D->EndColor();
    if (!EditGradientColors(start, mid, end, true))
        return;
    Grid3D->SetStartColor(start);
    Grid3D->SetMidColor(mid);
    Grid3D->SetEndColor(end);
    for (TButtonColor* b : {BFromColor, BMidColor, BToColor})
        b->RefreshSymbol();
    SetAlphaTrackBars();
    // The chosen gradient may have added or removed the middle colour, so the "No middle" box is
    // checked again.
    CheckMidColor();
}

void TGrid3DSeriesEditor::SetAlphaTrackBars()
{
    if (!Grid3D)
        return;
    // Without the guard, moving the middle slider would run AlphaChange, which turns a middle of
    // "none" into a real colour merely by displaying it.
    const bool creating = std::exchange(Creating, true);
    TBStart->SetPosition(int(TDuzCanvas::ColorAlpha(Grid3D->StartColor())));
    TBMid->SetPosition(int(TDuzCanvas::ColorAlpha(Grid3D->MidColor())));
    TBEnd->SetPosition(int(TDuzCanvas::ColorAlpha(Grid3D->EndColor())));
    Creating = creating;
}

// Keeps the colour and replaces its alpha with the slider's position, so 128 is about half
// transparent. Any Which other than 0 and 1 means the end colour.
void TGrid3DSeriesEditor::AlphaChange(int Which)
{
    if (Creating || !Grid3D)
        return;
    switch (Which) {
    case 0:
        Grid3D->SetStartColor(TDuzCanvas::ColorFrom(Grid3D->StartColor(), unsigned(TBStart->Position())));
        break;
    case 1:
        // Over "none" this makes a white middle of that transparency, and "No middle" goes.
        Grid3D->SetMidColor(TDuzCanvas::ColorFrom(Grid3D->MidColor(), unsigned(TBMid->Position())));
        CheckMidColor();
        break;
    default:
        Grid3D->SetEndColor(TDuzCanvas::ColorFrom(Grid3D->EndColor(), unsigned(TBEnd->Position())));
        break;
    }
}

// Like the Auto step box, this one works one way: it is disabled while ticked, and a middle colour
// returns through its button, its slider or the gallery.
void TGrid3DSeriesEditor::CheckMidColor()
{
    const bool none = Grid3D && Grid3D->MidColor() == clNone;
    const bool creating = std::exchange(Creating, true);
    CheckBox1->SetChecked(none);
    Creating = creating;
    CheckBox1->SetEnabled(!none);
}

void TGrid3DSeriesEditor::CheckBox1Click()
{
    if (Creating || !Grid3D || !CheckBox1->Checked())
        return;
    Grid3D->SetMidColor(clNone);
    // The slider is set to 0 under the guard because AlphaChange would otherwise give the series a
    // middle colour again right after it was removed.
    const bool creating = std::exchange(Creating, true);
    TBMid->SetPosition(0);
    Creating = creating;
    BMidColor->RefreshSymbol();
    CheckBox1->SetEnabled(false);
}

void TGrid3DSeriesEditor::CBColorEachClick()
{
    if (Creating || !Grid3D)
        return;
    Grid3D->SetColorEachPoint(CBColorEach->Checked());
    // The single colour cannot be chosen while each point has its own, the same rule
    // RefreshControls applies.
    BColor->SetEnabled(!CBColorEach->Checked());
}

void TGrid3DSeriesEditor::BRemoveClick()
{
    if (!Grid3D)
        return;
    // Writing clDuzColor takes away a point's own colour, so the points fall back to the series'
    // colouring. One repaint follows the whole loop, and the button goes off because nothing is
    // left to remove.
    for (int i = 0; i < Grid3D->Count(); ++i)
        Grid3D->SetValueColor(i, clDuzColor);
    Grid3D->Repaint();
    BRemove->SetEnabled(false);
}

void TGrid3DSeriesEditor::GridSizeChange()
{
    TCustom3DGridSeries* grid = GridSeries();
    if (Creating || !grid)
        return;
    // Both sizes are read whichever edit changed. Equal sizes are skipped, so retyping the same
    // number does not rebuild the values; changing X to 12 on a 10 by 10 grid calls
    // CreateValues(12, 10).
    const int x = UDXGrid->Position(), z = UDZGrid->Position();
    if (x != grid->NumXValues() || z != grid->NumZValues())
        grid->CreateValues(x, z);
}

void TGrid3DSeriesEditor::DepthChange()
{
    if (!Creating && Grid3D)
        Grid3D->SetTimesZOrder(UDDepth->Position());
}

void TGrid3DSeriesEditor::CBIrregClick()
{
    // Creating is tested because RefreshGridSize sets this box from the series, and that must not
    // be written back.
    if (TCustom3DGridSeries* grid = GridSeries(); grid && !Creating)
        grid->SetIrregularGrid(CBIrreg->Checked());
}

void TGrid3DSeriesEditor::BLoadClick()
{
    TCustom3DGridSeries* grid = GridSeries();
    if (!grid)
        return;
    const QString file = DuzGetPictureFileName(this);
    if (file.isEmpty())
        return;
    // QImage is null when the file cannot be read as a picture; the grid then keeps its values.
    const QImage picture(file);
    if (picture.isNull())
        return;
    grid->Load(picture);
    // Loading can change the grid's size, so the size controls are reread. The guard keeps
    // GridSizeChange from rebuilding the grid over the values just loaded.
    const bool creating = std::exchange(Creating, true);
    RefreshGridSize();
    Creating = creating;
}

}  // namespace duz

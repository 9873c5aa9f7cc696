/*
 * Edits a chart gradient live: changes go straight to TheGradient, and SetPreview redraws the
 * samples, swatches and stop strip and marks the edit. RefreshGradient binds a gradient, takes the
 * Backup that Cancel restores and loads the controls. SettingProps is the shared guard: while it
 * is true, handlers that test it ignore the events the code itself causes. The selected colour
 * stop's index lives in BColor's Tag, with -1 for none. Both galleries are filled when their tab
 * is first opened. TButtonGradient opens this editor from other forms and paints its gradient as a
 * swatch.
 */
#include "chart/editors/properties/GradientEditor.h"

#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Walls.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace duz {

namespace {

// The position in this list is cast to TGradientDirection, both for the combo box and for the
// sample cells, so the order must follow that enum: the third name, at index 2, stands for
// TGradientDirection(2).
const char* const kDirectionNames[] = {"Top Bottom",  "Bottom Top",       "Left Right", "Right Left",  "From Center",
                                       "From Top Left", "From Bottom Left", "Radial",     "Diagonal Up", "Diagonal Down"};

// One ready-made gradient. The middle colour may be clNone, for a plain blend of start and end;
// the balance is a percentage on the same 0 to 100 scale as TBBalance.
struct Preset {
    TColor start, middle, end;
    int balance;
    TGradientDirection direction;
};

// The row number is also the number of the gallery cell that shows it. The count of 18 is repeated
// in DefaultGradient and FillGallery, so a new row needs all three changed.
const Preset kPresets[18] = {
    {0xDDDFD2, 0xF50A97, 0x0B80F4, 50, gdTopBottom},   {0xC0C0C0, 0xFFFFFF, 0x808080, 50, gdTopBottom},
    {0x0000FF, clNone, 0x00FFFF, 50, gdTopBottom},     {0x000000, 0xFF8080, 0x000000, 74, gdBottomTop},
    {0x006AD5, 0xFFFFFF, 0x0062C4, 4, gdBottomTop},    {0xFFFF80, 0xFF8080, 0x800000, 55, gdBottomTop},
    {0xFFFFFF, 0x800040, 0x000000, 40, gdTopBottom},   {0xA50320, 0x800040, 0xFFFFFF, 50, gdFromTopLeft},
    {0x159902, 0xC0C0C0, 0xD9F986, 50, gdTopBottom},   {0xBD3881, 0x87607A, 0x52EB85, 50, gdTopBottom},
    {0xB85A06, 0xA7D8AF, 0x001042, 50, gdTopBottom},   {0xA11EE8, 0x0F8355, 0xDD011A, 50, gdTopBottom},
    {0x247489, 0x9491F6, 0xFD8B9D, 50, gdTopBottom},   {0x9A414B, 0x732FF3, 0x20D761, 50, gdTopBottom},
    {0x4C031C, 0xBACBE1, 0x291EF9, 50, gdTopBottom},   {0x265FB7, 0xCE7185, 0x604457, 50, gdTopBottom},
    {0xFFF3EA, 0xE0E6E9, 0xCEDBFF, 50, gdTopBottom},   {0x0000FF, 0x00FFFF, 0x008000, 50, gdTopBottom},
};

// Turns a transparency percentage into Qt's alpha, where 255 is opaque. The division is in whole
// numbers: 40 gives 255 - 102 = 153, and 50 gives 255 - 127 = 128. Values outside 0 to 100 are
// clamped first.
QColor qColour(TColor c, int transparencyPercent = 0)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c), 255 - std::clamp(transparencyPercent, 0, 100) * 255 / 100);
}

// Neither the index nor the type is checked here, so callers must pass an index from 0 to Count()
// - 1.
TDuzGradientColor* stopAt(TCustomDuzGradient* g, int Index)
{
    return static_cast<TDuzGradientColor*>(g->Colors()->Items(Index));
}

// A gallery cell that shows a gradient on its back wall.
std::unique_ptr<TGalleryChart> gradientCell()
{
    auto cell = std::make_unique<TGalleryChart>();
    cell->Title()->SetLines({});
    cell->SetView3D(false);
    cell->Axes().SetVisible(false);
    cell->BackWall()->SetTransparent(false);
    cell->BackWall()->Gradient()->SetVisible(true);
    cell->SetMarginLeft(16);
    cell->SetMarginTop(22);
    cell->SetMarginRight(16);
    cell->SetMarginBottom(22);
    return cell;
}

// The panel gives every cell it adds its own 3D setting; a gradient cell stays flat.
void addGradientCell(TChartGalleryPanel* Panel, std::unique_ptr<TGalleryChart> Cell)
{
    // Cell is moved into the panel, so from here on the cell is reached only through the pointer
    // FinishAdd returns.
    Panel->FinishAdd(std::move(Cell), false)->SetView3D(false);
}

}  // namespace

TDuzGradientEditor::TDuzGradientEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    Init();
}

// The form for embedding in another page: it has no OK or Cancel, and its height shrinks by a
// button's height. Edits therefore stay as made, since only BCancelClick goes back to Backup.
TDuzGradientEditor::TDuzGradientEditor(::TComponent* AOwner, bool OnlyStart, TCustomDuzGradient* AGradient)
    : ::TForm(AOwner)
{
    Init();
    TheGradient = AGradient;
    SetTag(ObjectToTag(AGradient));
    IOnlyStart = OnlyStart;
    PanelButtons->Hide();
    BOk->Hide();
    BCancel->Hide();
    SetHeight(Height() - BOk->Height());
}

// Builds the controls for both constructors. Nothing here needs a gradient; the values are loaded
// later, by FormShow.
void TDuzGradientEditor::Init()
{
    SetName(QStringLiteral("DuzGradientEditor"));
    SetCaption(QStringLiteral("Gradient Editor"));
    SetBorderStyle(::bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(400);
    SetClientHeight(310);

    Panel1 = MakeFlatPanel(this, this, "Panel1", alTop, 0, 0, 400, 34);
    CBVisible = MakeCtl<::TCheckBox>(this, Panel1, "CBVisible", 8, 9, 100, 17, QStringLiteral("&Visible"));
    CBVisible->OnClick = [this](::TObject*) { CBVisibleClick(); };
    LDirection = MakeCtl<::TLabel>(this, Panel1, "LDirection", 118, 11, 70, 13, QStringLiteral("&Direction:"));
    CBDirection = MakeCtl<TComboFlat>(this, Panel1, "CBDirection", 192, 7, 150, 21);
    CBDirection->SetDropDownCount(10);
    for (const char* name : kDirectionNames)
        CBDirection->Items()->Add(QString::fromLatin1(name));
    CBDirection->OnChange = [this](::TObject*) { CBDirectionChange(); };

    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 276, 400, 34);
    std::tie(BOk, BCancel) = MakeOkCancelButtons(this, PanelButtons, "BOk", 236, "BCancel", 318, 5);
    BCancel->OnClick = [this](::TObject*) { BCancelClick(); };

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 34, 370, 232);
    PageControl1->SetAlign(alClient);
    auto sheet = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, PageControl1, name, 0, 0, 362, 204, QString::fromLatin1(caption));
    };
    TabGallery = sheet("TabGallery", "Default");
    TabColors = sheet("TabColors", "Colors");
    TabSheet2 = sheet("TabSheet2", "Options");
    TabDirections = sheet("TabDirections", "Directions");
    TabSheet5 = sheet("TabSheet5", "SubGradient");
    PageControl1->SetActivePage(TabColors);
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    Gallery = MakeCtl<TChartGalleryPanel>(this, TabGallery, "Gallery", 0, 0, 362, 204);
    Gallery->SetAlign(alClient);
    // Four columns of square cells; the rows the height does not hold are reached by scrolling.
    Gallery->SetNumCols(4);
    Gallery->SetNumRows(4);
    Gallery->OnChangeChart = [this](::TObject*) { GalleryChange(); };

    BStart = MakeCtl<TButtonColor>(this, TabColors, "BStart", 8, 8, 104, 25, QStringLiteral("&Start..."));
    BMid = MakeCtl<TButtonColor>(this, TabColors, "BMid", 8, 38, 104, 25, QStringLiteral("&Middle..."));
    BEnd = MakeCtl<TButtonColor>(this, TabColors, "BEnd", 8, 68, 104, 25, QStringLiteral("&End..."));
    BStart->OnClick = [this](::TObject*) { BStartEndClick(); };
    // Start and End share one handler, because the buttons are linked to their own colour
    // properties and only the refresh is left to do.
    BEnd->OnClick = [this](::TObject*) { BStartEndClick(); };
    BMid->OnClick = [this](::TObject*) { BMidClick(); };
    BSwap = MakeCtl<::TButton>(this, TabColors, "BSwap", 124, 8, 80, 25, QStringLiteral("S&wap"));
    BSwap->OnClick = [this](::TObject*) { BSwapClick(); };
    CBMid = MakeCtl<::TCheckBox>(this, TabColors, "CBMid", 124, 42, 110, 17, QStringLiteral("&No Middle"));
    CBMid->OnClick = [this](::TObject*) { CBMidClick(); };
    CBSameAsEnd = MakeCtl<::TCheckBox>(this, TabColors, "CBSameAsEnd", 214, 12, 140, 17, QStringLiteral("Same as En&d"));
    CBSameAsEnd->OnClick = [this](::TObject*) { CBSameAsEndClick(); };
    Draw3D1 = MakeCtl<::TCustomPaintControl>(this, TabColors, "Draw3D1", 8, 100, 346, 40);
    Draw3D1->OnPaint = [this](::TObject*, QPainter* p) { PaintStrip(p); };
    Draw3D1->OnMouseDown = [this](::TObject*, ::TMouseButton, ::TShiftState, int X, int Y) { StripMouseDown(X, Y); };
    Draw3D1->OnMouseMove = [this](::TObject*, ::TShiftState, int X, int Y) { StripMouseMove(X, Y); };
    Draw3D1->OnMouseUp = [this](::TObject*, ::TMouseButton, ::TShiftState, int X, int Y) { StripMouseUp(X, Y); };
    BColor = MakeCtl<TButtonColor>(this, TabColors, "BColor", 8, 146, 90, 25, QStringLiteral("&Color..."));
    BColor->OnClick = [this](::TObject*) { BColorClick(); };
    LTransp = MakeCtl<::TLabel>(this, TabColors, "LTransp", 108, 152, 50, 13, QStringLiteral("&Transp:"));
    TrackTransp = MakeCtl<::TTrackBar>(this, TabColors, "TrackTransp", 160, 144, 130, 30);
    TrackTransp->SetMax(100);
    TrackTransp->SetLineSize(10);
    TrackTransp->SetFrequency(5);
    TrackTransp->OnChange = [this](::TObject*) { TrackTranspChange(); };
    LColorTransp = MakeCtl<::TLabel>(this, TabColors, "LColorTransp", 292, 152, 40, 13, QStringLiteral("0 %"));
    BDeleteColor = MakeCtl<::TSpeedButton>(this, TabColors, "BDeleteColor", 334, 146, 22, 22, QStringLiteral("-"));
    // The control layer's style bits, not the chart font's style numbers.
    BDeleteColor->SetFont(::TFont{QStringLiteral("Tahoma"), 8, clRed, ::fsBold});
    BDeleteColor->OnClick = [this](::TObject*) { BDeleteColorClick(); };
    // The Tag is the index of the selected stop. It must start at -1, since 0 would mean that the
    // first stop is selected.
    BColor->SetTag(-1);

    LBalance = MakeCtl<::TLabel>(this, TabSheet2, "LBalance", 8, 14, 70, 13, QStringLiteral("&Balance:"));
    TBBalance = MakeCtl<::TTrackBar>(this, TabSheet2, "TBBalance", 80, 8, 200, 30);
    TBBalance->SetMax(100);
    TBBalance->SetFrequency(5);
    TBBalance->SetPosition(50);
    TBBalance->OnChange = [this](::TObject*) { TBBalanceChange(); };
    LabelBalance = MakeCtl<::TLabel>(this, TabSheet2, "LabelBalance", 286, 14, 60, 13, QStringLiteral("50 %"));
    GroupRadial = MakeCtl<::TGroupBox>(this, TabSheet2, "GroupRadial", 8, 44, 346, 84, QStringLiteral("Radial offset:"));
    LHoriz = MakeCtl<::TLabel>(this, GroupRadial, "LHoriz", 8, 24, 50, 13, QStringLiteral("&Horiz:"));
    TrackBar1 = MakeCtl<::TTrackBar>(this, GroupRadial, "TrackBar1", 60, 16, 230, 30);
    LRadialX = MakeCtl<::TLabel>(this, GroupRadial, "LRadialX", 296, 24, 40, 13, QStringLiteral("0"));
    LVert = MakeCtl<::TLabel>(this, GroupRadial, "LVert", 8, 56, 50, 13, QStringLiteral("&Vert:"));
    TrackBar2 = MakeCtl<::TTrackBar>(this, GroupRadial, "TrackBar2", 60, 48, 230, 30);
    LRadialY = MakeCtl<::TLabel>(this, GroupRadial, "LRadialY", 296, 56, 40, 13, QStringLiteral("0"));
    for (::TTrackBar* t : {TrackBar1, TrackBar2}) {
        t->SetMin(-300);
        t->SetMax(300);
        t->SetFrequency(50);
    }
    TrackBar1->OnChange = [this](::TObject*) { TrackBar1Change(); };
    TrackBar2->OnChange = [this](::TObject*) { TrackBar2Change(); };
    LAngle = MakeCtl<::TLabel>(this, TabSheet2, "LAngle", 8, 146, 60, 13, QStringLiteral("&Angle:"));
    EAngle = MakeCtl<::TEdit>(this, TabSheet2, "EAngle", 70, 142, 44, 21);
    UDAngle = MakeCtl<::TUpDown>(this, TabSheet2, "UDAngle", 114, 142, 17, 21);
    UDAngle->SetMax(360);
    UDAngle->SetAssociate(EAngle);
    // Listening to the edit catches both typed angles and the arrows of the associated up-down.
    EAngle->OnChange = [this](::TObject*) { UDAngleClick(); };
    TBAngle = MakeCtl<::TTrackBar>(this, TabSheet2, "TBAngle", 140, 136, 200, 30);
    TBAngle->SetMax(360);
    TBAngle->SetFrequency(20);
    TBAngle->OnChange = [this](::TObject*) { TBAngleChange(); };

    Directions = MakeCtl<TChartGalleryPanel>(this, TabDirections, "Directions", 0, 0, 362, 204);
    Directions->SetAlign(alClient);
    Directions->SetNumCols(5);
    Directions->SetNumRows(2);
    Directions->OnChangeChart = [this](::TObject*) { DirectionsChange(); };

    CBSubVisible = MakeCtl<::TCheckBox>(this, TabSheet5, "CBSubVisible", 8, 10, 120, 17, QStringLiteral("&Visible"));
    CBSubVisible->OnClick = [this](::TObject*) { CBSubVisibleClick(); };
    BSubEdit = MakeCtl<TButtonGradient>(this, TabSheet5, "BSubEdit", 8, 34, 110, 25, QStringLiteral("&Edit..."));
    LSubTransp = MakeCtl<::TLabel>(this, TabSheet5, "LSubTransp", 8, 74, 90, 13, QStringLiteral("&Transparency:"));
    SBTransp = MakeCtl<::TScrollBar>(this, TabSheet5, "SBTransp", 100, 72, 200, 17);
    SBTransp->OnChange = [this](::TObject*) { SBTranspChange(); };

    CheckButtonColor(-1);
    OnShow = [this](::TObject*) { FormShow(); };
}

// The show handler is detached first so that it cannot run on a form being torn down, and the
// cells are freed while both panels still exist.
TDuzGradientEditor::~TDuzGradientEditor()
{
    OnShow = nullptr;
    Gallery->FreeAllCharts();
    Directions->FreeAllCharts();
}

// Creates the editor under the parent's owner and embeds it in AParent. AGradient is edited
// directly and not copied, so it must outlive the editor's use.
TDuzGradientEditor* TDuzGradientEditor::InsertForm(TCustomDuzGradient* AGradient, ::TWinControl* AParent)
{
    auto* editor = new TDuzGradientEditor(AParent->Owner(), false, AGradient);
    editor->SetAlign(alClient);
    // Nested deep in a small page, the editor scrolls rather than cut its rows.
    editor->SetAutoScroll(true);
    AddFormTo(editor, AParent, AGradient);
    return editor;
}

// True for the four straight directions; centred, corner, radial and diagonal ones give false.
bool TDuzGradientEditor::IsRectGradient(int Direction)
{
    return Direction == gdTopBottom || Direction == gdBottomTop || Direction == gdLeftRight || Direction == gdRightLeft;
}

// Overwrites the colours, direction and balance of Gradient with a preset; a null gradient or an
// index outside 0 to 17 changes nothing. Index 4, for example, sets balance 4 and gdBottomTop.
// Visibility, angle and radial offsets are not set here.
void TDuzGradientEditor::DefaultGradient(TCustomDuzGradient* Gradient, bool, int Index)
{
    if (!Gradient || Index < 0 || Index >= 18)
        return;
    const Preset& p = kPresets[Index];
    Gradient->Colors();  // made on first use
    // The old stops are reset before the three preset colours go in, so stops the user added do
    // not remain among them.
    Gradient->ResetColors();
    Gradient->SetStartColor(p.start);
    Gradient->SetMidColor(p.middle);
    Gradient->SetEndColor(p.end);
    Gradient->SetDirection(p.direction);
    Gradient->SetBalance(p.balance);
}

// IModified is what lets BCancelClick restore the backup, so a change that does not reach this
// method cannot be cancelled. The listener is optional.
void TDuzGradientEditor::SetModified()
{
    IModified = true;
    if (OnChangedGradient)
        OnChangedGradient(this);
}

// The gradient may have been set directly or only left in Tag; a gradient already in TheGradient
// wins.
void TDuzGradientEditor::FormShow()
{
    CheckFull(IOnlyStart);
    if (!TheGradient)
        TheGradient = TagObject<TCustomDuzGradient>(this);
    RefreshGradient(TheGradient);
    // Cleared after the refresh, so that loading the controls does not count as an edit: from here
    // Cancel has something to undo only once the user changes a value.
    IModified = false;
    if (FirstShow) {
        FirstShow = false;
        DuzTranslateControl(this);
    }
}

// With only the start colour on offer, everything that concerns the end colour is hidden. The flag
// also keeps the colour controls enabled for a hidden gradient; see CheckVisible.
void TDuzGradientEditor::CheckFull(bool IsOnlyStart)
{
    IOnlyStart = IsOnlyStart;
    BEnd->SetVisible(!IsOnlyStart);
    BSwap->SetVisible(!IsOnlyStart);
    CBSameAsEnd->SetVisible(!IsOnlyStart);
}

// Binds the editor to AGradient and can be called again to switch to another one. With null, only
// Tag and TheGradient are cleared, and the controls keep what they showed.
void TDuzGradientEditor::RefreshGradient(TCustomDuzGradient* AGradient)
{
    SettingProps = true;
    SetTag(ObjectToTag(AGradient));
    TheGradient = AGradient;
    if (AGradient) {
        // The snapshot is taken before any control is loaded, so it holds the gradient as it was
        // when it was bound. Each new binding replaces it.
        Backup = std::make_unique<TDuzGradient>();
        Backup->Assign(AGradient);
        BStart->LinkProperty(AGradient, QStringLiteral("StartColor"));
        BMid->LinkProperty(AGradient, QStringLiteral("MidColor"));
        BEnd->LinkProperty(AGradient, QStringLiteral("EndColor"));
        RefreshControls();
        CheckVisible();
        // Must come after CheckVisible, which enables the middle colour by visibility alone; this
        // step then disables it again for centred directions.
        CheckDirection();
        SelectDirection();
        // Starts with the first stop selected.
        CheckButtonColor(0);
    }
    SettingProps = false;
}

// Loads every control from the gradient. It also runs after a preset was applied, when the
// gradient has changed underneath the controls.
void TDuzGradientEditor::RefreshControls()
{
    TCustomDuzGradient* g = TheGradient;
    if (!g)
        return;
    // The previous value is saved and put back, not simply cleared, so the method can run inside a
    // caller that has already raised the guard.
    const bool setting = std::exchange(SettingProps, true);
    TBBalance->SetPosition(g->Balance());
    LabelBalance->SetCaption(FormatFloat(DuzMsg_DefPercentFormat, g->Balance()));
    CBVisible->SetChecked(g->Visible());
    CBDirection->SetItemIndex(int(g->Direction()));
    CBMid->SetChecked(g->MidColor() == clNone);
    TrackBar1->SetPosition(g->RadialX());
    LRadialX->SetCaption(QString::number(g->RadialX()));
    TrackBar2->SetPosition(g->RadialY());
    LRadialY->SetCaption(QString::number(g->RadialY()));
    UDAngle->SetPosition(g->Angle());
    TBAngle->SetPosition(g->Angle());
    CBSameAsEnd->SetChecked(g->StartIsEnd());
    BStart->SetEnabled(!g->StartIsEnd());
    TSubGradient* sub = g->SubGradient();
    BSubEdit->LinkGradient(sub);
    SBTransp->SetPosition(sub->Transparency());
    CBSubVisible->SetChecked(sub->Visible());
    // The guard goes back to the caller's value before SetPreview. Called from GalleryChange it is
    // false, and the preview marks an edit; called from RefreshGradient it is true, and nothing is
    // marked.
    SettingProps = setting;
    SetPreview();
}

// A hidden gradient gets its colour and direction controls disabled, except in start-only mode,
// where they stay usable. The stop strip follows the real visibility in both modes.
void TDuzGradientEditor::CheckVisible()
{
    const bool on = IOnlyStart || (TheGradient && TheGradient->Visible());
    for (::TControl* c : std::initializer_list<::TControl*>{CBDirection, BStart, CBMid, BMid, BEnd, BSwap, Gallery})
        c->SetEnabled(on);
    Draw3D1->SetVisible(TheGradient && TheGradient->Visible());
}

// Matches the controls to the direction: the middle colour is unavailable for the centred, corner
// and radial ones unless the editor is in start-only mode, and the radial offsets are enabled for
// gdRadial alone.
void TDuzGradientEditor::CheckDirection()
{
    if (!TheGradient)
        return;
    const TGradientDirection d = TheGradient->Direction();
    const bool centred = d == gdFromCenter || d == gdFromTopLeft || d == gdFromBottomLeft || d == gdRadial;
    const bool mid = IOnlyStart || (TheGradient->Visible() && !centred);
    CBMid->SetEnabled(mid);
    BMid->SetEnabled(mid);
    const bool radial = d == gdRadial;
    for (::TControl* c : std::initializer_list<::TControl*>{LHoriz, TrackBar1, LRadialX, LVert, TrackBar2, LRadialY})
        c->SetEnabled(radial);
}

// The cell number equals the direction's value. Before the Directions tab is first opened there
// are no cells, and nothing is selected.
void TDuzGradientEditor::SelectDirection()
{
    if (Directions->ChartCount() == 0 || !TheGradient)
        return;
    const int index = int(TheGradient->Direction());
    if (index < Directions->ChartCount())
        Directions->SelectChart(Directions->GetChart(index));
}

// The common last step of an edit: it brings the samples, swatches and strip in line with the
// gradient, then reports the change if the guard is down. With the guard up it only redraws.
void TDuzGradientEditor::SetPreview()
{
    TCustomDuzGradient* g = TheGradient;
    if (!g)
        return;
    const bool setting = std::exchange(SettingProps, true);
    for (int i = 0; i < Directions->ChartCount(); ++i) {
        TDuzGradient* cellGradient = Directions->GetChart(i)->BackWall()->Gradient();
        cellGradient->Assign(g);
        // Assign has just copied the edited gradient's direction and visibility too. Each cell
        // must get its own direction back, and must show even when the edited gradient is hidden.
        cellGradient->SetDirection(TGradientDirection(i));
        cellGradient->SetVisible(true);
    }
    SelectDirection();
    SettingProps = setting;
    for (TButtonColor* b : {BStart, BMid, BEnd})
        b->RefreshSymbol();
    Draw3D1->SetVisible(g->Visible());
    Draw3D1->Invalidate();
    // A preset or a cancelled edit replaces the colour stops: the button links to the stop
    // now at its index (or hides), never to a freed one.
    if (BColor->Tag() >= 0)
        CheckButtonColor(int(BColor->Tag()));
    BColor->RefreshSymbol();
    // By now SettingProps has the caller's value again, so only a change made by the user repaints
    // the chart and counts as modified.
    if (!SettingProps) {
        g->Colors()->Repaint();
        SetModified();
    }
}

void TDuzGradientEditor::CBVisibleClick()
{
    if (SettingProps || !TheGradient)
        return;
    TheGradient->SetVisible(CBVisible->Checked());
    CheckVisible();
    SetPreview();
}

void TDuzGradientEditor::CBDirectionChange()
{
    if (SettingProps || !TheGradient || CBDirection->ItemIndex() < 0)
        return;
    TheGradient->SetDirection(TGradientDirection(CBDirection->ItemIndex()));
    CheckDirection();
    // A direction other than the four straight ones clears the selected preset; a straight one
    // leaves the selection alone.
    if (!IsRectGradient(CBDirection->ItemIndex()))
        Gallery->SelectChart(nullptr);
    SetPreview();
}

// A cell's position is its direction. The selected chart can be null, for instance after the
// selection was cleared, and is ignored then.
void TDuzGradientEditor::DirectionsChange()
{
    if (SettingProps || !TheGradient || !Directions->SelectedChart())
        return;
    const int index = Directions->Charts().IndexOf(Directions->SelectedChart());
    TheGradient->SetDirection(TGradientDirection(index));
    // Without the guard, setting the combo box could run CBDirectionChange for a direction that is
    // already applied.
    const bool setting = std::exchange(SettingProps, true);
    CBDirection->SetItemIndex(index);
    SettingProps = setting;
    // The edit is marked here directly because SetPreview is not called: the cells already show
    // every direction.
    SetModified();
    CheckDirection();
}

void TDuzGradientEditor::BSwapClick()
{
    if (!TheGradient)
        return;
    // The start colour is kept aside because the next line overwrites it.
    const TColor start = TheGradient->StartColor();
    TheGradient->SetStartColor(TheGradient->EndColor());
    TheGradient->SetEndColor(start);
    SetPreview();
}

// Ticking the box removes the middle colour by setting clNone; clearing it brings a middle colour
// back.
void TDuzGradientEditor::CBMidClick()
{
    if (SettingProps || !TheGradient)
        return;
    if (CBMid->Checked()) {
        TheGradient->SetMidColor(clNone);
    } else {
        TheGradient->UseMiddleColor();
        // If UseMiddleColor still leaves none, white is used, so that an unticked box goes with a
        // real middle colour.
        if (TheGradient->MidColor() == clNone)
            TheGradient->SetMidColor(0xFFFFFF);
    }
    SetPreview();
}

// The button is linked to MidColor, so only the box has to catch up: once a colour is chosen, "No
// Middle" is cleared.
void TDuzGradientEditor::BMidClick()
{
    if (!TheGradient)
        return;
    // The guard stops CBMidClick from answering this change and replacing the colour just chosen.
    const bool setting = std::exchange(SettingProps, true);
    CBMid->SetChecked(TheGradient->MidColor() == clNone);
    SettingProps = setting;
    SetPreview();
}

void TDuzGradientEditor::BStartEndClick()
{
    SetPreview();
}

// The start button is disabled while the start follows the end colour, as RefreshControls also
// does when loading.
void TDuzGradientEditor::CBSameAsEndClick()
{
    if (SettingProps || !TheGradient)
        return;
    TheGradient->SetStartIsEnd(CBSameAsEnd->Checked());
    BStart->SetEnabled(!CBSameAsEnd->Checked());
    // Cancel must also undo this.
    SetModified();
}

void TDuzGradientEditor::TBBalanceChange()
{
    if (!SettingProps && TheGradient) {
        SetModified();
        TheGradient->SetBalance(TBBalance->Position());
    }
    // Outside the guard on purpose: the percentage must follow the bar also when code moves it.
    LabelBalance->SetCaption(FormatFloat(DuzMsg_DefPercentFormat, TBBalance->Position()));
}

void TDuzGradientEditor::TrackBar1Change()
{
    if (SettingProps || !TheGradient)
        return;
    SetModified();
    TheGradient->SetRadialX(TrackBar1->Position());
    // The text is read back from the gradient, so it shows the value actually stored.
    // RefreshControls writes this label itself, since the guard returns early here.
    LRadialX->SetCaption(QString::number(TheGradient->RadialX()));
}

void TDuzGradientEditor::TrackBar2Change()
{
    if (SettingProps || !TheGradient)
        return;
    SetModified();
    TheGradient->SetRadialY(TrackBar2->Position());
    LRadialY->SetCaption(QString::number(TheGradient->RadialY()));
}

// Showing() rejects changes the edit reports before the form is on screen, which would otherwise
// overwrite the gradient's angle while the controls are being set up.
void TDuzGradientEditor::UDAngleClick()
{
    if (SettingProps || !TheGradient || !Showing())
        return;
    TheGradient->SetAngle(UDAngle->Position());
    // The angle has two controls that mirror each other. The guard keeps the track bar's handler
    // from applying the same angle again and reporting a second edit.
    const bool setting = std::exchange(SettingProps, true);
    TBAngle->SetPosition(UDAngle->Position());
    SettingProps = setting;
    SetModified();
}

// The counterpart of UDAngleClick: the bar is the source here and the up-down follows, under the
// same guard.
void TDuzGradientEditor::TBAngleChange()
{
    if (SettingProps || !TheGradient || !Showing())
        return;
    TheGradient->SetAngle(TBAngle->Position());
    const bool setting = std::exchange(SettingProps, true);
    UDAngle->SetPosition(TBAngle->Position());
    SettingProps = setting;
    SetModified();
}

void TDuzGradientEditor::CBSubVisibleClick()
{
    if (SettingProps || !TheGradient)
        return;
    TheGradient->SubGradient()->SetVisible(CBSubVisible->Checked());
    // The swatch shows and outlines the sub-gradient by its visibility.
    BSubEdit->RefreshSymbol();
    // Cancel must also undo this.
    SetModified();
}

void TDuzGradientEditor::SBTranspChange()
{
    if (SettingProps || !TheGradient)
        return;
    TheGradient->SubGradient()->SetTransparency(SBTransp->Position());
    // Cancel must also undo this.
    SetModified();
}

// Applies the preset whose number is the position of the selected cell. Selections made by code
// are kept out by the guard, and a cleared selection by the null test.
void TDuzGradientEditor::GalleryChange()
{
    if (SettingProps || !TheGradient || !Gallery->SelectedChart())
        return;
    DefaultGradient(TheGradient, IsRectGradient(int(TheGradient->Direction())),
                    Gallery->Charts().IndexOf(Gallery->SelectedChart()));
    // The refill's preview marks the editor modified.
    RefreshControls();
}

// Builds the ten direction samples on the first call and returns at once on later ones. The order
// of creation matters, because SelectDirection and DirectionsChange use the cell's position as the
// direction.
void TDuzGradientEditor::FillDirections()
{
    if (Directions->ChartCount() > 0)
        return;
    Directions->ICreating = true;
    for (int i = 0; i < 10; ++i) {
        auto cell = gradientCell();
        cell->BackWall()->Gradient()->SetDirection(TGradientDirection(i));
        cell->SetHint(QString::fromLatin1(kDirectionNames[i]));
        cell->SetShowHint(true);
        addGradientCell(Directions, std::move(cell));
    }
    Directions->ICreating = false;
    Directions->ResizeCharts();
    DuzTranslateControl(Directions);
    // The new cells get the edited gradient's colours through SetPreview; the guard keeps opening
    // a tab from counting as an edit.
    const bool setting = std::exchange(SettingProps, true);
    SetPreview();
    SettingProps = setting;
}

// Builds one cell for each preset on the first call only. The presets go into the cells' own
// gradients, so the edited one is not touched.
void TDuzGradientEditor::FillGallery()
{
    if (Gallery->ChartCount() > 0)
        return;
    // Adding cells and clearing the selection may raise GalleryChange, which would put a preset on
    // the edited gradient if the guard were down.
    const bool setting = std::exchange(SettingProps, true);
    Gallery->ICreating = true;
    for (int i = 0; i < 18; ++i) {
        auto cell = gradientCell();
        DefaultGradient(cell->BackWall()->Gradient(), true, i);
        addGradientCell(Gallery, std::move(cell));
    }
    Gallery->ICreating = false;
    Gallery->ResizeCharts();
    // Leaves no preset selected, since the gradient being edited need not match any of them.
    Gallery->SelectChart(nullptr);
    SettingProps = setting;
}

// Filling waits until a tab is opened, so showing the editor does not pay for 28 small charts.
void TDuzGradientEditor::PageControl1Change()
{
    if (PageControl1->ActivePage() == TabDirections)
        FillDirections();
    else if (PageControl1->ActivePage() == TabGallery)
        FillGallery();
}

// The gradient was edited live, so cancelling means copying the backup over it and announcing the
// change. An untouched gradient is left alone and raises no notification.
void TDuzGradientEditor::BCancelClick()
{
    if (IModified && TheGradient && Backup) {
        TheGradient->Assign(Backup.get());
        TheGradient->DoChanged();
    }
    SetModalResult(mrCancel);
}

// --- colour stops -------------------------------------------------------------------------

::TRect TDuzGradientEditor::StripRect() const
{
    // Leaves 12 pixels at each side so that markers at both ends fit. With the control 346 wide,
    // the strip is min(334, 322) = 322 wide and runs from 12 to 334; it never gets narrower than
    // one pixel, which keeps the divisions by its width valid.
    const int width = std::min(334, Draw3D1->Width() - 24);
    return ::Rect(12, 6, 12 + std::max(1, width), 30);
}

::TRect TDuzGradientEditor::MarkerRect(int Index) const
{
    const ::TRect strip = StripRect();
    const double offset = stopAt(TheGradient, Index)->Offset();
    // The marker is centred under the stop's place on the strip. With a strip from 12 to 334,
    // offset 0.5 gives x = 12 + 161 = 173, and the marker spans 170 to 176 across and 31 to 37
    // down.
    const int x = strip.Left + int(std::nearbyint(strip.Width() * offset));
    const int bottom = strip.Bottom;
    return ::Rect(x - 3, bottom + 1, x + 3, bottom + 7);
}

// Returns the first stop whose marker holds the point, or -1. Where markers overlap, the lower
// index wins.
int TDuzGradientEditor::PointInColor(int X, int Y) const
{
    if (!TheGradient)
        return -1;
    for (int i = 0; i < TheGradient->Colors()->Count(); ++i) {
        // The right and bottom edges count as hits, since the outline that PaintStrip draws covers
        // them too.
        const ::TRect r = MarkerRect(i);
        if (X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom)
            return i;
    }
    return -1;
}

// Selects a stop for the colour button, transparency bar and delete button. An index of -1, one
// past the last stop or a missing gradient clears the selection and hides them all. It must run
// again whenever stops are replaced or removed, because the button is linked to the stop object
// itself.
void TDuzGradientEditor::CheckButtonColor(int Index)
{
    const bool visible = Index != -1 && TheGradient && Index < TheGradient->Colors()->Count();
    for (::TControl* c : std::initializer_list<::TControl*>{BColor, TrackTransp, LTransp, LColorTransp})
        c->SetVisible(visible);
    if (visible) {
        TDuzGradientColor* stop = stopAt(TheGradient, Index);
        BColor->SetTag(Index);
        BColor->LinkProperty(stop, QStringLiteral("Color"));
        // Moving the bar to the stop's value must not pass for the user's change in
        // TrackTranspChange.
        const bool setting = std::exchange(SettingProps, true);
        TrackTransp->SetPosition(stop->Transparency());
        SettingProps = setting;
        LColorTransp->SetCaption(QStringLiteral("%1 %").arg(stop->Transparency()));
        const int count = TheGradient->Colors()->Count();
        // With three stops or fewer only an inner one can be deleted, with four or more any of
        // them. Of three stops just index 1 qualifies, and of two none, so the button leaves at
        // least two.
        BDeleteColor->SetVisible(count > 3 || (Index != 0 && Index != count - 1));
    } else {
        // Unlinking matters as much as hiding: the button must not keep pointing at a stop that
        // may be gone.
        BColor->SetTag(-1);
        BColor->LinkProperty(nullptr, QString());
        BDeleteColor->SetVisible(false);
    }
    Draw3D1->Invalidate();
}

bool TDuzGradientEditor::InStrip(int X, int Y) const
{
    const ::TRect strip = StripRect();
    return X >= strip.Left && X < strip.Right && Y >= strip.Top && Y < strip.Bottom;
}

// The strip is a control of its own over the box that holds the markers: a press on it
// leaves the selection alone and adds a stop where the button comes up, the box's own
// press selects the stop under it (none away from the markers) and drags it.
void TDuzGradientEditor::StripMouseDown(int X, int Y)
{
    // Remembered until the button comes up, so that StripMouseUp knows the press began on the
    // strip, wherever the release happens.
    FStripPressed = InStrip(X, Y);
    if (FStripPressed)
        return;
    IDragging = PointInColor(X, Y);
    CheckButtonColor(IDragging);
    Draw3D1->Invalidate();
}

void TDuzGradientEditor::StripMouseMove(int X, int Y)
{
    if (!TheGradient)
        return;
    const int count = TheGradient->Colors()->Count();
    // The first and last stops can be selected but not dragged; they stay at their places.
    if (IDragging > 0 && IDragging < count - 1) {
        const ::TRect strip = StripRect();
        // The pointer may leave the strip during a drag, so the offset is clamped. On a strip from
        // 12 to 334, X = 173 gives 161 / 322 = 0.5, and X = 5 gives 0.
        stopAt(TheGradient, IDragging)->SetOffset(std::clamp(double(X - strip.Left) / strip.Width(), 0.0, 1.0));
        SetPreview();
    }
    // The strip shows its cross (also while a press on it lasts); the box the hand over a
    // marker, else the arrow.
    const bool strip = FStripPressed || (IDragging == -1 && InStrip(X, Y));
    Draw3D1->SetCursor(strip ? crCross : PointInColor(X, Y) != -1 ? crHandPoint : crDefault);
}

// Ends a drag, or adds a stop if the press began on the strip. The stop goes where the button is
// released, clamped to the strip's ends, so a press can be moved before it counts.
void TDuzGradientEditor::StripMouseUp(int X, int)
{
    const bool onStrip = std::exchange(FStripPressed, false);
    if (!onStrip) {
        IDragging = -1;
        return;
    }
    if (!TheGradient)
        return;
    const ::TRect strip = StripRect();
    const double offset = std::clamp(double(X - strip.Left) / strip.Width(), 0.0, 1.0);
    TDuzGradientColor* added = TheGradient->Colors()->Add(offset, 0x008000, 0);
    // The index is asked from the new stop rather than assumed to be the last, and the stop is
    // selected at once so that its colour can be changed.
    CheckButtonColor(added->Index());
    SetPreview();
}

void TDuzGradientEditor::BColorClick()
{
    SetPreview();
}

// Only the selected stop changes, found through the Tag. The test for a negative Tag is needed
// because stopAt does not check its index.
void TDuzGradientEditor::TrackTranspChange()
{
    if (SettingProps || !TheGradient || BColor->Tag() < 0)
        return;
    stopAt(TheGradient, int(BColor->Tag()))->SetTransparency(TrackTransp->Position());
    LColorTransp->SetCaption(QStringLiteral("%1 %").arg(TrackTransp->Position()));
    SetPreview();
}

void TDuzGradientEditor::BDeleteColorClick()
{
    if (!TheGradient || BColor->Tag() < 0)
        return;
    TheGradient->Colors()->Delete(int(BColor->Tag()));
    // The selection is cleared before SetPreview, which refreshes BColor: the button must not read
    // the stop just deleted.
    CheckButtonColor(-1);
    SetPreview();
}

// Draws the stops as a plain left-to-right blend whatever the gradient's direction, because the
// strip is for placing stops and not for showing the final look.
void TDuzGradientEditor::PaintStrip(QPainter* Painter)
{
    if (!TheGradient)
        return;
    const ::TRect r = StripRect();
    const QRect strip(r.Left, r.Top, r.Width(), r.Height());
    QLinearGradient fill(strip.topLeft(), strip.topRight());
    TDuzGradientColors* colors = TheGradient->Colors();
    for (int i = 0; i < colors->Count(); ++i) {
        const TDuzGradientColor* stop = stopAt(TheGradient, i);
        // Qt accepts positions from 0 to 1 only and ignores others, so the offset is clamped.
        fill.setColorAt(std::clamp(stop->Offset(), 0.0, 1.0), qColour(stop->Color(), stop->Transparency()));
    }
    // White goes underneath first, so that transparent stops have a defined background to show
    // through to.
    Painter->fillRect(strip, QColor(Qt::white));
    Painter->fillRect(strip, fill);
    Painter->setPen(QColor(0x80, 0x80, 0x80));
    // Qt's outline reaches one pixel beyond the rectangle's width and height, so it is drawn one
    // smaller to stay on the strip.
    Painter->drawRect(strip.adjusted(0, 0, -1, -1));
    // Markers are outlines only: the strip above shows each stop's colour.
    Painter->setBrush(Qt::NoBrush);
    for (int i = 0; i < colors->Count(); ++i) {
        const ::TRect m = MarkerRect(i);
        // The selected stop's marker is red; with a Tag of -1 no index matches and all stay black.
        Painter->setPen(i == BColor->Tag() ? QColor(0xFF, 0, 0) : QColor(Qt::black));
        Painter->drawRect(QRect(m.Left, m.Top, m.Width(), m.Height()));
    }
}

// --- creation and the modal editor ----------------------------------------------------------

TDuzGradientEditor* CreateGradientEditor(::TComponent* AOwner, TCustomDuzGradient* AGradient, bool OnlyStart,
                                         bool HideVisible)
{
    // Everything is set before the form is shown, because FormShow reads TheGradient and
    // IOnlyStart. The caller decides how the form is shown and freed.
    auto* editor = DuzCreateForm<TDuzGradientEditor>(AOwner);
    editor->SetTag(ObjectToTag(AGradient));
    editor->TheGradient = AGradient;
    editor->IOnlyStart = OnlyStart;
    if (HideVisible)
        editor->CBVisible->Hide();
    return editor;
}

// Shows the editor as a modal dialog and returns true only for OK. The gradient already carries
// the edits by then; with Cancel, BCancelClick has put the backup back.
bool EditDuzGradient(::TComponent* AOwner, TCustomDuzGradient* AGradient, bool OnlyStart, bool HideVisible)
{
    std::unique_ptr<TDuzGradientEditor> editor(CreateGradientEditor(AOwner, AGradient, OnlyStart, HideVisible));
    // The unique_ptr deletes the form, so the form is taken out of its owner's list first and has
    // a single owner.
    if (editor->Owner())
        editor->Owner()->RemoveComponent(editor.get());
    return editor->ShowModal() == mrOk;
}

// --- TButtonGradient ----------------------------------------------------------------------

TButtonGradient::TButtonGradient(::TComponent* AOwner) : TEditorButton(AOwner) {}

// Links the gradient object itself, not one of its colours; Gradient() gets it back from
// Instance().
void TButtonGradient::LinkGradient(TCustomDuzGradient* AGradient)
{
    LinkProperty(AGradient, QString());
}

// Null when nothing is linked or when the linked object is not a gradient, and IsLinked then
// reports false.
TCustomDuzGradient* TButtonGradient::Gradient() const
{
    return dynamic_cast<TCustomDuzGradient*>(Instance());
}

bool TButtonGradient::IsLinked() const
{
    return Gradient();
}

::TForm* TButtonGradient::CreateEditor()
{
    // The form is created with the button as its owner, and its Visible box stays available.
    return CreateGradientEditor(this, Gradient(), OnlyStart, false);
}

// Paints the linked gradient into the button's symbol area through a temporary chart canvas set
// over the button's own, then outlines it: black for a visible gradient, grey for a hidden one.
// Without a gradient nothing is drawn.
void TButtonGradient::DrawSymbol(TCanvas* Canvas)
{
    TCustomDuzGradient* g = Gradient();
    if (!g)
        return;
    const TRect r = SymbolRectangle();
    // The chart canvas paints the gradient as a chart would: every direction, angle,
    // balance, radial offset and sub-gradient.
    TDuzCanvas3D canvas;
    // Drawing goes straight to the button's canvas, with no buffer in between that would have to
    // be copied over.
    canvas.SetUseBuffer(false);
    canvas.SetCanvas(Canvas);
    // A hidden gradient fills with the picture's own background: the swatch stays empty
    // in its grey outline.
    canvas.Brush()->SetColor(Canvas->Brush()->Color());
    canvas.Brush()->SetStyle(bsSolid);
    g->Draw(&canvas, r);
    const bool visible = canvas.Gradient()->Visible();
    // The borrowed canvas is detached before the outline is drawn and before the temporary one
    // goes out of scope. The visibility is read earlier, while the canvas is still in use.
    canvas.SetCanvas(nullptr);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(visible ? clBlack : TColor(0x808080));
    // A clear brush makes Rectangle draw the outline only; a solid one would cover the swatch.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

}  // namespace duz

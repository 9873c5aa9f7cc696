/*
 * Shows a contour series on a set of pages and writes each change straight back to it. The
 * constructor builds the controls and attaches the handlers, and FormShow then takes the series
 * from the form's tag and fills the controls. CreatingForm is the shared guard: while it is true,
 * most handlers do nothing, so filling a control does not count as an edit. The level controls act
 * on whichever level the index edit shows, and SetLevel refills them whenever that level or the
 * set of levels changes. The three pen pages get their editors when they are first opened.
 */
#include "chart/editors/series/ContourEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/Contour.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Shape.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <utility>

namespace duz {

// Contour is null and CreatingForm true until FormShow runs, so events raised while the controls
// are being built and given their limits do not reach a series.
TContourSeriesEditor::TContourSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ContourSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 420, 230, true);
    // Opened alone, it opens in the middle of the screen.
    SetPosition(poScreenCenter);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabSheet2 = MakeSheet(this, PageControl1, "TabSheet2", "Levels");
    TabSheet3 = MakeSheet(this, PageControl1, "TabSheet3", "Marks");
    TabPointer = MakeSheet(this, PageControl1, "TabPointer", "Pointer");
    TabSheet4 = MakeSheet(this, PageControl1, "TabSheet4", "Position");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabFrame = MakeSheet(this, PageControl1, "TabFrame", "Frame");
    TabCellsPen = MakeSheet(this, PageControl1, "TabCellsPen", "Cells Border");

    // Options
    CBColorEach = MakeCtl<::TCheckBox>(this, TabSheet1, "CBColorEach", 8, 10, 130, 17, QStringLiteral("&Color Each"));
    CBSmooth = MakeCtl<::TCheckBox>(this, TabSheet1, "CBSmooth", 8, 34, 130, 17, QStringLiteral("&Smooth"));
    CBInterpolate =
        MakeCtl<::TCheckBox>(this, TabSheet1, "CBInterpolate", 24, 56, 130, 17, QStringLiteral("&Interpolate"));
    CBFill = MakeCtl<::TCheckBox>(this, TabSheet1, "CBFill", 8, 80, 130, 17, QStringLiteral("&Filled"));
    Label7 = MakeLabelFor(this, TabSheet1, "Label7", 8, 108, "&Transparency:");
    TBTransp = MakeCtl<::TTrackBar>(this, TabSheet1, "TBTransp", 8, 124, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label7->SetFocusControl(TBTransp);

    // Levels
    CBAutoLevels = MakeCtl<::TCheckBox>(this, TabSheet2, "CBAutoLevels", 8, 10, 100, 17, QStringLiteral("&Automatic"));
    Label1 = MakeLabelFor(this, TabSheet2, "Label1", 120, 12, "&Number:");
    // MakeUpDownEdit returns the up-down and sets SENum through its last argument, so the label
    // can be tied to SENum only after this call. The number of levels runs from 1 to 150.
    UDNum = MakeUpDownEdit(this, TabSheet2, "SENum", "UDNum", 176, 8, 1, 150, SENum);
    Label1->SetFocusControl(SENum);
    SBAdd = MakeCtl<::TButton>(this, TabSheet2, "SBAdd", 240, 8, 22, 21, QStringLiteral("+"));
    GroupBox1 = MakeCtl<::TGroupBox>(this, TabSheet2, "GroupBox1", 8, 36, 400, 160, QStringLiteral("Level:"));
    Label2 = MakeLabelFor(this, GroupBox1, "Label2", 10, 24, "&Index:");
    // The range is 0 to 0 for now; FormShow and NumberChange set the real upper limit from the
    // number of levels.
    UDLevel = MakeUpDownEdit(this, GroupBox1, "ELevel", "UDLevel", 60, 20, 0, 0, ELevel);
    Label2->SetFocusControl(ELevel);
    SBLevel = MakeCtl<::TScrollBar>(this, GroupBox1, "SBLevel", 130, 22, 150, 17);
    SHColor = MakeCtl<::TShape>(this, GroupBox1, "SHColor", 288, 18, 38, 25);
    SHColor->SetCursor(crHandPoint);
    CBEmpty = MakeCtl<::TCheckBox>(this, GroupBox1, "CBEmpty", 332, 22, 64, 17, QStringLiteral("&Empty"));
    Label3 = MakeLabelFor(this, GroupBox1, "Label3", 10, 58, "&Up to Value:");
    EValue = MakeCtl<::TEdit>(this, GroupBox1, "EValue", 96, 54, 90, 21);
    Label3->SetFocusControl(EValue);
    Label4 = MakeLabelFor(this, GroupBox1, "Label4", 10, 90, "&Text:");
    EText = MakeCtl<::TEdit>(this, GroupBox1, "EText", 96, 86, 150, 21);
    Label4->SetFocusControl(EText);
    BLevelPen = MakeCtl<TButtonPen>(this, GroupBox1, "BLevelPen", 204, 52, 90, 25, QStringLiteral("P&en..."));
    cbDefaultPen = MakeCtl<::TCheckBox>(this, GroupBox1, "cbDefaultPen", 304, 56, 80, 17, QStringLiteral("&Default"));
    Label9 = MakeLabelFor(this, GroupBox1, "Label9", 10, 124, "Segments:");
    LSegmentCount = MakeCtl<::TLabel>(this, GroupBox1, "LSegmentCount", 96, 124, 60, 13, QStringLiteral("0"));

    // Marks
    CBMarks = MakeCtl<::TCheckBox>(this, TabSheet3, "CBMarks", 8, 10, 120, 17, QStringLiteral("&Visible"));
    CBMarksSegments =
        MakeCtl<::TCheckBox>(this, TabSheet3, "CBMarksSegments", 8, 34, 120, 17, QStringLiteral("At &segments"));
    CBMarksColor =
        MakeCtl<::TCheckBox>(this, TabSheet3, "CBMarksColor", 8, 58, 140, 17, QStringLiteral("&Font Color level"));
    BMarksColor = MakeCtl<TButtonColor>(this, TabSheet3, "BMarksColor", 156, 54, 90, 25, QStringLiteral("&Color..."));
    Label5 = MakeLabelFor(this, TabSheet3, "Label5", 8, 92, "&Density:");
    UDDensity = MakeUpDownEdit(this, TabSheet3, "Edit1", "UDDensity", 72, 88, 1, 1000, Edit1);
    Label5->SetFocusControl(Edit1);
    Label6 = MakeLabelFor(this, TabSheet3, "Label6", 8, 122, "&Margin:");
    UDMargin = MakeUpDownEdit(this, TabSheet3, "Edit2", "UDMargin", 72, 118, -100, 10000, Edit2);
    Label6->SetFocusControl(Edit2);
    CBOverlap = MakeCtl<::TCheckBox>(this, TabSheet3, "CBOverlap", 8, 150, 120, 17, QStringLiteral("Anti overlap"));

    // Position
    Label8 = MakeLabelFor(this, TabSheet4, "Label8", 8, 12, "&Vertical Position:");
    SEYPos = MakeCtl<::TEdit>(this, TabSheet4, "SEYPos", 120, 8, 150, 21);
    Label8->SetFocusControl(SEYPos);
    CBYPosLevel =
        MakeCtl<::TCheckBox>(this, TabSheet4, "CBYPosLevel", 8, 40, 140, 17, QStringLiteral("Levels p&osition"));
    CBBottom = MakeCtl<::TCheckBox>(this, TabSheet4, "CBBottom", 8, 64, 140, 17, QStringLiteral("At Bottom"));
    PageControl1->SetActivePage(TabSheet1);

    // Wraps an action so that it runs only with a series present and outside a fill. Code that
    // sets a control without meaning an edit sets CreatingForm first. Handlers attached without
    // this wrapper have to make their own checks.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!CreatingForm && Contour)
                apply();
        };
    };
    CBColorEach->OnClick = bound([this] { CBColorEachClick(); });
    // Interpolation is offered only while smoothing is on; FormShow sets the same enabled state.
    CBSmooth->OnClick = bound([this] {
        Contour->Smoothing()->SetActive(CBSmooth->Checked());
        CBInterpolate->SetEnabled(CBSmooth->Checked());
    });
    CBInterpolate->OnClick = bound([this] { Contour->Smoothing()->SetInterpolate(CBInterpolate->Checked()); });
    CBFill->OnClick = bound([this] { Contour->SetFilled(CBFill->Checked()); });
    // Besides the usual guard, this waits until the form is showing before it writes the
    // transparency.
    TBTransp->OnChange = bound([this] {
        if (FormShowing(this))
            Contour->SetTransparency(TBTransp->Position());
    });
    CBAutoLevels->OnClick = bound([this] { CBAutoLevelsClick(); });
    SENum->OnChange = bound([this] { NumberChange(); });
    // Only moves the up-down by one, say from 10 to 11. The series gets the new number through the
    // paired edit, whose handler is NumberChange.
    SBAdd->OnClick = [this](::TObject*) { UDNum->SetPosition(UDNum->Position() + 1); };
    // With no levels at all there is nothing to switch to, so the controls stay as the last
    // SetLevel left them.
    ELevel->OnChange = bound([this] {
        if (Contour->Levels()->Count() > 0)
            SetLevel();
    });
    // The scroll bar moves the up-down, and the paired edit then brings up the level through
    // SetLevel. SetLevel sets the scroll bar in turn, but holds CreatingForm while doing so, which
    // keeps the edit's handler from starting the round again.
    SBLevel->OnChange = [this](::TObject*) { UDLevel->SetPosition(SBLevel->Position()); };
    // Needs no wrapper, because SHColorMouseUp stops when CurrentLevel finds no series or no
    // level.
    SHColor->OnMouseUp = [this](::TObject*, TMouseButton, TShiftState, int, int) { SHColorMouseUp(); };
    CBEmpty->OnClick = [this](::TObject*) { CBEmptyClick(); };
    EValue->OnChange = bound([this] { EValueChange(); });
    EText->OnChange = bound([this] { ETextChange(); });
    cbDefaultPen->OnClick = bound([this] { CbDefaultPenClick(); });
    BLevelPen->OnClick = [this](::TObject*) { BLevelPenClick(); };
    CBMarks->OnClick = bound([this] { Contour->ContourMarks()->SetVisible(CBMarks->Checked()); });
    CBMarksSegments->OnClick = bound([this] { Contour->ContourMarks()->SetAtSegments(CBMarksSegments->Checked()); });
    // A fixed font colour has no use while the marks take the colour of their level, so the button
    // is enabled only when this box is clear.
    CBMarksColor->OnClick = bound([this] {
        Contour->ContourMarks()->SetColorLevel(CBMarksColor->Checked());
        BMarksColor->SetEnabled(!CBMarksColor->Checked());
    });
    CBOverlap->OnClick = bound([this] { Contour->ContourMarks()->SetAntiOverlap(CBOverlap->Checked()); });
    // Tests the series but not CreatingForm, so when FormShow sets the up-down the density can
    // pass through here as well.
    Edit1->OnChange = [this](::TObject*) {
        if (Contour)
            Contour->ContourMarks()->SetDensity(UDDensity->Position());
    };
    Edit2->OnChange = [this](::TObject*) {
        if (Contour)
            Contour->ContourMarks()->SetMargin(UDMargin->Position());
    };
    // The typed position and the levels' own positions are alternatives, so the edit is disabled
    // while this box is checked.
    CBYPosLevel->OnClick = bound([this] {
        Contour->SetYPositionLevel(CBYPosLevel->Checked());
        SEYPos->SetEnabled(!CBYPosLevel->Checked());
    });
    SEYPos->OnChange = bound([this] { SEYPosChange(); });
    // Works in one direction only: checking moves the plane to the lowest value and then locks the
    // box. CheckBottom unlocks it once a different position has been typed.
    CBBottom->OnClick = bound([this] {
        if (!CBBottom->Checked())
            return;
        Contour->SetYPosition(Contour->MinYValue());
        CBBottom->SetEnabled(false);
    });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Can run more than once, so the steps that add pages or editors first test whether they are
// already there. Without a series in the tag it returns before touching a control or CreatingForm.
void TContourSeriesEditor::FormShow()
{
    Contour = TagObject<TContourSeries>(this);
    if (!Contour)
        return;
    CreatingForm = true;
    // Has to come before the level count is read, so that the limits and SetLevel below work with
    // any levels this call creates.
    Contour->TryCreateLevels();
    CBColorEach->SetChecked(Contour->ColorEachPoint());
    CBYPosLevel->SetChecked(Contour->YPositionLevel());
    SEYPos->SetEnabled(!Contour->YPositionLevel());
    SEYPos->SetText(FloatToStr(Contour->YPosition()));
    CheckBottom();

    CBAutoLevels->SetChecked(Contour->AutomaticLevels());
    UDNum->SetPosition(Contour->NumLevels());
    // Indexes start at 0, so 10 levels give an upper limit of 9. With no levels the limit stays at
    // 0 instead of becoming -1.
    UDLevel->SetMax(std::max(0, Contour->NumLevels() - 1));
    SBLevel->SetMax(std::max(0, Contour->NumLevels() - 1));

    CBSmooth->SetChecked(Contour->Smoothing()->Active());
    CBInterpolate->SetChecked(Contour->Smoothing()->Interpolate());
    CBInterpolate->SetEnabled(Contour->Smoothing()->Active());
    CBFill->SetChecked(Contour->Filled());
    TContourMarks* marks = Contour->ContourMarks();
    CBMarks->SetChecked(marks->Visible());
    CBMarksSegments->SetChecked(marks->AtSegments());
    CBMarksColor->SetChecked(marks->ColorLevel());
    UDDensity->SetPosition(marks->Density());
    UDMargin->SetPosition(marks->Margin());
    CBOverlap->SetChecked(marks->AntiOverlap());
    TBTransp->SetPosition(Contour->Transparency());

    // The button edits the font of the series' Marks, while the other boxes on this page write to
    // ContourMarks.
    BMarksColor->LinkProperty(Contour->Marks()->Font(), QStringLiteral("Color"));
    BMarksColor->SetEnabled(!marks->ColorLevel());
    // The number of levels and the colour-each choice feed the automatic levels, so their controls
    // are enabled only in that mode. CBAutoLevelsClick keeps the same three in step later.
    const bool automatic = Contour->AutomaticLevels();
    SENum->SetEnabled(automatic);
    UDNum->SetEnabled(automatic);
    CBColorEach->SetEnabled(automatic);

    // An empty page means the pointer editor has not been inserted yet; a second show finds it
    // there and skips this.
    if (TabPointer->ControlCount() == 0)
        TSeriesPointerEditor::InsertForm(Contour->Pointer(), TabPointer);
    // The Grid 3D page goes into this form's parent, so it is left out when the editor is opened
    // alone.
    if (!Grid3DForm && Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Contour));
    // Runs while CreatingForm is still true. SetLevel restores the value it found, so the guard is
    // lifted only by the line after it.
    SetLevel();
    CreatingForm = false;
    // The page already in front raises no change event of its own, so its pen editor, if it needs
    // one, is requested here.
    PageControl1Change();
}

// Text that is not a whole number, such as an empty edit, falls back to the up-down's position,
// while " 3 " is trimmed and read as 3. The result is not checked against the number of levels;
// CurrentLevel does that.
int TContourSeriesEditor::ShownIndex() const
{
    // The edit, not the up-down: after the number of levels went down it may show an index
    // past the last level, which then has no controls.
    bool ok = false;
    const int typed = ELevel->Text().trimmed().toInt(&ok);
    return ok ? typed : UDLevel->Position();
}

// Gives null for a missing series, a negative index or one past the end, so callers need just one
// test. With 5 levels, index 4 is the last level and index 5 gives null. The level is looked up
// again on each call, because the set of levels can be rebuilt between two events.
TContourLevel* TContourSeriesEditor::CurrentLevel() const
{
    if (!Contour)
        return nullptr;
    const int index = ShownIndex();
    return index >= 0 && index < Contour->Levels()->Count() ? Contour->Levels()->Get(index) : nullptr;
}

// clNone counts as a colour of the level's own and is returned as it is, so callers must be ready
// for it. A level left at clDefault shows white when the series has no chart.
TColor TContourSeriesEditor::VisualColor(const TContourLevel* Level) const
{
    if (Level->Color() != clDefault)
        return Level->Color();
    TCustomAxisPanel* chart = Contour ? Contour->ParentChart() : nullptr;
    return chart ? chart->GetDefaultColor(Level->Index()) : clWhite;
}

// An empty level gets a clear brush and no colour. Otherwise the mask keeps the low three bytes,
// so 0x02112233 becomes 0x112233.
void TContourSeriesEditor::ShowLevelColor(TContourLevel* Level)
{
    const TColor colour = VisualColor(Level);
    SHColor->SetBrushClear(colour == clNone);
    if (colour != clNone)
        SHColor->SetBrushColor(colour & 0xFFFFFF);
}

// Fills the controls under CreatingForm so that their handlers do not write the shown values back
// to the level. Call it after anything that changes the levels or the index, since the pen button
// stays linked to one level's pen until it is linked again here.
void TContourSeriesEditor::SetLevel()
{
    // The earlier value is put back at the end instead of false, because FormShow calls this in
    // the middle of its own fill and still needs the guard afterwards.
    const bool creating = std::exchange(CreatingForm, true);
    TContourLevel* level = CurrentLevel();
    const bool valid = level != nullptr;
    // Empty stays enabled: without a level its click does nothing.
    for (::TControl* c : std::initializer_list<::TControl*>{ELevel, UDLevel, EValue, BLevelPen, cbDefaultPen, SHColor,
                                                            SBLevel, EText})
        c->SetEnabled(valid);
    if (valid) {
        // Comes before SegmentCount is read below, so that the caption shows the count after the
        // update.
        Contour->UpdateSegments();
        ShowLevelColor(level);
        // Tests the colour as drawn, so a level at clDefault is also shown as empty if the chart's
        // colour for its index is clNone.
        CBEmpty->SetChecked(VisualColor(level) == clNone);
        // Shows at most three decimals, so 12.3456 appears as 12.346. The guard matters here:
        // without it EValueChange would store the rounded number in the level.
        EValue->SetText(FormatFloat(QStringLiteral("0.###"), level->UpToValue()));
        EText->SetText(level->Text());
        cbDefaultPen->SetChecked(level->DefaultPen());
        BLevelPen->SetEnabled(!level->DefaultPen());
        // Pen() is not asked for while the level uses the default pen; the button is then disabled
        // and linked to nothing.
        BLevelPen->LinkPen(level->DefaultPen() ? nullptr : level->Pen());
        SBLevel->SetPosition(ShownIndex());
        LSegmentCount->SetCaption(QString::number(level->SegmentCount()));
    } else {
        // Unlinks the button so that it does not hold on to the pen of the level shown before.
        BLevelPen->LinkPen(nullptr);
    }
    CreatingForm = creating;
}

// The box reports a state as much as it offers an action. It is locked at the bottom because
// clearing it would name no other position to move to.
void TContourSeriesEditor::CheckBottom()
{
    if (!Contour)
        return;
    // An exact comparison is enough here, since the box's own handler sets the position to this
    // same MinYValue.
    const bool atBottom = Contour->YPosition() == Contour->MinYValue();
    const bool creating = std::exchange(CreatingForm, true);
    CBBottom->SetChecked(atBottom);
    CBBottom->SetEnabled(!atBottom);
    CreatingForm = creating;
}

// Applies the new number, then limits the index controls to it and refreshes the level shown.
void TContourSeriesEditor::NumberChange()
{
    Contour->SetNumLevels(UDNum->Position());
    // Automatic levels are rebuilt at once, so that SetLevel below already sees the new set.
    if (Contour->AutomaticLevels())
        Contour->CreateAutoLevels();
    const int last = std::max(0, Contour->NumLevels() - 1);
    // Read before the limits shrink, because lowering the maximum can move the up-down and its
    // edit. Going from 10 levels to 5 with index 8 shown, the limit becomes 4 but the edit gets 8
    // back; CurrentLevel then finds no level and SetLevel disables its controls.
    const int index = ShownIndex();
    UDLevel->SetMax(last);
    SBLevel->SetMax(last);
    // Guarded so that writing the index does not run the edit's handler; SetLevel is called
    // directly afterwards.
    const bool creating = std::exchange(CreatingForm, true);
    ELevel->SetText(QString::number(index));
    CreatingForm = creating;
    SetLevel();
}

// Runs for a click and also when another handler changes the box outside a fill. Levels are
// rebuilt only on switching to automatic; switching off makes no such call here.
void TContourSeriesEditor::CBAutoLevelsClick()
{
    const bool automatic = CBAutoLevels->Checked();
    Contour->SetAutomaticLevels(automatic);
    if (automatic)
        Contour->CreateAutoLevels();
    SENum->SetEnabled(automatic);
    UDNum->SetEnabled(automatic);
    CBColorEach->SetEnabled(automatic);
    SetLevel();
}

// The colours belong to the automatic levels, so these are built again after the change. The box
// is enabled only in automatic mode, which keeps this rebuild away from levels the user has set by
// hand.
void TContourSeriesEditor::CBColorEachClick()
{
    Contour->SetColorEachPoint(CBColorEach->Checked());
    Contour->CreateAutoLevels();
    SetLevel();
}

// Runs as the user types. Text that does not read as a number, such as a lone "-", leaves the
// level's value as it was until the text makes sense.
void TContourSeriesEditor::EValueChange()
{
    TContourLevel* level = CurrentLevel();
    if (!level || !EValue->Enabled())
        return;
    double value = 0;
    if (!StrictTextToReal(EValue->Text(), value))
        return;
    level->SetUpToValue(value);
    // A value of one's own ends the automatic levels; the box's handler disables what
    // only automatic levels use.
    CBAutoLevels->SetChecked(Contour->AutomaticLevels());
}

void TContourSeriesEditor::ETextChange()
{
    if (TContourLevel* level = CurrentLevel(); level && EText->Enabled())
        level->SetText(EText->Text());
}

// The dialog starts from the level's own colour, not the one drawn, so a level without its own
// colour starts from clDefault. Cancelling or picking the same colour changes nothing in the
// level.
void TContourSeriesEditor::SHColorMouseUp()
{
    TContourLevel* level = CurrentLevel();
    if (!level || !SHColor->Enabled())
        return;
    TColor colour = level->Color();
    if (EditColorDialog(nullptr, colour) && colour != level->Color()) {
        level->SetColor(colour);
        // A pen belonging to the level follows its colour; a level on the default pen has none to
        // update. BLevelPenClick carries the colour the other way.
        if (!level->DefaultPen()) {
            level->Pen()->SetColor(colour);
            BLevelPen->RefreshSymbol();
        }
        ShowLevelColor(level);
        // Without the guard, a change of this box would run CBEmptyClick and set the level's
        // colour a second time.
        const bool creating = std::exchange(CreatingForm, true);
        CBEmpty->SetChecked(colour == clNone);
        CreatingForm = creating;
    }
    // Reads the mode back from the series in case the new colour ended the automatic levels. The
    // guard is off here, so a change of the box also runs CBAutoLevelsClick.
    CBAutoLevels->SetChecked(Contour->AutomaticLevels());
}

// Attached without the common wrapper, so it tests CreatingForm itself.
void TContourSeriesEditor::CBEmptyClick()
{
    TContourLevel* level = CurrentLevel();
    if (!level || CreatingForm)
        return;
    // Clearing the box sends only a level whose own colour is clNone back to clDefault; any other
    // colour is kept.
    if (CBEmpty->Checked())
        level->SetColor(clNone);
    else if (level->Color() == clNone)
        level->SetColor(clDefault);
    ShowLevelColor(level);
    // The level's own pen (when it has one) took the colour with it.
    BLevelPen->RefreshSymbol();
}

// Checking the box takes the level's own pen away and leaves the button without a link. Clearing
// it asks the level for its pen and links the button to that, so the pen can be edited straight
// away.
void TContourSeriesEditor::CbDefaultPenClick()
{
    TContourLevel* level = CurrentLevel();
    if (!level)
        return;
    const bool useDefault = cbDefaultPen->Checked();
    BLevelPen->SetEnabled(!useDefault);
    if (useDefault) {
        level->SetPen(nullptr);
        BLevelPen->LinkPen(nullptr);
    } else {
        BLevelPen->LinkPen(level->Pen());
    }
}

// Gives the level the colour of its own pen, so that the fill and the pen stay alike whichever of
// the two was edited. A level on the default pen keeps its colour.
void TContourSeriesEditor::BLevelPenClick()
{
    TContourLevel* level = CurrentLevel();
    if (!level || !BLevelPen->Enabled())
        return;
    // Setting the box unguarded could run CbDefaultPenClick, which takes the level's pen away when
    // the box is checked.
    const bool creating = std::exchange(CreatingForm, true);
    cbDefaultPen->SetChecked(level->DefaultPen());
    if (!level->DefaultPen())
        level->SetColor(level->Pen()->Color());
    ShowLevelColor(level);
    CreatingForm = creating;
}

// Text that cannot be read as a number falls back to the current position, so a half-typed value
// does not move the plane. CheckBottom then locks or frees the "At Bottom" box to match.
void TContourSeriesEditor::SEYPosChange()
{
    Contour->SetYPosition(TextToRealOr(SEYPos->Text(), Contour->YPosition()));
    CheckBottom();
}

void TContourSeriesEditor::PageControl1Change()
{
    if (!Contour)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // Each pen editor is created the first time its page comes to the front, and later visits find
    // it in place.
    if (page == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(Contour->Pen(), TabBorder); });
    else if (page == TabFrame)
        FillTabOnce(TabFrame, [this] { TPenDialog::InsertForm(Contour->Frame(), TabFrame); });
    else if (page == TabCellsPen)
        FillTabOnce(TabCellsPen, [this] { TPenDialog::InsertForm(Contour->CellPen(), TabCellsPen); });
}

}  // namespace duz

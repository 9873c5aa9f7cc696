/*
 * Runs a button bar that drives a chart panel: it turns, moves, zooms and deepens the 3D view by
 * mouse drags, pulls out pie slices, and opens the edit, print, copy and save actions. The base
 * class holds the link to the panel, lays out the controls and splits panel events into mouse
 * down, move and up; the derived class makes the buttons and gives the drags their meaning. The
 * pressed mode button is the only record of the current mode. A press stores the start point,
 * series and slice that later moves read, and the release clears the series and slice.
 */
#include "chart/editors/shell/DuzCommander.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/shell/ButtonPicture.h"
#include "chart/editors/shell/ChartPreview.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/io/DuzEditPro.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/StdControls.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace duz {

// Copies Format in one pass, so a percent sign inside an inserted argument is not expanded again.
// %d and %s are treated alike and take the next argument, or nothing once Args runs out; %% gives
// one percent sign, and any other percent sign, also one at the very end, stays as written. For
// example "%s: %d%%" with {"A", "5"} gives "A: 5%".
QString DuzFormatMessage(const QString& Format, const QStringList& Args)
{
    QString result;
    int next = 0;
    for (int i = 0; i < Format.size(); ++i) {
        const QChar c = Format[i];
        if (c != u'%' || i + 1 >= Format.size()) {
            result += c;
            continue;
        }
        const QChar k = Format[i + 1];
        if (k == u'%') {
            result += u'%';
            ++i;
        } else if (k == u'd' || k == u's') {
            result += next < Args.size() ? Args[next] : QString();
            ++next;
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// --- TCustomDuzCommander ------------------------------------------------------------------------

TCustomDuzCommander::TCustomDuzCommander(::TComponent* AOwner)
    : ::TPanel(AOwner), FLink(this, [this] {
          FDragging = false;
          CheckState();
      })
{
    SetCaption({});
    SetBounds(0, 0, 400, 33);
    SetShowHint(true);
}

TCustomDuzCommander::~TCustomDuzCommander()
{
    SetPanel(nullptr);
}

void TCustomDuzCommander::SetPanel(TCustomDuzPanel* Value)
{
    if (FLink.Set(Value))
        CheckState();
}

// FindPanel is asked only while no panel is linked, so a panel set explicitly wins. The result can
// still be null, which the click handlers must allow for.
TCustomDuzPanel* TCustomDuzCommander::CheckPanel()
{
    if (!Panel() && FindPanel)
        SetPanel(FindPanel());
    return Panel();
}

void TCustomDuzCommander::ShowingChanged()
{
    ::TPanel::ShowingChanged();
    if (Showing())
        CheckPanel();
}

void TCustomDuzCommander::SetVertical(bool Value)
{
    if (FVertical == Value)
        return;
    FVertical = Value;
    // A bar that is not aligned keeps its free position; an aligned one moves to the left or top
    // edge, whichever edge it was on before.
    if (Align() != alNone)
        SetAlign(FVertical ? alLeft : alTop);
    RepositionControls();
    // The label shows only on a horizontal bar, so its visibility has to be worked out again.
    CheckState();
}

TDuzGradient* TCustomDuzCommander::Gradient()
{
    if (!FGradient)
        FGradient = std::make_unique<TDuzGradient>();
    return FGradient.get();
}

void TCustomDuzCommander::CreateControls(const std::vector<TDuzCommanderControl>& Kinds)
{
    // The old controls are swapped out first, so FControls holds no dying pointer while they are
    // deleted. ControlRemoved runs before each delete to let the derived class drop its own
    // pointers.
    std::vector<::TControl*> old;
    old.swap(FControls);
    for (::TControl* c : old) {
        ControlRemoved(c);
        delete c;
    }
    // FKinds[i] describes FControls[i]; the layout and width methods depend on both lists keeping
    // the same order.
    FKinds = Kinds;
    for (TDuzCommanderControl kind : Kinds) {
        ::TControl* c = MakeControl(kind);
        c->SetParent(this);
        FControls.push_back(c);
    }
    // The bounds stay the same; the call is made because SetBounds also lays out the new controls.
    SetBounds(Left(), Top(), Width(), Height());
    CheckState();
}

namespace {
// A button is 25 pixels wide and a separator 2, so both steps leave a gap of 4 pixels.
constexpr int kButtonStep = 29;
constexpr int kSeparatorStep = 6;
constexpr int kMinLabelWidth = 120;
// The label's own widget may measure its text a few pixels wider than the font metrics.
constexpr int kLabelSlack = 8;

QFontMetrics labelMetrics(const ::TControl* Label)
{
    QFont font(Label->Font().Name);
    // Qt does not accept a point size of zero or less, so the size is kept at 1 or above.
    font.setPointSize(std::max(1, Label->Font().Size));
    return QFontMetrics(font);
}

int labelTextWidth(const ::TControl* Label, const QString& Text)
{
    return labelMetrics(Label).horizontalAdvance(Text) + kLabelSlack;
}
}  // namespace

// Adds up the steps RepositionControls takes for the visible controls, starting from the same
// margin of 4. The default set has ten buttons and two separators: 4 + 10 * 29 + 2 * 6 = 306, plus
// the label's text width when the label is visible.
int TCustomDuzCommander::NeededWidth() const
{
    int pos = 4;
    int label = 0;
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        if (!FControls[i]->Visible())
            continue;
        if (FKinds[i] == dcSeparator) {
            pos += kSeparatorStep;
        } else if (FKinds[i] == dcLabel) {
            // Room for the longest text the bar itself puts there.
            label = labelTextWidth(FControls[i], DuzCommanMsg_NormalLabel);
        } else {
            pos += kButtonStep;
        }
    }
    return pos + label;
}

// Works like NeededWidth but grants a visible label a fixed 120 pixels whatever its text, so the
// default set comes to 306 + 120 = 426.
int TCustomDuzCommander::MinimumWidth() const
{
    int pos = 4;
    bool label = false;
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        if (!FControls[i]->Visible())
            continue;
        if (FKinds[i] == dcLabel)
            label = true;
        else
            pos += FKinds[i] == dcSeparator ? kSeparatorStep : kButtonStep;
    }
    return pos + (label ? kMinLabelWidth : 0);
}

void TCustomDuzCommander::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    ::TPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    RepositionControls();
}

// Walks the controls in order and gives each visible one the next place along the bar; hidden ones
// leave no gap. In the default horizontal bar the first button sits at 4, the separator at 4 + 29
// = 33 and the next button at 33 + 6 = 39. The steps here must stay equal to kButtonStep and
// kSeparatorStep, or the width methods no longer match the layout.
void TCustomDuzCommander::RepositionControls()
{
    int pos = 4;
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        ::TControl* c = FControls[i];
        if (!c->Visible())
            continue;
        const TDuzCommanderControl kind = FKinds[i];
        if (kind == dcSeparator) {
            if (FVertical)
                c->SetBounds(4, pos, std::max(1, Width() - 8), 2);
            else
                c->SetBounds(pos, 2, 2, std::max(1, Height() - 4));
            pos += 6;
        } else if (kind == dcLabel) {
            if (FVertical)
                c->SetBounds(4, pos, Width() - 8, c->Height());
            else
                PlaceLabel(static_cast<::TLabel*>(c), pos, 12);
            pos += 29;
        } else {
            if (FVertical)
                c->SetBounds(4, pos, c->Width(), c->Height());
            else
                c->SetBounds(pos, 4, c->Width(), c->Height());
            pos += 29;
        }
    }
}

void TCustomDuzCommander::PlaceLabel(::TLabel* Label, int Left, int Top)
{
    // The label sizes itself to its text; the bar clips what does not fit.
    const QFontMetrics metrics = labelMetrics(Label);
    Label->SetBounds(Left, Top, labelTextWidth(Label, Label->Caption()), metrics.height());
}

void TCustomDuzCommander::DuzEvent(TDuzEvent* Event)
{
    // The view can also change from outside the bar, so the buttons are brought back in step with
    // the panel.
    if (dynamic_cast<TDuzView3DEvent*>(Event)) {
        CheckState();
        return;
    }
    auto* mouse = dynamic_cast<TDuzMouseEvent*>(Event);
    if (!mouse || !Panel())
        return;
    switch (mouse->Event) {
    case meDown:
        // A move event hands on no button, so the pressed one is kept here for DoMouseMove, which
        // treats a right drag as a move.
        FButton = mouse->Button;
        DoMouseDown(mouse->Button, mouse->Shift, mouse->X, mouse->Y);
        break;
    case meMove:
        if (FDragging) {
            // FDragging is off while a move is handled, so a move event that arrives from within
            // DoMouseMove is ignored instead of being applied on top of the first.
            FDragging = false;
            DoMouseMove(mouse->Shift, mouse->X, mouse->Y);
            FDragging = true;
        }
        break;
    case meUp:
        DoMouseUp();
        break;
    }
}

// --- TDuzCommander ------------------------------------------------------------------------------

namespace {

struct CommanderButtonInfo {
    TDuzCommanderControl Kind;
    const char* Picture;
    // 0 is a plain push button, 1 joins the mode buttons of which one is down at a time, and 2 is
    // the 3D switch, which stands alone.
    int Group;
    const char* Name;  // as the bar's property that reaches the button
};

constexpr CommanderButtonInfo kCommanderButtons[] = {
    {dcNormal, "DuzNormal", 1, "ButtonNormal"}, {dcRotate, "DuzRotate", 1, "ButtonRotate"},
    {dcMove, "DuzMove", 1, "ButtonMove"},       {dcZoom, "DuzZoom", 1, "ButtonZoom"},
    {dcDepth, "DuzDepth", 1, "ButtonDepth"},    {dc3D, "DuzView3D", 2, "Button3D"},
    {dcEdit, "DuzEdit", 0, "ButtonEdit"},       {dcPrint, "DuzPrint", 0, "ButtonPrint"},
    {dcCopy, "DuzCopy", 0, "ButtonCopy"},       {dcSave, "DuzSave", 0, "ButtonSave"},
};

QString commanderHint(TDuzCommanderControl Kind)
{
    switch (Kind) {
    case dcNormal: return DuzCommanMsg_Normal;
    case dcRotate: return DuzCommanMsg_Rotate;
    case dcMove: return DuzCommanMsg_Move;
    case dcZoom: return DuzCommanMsg_Zoom;
    case dcDepth: return DuzCommanMsg_Depth;
    case dc3D: return DuzCommanMsg_3D;
    case dcEdit: return DuzCommanMsg_Edit;
    case dcPrint: return DuzCommanMsg_Print;
    case dcCopy: return DuzCommanMsg_Copy;
    case dcSave: return DuzCommanMsg_Save;
    default: return {};
    }
}

// Brings an angle back by one full turn at most: 370 becomes 10, -10 becomes 350, and 0 and 360
// stay as they are. Callers should pass a value less than one turn outside the range.
double correctedAngle(double Angle)
{
    if (Angle > 360)
        return Angle - 360;
    if (Angle < 0)
        return Angle + 360;
    return Angle;
}

}  // namespace

TDuzCommander::TDuzCommander(::TComponent* AOwner) : TCustomDuzCommander(AOwner)
{
    // The controls are made here and not in the base constructor, because a virtual call from
    // there would not reach this class's MakeControl.
    CreateControls(DefaultControls());
}

TDuzCommander::~TDuzCommander() = default;

const std::vector<TDuzCommanderControl>& TDuzCommander::DefaultControls()
{
    static const std::vector<TDuzCommanderControl> kinds{dcNormal, dcSeparator, dcRotate, dcMove, dcZoom,
                                                         dcDepth,  dc3D,        dcSeparator, dcEdit, dcPrint,
                                                         dcCopy,   dcSave,      dcLabel};
    return kinds;
}

::TControl* TDuzCommander::MakeControl(TDuzCommanderControl Kind)
{
    if (Kind == dcSeparator)
        return new ::TBevel(this);
    if (Kind == dcLabel) {
        auto* label = new ::TLabel(this);
        label->SetTransparent(true);
        label->SetAutoSize(true);
        label->SetFontName(GetDefaultFontName());
        label->SetFontSize(GetDefaultFontSize());
        label->SetFontColor(clNavy);
        FLabel = label;
        return label;
    }
    // A kind that gets this far must have a row in kCommanderButtons. A new button kind needs that
    // row, a hint in commanderHint and a case in the OnClick switch below.
    const auto* info = std::find_if(std::begin(kCommanderButtons), std::end(kCommanderButtons),
                                    [Kind](const CommanderButtonInfo& b) { return b.Kind == Kind; });
    auto* button = new ::TSpeedButton(this);
    button->SetName(QString::fromLatin1(info->Name));
    button->SetBounds(0, 0, 25, 25);
    button->SetFlat(true);
    button->SetGroupIndex(info->Group);
    // The 3D switch must be able to come up again when clicked; the mode buttons may not, so that
    // one mode stays chosen.
    button->SetAllowAllUp(info->Group == 2);
    button->SetGlyphImage(DuzButtonPicture(QString::fromLatin1(info->Picture)));
    button->SetHint(commanderHint(Kind));
    button->SetShowHint(true);
    FButtons[Kind] = button;
    switch (Kind) {
    case dcNormal: button->OnClick = [this](::TObject*) { NormalClick(); }; break;
    case dcRotate: button->OnClick = [this](::TObject*) { RotateClick(); }; break;
    case dcMove: button->OnClick = [this](::TObject*) { MoveClick(); }; break;
    case dcZoom: button->OnClick = [this](::TObject*) { ZoomClick(); }; break;
    case dcDepth: button->OnClick = [this](::TObject*) { DepthClick(); }; break;
    case dc3D: button->OnClick = [this](::TObject*) { View3DClick(); }; break;
    case dcEdit: button->OnClick = [this](::TObject*) { EditClick(); }; break;
    case dcPrint: button->OnClick = [this](::TObject*) { PrintClick(); }; break;
    case dcCopy: button->OnClick = [this](::TObject*) { CopyClick(); }; break;
    case dcSave: button->OnClick = [this](::TObject*) { SaveClick(); }; break;
    default: break;
    }
    // The bar starts in the normal mode, in which drags do not touch the view.
    if (Kind == dcNormal)
        button->SetDown(true);
    return button;
}

void TDuzCommander::DuzEvent(TDuzEvent* Event)
{
    TCustomDuzCommander::DuzEvent(Event);
    // With a mode button down the chart's own zoom and scroll stay out of every mouse event.
    if (dynamic_cast<TDuzMouseEvent*>(Event) && Panel() && DragMode())
        Panel()->CancelMouse = true;
}

// FButtons and FLabel are plain pointers to controls the base class is about to delete. Clearing
// them makes the null tests in the other methods hold while the bar is rebuilt and when the new
// set lacks a button.
void TDuzCommander::ControlRemoved(::TControl* Control)
{
    for (auto*& b : FButtons)
        if (b == Control)
            b = nullptr;
    if (Control == FLabel)
        FLabel = nullptr;
}

void TDuzCommander::CheckState()
{
    TCustomDuzPanel* panel = Panel();
    const bool axisChart = panel && panel->AsAxisPanel();
    for (::TControl* c : OwnControls())
        c->SetEnabled(panel != nullptr);
    // The first loop enables every control by the presence of a panel; this one then narrows the
    // depth and save buttons to panels that are axis charts. It counts through the enumeration, so
    // a button kind must lie between dcNormal and dcSave to be covered.
    for (int k = dcNormal; k <= dcSave; ++k) {
        ::TSpeedButton* b = FButtons[k];
        if (!b)
            continue;
        bool enabled = panel != nullptr;
        if (k == dcDepth || k == dcSave)
            enabled = axisChart;
        b->SetEnabled(enabled);
    }
    if (FButtons[dc3D] && panel)
        FButtons[dc3D]->SetDown(panel->View3D());
    if (FLabel)
        FLabel->SetVisible(FLabelValues && !Vertical());
}

bool TDuzCommander::IsDown(TDuzCommanderControl Kind) const
{
    return FButtons[Kind] && FButtons[Kind]->Down();
}

bool TDuzCommander::DragMode() const
{
    return IsDown(dcRotate) || IsDown(dcMove) || IsDown(dcZoom) || IsDown(dcDepth);
}

// The mode is read from the buttons and not stored; with none of them down, or none on the bar, it
// counts as normal.
TDuzCommanderButton TDuzCommander::DefaultButton() const
{
    if (IsDown(dcNormal))
        return dcbNormal;
    if (IsDown(dcRotate))
        return dcbRotate;
    if (IsDown(dcMove))
        return dcbMove;
    if (IsDown(dcZoom))
        return dcbZoom;
    if (IsDown(dcDepth))
        return dcbDepth;
    return dcbNormal;
}

void TDuzCommander::SetDefaultButton(TDuzCommanderButton Value)
{
    // Indexed by the TDuzCommanderButton value, so the order must follow that enumeration. Going
    // through Click also runs the mode's handler; a bar without the button ignores the request.
    static constexpr TDuzCommanderControl kinds[] = {dcNormal, dcRotate, dcMove, dcZoom, dcDepth};
    if (::TSpeedButton* b = FButtons[kinds[Value]])
        b->Click();
}

void TDuzCommander::SetLabelValues(bool Value)
{
    FLabelValues = Value;
    if (FLabel)
        FLabel->SetVisible(FLabelValues && !Vertical());
}

QString TDuzCommander::LabelText() const
{
    return FLabel ? FLabel->Caption() : QString();
}

void TDuzCommander::SetLabelText(const QString& Value)
{
    if (FLabel)
        FLabel->SetCaption(Value);
    RepositionControls();
}

void TDuzCommander::SetLabel(QString Text)
{
    // The handler is told of each text, even when the bar has no label or keeps it hidden.
    if (OnSetLabel)
        OnSetLabel(this, Text);
    if (!FLabel)
        return;
    if (!FLabelValues || Vertical()) {
        FLabel->SetVisible(false);
        return;
    }
    FLabel->SetCaption(Text);
    FLabel->SetVisible(true);
    RepositionControls();
    // Painted at once, so the values keep up with the mouse during a drag instead of waiting for
    // the next paint event.
    FLabel->Repaint();
}

QString TDuzCommander::PanelWord() const
{
    return Panel() && Panel()->AsAxisPanel() ? DuzCommanMsg_Chart : DuzCommanMsg_Panel;
}

void TDuzCommander::NormalClick()
{
    CheckPanel();
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Panel());
    bool pie = false;
    // One active circled series is enough for the pie hint, and the search stops there.
    if (chart && EnablePieExploding)
        for (int i = 0; i < chart->SeriesCount() && !pie; ++i)
            pie = chart->Series(i)->Active() && dynamic_cast<TCircledSeries*>(chart->Series(i));
    SetLabel(pie ? DuzCommanMsg_NormalPieLabel : DuzCommanMsg_NormalLabel);
}

void TDuzCommander::RotateClick()
{
    CheckPanel();
    SetLabel(DuzFormatMessage(DuzCommanMsg_RotateLabel, {PanelWord()}));
}

void TDuzCommander::MoveClick()
{
    CheckPanel();
    SetLabel(DuzFormatMessage(DuzCommanMsg_MoveLabel, {PanelWord()}));
}

void TDuzCommander::ZoomClick()
{
    CheckPanel();
    SetLabel(DuzFormatMessage(DuzCommanMsg_ZoomLabel, {PanelWord()}));
}

void TDuzCommander::DepthClick()
{
    CheckPanel();
    SetLabel(DuzFormatMessage(DuzCommanMsg_DepthLabel, {PanelWord()}));
}

void TDuzCommander::View3DClick()
{
    // The click has already flipped the button, so its new state is what the panel takes over.
    if (TCustomDuzPanel* panel = CheckPanel())
        panel->SetView3D(FButtons[dc3D] && FButtons[dc3D]->Down());
}

void TDuzCommander::EditClick()
{
    TCustomDuzPanel* panel = CheckPanel();
    if (!panel)
        return;
    auto* chart = dynamic_cast<TCustomAxisPanel*>(panel);
    // An attached ChartEditor takes precedence over the built-in dialogs. Without one, a chart
    // gets the full editor, while an extended panel that is no chart gets only its gradient
    // edited.
    if (ChartEditor) {
        ChartEditor->Execute();
    } else if (chart) {
        EditChart(this, chart);
    } else if (auto* extended = dynamic_cast<TCustomDuzPanelExtended*>(panel)) {
        EditDuzGradient(this, extended->Gradient());
    }
    if (chart && OnEditedChart)
        OnEditedChart(this, chart);
    // Editing may have changed the 3D setting or the linked panel, so both are read afresh.
    if (FButtons[dc3D] && Panel())
        FButtons[dc3D]->SetDown(Panel()->View3D());
}

void TDuzCommander::PrintClick()
{
    TCustomDuzPanel* panel = CheckPanel();
    // An attached Previewer runs even when no panel is linked; the built-in preview needs one.
    if (Previewer)
        Previewer->Execute();
    else if (panel)
        ChartPreview(this, panel);
}

void TDuzCommander::CopyClick()
{
    if (TCustomDuzPanel* panel = CheckPanel())
        panel->CopyToClipboardBitmap();
}

void TDuzCommander::SaveClick()
{
    if (auto* chart = dynamic_cast<TCustomChart*>(CheckPanel()))
        SaveChartDialog(chart);
}

// --- dragging -----------------------------------------------------------------------------------

bool TDuzCommander::CanvasFullRotation() const
{
    return Panel() && Panel()->Canvas() && Panel()->Canvas()->SupportsFullRotation();
}

// Finds the circled series a drag works on: the one under the mouse, or else the first active one,
// so that a drag started beside a pie still turns it. With EnablePieExploding off there is none,
// and rotation then acts on the view alone.
TCircledSeries* TDuzCommander::SeriesAt(int X, int Y) const
{
    auto* chart = dynamic_cast<TCustomChart*>(Panel());
    if (!EnablePieExploding || !chart)
        return nullptr;
    TChartClickedPart part;
    chart->CalcClickedPart({X, Y}, part);
    if (auto* circled = dynamic_cast<TCircledSeries*>(part.ASeries))
        return circled;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* circled = dynamic_cast<TCircledSeries*>(chart->Series(i));
        if (circled && circled->Active())
            return circled;
    }
    return nullptr;
}

void TDuzCommander::DoMouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    const bool dragMode = DragMode();
    // A canvas with full rotation turns the whole view, so in a drag mode no series is picked
    // there.
    FCircled = dragMode && CanvasFullRotation() ? nullptr : SeriesAt(X, Y);
    if (!dragMode && !dynamic_cast<TPieSeries*>(FCircled))
        return;
    FDragging = true;
    // Rotate and move advance this point with each event and so work on differences. Depth and
    // explode leave it at the press and measure the whole distance from there.
    FOldX = X;
    FOldY = Y;
    FSlice = FCircled ? FCircled->Clicked(X, Y) : -1;
    // Outside the drag modes the chart keeps its own mouse handling unless the press hit a slice.
    if (FSlice != -1 || dragMode)
        Panel()->CancelMouse = true;
}

// Picks the action from the pressed mode button and the modifiers. With no drag mode the slice is
// pulled out, and in any drag mode the right button moves. Otherwise Ctrl and Shift borrow another
// mode's action: in rotate mode Ctrl zooms and Shift moves. Ctrl wins when both are held, and
// depth mode ignores both.
void TDuzCommander::DoMouseMove(TDuzShiftState Shift, int X, int Y)
{
    const bool ctrl = Shift & ssCtrl;
    const bool shift = Shift & ssShift;
    if (!DragMode())
        DoExplode(X, Y);
    else if (FButton == dmbRight)
        DoMove(X, Y);
    else if (IsDown(dcRotate)) {
        if (ctrl)
            DoZoom(Y);
        else if (shift)
            DoMove(X, Y);
        else
            DoRotate(Shift, X, Y);
    } else if (IsDown(dcMove)) {
        if (ctrl)
            DoZoom(Y);
        else if (shift)
            DoRotate(Shift, X, Y);
        else
            DoMove(X, Y);
    } else if (IsDown(dcZoom)) {
        if (ctrl)
            DoRotate(Shift, X, Y);
        else if (shift)
            DoMove(X, Y);
        else
            DoZoom(Y);
    } else if (IsDown(dcDepth)) {
        DoDepth(X, Y);
    }
    if (FLabelValues && !Vertical())
        ShowValues();
}

void TDuzCommander::DoMouseUp()
{
    // Tested before the reset below, because FDragging tells whether a drag is just ending.
    if (FDragging && RotateInertia > 0 && Panel())
        Panel()->Invalidate();
    FCircled = nullptr;
    FRotating = false;
    FDragging = false;
    FSlice = -1;
}

void TDuzCommander::Set3D()
{
    Panel()->SetView3D(true);
    if (FButtons[dc3D])
        FButtons[dc3D]->SetDown(true);
}

void TDuzCommander::DoRotate(TDuzShiftState Shift, int X, int Y)
{
    TCustomDuzPanel* panel = Panel();
    // A flat chart with a circled series is turned through the series itself, without being
    // switched to 3D. The factor is 180 / pi: an angle of 0.5 gives 28.6, so 28 whole degrees are
    // added.
    if (!panel->View3D() && FCircled) {
        const double angle = FCircled->PointToAngle(X, Y) * 57.29577951308232;
        FCircled->SetRotationAngle(int(std::trunc(angle)) + FCircled->RotationAngle());
    } else {
        Set3D();
        panel->View3DOptions()->SetOrthogonal(false);
        // A drag across the whole panel is worth 90 degrees: 40 pixels on a panel 400 wide give 40
        // * 90 / 400 = 9. Upward drags raise the elevation, since Y grows downwards. The size
        // tests prevent a division by zero.
        const double rotation = HorizRotation && panel->Width() > 0 ? (X - FOldX) * 90.0 / panel->Width() : 0;
        const double elevation = VertRotation && panel->Height() > 0 ? (FOldY - Y) * 90.0 / panel->Height() : 0;
        ApplyChanges(Shift, rotation, elevation);
    }
    FOldX = X;
    FOldY = Y;
    FRotating = true;
}

// Applies angle changes in degrees in one of three ways. With full rotation, Shift turns the
// vertical change into tilt and drops the horizontal one, and otherwise both angles wrap around.
// Without it, a circled series takes the horizontal change as its own rotation while the view's
// rotation is held at 360 with no perspective. For other charts TRotateTool works out the new
// rotation, as it does for the elevation in both of these last cases.
void TDuzCommander::ApplyChanges(TDuzShiftState Shift, double RotationChange, double ElevationChange)
{
    TView3DOptions* view = Panel()->View3DOptions();
    const bool full = FullRotation || CanvasFullRotation();
    if (full) {
        if (Shift & ssShift) {
            view->SetTilt(int(std::trunc(correctedAngle(view->Tilt() + ElevationChange))));
        } else {
            view->SetRotationFloat(correctedAngle(view->RotationFloat() + RotationChange));
            view->SetElevationFloat(correctedAngle(view->ElevationFloat() + ElevationChange));
        }
        return;
    }
    if (FCircled) {
        view->SetRotation(360);
        view->SetPerspective(0);
        if (RotationChange != 0)
            FCircled->SetRotationAngle(int(std::trunc(correctedAngle(FCircled->RotationAngle() + RotationChange))));
    } else {
        view->SetRotationFloat(TRotateTool::RotationChange(full, RotationChange, view->RotationFloat()));
    }
    view->SetElevationFloat(TRotateTool::ElevationChange(full, ElevationChange, view->ElevationFloat()));
}

void TDuzCommander::DoMove(int X, int Y)
{
    if (!CanvasFullRotation())
        Set3D();
    TView3DOptions* view = Panel()->View3DOptions();
    view->SetHorizOffsetFloat(view->HorizOffsetFloat() + (X - FOldX));
    view->SetVertOffsetFloat(view->VertOffsetFloat() + (Y - FOldY));
    FOldX = X;
    FOldY = Y;
}

// Zooms in on an upward drag and out on a downward one, in proportion to the chart's diagonal and
// the current zoom. With a diagonal of 500, a zoom of 100 and 50 pixels up, a is 1 and b is 10,
// giving 110. Each move changes the zoom by at least 1, so slow drags still have an effect, and
// the zoom does not go below 1.
void TDuzCommander::DoZoom(int Y)
{
    if (!CanvasFullRotation())
        Set3D();
    TCustomDuzPanel* panel = Panel();
    TView3DOptions* view = panel->View3DOptions();
    const double d = DuzDistance(panel->ChartHeight, panel->ChartWidth);
    if (d > 0) {
        const double a = (FOldY - Y) * 10.0 / d;
        const double b = 10 * a * view->ZoomFloat() / 100;
        if (a > 0)
            view->SetZoomFloat(view->ZoomFloat() + std::max(b, 1.0));
        else if (a < 0)
            view->SetZoomFloat(std::max(view->ZoomFloat() + std::min(b, -1.0), 1.0));
    }
    FOldY = Y;
}

// Gives the distance from the stored point to the mouse as a share of the diagonal, scaled by
// Percent and cut to a whole number. With a diagonal of 500, 100 pixels and a Percent of 200 give
// 40. An area without size gives 0.
int TDuzCommander::DistancePercent(int Percent, int Width, int Height, int X, int Y) const
{
    const double whole = DuzDistance(Height, Width);
    if (whole <= 0)
        return 0;
    return int(std::trunc(DuzDistance(FOldY - Y, FOldX - X) * Percent / whole));
}

void TDuzCommander::DoDepth(int X, int Y)
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Panel());
    if (!chart)
        return;
    Set3D();
    // Only the distance counts, not the direction. The 200 makes half the diagonal enough for the
    // full depth of 100, and a result of 0 keeps the present depth, so a tiny movement does not
    // flatten the chart.
    const int v = DistancePercent(200, chart->ChartWidth, chart->ChartHeight, X, Y);
    if (v > 0)
        chart->Set3DPercent(std::min(100, v));
}

void TDuzCommander::DoExplode(int X, int Y)
{
    auto* pie = dynamic_cast<TPieSeries*>(FCircled);
    if (FSlice < 0 || !pie)
        return;
    // Measured from the press point, so dragging back towards it draws the slice in again, down to
    // 0 at the point itself.
    pie->SetExplodedSlice(FSlice, std::min(100, DistancePercent(100, pie->CircleWidth(), pie->CircleHeight(), X, Y)));
}

void TDuzCommander::ShowValues()
{
    TCustomDuzPanel* panel = Panel();
    if (!panel || !FLabel)
        return;
    const TView3DOptions* view = panel->View3DOptions();
    auto n = [](int v) { return QString::number(v); };
    QString text;
    // The mode buttons are tested before the slice, because a press in a drag mode can also record
    // a slice. When nothing matches, the text stays empty and the label is cleared.
    if (IsDown(dcRotate))
        text = DuzFormatMessage(DuzCommanMsg_Rotating, {n(view->Rotation()), n(view->Elevation())});
    else if (IsDown(dcMove))
        text = DuzFormatMessage(DuzCommanMsg_Moving, {n(view->HorizOffset()), n(view->VertOffset())});
    else if (IsDown(dcZoom))
        text = DuzFormatMessage(DuzCommanMsg_Zooming, {n(view->Zoom())});
    else if (IsDown(dcDepth) && panel->AsAxisPanel())
        text = DuzFormatMessage(DuzCommanMsg_Depthing, {n(panel->AsAxisPanel()->Chart3DPercent())});
    else if (FSlice >= 0 && dynamic_cast<TPieSeries*>(FCircled))
        text = DuzFormatMessage(DuzCommanMsg_PieExploding,
                                {n(FSlice), n(static_cast<TPieSeries*>(FCircled)->ExplodedSlice(FSlice))});
    SetLabel(text);
}

}  // namespace duz

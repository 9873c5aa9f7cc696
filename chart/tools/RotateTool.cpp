// Turning the 3D view with the mouse, and showing a chart on the whole desktop.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/PanelHost.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"

#include <cmath>

namespace duz {

// The style limits DoRotation: rsRotation and rsElevation leave the other angle alone, rsAll
// changes both.
const TEnumType TRotateToolStylesType{"TRotateToolStyles", {"rsAll", "rsRotation", "rsElevation"}};

// --- rotate -----------------------------------------------------------------------------------

TRotateTool::TRotateTool(TComponent* AOwner) : TDuzCustomTool(AOwner)
{
    // A hidden pen means the chart itself turns during the drag; a visible one means that an
    // outline turns and the chart follows on release. The outline relies on the XOR mode: drawing
    // it a second time in the same place restores the pixels beneath.
    Pen()->SetVisible(false);
    Pen()->SetMode(pmXor);
    Pen()->SetColor(0xFFFFFF);
}

TRotateTool::~TRotateTool() = default;

void TRotateTool::Publish(TPublisher& p)
{
    auto b = p.For<TRotateTool>();
    b.Boolean("Active", &TRotateTool::Active, &TRotateTool::SetActive).Default(1);
    b.Enum("Button", TMouseButtonType, [](const TRotateTool& t) { return t.Button; },
           [](TRotateTool& t, TDuzMouseButton v) { t.Button = v; })
        .Default(dmbLeft);
    b.Integer("Cursor", [](const TRotateTool& t) { return t.Cursor; }, [](TRotateTool& t, int v) { t.Cursor = v; })
        .Default(-21);
    b.Integer("Inertia", [](const TRotateTool& t) { return t.Inertia; }, [](TRotateTool& t, int v) { t.Inertia = v; })
        .Default(0);
    b.Boolean("Inverted", [](const TRotateTool& t) { return t.Inverted; },
              [](TRotateTool& t, bool v) { t.Inverted = v; })
        .Default(0);
    b.Object<TDuzPen>("Pen", [](TRotateTool& t) { return t.Pen(); }, [](TRotateTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Integer("Speed", [](const TRotateTool& t) { return t.Speed; }, [](TRotateTool& t, int v) { t.Speed = v; })
        .Default(50);
    b.Enum("Style", TRotateToolStylesType, [](const TRotateTool& t) { return t.Style; },
           [](TRotateTool& t, TRotateToolStyles v) { t.Style = v; })
        .Default(rsAll);
}
DUZ_IMPLEMENT_CLASS(TRotateTool, TDuzCustomTool)

QString TRotateTool::Description() const
{
    return DuzMsg_RotateTool;
}

QString TRotateTool::LongDescription() const
{
    return DuzMsg_RotateDesc;
}

void TRotateTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TRotateTool*>(Source)) {
        Button = s->Button;
        Inertia = s->Inertia;
        Inverted = s->Inverted;
        Speed = s->Speed;
        Style = s->Style;
    }
    TDuzCustomTool::Assign(Source);
}

// Adds Change to a rotation angle and brings the result back into 0 to 360: 350 + 20 gives 10, and
// 5 - 10 gives 355. With FullRotation a decrease stops at 0 instead. One turn at most is
// corrected, so Change has to stay below 360 in size.
double TRotateTool::RotationChange(bool FullRotation, double Change, double Angle)
{
    if (Change == 0)
        return Angle;
    const double n = Angle + Change;
    if (Change > 0)
        return n > 360 ? n - 360 : n;
    if (FullRotation)
        return std::max(n, 0.0);
    return n < 0 ? n + 360 : n;
}

// Elevation does not wrap but stops at its limits. Without FullRotation the lower limit is 270, so
// 280 - 20 gives 270, and 350 + 20 gives 360.
double TRotateTool::ElevationChange(bool FullRotation, double Change, double Angle)
{
    if (Change == 0)
        return Angle;
    const double n = Angle + Change;
    if (Change > 0)
        return std::min(n, 360.0);
    return FullRotation ? std::max(n, 0.0) : std::max(n, 270.0);
}

// Wraps once in either direction, so 370 becomes 10 and -5 becomes 355, while 0 and 360 both stay
// as they are. A sum more than a full turn outside the range would remain outside it.
double TRotateTool::CorrectAngle(double Angle)
{
    if (Angle > 360)
        return Angle - 360;
    if (Angle < 0)
        return Angle + 360;
    return Angle;
}

// Adds the given degrees as they are: unlike DoRotation it neither looks at Style, nor wraps or
// limits the sums, nor leaves the orthogonal view. Note that the elevation comes first.
void TRotateTool::Rotate(double ElevationDegrees, double RotationDegrees)
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    TView3DOptions* view = chart->View3DOptions();
    view->SetRotationFloat(view->RotationFloat() + RotationDegrees);
    view->SetElevationFloat(view->ElevationFloat() + ElevationDegrees);
}

// The step shared by dragging and inertia. A canvas with full rotation lets both angles wrap
// around; on others the rotation wraps and the elevation is held between 270 and 360.
void TRotateTool::DoRotation(double AElevationChange, double ARotationChange)
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    TView3DOptions* view = chart->View3DOptions();
    view->SetOrthogonal(false);
    const bool rotation = Style == rsAll || Style == rsRotation;
    const bool elevation = Style == rsAll || Style == rsElevation;
    if (chart->Canvas() && chart->Canvas()->SupportsFullRotation()) {
        if (rotation)
            view->SetRotationFloat(CorrectAngle(view->RotationFloat() + ARotationChange));
        if (elevation)
            view->SetElevationFloat(CorrectAngle(view->ElevationFloat() + AElevationChange));
    } else {
        if (rotation)
            view->SetRotationFloat(RotationChange(false, ARotationChange, view->RotationFloat()));
        if (elevation)
            view->SetElevationFloat(ElevationChange(false, AElevationChange, view->ElevationFloat()));
    }
}

// Draws the front and back rectangles of the chart area and the four lines between them. In XOR
// mode a second call with unchanged angles and size erases the first, which is how ChartMouseEvent
// moves the outline.
void TRotateTool::DrawCube()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TCustomAxisPanel* panel = chart->AsAxisPanel();
    // A panel that is not an axis panel has no depth to offer, and the box becomes flat.
    const int depth = panel ? panel->Width3D : 0;
    const TRect R = chart->ChartRect;
    canvas->Brush()->SetStyle(bsClear);
    canvas->AssignVisiblePen(Pen());
    canvas->Pen()->SetMode(Pen()->Mode());
    canvas->RectangleWithZ(R, 0);
    canvas->RectangleWithZ(R, depth);
    canvas->ZLine3D(R.Left, R.Top, 0, depth);
    canvas->ZLine3D(R.Right, R.Top, 0, depth);
    canvas->ZLine3D(R.Left, R.Bottom, 0, depth);
    canvas->ZLine3D(R.Right, R.Bottom, 0, depth);
    // The canvas pen goes back to copy mode, or whatever is drawn next with it would be XORed too.
    canvas->Pen()->SetMode(pmCopy);
    chart->ShowScreen();
}

// One step of inertia, using the change of the last mouse move as reduced by ChartEvent. The timer
// is off while the step runs, so ticks cannot pile up. If a new drag has begun it stays off until
// the button is released.
void TRotateTool::TimerTick()
{
    FTimer->SetEnabled(false);
    if (IDragging)
        return;
    DoRotation(IDifY, IDifX);
    FTimer->SetEnabled(true);
}

void TRotateTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    // Without inertia the last change is not slowed and no timer needs stopping.
    if (Inertia <= 0)
        return;
    // Once both changes are down to 0.01 degrees or less the movement counts as finished.
    if (std::abs(IDifX) <= 0.01 && std::abs(IDifY) <= 0.01) {
        if (FTimer)
            FTimer->SetEnabled(false);
        return;
    }
    // Inertia sets how slowly the turning dies away. At 50, k is 0.05 and a change of 2 degrees
    // becomes 1.9 at the next chart event; at 100, k is 0 and the turning does not slow down. An
    // angle that has reached the limit first is set to 0 while the other goes on.
    const double k = (100 - Inertia) * 0.001;
    IDifX = std::abs(IDifX) > 0.01 ? IDifX - IDifX * k : 0;
    IDifY = std::abs(IDifY) > 0.01 ? IDifY - IDifY * k : 0;
}

void TRotateTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton AButton, TDuzShiftState Shift, int X,
                                  int Y)
{
    TDuzCustomTool::ChartMouseEvent(AEvent, AButton, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    switch (AEvent) {
    case cmeDown:
        if (AButton != Button)
            return;
        // A press stops the turning left over from the previous drag.
        if (FTimer)
            FTimer->SetEnabled(false);
        IDragging = true;
        IOldX = X;
        IOldY = Y;
        // No outline is on the screen yet and the automatic repaint has not been touched; the
        // first move and the release both depend on this flag.
        IFirstMove = true;
        if (Cursor != 0 && ::Screen) {
            // The cursor is changed for the whole screen, so the previous one is kept for the
            // release to put back.
            ISavedCursor = ::Screen->Cursor();
            ::Screen->SetCursor(Cursor);
        }
        chart->CancelMouse = true;
        break;
    case cmeMove: {
        if (!IDragging)
            return;
        // An empty chart rectangle has no angle per pixel: the step waits for a size.
        if (chart->ChartWidth == 0 || chart->ChartHeight == 0)
            return;
        // Speed 50 is neutral: 0 gives a factor of 0.5 and 100 gives 1.5.
        const double f = (Speed - 50) * 0.01 + 1;
        // A drag across the full chart width turns by 90 degrees at neutral speed, so 30 pixels on
        // a width of 300 make 9 degrees. The vertical difference is taken the other way round, as
        // Y grows downwards: moving up increases the elevation.
        IDifX = (X - IOldX) * 90.0 / chart->ChartWidth * f;
        IDifY = (IOldY - Y) * 90.0 / chart->ChartHeight * f;
        if (Inverted) {
            IDifX = -IDifX;
            IDifY = -IDifY;
        }
        const bool outline = Pen()->Visible();
        if (outline) {
            // The first move has no outline to erase and instead saves the automatic repaint and
            // switches it off. Later moves erase the old outline, which must happen before
            // DoRotation changes the angles or it would be drawn elsewhere and leave the old lines
            // behind.
            if (IFirstMove) {
                ISavedRepaint = chart->AutoRepaint;
                chart->AutoRepaint = false;
            } else {
                DrawCube();
            }
        }
        IFirstMove = false;
        chart->SetView3D(true);
        DoRotation(IDifY, IDifX);
        // The next move is measured from here, so IDifX and IDifY hold the change of a single
        // move. Inertia then carries on at the speed of the last one.
        IOldX = X;
        IOldY = Y;
        chart->CancelMouse = true;
        if (outline) {
            // Nothing repaints: the canvas takes the new angles for the outline itself.
            if (TCanvas3D* canvas = chart->Canvas()) {
                canvas->SetIsOrthogonal(false);
                if (auto* device = dynamic_cast<TDuzCanvas3D*>(canvas)) {
                    device->CalcTrigValues();
                    device->CalcPerspective(chart->ChartRect);
                }
            }
            DrawCube();
        }
        if (OnRotate)
            OnRotate(this);
        break;
    }
    case cmeUp:
        if (!IDragging)
            return;
        // Cleared before the timer starts, because TimerTick does nothing while a drag is on.
        IDragging = false;
        // With an outline the chart picture still shows the old angles, so it has to be painted
        // again.
        if (Pen()->Visible()) {
            // Only a drag that moved switched the automatic repaint off and saved it.
            if (!IFirstMove)
                chart->AutoRepaint = ISavedRepaint;
            chart->Invalidate();
        }
        if (Inertia > 0) {
            // The timer is created at the first release with inertia and kept for later ones. The
            // tool owns it, so the pointer captured by its handler does not outlive the tool.
            if (!FTimer) {
                FTimer = std::make_unique<::TTimer>();
                FTimer->OnTimer = [this](::TObject*) { TimerTick(); };
            }
            FTimer->SetInterval(1);
            FTimer->SetEnabled(true);
        }
        if (Cursor != 0 && ::Screen)
            ::Screen->SetCursor(ISavedCursor);
        break;
    }
}

// --- full screen ----------------------------------------------------------------------------------

TFullScreenTool::TFullScreenTool(TComponent* AOwner) : TDuzCustomTool(AOwner)
{
    // Unlike other tools this one starts switched off, in line with its published default;
    // otherwise merely adding it to a chart would mean full screen.
    FActive = false;
}

// An active tool moves the chart back before it goes, since the form's handlers and its Tag refer
// to this object.
TFullScreenTool::~TFullScreenTool()
{
    if (Active())
        RemoveFullScreen();
}

void TFullScreenTool::Publish(TPublisher& p)
{
    auto b = p.For<TFullScreenTool>();
    b.Boolean("Active", &TFullScreenTool::Active, &TFullScreenTool::SetActive).Default(0);
    b.Integer("ReleaseKey", [](const TFullScreenTool& t) { return int(t.ReleaseKey); },
              [](TFullScreenTool& t, int v) { t.ReleaseKey = std::uint16_t(v); })
        .Default(27);
}
DUZ_IMPLEMENT_CLASS(TFullScreenTool, TDuzCustomTool)

QString TFullScreenTool::Description() const
{
    return DuzMsg_FullScreen;
}

QString TFullScreenTool::LongDescription() const
{
    return DuzMsg_FullScreenDesc;
}

// Without a Screen object a desktop of 1024 by 768 is assumed.
TRect TFullScreenTool::ScreenDesktopRect()
{
    const ::TRect r = ::Screen ? ::Screen->DesktopRect() : ::Rect(0, 0, 1024, 768);
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The value is stored in any case, but without a panel or in the designer no window is opened or
// closed. Repeating a value does no harm: EnterFullScreen returns if the form is there, and
// RemoveFullScreen returns if it is not.
void TFullScreenTool::SetActive(bool Value)
{
    TDuzCustomTool::SetActive(Value);
    // Not only on a change: a theme's tool hands over an Active that showed no window.
    if (!ParentPanel() || (ComponentState() & csDesigning))
        return;
    if (Value)
        EnterFullScreen();
    else
        RemoveFullScreen();
}

::TForm* TFullScreenTool::FullScreenForm() const
{
    TCustomDuzPanel* chart = ParentPanel();
    TDuzPanelHost* host = chart ? chart->Host() : nullptr;
    if (!host || !host->Control())
        return nullptr;
    // The control normally sits on some other form or container. The tool's address in Tag tells
    // the full screen form apart from it, so no separate pointer to the form has to be kept.
    auto* form = dynamic_cast<::TForm*>(host->Control()->Parent());
    return form && form->Tag() == reinterpret_cast<std::intptr_t>(this) ? form : nullptr;
}

// Moves the live control to a borderless form over the desktop, keeping its parent, alignment and
// bounds for RemoveFullScreen. No second chart is created.
void TFullScreenTool::EnterFullScreen()
{
    TDuzPanelHost* host = ParentPanel()->Host();
    if (!host || !host->Control() || FullScreenForm())
        return;
    ::TCustomPaintControl* control = host->Control();
    FOldParent = control->Parent();
    // The form has no owner, so nothing else frees it on the tool's behalf; RemoveFullScreen
    // releases it.
    auto* form = new ::TForm(nullptr);
    form->SetBorderStyle(::bsNone);
    // The form gets key events before the control that has the focus, which the release key
    // depends on.
    form->SetKeyPreview(true);
    form->SetTag(reinterpret_cast<std::intptr_t>(this));
    const TRect desktop = ScreenDesktopRect();
    form->SetBounds(desktop.Left, desktop.Top, desktop.Right - desktop.Left, desktop.Bottom - desktop.Top);
    // The alignment is removed before the control moves, as an aligned control would be resized by
    // the form's layout before its bounds are saved below.
    FOldAlign = control->Align();
    control->SetAlign(::alNone);
    host->SetParent(form);
    const ::TRect old = control->BoundsRect();
    FOldBounds = {old.Left, old.Top, old.Right, old.Bottom};
    host->SetBounds(0, 0, desktop.Right - desktop.Left, desktop.Bottom - desktop.Top);
    form->OnKeyUp = [this](::TObject*, ::TKey& Key, ::TShiftState) {
        if (Active() && Key == ReleaseKey) {
            SetActive(false);
            // A zero key tells the sender that the key has been used up.
            Key = 0;
        }
    };
    // The form is being closed from outside, for example by the system. FFreeForm is off
    // meanwhile, so SetActive moves the chart back without releasing the form in the middle of its
    // own closing.
    form->OnCloseQuery = [this](::TObject*, bool& CanClose) {
        FFreeForm = false;
        SetActive(false);
        FFreeForm = true;
        CanClose = true;
    };
    // Shown last, when the chart already fills the form.
    form->Show();
}

void TFullScreenTool::RemoveFullScreen()
{
    ::TForm* form = FullScreenForm();
    if (!form)
        return;
    // With the Tag cleared FullScreenForm no longer finds the form, so a nested call, for example
    // from a handler, ends at the test above.
    form->SetTag(0);
    TDuzPanelHost* host = ParentPanel()->Host();
    ::TCustomPaintControl* control = host->Control();
    // A parent that is being destroyed cannot take the control back; the host is then left without
    // one.
    auto* oldParent = static_cast<::TWinControl*>(FOldParent);
    host->SetParent(oldParent && !oldParent->Destroying() ? oldParent : nullptr);
    // The bounds come before the alignment, so that an aligned control gets its final place from
    // its old parent.
    host->SetBounds(FOldBounds.Left, FOldBounds.Top, FOldBounds.Right - FOldBounds.Left,
                    FOldBounds.Bottom - FOldBounds.Top);
    control->SetAlign(::TAlign(FOldAlign));
    // The form's handlers may be running now: the form goes once they have returned.
    if (FFreeForm)
        form->Release();
    if (OnReset)
        OnReset(this);
}

}  // namespace duz

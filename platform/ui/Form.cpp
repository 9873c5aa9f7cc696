/*
 * Implements forms, the screen and the application, plus the control methods that depend on the
 * form a control sits on. A form registers with Screen when constructed, and its destructor takes
 * it off the lists of Screen and Application. Close asks the form's handlers and then hides,
 * minimizes or releases it; a released form waits in a queue until DestroyReleased deletes it. A
 * modal form takes another path: ShowModal runs the session, modalResult_ carries its outcome and
 * TryCloseModal lets the handlers refuse the end. Windows on screen are reached through an
 * optional peer factory, and without one the state changes and events still run.
 */
#include "platform/ui/Form.h"

#include "platform/ui/EventGuard.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/Menu.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
TModalDriver g_modalDriver;
}

// Hands back the previous driver so that a caller can restore it afterwards. ShowModal calls the
// driver in place of a modal loop when the form has no peer.
TModalDriver SetModalDriver(TModalDriver driver)
{
    TModalDriver old = std::move(g_modalDriver);
    g_modalDriver = std::move(driver);
    return old;
}

// Screen first: forms register with it.
TScreen* Screen = new TScreen();
TApplication* Application = new TApplication();

void ResetApplication()
{
    HelpContexts::Forget();
    // Application goes while Screen still exists, because deleting its owned forms makes them
    // unregister there. Its pointer is nulled so that the hint watch and any later form destructor
    // find no application until the new one is made.
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = new TScreen();
    Application = new TApplication();
}

// --- Controls and the form they sit on: its active control, key preview and the
// control list it keeps are the form's business, and the application shows the hints.

TForm* TControl::ParentForm() const
{
    // The walk starts at the control itself, so a form finds itself, and a control in an embedded
    // form finds that form and not the outer window. Callers that want a form above them therefore
    // test form != this.
    for (const TControl* c = this; c; c = c->parent_)
        if (auto* form = dynamic_cast<const TForm*>(c))
            return const_cast<TForm*>(form);
    return nullptr;
}

bool TControl::Showing() const
{
    if (!visible_)
        return false;
    if (parent_)
        return parent_->Showing();
    // The topmost control must be a form: a visible panel without a parent does not count as
    // showing.
    return dynamic_cast<const TForm*>(this) != nullptr;
}

void TWinControl::RemoveControl(TControl* c)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (c == nullptr || Destroying())
        return;
    if (TForm* form = ParentForm())
        form->controlRemoved(c);
}

void TWinControl::SetFocus()
{
    if (TForm* form = ParentForm(); form && form != this) {
        form->SetActiveControl(this);
        // An exit or enter handler that moved the focus on (a refused entry taking it
        // back) keeps it: the toolkit's focus follows the active control.
        if (form->ActiveControl() != this)
            return;
    }
    NotifyPeer(TPeerProp::Focus);
}

bool TWinControl::Focused() const
{
    const TForm* form = ParentForm();
    return form && form != this && form->ActiveControl() == this;
}

// With KeyPreview on, the form's handler sees the key before the control's. Handlers take the key
// by reference, and a null key on return means that it was used up.
QChar TWinControl::KeyPress(QChar key)
{
    TForm* form = ParentForm();
    if (form && form != this && form->KeyPreview() && form->OnKeyPress) {
        form->OnKeyPress(form, key);
        if (key.isNull())
            return key;
    }
    if (OnKeyPress)
        OnKeyPress(this, key);
    return key;
}

// The key passes the form's preview, the control's handler, DoKeyDown and last the F1 help.
// Setting it to 0 at one stage keeps it from the later ones, and the caller reads 0 as handled.
TKey TWinControl::KeyDown(TKey key, TShiftState shift)
{
    TForm* form = ParentForm();
    if (form && form != this && form->KeyPreview() && form->OnKeyDown) {
        form->OnKeyDown(form, key, shift);
        if (key == 0)
            return key;
    }
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key != 0)
        DoKeyDown(key, shift);
    // F1 that nothing took asks for the help at the control's topic.
    if (key == VK_F1 && (shift & (ssShift | ssAlt | ssCtrl)) == 0 && HelpContexts::HasHandler()) {
        HelpContexts::Show(HelpContexts::Effective(this));
        key = 0;
    }
    return key;
}

TKey TWinControl::KeyUp(TKey key, TShiftState shift)
{
    TForm* form = ParentForm();
    if (form && form != this && form->KeyPreview() && form->OnKeyUp) {
        form->OnKeyUp(form, key, shift);
        if (key == 0)
            return key;
    }
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
    return key;
}

void TControl::MouseEntered()
{
    // A control without a hint of its own shows its parent's.
    for (const TControl* c = this; c; c = c->parent_) {
        if (!c->hint_.isEmpty()) {
            Application->HintFromSource(c, c->hint_);
            return;
        }
    }
    Application->CancelHint();
}

// --- TForm

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner)
{
    // Calls the base version directly, so the flag is cleared without the window handling in
    // TForm::SetVisible.
    TControl::SetVisible(false);
    SetBounds(0, 0, 640, 480);
    if (Screen)
        Screen->addForm(this);
}

TForm::~TForm()
{
    // The handler runs first, while the peer and the registrations still exist.
    if (OnDestroy)
        OnDestroy(this);
    // The widget tree goes at once rather than widget by widget with the controls.
    DestroyPeer();
    if (Screen)
        Screen->removeForm(this);
    if (Application)
        Application->formDestroyed(this);
}

void TForm::SetFormStyle(TFormStyle s)
{
    if (s == formStyle_)
        return;
    formStyle_ = s;
    NotifyPeer(TPeerProp::Style);
}

void TForm::SetBorderStyle(TFormBorderStyle b)
{
    if (b == borderStyle_)
        return;
    borderStyle_ = b;
    NotifyPeer(TPeerProp::Style);
}

void TForm::SetBorderIcons(TBorderIcons b)
{
    if (b == borderIcons_)
        return;
    borderIcons_ = b;
    NotifyPeer(TPeerProp::Style);
}

void TForm::SetWindowState(TWindowState s)
{
    if (s == windowState_)
        return;
    windowState_ = s;
    NotifyPeer(TPeerProp::WindowState);
}

void TForm::SetMenu(TMainMenu* m)
{
    if (m == menu_)
        return;
    menu_ = m;
    NotifyPeer(TPeerProp::Children);
}

void TForm::SetConstraints(const TSizeConstraints& c)
{
    constraints_ = c;
    NotifyPeer(TPeerProp::Style);
    // Applying the present bounds again makes new limits take effect at once, as SetBounds does
    // the clamping.
    SetBounds(Left(), Top(), Width(), Height());
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    // A maximum of 0 means no limit. The minimum is applied last and so wins a conflict: with
    // MaxWidth 200 and MinWidth 300, a width of 250 becomes 200 and then 300.
    const TSizeConstraints& c = constraints_;
    if (c.MaxWidth > 0)
        width = std::min(width, c.MaxWidth);
    if (c.MaxHeight > 0)
        height = std::min(height, c.MaxHeight);
    width = std::max(width, c.MinWidth);
    height = std::max(height, c.MinHeight);
    TWinControl::SetBounds(left, top, width, height);
}

TRect TForm::ClientRect() const
{
    return Rect(0, 0, Width(), std::max(0, Height() - menuBarHeight_));
}

void TForm::SetAutoScroll(bool a)
{
    if (a == autoScroll_)
        return;
    autoScroll_ = a;
    // The client size at the moment of switching on becomes the scroll range, so a form made
    // smaller later scrolls over its former size.
    if (a) {
        rangeWidth_ = ClientWidth();
        rangeHeight_ = ClientHeight();
    }
    NotifyPeer(TPeerProp::Layout);
    AlignControls();
}

void TForm::SetScrollBarSize(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == scrollBarSize_)
        return;
    scrollBarSize_ = pixels;
    if (autoScroll_)
        AlignControls();
}

// What an AutoScroll form scrolls over: its designed client size, and the controls placed
// beyond it.
static TPoint scrollExtent(const TForm* Form)
{
    TPoint extent{Form->HorzScrollRange(), Form->VertScrollRange()};
    if (!Form->AutoScroll())
        return extent;
    for (int i = 0; i < Form->ControlCount(); ++i) {
        const TControl* c = Form->Controls(i);
        // Aligned controls are fitted to the content area, so counting them would make the extent
        // depend on itself. A visible unaligned control at left 380 with width 80 stretches a
        // range of 400 to 460.
        if (!c->Visible() || c->Align() != alNone)
            continue;
        extent.X = std::max(extent.X, c->Left() + c->Width());
        extent.Y = std::max(extent.Y, c->Top() + c->Height());
    }
    return extent;
}

bool TForm::HorzScrollBarShown() const
{
    const TRect client = ClientRect();
    const int w = client.Width(), h = client.Height();
    const TPoint extent = scrollExtent(this);
    // A bar that shows takes room from the other side, which may then need its own bar.
    const bool tall = h < extent.Y;
    // For a client area of 400 by 300, an extent of 390 by 350 and bars of 17, the vertical bar
    // leaves 383 pixels of width. That is less than 390, so the horizontal bar shows too, although
    // 400 would have been enough.
    return w < extent.X || (tall && w - scrollBarSize_ < extent.X);
}

bool TForm::VertScrollBarShown() const
{
    const TRect client = ClientRect();
    const int h = client.Height();
    const int extent = scrollExtent(this).Y;
    // HorzScrollBarShown judges the height by itself and does not call back here, which keeps the
    // two from recursing endlessly.
    return h < extent || (HorzScrollBarShown() && h - scrollBarSize_ < extent);
}

// The area controls are laid out in: what the bars leave, but at least the scroll extent. With 383
// by 283 left and an extent of 390 by 350, it is 390 by 350.
TRect TForm::ContentRect() const
{
    TRect r = ClientRect();
    if (!autoScroll_)
        return r;
    const TPoint extent = scrollExtent(this);
    const int width = r.Width() - (VertScrollBarShown() ? scrollBarSize_ : 0);
    const int height = r.Height() - (HorzScrollBarShown() ? scrollBarSize_ : 0);
    r.Right = r.Left + std::max(width, extent.X);
    r.Bottom = r.Top + std::max(height, extent.Y);
    return r;
}

void TForm::ScaleBy(int M, int D)
{
    // The ranges scale with the controls and ahead of them, so the base call already meets the new
    // ones: 640 at 120/96 becomes 800. A zero divisor or an equal ratio leaves them alone.
    if (D != 0 && M != D) {
        rangeWidth_ = int(std::lround(double(rangeWidth_) * M / D));
        rangeHeight_ = int(std::lround(double(rangeHeight_) * M / D));
    }
    TWinControl::ScaleBy(M, D);
}

void TForm::SetMenuBarHeight(int h)
{
    if (h == menuBarHeight_)
        return;
    menuBarHeight_ = h;
    AlignControls();
}

void TForm::ShowingChanged()
{
    if (holdShowing_)
        return;
    // An embedded form has no window of its own, so its OnShow and OnHide follow whether it is
    // really showing. showFired_ pairs them: repeated notifications while the state stays the same
    // fire nothing.
    if (Embedded()) {
        const bool showing = Showing();
        if (showing && !showFired_) {
            showFired_ = true;
            if (OnShow)
                OnShow(this);
        } else if (!showing && showFired_) {
            showFired_ = false;
            if (OnHide)
                OnHide(this);
        }
    }
    TWinControl::ShowingChanged();
}

void TForm::SetVisible(bool v)
{
    if (Embedded()) {
        TControl::SetVisible(v);
        return;
    }
    if (v) {
        const bool wasVisible = Visible();
        // The opener is looked up before this form becomes the active one, since findOpener starts
        // from Screen's active form.
        if (!wasVisible)
            opener_ = findOpener();
        if (!Peer())
            if (TPeerFactory* f = PeerFactory())
                f->CreatePeers(this);
        // The window's own OnShow comes before that of the forms embedded in it.
        holdShowing_ = true;
        TControl::SetVisible(true);
        holdShowing_ = false;
        if (!wasVisible && OnShow)
            OnShow(this);
        // Sends the notification that holdShowing_ kept back, now that the window's own OnShow has
        // run.
        if (!wasVisible)
            TWinControl::ShowingChanged();
        if (Screen)
            Screen->SetActiveForm(this);
        // Reached for a form that is already visible too, which is how BringToFront works through
        // Show.
        NotifyPeer(TPeerProp::ZOrder);
        return;
    }
    if (!Visible())
        return;
    TControl::SetVisible(false);
    if (OnHide)
        OnHide(this);
    if (Screen && Screen->ActiveForm() == this) {
        // Activation goes back to the opener while it is visible, else to the main form if that is
        // visible and not this form, else to none.
        TForm* next = opener_ && opener_->Visible() ? opener_.get() : nullptr;
        if (!next && Application)
            next = Application->MainForm();
        Screen->SetActiveForm(next && next != this && next->Visible() ? next : nullptr);
    }
}

TForm* TForm::findOpener() const
{
    // Filters out this form itself, hidden forms and embedded ones, none of which can serve as the
    // opener.
    const auto shown = [this](TForm* f) { return f && f != this && f->Visible() && !f->Embedded() ? f : nullptr; };
    TForm* active = Screen ? shown(Screen->ActiveForm()) : nullptr;
    if (modal_ && active)
        return active;
    // Any other window goes with the open modal window, which would otherwise block it.
    if (active && active->Modal())
        return active;
    // Searches from the newest form back, so the modal form created last is found first.
    if (Screen)
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (TForm* f = shown(Screen->Forms(i)); f && f->Modal())
                return f;
    return Application ? shown(Application->MainForm()) : nullptr;
}

void TForm::BringToFront() { Show(); }

bool TForm::closeQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close()
{
    // A modal form only records the cancel here; its close query and OnClose are asked in
    // TryCloseModal when the session ends.
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!closeQuery())
        return;
    TCloseAction action = caHide;
    // An MDI child is not hidden by default: it minimizes if it has that icon and otherwise stays.
    // OnClose gets this as its starting value and may replace it.
    if (formStyle_ == fsMDIChild)
        action = (borderIcons_ & biMinimize) ? caMinimize : caNone;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    // For the main form, whatever action OnClose chose other than caNone hides it and ends the
    // application, so caFree or caMinimize is not carried out.
    if (Application && Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    case caNone:
        break;
    }
}

void TForm::WindowStateChangedByPeer(TWindowState s)
{
    if (s == windowState_)
        return;
    // Stored without NotifyPeer, because the peer is the one reporting the change.
    windowState_ = s;
    if (OnResize)
        OnResize(this);
}

bool TForm::FillsScreenWidth() const
{
    if (windowState_ == wsMaximized)
        return true;
    // The frame counts as part of the window: a width of 1900 with 10 pixels of frame on each side
    // fills a screen of 1920.
    return Screen
           && Width() + frame_.Left + frame_.Right >= std::min(Screen->Width(), Screen->WorkAreaRect().Width());
}

bool TForm::FillsScreenHeight() const
{
    if (windowState_ == wsMaximized)
        return true;
    return Screen
           && Height() + frame_.Top + frame_.Bottom >= std::min(Screen->Height(), Screen->WorkAreaRect().Height());
}

void TForm::PlacedByPeer(int left, int top, int width, int height)
{
    // Skips the size constraints on purpose of the call: the peer reports where the window already
    // is.
    TWinControl::SetBounds(left, top, width, height);
}

bool TForm::CloseRequestedByPeer()
{
    Close();
    // A refused close leaves the form visible and so answers false.
    return !Visible();
}

// Hides the form now but leaves the deletion to DestroyReleased, so a form can release itself from
// one of its own handlers.
void TForm::Release()
{
    Hide();
    if (Application)
        Application->QueueRelease(this);
}

void TForm::SetModalResult(int m)
{
    modalResult_ = m;
    // While a button click is being handled the result is only stored; ClickButton announces it
    // once OnClick has returned.
    if (clicking_ == 0)
        NotifyPeer(TPeerProp::ModalResult);
}

void TForm::ClickButton(int buttonResult, const std::function<void()>& onClick)
{
    // Every window the button lies in holds its result back: an OnClick may end the
    // window it was embedded in too.
    std::vector<TComponentRef<TForm>> held;
    // The references notice when OnClick destroys one of these forms, so the counters and results
    // of a deleted form are not touched, this one included.
    for (TControl* c = this; c; c = c->Parent())
        if (auto* form = dynamic_cast<TForm*>(c)) {
            ++form->clicking_;
            held.emplace_back(form);
        }
    const auto release = [&held] {
        for (const TComponentRef<TForm>& form : held)
            if (form)
                --form->clicking_;
    };
    // Set before the handler runs, so OnClick can replace it: a handler that sets 0 keeps the
    // window open.
    modalResult_ = buttonResult;
    try {
        onClick();
    } catch (...) {
        release();
        // A handler that failed must not close its window, so the result it was about to give is
        // dropped in every form still alive.
        for (const TComponentRef<TForm>& form : held)
            if (form)
                form->modalResult_ = mrNone;
        throw;
    }
    // All released before any loop hears: a close handler that throws leaves no window held.
    release();
    // A form whose count is still above zero lies inside another click in progress, and that outer
    // call announces the result. Each reference is tested again because an earlier notification
    // may have destroyed the form.
    for (const TComponentRef<TForm>& form : held)
        if (form && form->clicking_ == 0 && form->modalResult_ != 0)
            form->NotifyPeer(TPeerProp::ModalResult);
}

bool TForm::TryCloseModal()
{
    // A close query that throws keeps the window open, as a veto does, and its error is
    // shown: the result it was closing with (an OK) is not reported as if it had ended well.
    bool canClose = false;
    try {
        canClose = closeQuery();
    } catch (const std::exception& e) {
        EventGuard::ReportEscaped(QString::fromUtf8(e.what()));
    }
    if (!canClose) {
        // Clearing the result marks the session as unfinished, so the same button can end it on a
        // later try.
        modalResult_ = 0;
        return false;
    }
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    // Only caNone matters here; the other actions all let the session end, and ShowModal hides the
    // form itself.
    if (action == caNone) {
        modalResult_ = 0;
        return false;
    }
    return true;
}

int TForm::ShowModal()
{
    if (modal_ || Visible())
        throw std::logic_error("Cannot make a visible window modal");
    // Set before Show, because findOpener treats a modal form differently. The result is cleared
    // before it too, so that one set by an OnShow handler survives and the driver is then skipped.
    modal_ = true;
    modalResult_ = 0;
    Show();
    const TComponentRef<TForm> self(this);
    if (TPeerFactory* f = PeerFactory(); f && Peer()) {
        f->RunModalLoop(this);
    } else {
        if (g_modalDriver && modalResult_ == 0)
            g_modalDriver(this);
        // A driver that gives no answer, or no driver at all, counts as a cancel.
        if (self && modalResult_ == 0)
            modalResult_ = mrCancel;
        // Nobody can answer again headless: a veto ends the session with no result.
        if (self)
            TryCloseModal();
    }
    // Destroyed by what ran inside its loop: nothing of it is left to end.
    if (!self)
        return mrCancel;
    // Hidden while still modal: the window system ends a window's modality as it hides it.
    Hide();
    modal_ = false;
    return modalResult_;
}

bool TForm::Active() const { return Screen && Screen->ActiveForm() == this; }

void TForm::SetActiveControl(TWinControl* c)
{
    if (c == activeControl_)
        return;
    // The new control is stored before the handlers run, so they read the new state and may move
    // the focus again from inside.
    TWinControl* old = activeControl_;
    activeControl_ = c;
    if (old && old->OnExit)
        old->OnExit(old);
    // The exit handler may have moved the focus elsewhere: then this control never got it.
    if (c && c == activeControl_ && c->OnEnter)
        c->OnEnter(c);
}

void TForm::controlRemoved(TControl* c)
{
    // Climbs from the active control, so removing a panel also clears the focus of an edit nested
    // in it. OnExit does not fire.
    for (const TControl* p = activeControl_; p; p = p->Parent()) {
        if (p == c) {
            activeControl_ = nullptr;
            return;
        }
    }
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

// The place holds the outer corner with the client size, so the frame is added for fitting and
// taken off again. In an area 1000 wide with 8 pixels of frame per side, left 900 and width 300
// make 316 outside, which moves left to 684. A width of 1200 is cut to 1000 outside and returns
// 984. When nothing fits, the area's left and top edges win.
TRect FitWindowIntoArea(const TRect& place, const TFrameMargins& frame, const TRect& area)
{
    const int frameWidth = frame.Left + frame.Right;
    const int frameHeight = frame.Top + frame.Bottom;
    const int width = std::min(place.Width() + frameWidth, area.Width());
    const int height = std::min(place.Height() + frameHeight, area.Height());
    const int left = std::max(std::min(place.Left, area.Right - width), area.Left);
    const int top = std::max(std::min(place.Top, area.Bottom - height), area.Top);
    return Bounds(left, top, std::max(1, width - frameWidth), std::max(1, height - frameHeight));
}

// --- TScreen

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

void TScreen::SetMetrics(int width, int height, int pixelsPerInch)
{
    width_ = width;
    height_ = height;
    pixelsPerInch_ = pixelsPerInch;
}

TRect TScreen::DesktopRect() const
{
    // An empty or unset rectangle falls back to the plain screen size, as WorkAreaRect does as
    // well.
    if (desktop_.Right > desktop_.Left && desktop_.Bottom > desktop_.Top)
        return desktop_;
    return Rect(0, 0, width_, height_);
}

TRect TScreen::WorkAreaRect() const
{
    if (workArea_.Right > workArea_.Left && workArea_.Bottom > workArea_.Top)
        return workArea_;
    return Rect(0, 0, width_, height_);
}

void TScreen::SetCursor(TCursor c)
{
    if (c == cursor_)
        return;
    cursor_ = c;
    if (TPeerFactory* f = PeerFactory())
        f->SetScreenCursor(c);
}

void TScreen::SetActiveForm(TForm* f)
{
    if (f == activeForm_)
        return;
    TForm* old = activeForm_;
    // Changed before either event, so both handlers already find the new form in ActiveForm.
    activeForm_ = f;
    if (old && old->OnDeactivate)
        old->OnDeactivate(old);
    if (f && f->OnActivate)
        f->OnActivate(f);
}

void TScreen::addForm(TForm* f) { forms_.push_back(f); }

void TScreen::removeForm(TForm* f)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    // No OnDeactivate here, as the form is in its destructor.
    if (activeForm_ == f)
        activeForm_ = nullptr;
}

// --- TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    // The watch captures nothing and looks up the global each time, so it keeps working after
    // ResetApplication replaces the object. A null Hint means that the control is to be forgotten
    // as a hint source.
    SetControlHintWatch([](const TControl* Control, const QString* Hint) {
        if (!Application)
            return;
        if (Hint)
            Application->SourceHintChanged(Control, *Hint);
        else
            Application->ForgetHintSource(Control);
    });
}

TApplication::~TApplication()
{
    // Owned forms go while the lists they unregister from still exist.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
}

QString TApplication::ExeName() const
{
    // Qt knows the path only while its application object exists; without one the name is empty.
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

void TApplication::registerForm(TForm* f)
{
    created_.push_back(f);
    // The first form registered becomes the main form, and a later one can take the place only
    // after that form is destroyed.
    if (!mainForm_)
        mainForm_ = f;
}

void TApplication::formDestroyed(TForm* f)
{
    created_.erase(std::remove(created_.begin(), created_.end(), f), created_.end());
    // Leaving the release queue as well keeps DestroyReleased from deleting a form that was
    // destroyed some other way.
    released_.erase(std::remove(released_.begin(), released_.end(), f), released_.end());
    if (mainForm_ == f)
        mainForm_ = nullptr;
}

void TApplication::SetHint(const QString& h)
{
    if (h == hint_)
        return;
    hint_ = h;
    if (OnHint)
        OnHint(this);
}

void TApplication::CancelHint()
{
    // The source is forgotten before SetHint fires OnHint. The peer is asked to hide the hint
    // window only if a hint text was active.
    hintSource_ = nullptr;
    SetHint(QString());
    if (activeHint_.isEmpty())
        return;
    activeHint_.clear();
    if (TPeerFactory* f = PeerFactory())
        f->HideHintWindow();
}

void TApplication::ActivateHint(const TPoint& screenPos, const QString& text)
{
    activeHint_ = text;
    activeHintPos_ = screenPos;
    if (TPeerFactory* f = PeerFactory())
        f->ShowHintWindow(text, screenPos.X, screenPos.Y, hintColor_, hintFont_, hintHidePause_);
}

void TApplication::ProcessMessages()
{
    if (TPeerFactory* f = PeerFactory())
        f->ProcessMessages();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // Queued forms are deleted here, so a caller must not count on a released form after this
    // returns.
    DestroyReleased();
}

void TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    // Showing the main form can already end the program, for example when its OnShow closes it;
    // the loop is then not entered.
    if (terminated_)
        return;
    if (TPeerFactory* f = PeerFactory())
        f->RunMainLoop();
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (TPeerFactory* f = PeerFactory())
        f->Quit();
}

void TApplication::Beep()
{
    if (TPeerFactory* f = PeerFactory())
        f->Beep();
}

void TApplication::Minimize()
{
    if (mainForm_)
        mainForm_->SetWindowState(wsMinimized);
    if (OnMinimize)
        OnMinimize(this);
}

void TApplication::Restore()
{
    if (mainForm_)
        mainForm_->SetWindowState(wsNormal);
    if (OnRestore)
        OnRestore(this);
}

void TApplication::QueueRelease(TForm* f)
{
    // A second Release of the same form is ignored, as a double entry would mean a double delete.
    if (std::find(released_.begin(), released_.end(), f) != released_.end())
        return;
    released_.push_back(f);
    if (TPeerFactory* factory = PeerFactory())
        factory->PostRelease();
}

void TApplication::DestroyReleased()
{
    TPeerFactory* factory = PeerFactory();
    std::vector<TForm*> waiting;
    // Each form leaves the queue before it is deleted, and the queue is read afresh each round, so
    // forms released by a destroy handler are handled too.
    while (!released_.empty()) {
        TForm* f = released_.back();
        released_.pop_back();
        // Its message box or dialog is still open: deleting the form now would take the
        // dialog from under the loop that shows it. It goes once the dialog has closed.
        if (factory && factory->OwnsOpenWindow(f)) {
            // Forms come off the back and are put in at the front, which keeps their order: A and
            // B both held back stay A, B.
            waiting.insert(waiting.begin(), f);
            continue;
        }
        delete f;
    }
    if (waiting.empty())
        return;
    released_.insert(released_.begin(), waiting.begin(), waiting.end());
    constexpr int kRetryMs = 100;
    // The factory cannot be null here, since a form only waits when the factory reported its open
    // window. The delay keeps the retry from spinning while the dialog stays open.
    factory->PostRelease(kRetryMs);
}

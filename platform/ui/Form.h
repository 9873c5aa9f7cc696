// Windows, the application object and the screen.
//
// Windows of this program are "modal by disabling the opener": the program disables its
// main window and shows the other window non-modally; the other window enables the main
// window again when it closes. ShowModal exists too: with a display it runs a local event
// loop; headless it returns the ModalResult set by the window's handlers or by the modal
// driver a test installs.
#pragma once
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Control.h"

class TMainMenu;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
    poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1u << 0;
constexpr TBorderIcons biMinimize = 1u << 1;
constexpr TBorderIcons biMaximize = 1u << 2;
constexpr TBorderIcons biHelp = 1u << 3;

// The size limits of a window (0: no limit).
struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

// The frame a window manager draws around a window: pixels on each side.
struct TFrameMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TFrameMargins&, const TFrameMargins&) = default;
};

// Where a window goes so that the whole of it, its frame included, lies inside `area`.
// `place` and the result hold the frame's top-left corner and the size of the window's
// own part (Left and Top are where the window system puts the frame). A window that fits
// keeps its place; one that does not moves in, and shrinks only where it is larger than
// the area, whatever its size limits.
TRect FitWindowIntoArea(const TRect& place, const TFrameMargins& frame, const TRect& area);

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner = nullptr);
    ~TForm() override;

    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons b);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* m);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool k) { keyPreview_ = k; }
    // A form with AutoScroll keeps at least its designed client size (the client size it
    // has when AutoScroll is switched on) and the size its controls placed beyond that
    // need (their right and bottom edges): it lays its controls out in that, and in less
    // room it shows scroll bars and scrolls, its controls keeping their places and sizes.
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool a);
    int HorzScrollRange() const { return autoScroll_ ? rangeWidth_ : 0; }
    int VertScrollRange() const { return autoScroll_ ? rangeHeight_ : 0; }
    // The scroll bars shown at the present size, and the room each takes (from the peer;
    // none headless).
    bool HorzScrollBarShown() const;
    bool VertScrollBarShown() const;
    int ScrollBarSize() const { return scrollBarSize_; }
    void SetScrollBarSize(int pixels);
    TRect ContentRect() const override;
    void ScaleBy(int M, int D) override;
    // Sizes given to SetBounds are kept inside the limits, on screen too.
    const TSizeConstraints& Constraints() const { return constraints_; }
    void SetConstraints(const TSizeConstraints& c);
    void SetBounds(int left, int top, int width, int height) override;

    // Shows the window (creating its peers when a display is in use), fires OnShow when it
    // becomes visible and makes it the active form. A form placed on a parent control
    // (embedded) is a child like any other: it is never the active form, and it fires
    // OnShow whenever it becomes showing and OnHide when it stops showing.
    void SetVisible(bool v) override;
    bool Embedded() const { return Parent() != nullptr; }
    void ShowingChanged() override;
    // The density the form was laid out for (ScaleBy changes the layout, not this).
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    // Shows and activates; the same as Show().
    void BringToFront();
    // OnCloseQuery, then OnClose with caHide (the main form's close ends the
    // application); a modal form only sets ModalResult to mrCancel.
    void Close();
    // Destroys the form once the current event handler has returned.
    void Release();

    // Runs the window's own event loop until its ModalResult is set or it is hidden or
    // destroyed, whatever did it; the window hides while still modal, so that its
    // modality ends with its showing, and the window it was opened from gets the input
    // back.
    int ShowModal();
    bool Modal() const { return modal_; }
    // The window this one belongs to while it shows: for a modal window the window that
    // was active when it opened; for any other the innermost open modal window, else the
    // main window. The window system keeps a window above its opener.
    TForm* Opener() const { return opener_; }
    int ModalResult() const { return modalResult_; }
    // While a button's click is being handled the modal loop does not hear of the result:
    // it ends only after the click.
    void SetModalResult(int m);
    // A button's click (TButton::Click): the form takes the button's result, then `onClick`
    // runs and may change or refuse it; only after it has returned does the modal loop
    // hear of the result (the close query included). An `onClick` that throws leaves the
    // form open with no result, and the exception goes on to whoever shows it.
    void ClickButton(int buttonResult, const std::function<void()>& onClick);

    bool Active() const;
    TWinControl* ActiveControl() const { return activeControl_; }
    // Moves the focus: OnExit of the old control, then OnEnter of the new one.
    void SetActiveControl(TWinControl* c);

    // The menu bar takes this much of the window's height (set by the peer).
    TRect ClientRect() const override;
    int MenuBarHeight() const { return menuBarHeight_; }
    void SetMenuBarHeight(int h);

    // Fired by the application's CreateForm once the global form pointer is set.
    void DoCreate();

    // The window manager maximised, minimised or restored the window (from the peer): the
    // state follows without going back to the peer, and OnResize fires so that layouts
    // that depend on the state are made again.
    void WindowStateChangedByPeer(TWindowState s);
    // The window covers the screen's width (height): maximised, or at least as large as
    // the screen's available area, the frame the window manager adds counted.
    bool FillsScreenWidth() const;
    bool FillsScreenHeight() const;
    // The frame the window manager draws around the window (from the peer; none headless).
    const TFrameMargins& FrameMargins() const { return frame_; }
    void SetFrameMargins(const TFrameMargins& m) { frame_ = m; }
    // The peer placed the window inside the screen: the place is taken as it is, even where
    // the screen leaves less room than the window's size limits ask for.
    void PlacedByPeer(int left, int top, int width, int height);

    // The window manager's close button (from the peer): same as Close(); returns
    // whether the window hid. (The peer presses a modal window's Cancel button instead.)
    bool CloseRequestedByPeer();
    // For the modal loop once ModalResult is set: OnCloseQuery and OnClose may veto
    // (ModalResult goes back to 0 and false is returned).
    bool TryCloseModal();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

private:
    friend class TScreen;
    friend class TWinControl;
    bool closeQuery();
    TForm* findOpener() const;
    void controlRemoved(TControl* c);
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TWindowState windowState_ = wsNormal;
    TMainMenu* menu_ = nullptr;
    TComponentRef<TForm> opener_;
    bool keyPreview_ = false;
    bool autoScroll_ = false;
    int rangeWidth_ = 0, rangeHeight_ = 0;
    int scrollBarSize_ = 0;
    TSizeConstraints constraints_;
    bool modal_ = false;
    int modalResult_ = 0;
    int clicking_ = 0;  // button clicks of this window or its children being handled
    int menuBarHeight_ = 0;
    TFrameMargins frame_;
    int pixelsPerInch_ = 96;
    bool showFired_ = false;      // an embedded form's OnShow fired and OnHide did not yet
    bool holdShowing_ = false;    // the children hear of the showing after OnShow
    TWinControl* activeControl_ = nullptr;
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner = nullptr);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    // Set by the Qt layer from the primary screen (1024 x 768 at 96 dpi without one).
    void SetMetrics(int width, int height, int pixelsPerInch);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

    // The rectangle of the whole desktop over all monitors (the Qt layer sets it; the
    // primary screen's size without one).
    TRect DesktopRect() const;
    void SetDesktopRect(const TRect& r) { desktop_ = r; }
    // The primary screen less the window manager's panels (the whole screen without one).
    TRect WorkAreaRect() const;
    void SetWorkAreaRect(const TRect& r) { workArea_ = r; }

    int FormCount() const { return int(forms_.size()); }
    TForm* Forms(int index) const { return forms_.at(size_t(index)); }
    TForm* ActiveForm() const { return activeForm_; }
    // OnDeactivate of the old active form, OnActivate of the new one (on a change).
    void SetActiveForm(TForm* f);

private:
    friend class TForm;
    void addForm(TForm* f);
    void removeForm(TForm* f);
    int width_ = 1024, height_ = 768, pixelsPerInch_ = 96;
    TRect desktop_{};
    TRect workArea_{};
    TCursor cursor_ = crDefault;
    std::vector<TForm*> forms_;
    TForm* activeForm_ = nullptr;
};

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner = nullptr);
    ~TApplication() override;

    void Initialize() {}
    QString Title() const { return title_; }
    void SetTitle(const QString& t) { title_ = t; }
    QString HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString& f) { helpFile_ = f; }
    QString ExeName() const;

    // Creates a form owned by the application, sets `reference` before the form's
    // OnCreate fires (the form's code may use its global pointer), and makes the first
    // form created the main form.
    template <class T>
    T* CreateForm(T*& reference)
    {
        T* form = new T(this);
        reference = form;
        registerForm(form);
        form->DoCreate();
        return form;
    }
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* f) { mainForm_ = f; }
    int CreatedFormCount() const { return int(created_.size()); }
    TForm* CreatedForm(int index) const { return created_.at(size_t(index)); }

    // --- Hints: the long part of the hovered control's hint goes to OnHint.
    QString Hint() const { return hint_; }
    void SetHint(const QString& h);  // fires OnHint on a change
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s) { showHint_ = s; }
    void HintFromControl(const QString& controlHint) { SetHint(GetLongHint(controlHint)); }
    // The same, remembering whose hint it is: when that control's or menu item's hint
    // changes (a language switch) the status line follows at once, not at the next move.
    void HintFromSource(const void* source, const QString& sourceHint)
    {
        hintSource_ = source;
        HintFromControl(sourceHint);
    }
    void SourceHintChanged(const void* source, const QString& sourceHint)
    {
        if (source && source == hintSource_)
            HintFromControl(sourceHint);
    }
    void ForgetHintSource(const void* source)
    {
        if (source == hintSource_)
            hintSource_ = nullptr;
    }
    // Also hides the hint window.
    void CancelHint();

    // --- The hint window's settings and a hint shown at a screen point.
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor c) { hintColor_ = c; }
    const TFont& HintFont() const { return hintFont_; }
    void SetHintFont(const TFont& f) { hintFont_ = f; }
    int HintPause() const { return hintPause_; }            // before a hint shows
    void SetHintPause(int ms) { hintPause_ = ms; }
    int HintHidePause() const { return hintHidePause_; }    // until a shown hint hides
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }
    void ActivateHint(const TPoint& screenPos, const QString& text);
    // The text of the hint window while it shows, and where.
    QString ActiveHint() const { return activeHint_; }
    TPoint ActiveHintPos() const { return activeHintPos_; }

    // Runs pending events once when an event loop exists (no-op headless), and destroys
    // released forms.
    void ProcessMessages();
    // Shows the main form and runs the event loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void Minimize();
    void Restore();
    // The short warning sound of a refused key (silent headless).
    void Beep();

    // Forms given to TForm::Release(), destroyed by ProcessMessages.
    void QueueRelease(TForm* f);
    void DestroyReleased();

    TNotifyEvent OnHint;
    TNotifyEvent OnIdle;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

private:
    friend class TForm;
    void registerForm(TForm* f);
    void formDestroyed(TForm* f);
    QString title_;
    QString helpFile_;
    QString hint_;
    bool showHint_ = true;
    TColor hintColor_ = clInfoBk;
    TFont hintFont_;
    int hintPause_ = 500;
    int hintHidePause_ = 2500;
    QString activeHint_;
    const void* hintSource_ = nullptr;
    TPoint activeHintPos_{};
    bool terminated_ = false;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> created_;
    std::vector<TForm*> released_;
};

// The program-wide objects. Created on first use; tests may reset them.
extern TApplication* Application;
extern TScreen* Screen;

// Destroys every form the application owns and starts a fresh application and screen
// (tests).
void ResetApplication();

// Headless ShowModal: called with the form after it is shown; it may set ModalResult or
// click the form's buttons. Without a driver (and without peers) a modal form returns
// mrCancel at once. Returns the previous driver.
using TModalDriver = std::function<void(TForm*)>;
TModalDriver SetModalDriver(TModalDriver driver);

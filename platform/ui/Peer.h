// The seam between headless controls and their on-screen peers.
//
// A control tells its peer which property changed (only on a real change); the peer reads
// the new state from the control. The Qt layer (platform/ui/qt) installs a factory that
// creates peers when a form is shown; without one, everything runs headless.
#pragma once
#include "platform/ui/Classes.h"
#include "platform/ui/Color.h"

class TControl;
class TForm;
class TPopupMenu;
struct TFont;

enum class TPeerProp {
    Caption,     // Caption/Text of a label, button, form, group, panel, tab, menu item
    Text,        // text of an edit, memo, combo box
    Bounds,      // Left/Top/Width/Height
    Visible,
    Enabled,
    Hint,
    Color,
    Font,
    Cursor,
    Checked,     // check box, radio button, menu item, speed button Down
    Items,       // item list replaced or changed (a: index or -1 for all)
    ItemIndex,   // selected item, selection of a list box (a: index or -1)
    ReadOnly,
    Style,       // style-like settings (combo style, memo scroll bars, form style, bevels)
    Layout,      // grid structure (counts, fixed rows, widths, options)
    Cell,        // one grid cell (a: column, b: row), or all cells when a = -1
    Selection,   // grid current cell / selection / top row
    Value,       // spin edit value, track or progress position, range
    Picture,     // image or glyph
    ActivePage,
    Panels,      // status bar panels or simple text
    Children,    // a child was added or removed (menus, tree nodes, pages)
    Repaint,     // contents must be redrawn
    Focus,       // the control asked for the focus
    WindowState,
    ZOrder,      // brought to front
    ModalResult,
};

class TComponentPeer {
public:
    virtual ~TComponentPeer();
    virtual void PropertyChanged(TPeerProp prop, int a, int b) = 0;
};

// Installed by the Qt layer; absent in headless runs.
class TPeerFactory {
public:
    virtual ~TPeerFactory();
    // Creates peers for the form and every control and menu on it that has none yet.
    virtual void CreatePeers(TForm* form) = 0;
    // Creates the peer of one control added to an already shown form.
    virtual void CreatePeer(TControl* control) = 0;
    // Creates the peer of a pop-up menu that no shown form made one for (a menu without an
    // owner form, or made after its form was shown).
    virtual void CreateMenuPeer(TPopupMenu* menu) { (void)menu; }
    // Runs a local event loop until the form's ModalResult is set or the form hides.
    virtual void RunModalLoop(TForm* form) = 0;
    virtual void ProcessMessages() = 0;
    virtual void RunMainLoop() = 0;
    virtual void Quit() = 0;
    // Screen-wide cursor (crDefault restores the controls' own cursors).
    virtual void SetScreenCursor(int cursor) = 0;
    // A form was released: destroy it once the event loop is idle again, or after
    // delayMs milliseconds.
    virtual void PostRelease(int delayMs = 0) { (void)delayMs; }
    // Whether a window that belongs to the form (a message box, a file dialog) is open:
    // it runs its own loop inside some handler and goes with the form's window.
    virtual bool OwnsOpenWindow(const TForm* form) const
    {
        (void)form;
        return false;
    }
    // The hint window: a text at a screen point in the application's hint colour and
    // font, hidden after hidePause milliseconds; and hiding it.
    virtual void ShowHintWindow(const QString& text, int x, int y, TColor color, const TFont& font,
                                int hidePause)
    {
    }
    virtual void HideHintWindow() {}
    // The desktop's short warning sound.
    virtual void Beep() {}
    // The width in pixels of `text` drawn in `font`.
    virtual int TextWidth(const TFont& font, const QString& text) = 0;
};

void SetPeerFactory(TPeerFactory* factory);  // not owned
TPeerFactory* PeerFactory();
// The width of `text` in `font` as the peers draw it; without peers, 6 pixels a character
// as the recording canvas counts.
int TextWidthOf(const TFont& font, const QString& text);

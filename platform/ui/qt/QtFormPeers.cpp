// Peers of windows, page controls and menus, and the factory that the headless layer
// calls to create them.
#include "platform/gdi/FrameControl.h"
#include "platform/ui/qt/QtPeer.h"
#include "platform/ui/qt/QtPeers.h"
#include "platform/ui/qt/UiProbe.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/ui/ScreenPoint.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <memory>
#include <optional>
#include <QStyle>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QFontMetrics>
#include <QToolTip>
#include <QUrl>

namespace qtpeers {
namespace {

// The offscreen and minimal platforms cannot raise windows (and say so on every try).
bool windowsCanBeRaised()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

template <class T>
T* findButton(TWinControl* parent, bool (TButton::*flag)() const)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c); b && (b->*flag)() && b->Visible() && b->Enabled())
            return b;
        if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->Visible())
            if (T* found = findButton<T>(wc, flag))
                return found;
    }
    return nullptr;
}

// --- Menus

// The action of one menu item. Sub-menus are rebuilt as a whole by their host.
class MenuItemPeer : public QObject, public TComponentPeer {
public:
    MenuItemPeer(TMenuItem* item, QAction* action, std::function<void()> rebuild)
        : item_(item), action_(action), rebuild_(std::move(rebuild))
    {
        if (!action)
            return;
        connect(action, &QAction::triggered, this, guarded([this] {
            item_->Click();
            if (action_)
                applyChecked();
        }));
        connect(action, &QAction::hovered, this, guarded([this] { item_->Hovered(); }));
    }
    ~MenuItemPeer() override = default;
    QAction* action() const { return action_; }

    void applyChecked()
    {
        const QSignalBlocker block(action_.data());
        action_->setCheckable(item_->Checked());
        action_->setChecked(item_->Checked());
    }
    void applyAll()
    {
        if (!action_)
            return;
        for (TPeerProp p : {TPeerProp::Caption, TPeerProp::Checked, TPeerProp::Enabled, TPeerProp::Visible,
                            TPeerProp::Style, TPeerProp::Hint})
            PropertyChanged(p, -1, -1);
    }
    void PropertyChanged(TPeerProp prop, int, int) override
    {
        if (prop == TPeerProp::Children) {
            if (rebuild_)
                rebuild_();
            return;
        }
        if (!action_)
            return;
        switch (prop) {
        case TPeerProp::Caption:
            if (!item_->IsLine())
                action_->setText(item_->Caption());
            break;
        case TPeerProp::Checked:
            applyChecked();
            break;
        case TPeerProp::Enabled:
            action_->setEnabled(item_->Enabled());
            break;
        case TPeerProp::Visible:
            action_->setVisible(item_->Visible());
            break;
        case TPeerProp::Style:
            action_->setShortcut(QKeySequence::fromString(item_->ShortCut(), QKeySequence::PortableText));
            applyChecked();
            break;
        case TPeerProp::Hint:
            action_->setStatusTip(GetLongHint(item_->Hint()));
            break;
        default:
            break;
        }
    }

private:
    TMenuItem* item_;
    QPointer<QAction> action_;
    std::function<void()> rebuild_;
};

void clearItemPeers(TMenuItem* item)
{
    for (int i = 0; i < item->Count(); ++i) {
        clearItemPeers(item->Items(i));
        item->Items(i)->DestroyPeer();
    }
}

// Fills a menu bar or menu with the sub-items of `parent`, giving each item its peer.
void fillMenu(QWidget* host, TMenuItem* parent, const std::function<void()>& rebuild)
{
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        QAction* action = nullptr;
        if (item->IsLine()) {
            action = new QAction(host);
            action->setSeparator(true);
        } else if (item->Count() > 0) {
            auto* sub = new QMenu(host);
            sub->setTitle(item->Caption());
            fillMenu(sub, item, rebuild);
            action = sub->menuAction();
        } else {
            action = new QAction(host);
        }
        // Named as the item, for the journeys' probe.
        action->setObjectName(item->Name());
        host->addAction(action);
        auto* peer = new MenuItemPeer(item, action, rebuild);
        item->SetPeer(std::unique_ptr<TComponentPeer>(peer));
        peer->applyAll();
    }
}

// Owns the Qt side of a whole menu (a menu bar or a pop-up) and rebuilds it when items
// are added or removed; the rebuild waits for the event loop, as it may be asked for
// from the click handler of an action it deletes.
class MenuHostPeer : public QObject, public TComponentPeer {
public:
    MenuHostPeer(TMenu* menu, QWidget* host) : menu_(menu), host_(host)
    {
        rebuild_ = [this] { scheduleRebuild(); };
        menu_->Items()->SetPeer(std::make_unique<MenuItemPeer>(menu_->Items(), nullptr, rebuild_));
        rebuildNow();
    }
    ~MenuHostPeer() override
    {
        if (!menu_->Destroying()) {
            clearItemPeers(menu_->Items());
            menu_->Items()->DestroyPeer();
        }
        if (ownsHost_ && host_)
            delete host_.data();
    }
    void setOwnsHost(bool owns) { ownsHost_ = owns; }
    QWidget* host() const { return host_; }

    void scheduleRebuild()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] { rebuildNow(); });
    }
    void rebuildNow()
    {
        pending_ = false;
        if (!host_)
            return;
        clearItemPeers(menu_->Items());
        if (auto* bar = qobject_cast<QMenuBar*>(host_.data()))
            bar->clear();
        else if (auto* m = qobject_cast<QMenu*>(host_.data()))
            m->clear();
        fillMenu(host_, menu_->Items(), rebuild_);
        if (onRebuilt)
            onRebuilt();
    }
    void PropertyChanged(TPeerProp prop, int a, int b) override
    {
        auto* popup = qobject_cast<QMenu*>(host_.data());
        if (prop == TPeerProp::Visible && popup) {
            if (pending_)
                rebuildNow();
            popup->popup(QPoint(a, b));
        }
    }

    std::function<void()> onRebuilt;

private:
    TMenu* menu_;
    QPointer<QWidget> host_;
    std::function<void()> rebuild_;
    bool pending_ = false;
    bool ownsHost_ = false;
};

// --- Windows

class FormPeer;

class FormWidget : public QWidget {
public:
    FormWidget(TForm* form, FormPeer* peer) : QWidget(nullptr, Qt::Window), form_(form), peer_(peer) {}
    QPointer<QMenuBar> menuBar;
    QWidget* client = nullptr;
    void layoutParts()
    {
        const int menuHeight = menuBar && !menuBar->isHidden() ? menuBar->sizeHint().height() : 0;
        if (menuBar)
            menuBar->setGeometry(0, 0, width(), menuHeight);
        client->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
        form_->SetMenuBarHeight(menuHeight);
    }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && Screen)
            Screen->SetActiveForm(form_);
        if (e->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates s = windowState();
            form_->WindowStateChangedByPeer(s & Qt::WindowMinimized   ? wsMinimized
                                            : s & Qt::WindowMaximized ? wsMaximized
                                                                      : wsNormal);
        }
        QWidget::changeEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && e->modifiers() == Qt::NoModifier) {
            if (TButton* b = findButton<TButton>(form_, &TButton::Default)) {
                b->Click();
                return;
            }
        }
        if (e->key() == Qt::Key_Escape) {
            if (TButton* b = findButton<TButton>(form_, &TButton::Cancel)) {
                b->Click();
                return;
            }
        }
        QWidget::keyPressEvent(e);
    }

private:
    TForm* form_;
    FormPeer* peer_;
};

class FormPeer : public ControlPeer {
public:
    explicit FormPeer(TForm* form) : ControlPeer(form, new FormWidget(form, this)), form_(form)
    {
        w()->client = new QWidget(w());
        w()->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~FormPeer() override
    {
        if (loop_)
            loop_->quit();
        menuHost_.reset();
    }
    FormWidget* w() const { return static_cast<FormWidget*>(widget_.data()); }
    QWidget* container() const override { return w()->client; }

    void buildMenuBar()
    {
        menuHost_.reset();
        if (w()->menuBar)
            delete w()->menuBar.data();
        if (TMainMenu* menu = form_->Menu()) {
            auto* bar = new QMenuBar(w());
            w()->menuBar = bar;
            menuHost_ = std::make_unique<MenuHostPeer>(menu, bar);
            menuHost_->onRebuilt = [this] { w()->layoutParts(); };
            bar->show();
        }
        w()->layoutParts();
    }

    void applyBounds() override
    {
        // A window the user cannot resize takes the program's size.
        if (fixedSize())
            applySizeLimits();
        // Moved or resized by the program while it shows, the window stays inside the
        // screen as well; the fitted place comes back through here.
        if (w()->isVisible() && fitIntoScreen())
            return;
        const QPoint place(form_->Left(), form_->Top());
        const QSize size(form_->Width(), form_->Height());
        // A place given while hidden is the one the first frame goes to when the window
        // shows again, not the one it had when it first showed.
        if (!w()->isVisible() && firstFramePlace_)
            firstFramePlace_ = place;
        if (!w()->isVisible() && frameWhenHidden_) {
            // A window shown before and hidden now: its place is given for the window
            // itself, inside the frame it had, so that the window manager puts the frame
            // where the program wants it. The toolkit would count a frame it may have
            // forgotten while the window was unmapped, and the title bar could end above
            // the screen.
            const QMargins m = *frameWhenHidden_;
            const QRect inside(place + QPoint(m.left(), m.top()), size);
            if (w()->geometry() != inside)
                w()->setGeometry(inside);
            return;
        }
        if (w()->isVisible() && !(w()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            // Given while the window manager may still be busy with the window: that is
            // where it is kept until it settles.
            if (firstFramePlace_)
                firstFramePlace_ = place;
            if (wanted_)
                wanted_ = QRect(place, size);
            // Once framed, the window's own place inside the frame is given: the toolkit
            // would send along the place it last heard of, and a window manager that framed
            // the window since takes that for the window's own, a title bar higher.
            if (const std::optional<QMargins> m = knownFrame()) {
                const QRect inside(place + QPoint(m->left(), m->top()), size);
                if (w()->geometry() != inside)
                    w()->setGeometry(inside);
                return;
            }
        }
        if (framePosition() != place)
            w()->move(place);
        if (w()->size() != size)
            w()->resize(size);
    }

    // A window shown before comes back where the program has it: the window system moved
    // the hidden window to where its frame was, and would map it there, the frame around it.
    void restorePlaceInsideFrame()
    {
        if (!frameWhenHidden_)
            return;
        const QMargins m = *frameWhenHidden_;
        const QRect inside(QPoint(form_->Left() + m.left(), form_->Top() + m.top()), QSize(form_->Width(), form_->Height()));
        if (w()->geometry() != inside)
            w()->setGeometry(inside);
    }

    // The frame the window manager puts around the window: as the window system reports
    // it once the window is framed, else as it was around the windows framed before.
    QMargins frameMargins() const
    {
        if (w()->windowFlags() & Qt::FramelessWindowHint)
            return {};
        if (QWindow* handle = w()->windowHandle(); handle && w()->isVisible()) {
            const QMargins m = handle->frameMargins();
            if (!m.isNull()) {
                lastFrame() = m;
                frameSeen() = true;
                return m;
            }
        }
        return lastFrame();
    }
    // Before any window was framed: a title bar and thin borders, as most window
    // managers draw them.
    // The frame of this window, or else of the windows framed before; none where no window
    // manager has framed a window yet.
    std::optional<QMargins> seenFrame() const
    {
        if (w()->windowFlags() & Qt::FramelessWindowHint)
            return QMargins();
        if (const QWindow* handle = w()->windowHandle(); handle && !handle->frameMargins().isNull())
            return handle->frameMargins();
        if (frameSeen())
            return lastFrame();
        return std::nullopt;
    }
    static bool& frameSeen()
    {
        static bool seen = false;
        return seen;
    }
    static QMargins& lastFrame()
    {
        static QMargins frame(4, 30, 4, 4);
        return frame;
    }
    // The frame around the shown window as the window system has it; hidden, or shown
    // again and not yet framed anew, the frame it had; none while not known.
    std::optional<QMargins> knownFrame() const
    {
        const QWindow* handle = w()->windowHandle();
        if (handle && w()->isVisible() && !handle->frameMargins().isNull())
            return handle->frameMargins();
        return frameWhenHidden_;
    }
    // Where the frame's top-left corner is: the position the program gives and keeps.
    QPoint framePosition() const
    {
        const QMargins m = knownFrame().value_or(QMargins());
        return w()->geometry().topLeft() - QPoint(m.left(), m.top());
    }
    // The screen's available area where the window is (the primary screen's when it is
    // on none).
    QRect availableArea() const
    {
        QScreen* s = QGuiApplication::screenAt(QPoint(form_->Left() + form_->Width() / 2, form_->Top() + 10));
        if (!s)
            s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect();
    }

    // The window's size limits, within the room the screen leaves it: a window never
    // has to be larger than the screen.
    // A single-line border: the user cannot resize the window, the program still can.
    bool fixedSize() const { return form_->BorderStyle() == bsSingle; }

    void applySizeLimits()
    {
        const TSizeConstraints& c = form_->Constraints();
        int minWidth = c.MinWidth, minHeight = c.MinHeight;
        int maxWidth = c.MaxWidth > 0 ? c.MaxWidth : QWIDGETSIZE_MAX, maxHeight = c.MaxHeight > 0 ? c.MaxHeight : QWIDGETSIZE_MAX;
        if (fixedSize()) {
            minWidth = maxWidth = std::max(1, form_->Width());
            minHeight = maxHeight = std::max(1, form_->Height());
            // To the new size in one step: limits narrowed one after the other would
            // resize the window through a size the program never gave.
            if (w()->size() != QSize(maxWidth, maxHeight)) {
                w()->setMinimumSize(1, 1);
                w()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                w()->resize(maxWidth, maxHeight);
            }
        }
        if (const QRect area = availableArea(); !area.isEmpty()) {
            const QMargins m = frameMargins();
            minWidth = std::min(minWidth, std::max(1, area.width() - m.left() - m.right()));
            minHeight = std::min(minHeight, std::max(1, area.height() - m.top() - m.bottom()));
        }
        w()->setMinimumSize(minWidth, minHeight);
        w()->setMaximumSize(std::max(minWidth, maxWidth), std::max(minHeight, maxHeight));
    }

    // The title bar's buttons the window asks for, where they differ from the usual set
    // (system menu with close, minimise and maximise): the window manager shows only those.
    Qt::WindowFlags titleBarHints() const
    {
        const TBorderIcons icons = form_->BorderIcons();
        if (form_->BorderStyle() == bsNone || icons == (biSystemMenu | biMinimize | biMaximize))
            return {};
        Qt::WindowFlags hints = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // As on the desktop the windows were made for: without the system menu there is no
        // button at all, and a dialog or tool window has no minimise or maximise button.
        if (icons & biSystemMenu) {
            hints |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            const bool sizing = form_->BorderStyle() != bsDialog && form_->BorderStyle() != bsToolWindow &&
                                form_->BorderStyle() != bsSizeToolWin;
            if (sizing && (icons & biMinimize))
                hints |= Qt::WindowMinimizeButtonHint;
            if (sizing && (icons & biMaximize))
                hints |= Qt::WindowMaximizeButtonHint;
        }
        return hints;
    }
    void applyCaption() override { w()->setWindowTitle(labelText(form_->Caption())); }

    void applyStyle()
    {
        Qt::WindowFlags flags = Qt::Window;
        if (form_->BorderStyle() == bsToolWindow || form_->BorderStyle() == bsSizeToolWin)
            flags = Qt::Tool;
        else if (form_->BorderStyle() == bsDialog)
            flags = Qt::Dialog;
        if (form_->FormStyle() == fsStayOnTop)
            flags |= Qt::WindowStaysOnTopHint;
        if (form_->BorderStyle() == bsNone)
            flags |= Qt::FramelessWindowHint;
        const Qt::WindowFlags hints = titleBarHints();
        flags |= hints;
        applySizeLimits();
        // The toolkit adds the title bar's buttons to the flags it is given, and setting
        // flags hides a shown window and shows it anew, which a window manager busy with
        // the window may leave unmapped: they are set only when one of the program's own
        // changed.
        const Qt::WindowFlags current = w()->windowFlags();
        // The toolkit's own button hints count only where the window chose its buttons.
        const Qt::WindowFlags compared = styleFlags | Qt::CustomizeWindowHint | (hints ? titleBarHintFlags : Qt::WindowFlags());
        const Qt::WindowFlags changed = (current ^ flags) & compared;
        if (!changed)
            return;
        const bool visible = w()->isVisible();
        if (visible && changed == Qt::WindowStaysOnTopHint && w()->windowHandle()) {
            // Only the stacking changes: the window system changes it on the shown window.
            w()->overrideWindowFlags(current ^ Qt::WindowStaysOnTopHint);
            w()->windowHandle()->setFlags(w()->windowFlags());
            return;
        }
        w()->setWindowFlags(flags);
        if (visible) {
            attachToOpener();
            w()->show();
            PublishWindowOwner(w());
            settleWithWindowManager();
        }
    }
    static constexpr Qt::WindowFlags styleFlags =
        Qt::WindowType_Mask | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint;
    static constexpr Qt::WindowFlags titleBarHintFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                                         Qt::WindowCloseButtonHint;

    void placeOnFirstShow()
    {
        if (placed_)
            return;
        placed_ = true;
        QRect area;
        switch (form_->Position()) {
        case poScreenCenter:
        case poDesktopCenter:
            if (QScreen* s = QGuiApplication::primaryScreen())
                area = s->availableGeometry();
            break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            // Over the window of the form's owner (a page of a dialog counts as the
            // dialog), else over the main window.
            const TForm* over = form_->Position() == poOwnerFormCenter ? ownerWindow() : nullptr;
            if (!over && Application && Application->MainForm() != form_)
                over = Application->MainForm();
            if (over && over->Width() > 0)
                area = QRect(over->Left(), over->Top(), over->Width(), over->Height());
            break;
        }
        default:
            break;
        }
        if (area.isValid()) {
            // The frame is centred, not the window's own part.
            const QMargins m = frameMargins();
            form_->SetBounds(area.x() + (area.width() - form_->Width() - m.left() - m.right()) / 2,
                             area.y() + (area.height() - form_->Height() - m.top() - m.bottom()) / 2,
                             form_->Width(), form_->Height());
        }
    }

    // The shown window the form's owner is, or lies in; none when the owner is no control.
    const TForm* ownerWindow() const
    {
        auto* control = dynamic_cast<const TControl*>(form_->Owner());
        if (!control)
            return nullptr;
        while (control->Parent())
            control = control->Parent();
        auto* window = dynamic_cast<const TForm*>(control);
        return window && window != form_ && window->Visible() ? window : nullptr;
    }

    // The whole window, its frame included, lies inside the screen's available area (a
    // stored or designed place may lie partly outside it, the screen may be smaller than
    // the one the place was stored on, or the window taller than the screen). True when
    // the window had to move or shrink.
    bool fitIntoScreen()
    {
        const QMargins m = frameMargins();
        form_->SetFrameMargins({m.left(), m.top(), m.right(), m.bottom()});
        applySizeLimits();
        // A maximised window is the window manager's to place.
        if (form_->WindowState() != wsNormal || (w()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return false;
        const QRect area = availableArea();
        if (area.isEmpty())
            return false;
        const TRect place = Bounds(form_->Left(), form_->Top(), form_->Width(), form_->Height());
        const TRect fitted = FitWindowIntoArea(place, form_->FrameMargins(),
                                               Bounds(area.x(), area.y(), area.width(), area.height()));
        if (fitted == place)
            return false;
        form_->PlacedByPeer(fitted.Left, fitted.Top, fitted.Width(), fitted.Height());
        return true;
    }

    // The window manager frames and places a window that shows, or comes back from the
    // maximised state, in its own time: a frame other than the one assumed, or a restored
    // place, may leave part of the window outside the screen. For a moment it is fitted
    // again whenever the window manager moves or resizes it, and mapped again should a
    // window manager still busy with its earlier unmapping have withdrawn it.
    void settleWithWindowManager()
    {
        // The place kept is given anew by a showing.
        wanted_.reset();
        restores_ = 0;
        settleDeadline_.setRemainingTime(2000);
        if (!settleTimer_) {
            settleTimer_ = new QTimer(this);
            settleTimer_->setInterval(400);
            connect(settleTimer_, &QTimer::timeout, this, [this] {
                if (w() && w()->isVisible()) {
                    MapAgainIfWithdrawn(w());
                    checkPlaceOnScreen();
                }
                if (!settling())
                    settleTimer_->stop();
            });
        }
        settleTimer_->start();
    }
    bool settling() const { return settleTimer_ && !settleDeadline_.hasExpired(); }
    // The frame as the window system has it now: a window manager that frames a window
    // after the toolkit placed it may leave the window where it was and grow the frame
    // around it, past the screen's edge, without any move of the window to report.
    void checkPlaceOnScreen()
    {
        if (form_->WindowState() != wsNormal || (w()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        placeFirstFrame();
        if (keepWanted())
            return;
        const QPoint place = framePosition();
        if (place != QPoint(form_->Left(), form_->Top()))
            form_->MovedByPeer(place.x(), place.y());
        fitIntoScreen();
    }
    // While the window manager settles a window just shown, the window keeps the place and
    // size the program gave it, unless the user is dragging it: a window manager may place
    // a window mapped again as a new one, or carry out a request the program made before it
    // framed the window after a later one (the place as the window's own, a title bar
    // higher; the size before the program's last change). True when it was put back.
    bool keepWanted()
    {
        if (!wanted_ || restoring_)
            return false;
        if (!settling() || QGuiApplication::mouseButtons() != Qt::NoButton || restores_ >= kMostRestores ||
            form_->WindowState() != wsNormal || (w()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            wanted_.reset();
            return false;
        }
        // Not yet framed: the first frame is put in its place when it comes.
        const std::optional<QMargins> m = knownFrame();
        if (!m)
            return false;
        const QRect inside(wanted_->topLeft() + QPoint(m->left(), m->top()), wanted_->size());
        if (w()->geometry() == inside)
            return false;
        ++restores_;
        restoring_ = true;
        w()->setGeometry(inside);
        restoring_ = false;
        return true;
    }
    // A window manager that keeps refusing is left its way.
    static constexpr int kMostRestores = 8;
    // Framed now for the first time: the frame goes where the program put it (a place
    // remembered from the frame would otherwise creep by the frame's size at every opening).
    bool placeFirstFrame()
    {
        if (!firstFramePlace_ || !w()->isVisible() || !w()->windowHandle() ||
            w()->windowHandle()->frameMargins().isNull())
            return false;
        const QPoint wanted = *firstFramePlace_;
        firstFramePlace_.reset();
        if (form_->WindowState() != wsNormal || (w()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return true;
        // The size the program gave last, not one the window manager reported before it.
        const QSize size = wanted_ ? wanted_->size() : w()->size();
        const QMargins m = w()->windowHandle()->frameMargins();
        const QRect inside(wanted + QPoint(m.left(), m.top()), size);
        if (w()->geometry() != inside) {
            form_->MovedByPeer(wanted.x(), wanted.y());
            restoring_ = true;
            w()->setGeometry(inside);
            restoring_ = false;
        }
        return true;
    }
    // Looked for often just after the first showing, so that the window is in its place
    // before anyone sees it elsewhere.
    void watchForFirstFrame()
    {
        auto* timer = new QTimer(this);
        timer->setInterval(10);
        auto deadline = std::make_shared<QDeadlineTimer>(2000);
        connect(timer, &QTimer::timeout, this, [this, timer, deadline] {
            if (!w() || placeFirstFrame() || !firstFramePlace_ || deadline->hasExpired()) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }
    void movedOrResizedByWindowManager()
    {
        if (settling() && w()->isVisible())
            fitIntoScreen();
    }

    // The window system keeps a window above the one it was opened from and stacks it in
    // that window's layer. Set before every show: a change of the window's flags makes a
    // new native window, which has no owner.
    void attachToOpener() { SetWindowOwner(w(), form_->Opener() ? WidgetOf(form_->Opener()) : nullptr); }

    // The window a modal window was opened from gets the input back as it closes.
    void returnInputToOpener()
    {
        QWidget* opener = form_->Opener() ? WidgetOf(form_->Opener()) : nullptr;
        if (!opener || !opener->isVisible() || !opener->isEnabled() || !windowsCanBeRaised())
            return;
        opener->window()->activateWindow();
    }

    void applyVisible()
    {
        if (!form_->Visible()) {
            // Hidden first, modality off after: the toolkit ends the modality of a window as
            // it hides it, and would keep blocking every other window if the modality were
            // switched off while it still showed.
            const bool wasModal = w()->windowModality() != Qt::NonModal;
            if (w()->isVisible() && w()->windowHandle())
                frameWhenHidden_ = w()->windowHandle()->frameMargins();
            w()->hide();
            if (wasModal)
                w()->setWindowModality(Qt::NonModal);
            if (loop_)
                loop_->quit();
            if (wasModal)
                returnInputToOpener();
            return;
        }
        placeOnFirstShow();
        if (!w()->isVisible()) {
            fitIntoScreen();
            restorePlaceInsideFrame();
            // Shown for the first time: the window system does not know the frame yet, and
            // a window manager may leave the window itself where the frame should go and
            // grow the frame around it. The frame is put in its place once known.
            if (!frameWhenHidden_ && !shownBefore_) {
                firstFramePlace_ = QPoint(form_->Left(), form_->Top());
                watchForFirstFrame();
            }
            settleWithWindowManager();
            wanted_ = QRect(form_->Left(), form_->Top(), form_->Width(), form_->Height());
            attachToOpener();
            w()->setWindowModality(form_->Modal() ? Qt::ApplicationModal : Qt::NonModal);
        }
        applyWindowState();
        shownBefore_ = true;
        PublishWindowOwner(w());
        if (windowsCanBeRaised()) {
            w()->raise();
            w()->activateWindow();
        }
    }

    void applyWindowState()
    {
        switch (form_->WindowState()) {
        case wsMinimized: w()->showMinimized(); break;
        case wsMaximized: w()->showMaximized(); break;
        default:
            if (w()->isVisible() && (w()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                settleWithWindowManager();
            w()->showNormal();
            break;
        }
    }

    void checkModal()
    {
        if (!loop_ || form_->ModalResult() == 0)
            return;
        if (form_->TryCloseModal())
            loop_->quit();
    }

    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Visible:
            applyVisible();
            return;
        case TPeerProp::Style:
            applyStyle();
            return;
        case TPeerProp::WindowState:
            if (w()->isVisible())
                applyWindowState();
            return;
        case TPeerProp::Children:
            buildMenuBar();
            return;
        case TPeerProp::ModalResult:
            checkModal();
            return;
        case TPeerProp::ZOrder:
            if (w()->isVisible() && windowsCanBeRaised()) {
                w()->raise();
                w()->activateWindow();
            }
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }

    void applyAll() override
    {
        applyStyle();
        applyBounds();
        applyCaption();
        apply(TPeerProp::Enabled, -1, -1);
        applyColors();
        if (form_->Font() != TFont())
            apply(TPeerProp::Font, -1, -1);
        buildMenuBar();
    }

    // Ends when ModalResult is set and the window may close, when the window hides, or when
    // the peer goes with its window: whatever closed the window, its loop ends.
    void runModal()
    {
        if (form_->ModalResult() != 0 && form_->TryCloseModal())
            return;
        if (!form_->Visible())
            return;
        QEventLoop loop;
        loop_ = &loop;
        const QPointer<QObject> alive(this);
        loop.exec();
        if (alive)
            loop_ = nullptr;
    }

    bool closingFromLoop() const { return loop_ != nullptr; }

private:
    TForm* form_;
    std::unique_ptr<MenuHostPeer> menuHost_;
    QEventLoop* loop_ = nullptr;
    bool placed_ = false;
    // The frame around the window as it last hid (none without a window manager).
    std::optional<QMargins> frameWhenHidden_;
    // The frame's place and the window's size the program gave, while the window manager
    // may still move or size the window just shown.
    std::optional<QRect> wanted_;
    int restores_ = 0;
    bool restoring_ = false;
    // Shown on the screen at least once.
    bool shownBefore_ = false;
    // Where the frame goes at the first showing, until the window manager framed it.
    std::optional<QPoint> firstFramePlace_;
    // Just shown or restored, until the deadline: the window manager may still move it.
    QTimer* settleTimer_ = nullptr;
    QDeadlineTimer settleDeadline_;
};

void FormWidget::moveEvent(QMoveEvent*)
{
    // A hidden window keeps the place the program gave it: the window system reports a
    // move as it unmaps the window (to where its frame was), which is no move of the user's.
    if (!isVisible() || peer_->keepWanted())
        return;
    const QPoint place = peer_->framePosition();
    form_->MovedByPeer(place.x(), place.y());
    peer_->movedOrResizedByWindowManager();
}

void FormWidget::resizeEvent(QResizeEvent*)
{
    layoutParts();
    if (isVisible() && peer_->keepWanted())
        return;
    form_->ResizedByPeer(width(), height());
    peer_->movedOrResizedByWindowManager();
}

void FormWidget::closeEvent(QCloseEvent* e)
{
    // Refused until the form has hidden: a Cancel handler that throws keeps the window.
    e->ignore();
    // The close box of a modal window does what Escape does, so that it undoes what Cancel
    // undoes: it presses the Cancel button when there is one to press.
    if (form_->Modal())
        if (TButton* cancel = findButton<TButton>(form_, &TButton::Cancel)) {
            cancel->Click();
            if (!form_->Visible())
                e->accept();
            return;
        }
    if (form_->CloseRequestedByPeer())
        e->accept();
}

// --- Page control

class PageControlPeer : public ControlPeer {
public:
    explicit PageControlPeer(TPageControl* pc) : ControlPeer(pc, new QTabWidget), pc_(pc)
    {
        connect(tabs(), &QTabWidget::currentChanged, this, guarded([this](int index) { userChange(index); }));
    }
    QTabWidget* tabs() const { return static_cast<QTabWidget*>(widget_.data()); }

    void placeChild(TControl* child, QWidget* w) override
    {
        auto* sheet = dynamic_cast<TTabSheet*>(child);
        if (!sheet) {
            ControlPeer::placeChild(child, w);
            return;
        }
        // A sheet moved in from another page control is placed before it joins this
        // one's pages: it goes last then.
        int index = tabs()->count();
        for (int i = 0; i < pc_->PageCount(); ++i)
            if (pc_->Pages(i) == sheet)
                index = std::min(i, tabs()->count());
        syncing_ = true;
        tabs()->insertTab(index, w, sheet->Caption());
        syncing_ = false;
        syncTabs();
    }
    void syncTabs()
    {
        syncing_ = true;
        // The hidden tabs go first, the shown ones after them in the pages' order: the tab
        // row takes its last tab for the end of the row, hidden or not, and with a hidden one
        // there its scroll arrows do nothing.
        int place = 0;  // where the next sheet with a widget belongs among the tabs
        for (const bool shown : {false, true})
            for (int i = 0; i < pc_->PageCount(); ++i) {
                TTabSheet* sheet = pc_->Pages(i);
                if (sheet->TabVisible() != shown)
                    continue;
                int index = tabs()->indexOf(peerOf(sheet) ? peerOf(sheet)->widget() : nullptr);
                if (index < 0)
                    continue;
                if (index != place) {
                    tabs()->tabBar()->moveTab(index, place);
                    index = place;
                }
                ++place;
                // Set only when it differs: the row lays itself out anew at every setting and
                // scrolls back to the current tab.
                if (tabs()->tabText(index) != sheet->Caption())
                    tabs()->setTabText(index, sheet->Caption());
                if (tabs()->isTabVisible(index) != shown)
                    tabs()->setTabVisible(index, shown);
            }
        if (TTabSheet* active = pc_->ActivePage(); active && peerOf(active))
            tabs()->setCurrentWidget(peerOf(active)->widget());
        tabs()->tabBar()->setVisible(pc_->TabsShown());
        syncing_ = false;
    }
    void userChange(int index)
    {
        if (syncing_ || index < 0)
            return;
        for (int i = 0; i < pc_->PageCount(); ++i) {
            TTabSheet* sheet = pc_->Pages(i);
            if (peerOf(sheet) && peerOf(sheet)->widget() == tabs()->widget(index)) {
                pc_->SelectPageByUser(sheet);
                break;
            }
        }
        syncTabs();
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::ActivePage || p == TPeerProp::Children) {
            syncTabs();
            return;
        }
        ControlPeer::apply(p, a, b);
    }

private:
    TPageControl* pc_;
    bool syncing_ = false;
};

// A sheet shorter or narrower than the controls on it scrolls, so that none of them is out
// of reach (an editor embedded in a small sheet keeps its controls where they are).
class SheetPeer : public ControlPeer {
public:
    explicit SheetPeer(TTabSheet* s) : ControlPeer(s, new QScrollArea), sheet_(s), inner_(new QWidget)
    {
        area()->setFrameShape(QFrame::NoFrame);
        // A sheet takes no focus: a scroll area would take it from a click on a control that
        // takes none (a navigator button), and so end the cell editor the click was for.
        area()->setFocusPolicy(Qt::NoFocus);
        area()->setWidgetResizable(false);
        area()->setWidget(inner_);
    }
    QScrollArea* area() const { return static_cast<QScrollArea*>(widget_.data()); }
    QWidget* container() const override { return inner_; }
    void placeChild(TControl* child, QWidget* w) override
    {
        ControlPeer::placeChild(child, w);
        fitContent();
    }
    void childGeometryChanged() override { fitContent(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool handled = ControlPeer::eventFilter(watched, event);
        if (watched == widget_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fitContent();
        return handled;
    }
    // The content covers the viewport and every shown control; a control that the sheet
    // sizes itself (aligned) does not widen it along the side it follows.
    void fitContent()
    {
        if (!widget_)
            return;
        int right = 0, bottom = 0;
        for (int i = 0; i < sheet_->ControlCount(); ++i) {
            const TControl* c = sheet_->Controls(i);
            if (!c->Visible() || c->Align() == alClient)
                continue;
            if (c->Align() != alTop && c->Align() != alBottom)
                right = std::max(right, c->Left() + c->Width());
            if (c->Align() != alLeft && c->Align() != alRight)
                bottom = std::max(bottom, c->Top() + c->Height());
        }
        // Where one bar shows, the other may be needed for what it covers.
        QSize view = area()->maximumViewportSize();
        const int vbar = area()->verticalScrollBar()->sizeHint().width();
        const int hbar = area()->horizontalScrollBar()->sizeHint().height();
        bool tall = bottom > view.height();
        const bool wide = right > view.width() - (tall ? vbar : 0);
        tall = tall || bottom > view.height() - (wide ? hbar : 0);
        if (tall)
            view.rwidth() -= vbar;
        if (wide)
            view.rheight() -= hbar;
        const QSize content(std::max(view.width(), right), std::max(view.height(), bottom));
        if (inner_->size() != content)
            inner_->resize(content);
    }
    // The tab widget places and shows its pages.
    void applyBounds() override {}
    void applyCaption() override
    {
        if (auto* pc = peerOf(sheet_->PageControl()))
            static_cast<PageControlPeer*>(pc)->syncTabs();
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Visible)
            return;
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        apply(TPeerProp::Enabled, -1, -1);
        apply(TPeerProp::Hint, -1, -1);
        applyColors();
    }

private:
    TTabSheet* sheet_;
    QWidget* inner_;
};

// --- Factory

class QtPeerFactory : public TPeerFactory {
public:
    void CreatePeers(TForm* form) override
    {
        if (form->Peer())
            return;
        auto* peer = new FormPeer(form);
        form->SetPeer(std::unique_ptr<TComponentPeer>(peer));
        peer->applyAll();
        for (int i = 0; i < form->ControlCount(); ++i)
            createPeerTree(form->Controls(i));
        linkLabelBuddies(form);
        createMenuPeers(form);
        peer->w()->layoutParts();
    }
    void CreatePeer(TControl* control) override
    {
        createPeerTree(control);
        // A label elsewhere on the window may name a control of the new part.
        TControl* top = control;
        while (top->Parent())
            top = top->Parent();
        linkLabelBuddies(top);
    }
    void CreateMenuPeer(TPopupMenu* menu) override { ensurePopupPeer(menu); }
    void RunModalLoop(TForm* form) override { runModalLoop(form); }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void RunMainLoop() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::exec();
    }
    void Quit() override { QCoreApplication::quit(); }
    void ShowHintWindow(const QString& text, int x, int y, TColor color, const TFont& font, int hidePause) override
    {
        QPalette palette = QToolTip::palette();
        palette.setColor(QPalette::ToolTipBase, toQColor(color));
        QToolTip::setPalette(palette);
        QToolTip::setFont(toQFont(font, QToolTip::font()));
        QToolTip::showText(QPoint(x, y), text, nullptr, QRect(), hidePause);
    }
    void HideHintWindow() override { QToolTip::hideText(); }
    void Beep() override { QApplication::beep(); }
    int TextWidth(const TFont& font, const QString& text) override
    {
        return QFontMetrics(toQFont(font, QApplication::font())).horizontalAdvance(text);
    }
    void SetScreenCursor(int cursor) override
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        if (cursor != crDefault)
            QGuiApplication::setOverrideCursor(QCursor(cursorShape(cursor)));
    }
    void PostRelease(int delayMs) override
    {
        // One retry at a time, however often the loop asks while a dialog stays open.
        if (delayMs > 0) {
            if (retryPending_)
                return;
            retryPending_ = true;
        }
        QTimer::singleShot(delayMs, QCoreApplication::instance(), [this, retry = delayMs > 0] {
            if (retry)
                retryPending_ = false;
            if (Application)
                Application->DestroyReleased();
        });
    }
    bool OwnsOpenWindow(const TForm* form) const override
    {
        const QWidget* w = form ? WidgetOf(form) : nullptr;
        if (!w)
            return false;
        const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return std::any_of(children.begin(), children.end(),
                           [](const QWidget* c) {
                               return c->isWindow() && (c->isVisible() || DialogLoopRunning(c));
                           });
    }

private:
    bool retryPending_ = false;
};

QtPeerFactory& factory()
{
    static QtPeerFactory f;
    return f;
}

}  // namespace

ControlPeer* makeFormPeer(TForm* form) { return new FormPeer(form); }
ControlPeer* makePageControlPeer(TPageControl* pc) { return new PageControlPeer(pc); }
ControlPeer* makeSheetPeer(TTabSheet* sheet) { return new SheetPeer(sheet); }

void ensurePopupPeer(TPopupMenu* menu)
{
    if (!menu || menu->Peer())
        return;
    auto* host = new QMenu();
    auto peer = std::make_unique<MenuHostPeer>(menu, host);
    peer->setOwnsHost(true);
    menu->SetPeer(std::move(peer));
}

void createMenuPeers(TForm* form)
{
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* popup = dynamic_cast<TPopupMenu*>(form->Components(i)))
            ensurePopupPeer(popup);
}

void runModalLoop(TForm* form)
{
    if (auto* peer = dynamic_cast<FormPeer*>(form->Peer()))
        peer->runModal();
}

}  // namespace qtpeers

void InstallQtPeers()
{
    // The windows are laid out for the toolkit's small dialog font: the same family where
    // the machine has it, else the free sans font of the same size.
    static const bool fontSet = [] {
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
        font.setPointSize(8);
        QApplication::setFont(font);
        return true;
    }();
    (void)fontSet;
    SetPeerFactory(&qtpeers::factory());
    qtpeers::installDoubleClickGuard();
    qtpeers::InstallUiProbe();
    ControlToScreenHook = [](const TControl* control, int x, int y, TPoint& result) {
        const QWidget* widget = WidgetOf(control);
        if (!widget)
            return false;
        const QPoint global = widget->mapToGlobal(QPoint(x, y));
        result = {global.x(), global.y()};
        return true;
    };
    // Check boxes and radio buttons drawn on charts and lists take the style's look.
    gdi::SetFrameControlPainter([](QPainter& painter, const QRect& rect, unsigned, unsigned state) {
        QStyleOptionButton option;
        option.rect = rect;
        option.palette = QApplication::palette();
        option.state = QStyle::State_Enabled | ((state & gdi::DFCS_CHECKED) ? QStyle::State_On : QStyle::State_Off);
        const bool radio = (state & 0xF) == gdi::DFCS_BUTTONRADIO;
        QApplication::style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                                             &option, &painter);
    });
    // Documents and addresses open through the shell's own hand-over, not the toolkit's
    // desktop services: those count a started xdg-open as shown, even when it then finds
    // no program for the file.
    if (QScreen* s = QGuiApplication::primaryScreen(); s && Screen) {
        Screen->SetMetrics(s->geometry().width(), s->geometry().height(), qRound(s->logicalDotsPerInch()));
        const auto setWorkArea = [](const QRect& a) {
            if (Screen && !a.isEmpty())
                Screen->SetWorkAreaRect(Rect(a.left(), a.top(), a.right() + 1, a.bottom() + 1));
        };
        setWorkArea(s->availableGeometry());
        // A panel of the window manager may come or go while the program runs.
        static QMetaObject::Connection watch;
        QObject::disconnect(watch);
        watch = QObject::connect(s, &QScreen::availableGeometryChanged, s, setWorkArea);
    }
    if (Screen) {
        QRect desktop;
        for (QScreen* each : QGuiApplication::screens())
            desktop |= each->geometry();
        if (!desktop.isEmpty())
            Screen->SetDesktopRect(Rect(desktop.left(), desktop.top(), desktop.right() + 1, desktop.bottom() + 1));
    }
}

void UninstallQtPeers()
{
    if (PeerFactory() == &qtpeers::factory()) {
        SetPeerFactory(nullptr);
        ControlToScreenHook = nullptr;
        gdi::SetFrameControlPainter(nullptr);
    }
}

void ShowWithPeers(TForm* form)
{
    if (!PeerFactory())
        InstallQtPeers();
    const bool wasVisible = form->Visible();
    if (!form->Peer())
        PeerFactory()->CreatePeers(form);
    form->Show();
    // Shown headless before: the new window must appear too.
    if (wasVisible && form->Peer())
        form->Peer()->PropertyChanged(TPeerProp::Visible, -1, -1);
}

namespace {
const char* const kDialogLoop = "ormetaDialogLoop";
}

int ExecDialog(QDialog& dialog)
{
    struct Mark {
        QDialog& d;
        explicit Mark(QDialog& dialog) : d(dialog) { d.setProperty(kDialogLoop, true); }
        ~Mark() { d.setProperty(kDialogLoop, QVariant()); }
    } mark(dialog);
    return dialog.exec();
}

bool DialogLoopRunning(const QWidget* window)
{
    return window && window->property(kDialogLoop).toBool();
}

QWidget* WidgetOf(const TControl* control)
{
    qtpeers::ControlPeer* peer = qtpeers::peerOf(control);
    return peer ? peer->widget() : nullptr;
}

QAction* ActionOf(const TMenuItem* item)
{
    auto* peer = item ? dynamic_cast<qtpeers::MenuItemPeer*>(item->Peer()) : nullptr;
    return peer ? peer->action() : nullptr;
}

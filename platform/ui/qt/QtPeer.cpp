/*
 * Turns a control's properties into calls on its Qt widget, and the widget's events into calls on
 * the control. createPeerTree builds peers from the top down: each widget goes into its parent's
 * container and is then filled in by applyAll. Later changes arrive through PropertyChanged and
 * the virtual apply. In the other direction, every peer filters the events of its widget, and of
 * an inner mouse widget if one is set, and handleEvent passes them on. Returning true there keeps
 * the event from the widget. The free functions translate colours, fonts, keys, buttons and
 * cursors between the two sides, and PainterCanvas draws through a QPainter.
 */
#include "platform/ui/qt/QtPeer.h"

#include "platform/ui/Cursors.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>

namespace qtpeers {

QColor toQColor(TColor c)
{
    // System colours are resolved to plain RGB first, because the byte macros read actual
    // channels. Red sits in the low byte, so 0x0000FF becomes QColor(255, 0, 0).
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The base font's family and size survive only while both Name and Size are the defaults. Changing
// the size alone also sets the family. The four style flags are written either way, so a bold base
// turns regular if the control's font is not bold.
QFont toQFont(const TFont& f, const QFont& base)
{
    const TFont standard;
    QFont q = base;
    if (f.Name != standard.Name || f.Size != standard.Size) {
        // A size of zero or less keeps the base size, as Qt accepts only positive point sizes.
        q.setFamily(f.Name);
        if (f.Size > 0)
            q.setPointSize(f.Size);
    }
    q.setBold(f.Style & fsBold);
    q.setItalic(f.Style & fsItalic);
    q.setUnderline(f.Style & fsUnderline);
    q.setStrikeOut(f.Style & fsStrikeOut);
    return q;
}

// Strips the accelerator marks: "&Save && exit" becomes "Save & exit", and "&&&Open" becomes
// "&Open", since the first two form a pair and the third marks the O. A single ampersand at the
// very end is dropped.
QString labelText(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            out += caption[i];
            continue;
        }
        // "&&" is a literal ampersand; a single one marks the accelerator letter.
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            out += QLatin1Char('&');
            // Skips the second half of the pair, which would otherwise be read as the mark of the
            // next letter.
            ++i;
        }
    }
    return out;
}

// Letters, digits and F1 to F12 are runs without gaps in both numberings, so an offset is enough:
// Key_F5 gives VK_F1 + 4. Zero means the key has no code here; callers then skip KeyDown and
// KeyUp, but a key press may still offer its character to KeyPress.
TKey vkFromQtKey(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return TKey('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return TKey('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return TKey(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

// Buttons are the ones still held. Qt leaves the released button out of that set on a release
// event, so MouseUp learns of it from its button argument and not from this state.
TShiftState shiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// Any button other than right and middle is reported as left, extra side buttons included. Code
// that needs a true left click must test Qt's own button, as the release handling does.
TMouseButton buttonFromQt(Qt::MouseButton b)
{
    if (b == Qt::RightButton)
        return mbRight;
    if (b == Qt::MiddleButton)
        return mbMiddle;
    return mbLeft;
}

// Several cursors share one Qt shape, so the mapping cannot be reversed. A value not listed gets
// the arrow.
Qt::CursorShape cursorShape(TCursor c)
{
    switch (c) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS:
    case crVSplit: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE:
    case crHSplit: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crAppStart: return Qt::BusyCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

QCursor qtCursor(TCursor c)
{
    // A registered cursor takes precedence over the built-in shape of the same number. Without a
    // usable image its alias decides, and the alias goes straight to cursorShape, so one alias
    // cannot lead on to another registered cursor.
    if (const TScreenCursor* own = ScreenCursor(c)) {
        if (own->image && !own->image->isNull())
            return QCursor(QPixmap::fromImage(*own->image), own->hotX, own->hotY);
        return QCursor(cursorShape(own->alias));
    }
    return QCursor(cursorShape(c));
}

// --- PainterCanvas

static QRect toQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// Sets font and pen together, because QPainter draws text in the pen's colour. Any pen set earlier
// for lines is replaced, which is why Rectangle and LineTo set theirs on each call.
void PainterCanvas::useFont()
{
    p_->setFont(toQFont(Font, baseFont_));
    p_->setPen(toQColor(Font.Color));
}

// The right and bottom edges are exclusive: a rectangle from 0 to 10 fills pixels 0 to 9.
void PainterCanvas::FillRect(const TRect& r) { p_->fillRect(toQRect(r), toQColor(Brush.Color)); }

void PainterCanvas::TextOut(int x, int y, const QString& text)
{
    useFont();
    // The caller's y is the top of the text while Qt wants the baseline, so the ascent is added: y
    // 10 with an ascent of 12 draws at 22. The metrics must be taken after useFont, or they would
    // belong to the previous font.
    const QFontMetrics fm(p_->font());
    p_->drawText(x, y + fm.ascent(), text);
}

void PainterCanvas::TextRect(const TRect& r, int x, int y, const QString& text)
{
    p_->save();
    // Intersecting keeps a clip that is already active, so text cannot spill out of the area being
    // painted. The save and restore around it also undo the font and pen that TextOut sets.
    p_->setClipRect(toQRect(r), Qt::IntersectClip);
    TextOut(x, y, text);
    p_->restore();
}

void PainterCanvas::Rectangle(const TRect& r)
{
    p_->setPen(QPen(toQColor(Pen.Color), Pen.Width));
    p_->setBrush(toQColor(Brush.Color));
    // Qt's outline reaches one pixel past the given width and height with a one-pixel pen. Taking
    // one off keeps a 10 by 10 rectangle on pixels 0 to 9, the same area FillRect covers.
    p_->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void PainterCanvas::MoveTo(int x, int y) { pen_ = {x, y}; }

void PainterCanvas::LineTo(int x, int y)
{
    p_->setPen(QPen(toQColor(Pen.Color), Pen.Width));
    p_->drawLine(pen_.X, pen_.Y, x, y);
    // The end point becomes the next start, so successive calls draw a connected line.
    pen_ = {x, y};
}

int PainterCanvas::TextWidth(const QString& text)
{
    // Measures with the font TextOut would use, but leaves the painter's own font and pen alone.
    return QFontMetrics(toQFont(Font, baseFont_)).horizontalAdvance(text);
}

// Gives the height of one line in the current font; the text itself is not looked at, so an empty
// string has the same height.
int PainterCanvas::TextHeight(const QString&)
{
    return QFontMetrics(toQFont(Font, baseFont_)).height();
}

void PainterCanvas::Draw(int x, int y, const std::shared_ptr<const QImage>& image)
{
    if (image)
        p_->drawImage(QPoint(x, y), *image);
}

void PainterCanvas::StretchDraw(const TRect& r, const std::shared_ptr<const QImage>& image)
{
    if (image)
        p_->drawImage(toQRect(r), *image);
}

// --- ControlPeer

ControlPeer* peerOf(const TComponent* c)
{
    // Null for a null component, for one without a peer and for a peer of another kind, so callers
    // may pass a control's Parent() unchecked.
    return c ? dynamic_cast<ControlPeer*>(c->Peer()) : nullptr;
}

ControlPeer::ControlPeer(TControl* control, QWidget* widget) : control_(control), widget_(widget)
{
    widget->setObjectName(control->Name());
    // controlAt reads this pointer back to find the control under the mouse. It must be stored and
    // read as void*, the exact type held by the variant.
    widget->setProperty("ormetaControl", QVariant::fromValue(static_cast<void*>(control)));
    widget->installEventFilter(this);
    widget->setAttribute(Qt::WA_Hover, false);
}

ControlPeer::~ControlPeer()
{
    if (widget_) {
        // The derived part of the peer is already destroyed here, so the filter comes off first:
        // events sent while the widget is being deleted must not reach this object.
        widget_->removeEventFilter(this);
        delete widget_.data();
    }
}

void ControlPeer::placeChild(TControl*, QWidget* w)
{
    // Qt hides a widget when its parent changes, so it has to be shown again afterwards; applyAll
    // does that in createPeerTree.
    w->setParent(container());
}

void ControlPeer::PropertyChanged(TPeerProp prop, int a, int b)
{
    if (!widget_)
        return;
    // Keeps the widget from signalling a change that came from the control, which would look like
    // user input. Only the widget's own signals are blocked: events, such as the resize caused by
    // new bounds, still reach the filter.
    const QSignalBlocker block(widget_.data());
    apply(prop, a, b);
}

void ControlPeer::applyBounds()
{
    widget_->setGeometry(control_->Left(), control_->Top(), control_->Width(), control_->Height());
    if (ControlPeer* parent = peerOf(control_->Parent()))
        parent->childGeometryChanged();
}

void ControlPeer::applyColors()
{
    const TColor c = control_->Color();
    // Starts from the widget's present palette, so a return to a default colour has to write the
    // standard roles back; otherwise the previous colour would stay.
    QPalette pal = widget_->palette();
    const QPalette standard = QApplication::palette(widget_);
    // The button-face and window system colours (in either stored form, 0x80.. or 0xFF..)
    // leave the style's own palette.
    const bool systemDefault = (c & clSystemColor) != 0 && ((c & 0xFF) == 5 || (c & 0xFF) == 15);
    if (systemDefault || c == clDefault || c == clNone) {
        pal.setColor(QPalette::Window, standard.color(QPalette::Window));
        pal.setColor(QPalette::Base, standard.color(QPalette::Base));
        pal.setColor(QPalette::Button, standard.color(QPalette::Button));
    } else {
        const QColor q = toQColor(c);
        pal.setColor(QPalette::Window, q);
        pal.setColor(QPalette::Base, q);
        pal.setColor(QPalette::Button, q);
        widget_->setAutoFillBackground(true);
    }
    const TColor fc = control_->Font().Color;
    const QColor text = fc == clWindowText ? standard.color(QPalette::WindowText) : toQColor(fc);
    // A disabled control shows the style's greyed text whatever colour its font has. While
    // only its window is disabled (waiting for another one) a control keeps the colours of
    // what it shows, but a button, which takes no click then, looks disabled as well.
    const bool keepsColour = control_->Enabled() && !qobject_cast<QAbstractButton*>(widget_.data());
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, text);
        pal.setColor(QPalette::Inactive, role, text);
        pal.setColor(QPalette::Disabled, role, keepsColour ? text : standard.color(QPalette::Disabled, role));
    }
    widget_->setPalette(pal);
}

// Every control with a hint shows it as a tooltip (the program sets hints to be read):
// only the application-wide switch turns them off.
static bool hintsShown()
{
    return !Application || Application->ShowHint();
}

void ControlPeer::apply(TPeerProp prop, int, int)
{
    switch (prop) {
    case TPeerProp::Bounds:
        applyBounds();
        break;
    case TPeerProp::Visible:
        widget_->setVisible(control_->Visible());
        if (ControlPeer* parent = peerOf(control_->Parent()))
            parent->childGeometryChanged();
        break;
    case TPeerProp::Enabled:
        widget_->setEnabled(control_->Enabled());
        // The colours depend on Enabled, because the disabled text colour is chosen from it.
        applyColors();
        break;
    case TPeerProp::Hint:
        widget_->setToolTip(hintsShown() ? GetShortHint(control_->Hint()) : QString());
        break;
    case TPeerProp::Color:
        applyColors();
        break;
    case TPeerProp::Font:
        widget_->setFont(toQFont(control_->Font(), QApplication::font(widget_)));
        applyColors();
        break;
    case TPeerProp::Cursor:
        if (control_->Cursor() == crDefault)
            widget_->unsetCursor();
        else
            widget_->setCursor(qtCursor(control_->Cursor()));
        break;
    case TPeerProp::Caption:
    case TPeerProp::Text:
        applyCaption();
        break;
    case TPeerProp::Repaint:
        widget_->update();
        break;
    case TPeerProp::Focus:
        if (widget_->isVisible())
            widget_->setFocus(Qt::OtherFocusReason);
        break;
    case TPeerProp::ZOrder:
        widget_->raise();
        break;
    default:
        break;
    }
}

void ControlPeer::applyAll()
{
    const QSignalBlocker block(widget_.data());
    applyBounds();
    apply(TPeerProp::Enabled, -1, -1);
    apply(TPeerProp::Hint, -1, -1);
    // A default font is not applied, so the widget keeps the one Qt gave it. The Font case sets
    // the colours too; the other branch has to do it itself.
    if (control_->Font() != TFont())
        apply(TPeerProp::Font, -1, -1);
    else
        applyColors();
    apply(TPeerProp::Cursor, -1, -1);
    applyCaption();
    // Comes last, so that the widget appears with its bounds, colours and caption already set.
    widget_->setVisible(control_->Visible());
}

// Offers a key to the control in two steps: KeyDown with the key code, then KeyPress with the
// character. A zero from KeyDown or a null character from KeyPress consumes the key, and after a
// zero KeyPress is not asked. Keys that yield no text, or more than one character, skip the second
// step.
bool ControlPeer::filterKey(QObject* target, QKeyEvent* e, TWinControl* wc)
{
    if (bypassKeys_ || !wc)
        return false;
    const TShiftState shift = shiftFromQt(e->modifiers());
    if (const TKey vk = vkFromQtKey(e->key()); vk != 0 && wc->KeyDown(vk, shift) == 0)
        return true;
    const QString text = e->text();
    if (text.size() != 1)
        return false;
    const QChar original = text[0];
    const QChar key = wc->KeyPress(original);
    if (key.isNull())
        return true;
    if (key == original)
        return false;
    // The handler replaced the character: deliver the replacement instead.
    QKeyEvent replaced(QEvent::KeyPress, e->key(), e->modifiers(), QString(key));
    // The replacement passes through this same filter. Without the flag it would be offered to the
    // handlers again and could be replaced a second time.
    bypassKeys_ = true;
    QCoreApplication::sendEvent(target, &replaced);
    bypassKeys_ = false;
    return true;
}

void ControlPeer::setMouseWidget(QWidget* w)
{
    mouseWidget_ = w;
    w->installEventFilter(this);
}

// The control whose widget (or a widget inside it) lies at a screen point.
static TControl* controlAt(const QPoint& global)
{
    // An inner part such as a view's viewport carries no control pointer, so the search climbs to
    // the nearest parent that does. Where none of the program's widgets lies at the point, the
    // result is null.
    for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget())
        if (auto* c = static_cast<TControl*>(w->property("ormetaControl").value<void*>()))
            return c;
    return nullptr;
}

// While a control is dragged: the control under the mouse is asked whether it takes it,
// and on release gets it dropped on it.
namespace {

// The toolkit pairs two presses close in time and place into a double click wherever the
// first one went: a click on a tab and one on the list just below it would double-click the
// list. A double click counts only on the widget that took the first press too; elsewhere
// it is delivered as the plain press it is.
class DoubleClickGuard : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // An application-wide filter also sees events for windows and other objects that are not
        // widgets, and the cast below is valid only for widgets.
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* e = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            // The same press passed on to a parent keeps its first receiver.
            if (!(e->timestamp() == pressTime_ && pressed_ && widget->isAncestorOf(pressed_)))
                pressed_ = widget;
            pressTime_ = e->timestamp();
            return false;
        }
        // A double click its receiver ignored travels on to the parents with the same timestamp.
        // They get the first receiver's answer: judged afresh, a parent would differ from the
        // pressed widget and the event would wrongly become a press.
        if (e->timestamp() == doubleTime_ && doubleTarget_ && widget->isAncestorOf(doubleTarget_))
            return converted_;
        doubleTime_ = e->timestamp();
        doubleTarget_ = widget;
        converted_ = pressed_ != widget;
        if (!converted_)
            return false;
        QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->scenePosition(), e->globalPosition(), e->button(),
                          e->buttons(), e->modifiers(), e->pointingDevice());
        // The copy keeps the time of the original. On its way through this filter it is recorded
        // as a new first press, so the next quick click on the same widget can count as a double
        // click.
        press.setTimestamp(e->timestamp());
        QCoreApplication::sendEvent(widget, &press);
        return true;
    }

private:
    // The innermost widget that took the latest press. It turns null if that widget is deleted,
    // and a double click arriving then is delivered as a press.
    QPointer<QWidget> pressed_;
    quint64 pressTime_ = 0;
    QPointer<QWidget> doubleTarget_;
    quint64 doubleTime_ = 0;
    bool converted_ = false;
};

}  // namespace

void installDoubleClickGuard()
{
    static QPointer<DoubleClickGuard> guard;
    // The guard belongs to the application and is deleted with it, which clears the static
    // pointer. Repeated calls install nothing twice, and a later application object can get its
    // own guard.
    if (guard || !qApp)
        return;
    guard = new DoubleClickGuard;
    guard->setParent(qApp);
    qApp->installEventFilter(guard);
}

// Runs for each move and for the release of a drag. The drag cursor is pushed once by the press,
// only changed during moves and popped on release, so the override stack stays balanced. On
// release the target is asked once more, at the final position, before anything is dropped.
static bool followDrag(TControl* source, QMouseEvent* e, bool release)
{
    const QPoint global = e->globalPosition().toPoint();
    TControl* target = controlAt(global);
    QPoint local;
    if (target)
        if (QWidget* w = WidgetOf(target))
            local = w->mapFromGlobal(global);
    const bool accepted = target && target->DragOver(source, local.x(), local.y(), dsDragMove);
    if (!release) {
        QGuiApplication::changeOverrideCursor(QCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor));
        return true;
    }
    QGuiApplication::restoreOverrideCursor();
    if (accepted)
        target->DragDrop(source, local.x(), local.y());
    else
        source->EndDrag(false);
    return true;
}

bool ControlPeer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_ && (!mouseWidget_ || watched != mouseWidget_))
        return false;
    bool consumed = false;
    // The answer leaves through consumed, because the lambda's own return value goes to Dispatch
    // and says nothing about the event.
    EventGuard::Dispatch([&] {
        consumed = handleEvent(watched, event);
        return true;
    });
    return consumed;
}

bool ControlPeer::handleEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        control_->MouseEntered();
        break;
    case QEvent::FocusIn:
        if (auto* wc = dynamic_cast<TWinControl*>(control_))
            if (TForm* form = control_->ParentForm(); form && form != control_)
                form->SetActiveControl(wc);
        break;
    case QEvent::KeyPress:
        return filterKey(watched, static_cast<QKeyEvent*>(event), dynamic_cast<TWinControl*>(control_));
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        if (auto* wc = dynamic_cast<TWinControl*>(control_))
            if (const TKey vk = vkFromQtKey(e->key()); vk != 0)
                return wc->KeyUp(vk, shiftFromQt(e->modifiers())) == 0;
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        pressed_ = true;
        control_->MouseDown(buttonFromQt(e->button()), shiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
        // Checked after MouseDown, since its handler may be what starts the drag.
        if (control_->Dragging())
            QGuiApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (control_->Dragging())
            return followDrag(control_, e, true);
        const QPoint p = e->position().toPoint();
        const bool wasPressed = pressed_;
        pressed_ = false;
        control_->MouseUp(buttonFromQt(e->button()), shiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
        // A click needs the press and the release on this control, with the mouse still inside it.
        // Qt sends press, release, double click, release; the double click does not set pressed_,
        // so the pair gives one Click and one DblClick. widget_ is tested again because MouseUp
        // has run in between.
        if (genericClick_ && wasPressed && e->button() == Qt::LeftButton && widget_ &&
            widget_->rect().contains(p))
            control_->Click();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (genericClick_)
            control_->DblClick();
        break;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (control_->Dragging())
            return followDrag(control_, e, false);
        const QPoint p = e->position().toPoint();
        control_->MouseMove(shiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
        break;
    }
    case QEvent::Resize:
        control_->ResizedByPeer(widget_->width(), widget_->height());
        break;
    case QEvent::ToolTip:
        // A control's hint is drawn in the application's hint colour, as the hint window is.
        if (Application) {
            QPalette palette = QToolTip::palette();
            const QColor colour = toQColor(Application->HintColor());
            // The tooltip palette is shared by the whole application, so it is replaced only when
            // the colour differs. The event then goes on to the widget, which shows the tip.
            if (palette.color(QPalette::ToolTipBase) != colour) {
                palette.setColor(QPalette::ToolTipBase, colour);
                QToolTip::setPalette(palette);
            }
        }
        break;
    case QEvent::ContextMenu:
        if (TPopupMenu* menu = control_->PopupMenu(); menu && menu->AutoPopup()) {
            const QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
            // The menu needs its peer before it can pop up, and its popup component must be set
            // first so that handlers run by Popup can see which control it was opened for.
            // Returning true suppresses the widget's own context menu, which appears when no
            // automatic menu is set.
            ensurePopupPeer(menu);
            menu->SetPopupComponent(control_);
            menu->Popup(global.x(), global.y());
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void createPeerTree(TControl* control)
{
    // A control is given a widget only once its parent has a peer, so children are created after
    // their parent's peer is in place.
    ControlPeer* parent = peerOf(control->Parent());
    if (!parent)
        return;
    ControlPeer* peer = makeControlPeer(control);
    // The control owns the peer from here on; the raw pointer serves only for the two calls below.
    // The widget is placed before applyAll, as reparenting would hide it again.
    control->SetPeer(std::unique_ptr<TComponentPeer>(peer));
    parent->placeChild(control, peer->widget());
    peer->applyAll();
    if (auto* wc = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < wc->ControlCount(); ++i)
            createPeerTree(wc->Controls(i));
    // An embedded form's pop-up menus are its own components, not the host window's.
    if (auto* form = dynamic_cast<TForm*>(control))
        createMenuPeers(form);
}

}  // namespace qtpeers

// Internal to the Qt peer layer: the peer base class and the helpers the peer kinds share.
#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/EventGuard.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class QComboBox;
class QEventLoop;
class QPainter;

namespace qtpeers {

// Wraps a handler of user input so that an exception it raises (a refused number, a
// chart's own error) is shown as an error box and never crosses Qt's event loop.
namespace detail {
// Calls f with the longest leading part of args that it accepts (as Qt's connect does).
template <class F, class Tuple, std::size_t... I>
void callPrefix(F& f, Tuple& args, std::index_sequence<I...>)
{
    if constexpr (std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>) {
        f(std::get<I>(args)...);
    } else {
        static_assert(sizeof...(I) > 0, "the handler takes none of the signal's arguments");
        if constexpr (sizeof...(I) > 0)
            callPrefix(f, args, std::make_index_sequence<sizeof...(I) - 1>());
    }
}
}  // namespace detail

template <class F>
auto guarded(F f)
{
    return [f](auto... args) mutable -> void {
        EventGuard::Dispatch([&] {
            auto tuple = std::make_tuple(args...);
            detail::callPrefix(f, tuple, std::make_index_sequence<sizeof...(args)>());
            return true;
        });
    };
}

// The cursor a control asks for: a standard shape, or a numbered cursor of the program.
QCursor qtCursor(TCursor c);

QColor toQColor(TColor c);
// The font a control's TFont asks for; the toolkit default (Tahoma 8) keeps `base`.
QFont toQFont(const TFont& f, const QFont& base);
// Menu and button captions keep "&" as Qt's mnemonic marker; labels show it resolved.
QString labelText(const QString& caption);
// A control's text alignment, vertically centred.
Qt::Alignment qtAlignment(TAlignment a);
TKey vkFromQtKey(int qtKey);
TShiftState shiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);
TMouseButton buttonFromQt(Qt::MouseButton b);
Qt::CursorShape cursorShape(TCursor c);

// A TControlCanvas painting on a QPainter.
class PainterCanvas : public TControlCanvas {
public:
    PainterCanvas(QPainter* p, const QFont& baseFont) : p_(p), baseFont_(baseFont) {}
    void FillRect(const TRect& r) override;
    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const TRect& r, int x, int y, const QString& text) override;
    void Rectangle(const TRect& r) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void Draw(int x, int y, const std::shared_ptr<const QImage>& image) override;
    void StretchDraw(const TRect& r, const std::shared_ptr<const QImage>& image) override;

private:
    void useFont();
    QPainter* p_;
    QFont baseFont_;
    TPoint pen_;
};

// One widget for one control, kept in step both ways. Property changes coming from the
// control are applied with the widget's signals blocked and only where the widget differs,
// so user input never echoes back into a second event.
class ControlPeer : public QObject, public TComponentPeer {
public:
    ControlPeer(TControl* control, QWidget* widget);
    ~ControlPeer() override;

    TControl* control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where child controls' widgets go.
    virtual QWidget* container() const { return widget_; }
    // Puts a child's widget into this one.
    virtual void placeChild(TControl* child, QWidget* w);
    virtual void childGeometryChanged() {}
    // Another widget whose mouse events count as the control's (a list's viewport).
    void setMouseWidget(QWidget* w);

    void PropertyChanged(TPeerProp prop, int a, int b) final;
    // Everything, once after creation.
    virtual void applyAll();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // The input handling of eventFilter (run under the event guard).
    virtual bool handleEvent(QObject* watched, QEvent* event);
    virtual void apply(TPeerProp prop, int a, int b);
    virtual void applyBounds();
    virtual void applyCaption() {}
    virtual void applyColors();
    // Key handling shared by every focusable widget; true when the event was consumed.
    bool filterKey(QObject* target, QKeyEvent* e, TWinControl* wc);
    // Controls without a click signal of their own get OnClick from the mouse.
    bool genericClick_ = false;
    QPointer<QWidget> mouseWidget_;
    bool bypassKeys_ = false;
    TControl* control_;
    QPointer<QWidget> widget_;
    bool pressed_ = false;
};

// A peer that copies its control's whole state to the widget (sync) on a change of one of
// the given properties and when first shown.
class SyncingPeer : public ControlPeer {
public:
    SyncingPeer(TControl* control, QWidget* widget, std::initializer_list<TPeerProp> props)
        : ControlPeer(control, widget), props_(props)
    {
    }
    virtual void sync() = 0;
    void apply(TPeerProp p, int a, int b) override
    {
        if (std::find(props_.begin(), props_.end(), p) != props_.end()) {
            sync();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        sync();
    }

private:
    std::vector<TPeerProp> props_;
};

ControlPeer* peerOf(const TComponent* c);

// Creates the peer (and widget) of one control and of everything below it.
void createPeerTree(TControl* control);
// Links the labels at or below root to their focus controls' widgets, made after them.
void linkLabelBuddies(TControl* root);
// Creates a peer of the right kind for a control; the widget is parentless until placed.
ControlPeer* makeControlPeer(TControl* control);
// Kinds in their own files.
ControlPeer* makeExtraPeer(TControl* control);  // nullptr when it is none of those kinds
ControlPeer* makeChoicePeer(TControl* control);  // combo, list, tree; else nullptr
ControlPeer* makeBarPeer(TControl* control);     // number, bar, splitter, scroll, image, paint; else nullptr
QComboBox* makeComboWidget(TComboBox* combo);
// Shows or hides a combo widget's frame as its control's flat setting asks.
void showComboFrame(QComboBox* widget);
ControlPeer* makeGridPeer(TStringGrid* grid);
ControlPeer* makeFormPeer(TForm* form);
ControlPeer* makePageControlPeer(TPageControl* pc);
ControlPeer* makeSheetPeer(TTabSheet* sheet);
void createMenuPeers(TForm* form);
void ensurePopupPeer(TPopupMenu* menu);
void runModalLoop(TForm* form);
// Makes a double click count only on the widget that took its first press (once per run).
void installDoubleClickGuard();

}  // namespace qtpeers

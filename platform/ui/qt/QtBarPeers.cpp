// Peers of the number controls and bars, the splitter, scroll box and image, and the
// controls that paint themselves.
#include "platform/ui/qt/QtPeer.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Shape.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qtpeers {
namespace {

// --- Number controls and bars

class SpinPeer : public ControlPeer {
public:
    // The control holds the true value and the spin box mirrors it: a user's change goes to the
    // control first, and sync() then copies back whatever the control kept.
    explicit SpinPeer(TSpinEdit* s) : ControlPeer(s, new QSpinBox), spin_(s)
    {
        // SetValue may leave the control with another number than v, so the box is set again from
        // the control instead of trusting its own value.
        connect(w(), &QSpinBox::valueChanged, this, guarded([this](int v) {
            spin_->SetValue(v);
            sync();
        }));
    }
    QSpinBox* w() const { return static_cast<QSpinBox*>(widget_.data()); }
    void sync()
    {
        // widget_ can be empty here, since sync() also runs straight after a call into the
        // control.
        if (!widget_)
            return;
        // setRange moves an outlying value into the new range and would report it as a user's
        // change. Going from 0..10 to 20..30 with the control at 25, the box's old 10 becomes 20,
        // and without the block that 20 would overwrite the 25.
        const QSignalBlocker block(w());
        // Equal limits mean no limits: 0 and 0 open the whole int range. Limits given the wrong
        // way round, such as 10 and 1, are put in order as 1..10.
        if (spin_->MinValue() == spin_->MaxValue())
            w()->setRange(INT_MIN, INT_MAX);
        else
            w()->setRange(std::min(spin_->MinValue(), spin_->MaxValue()),
                          std::max(spin_->MinValue(), spin_->MaxValue()));
        w()->setSingleStep(spin_->Increment());
        // Setting an equal value would still rewrite the text: a user who has typed 05 for 5 would
        // see it turn into 5 while typing.
        if (w()->value() != spin_->Value())
            w()->setValue(spin_->Value());
    }
    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Value:
            sync();
            return;
        case TPeerProp::ReadOnly:
            // Either property alone is enough to stop typing: ReadOnly set, or EditorEnabled
            // cleared.
            w()->setReadOnly(spin_->ReadOnly() || !spin_->EditorEnabled());
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        sync();
        apply(TPeerProp::ReadOnly, -1, -1);
    }

private:
    TSpinEdit* spin_;
};

// A left click beside the thumb pages towards the click anywhere across the bar, as the
// toolkit's track bar does; the styles page only on their thin groove line.
class PagingSlider : public QSlider {
protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // A bar whose minimum and maximum are equal has nowhere to page to, so its clicks go to
        // Qt's own handling, as do the other mouse buttons.
        if (e->button() == Qt::LeftButton && maximum() > minimum()) {
            QStyleOptionSlider option;
            initStyleOption(&option);
            // The thumb's place depends on style, range and value, so it is asked of the style at
            // the moment of the click.
            const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            const QPoint at = e->position().toPoint();
            if (!thumb.contains(at)) {
                // Only the coordinate along the bar decides. With the thumb's centre at x = 60 a
                // click at x = 90 pages up; on a vertical bar, where y grows downwards, a click at
                // y = 90 below a centre at 60 pages down.
                const bool horizontal = orientation() == Qt::Horizontal;
                // Further along the bar is a higher value across and a lower one down.
                bool up = horizontal ? at.x() > thumb.center().x() : at.y() < thumb.center().y();
                if (invertedAppearance())
                    up = !up;
                // The action moves the value by one page step within the range and emits
                // valueChanged, which is how TrackPeer hears of it. With a page step of 10, a
                // click beyond the thumb takes 40 to 50.
                triggerAction(up ? SliderPageStepAdd : SliderPageStepSub);
                // The press ends here. Passed on to QSlider as well, it could move the thumb a
                // second time.
                e->accept();
                return;
            }
        }
        QSlider::mousePressEvent(e);
    }
};

class TrackPeer : public SyncingPeer {
public:
    explicit TrackPeer(TTrackBar* t) : SyncingPeer(t, new PagingSlider, {TPeerProp::Value, TPeerProp::Style}), track_(t)
    {
        // Covers dragging, keys and the paging clicks above alike. The slider is then set from the
        // control, so it shows the position the control accepted.
        connect(w(), &QSlider::valueChanged, this, guarded([this](int v) {
            track_->SetPosition(v);
            sync();
        }));
    }
    QSlider* w() const { return static_cast<QSlider*>(widget_.data()); }
    void sync() override
    {
        if (!widget_)
            return;
        // Without the block, setRange and setValue would send values back into the control while
        // its properties are still being copied out.
        const QSignalBlocker block(w());
        w()->setOrientation(track_->Orientation() == trHorizontal ? Qt::Horizontal : Qt::Vertical);
        // The range has to come before the position, because setValue clamps to the range in
        // force: position 80 set while the slider still ends at 10 would stay at 10 after the
        // range grew to 100.
        w()->setRange(track_->Min(), track_->Max());
        w()->setTickInterval(track_->Frequency());
        w()->setTickPosition(QSlider::TicksBelow);
        w()->setSingleStep(track_->LineSize());
        w()->setPageStep(track_->PageSize());
        w()->setValue(track_->Position());
    }

private:
    TTrackBar* track_;
};

class ProgressPeer : public ControlPeer {
public:
    explicit ProgressPeer(TProgressBar* p) : ControlPeer(p, new QProgressBar), bar_(p)
    {
        w()->setTextVisible(false);
    }
    QProgressBar* w() const { return static_cast<QProgressBar*>(widget_.data()); }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Value) {
            // Range first: QProgressBar ignores a value outside its range, so 150 would be lost if
            // it were set before a range of 0..100 grew to 0..200.
            w()->setRange(bar_->Min(), bar_->Max());
            w()->setValue(bar_->Position());
            return;
        }
        // The base handles the colour first; applyBarColour then has the last word on the palette.
        ControlPeer::apply(p, a, b);
        if (p == TPeerProp::Color)
            applyBarColour();
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        applyBarColour();
        apply(TPeerProp::Value, -1, -1);
    }

private:
    // A gauge's colour is the colour of its filled part; the rest keeps the style's.
    void applyBarColour()
    {
        // A system colour, clDefault or clNone names no gauge colour of its own, so the palette is
        // left as it stands.
        const TColor c = bar_->Color();
        if ((c & clSystemColor) != 0 || c == clDefault || c == clNone)
            return;
        QPalette pal = w()->palette();
        // The application's palette for this widget supplies the background roles, so that the
        // control's colour ends up in Highlight and does not tint the unfilled part.
        const QPalette standard = QApplication::palette(w());
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, standard.color(role));
        pal.setColor(QPalette::Highlight, toQColor(c));
        w()->setPalette(pal);
    }

    TProgressBar* bar_;
};

class StatusPeer : public ControlPeer {
public:
    explicit StatusPeer(TStatusBar* s) : ControlPeer(s, new QFrame), bar_(s)
    {
        static_cast<QFrame*>(widget_.data())->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        layout_ = new QHBoxLayout(widget_);
        layout_->setContentsMargins(2, 1, 2, 1);
        layout_->setSpacing(2);
    }
    // Makes the labels afresh from the control: a single one in simple mode, otherwise one for
    // each panel in panel order. apply() relies on that order to find a label by its panel index.
    void rebuild()
    {
        // Deleting a label also takes it out of the layout and its parent, so just the pointers
        // are left to clear.
        for (QLabel* l : labels_)
            delete l;
        labels_.clear();
        if (bar_->SimplePanel()) {
            labels_.push_back(new QLabel(bar_->SimpleText(), widget_));
            layout_->addWidget(labels_.back(), 1);
            return;
        }
        for (int i = 0; i < bar_->PanelCount(); ++i) {
            auto* l = new QLabel(bar_->Panels(i).Text, widget_);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setAlignment(qtAlignment(bar_->Panels(i).Alignment));
            // The last panel gets the stretch and no fixed width. Panels of 50, 80 and 100 give
            // two labels of 50 and 80 pixels and a third that fills the rest of the bar, its own
            // 100 unused.
            const bool last = i == bar_->PanelCount() - 1;
            if (!last)
                l->setFixedWidth(bar_->Panels(i).Width);
            layout_->addWidget(l, last ? 1 : 0);
            labels_.push_back(l);
        }
        wrapLastPanel();
    }
    // A text longer than the last panel goes on in a second line where the bar is tall
    // enough for two; in a bar of one line it would lose both lines' edges.
    void wrapLastPanel()
    {
        if (labels_.empty() || bar_->SimplePanel())
            return;
        QLabel* last = labels_.back();
        // Two lines plus 6 pixels are needed: with a line spacing of 15, a bar of 36 pixels wraps
        // and one of 35 does not.
        last->setWordWrap(bar_->Height() >= 2 * QFontMetrics(last->font()).lineSpacing() + 6);
    }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p != TPeerProp::Panels) {
            ControlPeer::apply(p, a, b);
            // The wrapping depends on the font's line spacing and the bar's height, so it is
            // decided again when either changes.
            if (p == TPeerProp::Font || p == TPeerProp::Bounds)
                wrapLastPanel();
            return;
        }
        // For Panels, a is the index of the changed panel, or negative for the whole bar. The
        // short way needs labels that match the panels one for one, and it renews the text alone;
        // a new width or alignment shows after a rebuild.
        const bool oneText = a >= 0 && !bar_->SimplePanel() && a < int(labels_.size()) &&
                             int(labels_.size()) == bar_->PanelCount();
        if (oneText)
            labels_[size_t(a)]->setText(bar_->Panels(a).Text);
        else
            rebuild();
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        rebuild();
    }

private:
    TStatusBar* bar_;
    QHBoxLayout* layout_;
    // In panel order. The labels are children of the bar's widget, so these pointers must not
    // outlive it.
    std::vector<QLabel*> labels_;
};

// --- Splitter, scroll box, image

class SplitterPeer : public ControlPeer {
public:
    explicit SplitterPeer(TSplitter* s) : ControlPeer(s, new QFrame), splitter_(s) {}
    // Turns a drag on the widget into MoveBy calls. The events are watched, not consumed: they
    // still go on to the base filter at the end.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_) {
            // A splitter aligned left or right moves along x, one with another alignment along y.
            const bool horizontal = splitter_->Align() == alLeft || splitter_->Align() == alRight;
            if (event->type() == QEvent::MouseButtonPress) {
                // Global coordinates are used because the splitter moves under the mouse, which
                // would shift positions measured within it.
                const QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                dragFrom_ = horizontal ? g.x() : g.y();
                dragging_ = true;
            } else if ((event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) &&
                       dragging_) {
                // The release counts as a move too: the splitter ends where the button was let go.
                const QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                const int at = horizontal ? g.x() : g.y();
                // The start point advances by what MoveBy returns, not by the mouse's path.
                // Pressed at 100 and dragged to 150 with 30 returned, it becomes 130; at 140 the
                // next request is then 10, so the splitter stays in step with the mouse after
                // being held at a limit.
                dragFrom_ += splitter_->MoveBy(at - dragFrom_);
                if (event->type() == QEvent::MouseButtonRelease)
                    dragging_ = false;
            }
        }
        return ControlPeer::eventFilter(watched, event);
    }

private:
    TSplitter* splitter_;
    // Global x or y that the next move is measured from; it has meaning while dragging_ is set.
    int dragFrom_ = 0;
    bool dragging_ = false;
};

// Turning the wheel over the box, or over a child that leaves the wheel alone, moves the
// vertical bar by the box's own step when it has one.
class WheelScrollArea : public QScrollArea {
public:
    explicit WheelScrollArea(const TScrollBox* box) : box_(box) {}

protected:
    void wheelEvent(QWheelEvent* e) override
    {
        // Without a step of its own, or for a purely sideways turn, the box scrolls as Qt does.
        if (box_->WheelScroll() <= 0 || e->angleDelta().y() == 0) {
            QScrollArea::wheelEvent(e);
            return;
        }
        QScrollBar* bar = verticalScrollBar();
        // One notch is 120 units, and turning away from the user is positive, hence the minus. The
        // product is formed before the division so that part of a notch counts: 60 units with a
        // step of 40 scroll 20, whereas 60 / 120 in whole numbers would give 0.
        bar->setValue(bar->value() - e->angleDelta().y() * box_->WheelScroll() / 120);
        e->accept();
    }

private:
    const TScrollBox* box_;
};

class ScrollBoxPeer : public ControlPeer {
public:
    explicit ScrollBoxPeer(TScrollBox* s) : ControlPeer(s, new WheelScrollArea(s)), box_(s), inner_(new QWidget)
    {
        auto* area = static_cast<QScrollArea*>(widget_.data());
        // The area takes ownership of inner_ and deletes it with itself.
        area->setWidget(inner_);
        // The inner widget keeps the size childGeometryChanged() gives it; a resizable one would
        // be fitted to the area instead.
        area->setWidgetResizable(false);
        s->SetFrameWidth(area->frameWidth());
    }
    // Children belong on the inner widget, as that is what the area scrolls.
    QWidget* container() const override { return inner_; }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Style) {
            auto* area = static_cast<QScrollArea*>(widget_.data());
            area->setHorizontalScrollBarPolicy(box_->HorzScrollBarVisible() ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
            // Qt's step is read before the first setSingleStep overwrites it, so that an increment
            // going back to 0 can restore it.
            if (!defaultStep_)
                defaultStep_ = area->verticalScrollBar()->singleStep();
            const int step = box_->VertScrollIncrement();
            area->verticalScrollBar()->setSingleStep(step > 0 ? step : defaultStep_);
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Style, -1, -1);
    }
    void childGeometryChanged() override
    {
        // The inner widget reaches to the furthest right and bottom edges of the children, hidden
        // ones included. Children at (10, 10) sized 100 x 20 and at (50, 200) sized 80 x 30 give
        // 130 x 230; no children give 0 x 0.
        int right = 0, bottom = 0;
        const auto* box = static_cast<TWinControl*>(control_);
        for (int i = 0; i < box->ControlCount(); ++i) {
            const TControl* c = box->Controls(i);
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
        }
        inner_->resize(right, bottom);
    }
    void placeChild(TControl* child, QWidget* w) override
    {
        ControlPeer::placeChild(child, w);
        // A newly placed child may reach beyond the inner widget, which would cut it off and leave
        // it out of the scroll range.
        childGeometryChanged();
    }

private:
    TScrollBox* box_;
    QWidget* inner_;
    int defaultStep_ = 0;  // the toolkit's own single step, for a box without one
};

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* i) : image_(i) {}
    // A picture held in memory wins over a file name, and neither gives an empty image. The result
    // is kept for painting, so a changed picture shows after the next reload; a file that cannot
    // be read leaves a null image, which paints nothing.
    void reload()
    {
        if (image_->Picture())
            cached_ = *image_->Picture();
        else if (!image_->PictureFile().isEmpty())
            cached_ = QImage(image_->PictureFile());
        else
            cached_ = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (cached_.isNull())
            return;
        QPainter p(this);
        QRect target(QPoint(0, 0), cached_.size());
        // Without Stretch the picture keeps its own size and Proportional has no effect. With
        // both, a 200 x 100 picture in a 100 x 100 widget is drawn at 100 x 50.
        if (image_->Stretch()) {
            target = rect();
            if (image_->Proportional()) {
                const QSize s = cached_.size().scaled(size(), Qt::KeepAspectRatio);
                target = QRect(QPoint(0, 0), s);
            }
        }
        // Centring comes after the size is settled: the 100 x 50 picture above starts at y = 25.
        // One stretched over the whole widget does not move.
        if (image_->Center())
            target.moveCenter(rect().center());
        p.drawImage(target, cached_);
    }

private:
    TImage* image_;
    QImage cached_;
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(TImage* i) : ControlPeer(i, new ImageWidget(i)) { genericClick_ = true; }
    void apply(TPeerProp p, int a, int b) override
    {
        if (p == TPeerProp::Picture) {
            static_cast<ImageWidget*>(widget_.data())->reload();
            return;
        }
        ControlPeer::apply(p, a, b);
    }
    void applyAll() override
    {
        ControlPeer::applyAll();
        apply(TPeerProp::Picture, -1, -1);
    }
};

// --- Shape

class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(TShape* s) : shape_(s) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // This comparison leans on the order of TShapeType: the types from stRoundRect on are
        // drawn smoothed, so a new type's place in the enum decides how its edges look.
        p.setRenderHint(QPainter::Antialiasing, shape_->Shape() >= stRoundRect);
        p.setPen(QPen(toQColor(shape_->PenColor()), 1));
        if (shape_->BrushClear())
            p.setBrush(Qt::NoBrush);
        else
            p.setBrush(toQColor(shape_->BrushColor()));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
        // reduced; otherwise the right and bottom edges would fall outside the widget.
        QRect r = rect().adjusted(0, 0, -1, -1);
        const TShapeType type = shape_->Shape();
        // These three types use the largest centred square: a 100 x 50 widget leaves 99 x 49,
        // hence a side of 49.
        if (type == stSquare || type == stRoundSquare || type == stCircle) {
            const int side = std::min(r.width(), r.height());
            QRect square(0, 0, side, side);
            square.moveCenter(r.center());
            r = square;
        }
        if (type == stEllipse || type == stCircle)
            p.drawEllipse(r);
        else if (type == stRoundRect || type == stRoundSquare)
            p.drawRoundedRect(r, r.width() / 4.0, r.height() / 4.0);
        else
            p.drawRect(r);
    }

private:
    TShape* shape_;
};

class ShapePeer : public ControlPeer {
public:
    explicit ShapePeer(TShape* s) : ControlPeer(s, new ShapeWidget(s)) { genericClick_ = true; }
};

// --- Date and time chooser

class DateTimePeer : public SyncingPeer {
public:
    explicit DateTimePeer(TDateTimePicker* d)
        : SyncingPeer(d, new QDateTimeEdit, {TPeerProp::Value, TPeerProp::Style}), picker_(d)
    {
        // The picked moment goes to the control as a day number, and the editor is then set from
        // what the control holds.
        connect(w(), &QDateTimeEdit::dateTimeChanged, this, guarded([this](const QDateTime& v) {
            picker_->SetDateTime(fromQt(v));
            sync();
        }));
    }
    QDateTimeEdit* w() const { return static_cast<QDateTimeEdit*>(widget_.data()); }
    void sync() override
    {
        if (!widget_)
            return;
        // Both calls below can change the editor's value and would otherwise be taken for the
        // user's choice.
        const QSignalBlocker block(w());
        w()->setDisplayFormat(picker_->Kind() == dtkTime ? QStringLiteral("HH:mm:ss") : QStringLiteral("dd.MM.yyyy"));
        w()->setDateTime(toQt(picker_->DateTime()));
    }

private:
    static QDateTime base() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }
    // Whole days from the base date, the time of day as the fraction (also before it).
    static QDateTime toQt(double v)
    {
        // The fraction counts forward from midnight on either side of the base date: 2.25 is 1
        // January 1900, 06:00, and -1.25 is 29 December 1899, 06:00.
        const double day = std::trunc(v);
        const qint64 ms = std::llround(std::fabs(v - day) * 86400000.0);
        // A fraction just short of a whole day can round up to 86400000 ms; the cap keeps it at
        // 23:59:59.999 of the same day instead of midnight of the next.
        return base().addDays(qint64(day)).addMSecs(std::min<qint64>(ms, 86399999));
    }
    static double fromQt(const QDateTime& v)
    {
        const double day = double(base().date().daysTo(v.date()));
        const double time = v.time().msecsSinceStartOfDay() / 86400000.0;
        // The reverse of toQt: before the base date the time is subtracted, so day -1 at 06:00
        // becomes -1.25 and not -0.75.
        return day < 0 ? day - time : day + time;
    }
    TDateTimePicker* picker_;
};

// --- Custom paint

class PaintWidget : public QWidget {
public:
    explicit PaintWidget(TCustomPaintControl* c) : control_(c)
    {
        // Without tracking, Qt reports mouse moves only while a button is held.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The painter lives for this one event, so the control must not keep the pointer.
        control_->Paint(&p);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // A turn the control does not use goes on to its parent (a scroll box around it).
        const QPoint pos = e->position().toPoint();
        // Qt passes an unaccepted wheel event to the parent widget, so the result of MouseWheel
        // decides whether a surrounding box scrolls.
        e->setAccepted(control_->MouseWheel(shiftFromQt(e->modifiers(), e->buttons()), e->angleDelta().y(), pos.x(),
                                            pos.y()));
    }
    // Charts act on double clicks and on the mouse leaving (cursor, panning, tools).
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // QWidget's own handler is not called, as it would treat the double click as another
        // press. Double clicks of other buttons are swallowed without reaching DblClick.
        if (e->button() == Qt::LeftButton)
            control_->DblClick();
        e->accept();
    }
    void leaveEvent(QEvent*) override { control_->MouseLeave(); }
    // A new palette (of the application or of the window) may change what is drawn.
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange)
            control_->SysColorChange();
    }

private:
    TCustomPaintControl* control_;
};

class PaintPeer : public ControlPeer {
public:
    explicit PaintPeer(TCustomPaintControl* c) : ControlPeer(c, new PaintWidget(c)) {}
};

}  // namespace

// Picks the peer by the control's run-time type; the first match wins, and derived classes match
// too. Should one listed type derive from another, the derived one has to be tested first. The
// caller receives a new peer, or null for a control of none of these types.
ControlPeer* makeBarPeer(TControl* c)
{
    if (auto* x = dynamic_cast<TSpinEdit*>(c))
        return new SpinPeer(x);
    if (auto* x = dynamic_cast<TTrackBar*>(c))
        return new TrackPeer(x);
    if (auto* x = dynamic_cast<TProgressBar*>(c))
        return new ProgressPeer(x);
    if (auto* x = dynamic_cast<TStatusBar*>(c))
        return new StatusPeer(x);
    if (auto* x = dynamic_cast<TSplitter*>(c))
        return new SplitterPeer(x);
    if (auto* x = dynamic_cast<TScrollBox*>(c))
        return new ScrollBoxPeer(x);
    if (auto* x = dynamic_cast<TImage*>(c))
        return new ImagePeer(x);
    if (auto* x = dynamic_cast<TShape*>(c))
        return new ShapePeer(x);
    if (auto* x = dynamic_cast<TDateTimePicker*>(c))
        return new DateTimePeer(x);
    if (auto* x = dynamic_cast<TCustomPaintControl*>(c))
        return new PaintPeer(x);
    return nullptr;
}

}  // namespace qtpeers

/*
 * Implements panels, image and speed buttons, radio groups, pictures, timers, splitters and scroll
 * boxes as plain state that a peer displays. A setter stores the new value and then tells the peer
 * which property changed, in many cases only when the value really differs. Some changes reach
 * further: pressing a grouped speed button releases its siblings, and moving a splitter resizes
 * its neighbour and realigns the parent. The timer differs in having no peer; it drives a QTimer
 * of its own.
 */
#include "platform/ui/ExtControls.h"

#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <utility>

// --- TPanel

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetBevelInner(TPanelBevel b)
{
    if (b == bevelInner_)
        return;
    bevelInner_ = b;
    NotifyPeer(TPeerProp::Style);
}

void TPanel::SetBevelOuter(TPanelBevel b)
{
    if (b == bevelOuter_)
        return;
    bevelOuter_ = b;
    NotifyPeer(TPeerProp::Style);
}

void TPanel::SetBevelWidth(int w)
{
    if (w == bevelWidth_)
        return;
    bevelWidth_ = w;
    NotifyPeer(TPeerProp::Style);
}

void TPanel::SetBorderWidth(int w)
{
    if (w == borderWidth_)
        return;
    borderWidth_ = w;
    NotifyPeer(TPeerProp::Style);
}

void TPanel::SetAlignment(TAlignment a)
{
    if (a == alignment_)
        return;
    alignment_ = a;
    NotifyPeer(TPeerProp::Style);
}

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) { SetBounds(0, 0, 50, 50); }

// --- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner) { SetBounds(0, 0, 23, 22); }

void TSpeedButton::SetDown(bool d)
{
    if (groupIndex_ == 0)
        d = false;  // only grouped buttons stay down
    if (d == down_)
        return;
    if (down_ && !allowAllUp_)
        return;  // the down button of a group is released only by another one
    down_ = d;
    NotifyPeer(TPeerProp::Checked);
    if (!d)
        return;
    // A group is the set of speed buttons with the same index under the same parent; equal indexes
    // under different parents do not affect each other.
    if (TWinControl* p = Parent()) {
        for (int i = 0; i < p->ControlCount(); ++i) {
            auto* other = dynamic_cast<TSpeedButton*>(p->Controls(i));
            if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
                // The field is written directly because SetDown(false) refuses to release a button
                // whose group does not allow all to be up.
                other->down_ = false;
                other->NotifyPeer(TPeerProp::Checked);
            }
        }
    }
}

void TSpeedButton::SetFlat(bool f)
{
    if (f == flat_)
        return;
    flat_ = f;
    NotifyPeer(TPeerProp::Style);
}

void TSpeedButton::SetFocusRect(bool f)
{
    if (f == focusRect_)
        return;
    focusRect_ = f;
    NotifyPeer(TPeerProp::Repaint);
}

void TSpeedButton::SetGlyphImage(std::shared_ptr<const QImage> image)
{
    // Images are not compared, so setting the same one again still notifies the peer. The glyph
    // file name stays untouched.
    glyphImage_ = std::move(image);
    NotifyPeer(TPeerProp::Picture);
}

void TSpeedButton::SetGlyph(const QString& fileName)
{
    if (fileName == glyph_)
        return;
    glyph_ = fileName;
    NotifyPeer(TPeerProp::Picture);
}

void TSpeedButton::Click()
{
    // The down state is settled before the base class handles the click. Clicking a button that is
    // already down releases it only if all may be up; otherwise SetDown(true) changes nothing, yet
    // the click still goes through.
    if (groupIndex_ != 0) {
        if (down_ && allowAllUp_)
            SetDown(false);
        else
            SetDown(true);
    }
    TControl::Click();
}

// --- TBitBtn

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::SetGlyphImage(std::shared_ptr<const QImage> image)
{
    glyphImage_ = std::move(image);
    NotifyPeer(TPeerProp::Picture);
}

void TBitBtn::SetGlyph(const QString& fileName)
{
    if (fileName == glyph_)
        return;
    glyph_ = fileName;
    NotifyPeer(TPeerProp::Picture);
}

void TBitBtn::SetKind(TBitBtnKind k)
{
    kind_ = k;
    // Indexed by the numeric value of the kind, so the order of entries must follow the
    // TBitBtnKind enumeration, and a new kind needs its entry at the matching place.
    static constexpr int results[] = {mrNone, mrOk,  mrCancel, mrNone,   mrYes, mrNo,
                                      mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
    // A custom button keeps the modal result it already has.
    if (k != bkCustom)
        SetModalResult(results[k]);
    if (k == bkOK || k == bkYes)
        SetDefault(true);
    if (k == bkCancel || k == bkNo)
        SetCancel(true);
}

// --- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 105);
    // Runs when the item list changes. With three items and index 2, removing one leaves a count
    // of 2, so the selection drops to -1; this happens without a click, unlike SetItemIndex.
    items_.OnChangedInternal = [this] {
        if (itemIndex_ >= items_.Count())
            itemIndex_ = -1;
        NotifyPeer(TPeerProp::Items);
    };
}

// The callback captures this object, and items_ outlives the destructor's body, so it is detached
// before the members are torn down.
TRadioGroup::~TRadioGroup() { items_.OnChangedInternal = nullptr; }

void TRadioGroup::SetItemIndex(int index)
{
    // Out-of-range values are pulled in: 7 with three items selects 2, and with an empty list both
    // limits are -1, meaning no selection.
    index = std::clamp(index, -1, items_.Count() - 1);
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    NotifyPeer(TPeerProp::ItemIndex);
    // A change made by code also counts as a click; setting the current index again does not.
    TControl::Click();
}

void TRadioGroup::SetColumns(int c)
{
    c = std::clamp(c, 1, 16);
    if (c == columns_)
        return;
    columns_ = c;
    NotifyPeer(TPeerProp::Style);
}

// --- TImage

TImage::TImage(TComponent* AOwner) : TControl(AOwner) { SetBounds(0, 0, 105, 105); }

void TImage::SetPictureFile(const QString& fileName)
{
    pictureFile_ = fileName;
    // A file name and an in-memory image exclude each other: setting either one drops the other,
    // so the peer finds a single source.
    picture_.reset();
    NotifyPeer(TPeerProp::Picture);
}

void TImage::SetPicture(std::shared_ptr<const QImage> image)
{
    picture_ = std::move(image);
    pictureFile_.clear();
    NotifyPeer(TPeerProp::Picture);
}

void TImage::ClearPicture()
{
    picture_.reset();
    pictureFile_.clear();
    NotifyPeer(TPeerProp::Picture);
}

void TImage::SetStretch(bool s)
{
    if (s == stretch_)
        return;
    stretch_ = s;
    NotifyPeer(TPeerProp::Picture);
}

void TImage::SetCenter(bool c)
{
    if (c == center_)
        return;
    center_ = c;
    NotifyPeer(TPeerProp::Picture);
}

void TImage::SetProportional(bool p)
{
    if (p == proportional_)
        return;
    proportional_ = p;
    NotifyPeer(TPeerProp::Picture);
}

// --- TTimer

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { update(); }

// The QTimer has no parent, so this object alone owns it. Deleting it also ends the connection
// whose lambda captures this object, and a null pointer is harmless if it was never created.
TTimer::~TTimer() { delete timer_; }

void TTimer::SetInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    update();
}

void TTimer::SetEnabled(bool e)
{
    if (e == enabled_)
        return;
    enabled_ = e;
    update();
}

// Runs the handler at once and tells whether it ran. Timeouts come through here too, and a direct
// call needs no running QTimer or event loop.
bool TTimer::Fire()
{
    if (!enabled_ || interval_ <= 0 || !OnTimer)
        return false;
    OnTimer(this);
    return true;
}

void TTimer::update()
{
    // A QTimer needs the application object. If that does not exist yet, the settings are kept,
    // but ticking begins only when a later change of interval or enabled state calls this again.
    const bool run = enabled_ && interval_ > 0 && QCoreApplication::instance();
    if (!run) {
        if (timer_)
            timer_->stop();
        return;
    }
    if (!timer_) {
        timer_ = new QTimer();
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Fire(); });
    }
    // Starting a running QTimer restarts it, so a new interval counts from now.
    timer_->start(interval_);
}

// --- TSplitter

TSplitter::TSplitter(TComponent* AOwner) : TControl(AOwner)
{
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

// Finds the first visible sibling with the same alignment whose edge meets the splitter exactly. A
// left-aligned control at 0 with width 120 matches a splitter at 120; a gap of one pixel gives no
// match, and MoveBy then does nothing.
TControl* TSplitter::ResizedControl() const
{
    TWinControl* p = Parent();
    if (!p)
        return nullptr;
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl* c = p->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        const bool touches = (Align() == alLeft && c->Left() + c->Width() == Left()) ||
                             (Align() == alRight && c->Left() == Left() + Width()) ||
                             (Align() == alTop && c->Top() + c->Height() == Top()) ||
                             (Align() == alBottom && c->Top() == Top() + Height());
        if (touches)
            return c;
    }
    return nullptr;
}

// Returns the distance really applied, signed like `delta`. Left-aligned example: control width
// 100, delta 50, client width 60, MinSize 30. Room is 30, so the wanted 150 is cut to 130 and the
// result is 30.
int TSplitter::MoveBy(int delta)
{
    TControl* c = ResizedControl();
    if (!c || delta == 0)
        return 0;
    const bool horizontal = Align() == alLeft || Align() == alRight;
    // For right and bottom alignment the sign turns round: size 100 with delta 20 asks for 80.
    const bool grows = Align() == alLeft || Align() == alTop;  // positive delta enlarges it
    const int size = horizontal ? c->Width() : c->Height();
    // The control may grow only while the client control beyond the splitter keeps MinSize
    // (or, without one, while the splitter stays inside its parent): a splitter pushed out
    // of sight could never be taken back.
    int room = 0;
    TControl* client = nullptr;
    if (TWinControl* p = Parent())
        for (int i = 0; i < p->ControlCount() && !client; ++i)
            if (TControl* k = p->Controls(i); k != this && k->Visible() && k->Align() == alClient)
                client = k;
    if (client)
        room = (horizontal ? client->Width() : client->Height()) - minSize_;
    else if (Parent())
        room = Align() == alLeft    ? Parent()->ClientWidth() - (Left() + Width())
               : Align() == alRight ? Left()
               : Align() == alTop   ? Parent()->ClientHeight() - (Top() + Height())
                                    : Top();
    const int wanted = grows ? size + delta : size - delta;
    // Negative room counts as zero, so a cramped client stops growth but does not shrink the
    // control. MinSize is applied last and therefore wins over the room limit.
    const int newSize = std::max(minSize_, std::min(wanted, size + std::max(0, room)));
    // Converts the change in size back into a movement along the axis, positive to the right or
    // down.
    const int applied = grows ? newSize - size : size - newSize;
    if (applied == 0)
        return 0;
    // The splitter is placed at the control's new edge: resizing the control may realign the
    // splitter already, and moving it by the delta once more could put it before the control.
    if (horizontal) {
        if (Align() == alRight) {
            // The far edge must stay put, so position and size change together: left 300 and width
            // 100 with 20 applied become 320 and 80, still ending at 400. A splitter 3 wide then
            // goes to 317.
            c->SetBounds(c->Left() + applied, c->Top(), newSize, c->Height());
            SetLeft(c->Left() - Width());
        } else {
            c->SetWidth(newSize);
            SetLeft(c->Left() + c->Width());
        }
    } else {
        if (Align() == alBottom) {
            c->SetBounds(c->Left(), c->Top() + applied, c->Width(), newSize);
            SetTop(c->Top() - Height());
        } else {
            c->SetHeight(newSize);
            SetTop(c->Top() + c->Height());
        }
    }
    // The parent realigns its controls after both have moved and before OnMoved fires, so the
    // handler runs after the new layout pass.
    if (Parent())
        Parent()->AlignControls();
    if (OnMoved)
        OnMoved(this);
    return applied;
}

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TScrollBox::SetWheelScroll(int pixels)
{
    // Negative amounts become 0 before the comparison, so -5 on a box already at 0 does not notify
    // the peer.
    pixels = std::max(0, pixels);
    if (std::exchange(wheelScroll_, pixels) != pixels)
        NotifyPeer(TPeerProp::Style);
}

int TScrollBox::VertScrollIncrement() const { return vertIncrement_; }

void TScrollBox::SetVertScrollIncrement(int pixels)
{
    pixels = std::max(0, pixels);
    if (std::exchange(vertIncrement_, pixels) != pixels)
        NotifyPeer(TPeerProp::Style);
}

void TScrollBox::SetHorzScrollBarVisible(bool v)
{
    // std::exchange stores the new value and yields the old one, so the peer hears only of a real
    // change.
    if (std::exchange(horzBar_, v) != v)
        NotifyPeer(TPeerProp::Style);
}

/*
 * Keeps the state of visual controls apart from their widgets: setters return on an unchanged
 * value, otherwise store the new one and then notify the peer. Size changes made by the program
 * (SetBounds) and on screen (ResizedByPeer) meet in sizeChanged, which lays out the children, then
 * lets the parent lay out again, then fires OnResize. AlignControls does that layout by calling
 * SetBounds on the children, and a flag stops the calls that come back from them. The drag source
 * and the hint watch are shared by every control, so the destructor has to clear or inform both.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <cmath>

namespace {
// One pointer for the whole program, so only one drag runs at a time and a new BeginDrag takes it
// over.
TControl* g_dragSource = nullptr;  // the control being dragged
TControlHintWatch g_hintWatch = nullptr;
}

void SetControlHintWatch(TControlHintWatch Watch)
{
    g_hintWatch = Watch;
}

// Page controls (ComControls.cpp): their pages fill the page control less its tabs.
void PageSizedByPeer(const TControl* Control, int Width, int Height);
TRect PageArea(const TWinControl* Control, const TRect& Client);

// --- Canvases

TControlCanvas::~TControlCanvas() = default;

// Copies the colours and font style as they are at the call, so a later change of Brush leaves
// recorded operations alone. The initializer is positional and must follow the field order of Op.
TRecordingCanvas::Op TRecordingCanvas::make(Op::Kind kind) const
{
    Op op{kind, {}, 0, 0, {}, Brush.Color, Pen.Color, Font.Color, Font.Style};
    return op;
}

void TRecordingCanvas::FillRect(const TRect& r)
{
    Op op = make(Op::Fill);
    op.rect = r;
    ops.push_back(op);
}

void TRecordingCanvas::TextOut(int x, int y, const QString& text)
{
    Op op = make(Op::Text);
    op.x = x;
    op.y = y;
    op.text = text;
    ops.push_back(op);
}

void TRecordingCanvas::TextRect(const TRect& r, int x, int y, const QString& text)
{
    Op op = make(Op::TextInRect);
    op.rect = r;
    op.x = x;
    op.y = y;
    op.text = text;
    ops.push_back(op);
}

void TRecordingCanvas::Rectangle(const TRect& r)
{
    Op op = make(Op::Frame);
    op.rect = r;
    ops.push_back(op);
}

void TRecordingCanvas::Draw(int x, int y, const std::shared_ptr<const QImage>& image)
{
    Op op = make(Op::Picture);
    op.x = x;
    op.y = y;
    op.image = image;
    ops.push_back(op);
}

// Recorded under the same kind as Draw; only this call sets rect, which tells the two apart.
void TRecordingCanvas::StretchDraw(const TRect& r, const std::shared_ptr<const QImage>& image)
{
    Op op = make(Op::Picture);
    op.rect = r;
    op.x = r.Left;
    op.y = r.Top;
    op.image = image;
    ops.push_back(op);
}

void TRecordingCanvas::MoveTo(int x, int y)
{
    Op op = make(Op::Move);
    op.x = x;
    op.y = y;
    ops.push_back(op);
}

void TRecordingCanvas::LineTo(int x, int y)
{
    Op op = make(Op::Line);
    op.x = x;
    op.y = y;
    ops.push_back(op);
}

// Fixed metrics make recorded layouts independent of installed fonts: "Hello" is 5 * 6 = 30 wide.
// The size counts UTF-16 units, so a character outside the basic plane counts as 12.
int TRecordingCanvas::TextWidth(const QString& text) { return 6 * int(text.size()); }
int TRecordingCanvas::TextHeight(const QString&) { return 13; }

// --- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    if (g_dragSource == this)
        g_dragSource = nullptr;
    if (g_hintWatch)
        g_hintWatch(this, nullptr);
    DestroyPeer();
    if (parent_) {
        TWinControl* p = parent_;
        parent_ = nullptr;
        p->RemoveControl(this);
    }
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    if (parent == this)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = nullptr;
    // The old widget belongs to the old parent's widget tree.
    DestroyPeer();
    if (!parent)
        return;
    parent_ = parent;
    // Insertion comes before the peer is made, so an aligned control already has its laid-out
    // bounds when its widget is created.
    parent->InsertControl(this);
    // Without a factory, or under a parent that has no peer yet, the control stays without a
    // widget here.
    if (TPeerFactory* f = PeerFactory(); f && parent->Peer())
        f->CreatePeer(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    NotifyPeer(TPeerProp::Bounds);
    if (resized)
        sizeChanged();
    else
        realignParent();
}

void TControl::sizeChanged()
{
    if (auto* w = dynamic_cast<TWinControl*>(this))
        w->AlignControls();
    // If the parent's layout overrides the new size, the nested SetBounds fires OnResize before
    // the call below does, so a handler may run twice for one change.
    realignParent();
    if (OnResize)
        OnResize(this);
}

// A moved aligned control is put back in line, but its new position decides its order. With two
// alTop controls of height 20 at 0 and 20, setting the first one's Top to 30 sorts it second: it
// ends at 20 and the other at 0.
void TControl::realignParent()
{
    if (parent_ && align_ != alNone)
        parent_->AlignControls();
}

void TControl::ResizedByPeer(int width, int height)
{
    // Runs even when the size is unchanged, because the test below would skip it. The peer is not
    // notified of the size, which came from it.
    PageSizedByPeer(this, width, height);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    sizeChanged();
}

void TControl::SetAlign(TAlign a)
{
    if (a == align_)
        return;
    const bool wasAligned = align_ != alNone;
    align_ = a;
    NotifyPeer(TPeerProp::Bounds);
    if (parent_ && (wasAligned || a != alNone))
        parent_->AlignControls();
}

void TControl::SetVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    NotifyPeer(TPeerProp::Visible);
    // A hidden control is left out of the layout, so its aligned siblings take up or give back the
    // space before ShowingChanged is told.
    realignParent();
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        wc->ShowingChanged();
}

void TControl::ScaleBy(int M, int D)
{
    if (D == 0 || M == D)
        return;
    // Works in double and rounds to nearest: 75 scaled by 120 / 96 is 93.75 and becomes 94.
    auto scaled = [M, D](int v) { return int(std::lround(double(v) * M / D)); };
    SetBounds(scaled(left_), scaled(top_), scaled(width_), scaled(height_));
    TFont f = font_;
    f.Size = std::max(1, scaled(f.Size));
    SetFont(f);
}

// --- Drag and drop

void TControl::BeginDrag(bool)
{
    g_dragSource = this;
}

bool TControl::Dragging() const
{
    return g_dragSource == this;
}

TControl* TControl::DragSource()
{
    return g_dragSource;
}

void TControl::EndDrag(bool Drop)
{
    if (g_dragSource != this)
        return;
    // Cleared before the handler runs, so Dragging() is already false there. A successful drop
    // fires nothing here, as DragDrop reports it with its target.
    g_dragSource = nullptr;
    if (!Drop && OnEndDrag)
        OnEndDrag(this, nullptr, 0, 0);
}

bool TControl::DragOver(TControl* Source, int X, int Y, TDragState State)
{
    if (!OnDragOver)
        return false;
    bool accept = true;
    OnDragOver(this, Source, X, Y, State, accept);
    return accept;
}

// Does not ask DragOver, so the caller must have done so. The source is cleared first, which makes
// a later EndDrag do nothing instead of reporting a second end. Source is used again after
// OnDragDrop, so that handler must leave it alive.
void TControl::DragDrop(TControl* Source, int X, int Y)
{
    if (Source && g_dragSource == Source)
        g_dragSource = nullptr;
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
    if (Source && Source->OnEndDrag)
        Source->OnEndDrag(Source, this, X, Y);
}

void TControl::SetEnabled(bool e)
{
    if (e == enabled_)
        return;
    enabled_ = e;
    NotifyPeer(TPeerProp::Enabled);
}

void TControl::SetHint(const QString& h)
{
    if (h == hint_)
        return;
    hint_ = h;
    NotifyPeer(TPeerProp::Hint);
    // An empty hint still passes a non-null pointer; null is kept for a control being destroyed.
    if (g_hintWatch)
        g_hintWatch(this, &hint_);
}

void TControl::SetShowHint(bool s)
{
    if (s == showHint_)
        return;
    showHint_ = s;
    NotifyPeer(TPeerProp::Hint);
}

void TControl::SetColor(TColor c)
{
    if (c == color_)
        return;
    color_ = c;
    NotifyPeer(TPeerProp::Color);
}

void TControl::SetFont(const TFont& f)
{
    if (f == font_)
        return;
    font_ = f;
    NotifyPeer(TPeerProp::Font);
}

void TControl::SetFontColor(TColor c)
{
    // Edits a copy so that SetFont can compare old with new; changing font_ directly would hide
    // the difference and the peer would not be told. The other font setters do the same.
    TFont f = font_;
    f.Color = c;
    SetFont(f);
}

void TControl::SetFontStyle(TFontStyles s)
{
    TFont f = font_;
    f.Style = s;
    SetFont(f);
}

void TControl::SetFontSize(int points)
{
    TFont f = font_;
    f.Size = points;
    SetFont(f);
}

void TControl::SetFontName(const QString& name)
{
    TFont f = font_;
    f.Name = name;
    SetFont(f);
}

void TControl::SetCursor(TCursor c)
{
    if (c == cursor_)
        return;
    cursor_ = c;
    NotifyPeer(TPeerProp::Cursor);
}

void TControl::SetTextValue(const QString& s)
{
    if (s == text_)
        return;
    // Stored before anyone is told, so a call back with the same text ends at the comparison
    // above.
    text_ = s;
    NotifyPeer(TextProp());
    TextChanged();
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// Changes only the widget's stacking; the order in controls_, which breaks ties in AlignControls,
// stays as it was.
void TControl::BringToFront() { NotifyPeer(TPeerProp::ZOrder); }

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, b, s, x, y);
}

void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, b, s, x, y);
}

void TControl::MouseMove(TShiftState s, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, s, x, y);
}

// --- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Children go with their parent, whoever owns them.
    while (!controls_.empty()) {
        // The last child is read afresh on each pass because destroying one control may take
        // others with it.
        TControl* c = controls_.back();
        delete c;  // removes itself from controls_
    }
}

void TWinControl::ShowingChanged()
{
    // Walks a copy, since an override may run handlers that add or remove controls.
    for (TControl* c : std::vector<TControl*>(controls_))
        if (auto* wc = dynamic_cast<TWinControl*>(c))
            wc->ShowingChanged();
}

void TWinControl::ScaleBy(int M, int D)
{
    TControl::ScaleBy(M, D);
    // The resize above has already stretched aligned children. When doubling a parent 100 wide, an
    // alTop child is 200 by now, and scaling it asks for 400 until layout brings it back to 200.
    for (TControl* c : controls_)
        c->ScaleBy(M, D);
    // Aligned children take their place from the scaled client area again.
    AlignControls();
}

void TWinControl::InsertControl(TControl* c)
{
    if (std::find(controls_.begin(), controls_.end(), c) != controls_.end())
        return;
    controls_.push_back(c);
    if (c->Align() != alNone)
        AlignControls();
}

// Each group takes its strip from r and leaves the rest to the next, so top and bottom bars span
// the full width and side bars fit between them. In an area of 200 by 100 with top 20, bottom 10,
// left 50 and right 30, the client control gets (50, 20) with size 120 by 70.
void TWinControl::AlignControls()
{
    if (aligning_ || Destroying())
        return;
    aligning_ = true;
    TRect r = PageArea(this, ContentRect());
    // Builds a separate list for each group, so an OnResize handler that changes controls_ does
    // not disturb the loop running over it.
    auto aligned = [this](TAlign a) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Visible() && c->Align() == a)
                list.push_back(c);
        return list;
    };
    auto byTop = [](const TControl* a, const TControl* b) { return a->Top() < b->Top(); };
    auto byLeft = [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); };

    auto tops = aligned(alTop);
    // The stable sort keeps insertion order for equal positions, such as new controls that all
    // still have Top 0.
    std::stable_sort(tops.begin(), tops.end(), byTop);
    for (TControl* c : tops) {
        c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
        // Read back after SetBounds, as the control or its handler may have settled on another
        // height.
        r.Top += c->Height();
    }
    auto bottoms = aligned(alBottom);
    // The lowest control goes first and gets the edge: of Tops 60 and 80, the one at 80 ends at
    // the bottom.
    std::stable_sort(bottoms.begin(), bottoms.end(),
                     [](const TControl* a, const TControl* b) { return a->Top() > b->Top(); });
    for (TControl* c : bottoms) {
        c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
        r.Bottom -= c->Height();
    }
    auto lefts = aligned(alLeft);
    std::stable_sort(lefts.begin(), lefts.end(), byLeft);
    for (TControl* c : lefts) {
        // Bars taller than the area leave a negative height: two of 30 in 50 give -10, which is
        // cut to 0.
        c->SetBounds(r.Left, r.Top, c->Width(), std::max(0, r.Height()));
        r.Left += c->Width();
    }
    auto rights = aligned(alRight);
    std::stable_sort(rights.begin(), rights.end(),
                     [](const TControl* a, const TControl* b) { return a->Left() > b->Left(); });
    for (TControl* c : rights) {
        c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), std::max(0, r.Height()));
        r.Right -= c->Width();
    }
    // Several client controls all get the same rectangle and lie over one another.
    for (TControl* c : aligned(alClient))
        c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
    aligning_ = false;
}

// Climbs from c through its parents. A control counts as containing itself, and null gives false.
bool TWinControl::ContainsControl(const TControl* c) const
{
    for (const TControl* p = c; p; p = p->Parent())
        if (p == this)
            return true;
    return false;
}

bool TWinControl::CanFocus() const
{
    // One hidden or disabled ancestor is enough to refuse. TabStop plays no part, and a control
    // without a parent can pass.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

// --- TCustomPaintControl

TCustomPaintControl::TCustomPaintControl(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
}

void TCustomPaintControl::Paint(QPainter* painter)
{
    if (OnPaint)
        OnPaint(this, painter);
}

bool TCustomPaintControl::MouseWheel(TShiftState s, int delta, int x, int y)
{
    // Without a handler the turn counts as unused, unlike DragOver, where acceptance starts as
    // true once a handler exists.
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, s, delta, x, y, handled);
    return handled;
}

void TCustomPaintControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TCustomPaintControl::SysColorChange()
{
    if (OnSysColorChange)
        OnSysColorChange(this);
}

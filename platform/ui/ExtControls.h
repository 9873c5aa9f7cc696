// Panels, speed and bitmap buttons, radio groups, images, timers, splitters, scroll boxes.
#pragma once
#include "platform/ui/StdControls.h"

#include <QRect>

#include <algorithm>

class QImage;
class QTimer;

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner = nullptr);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel b);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

private:
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

class TBevel : public TControl {
public:
    explicit TBevel(TComponent* AOwner = nullptr);
};

// A tool button. With a GroupIndex it stays down when clicked and releases the other
// buttons of the same group and parent; AllowAllUp lets a click release it again.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* AOwner = nullptr);
    bool Down() const { return down_; }
    void SetDown(bool d);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool a) { allowAllUp_ = a; }
    bool Flat() const { return flat_; }
    void SetFlat(bool f);
    // Picture file of the glyph (empty: none).
    QString Glyph() const { return glyph_; }
    void SetGlyph(const QString& fileName);
    // A picture made by the program (shown in place of the file's when set).
    std::shared_ptr<const QImage> GlyphImage() const { return glyphImage_; }
    void SetGlyphImage(std::shared_ptr<const QImage> image);
    // A dotted focus rectangle 3 pixels inside the edge (1 pixel lower right while
    // pressed): for bars of buttons whose owner holds the keyboard focus.
    bool FocusRect() const { return focusRect_; }
    void SetFocusRect(bool f);
    void Click() override;

private:
    bool focusRect_ = false;
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = false;
    QString glyph_;
    std::shared_ptr<const QImage> glyphImage_;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner = nullptr);
    QString Glyph() const { return glyph_; }
    void SetGlyph(const QString& fileName);
    // A picture made by the program (shown in place of the file's when set): colour,
    // pen and gradient swatches.
    std::shared_ptr<const QImage> GlyphImage() const { return glyphImage_; }
    void SetGlyphImage(std::shared_ptr<const QImage> image);
    // Where the program's picture goes, in the button's own coordinates, painted over the
    // finished face; an empty place puts it beside the caption. Set before the picture.
    QRect GlyphPlace() const { return glyphPlace_; }
    void SetGlyphPlace(const QRect& place) { glyphPlace_ = place; }
    TBitBtnKind Kind() const { return kind_; }
    // A kind other than bkCustom also sets the button's modal result.
    void SetKind(TBitBtnKind k);

private:
    QString glyph_;
    std::shared_ptr<const QImage> glyphImage_;
    QRect glyphPlace_;
    TBitBtnKind kind_ = bkCustom;
};

// A framed group of radio items; clicking an item sets ItemIndex and fires OnClick.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* AOwner = nullptr);
    ~TRadioGroup() override;
    TStrings* Items() { return &items_; }
    const TStrings* Items() const { return &items_; }
    int ItemIndex() const { return itemIndex_; }
    // A real change notifies the peer and fires OnClick.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int c);
    TRect ClientRect() const override { return Rect(2, 15, Width() - 2, Height() - 2); }

private:
    class GroupItems : public TStrings {};
    GroupItems items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

// Shows a picture: a file name and/or an image handed in (the image type is opaque here).
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner = nullptr);
    QString PictureFile() const { return pictureFile_; }
    // The peer loads the file; the image handle is cleared.
    void SetPictureFile(const QString& fileName);
    std::shared_ptr<const QImage> Picture() const { return picture_; }
    void SetPicture(std::shared_ptr<const QImage> image);
    void ClearPicture();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s);
    bool Center() const { return center_; }
    void SetCenter(bool c);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool p);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }

private:
    QString pictureFile_;
    std::shared_ptr<const QImage> picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
};

// Fires OnTimer every Interval ms while enabled, when an event loop runs. Tests call Fire().
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner = nullptr);
    ~TTimer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Calls OnTimer now when the timer is enabled; returns whether it did.
    bool Fire();

    TNotifyEvent OnTimer;

private:
    void update();
    int interval_ = 1000;
    bool enabled_ = true;
    QTimer* timer_ = nullptr;
};

// Resizes the aligned sibling it sits against when dragged.
class TSplitter : public TControl {
public:
    explicit TSplitter(TComponent* AOwner = nullptr);
    int MinSize() const { return minSize_; }
    void SetMinSize(int m) { minSize_ = m; }
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool b) { beveled_ = b; }
    // The control the splitter resizes: the nearest visible sibling aligned to the same
    // side just before it, or nullptr.
    TControl* ResizedControl() const;
    // Moves the splitter by `delta` pixels (towards right/bottom positive), resizing the
    // sibling but keeping it at least MinSize. Returns the applied delta.
    int MoveBy(int delta);

    TNotifyEvent OnMoved;

private:
    int minSize_ = 30;
    bool beveled_ = false;
};

class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner = nullptr);
    // Pixels the vertical bar moves for one notch of the mouse wheel (120 units) over the
    // box or over a child that does not use the wheel itself; 0 keeps the toolkit's own.
    int WheelScroll() const { return wheelScroll_; }
    void SetWheelScroll(int pixels);
    // False hides the horizontal bar even when the contents are wider.
    bool HorzScrollBarVisible() const { return horzBar_; }
    void SetHorzScrollBarVisible(bool v);
    // Pixels the box's border takes on each side; the toolkit's peer reports it (0 without one).
    int FrameWidth() const { return frameWidth_; }
    void SetFrameWidth(int pixels) { frameWidth_ = std::max(0, pixels); }
    // Pixels the vertical bar moves for one click on its arrows or one arrow key; 0 keeps
    // the toolkit's own.
    int VertScrollIncrement() const;
    void SetVertScrollIncrement(int pixels);

private:
    int wheelScroll_ = 0;
    int vertIncrement_ = 0;
    bool horzBar_ = true;
    int frameWidth_ = 0;
};

// Visual controls: position, visibility, texts, hint, colour, font, parent/child tree,
// focus and keyboard; plus the small canvas that owner-drawn cells and items paint on,
// and a custom-paint control whose peer hands a QPainter to a callback.
#pragma once
#include "platform/ui/Classes.h"
#include "platform/ui/Color.h"
#include "platform/ui/Peer.h"

class QImage;
class QPainter;
class TWinControl;
class TForm;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                  crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
                  crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17,
                  crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22;

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1u << 0;
constexpr TFontStyles fsItalic = 1u << 1;
constexpr TFontStyles fsUnderline = 1u << 2;
constexpr TFontStyles fsStrikeOut = 1u << 3;

struct TFont {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8;  // points
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    friend bool operator==(const TFont&, const TFont&) = default;
};

// What owner-draw handlers paint with. Brush, Pen and Font are set directly, then the
// drawing calls use them. The peer implements it over QPainter; headless runs can record.
class TControlCanvas {
public:
    virtual ~TControlCanvas();
    struct {
        TColor Color = clWindow;
    } Brush;
    struct {
        TColor Color = clBlack;
        int Width = 1;
    } Pen;
    TFont Font;

    virtual void FillRect(const TRect& r) = 0;
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // Text clipped to the rectangle (which is not filled).
    virtual void TextRect(const TRect& r, int x, int y, const QString& text) = 0;
    virtual void Rectangle(const TRect& r) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;
    // A picture at its own size with its top-left corner at (x, y), or scaled into r.
    virtual void Draw(int x, int y, const std::shared_ptr<const QImage>& image) = 0;
    virtual void StretchDraw(const TRect& r, const std::shared_ptr<const QImage>& image) = 0;
};

// A canvas that records the calls (headless drawing and tests).
class TRecordingCanvas : public TControlCanvas {
public:
    struct Op {
        enum Kind { Fill, Text, TextInRect, Frame, Move, Line, Picture } kind;
        TRect rect;
        int x = 0, y = 0;
        QString text;
        TColor brush = 0, pen = 0, fontColor = 0;
        TFontStyles fontStyle = 0;
        std::shared_ptr<const QImage> image = {};
    };
    std::vector<Op> ops;

    void FillRect(const TRect& r) override;
    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const TRect& r, int x, int y, const QString& text) override;
    void Rectangle(const TRect& r) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    int TextWidth(const QString& text) override;   // 6 pixels a character
    int TextHeight(const QString& text) override;  // 13 pixels
    void Draw(int x, int y, const std::shared_ptr<const QImage>& image) override;
    void StretchDraw(const TRect& r, const std::shared_ptr<const QImage>& image) override;

private:
    Op make(Op::Kind kind) const;
};

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// Source is the control being dragged; Accept starts as true.
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

class TControl;
// Told when a control's hint changes (Hint) or the control goes (nullptr), so that the
// status line showing that control's long hint can follow; the application sets it.
using TControlHintWatch = void (*)(const TControl* Control, const QString* Hint);
void SetControlHintWatch(TControlHintWatch Watch);

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner = nullptr);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form this control sits on (itself for a form), or nullptr.
    TForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    // The area children are placed in (a form's menu bar is outside it).
    virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v) { SetWidth(width_ - ClientWidth() + v); }
    void SetClientHeight(int v) { SetHeight(height_ - ClientHeight() + v); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible together with all its parents.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool e);

    QString Hint() const { return hint_; }
    void SetHint(const QString& h);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    // Whether the control takes its parent's font and colour when it is placed (set by
    // whoever embeds it; nothing follows the parent later).
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool p) { parentFont_ = p; }
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool p) { parentColor_ = p; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& f);
    void SetFontColor(TColor c);
    void SetFontStyle(TFontStyles s);
    void SetFontSize(int points);
    void SetFontName(const QString& name);

    // One text per control, read as Caption by labels and buttons, as Text by edits.
    QString Caption() const { return text_; }
    void SetCaption(const QString& s) { SetTextValue(s); }
    QString Text() const { return text_; }
    void SetText(const QString& s) { SetTextValue(s); }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* m) { popupMenu_ = m; }

    // Fires OnClick (buttons add their own effects).
    virtual void Click();
    virtual void DblClick();
    void Repaint() { NotifyPeer(TPeerProp::Repaint); }
    void Refresh() { Repaint(); }
    void Invalidate() { Repaint(); }
    void Update() { Repaint(); }
    void BringToFront();

    // Called by the peer (or a test) for user input: fire the handlers.
    void MouseDown(TMouseButton b, TShiftState s, int x, int y);
    void MouseUp(TMouseButton b, TShiftState s, int x, int y);
    void MouseMove(TShiftState s, int x, int y);
    // The size changed on screen: keeps Width/Height and fires OnResize.
    void ResizedByPeer(int width, int height);
    // The window was moved on screen: keeps Left/Top.
    void MovedByPeer(int left, int top)
    {
        left_ = left;
        top_ = top;
    }
    // The mouse entered the control: the application shows its hint.
    void MouseEntered();

    // Multiplies position, size and font size by M / D (and those of every child).
    virtual void ScaleBy(int M, int D);

    // --- Drag and drop between controls of the program. BeginDrag makes this control the
    // source; the peer (or a test) reports where it goes with DragOver and ends it with
    // DragDrop on the target, or EndDrag(false) when it is dropped nowhere.
    void BeginDrag(bool Immediate = true);
    bool Dragging() const;
    void EndDrag(bool Drop);
    // Asks this control whether it takes Source at (X, Y): OnDragOver decides, and a
    // control without one refuses.
    bool DragOver(TControl* Source, int X, int Y, TDragState State);
    // Drops Source here (when DragOver accepts): OnDragDrop, then the source's OnEndDrag.
    void DragDrop(TControl* Source, int X, int Y);
    // The control being dragged, if any.
    static TControl* DragSource();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

protected:
    // Sets the text; notifies the peer and calls TextChanged() on a real change.
    void SetTextValue(const QString& s);
    virtual void TextChanged() {}
    // The peer prop that a text change reports (Caption or Text).
    virtual TPeerProp TextProp() const { return TPeerProp::Caption; }
    void SetTextSilently(const QString& s) { text_ = s; }

private:
    void sizeChanged();
    void realignParent();
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    QString hint_;
    bool showHint_ = false;
    TColor color_ = clBtnFace;
    bool parentFont_ = false;
    bool parentColor_ = false;
    TFont font_;
    QString text_;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
};

// A control that holds other controls and can take the keyboard focus.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner = nullptr);
    ~TWinControl() override;

    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(size_t(index)); }
    bool ContainsControl(const TControl* c) const;  // anywhere below

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int t) { tabOrder_ = t; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool t) { tabStop_ = t; }

    bool CanFocus() const;
    // Makes this the active control of its form: OnExit of the old one, OnEnter of this.
    void SetFocus();
    bool Focused() const;

    // Keyboard input from the peer or a test. Returns the key after the form's
    // preview and the control's handler (0: swallowed).
    QChar KeyPress(QChar key);
    TKey KeyDown(TKey key, TShiftState shift);
    TKey KeyUp(TKey key, TShiftState shift);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

    // Child list upkeep (SetParent calls these).
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

    // Places the aligned children: top ones down from the top, bottom ones up from the
    // bottom, then left and right ones, and a client one in what is left, all inside
    // ContentRect(). Runs whenever the size or an aligned child changes.
    void AlignControls();
    // The area the children are laid out in: the client area, or more for a control that
    // scrolls its children.
    virtual TRect ContentRect() const { return ClientRect(); }

    // Showing() of this control may have changed (it or a parent was shown or hidden):
    // tells the children. Embedded forms fire OnShow and OnHide from here.
    virtual void ShowingChanged();
    void ScaleBy(int M, int D) override;

protected:
    // The control's own handling of a key its OnKeyDown left (sets key to 0 when used).
    virtual void DoKeyDown(TKey& key, TShiftState shift) {}

private:
    std::vector<TControl*> controls_;
    bool aligning_ = false;
    int tabOrder_ = 0;
    bool tabStop_ = true;
};

using TPaintEvent = std::function<void(TObject* Sender, QPainter* painter)>;

// A control that paints itself through a callback (charts and other drawn content).
// The peer is a plain widget that calls OnPaint from its paint event and forwards mouse,
// wheel and resize events.
class TCustomPaintControl : public TWinControl {
public:
    explicit TCustomPaintControl(TComponent* AOwner = nullptr);

    // Called by the peer with a painter on the widget; headless code may call it with
    // a painter on an image.
    void Paint(QPainter* painter);
    // True when OnMouseWheel used the turn.
    bool MouseWheel(TShiftState s, int delta, int x, int y);
    // The mouse left the control.
    void MouseLeave();
    // The colours the control is shown with changed (the system's or its window's).
    void SysColorChange();

    TPaintEvent OnPaint;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnSysColorChange;
};

// The shared control types.
using TGraphicControl = TControl;

// The root of the control layer: objects, components with ownership and names, the
// event signatures every control uses, and small geometry and input types.
//
// Controls are plain C++ objects first. A Qt widget (the "peer") is attached only when a
// window is shown on a display; the program logic reads and writes control state directly.
#pragma once
#include "platform/ui/ModalResults.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();
};

// --- Geometry -------------------------------------------------------------------------

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}

// --- Input ----------------------------------------------------------------------------

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1u << 0;
constexpr TShiftState ssAlt = 1u << 1;
constexpr TShiftState ssCtrl = 1u << 2;
constexpr TShiftState ssLeft = 1u << 3;
constexpr TShiftState ssRight = 1u << 4;
constexpr TShiftState ssMiddle = 1u << 5;
constexpr TShiftState ssDouble = 1u << 6;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Virtual key codes as the key-down handlers compare them.
using TKey = std::uint16_t;
constexpr TKey VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
               VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
               VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
               VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C,
               VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72,
               VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77,
               VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;

// --- Events ---------------------------------------------------------------------------

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key set to 0 by the handler swallows the key; another character replaces it.
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
// Key set to 0 by the handler stops the default handling.
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            int X, int Y, bool& Handled)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// --- Components -----------------------------------------------------------------------

class TComponentPeer;
enum class TPeerProp;

enum TOperation { opInsert, opRemove };

// A named object that may own others: an owner destroys what it owns, newest first.
// Any component can ask to be told when another one is destroyed (FreeNotification).
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;

    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TComponent* Owner() const { return owner_; }

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const;
    // Owned component with this name (case-insensitive), or nullptr.
    TComponent* FindComponent(const QString& name) const;

    // Moves a component to another owner (nullptr: nobody owns it).
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

    // `c` receives Notification(this, opRemove) when this component is destroyed.
    void FreeNotification(TComponent* c);
    void RemoveFreeNotification(TComponent* c);
    virtual void Notification(TComponent* c, TOperation operation);

    // Pointer-sized: forms that edit an object keep a reference to it here.
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }

    bool Destroying() const { return destroying_; }

    // The Qt side of this component, if one is attached (owned here).
    TComponentPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<TComponentPeer> peer);
    void DestroyPeer();

protected:
    // Tells the peer, if any, that a property changed (a and b: index or cell, or -1).
    void NotifyPeer(TPeerProp prop, int a = -1, int b = -1) const;

private:
    QString name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::intptr_t tag_ = 0;
    bool destroying_ = false;
    std::unique_ptr<TComponentPeer> peer_;
};

// The short part of a "short|long" hint (tool tip): text before the first "|", or all.
QString GetShortHint(const QString& hint);
// The long part (status line): text after the first "|", or all of it.
QString GetLongHint(const QString& hint);

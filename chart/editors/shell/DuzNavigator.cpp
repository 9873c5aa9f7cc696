/*
 * Turns held mouse buttons and keys into clicks on a row of nine picture buttons, and lays that
 * row out to fill its panel. A press, a timer tick or Space ends in the speed button's click,
 * which calls BtnClick on the navigator; that runs the subclass's action, lets it enable or
 * disable buttons again and then tells OnButtonClicked. The focused index lives in the navigator
 * and is shared by mouse and keys. After a change of visible buttons the row must be laid out
 * again through SetBounds.
 */
#include "chart/editors/shell/DuzNavigator.h"

#include "chart/canvas/DuzConst.h"
#include "chart/editors/shell/ButtonPicture.h"

#include <algorithm>
#include <utility>

namespace duz {

namespace {
constexpr int kMinButtonWidth = 20;
constexpr int kMinButtonHeight = 18;
// Indexed by TDuzNavigateBtn, so the order must follow that enum.
const char* const kNavPictures[kDuzNavButtons] = {"DuzNav_First",  "DuzNav_Prior",  "DuzNav_Next",
                                                  "DuzNav_Last",   "DuzNav_Insert", "DuzNav_Delete",
                                                  "DuzNav_Edit",   "DuzNav_Post",   "DuzNav_Cancel"};

QString defaultHint(TDuzNavigateBtn Index)
{
    // The table holds addresses, so a call copies just the one string it returns; its order is
    // that of the enum.
    const QString* hints[kDuzNavButtons] = {&DuzMsg_First,  &DuzMsg_Prior, &DuzMsg_Next, &DuzMsg_Last, &DuzMsg_Insert,
                                            &DuzMsg_Delete, &DuzMsg_Edit,  &DuzMsg_Post, &DuzMsg_Cancel};
    return *hints[Index];
}
}  // namespace

// --- TDuzNavButton ------------------------------------------------------------------------------

TDuzNavButton::TDuzNavButton(TCustomDuzNavigator* ANavigator, TDuzNavigateBtn AIndex)
    : ::TSpeedButton(ANavigator), FNavigator(ANavigator), FIndex(AIndex)
{
    SetFlat(true);
    SetGlyphImage(DuzButtonPicture(QString::fromLatin1(kNavPictures[AIndex])));
    FTimer = new ::TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](::TObject*) { TimerTick(); };
    OnClick = [this](::TObject*) { FNavigator->BtnClick(FIndex); };
    OnMouseDown = [this](::TObject*, ::TMouseButton Button, ::TShiftState, int, int) {
        if (Button == ::mbLeft)
            Press();
    };
    OnMouseUp = [this](::TObject*, ::TMouseButton, ::TShiftState, int X, int Y) { Release(X, Y); };
}

TDuzNavButton::~TDuzNavButton() = default;

void TDuzNavButton::Press()
{
    FPressed = true;
    // Drops a swallow left over from an earlier release whose click never came, which would
    // otherwise eat the next Space click.
    FSwallowClick = false;
    FNavigator->SetFocused(FIndex);
    if (FNavigator->TabStop() && FNavigator->CanFocus())
        FNavigator->SetFocus();
    // A failing first click starts no repeat.
    if (Enabled())
        ::TSpeedButton::Click();
    FTimer->SetInterval(InitRepeatPause);
    FTimer->SetEnabled(true);
}

void TDuzNavButton::Release(int X, int Y)
{
    const bool wasPressed = FPressed;
    FPressed = false;
    FTimer->SetEnabled(false);
    // The toolkit reports its own click after a release inside the button, and Press has already
    // made that click. A release outside reports none, so nothing must be swallowed then.
    FSwallowClick = wasPressed && X >= 0 && Y >= 0 && X < Width() && Y < Height();
}

void TDuzNavButton::Click()
{
    // The exchange clears the flag as it reads it, so one click at most is lost. Press and
    // TimerTick call the base Click directly and pass this check by.
    if (std::exchange(FSwallowClick, false))
        return;
    ::TSpeedButton::Click();
}

void TDuzNavButton::TimerTick()
{
    // The first tick comes after the long pause; from here on the short one applies.
    FTimer->SetInterval(RepeatPause);
    // The timer keeps running while the button is disabled, so repeats resume if it is enabled
    // again during the same hold.
    if (!FPressed || !Enabled())
        return;
    try {
        ::TSpeedButton::Click();
    } catch (...) {
        // A failing repeat stops repeating; the error goes on to the caller.
        FTimer->SetEnabled(false);
        throw;
    }
}

// --- TCustomDuzNavigator ------------------------------------------------------------------------

TCustomDuzNavigator::TCustomDuzNavigator(::TComponent* AOwner)
    : ::TPanel(AOwner), FLink(this, [this] {
          // Runs when the link reports the panel gone: the subclass drops its state first, so that
          // EnableButtons judges by what is left.
          PanelRemoved();
          EnableButtons();
      })
{
    SetCaption({});
    // Not a tab stop, as panels are not: a pressed button leaves the keys where they were
    // (in the grid's cell editor, say).
    SetTabStop(false);
    SetBevelOuter(::bvNone);
    SetBevelInner(::bvNone);
    for (int i = 0; i < kDuzNavButtons; ++i) {
        auto* b = new TDuzNavButton(this, TDuzNavigateBtn(i));
        b->SetParent(this);
        b->SetEnabled(false);
        // The first four buttons, which only navigate, start visible; the editing ones start
        // hidden.
        b->SetVisible(i < nbInsert);
        FButtons[std::size_t(i)] = b;
    }
    InitHints();
    OnKeyDown = [this](::TObject*, ::TKey& Key, ::TShiftState) { NavKeyDown(Key); };
    OnEnter = [this](::TObject*) {
        FHasFocus = true;
        ShowFocus();
    };
    OnExit = [this](::TObject*) {
        FHasFocus = false;
        ShowFocus();
    };
    SetBounds(0, 0, 241, 25);
}

void TCustomDuzNavigator::ShowFocus()
{
    for (int i = 0; i < kDuzNavButtons; ++i)
        FButtons[std::size_t(i)]->SetFocusRect(FHasFocus && i == int(FFocused));
}

TCustomDuzNavigator::~TCustomDuzNavigator() = default;

void TCustomDuzNavigator::SetHints(const QStringList& Value)
{
    FHints = Value;
    InitHints();
}

void TCustomDuzNavigator::InitHints()
{
    for (int i = 0; i < kDuzNavButtons; ++i) {
        // A short list or an empty entry falls back to the default hint for that position.
        const bool own = i < FHints.size() && !FHints[i].isEmpty();
        FButtons[std::size_t(i)]->SetHint(own ? FHints[i] : defaultHint(TDuzNavigateBtn(i)));
    }
}

void TCustomDuzNavigator::SetPanel(TCustomDuzPanel* Value)
{
    if (FLink.Set(Value))
        EnableButtons();
}

void TCustomDuzNavigator::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Setting bounds from within the layout, or before the buttons exist, goes straight to the
    // panel.
    if (FLayingOut || !FButtons[0]) {
        ::TPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    FLayingOut = true;
    int visible = 0;
    for (auto* b : FButtons)
        visible += b->Visible();
    const int n = std::max(1, visible);
    AWidth = std::max(AWidth, n * kMinButtonWidth);
    AHeight = std::max(AHeight, kMinButtonHeight);
    // Four visible buttons in a width of 241 get 60 pixels each, and an unaligned navigator then
    // shrinks to 240.
    FButtonWidth = AWidth / n;
    if (Align() == alNone)
        AWidth = n * FButtonWidth;
    ::TPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Pixels left over in an aligned navigator go one each to buttons spread over the row.
    const int space = AWidth - n * FButtonWidth;
    // With four buttons of 60 in an aligned width of 242, space is 2 and step is 2, so the buttons
    // at k = 1 and k = 3 become 61 wide.
    const double step = space > 0 ? double(n) / space : 0;
    int given = 0;
    int x = 0, k = 0;
    // Our panels have no single border, which would take 4 pixels of the height.
    const int h = AHeight;
    for (auto* b : FButtons) {
        if (!b->Visible()) {
            // Hidden buttons are parked just past the right edge and take no part in the row.
            b->SetBounds(AWidth + 1, 0, FButtonWidth, h);
            continue;
        }
        int w = FButtonWidth;
        // starting half a step in
        if (given < space && k == int(step * (given + 0.5))) {
            ++w;
            ++given;
        }
        b->SetBounds(x, 0, w, h);
        x += w;
        ++k;
    }
    FLayingOut = false;
}

void TCustomDuzNavigator::SetEnabled(bool e)
{
    ::TPanel::SetEnabled(e);
    EnableButtons();
}

void TCustomDuzNavigator::BtnClick(TDuzNavigateBtn Index)
{
    DoBtnClick(Index);
    // Comes before the event, so a handler sees the buttons as they stand after the action. If the
    // action throws, neither step runs.
    EnableButtons();
    if (OnButtonClicked)
        OnButtonClicked(this, Index);
}

void TCustomDuzNavigator::NavKeyDown(::TKey Key)
{
    auto step = [this](int dir) {
        // Hidden buttons are skipped, disabled ones can take the focus, and at either end the
        // focus stays where it is.
        for (int i = int(FFocused) + dir; i >= 0 && i < kDuzNavButtons; i += dir)
            if (FButtons[std::size_t(i)]->Visible()) {
                SetFocused(TDuzNavigateBtn(i));
                return;
            }
    };
    if (Key == ::VK_SPACE) {
        if (FButtons[FFocused]->Enabled())
            FButtons[FFocused]->Click();
    } else if (Key == ::VK_LEFT) {
        step(-1);
    } else if (Key == ::VK_RIGHT) {
        step(1);
    }
}

}  // namespace duz

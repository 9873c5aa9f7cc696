// Navigator button bars: a row of small picture buttons that step through something (the
// rows of the chart data grid, the pages of a chart). A held button repeats.
#pragma once

#include "chart/editors/shell/PanelLink.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/ExtControls.h"

#include <array>
#include <functional>
#include <memory>

namespace duz {

enum TDuzNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel };
constexpr int kDuzNavButtons = nbCancel + 1;

class TCustomDuzNavigator;

// A navigator button: pressed, it clicks at once, again after 400 ms and then every
// 100 ms until it is released. The click a button reports on release is not repeated.
class TDuzNavButton : public ::TSpeedButton {
public:
    TDuzNavButton(TCustomDuzNavigator* ANavigator, TDuzNavigateBtn AIndex);
    ~TDuzNavButton() override;
    TDuzNavigateBtn Index() const { return FIndex; }
    ::TTimer* RepeatTimer() const { return FTimer; }
    void Press();
    // Released at X, Y (inside the button the toolkit reports one more click, swallowed).
    void Release(int X = -1, int Y = -1);
    bool Pressed() const { return FPressed; }
    void Click() override;
    static constexpr int InitRepeatPause = 400;
    static constexpr int RepeatPause = 100;

private:
    void TimerTick();
    TCustomDuzNavigator* FNavigator;
    TDuzNavigateBtn FIndex;
    ::TTimer* FTimer = nullptr;
    bool FPressed = false;
    bool FSwallowClick = false;
};

class TCustomDuzNavigator : public ::TPanel, public IDuzEventListener {
public:
    explicit TCustomDuzNavigator(::TComponent* AOwner = nullptr);
    ~TCustomDuzNavigator() override;

    TDuzNavButton* Buttons(TDuzNavigateBtn Index) const { return FButtons[Index]; }
    // Non-empty entries replace the default hints of the buttons in order.
    QStringList Hints() const { return FHints; }
    void SetHints(const QStringList& Value);
    void InitHints();
    int ButtonWidth() const { return FButtonWidth; }
    TDuzNavigateBtn FocusedButton() const { return FFocused; }

    TCustomDuzPanel* Panel() const { return FLink.Get(); }
    virtual void SetPanel(TCustomDuzPanel* Value);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool e) override;
    // Lays the visible buttons out again (after one was shown or hidden).
    void Relayout() { SetBounds(Left(), Top(), Width(), Height()); }

    virtual void EnableButtons() {}
    virtual int PageCount() const { return 1; }
    virtual void Print() {}
    // A click of the button: the subclass acts, then EnableButtons and OnButtonClicked.
    void BtnClick(TDuzNavigateBtn Index);
    void DuzEvent(TDuzEvent* Event) override { PanelEvent(Event); }

    // Keys of the navigator: Space clicks the focused button, Left and Right move the focus.
    void NavKeyDown(::TKey Key);

    std::function<void(TCustomDuzNavigator* Sender, TDuzNavigateBtn Index)> OnButtonClicked;

protected:
    virtual void DoBtnClick(TDuzNavigateBtn Index) {}
    virtual void PanelEvent(TDuzEvent* Event) {}
    virtual void PanelRemoved() {}
    void SetFocused(TDuzNavigateBtn Index)
    {
        FFocused = Index;
        ShowFocus();
    }
    // The focused button shows its focus rectangle while the navigator has the focus.
    void ShowFocus();
    friend class TDuzNavButton;

private:
    std::array<TDuzNavButton*, kDuzNavButtons> FButtons{};
    QStringList FHints;
    int FButtonWidth = 0;
    TDuzNavigateBtn FFocused = nbFirst;
    bool FHasFocus = false;
    TPanelLink FLink;
    bool FLayingOut = false;
};

}  // namespace duz

// The chart editor's Animations page: the chart's animation groups with their player
// controls and animations, each animation with the common editor and its own; the same
// form as a dialog for one player. The animations gallery offers the group classes and
// the animation kinds.
#pragma once

#include "chart/editors/shell/AnimationListEvents.h"
#include "chart/editors/shell/ToolsPage.h"
#include "platform/ui/ControlsFwd.h"

#include <functional>

namespace duz {

class TAnimationEditor;
class TChartAnimations;
class TCustomAxisPanel;
class TDuzAnimate;
class TDuzAnimation;
class TDuzAnimationTool;
class TDuzCustomAnimation;

class TFormDuzAnimations : public ::TForm, public TAnimationListEvents {
public:
    explicit TFormDuzAnimations(::TComponent* AOwner = nullptr);
    ~TFormDuzAnimations() override;

    TChartAnimations* Animations = nullptr;
    TDuzAnimate* IAnimate = nullptr;
    TDuzCustomAnimation* IOldAnimation = nullptr;
    TAnimationEditor* IAnimEditor = nullptr;
    // OnAdded and OnDeleted (TAnimationListEvents) are set by the chart editor, whose tree
    // follows the groups added and deleted here.

    void RefreshAnimations(TChartAnimations* AAnimations);
    void Reload();
    void SelectAnimation(const TDuzCustomAnimation* Group);
    void SelectIfAny();
    // Dialog mode for one player, or for a chart's groups; true on OK.
    static bool Edit(::TComponent* AOwner, TDuzAnimate* Animate);
    static bool Edit(::TComponent* AOwner, TCustomAxisPanel* Chart);

    void FormShow();
    void LBAnimsClick();
    void RefreshAnimate(TDuzAnimate* Animate);
    void RefreshPlayButtons();
    void LBItemsClick();
    void SBPlayClick();
    void SBPauseClick();
    void SBStopClick();
    void SBFrameClick();
    void BAddClick();
    void BDeleteClick();
    void BRenameClick();
    // The pop-up of animation kinds (built on first use).
    ::TPopupMenu* AnimationKinds();
    // Adds an animation of the registered kind to the shown player.
    void AddAnimationItem(const QString& ClassName);
    void BDeleteItemClick();
    void Timer1Timer();
    TDuzCustomAnimation* SelectedGroup() const;
    TDuzAnimation* SelectedItem() const;
    ::TForm* OptionsEditor() const { return FOptions; }

    ::TPanel* PanelGroups = nullptr;
    ::TSplitter* Splitter1 = nullptr;
    ::TPanel* PanelGroupButtons = nullptr;
    ::TListBox* LBAnims = nullptr;
    ::TSpeedButton* BAdd = nullptr;
    ::TSpeedButton* BDelete = nullptr;
    ::TSpeedButton* BRename = nullptr;
    ::TPanel* PanelEditor = nullptr;
    ::TPanel* PanelPlayer = nullptr;
    ::TSpeedButton* SBPlay = nullptr;
    ::TSpeedButton* SBPause = nullptr;
    ::TSpeedButton* SBStop = nullptr;
    ::TSpeedButton* SBFrame = nullptr;
    ::TTrackBar* TBFramesPerSecond = nullptr;
    ::TLabel* LFramesPerSecond = nullptr;
    ::TCheckBox* CBLoop = nullptr;
    ::TComboBox* CBSpeed = nullptr;
    ::TCheckBox* CBAutoPlay = nullptr;
    ::TPanel* PanelItems = nullptr;
    ::TListBox* LBItems = nullptr;
    ::TSpeedButton* SBAddItem = nullptr;
    ::TSpeedButton* BDeleteItem = nullptr;
    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabAnimation = nullptr;
    ::TPanel* PanelButtons = nullptr;
    ::TButton* BOK = nullptr;
    ::TButton* BCancel = nullptr;
    ::TPopupMenu* PopupMenu1 = nullptr;
    ::TTimer* Timer1 = nullptr;

private:
    void ClearChangeHooks();
    void EnableGroupButtons();
    TCustomAxisPanel* GroupChart() const;
    ::TForm* FOptions = nullptr;
    bool FFilling = false;
};

class TDuzAnimationsGallery : public TDuzToolsGallery {
public:
    explicit TDuzAnimationsGallery(::TComponent* AOwner = nullptr);
    bool FilterTool(int Index) override { return true; }
    void FillTools() override;
    // A group of the selected class in the list; a line of an animation kind gets one
    // animation of that kind in its new group.
    TDuzAnimationTool* AddNewAnimation(TChartAnimations* AAnimations);
};

}  // namespace duz

// Editor forms of animations: the common form (duration, start time, title, switches and
// timing), the series values form and the expand form. Each is registered under the name
// its animations return as EditorClass; changes apply at once.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TDuzAnimation;
class TSeriesAnimation;
class TCustomExpandAnimation;

class TChartGalleryPanel;
class TDuzAnimate;
class TGalleryChart;

class TAnimationEditor : public ::TForm {
public:
    explicit TAnimationEditor(::TComponent* AOwner = nullptr, TDuzAnimation* AAnimation = nullptr);
    ~TAnimationEditor() override;
    void SetAnimation(TDuzAnimation* Value);
    // The timing gallery: one curve per timing with the chosen easing; made on the first
    // visit of "Timing" and again after each easing change.
    void FillGallery();
    void GallerySelect();
    // The circle of the selected curve follows the preview's frame (fraction 0..1).
    void PreviewFrame(float Fraction);
    TDuzAnimate* PreviewPlayer() const { return FPreviewPlayer.get(); }
    ::TTabSheet* ActiveTab() const;
    TDuzAnimation* Animation = nullptr;
    std::function<void(TDuzAnimation*)> OnChanged;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabTiming = nullptr;
    ::TEdit* EDuration = nullptr;
    ::TEdit* EStartTime = nullptr;
    ::TEdit* ETitle = nullptr;
    ::TCheckBox* CBEnabled = nullptr;
    ::TCheckBox* CBLoop = nullptr;
    ::TCheckBox* CBTwoWay = nullptr;
    ::TCheckBox* CBInverted = nullptr;
    ::TComboBox* CBTiming = nullptr;
    ::TComboBox* CBEasing = nullptr;
    TChartGalleryPanel* Gallery = nullptr;

private:
    void Changed();
    void PageChange();
    void SelectTimingChart();
    bool FFilling = false;
    std::unique_ptr<TDuzAnimate> FPreviewPlayer;
    TGalleryChart* FPreviewChart = nullptr;
    int FPreviewX = -1;
};

class TSeriesAnimationEditor : public ::TForm {
public:
    explicit TSeriesAnimationEditor(::TComponent* AOwner = nullptr, TSeriesAnimation* AAnimation = nullptr);
    void SetAnimation(TSeriesAnimation* Value);
    TSeriesAnimation* Animation = nullptr;

    ::TCheckBox* CBStartMin = nullptr;
    ::TEdit* EStart = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDEvery = nullptr;
    ::TComboBox* CBLoop = nullptr;
    ::TComboBox* CBSeries = nullptr;

private:
    bool FFilling = false;
};

class TExpandAnimationEdit : public ::TForm {
public:
    explicit TExpandAnimationEdit(::TComponent* AOwner = nullptr, TCustomExpandAnimation* AAnimation = nullptr);
    void SetAnimation(TCustomExpandAnimation* Value);
    TCustomExpandAnimation* Animation = nullptr;

    ::TComboBox* CBTarget = nullptr;
    ::TComboBox* CBTrigger = nullptr;
    ::TEdit* ESizeBy = nullptr;
    ::TUpDown* UDSizeBy = nullptr;

private:
    bool FFilling = false;
};

class TTransformAnimation;
class TChartAxis;

class TTransformEditor : public ::TForm {
public:
    explicit TTransformEditor(::TComponent* AOwner = nullptr, TTransformAnimation* AAnimation = nullptr);
    ~TTransformEditor() override;
    void SetAnimation(TTransformAnimation* Value);
    TTransformAnimation* Animation = nullptr;
    // The gallery of transforms, each playing on a small chart (made on the first visit).
    void FillGallery();
    // The chosen demo's transform settings go into the edited animation.
    void GallerySelect();
    TDuzAnimate* Player() const { return FPlayer.get(); }
    // The demo animation of a gallery cell.
    TTransformAnimation* Demo(int Index) const;
    // Copies the transform settings (fade, zoom, rotation, scale, translation).
    static void AssignTransform(TTransformAnimation* Dest, const TTransformAnimation* Source);

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabGallery = nullptr;
    TChartGalleryPanel* Gallery = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabTarget = nullptr;
    ::TComboBox* CBTranslate = nullptr;
    ::TComboBox* CBZoom = nullptr;
    ::TScrollBar* SBMaxZoom = nullptr;
    ::TComboBox* CBScale = nullptr;
    ::TComboBox* CBFade = nullptr;
    ::TCheckBox* CBRotate = nullptr;
    ::TCheckBox* CBUseBounds = nullptr;
    ::TCheckBox* CBClip = nullptr;
    ::TComboBox* CBTarget = nullptr;
    ::TComboBox* CBSeries = nullptr;
    ::TComboBox* CBAxes = nullptr;
    // The target item of a part style (any part not offered shows as "Axis Title").
    static int TargetItem(int PartStyle);

private:
    void EnableTargets();
    void PageChange();
    std::vector<TChartAxis*> FAxes;  // the axes combo's items after "(all)"
    bool FFilling = false;
    std::unique_ptr<TDuzAnimate> FPlayer;
    std::vector<TTransformAnimation*> FDemos;
};

// Registers the forms by the animations' editor class names (and removes them).
void RegisterAnimationEditors();
void UnRegisterAnimationEditors();

}  // namespace duz

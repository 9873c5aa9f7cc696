// Editor forms of animations: the common form (duration, start time, title, switches and
// timing), the series values form and the expand form. Each is registered under the name
// its animations return as EditorClass; changes apply at once.
#pragma once

#include "platform/ui/Form.h"

#include <functional>
#include <vector>

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TScrollBar;
class TTabSheet;
class TUpDown;

namespace duz {

class TDuzAnimation;
class TSeriesAnimation;
class TCustomExpandAnimation;

class TAnimationEditor : public ::TForm {
public:
    explicit TAnimationEditor(::TComponent* AOwner = nullptr, TDuzAnimation* AAnimation = nullptr);
    void SetAnimation(TDuzAnimation* Value);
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

private:
    void Changed();
    bool FFilling = false;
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
    void SetAnimation(TTransformAnimation* Value);
    TTransformAnimation* Animation = nullptr;

    ::TPageControl* PageControl1 = nullptr;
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
    std::vector<TChartAxis*> FAxes;  // the axes combo's items after "(all)"
    bool FFilling = false;
};

// Registers the forms by the animations' editor class names (and removes them).
void RegisterAnimationEditors();
void UnRegisterAnimationEditors();

}  // namespace duz

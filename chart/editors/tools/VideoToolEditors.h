// The editors of the video recorder and video player tools, and the clustering tool's.
#pragma once

#include "chart/editors/tools/ToolSeriesEdit.h"
#include "platform/ui/Classes.h"
#include "platform/ui/ControlsFwd.h"

#include <functional>
#include <vector>

namespace duz {

// Declares the forms through which a user edits three kinds of chart tool. Each form holds a plain
// pointer to its tool next to the controls, and its public methods take no event arguments, so
// they work from that pointer and the controls' state. The two video forms also keep a saved frame
// callback and a hooked flag, which the Hook and Unhook pair shares.
class TClusteringTool;
class TDuzPicture;
class TVideoPlayerTool;
class TVideoTool;

class TVideoToolEditor : public TToolEditorForm {
public:
    explicit TVideoToolEditor(::TComponent* AOwner = nullptr);
    ~TVideoToolEditor() override;

    // Null until assigned. The form does not own the tool through this pointer, so the tool must
    // outlive its use here.
    TVideoTool* Tool = nullptr;
    ::TEdit* EFile = nullptr;
    ::TSpeedButton* SpeedButton1 = nullptr;
    ::TScrollBar* SBMsec = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TComboBox* CBCompress = nullptr;
    ::TButton* BEdit = nullptr;
    ::TComboBox* CBQuality = nullptr;
    ::TButton* BStart = nullptr;
    ::TButton* BStop = nullptr;
    ::TLabel* LFrame = nullptr;

    void FormShow();
    void StartClick();
    void StopClick();

private:
    void EnableButtons();
    void Hook();
    void Unhook();
    // Kept apart from FOldFrame, because an empty callback there cannot tell "not hooked" from
    // "hooked, with no earlier handler".
    bool FHooked = false;
    bool FCompressorsFilled = false;
    // May be empty; calling an empty std::function throws, so test it first.
    std::function<void(duz::TObject*)> FOldFrame;
};

class TVideoPlayerEditor : public TToolEditorForm {
public:
    explicit TVideoPlayerEditor(::TComponent* AOwner = nullptr);
    ~TVideoPlayerEditor() override;

    // The values count from 0 in this order (tkLegend is 2). Targets and FillItems take the kind
    // as a plain int, so reordering changes what a stored or passed number selects.
    enum TTargetKind { tkAnnotation, tkImageTool, tkLegend, tkTitle, tkWall };
    // A picture the player can draw into; Get(true) creates it when needed.
    struct TTarget {
        QString Name;
        // A callback rather than a pointer, so a target can be listed before its picture exists.
        std::function<TDuzPicture*(bool Create)> Get;
    };

    TVideoPlayerTool* Tool = nullptr;
    ::TEdit* EName = nullptr;
    ::TSpeedButton* SpeedButton1 = nullptr;
    ::TButton* BPlay = nullptr;
    ::TButton* Button1 = nullptr;
    ::TCheckBox* CBLoop = nullptr;
    TNumberBox Delay;  // EDelay/UDDelay
    ::TLabel* LFrame = nullptr;
    ::TRadioButton* RBBack = nullptr;
    ::TRadioButton* RBOther = nullptr;
    ::TComboBox* CBDisplay = nullptr;
    ::TComboBox* CBItem = nullptr;

    void FormShow();
    void PlayClick();
    // The pictures of one kind of target on the tool's chart.
    std::vector<TTarget> Targets(int Kind) const;

private:
    void ShowTarget();
    void FillItems(int Kind);
    void Hook();
    void Unhook();
    void ShowFrame();
    bool FHooked = false;
    std::function<void(duz::TObject*)> FOldFrame;
    int FFrames = 0;
    // Holds the targets by value, callbacks included; whatever a callback captures must still
    // exist when it is called.
    std::vector<TTarget> FItems;
};

class TClusteringToolEditor : public TSeriesToolEditor {
public:
    explicit TClusteringToolEditor(::TComponent* AOwner = nullptr);

    // Typed as the concrete tool, so clustering settings can be reached without a cast.
    TClusteringTool* Clustering = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabView = nullptr;
    ::TTabSheet* TabCalculate = nullptr;
    ::TTabSheet* TabClusters = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TPageControl* PageFormat = nullptr;
    ::TTabSheet* TabCentroids = nullptr;
    ::TTabSheet* TabCenter = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TCheckBox* CBBounds = nullptr;
    TSlider Transp;  // TBTransp
    ::TComboBox* CBMethod = nullptr;
    ::TComboBox* CBDistance = nullptr;
    ::TComboBox* CBLinkage = nullptr;
    ::TEdit* ECount = nullptr;
    ::TLabel* LLambda = nullptr;
    ::TEdit* ELambda = nullptr;
    ::TEdit* EQTMin = nullptr;
    ::TEdit* EQTMax = nullptr;
    TNumberBox Depth;  // EDepth/UDDepth
    ::TListBox* LBClusters = nullptr;
    ::TMemo* Memo1 = nullptr;
    ::TButton* BRecalc = nullptr;

    void FormShow() override;
    void FillClusters();
    void LBClustersClick();

private:
    void EnableMethod();
    void ShowCount();
};

}  // namespace duz

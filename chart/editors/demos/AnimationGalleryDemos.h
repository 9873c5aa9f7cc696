// The live demo charts of the animations gallery: for the selected animation tool class
// (and, for the animation tool, the selected animation kind) a small chart with sample
// series and the animation set up to show itself, some playing at once, the others with
// an "&Animate !" button.
#pragma once

#include "chart/editors/demos/ToolsGalleryDemos.h"

namespace duz {

class TDuzAnimationTool;

class TAnimationDemos : public TToolDemosBase {
public:
    using TToolDemosBase::TToolDemosBase;
    // The description of the chosen animation kind when the tool class is the animation
    // tool (the gallery lists one line per kind).
    QString Entry;

    TChart* Prepare(const TClassInfo* ToolClass) override;
    // The demo of the gallery's selected class.
    TChart* CreateGallery();
    // The tool the demo chart plays (its first animation tool).
    static TDuzAnimationTool* DemoTool(TChart* Chart);
    // The "&Animate !" button: stops a running tool, else plays it (the caption then
    // reads "&Stop").
    static void AnimateClick(::TObject* Sender);
};

// What the animations gallery calls for its selection; Entry is the selected line's
// text (an animation kind's description for the animation tool).
TAnimationDemos* AnimationsGalleryDemo(TToolDemoHost* Gallery, const QString& Entry);

}  // namespace duz

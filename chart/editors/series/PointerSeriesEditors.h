// Editors that extend another editor by one control: the bubble series' pointer editor
// (its pointer always shows), the line-point series' pointer editor with the lines' pen,
// and the bar-join series' bar editor with the joining pen.
#pragma once

#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/series/PointerEditor.h"

namespace duz {

class TButtonPen;

class TBubbleSeriesEditor : public TSeriesPointerEditor {
public:
    explicit TBubbleSeriesEditor(::TComponent* AOwner = nullptr);
};

class TLinePointEditor : public TSeriesPointerEditor {
public:
    explicit TLinePointEditor(::TComponent* AOwner = nullptr);
    TButtonPen* BLines = nullptr;
};

class TBarJoinEditor : public TBarSeriesEditor {
public:
    explicit TBarJoinEditor(::TComponent* AOwner = nullptr);
    TButtonPen* BJoin = nullptr;
};

}  // namespace duz

// The place of a chart on a window until the chart library provides its panel: a painted
// control that keeps the texts the program sets on the chart (title lines and axis titles),
// so that the caption routines and the fills can work now.
#pragma once
#include "platform/ui/Control.h"

#include <QStringList>

struct TChartAxisTitleSlot {
    QString Caption;
};

struct TChartAxisSlot {
    TChartAxisTitleSlot Title;
    int LabelsSeparation = 10;
};

class TChartSlot : public TCustomPaintControl {
public:
    explicit TChartSlot(TComponent* AOwner = nullptr) : TCustomPaintControl(AOwner) {}

    QStringList Title;  // lines of the chart title
    TChartAxisSlot LeftAxis;
    TChartAxisSlot BottomAxis;
};

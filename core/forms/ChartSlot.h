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
    // Design settings, given to the chart when it is made.
    QString ValuesFormat;  // empty: the chart's own
    bool AutomaticMinimum = true;
    double Minimum = 0;
};

enum TChartSlotPanning { cspNone, cspHorizontal, cspVertical, cspBoth };

class TChartSlot : public TCustomPaintControl {
public:
    explicit TChartSlot(TComponent* AOwner = nullptr) : TCustomPaintControl(AOwner) {}

    QStringList Title;  // lines of the chart title
    // Design settings, given to the chart when it is made.
    bool View3D = true;
    bool LegendVisible = true;
    TChartSlotPanning AllowPanning = cspBoth;
    // The design of the program's 2D histogram charts: no legend, bottom axis from -1,
    // horizontal panning only, axis labels in the given formats.
    void SetHistogramDesign(const QString& leftFormat, const QString& bottomFormat)
    {
        View3D = false;
        LegendVisible = false;
        AllowPanning = cspHorizontal;
        LeftAxis.ValuesFormat = leftFormat;
        LeftAxis.AutomaticMinimum = false;
        LeftAxis.Minimum = 0;
        BottomAxis.ValuesFormat = bottomFormat;
        BottomAxis.AutomaticMinimum = false;
        BottomAxis.Minimum = -1;
    }
    TChartAxisSlot LeftAxis;
    TChartAxisSlot BottomAxis;
};

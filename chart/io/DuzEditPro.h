// The one-step save of a chart (chart file or any registered picture format), and the
// chart picture: a ".duz" file loads wherever pictures load by extension, and draws the
// chart on a white background.
#pragma once

#include "chart/canvas/Bitmap.h"

#include <QString>

namespace duz {

class TChart;
class TCustomChart;

// Asks for a file through the dialogs seam: filter 1 saves a chart file with the points,
// the others the picture format whose filter was chosen. The chosen name, or an empty
// text when the dialog was cancelled (nothing is written then).
QString SaveChartDialog(TCustomChart* AChart);

class TChartImage : public TGraphic {
    DUZ_CLASS(TChartImage)
public:
    TChartImage() = default;
    ~TChartImage() override;

    // Created on first use, owned by the image.
    TChart* Chart();
    // Shows a chart that belongs to someone else (the image will not free it).
    void SetChart(TChart* Value);
    bool OwnsChart() const { return FCustom; }

    void Assign(const TPersistent* Source) override;
    // White first, then the chart.
    void Draw(TCanvas& Canvas, const TRect& R) const override;
    bool Empty() const override { return FChart == nullptr; }
    int Width() const override;
    int Height() const override;
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;
    // Either value: the chart draws no background of its own.
    void SetTransparent(bool Value) override;
    QImage ToImage() const override;

    void LoadFromStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream) const override;
    // A chart file with the points (".duz" added when the name has no extension).
    void SaveToFile(const QString& FileName) const;

private:
    TChart* FChart = nullptr;
    bool FCustom = true;
};

// Registers the chart picture for "duz" with the picture registry and the class registry.
void RegisterChartImage();
void UnRegisterChartImage();

}  // namespace duz

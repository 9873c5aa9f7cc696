// The volume series: each point a vertical line from the axis or an origin to its value.
#pragma once

#include "chart/series/CustomSeries.h"

#include <QStringList>

namespace duz {

// Each point a vertical line from the axis end (or an origin value) to its value: the
// traded volume under a price chart, and the histograms of the oscillator functions.
class TVolumeSeries : public TCustomSeries {
    DUZ_CLASS(TVolumeSeries)
    DUZ_PUBLISH
public:
    explicit TVolumeSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TVolumeSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Series) override;

    bool UseYOrigin() const { return FUseYOrigin; }
    void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseYOrigin, Value); }
    double YOrigin() const { return FOrigin; }
    void SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
    TChartValueList* VolumeValues() const { return YValues(); }
    void SetVolumeValues(const TChartValueList* Value) { SetYValues(Value); }
    void SetSeriesColor(TColor AColor) override;

    // The pixel row the lines start from.
    int OriginPosition();
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    int Clicked(int X, int Y) override;

    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    int NumSampleValues() const override { return 40; }
    void PrepareForGallery() override;
    // Sub-gallery: 0 normal, 1 dotted, 2 colours, 3 origin.
    static QStringList SubGalleryNames();
    static void SetSubGallery(TVolumeSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    // The canvas pen in AColor, unless it already is (or Force).
    void PrepareCanvas(bool Force, TColor AColor);

    bool FUseYOrigin = false;
    double FOrigin = 0;
    TColor IColor = 0;
    bool IFirstOfPass = false;  // the next point drawn opens a pass
};

}  // namespace duz

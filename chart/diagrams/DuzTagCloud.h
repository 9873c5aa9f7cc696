// Words flowed like text across the plotting rectangle, each word's size growing with its
// value and its colour taken from the value through the palette series' colour mapping.
#pragma once

#include "chart/series/Palette3D.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TDuzFont;
class TDuzGradient;
class TTagCloudSeries;

enum TTagCloudOrder { toText, toValue, toNone };
using TDrawTagEvent = std::function<void(TTagCloudSeries* Sender, int ValueIndex)>;

// The end colour of new tag clouds.
extern TColor TagCloudEndColor;

class TTagCloudSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TTagCloudSeries)
    DUZ_PUBLISH
public:
    explicit TTagCloudSeries(TComponent* AOwner = nullptr);
    ~TTagCloudSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TTagCloudEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DrawAllValues() override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    bool UseAxis() const override { return false; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void GalleryChanged3D(bool Is3D) override;

    int AddTag(const QString& Text, double Value);
    void Sort(TTagCloudOrder SortBy, TChartListOrder Order);

    QString Filter() const { return FFilter; }
    void SetFilter(const QString& Value);
    TDuzFont* Font() const { return FFont.get(); }
    void SetFont(const TDuzFont* Value);
    TDuzGradient* Gradient() const;
    void SetGradient(const TDuzGradient* Value);
    int TagSeparation() const { return FSeparation; }
    void SetTagSeparation(int Value) { SetIntegerProperty(FSeparation, Value); }
    TDrawTagEvent OnDrawTag;

    bool ShouldDraw(int ValueIndex) const;
    int GetTagFontSize(int ValueIndex) const;
    // Where each word was drawn (empty for words left out).
    const std::vector<TRect>& Positions() const { return FPositions; }

private:
    int TagSpacing() const;
    void PrepareTagFont(int ValueIndex);

    QString FFilter;
    std::unique_ptr<TDuzFont> FFont;
    int FSeparation = 5;
    std::vector<TRect> FPositions;
};

void RegisterDuzTagCloudUnit();
void UnRegisterDuzTagCloudUnit();

}  // namespace duz

// Points scattered in three dimensions: a symbol at (X, Y, Z), optionally joined in point
// order and dropped to the floor; the bubble 3D series sizes each symbol by a radius.
#pragma once

#include "chart/series/CustomSeries.h"
#include "chart/series/Palette3D.h"

#include <functional>
#include <memory>

namespace duz {

class TDuzPen;
class TSeriesPointer;
class TPoint3DSeries;

using TSeriesClickPoint3DEvent = std::function<void(TPoint3DSeries* Sender, int ValueIndex, int X, int Y)>;

class TPoint3DSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TPoint3DSeries)
    DUZ_PUBLISH
public:
    explicit TPoint3DSeries(TComponent* AOwner = nullptr);
    ~TPoint3DSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TPoint3DSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void AssignFormatting(const TChartSeries* Source) override;
    bool ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y) override;
    void DrawAllValues() override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawValue(int ValueIndex) override;
    void MouseDown(int ValueIndex, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    bool RaiseClicked() const override;
    double MaxZValue() override;
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;

    // StartZ, MiddleZ and EndZ of the point's symbol.
    virtual void CalcZPositions(int ValueIndex);
    // Half the symbol's depth in pixels.
    virtual int GetDepthSize(int ValueIndex) const;
    virtual bool SubGalleryStyles() const { return true; }

    // Gallery variants after the palette's: no point, lines, no line, colours, marks,
    // hollow, no border and, with SubGalleryStyles, point 2D and the pointer styles.
    void CreateSubGallery(const TSubGalleryAdd& AddSubChart) const override;
    void SetSubGallery(int Index) override;

    // --- settings
    TDuzPen* BaseLine() const { return FBaseLine.get(); }
    void SetBaseLine(const TDuzPen* Value);
    double DepthSize() const { return FDepthSize; }
    void SetDepthSize(double Value);
    TDuzPen* LinePen() const { return Pen(); }
    void SetLinePen(const TDuzPen* Value);
    int LineTransparency() const { return FLineTransparency; }
    void SetLineTransparency(int Value);
    TSeriesPointer* Pointer() const { return FPointer.get(); }
    void SetPointer(const TSeriesPointer* Value);

    TSeriesClickPoint3DEvent OnClickPointer;
    TOnGetPointerStyle OnGetPointerStyle;

private:
    std::unique_ptr<TSeriesPointer> FPointer;
    std::unique_ptr<TDuzPen> FBaseLine;
    double FDepthSize = 0;
    int FLineTransparency = 0;
    bool IHasOld = false;
    int IOldX = 0, IOldY = 0, IOldZ = 0;
};

class TBubble3DSeries : public TPoint3DSeries {
    DUZ_CLASS(TBubble3DSeries)
    DUZ_PUBLISH
public:
    explicit TBubble3DSeries(TComponent* AOwner = nullptr);

    TChartValueList* RadiusValues() const { return FRadiusValues; }
    void SetRadiusValues(const TChartValueList* Value);
    int AddBubble(double AX, double AY, double AZ, double ARadius, const QString& AXLabel = {},
                  TColor AColor = 0x20000000);

    void DrawValue(int ValueIndex) override;
    double MaxYValue() override;
    double MinYValue() override;
    double MaxZValue() override;
    double MinZValue() override;
    void CalcZPositions(int ValueIndex) override;
    int GetDepthSize(int ValueIndex) const override;
    bool SubGalleryStyles() const override { return false; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;

private:
    TChartValueList* FRadiusValues;  // owned by the value lists
};

void RegisterDuzPoin3Unit();
void UnRegisterDuzPoin3Unit();

}  // namespace duz

// The line, point and area series, upright and on their side.
#pragma once

#include "chart/series/CustomSeries.h"

#include <QStringList>

namespace duz {

// Points joined by a line; pointers hidden.
class TLineSeries : public TCustomSeries {
    DUZ_CLASS(TLineSeries)
    DUZ_PUBLISH
public:
    explicit TLineSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;

    // Sub-gallery: 1 stairs, 2 points, 3 height, 4 hollow, 5 colours, 6 marks, 7 no border,
    // 8 outline.
    static QStringList SubGalleryNames();
    static void SetSubGallery(TCustomSeries* Series, int Index);
    DUZ_SUB_GALLERY
};

// The line series with the value axis horizontal.
class THorizLineSeries : public TLineSeries {
    DUZ_CLASS(THorizLineSeries)
public:
    explicit THorizLineSeries(TComponent* AOwner = nullptr);
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    int CalcMarkLength() const override;
};

// Pointers only, no line.
class TPointSeries : public TCustomSeries {
    DUZ_CLASS(TPointSeries)
    DUZ_PUBLISH
public:
    explicit TPointSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TSeriesPointerEditor"); }
    void SetColorEachPoint(bool Value) override;
    void SetTransparency(int Value) override;
    virtual bool CanDoExtra() const { return true; }
    // The base preparation, then the pointer look of the chart's first or second series.
    void PrepareForGallery() override;

    // Sub-gallery: 1 colours, 2 marks, 3 hollow, 4 no border, 5 gradient; with CanDoExtra
    // also 6 point 2D and the pointer styles 7 to 15.
    static QStringList SubGalleryNames(bool Extra = true);
    static void SetSubGallery(TPointSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    void SetFixed();
};

enum TMultiArea { maNone, maStacked, maStacked100 };
extern const TEnumType TMultiAreaType;

// The area between the line and an origin filled; stacking groups.
class TAreaSeries : public TCustomSeries {
    DUZ_CLASS(TAreaSeries)
    DUZ_PUBLISH
public:
    explicit TAreaSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TAreaSeriesEditor"); }

    double YOrigin() const { return FOrigin; }
    void SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
    int StackGroup() const { return FStackGroup; }
    void SetStackGroup(int Value) { SetIntegerProperty(FStackGroup, Value); }
    bool UseYOrigin() const { return FUseOrigin; }
    void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }
    TMultiArea MultiArea() const;
    void SetMultiArea(TMultiArea Value);

    void ResetBrush() override;
    TDuzGradient* GetGradient() const override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    bool SameClassOrigin(const TChartSeries* Series) const override;
    void CalcZOrder() override;
    bool DrawSeriesForward(int ValueIndex) const override;
    int GetOriginPos(int ValueIndex) override;
    double MaxXValue() override;
    double MinXValue() override;
    double MaxYValue() override;
    double MinYValue() override;

    // Sub-gallery: 1 stairs, 2 marks, 3 colours, 4 hollow, 5 no lines, 6 stack,
    // 7 stack 100 %, 8 points, 9 gradient.
    static QStringList SubGalleryNames();
    static void SetSubGallery(TAreaSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    double FOrigin = 0;
    int FStackGroup = 0;
    bool FUseOrigin = false;
};

// The area series laid on its side.
class THorizAreaSeries : public TAreaSeries {
    DUZ_CLASS(THorizAreaSeries)
public:
    explicit THorizAreaSeries(TComponent* AOwner = nullptr);
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    int NumSampleValues() const override { return 10; }
};

}  // namespace duz

// Point series whose every point carries its own error on each side (left, right, top,
// bottom and, in 3D, front and back), each drawn as a whisker with a cap and its own pen.
#pragma once

#include "chart/points/DuzPoin3.h"
#include "chart/statistical/ErrorBar.h"
#include "chart/series/LineSeries.h"

#include <array>
#include <memory>

namespace duz {

class TDuzPen;
class TSeriesPointer;

enum TErrorSide { esLeft, esRight, esTop, esBottom, esFront, esBack };

// The pens of the sides; the 3D format adds front and back.
class TErrorsFormat : public TPersistent {
    DUZ_CLASS(TErrorsFormat)
    DUZ_PUBLISH
public:
    explicit TErrorsFormat(TChartSeries* ASeries = nullptr, bool With3D = false);
    ~TErrorsFormat() override;
    void Assign(const TPersistent* Source) override;
    TDuzPen* Side(TErrorSide S) const { return FPens[std::size_t(S)].get(); }
    TDuzPen* Left() const { return Side(esLeft); }
    TDuzPen* Right() const { return Side(esRight); }
    TDuzPen* Top() const { return Side(esTop); }
    TDuzPen* Bottom() const { return Side(esBottom); }
    TDuzPen* Front() const { return Side(esFront); }
    TDuzPen* Back() const { return Side(esBack); }
    void SetSide(TErrorSide S, const TDuzPen* Value);
    bool Has3D() const { return I3D; }

private:
    std::array<std::unique_ptr<TDuzPen>, 6> FPens;
    bool I3D;
};

class TErrors3DFormat : public TErrorsFormat {
    DUZ_CLASS(TErrors3DFormat)
    DUZ_PUBLISH
public:
    explicit TErrors3DFormat(TChartSeries* ASeries = nullptr) : TErrorsFormat(ASeries, true) {}
};

// The error lists (value lists of the series, stored with its points), the cap size and
// whether whiskers take each point's colour.
class TErrorsBase : public TPersistent {
    DUZ_CLASS(TErrorsBase)
    DUZ_PUBLISH
public:
    explicit TErrorsBase(TChartSeries* ASeries = nullptr, bool With3D = false);
    ~TErrorsBase() override;
    void Assign(const TPersistent* Source) override;

    TChartValueList* List(TErrorSide S) const { return FLists[std::size_t(S)]; }
    void SetList(TErrorSide S, const TChartValueList* Value);
    TErrorsFormat* Format() const { return FFormat.get(); }
    void SetFormat(const TErrorsFormat* Value);
    bool SeriesColor() const { return FSeriesColor; }
    void SetSeriesColor(bool Value);
    int Size() const { return FSize; }
    void SetSize(int Value);
    TErrorWidthUnits SizeUnits() const { return FSizeUnits; }
    void SetSizeUnits(TErrorWidthUnits Value);
    bool Has3D() const { return FFormat->Has3D(); }
    // Cap half-sizes for a symbol of half-sizes H x V.
    void CapSizes(int H, int V, int& CapH, int& CapV) const;

protected:
    TChartSeries* ISeries;

private:
    void Changed();
    std::array<TChartValueList*, 6> FLists{};  // owned by the series' value lists
    std::unique_ptr<TErrorsFormat> FFormat;
    bool FSeriesColor = false;
    int FSize = 100;
    TErrorWidthUnits FSizeUnits = ewuPercent;
};

class TErrors : public TErrorsBase {
    DUZ_CLASS(TErrors)
    DUZ_PUBLISH
public:
    explicit TErrors(TChartSeries* ASeries = nullptr) : TErrorsBase(ASeries, false) {}
};

class TErrors3D : public TErrorsBase {
    DUZ_CLASS(TErrors3D)
    DUZ_PUBLISH
public:
    explicit TErrors3D(TChartSeries* ASeries = nullptr) : TErrorsBase(ASeries, true) {}
};

// A point's screen position and depth, its symbol's half sizes and depth, and the caps.
struct TErrorPointGeometry {
    int X = 0, Y = 0, Z = 0;
    int HS = 0, VS = 0, D = 0;
    int CapH = 0, CapV = 0;
};

// Which side of a point's whiskers is drawn first, so that farther parts come first.
struct TErrorDrawOrder {
    bool LeftFirst = true, TopFirst = false, FrontFirst = false;
};
// Rotation and elevation in degrees; Orthogonal for a 2D chart or an orthogonal 3D view.
TErrorDrawOrder ErrorDrawOrder(bool With3D, bool Orthogonal, int Rotation, int Elevation);

class TCustomErrorPointSeries : public TPointSeries {
    DUZ_CLASS(TCustomErrorPointSeries)
public:
    explicit TCustomErrorPointSeries(TComponent* AOwner = nullptr);
    ~TCustomErrorPointSeries() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TErrorPointSeriesEditor"); }
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;

    int Add(double X, double Y, double Left, double Right, double Top, double Bottom, const QString& Label = {},
            TColor Color = clDuzColor);
    using TChartSeries::Add;
    TErrors* Errors() const { return FErrors.get(); }
    void SetErrors(const TErrors* Value);

private:
    std::unique_ptr<TErrors> FErrors;
};

class TErrorPointSeries : public TCustomErrorPointSeries {
    DUZ_CLASS(TErrorPointSeries)
    DUZ_PUBLISH
public:
    using TCustomErrorPointSeries::TCustomErrorPointSeries;
};

class TCustomErrorPoint3DSeries : public TPoint3DSeries {
    DUZ_CLASS(TCustomErrorPoint3DSeries)
public:
    explicit TCustomErrorPoint3DSeries(TComponent* AOwner = nullptr);
    ~TCustomErrorPoint3DSeries() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TErrorPoint3DSeriesEditor"); }
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;

    using TChartSeries::Add;
    int Add(double X, double Y, double Z, double Left, double Right, double Top, double Bottom, double Front,
            double Back, const QString& Label = {}, TColor Color = clDuzColor);
    TErrors3D* Errors() const { return FErrors.get(); }
    void SetErrors(const TErrors3D* Value);

private:
    TErrorPointGeometry Geometry3D(int ValueIndex);
    std::unique_ptr<TErrors3D> FErrors;
};

class TErrorPoint3DSeries : public TCustomErrorPoint3DSeries {
    DUZ_CLASS(TErrorPoint3DSeries)
    DUZ_PUBLISH
public:
    using TCustomErrorPoint3DSeries::TCustomErrorPoint3DSeries;
};

void RegisterDuzErrorPointUnit();
void UnRegisterDuzErrorPointUnit();

}  // namespace duz

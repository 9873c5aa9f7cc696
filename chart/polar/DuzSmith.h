// Normalised impedances on a Smith chart: each point r + jx at its reflection coefficient
// inside the unit circle, over the grid of resistance circles and reactance arcs.
#pragma once

#include "chart/series/CircledSeries.h"

namespace duz {

class TDuzFont;

class TSmithSeries : public TCustomCircledSeries {
    DUZ_CLASS(TSmithSeries)
    DUZ_PUBLISH
public:
    explicit TSmithSeries(TComponent* AOwner = nullptr);

    QString GetEditorClass() const override { return QStringLiteral("TSmithSeriesEdit"); }
    void DoBeforeDrawValues() override;
    void DrawValue(int ValueIndex) override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;

    int AddPoint(double Resist, double React, const QString& ALabel = {}, TColor AColor = 0x20000000);
    // The screen position of r + jx within the given radii, and back (inner radii).
    void ZToPos(double Resist, double React, double AXRadius, double AYRadius, int& X, int& Y) const;
    void ZToPos(double Resist, double React, int& X, int& Y) const;
    void PosToZ(int X, int Y, double& Resist, double& React) const;
    QString GetXCircleLabel(double Value) const;

    // The grid: reactance arcs and resistance circles.
    void DrawAxis();

    // --- settings (the grids are the chart axes' grids)
    TDuzPen* CCirclePen() const;
    void SetCCirclePen(const TDuzPen* Value);
    bool CLabels() const;
    void SetCLabels(bool Value);
    TDuzFont* CLabelsFont() const;
    void SetCLabelsFont(const TDuzFont* Value);
    TDuzPen* RCirclePen() const;
    void SetRCirclePen(const TDuzPen* Value);
    bool RLabels() const;
    void SetRLabels(bool Value);
    TDuzFont* RLabelsFont() const;
    void SetRLabelsFont(const TDuzFont* Value);
    QString ImagSymbol() const { return FImagSymbol; }
    void SetImagSymbol(const QString& Value);
    TChartValueList* ResistanceValues() const { return XValues(); }
    void SetResistanceValues(const TChartValueList* Value) { SetXValues(Value); }
    TChartValueList* ReactanceValues() const { return YValues(); }
    void SetReactanceValues(const TChartValueList* Value) { SetYValues(Value); }

private:
    bool IsFirstOfClass() const;
    void DrawCircle();
    void DrawRCircle(double R, bool Labels);
    void DrawXCircle(double X, bool Labels);
    void DrawXCircleLabel(int X, int Y, double Value);

    QString FImagSymbol;
    bool IFirstNonNull = false;
    bool IPenReady = false;  // the line pen was prepared since the line started
    int OldX = 0, OldY = 0;
};

void RegisterDuzSmithUnit();
void UnRegisterDuzSmithUnit();

}  // namespace duz

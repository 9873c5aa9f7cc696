// A matrix of values on a disc: sectors by tracks, each cell in its palette colour.
#pragma once

#include "chart/polar/DuzPolar.h"

#include <memory>
#include <vector>

namespace duz {

class TSeriesColorPalette;

enum TPolarGridStyle { gsSquared, gsCircled };
extern const TEnumType TPolarGridStyleType;

class TPolarGridSeries : public TCustomPolarSeries {
    DUZ_CLASS(TPolarGridSeries)
    DUZ_PUBLISH
public:
    explicit TPolarGridSeries(TComponent* AOwner = nullptr);
    ~TPolarGridSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TPolarGridEditor"); }
    void DoBeforeDrawChart() override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DoAfterDrawValues() override;
    void DrawValue(int ValueIndex) override;
    int CountLegendItems() const override;
    TColor LegendItemColor(int LegendIndex) const override;
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void DrawPolarCircle(int HalfWidth, int HalfHeight, int Z) override;
    QString GetCircleLabel(double Angle, int Index) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;

    int AddCell(int Sector, int Track, double Value);
    double GetCell(int Sector, int Track) const;
    void SetCell(int Sector, int Track, double Value);
    void PositionOf(int ValueIndex, int& Sector, int& Track) const;
    TColor GetCellColor(double Value) const;
    // Spans the palette over the cell values, as before drawing.
    void PreparePalette();
    // The angle of a sector's first edge (its middle when not centred).
    double InternalX(double Sector) const;
    // The cell's corners: inner edge, then outer edge backwards.
    std::vector<TPoint> CellPolygon(int ValueIndex);

    TChartValueList* CellValues() const { return FValues; }
    void SetCellValues(const TChartValueList* Value);
    bool Centered() const { return FCentered; }
    void SetCentered(bool Value) { SetBooleanProperty(FCentered, Value); }
    TPolarGridStyle GridStyle() const { return FGridStyle; }
    void SetGridStyle(TPolarGridStyle Value);
    // Stored as given; below 1 counts as 1 where it divides.
    int NumSectors() const { return FNumSectors; }
    void SetNumSectors(int Value) { FNumSectors = Value; }
    int NumTracks() const { return FNumTracks; }
    void SetNumTracks(int Value) { FNumTracks = Value; }
    TSeriesColorPalette* Palette() const { return FPalette.get(); }
    void SetPalette(const TSeriesColorPalette* Value);

private:
    int Sectors() const { return FNumSectors < 1 ? 1 : FNumSectors; }
    int Tracks() const { return FNumTracks < 1 ? 1 : FNumTracks; }
    void DrawCell(int ValueIndex, bool WithPen);

    bool FCentered = true;
    TPolarGridStyle FGridStyle = gsSquared;
    int FNumSectors = 10;
    int FNumTracks = 10;
    std::unique_ptr<TSeriesColorPalette> FPalette;
    TChartValueList* FValues;  // owned by the series' value lists
};

void RegisterDuzPolarGridUnit();
void UnRegisterDuzPolarGridUnit();

}  // namespace duz

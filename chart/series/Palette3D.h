// The 3D series coloured by height: colour ranges and palettes of thresholds, and the
// palette settings the concrete series publish.
#pragma once

#include "chart/engine/SeriesDraw.h"
#include "chart/series/Series3D.h"

#include <QByteArray>

#include <vector>

namespace duz {

// One palette entry: heights up to UpToValue take Color.
struct TGridPalette {
    double UpToValue = 0;
    TColor Color = 0;
    QString Text;
};
using TCustom3DPalette = std::vector<TGridPalette>;

enum TDuzPaletteStyle { psPale, psStrong, psGrayScale, psInvGray, psRainbow, psCustom };
extern const TEnumType TDuzPaletteStyleType;

using TChartSurfaceGetColor = std::function<void(TChartSeries* Sender, int ValueIndex, TColor& Color)>;

// A 3D series coloured by height: a colour range from EndColor (lowest) through an
// optional MidColor to StartColor (highest), or a palette of ascending thresholds. The
// range wins over the palette; a point's own colour wins over both.
class TCustom3DPaletteSeries : public TCustom3DSeries {
    DUZ_CLASS(TCustom3DPaletteSeries)
public:
    explicit TCustom3DPaletteSeries(TComponent* AOwner = nullptr);
    ~TCustom3DPaletteSeries() override;

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TGrid3DSeriesEditor"); }

    // --- colour range
    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor Value);
    TColor MidColor() const { return FMidColor; }
    void SetMidColor(TColor Value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    bool UseColorRange() const { return FUseColorRange; }
    void SetUseColorRange(bool Value);
    // The colour at P (0..1) of the range: 0 EndColor, 0.5 MidColor, 1 StartColor.
    TColor RangePercent(double P) const;

    // --- palette
    const TCustom3DPalette& Palette() const { return FPalette; }
    virtual void SetPalette(const TCustom3DPalette& Value);
    bool UsePalette() const { return FUsePalette; }
    void SetUsePalette(bool Value);
    TDuzPaletteStyle PaletteStyle() const { return FPaletteStyle; }
    void SetPaletteStyle(TDuzPaletteStyle Value);
    int PaletteSteps() const { return FPaletteSteps; }
    void SetPaletteSteps(int Value);
    double PaletteMin() const { return FPaletteMin; }
    void SetPaletteMin(double Value);
    double PaletteStep() const { return FPaletteStep; }
    void SetPaletteStep(double Value);
    bool UsePaletteMin() const { return FUsePaletteMin; }
    void SetUsePaletteMin(bool Value);
    int LegendEvery() const { return FLegendEvery; }
    void SetLegendEvery(int Value);
    bool IsCustomPalette() const { return ICustomPalette; }

    int AddPalette(double Value, TColor Color);
    void AddPalette(const std::vector<TColor>& Colors);
    void ClearPalette() { FPalette.clear(); }
    // NumSteps 0 means PaletteSteps; no entries for a step count of 0 or less.
    // Palettes are built with at most this many entries, whatever PaletteSteps says.
    static constexpr int kMaxPaletteSteps = 10000;
    void CreateDefaultPalette(int NumSteps = 0);
    void CreateRangePalette();
    void GeneratePalette();
    void InvertPalette();
    TColor GetSurfacePaletteColor(double Value) const;
    TColor GetValueColorValue(double Value) const;
    TColor GetValueColor(int ValueIndex) const override;
    virtual void GetPaletteBounds(double& Min, double& Range) const;
    void CheckPaletteEmpty();
    void CalcValueRange();
    // The channels of the colour range from its end, middle and start colours.
    void CalcColorRange();

    // The palette text file: a header line, then "colour value" per entry. Values are
    // written without digit grouping; a load reads the whole file before it replaces
    // the palette, so a bad line leaves the palette as it was.
    void SavePaletteToFile(const QString& FileName) const;
    void LoadPaletteFromFile(const QString& FileName);
    // The stored "CustomPalette" bytes: count, then value and colour per entry.
    QByteArray CustomPaletteBytes() const;
    // Refuses (EReadError) a count that does not match the stored size.
    void ReadCustomPalette(const QByteArray& Data);

    // --- legend: one item per palette entry (every LegendEvery-th), highest first
    int CountLegendItems() const override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    int CalcLegendIndex(int Item) const override;
    TColor LegendItemColor(int LegendIndex) const override;
    QString LegendString(int Item, TLegendTextStyle Style) const override;

    // The gallery's preview: the palette instead of the colour range, in the chart's own
    // colours or the rainbow; a 3D series turns the preview chart to its gallery view.
    void PrepareForGallery() override;
    void GalleryChanged3D(bool Is3D) override;

    // Gallery variants: "Normal", "Color Range".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TCustom3DPaletteSeries* Series, int Index);
    DUZ_SUB_GALLERY

    void DoBeforeDrawChart() override;
    void NotifyValue(TValueEvent ValueEvent, int ValueIndex) override;
    void NotifyColorChange(int ValueIndex) override;
    void Clear() override;
    void AddValues(TChartSeries* Source) override;
    virtual void ChangedColors() {}

    TChartSurfaceGetColor OnGetColor;
    bool DefaultLegend = false;
    double RedFactor = 2.0, GreenFactor = 1.0, BlueFactor = 1.0;

protected:
    bool UsesPaletteLegend() const;
    // The legend text of level k reaching up to `upTo`, by the legend's text style.
    QString LevelLegendString(int k, double upTo, const QString& text, TLegendTextStyle Style) const;
    bool IDirtyPalette = false;

private:
    void SetGalleryPalette();
    int DoAddPalette(double Value, TColor Color);
    TColor ColorOfInterval(double X) const;

    TColor FEndColor = 0xFFFFFF;
    TColor FMidColor = clNone;
    TCustom3DPalette FPalette;
    int FLegendEvery = 1;
    double FPaletteMin = 0;
    double FPaletteStep = 0;
    int FPaletteSteps = 32;
    TDuzPaletteStyle FPaletteStyle = psPale;
    TColor FStartColor = 0x800000;
    bool FUseColorRange = true;
    bool FUsePalette = false;
    bool FUsePaletteMin = false;
    int IEnd[4] = {}, IRange[4] = {}, IMid[4] = {}, IRangeMid[4] = {};
    double IValueRangeInv = 0;
    bool ICustomPalette = false;
};

// The palette settings of P (a palette series, or a series colour palette), published by C
// with its own default of UseColorRange.
template <class P, class C>
void PublishPaletteSettings(TPublisher::Builder<C>& b, bool UseColorRangeDefault)
{
    b.Color("EndColor", &P::EndColor, &P::SetEndColor).Default(0xFFFFFF);
    b.Color("MidColor", &P::MidColor, &P::SetMidColor).Default(clNone);
    b.Integer("LegendEvery", &P::LegendEvery, &P::SetLegendEvery).Default(1);
    b.Float("PaletteMin", &P::PaletteMin, &P::SetPaletteMin);
    b.Float("PaletteStep", &P::PaletteStep, &P::SetPaletteStep);
    b.Integer("PaletteSteps", &P::PaletteSteps, &P::SetPaletteSteps).Default(32);
    b.Enum("PaletteStyle", TDuzPaletteStyleType, &P::PaletteStyle, &P::SetPaletteStyle).Default(psPale);
    b.Color("StartColor", &P::StartColor, &P::SetStartColor).Default(0x800000);
    b.Boolean("UseColorRange", &P::UseColorRange, &P::SetUseColorRange).Default(UseColorRangeDefault ? 1 : 0);
    b.Boolean("UsePalette", &P::UsePalette, &P::SetUsePalette).Default(0);
    b.Boolean("UsePaletteMin", &P::UsePaletteMin, &P::SetUsePaletteMin).Default(0);
}

// The palette settings, which the concrete series publish.
template <class C>
void PublishPaletteProperties(TPublisher::Builder<C>& b, bool UseColorRangeDefault = true)
{
    PublishPaletteSettings<TCustom3DPaletteSeries>(b, UseColorRangeDefault);
}

}  // namespace duz

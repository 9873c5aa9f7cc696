// The digital read-out gauge: a face and frame with text markers drawn in a
// seven-segment or dot-matrix face, each character in a cell of fixed width.
#pragma once

#include "chart/engine/Titles.h"
#include "chart/gauges/DuzGaugeBase.h"
#include "chart/tools/DuzTools.h"

#include <QStringList>

namespace duz {

class TNumericGauge;

// A text shape that lays digits out in cells of one width.
class TNumericShape : public TTextShape {
    DUZ_CLASS(TNumericShape)
public:
    using TTextShape::TTextShape;

    int CalcTextAlign(TCustomDuzPanel* Panel, const TRect& R, const QString& S) override;
    TPoint CalcTextSize(TCustomDuzPanel* Panel, const QString& S, TTextFormat Format, int& NumLines) override;
    void DrawString(TCustomDuzPanel* Panel, int X, int Y, int Z, const QString& S, bool Html, double AAngle,
                    const TPoint& Center) override;

    // The cells of the digit faces, measured on the panel's canvas in the shape's font.
    struct TMeasures {
        int DigitWidth = 0, HalfHeight = 0, DotWidth = 0, QuoteWidth = 0;
    };
    TMeasures CalcVariables(TCustomDuzPanel* Panel);
    // The measured width of Text: a digit cell per character, one dot cell for the
    // separators (DrawString advances a dot cell for each of them).
    int CalcWidth(const TMeasures& M, const QString& Text) const;
    // How far DrawString moves after one character.
    int Advance(const TMeasures& M, QChar C) const;
    bool IsDigitFont() const;
};

class TNumericMarker : public TAnnotationTool {
    DUZ_CLASS(TNumericMarker)
public:
    explicit TNumericMarker(TComponent* AOwner = nullptr);
    ~TNumericMarker() override;
    TTextShape* CreateShape() override;
    void SetActive(bool Value) override;

    TNumericGauge* Gauge() const { return FGauge; }
    void SetGauge(TNumericGauge* Value) { FGauge = Value; }

private:
    TNumericGauge* FGauge = nullptr;
};

// The gauge's markers (they belong to the gauge).
class TNumericMarkers : public TChartTools {
public:
    explicit TNumericMarkers(TNumericGauge* AGauge) : FGauge(AGauge) {}
    TNumericGauge* Gauge() const { return FGauge; }
    TNumericMarker* Items(int Index) const { return static_cast<TNumericMarker*>(Get(Index)); }
    // Puts Marker in the slot (taking it from the list it was in); the marker that was there
    // leaves the list and is not freed.
    void SetItem(int Index, TNumericMarker* Marker);
    TNumericMarker* Add(const QString& Text = {});
    TNumericMarker* Add(const QString& Text, int FontSize, TAnnotationPosition Position, TAlignment Alignment,
                        int FontColorIndex, int ColorIndex);
    void Assign(const TNumericMarkers& Source);
    // Frees every marker.
    void FreeAll();

private:
    TNumericGauge* FGauge;
};

enum TDigitalFont { dfBar, dfDot, dfCustom };
extern const TEnumType TDigitalFontType;

class TNumericGauge : public TCustomGauge {
    DUZ_CLASS(TNumericGauge)
    DUZ_PUBLISH
public:
    explicit TNumericGauge(TComponent* AOwner = nullptr);
    ~TNumericGauge() override;

    void DefineProperties(TFiler& Filer) override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TNumericGaugeEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DrawAllValues() override;
    void SetValueFormat(const QString& Value) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    int NumSampleValues() const override { return 1; }
    void PrepareForGallery() override;

    // "Normal", then "LED".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TNumericGauge* Series, int Index);
    DUZ_SUB_GALLERY

    TDigitalFont DigitalFont() const { return FFont; }
    void SetDigitalFont(TDigitalFont Value);
    TNumericMarkers* Markers() const { return FMarkers.get(); }
    // Markers 0, 1 and 2; empty markers are appended until the list is long enough.
    TNumericMarker* ValueMarker() { return MarkerAt(0); }
    TNumericMarker* UnitsMarker() { return MarkerAt(1); }
    TNumericMarker* TextMarker() { return MarkerAt(2); }
    // Keeps only the value marker (the read-out embedded in a dial).
    void DropMarkersAfterValue();

    // The "InternalMarkers" stream: a 32-bit count, then each marker as a component.
    void WriteMarkers(QIODevice& Stream);
    void ReadMarkers(QIODevice& Stream);

protected:
    void DoSetGaugePalette(std::span<const TColor> Palette) override;
    void DoSetValue(double AValue) override;

private:
    TNumericMarker* MarkerAt(int Index);
    void RefreshValueText();

    TDigitalFont FFont = dfBar;
    std::unique_ptr<TNumericMarkers> FMarkers;
};

void RegisterDuzNumericGaugeUnit();
void UnRegisterDuzNumericGaugeUnit();

}  // namespace duz

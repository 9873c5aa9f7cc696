// The tree map: the nodes of an organisation series as nested rectangles. The roots share
// the chart rectangle and every node's children share the node's box, each in proportion
// to its value; boxes are coloured by nesting level or by value.
#pragma once

#include "chart/hierarchy/DuzOrgSeries.h"

#include <memory>
#include <vector>

namespace duz {

class TSeriesColorPalette;

enum TTreeMapColorStyle { csByLevel, csByValue };
extern const TEnumType TTreeMapColorStyleType;
enum TTreeMapTiling { tmSlice, tmStrip };
extern const TEnumType TTreeMapTilingType;

// Rows (stacked top to bottom) at this level, else columns: tmSlice stacks the roots and
// alternates at every level; tmStrip starts with columns.
bool TreeMapRows(int Level, TTreeMapTiling Style);
// Tiles Area among Values (one box per value, in order, each sized by its share of the
// total) and insets every box by Hz and Vt.
std::vector<TRect> TreeMapTile(const TRect& Area, const std::vector<double>& Values, int Hz, int Vt, int Level,
                               TTreeMapTiling Style);

// The boxes of every node of Tree (by value index): the roots tile Rect, every node's
// children tile its box, inset by the spacing and below the node's caption of
// CaptionHeight[node] pixels. Nodes outside the tree keep an empty box.
std::vector<TRect> TreeMapLayout(const TOrgTree& Tree, const std::vector<double>& Values, const TRect& Rect, int Hz,
                                 int Vt, const std::vector<int>& CaptionHeight, TTreeMapTiling Style);

class TTreeMapItem : public TOrgItem {
    DUZ_CLASS(TTreeMapItem)
    DUZ_PUBLISH
public:
    using TOrgItem::TOrgItem;
    double Value() const;
    void SetValue(double Value);
};

class TTreeMapSeries : public TCustomOrgSeries {
    DUZ_CLASS(TTreeMapSeries)
    DUZ_PUBLISH
public:
    explicit TTreeMapSeries(TComponent* AOwner = nullptr);
    ~TTreeMapSeries() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TTreeMapSeriesEditor"); }

    int Add(const QString& AText, int ASuperior, TColor AColor, double AValue);
    using TCustomOrgSeries::Add;

    TTreeMapColorStyle ColorStyle() const { return FColorStyle; }
    void SetColorStyle(TTreeMapColorStyle Value);
    TTreeMapTiling MapStyle() const { return FMapStyle; }
    void SetMapStyle(TTreeMapTiling Value);
    TSeriesColorPalette* Palette() const { return FPalette.get(); }
    void SetPalette(const TSeriesColorPalette* Value);
    int PaletteSteps() const;
    void SetPaletteSteps(int Value);

    TColor GetValueColor(int ValueIndex) const override;
    void DoBeforeDrawChart() override;
    void DrawAllValues() override;
    int Clicked(int X, int Y) override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;
    int NumSampleValues() const override { return 15; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;

private:
    void DrawLevel(const TOrgTree& Tree, const std::vector<int>& Children, int Level);
    TColor ColorOf(int ValueIndex, int Level) const;
    TTreeMapColorStyle FColorStyle = csByLevel;
    TTreeMapTiling FMapStyle = tmSlice;
    std::unique_ptr<TSeriesColorPalette> FPalette;
};

void RegisterDuzTreeMapSeriesUnit();
void UnRegisterDuzTreeMapSeriesUnit();

}  // namespace duz

// Text in three dimensions: the text is turned into outline polygons once (through the
// device's path recording) and drawn on the chart's 3D canvas at a depth, optionally
// turned further, filled, outlined and shadowed like the font; holes are clipped away.
#pragma once

#include "chart/engine/ChartLists.h"

#include <memory>
#include <vector>

namespace duz {

class TDuzFont;
class TPointXYZFloat;

class TText3DTool : public TDuzCustomTool {
    DUZ_CLASS(TText3DTool)
    DUZ_PUBLISH
public:
    explicit TText3DTool(TComponent* AOwner = nullptr);
    ~TText3DTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TText3DEditor"); }

    double Angle() const { return FAngle; }
    // A new angle rebuilds the outline.
    void SetAngle(double Value);
    TDuzFont* Font() const { return FFont.get(); }
    void SetFont(const TDuzFont* Value);
    TPointXYZFloat* Position() const { return FPosition.get(); }
    void SetPosition(const TPointXYZFloat* Value);
    TPointXYZFloat* Rotation() const { return FRotation.get(); }
    void SetRotation(const TPointXYZFloat* Value);
    QString Text() const { return FText; }
    void SetText(const QString& Value);

    const std::vector<std::vector<TPoint>>& Polygons() const { return FPolygons; }
    const std::vector<bool>& Interior() const { return FInterior; }
    const std::vector<int>& Clipped() const { return FClipped; }
    bool Dirty() const { return IDirty; }

private:
    void Changed();
    void CreatePolygons();
    void GuessInteriors();
    void DrawPolygons();
    void DoDrawPolygons(int DX, int DY);
    double FAngle = 0;
    std::unique_ptr<TDuzFont> FFont;
    std::unique_ptr<TPointXYZFloat> FPosition, FRotation;
    QString FText;
    std::vector<std::vector<TPoint>> FPolygons;
    std::vector<bool> FInterior;
    std::vector<int> FClipped;
    bool IDirty = true;
    // The pixel position the outline was made at: a later move of the position shifts it.
    int FBuiltX = 0, FBuiltY = 0;
};

}  // namespace duz

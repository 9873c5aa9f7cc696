// A trend line between two points in axis values with percentage levels drawn as arcs
// around the end point, fans from the start point or horizontal retracement lines.
#pragma once

#include "chart/tools/DuzTools.h"

#include <memory>

namespace duz {

// Ties three classes together: the tool owns the levels collection, the collection holds the
// items, and an item finds its way back to the tool through its collection. Setters on the tool
// and on the items end in a repaint when they change something, while the drawing itself starts
// from ChartEvent. Pens, font and levels are owned by their holder, and their setters assign into
// the existing object, so pointers from the getters outlive a set.
class TFibonacciTool;

// The order must match the names in TFibonacciStyleType.
enum TFibonacciStyle { fsArc, fsFan, fsRetracement };
extern const TEnumType TFibonacciStyleType;

// One level: a percentage and the pen its line is drawn with.
class TFibonacciItem : public TCollectionItem {
    DUZ_CLASS(TFibonacciItem)
    DUZ_PUBLISH
public:
    explicit TFibonacciItem(TCollection* Collection = nullptr);
    ~TFibonacciItem() override;
    void Assign(const TPersistent* Source) override;
    TDuzPen* Pen() const { return FPen.get(); }
    void SetPen(const TDuzPen* Value);
    double Value() const { return FValue; }
    void SetValue(double Value);
    TFibonacciTool* Tool() const;

private:
    void Changed();
    std::unique_ptr<TDuzPen> FPen;
    double FValue = 0;
};

class TFibonacciLevels : public TOwnedCollection {
    DUZ_CLASS(TFibonacciLevels)
public:
    explicit TFibonacciLevels(TFibonacciTool* AOwner = nullptr);
    // The index must lie within Count, and the cast relies on the collection holding
    // TFibonacciItem objects only.
    TFibonacciItem* Get(int Index) const { return static_cast<TFibonacciItem*>(Items(Index)); }
    // Assigns into the item at that index, so the item itself stays in place and the list keeps
    // its length.
    void Put(int Index, const TFibonacciItem* Value) { Get(Index)->Assign(Value); }
    TFibonacciItem* AddLevel(double Value);
    // Null when the collection was made without a tool.
    TFibonacciTool* ITool() const;
};

class TFibonacciTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TFibonacciTool)
    DUZ_PUBLISH
public:
    explicit TFibonacciTool(TComponent* AOwner = nullptr);
    ~TFibonacciTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TFibonacciEditor"); }

    TFibonacciStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TFibonacciStyle Value);
    double EndX() const { return FEndX; }
    void SetEndX(double Value) { SetDoubleProperty(FEndX, Value); }
    double EndY() const { return FEndY; }
    void SetEndY(double Value) { SetDoubleProperty(FEndY, Value); }
    int LabelsAngle() const { return FLabelsAngle; }
    void SetLabelsAngle(int Value) { SetIntegerProperty(FLabelsAngle, Value); }
    TDuzFont* LabelsFont() const { return FLabelsFont.get(); }
    void SetLabelsFont(const TDuzFont* Value);
    TFibonacciLevels* Levels() const { return FLevels.get(); }
    void SetLevels(const TFibonacciLevels* Value);
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool Value) { SetBooleanProperty(FShowLabels, Value); }
    double StartX() const { return FStartX; }
    void SetStartX(double Value) { SetDoubleProperty(FStartX, Value); }
    double StartY() const { return FStartY; }
    void SetStartY(double Value) { SetDoubleProperty(FStartY, Value); }
    TDuzPen* TrendPen() const { return FTrendPen.get(); }
    void SetTrendPen(const TDuzPen* Value);

    void CreateDefaultLevels();
    TPoint AxisPoint(double X, double Y) const;
    double Radius() const;
    void ClipDrawingRegion();
    // Uses ISp, so it gives a proper result only after Draw has set the anchor for the current
    // style.
    void DrawLevel(int Index);
    // A level's value changed.
    void LevelChanged() { Repaint(); }

private:
    void Draw();
    void DrawLabel(const TPoint& P, double Value, bool Rotated);
    TFibonacciStyle FDrawStyle = fsArc;
    // In axis values, not pixels.
    double FEndX = 0, FEndY = 0, FStartX = 0, FStartY = 0;
    int FLabelsAngle = 90;
    std::unique_ptr<TDuzFont> FLabelsFont;
    std::unique_ptr<TFibonacciLevels> FLevels;
    bool FShowLabels = true;
    std::unique_ptr<TDuzPen> FTrendPen;
    // In pixels: the end point for arcs, the start point for the other styles. Valid for the
    // drawing in progress only.
    TPoint ISp{-1, -1};
};

}  // namespace duz

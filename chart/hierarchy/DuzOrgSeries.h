// Hierarchical series: every value is a node with a text (its label) and the index of its
// superior (its X value, -1 for a root), drawn as a text box. The organisation chart lays
// the nodes out in rows joined by connector lines; the tree map (DuzTreeMapSeries) tiles
// them as nested rectangles.
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Titles.h"

#include <memory>
#include <vector>

namespace duz {

class TCustomOrgSeries;

// A node's box format: a text shape whose position the layout sets and whose text the
// node supplies.
class TOrgShape : public TTextShape {
    DUZ_CLASS(TOrgShape)
    DUZ_PUBLISH
public:
    explicit TOrgShape(TCustomDuzPanel* AOwner = nullptr);
    TCustomOrgSeries* IOwner = nullptr;
    void Repaint() override;
    void Assign(const TPersistent* Source) override;
    // Style and corner size at once, for a series whose nodes start otherwise: a chart file
    // leaves out only the values the format starts with.
    void SetDefaults(TChartObjectShapeStyle AStyle, int ARoundSize);
    TChartObjectShapeStyle DefaultShapeStyle = fosRectangle;
    int DefaultRoundSize = 16;
};

class TOrgItem : public TCollectionItem {
    DUZ_CLASS(TOrgItem)
    DUZ_PUBLISH
public:
    explicit TOrgItem(TCollection* Collection = nullptr);
    ~TOrgItem() override;
    void Assign(const TPersistent* Source) override;

    TCustomOrgSeries* Series() const;
    // The own format, else the series' one.
    TOrgShape* ActiveFormat() const;
    bool HasFormat() const { return FFormat != nullptr; }
    // Reading creates the own format (a copy of the series' format).
    TOrgShape* Format();
    void SetFormat(const TOrgShape* Value);
    void RemoveFormat();

    int Height() const { return ShapeBounds.Bottom - ShapeBounds.Top; }
    void SetHeight(int Value);
    int Width() const { return ShapeBounds.Right - ShapeBounds.Left; }
    void SetWidth(int Value);
    int Superior() const;
    void SetSuperior(int Value);
    QString Text() const;
    void SetText(const QString& Value);

    // The superior's item (none for a root or a superior outside the values).
    TOrgItem* Parent() const;
    // Ancestors up to a root; a cycle of superiors stops where it closes.
    int Level() const;
    TOrgItem* AddChild(const QString& AText);
    TOrgItem* AddBrother(const QString& AText);

    int NumTextLines = 0;
    TRect ShapeBounds{0, 0, 0, 0};

private:
    std::unique_ptr<TOrgShape> FFormat;
};

class TOrgItemCollection : public TOwnedCollection {
    DUZ_CLASS(TOrgItemCollection)
public:
    explicit TOrgItemCollection(TCustomOrgSeries* AOwner = nullptr);
    TOrgItem* Get(int Index) const { return static_cast<TOrgItem*>(Items(Index)); }
    void Put(int Index, const TOrgItem* Value) { Get(Index)->Assign(Value); }
    TCustomOrgSeries* Series() const { return ISeries; }

private:
    TCustomOrgSeries* ISeries;
};

class TSpacing : public TPersistent {
    DUZ_CLASS(TSpacing)
    DUZ_PUBLISH
public:
    explicit TSpacing(TCustomOrgSeries* ASeries = nullptr, int AHorizontal = 8, int AVertical = 16)
        : ISeries(ASeries), FHorizontal(AHorizontal), FVertical(AVertical), IDefaultHorizontal(AHorizontal),
          IDefaultVertical(AVertical)
    {
    }
    void Assign(const TPersistent* Source) override;
    // Gaps and defaults at once, for a series whose own gaps differ: a chart file leaves out
    // only the gaps this series starts with.
    void SetDefaults(int AHorizontal, int AVertical);
    bool HorizontalStored() const { return FHorizontal != IDefaultHorizontal; }
    bool VerticalStored() const { return FVertical != IDefaultVertical; }
    int Horizontal() const { return FHorizontal; }
    void SetHorizontal(int Value);
    int Vertical() const { return FVertical; }
    void SetVertical(int Value);

private:
    TCustomOrgSeries* ISeries;
    int FHorizontal, FVertical;
    int IDefaultHorizontal, IDefaultVertical;
};

// The children of every node, in index order, made in one pass over the values: the
// drawing asks for children, counts and levels through it instead of scanning all values
// per question.
struct TOrgTree {
    std::vector<std::vector<int>> Children;  // per node, visible children
    std::vector<int> Roots;                  // visible roots
    std::vector<int> AllChildCount;          // per node, children visible or not
};

class TCustomOrgSeries : public TChartSeries {
    DUZ_CLASS(TCustomOrgSeries)
public:
    explicit TCustomOrgSeries(TComponent* AOwner = nullptr);
    ~TCustomOrgSeries() override;

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TOrgSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    TOrgShape* Format() const { return FDefault.get(); }
    void SetFormat(const TOrgShape* Value);
    TOrgItemCollection* Items() const { return FNodes.get(); }
    void SetItems(const TOrgItemCollection* Value);
    TOrgItem* Item(int Index) const { return FNodes->Get(Index); }
    TSpacing* Spacing() const { return FSpacing.get(); }
    void SetSpacing(const TSpacing* Value);

    // A node under ASuperior; the series' value adding stays reachable beside it.
    using TChartSeries::Add;
    int Add(const QString& AText, int ASuperior);
    int AddXY(double AXValue, double AYValue, const QString& ALabel = {}, TColor AColor = clDuzColor) override;
    // Deletes the node with its whole subtree.
    void Delete(int ValueIndex) override;
    using TChartSeries::Delete;
    void ClearLists() override;
    void SwapValueIndex(int A, int B) override;

    // The nodes with superior Parent, in index order (only those shown with VisibleOnly).
    virtual std::vector<int> GetChilds(int Parent, bool VisibleOnly) const;
    int MaxLevels() const;
    int FirstChild(int ValueIndex) const;
    // The nodes that count: items and values in step.
    int NodeCount() const { return std::min(FNodes->Count(), Count()); }
    int SuperiorOf(int ValueIndex) const;
    bool NodeVisible(int ValueIndex) const;
    TOrgTree BuildTree() const;

    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    bool CheckMouse(int X, int Y) override;
    bool UseAxis() const override { return false; }
    bool IsValidSourceOf(const TChartSeries* Value) const override;
    void AutoSizeNodes();

protected:
    void Loaded() override;
    // Draws node i's box with its active format (its text and line count for the time).
    void DrawNode(int ValueIndex, TColor AColor = clDuzColor);

private:
    std::unique_ptr<TOrgShape> FDefault;
    std::unique_ptr<TOrgItemCollection> FNodes;
    std::unique_ptr<TSpacing> FSpacing;
};

enum TOrgLineStyle { lsSquared, lsDiagonal };
extern const TEnumType TOrgLineStyleType;

class TOrgSeries : public TCustomOrgSeries {
    DUZ_CLASS(TOrgSeries)
    DUZ_PUBLISH
public:
    explicit TOrgSeries(TComponent* AOwner = nullptr);
    void AssignFormatting(const TChartSeries* Source) override;

    TOrgLineStyle LineStyle() const { return FLineStyle; }
    void SetLineStyle(TOrgLineStyle Value);

    void DrawAllValues() override;
    int NumSampleValues() const override { return 6; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    // "Normal", "Lines", "Transparency".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TOrgSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    void DrawRow(const TOrgTree& Tree, const std::vector<int>& Row, int CenterX, int TopY);
    void Line(int X0, int Y0, int X1, int Y1);
    TOrgLineStyle FLineStyle = lsSquared;
};

void RegisterDuzOrgSeriesUnit();
void UnRegisterDuzOrgSeriesUnit();

}  // namespace duz

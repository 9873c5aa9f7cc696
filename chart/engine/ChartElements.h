// What lives in a chart and can be switched on and off (series, tools, animations), the
// common part of all series, and the selection and hover of an element.
#pragma once

#include "chart/engine/TextShape.h"

#include <memory>
#include <vector>

namespace duz {


class TChartSeries;

// Base of what a chart can switch on and off. It owns its brush and pen but not its parent, and it
// can exist without one.
class TCustomChartElement : public TComponent {
    DUZ_CLASS(TCustomChartElement)
    DUZ_PUBLISH
public:
    explicit TCustomChartElement(TComponent* AOwner = nullptr);
    ~TCustomChartElement() override;
    void Assign(const TPersistent* Source) override;

    bool Active() const { return FActive; }
    virtual void SetActive(bool Value);
    bool Visible() const { return Active(); }
    // Goes through the virtual SetActive, so an override such as the series' broadcast also
    // applies here. Visible and Active are one and the same flag.
    void SetVisible(bool Value) { SetActive(Value); }
    TDuzBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TDuzBrush* Value);
    TDuzPen* Pen() const { return FPen.get(); }
    virtual void SetPen(const TDuzPen* Value);
    // Assign does not copy this flag, nor DontSerialize or IInternalUse; the target keeps its own.
    bool ShowInEditor = true;
    // Not owned: the element never frees it.
    TObject* TagObject = nullptr;
    bool DontSerialize = false;
    bool IInternalUse = false;

    // The chart the element belongs to. Set with the chart itself (an axis panel).
    TCustomAxisPanel* ParentChart() const { return FParent ? FParent->AsAxisPanel() : nullptr; }
    // The panel as it was set, while ParentChart() gives it as an axis panel. Both can be null.
    TCustomDuzPanel* ParentPanel() const { return FParent; }
    virtual void SetParentChart(TCustomDuzPanel* Value);

    // Called when the brush or pen changes. An override that does not call this version must
    // repaint by itself.
    virtual void CanvasChanged(TObject* Sender) { Repaint(); }
    virtual QString GetEditorClass() const { return {}; }
    QString EditorClass() const { return GetEditorClass(); }
    void Repaint();

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    // True even while GetParentComponent() returns null.
    bool HasParent() const override { return true; }

    // Store and repaint only on a real change.
    void SetBooleanProperty(bool& Variable, bool Value);
    void SetColorProperty(TColor& Variable, TColor Value);
    void SetIntegerProperty(int& Variable, int Value);
    void SetStringProperty(QString& Variable, const QString& Value);
    void SetDoubleProperty(double& Variable, double Value);
    void SetSingleProperty(float& Variable, float Value);

protected:
    // Returns a new pen that the caller must own. It is not virtual, and the constructor uses it
    // to fill FPen.
    TDuzPen* CreateChartPen();
    TNotifyEvent ChangeHandler();
    bool FActive = true;
    // Not owned; Removed() clears it for a series.
    TCustomDuzPanel* FParent = nullptr;

private:
    std::unique_ptr<TDuzBrush> FBrush;
    std::unique_ptr<TDuzPen> FPen;
};

class TSeriesLegend : public TCustomTextShape {
    DUZ_CLASS(TSeriesLegend)
    DUZ_PUBLISH
public:
    using TCustomTextShape::TCustomTextShape;
};

// Bits to be combined in one TChartSeriesStyle. They add up to 63, the mask used in
// DefineProperties, so a further flag of 64 would be lost in streaming unless the mask grows with
// it.
enum TChartSeriesStyleFlag : unsigned {
    tssIsTemplate = 1, tssDenyChangeType = 2, tssDenyDelete = 4, tssDenyClone = 8, tssIsPersistent = 16,
    tssHideDataSource = 32
};
using TChartSeriesStyle = unsigned;

class TChartAxis;

class TCustomChartSeries : public TCustomChartElement {
    DUZ_CLASS(TCustomChartSeries)
public:
    explicit TCustomChartSeries(TComponent* AOwner = nullptr);
    ~TCustomChartSeries() override;
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    void SetActive(bool Value) override;

    QString Identifier;
    TChartSeriesStyle Style = 0;
    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    int SeriesIndex() const;
    TSeriesLegend* Legend();  // created on first read
    // Tests for a legend without making one, which a call to Legend() would do.
    bool HasLegend() const { return FLegend != nullptr; }
    void SetLegend(const TSeriesLegend* Value);
    QString LegendTitle() const;
    void SetLegendTitle(const QString& Value);
    bool ShowInLegend() const;
    void SetShowInLegend(bool Value);
    bool SameClass(const TCustomChartSeries* Series) const;
    void RepaintDesigner();

    // The defaults ask for no margin and overwrite whatever the caller passed in, whereas
    // RecalcAxisMargins leaves its rectangle untouched.
    virtual void CalcHorizMargins(int& LeftMargin, int& RightMargin) { LeftMargin = RightMargin = 0; }
    virtual void CalcVerticalMargins(int& TopMargin, int& BottomMargin) { TopMargin = BottomMargin = 0; }
    virtual void DoBeforeDrawChart() {}
    virtual void Added();
    // By default passes the choice on to the whole panel, so it affects the other series there as
    // well.
    virtual void GalleryChanged3D(bool Is3D);
    virtual void RecalcAxisMargins(TChartAxis* Axis, TRect& R, bool InOut) {}
    virtual void Removed();

private:
    QString FTitle;
    // Null until Legend() is first called, which the legend setters do. While null, the legend
    // title reads as empty and the series as shown in the legend.
    std::unique_ptr<TSeriesLegend> FLegend;
};

class TDuzHover : public TCustomTextShape {
    DUZ_CLASS(TDuzHover)
    DUZ_PUBLISH
public:
    explicit TDuzHover(TCustomDuzPanel* AOwner = nullptr);
};

// Selection and hover highlighting of an element (a chart element, a shape or a panel).
class TDuzSelected : public TCustomTextShape {
    DUZ_CLASS(TDuzSelected)
    DUZ_PUBLISH
public:
    explicit TDuzSelected(TCustomDuzPanel* AOwner = nullptr);
    // The result belongs to the caller.
    static TDuzSelected* CreateChart(TObject* AElement, TCustomDuzPanel* APanel);
    ~TDuzSelected() override;
    void Assign(const TPersistent* Source) override;

    TDuzHover* Hover() const { return FHover.get(); }
    void SetHover(const TDuzHover* Value);
    int HoverIndex() const { return FHoverIndex; }
    void SetHoverIndex(int Value);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // Not owned, and not changed by Assign, so a copied selection keeps repainting its own
    // element.
    TObject* IElement = nullptr;

private:
    void RepaintElement();
    // Made in the constructor and never released before destruction, so the methods use it without
    // a null test.
    std::unique_ptr<TDuzHover> FHover;
    // Both indexes start at -1, so setting index 0 for the first time counts as a change.
    int FHoverIndex = -1;
    int FItemIndex = -1;
};

}  // namespace duz

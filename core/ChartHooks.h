// The histogram series of the main window, created through a factory that the chart
// layer installs. Until it does, each series is a placeholder that records what was drawn
// on it, so the program and its tests can run without the chart library.
#pragma once
#include "platform/ui/Color.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TComponent;
class TControl;

// What the program asks of a histogram series: one bar per point added.
class IHistogramSeries {
public:
    virtual ~IHistogramSeries() = default;
    virtual QString Name() const = 0;
    // Removes all points.
    virtual void Clear() = 0;
    // Appends one point with its label and colour; returns its index.
    virtual int AddY(double value, const QString& label, TColor color) = 0;
    // Called once all points of a fill are in: series computed from this one (an average,
    // a sum) follow the new points, which single additions do not recalculate.
    virtual void Filled() {}
    // Attaches the series to a chart (null: to none).
    virtual void SetParentChart(TControl* chart) = 0;
    virtual int Count() const = 0;
};

// The placeholder: keeps the points and the chart it was attached to.
class RecordedHistogramSeries : public IHistogramSeries {
public:
    struct Point {
        double value = 0;
        QString label;
        TColor color = 0;
    };

    explicit RecordedHistogramSeries(QString name) : name_(std::move(name)) {}
    QString Name() const override { return name_; }
    void Clear() override;
    int AddY(double value, const QString& label, TColor color) override;
    void SetParentChart(TControl* chart) override { parentChart_ = chart; }
    int Count() const override { return int(points_.size()); }
    void Filled() override { pointsWhenFilled_ = Count(); }

    const std::vector<Point>& Points() const { return points_; }
    // How many points the series had when told it was filled; -1 when not told since
    // the last Clear.
    int PointsWhenFilled() const { return pointsWhenFilled_; }
    TControl* ParentChart() const { return parentChart_; }
    int ClearCount() const { return clearCount_; }

private:
    QString name_;
    std::vector<Point> points_;
    TControl* parentChart_ = nullptr;
    int clearCount_ = 0;
    int pointsWhenFilled_ = -1;
};

// Makes a histogram series owned (in the chart library's sense) by `owner`.
using HistogramSeriesFactory =
    std::function<std::unique_ptr<IHistogramSeries>(TComponent* owner, const QString& name)>;

// Installs the factory; an empty one restores the placeholder. Returns the previous one.
HistogramSeriesFactory SetHistogramSeriesFactory(HistogramSeriesFactory factory);
std::unique_ptr<IHistogramSeries> NewHistogramSeries(TComponent* owner, const QString& name);

// The thirteen shared series of the main window. The pointers may be redirected (the
// raw-data window puts its own small-chart series into Serie10); the series made by
// CreateMainSeries stay owned here whatever the pointers say.
struct MainHistogramSeries {
    IHistogramSeries *Serie1 = nullptr, *Serie2 = nullptr, *Serie3 = nullptr, *Serie4 = nullptr,
                     *Serie5 = nullptr, *Serie6 = nullptr, *Serie7 = nullptr, *Serie8 = nullptr,
                     *Serie9 = nullptr, *Serie10 = nullptr;
    IHistogramSeries *SerieA = nullptr, *SerieD = nullptr, *SerieG = nullptr;
};
MainHistogramSeries& MainSeries();

// Creates the thirteen series in the order Serie1 .. Serie10, SerieA, SerieD, SerieG
// (replacing any made before).
void CreateMainSeries(TComponent* owner);
// Destroys them and clears the pointers.
void DestroyMainSeries();

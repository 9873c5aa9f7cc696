// Charts for the chart file and export tests: the chart libraries started once, a small
// chart (two series, a custom axis, a tool) and a rich one (a series of every registered
// class with points, a function, custom axes, tools and an animation), and the chart's
// bytes as a file holds them.
#pragma once

#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <set>

class QIODevice;

namespace duz::iotest {

// An animation of the tests (the program registers none of its own yet).
class TTestAnimation : public TDuzCustomAnimation {
    DUZ_CLASS(TTestAnimation)
    DUZ_PUBLISH
public:
    using TDuzCustomAnimation::TDuzCustomAnimation;
    void Play() override {}
    int Speed() const { return FSpeed; }
    void SetSpeed(int Value) { FSpeed = Value; }

private:
    int FSpeed = 10;
};

// Drawing layer, engine, series, tools and this library, and the test animation.
void StartChartIO();

std::unique_ptr<TChart> NewChart();
// Two line series (the second with X values, labels and colours), a custom axis the
// second uses, an annotation tool.
std::unique_ptr<TChart> SmallChart();
// One series of every registered series class, with points; a function child; two
// custom axes; an annotation and a cursor tool; an animation; a series left out of
// files (DontSerialize).
std::unique_ptr<TChart> RichChart();

QByteArray SaveBytes(TCustomChart* Chart, bool IncludeData = true, bool Text = false);
// In passed through a converter of streams (QIODevice& in, QIODevice& out).
QByteArray Convert(const QByteArray& In, void (*Converter)(QIODevice&, QIODevice&));

// The chart's file in text form, for comparisons whose failures show a readable difference.
std::string TextOf(TCustomChart* Chart);
void LoadBytes(TCustomChart* Chart, const QByteArray& Bytes);

// The extra library's series, gauges and tools for the time of a test: the other tests
// of this suite build their charts from the classes registered without it. Its shut-down
// keeps some of its series and functions registered, so the registries are put back as
// they were.
class ExtraLibraryScope {
public:
    ExtraLibraryScope();
    ~ExtraLibraryScope();
    ExtraLibraryScope(const ExtraLibraryScope&) = delete;
    ExtraLibraryScope& operator=(const ExtraLibraryScope&) = delete;

private:
    bool mine_ = false;
    std::set<const TClassInfo*> seriesBefore_, functionsBefore_, toolsBefore_;
};

}  // namespace duz::iotest

// Copying a series' formatting along the paths the chart takes (a call through the series
// base, `Assign`, a theme's series look given to a new series), for a table of series
// classes that carry settings of their own in that copy.
#pragma once

#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace duz::charttest {

// One series class: how to make one, how to move some of its own formatting away from
// the defaults, and whether a series shows those settings.
struct FormattingCase {
    const char* Name;
    std::function<TChartSeries*(TComponent*)> Make;
    std::function<void(TChartSeries&)> Mark;
    std::function<bool(const TChartSeries&)> Marked;
};

template <class T>
FormattingCase FormattingRow(const char* Name, void (*Mark)(T&), bool (*Marked)(const T&))
{
    return {Name, [](TComponent* Owner) -> TChartSeries* { return new T(Owner); },
            [Mark](TChartSeries& S) { Mark(static_cast<T&>(S)); },
            [Marked](const TChartSeries& S) { return Marked(static_cast<const T&>(S)); }};
}

enum class TFormattingPath { BaseCall, Assign, Theme };

// A setting of the series base, to see that the inherited copy ran too.
inline const QString kCopiedValueFormat = QStringLiteral("0.0##");

inline TChartSeries* AttachNew(const FormattingCase& Case, TCustomAxisPanel& Chart)
{
    TChartSeries* s = Case.Make(&Chart);
    s->SetParentChart(&Chart);
    return s;
}

// A new series of the case's class on Chart that took, along Path, the formatting of a
// marked series of its class.
inline TChartSeries* CopiedFormatting(const FormattingCase& Case, TFormattingPath Path, TChart& Chart)
{
    TCustomAxisPanel* home = &Chart;
    if (Path == TFormattingPath::Theme) {
        Chart.Theme = std::make_unique<TChart>();
        home = static_cast<TChart*>(Chart.Theme.get());
    }
    TChartSeries* source = AttachNew(Case, *home);
    Case.Mark(*source);
    source->SetValueFormat(kCopiedValueFormat);
    TChartSeries* target = AttachNew(Case, Chart);
    if (Path == TFormattingPath::BaseCall)
        target->AssignFormatting(source);
    else if (Path == TFormattingPath::Assign)
        target->Assign(source);
    return target;
}

inline void ExpectEachClassTakesItsFormatting(const std::vector<FormattingCase>& Cases)
{
    const struct {
        const char* Name;
        TFormattingPath Path;
    } paths[] = {{"through the series base", TFormattingPath::BaseCall},
                 {"through Assign", TFormattingPath::Assign},
                 {"from the theme", TFormattingPath::Theme}};
    for (const auto& path : paths)
        for (const FormattingCase& c : Cases) {
            SCOPED_TRACE(std::string(c.Name) + " " + path.Name);
            EnsureChartEnvironment();
            TChart chart;
            TChartSeries* s = CopiedFormatting(c, path.Path, chart);
            EXPECT_TRUE(c.Marked(*s)) << "the class's own settings";
            EXPECT_EQ(s->ValueFormat(), kCopiedValueFormat) << "the series base's settings";
        }
}

// From a series of another class only the base settings come over; the class's own stay.
inline void ExpectAnotherClassGivesOnlyBaseSettings(const std::vector<FormattingCase>& Cases)
{
    for (const FormattingCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        EnsureChartEnvironment();
        TChart chart;
        auto* plain = new TChartSeries(&chart);
        plain->SetParentChart(&chart);
        plain->SetValueFormat(kCopiedValueFormat);
        TChartSeries* s = AttachNew(c, chart);
        s->AssignFormatting(plain);
        EXPECT_FALSE(c.Marked(*s));
        EXPECT_EQ(s->ValueFormat(), kCopiedValueFormat);
    }
}

}  // namespace duz::charttest

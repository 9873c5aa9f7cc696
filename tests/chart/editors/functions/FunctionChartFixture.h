// The chart owned by "Form1" that the function editors edit, with the editors registered:
// a line series "Source" holding the fixture's values and an empty line series "Target".
#pragma once

#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/Chart.h"
#include "chart/series/LineSeries.h"

#include <initializer_list>
#include <vector>

namespace editortest {

class FunctionChartFixture : public EditorsFixture {
protected:
    explicit FunctionChartFixture(std::initializer_list<double> SourceValues) : sourceValues_(SourceValues) {}
    void SetUp() override
    {
        EditorsFixture::SetUp();
        duz::RegisterDuzEditors();
        owner_.SetName(QStringLiteral("Form1"));
        chart_ = new duz::TChart(&owner_);
        source_ = AddLine("Source");
        for (double v : sourceValues_)
            source_->Add(v);
        target_ = AddLine("Target");
    }
    duz::TLineSeries* AddLine(const char* Name)
    {
        auto* s = new duz::TLineSeries(&owner_);
        s->SetName(QString::fromLatin1(Name));
        s->SetParentChart(chart_);
        return s;
    }

    duz::TComponent owner_{nullptr};
    duz::TChart* chart_ = nullptr;
    duz::TLineSeries* source_ = nullptr;
    duz::TLineSeries* target_ = nullptr;

private:
    std::vector<double> sourceValues_;
};

}  // namespace editortest

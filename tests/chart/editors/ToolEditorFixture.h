// The chart "Chart1" owned by "Form1" that the tools and animations pages edit, with the
// tools library and the editors registered; and on it a line series "Sales" and an unnamed
// bar series, with a host panel in which the tool editor forms are embedded as the chart
// editor's tools page embeds them.
#pragma once

#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/engine/Chart.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ExtControls.h"

#include <memory>

namespace editortest {

using namespace duz;

class ToolChartFixture : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        editortest::EnsureToolsLibrary();
        RegisterDuzEditors();
        owner_.SetName(QStringLiteral("Form1"));
        chart_ = new TChart(&owner_);
        chart_->SetName(QStringLiteral("Chart1"));
    }

    duz::TComponent owner_{nullptr};
    TChart* chart_ = nullptr;
};

// The chart with a line series of ten points, for the pages that list its tools.
class ToolPageFixture : public ToolChartFixture {
protected:
    void SetUp() override
    {
        ToolChartFixture::SetUp();
        auto* line = new TLineSeries(&owner_);
        line->SetParentChart(chart_);
        line->FillSampleValues(10);
    }
    template <class T>
    T* AddTool(const char* Name)
    {
        auto* tool = new T(&owner_);
        tool->SetName(QString::fromLatin1(Name));
        tool->SetParentChart(chart_);
        return tool;
    }
    // The page of class P shown on the chart.
    template <class P>
    std::unique_ptr<P> OpenPage()
    {
        auto page = std::make_unique<P>(nullptr);
        page->SetTag(ObjectToTag(chart_));
        page->Show();
        return page;
    }
};

class ToolEditors : public ToolChartFixture {
protected:
    void SetUp() override
    {
        ToolChartFixture::SetUp();
        line_ = AddSeries<TLineSeries>("Line1", "Sales");
        bar_ = AddSeries<TBarSeries>("Bar1", "");
        host_.SetClientWidth(440);
        host_.SetClientHeight(340);
        panel_ = MakeCtl<::TPanel>(&host_, &host_, "Panel1", 0, 0, 440, 340);
        panel_->SetAlign(alClient);
        host_.Show();
    }
    void TearDown() override
    {
        host_.Hide();
        EditorsFixture::TearDown();
    }
    template <class S>
    S* AddSeries(const char* Name, const char* Title)
    {
        auto* s = new S(&owner_);
        s->SetName(QString::fromLatin1(Name));
        s->SetTitle(QString::fromLatin1(Title));
        s->SetParentChart(chart_);
        for (double v : {3.0, 5.0, 2.0, 8.0, 6.0})
            s->Add(v);
        return s;
    }
    template <class T>
    T* AddTool()
    {
        auto* tool = new T(&owner_);
        tool->SetParentChart(chart_);
        return tool;
    }
    // The form embedded in the host with the tool in its Tag, as the tools page does it.
    template <class F>
    F* Open(duz::TObject* Tool)
    {
        auto* form = new F(&host_);
        form->SetAlign(alClient);
        AddFormTo(form, panel_, Tool);
        return form;
    }

    TLineSeries* line_ = nullptr;
    TBarSeries* bar_ = nullptr;
    ::TForm host_{nullptr};
    ::TPanel* panel_ = nullptr;
};

}  // namespace editortest

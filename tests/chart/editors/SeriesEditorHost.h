// A stand-in for the series page: a shown form with a page control whose "Format" tab
// receives the series' own editor (by the name the series returns), so that the editors'
// extra pages land beside it as on the real page.
#pragma once

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "platform/ui/ComControls.h"

#include <memory>

namespace editortest {

class SeriesEditorHost {
public:
    SeriesEditorHost()
    {
        host_ = std::make_unique<TForm>(nullptr);
        host_->SetClientWidth(460);
        host_->SetClientHeight(340);
        Pages = duz::MakeCtl<TPageControl>(host_.get(), host_.get(), "PageSeries", 0, 0, 460, 340);
        Pages->SetAlign(alClient);
        Format = duz::MakeSheet(host_.get(), Pages, "TheTabSheet", "Format");
        host_->Show();
    }
    // The series' editor embedded on the Format tab (nullptr when none is registered).
    template <class F>
    F* Embed(duz::TChartSeries* Series)
    {
        TForm* form = duz::DuzCreateEditorForm(Series->GetEditorClass(), host_.get(), Series);
        if (!form)
            return nullptr;
        form->SetAlign(alClient);
        duz::AddFormTo(form, Format, Series);
        return dynamic_cast<F*>(form);
    }
    // The extra page of that caption, or nullptr.
    TTabSheet* Page(const QString& Caption) const
    {
        for (int i = 0; i < Pages->PageCount(); ++i)
            if (Pages->Pages(i)->Caption() == Caption)
                return Pages->Pages(i);
        return nullptr;
    }
    TForm* Host() const { return host_.get(); }

    TPageControl* Pages = nullptr;
    TTabSheet* Format = nullptr;

private:
    std::unique_ptr<TForm> host_;
};

// The editors registered, with a chart and a host for each test.
class SeriesEditorsFixture : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        duz::RegisterDuzEditors();
    }
    // A series of class S in the chart, with sample points.
    template <class S>
    S* AddSeries(int Points = 6)
    {
        auto* series = new S(&chart_);
        series->SetParentChart(&chart_);
        series->FillSampleValues(Points);
        return series;
    }
    duz::TChart chart_;
    SeriesEditorHost host_;
};

}  // namespace editortest

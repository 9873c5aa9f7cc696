// The series page, shown, with the series' own editor (by the name the series returns)
// put on its "Format" tab by hand, so that the editors' extra pages land beside it as in
// the chart editor.
#pragma once

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/shell/SeriesPage.h"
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
        host_ = std::make_unique<duz::TFormDuzSeries>(nullptr);
        host_->SetClientWidth(460);
        host_->SetClientHeight(380);
        Pages = host_->PageSeries;
        Format = host_->TheTabSheet;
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
    std::unique_ptr<duz::TFormDuzSeries> host_;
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

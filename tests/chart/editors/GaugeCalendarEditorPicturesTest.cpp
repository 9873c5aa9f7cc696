// The gauge, calendar and tag cloud editors on screen (offscreen platform), embedded as on
// the series page: each tab looked at for blank buttons and cut texts, and saved as a
// picture for a person to look at.
#include "chart/editors/CalendarEditor.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/GaugeEditors.h"
#include "chart/editors/GaugeSeriesEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/TagCloudEditor.h"
#include "chart/engine/Chart.h"
#include "chart/extra/DuzCalendar.h"
#include "chart/extra/DuzCircularGauge.h"
#include "chart/extra/DuzGauges.h"
#include "chart/extra/DuzKnobGauge.h"
#include "chart/extra/DuzLinearGauge.h"
#include "chart/extra/DuzNumericGauge.h"
#include "chart/extra/DuzTagCloud.h"
#include "platform/ui/ComControls.h"

#include <functional>
#include <vector>

namespace gaugecalendareditorpicturestest {
using namespace duz;

class GaugeCalendarEditorPictures : public editortest::PeersFixture, public editortest::EditorLook {
protected:
    GaugeCalendarEditorPictures() { Prefix = QStringLiteral("serieseditor-"); }

    // Every tab of the host, and every tab of the editor's own page control while the
    // Format tab is in front; then every tab of each inner page control (shown through
    // the tab of the own page control that holds it).
    template <class S, class F>
    void LookAtEditor(const QString& Name, const std::function<::TPageControl*(F*)>& Own,
                      const std::function<std::vector<::TPageControl*>(F*)>& Inner = {})
    {
        auto* series = new S(&chart_);
        series->SetParentChart(&chart_);
        series->FillSampleValues(8);
        editortest::SeriesEditorHost host;
        F* editor = host.Embed<F>(series);
        ASSERT_NE(editor, nullptr) << Name.toStdString();
        ShowWithPeers(host.Host());
        for (int h = 0; h < host.Pages->PageCount(); ++h) {
            host.Pages->SelectPageByUser(host.Pages->Pages(h));
            if (h == 0)
                LookAtPages(host.Host(), Own(editor), Name);
            else
                Look(host.Host(), QStringLiteral("%1-page%2").arg(Name).arg(h));
        }
        SaveSheet(Name);
        if (!Inner)
            return;
        host.Pages->SelectPageByUser(host.Pages->Pages(0));
        int n = 0;
        for (::TPageControl* inner : Inner(editor)) {
            auto* sheet = dynamic_cast<::TTabSheet*>(inner->Parent());
            ASSERT_NE(sheet, nullptr);
            Own(editor)->SelectPageByUser(sheet);
            LookAtPages(host.Host(), inner, QStringLiteral("%1-inner%2").arg(Name).arg(n++));
        }
        SaveSheet(Name + QStringLiteral("-inner"));
    }

    TChart chart_;
};

TEST_F(GaugeCalendarEditorPictures, CalendarAndTagCloud)
{
    LookAtEditor<TCalendarSeries, TCalendarSeriesEditor>(QStringLiteral("calendar"),
                                                         [](TCalendarSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TTagCloudSeries, TTagCloudEditor>(QStringLiteral("tagcloud"),
                                                   [](TTagCloudEditor* e) { return e->PageControl1; });
}

TEST_F(GaugeCalendarEditorPictures, ClassicGauge)
{
    LookAtEditor<TGaugeSeries, TGaugeSeriesEditor>(QStringLiteral("gauge"),
                                                   [](TGaugeSeriesEditor* e) { return e->PageControl1; });
}

TEST_F(GaugeCalendarEditorPictures, NewerGauges)
{
    LookAtEditor<TNumericGauge, TNumericGaugeEditor>(QStringLiteral("numericgauge"),
                                                     [](TNumericGaugeEditor* e) { return e->PageControl1; });
    LookAtEditor<TLinearGauge, TLinearGaugeEditor>(
        QStringLiteral("lineargauge"), [](TLinearGaugeEditor* e) { return e->PageControl1; },
        [](TLinearGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageOptions, e->PageAxis}; });
    LookAtEditor<TCircularGauge, TCircularGaugeEditor>(
        QStringLiteral("circulargauge"), [](TCircularGaugeEditor* e) { return e->PageControl1; },
        [](TCircularGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageOptions}; });
    LookAtEditor<TClockGauge, TCircularGaugeEditor>(QStringLiteral("clockgauge"),
                                                    [](TCircularGaugeEditor* e) { return e->PageControl1; });
    LookAtEditor<TKnobGauge, TKnobGaugeEditor>(
        QStringLiteral("knobgauge"), [](TKnobGaugeEditor* e) { return e->PageControl1; },
        [](TKnobGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageKnob}; });
}

}  // namespace gaugecalendareditorpicturestest

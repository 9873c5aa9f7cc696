// The gauge, calendar and tag cloud editors on screen (offscreen platform), embedded as on
// the series page: each tab looked at for blank buttons and cut texts, and saved as a
// picture for a person to look at.
#include "chart/editors/CalendarEditor.h"
#include "chart/editors/GaugeEditors.h"
#include "chart/editors/GaugeSeriesEditor.h"
#include "chart/editors/SeriesEditorPictures.h"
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

using GaugeCalendarEditorPictures = editortest::SeriesEditorPictures;

// Both series give their editor's single page control and no further ones. The getter is a
// callable taking the editor, not a value, because no editor exists yet when the call is written.
TEST_F(GaugeCalendarEditorPictures, CalendarAndTagCloud)
{
    LookAtEditor<TCalendarSeries, TCalendarSeriesEditor>(QStringLiteral("calendar"),
                                                         [](TCalendarSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TTagCloudSeries, TTagCloudEditor>(QStringLiteral("tagcloud"),
                                                   [](TTagCloudEditor* e) { return e->PageControl1; });
}

TEST_F(GaugeCalendarEditorPictures, ClassicGauge)
{
    // The template arguments pair a series class with its editor class, and the editor type is
    // also what the getter receives. The name in quotes tells this gauge apart from the others.
    LookAtEditor<TGaugeSeries, TGaugeSeriesEditor>(QStringLiteral("gauge"),
                                                   [](TGaugeSeriesEditor* e) { return e->PageControl1; });
}

TEST_F(GaugeCalendarEditorPictures, NewerGauges)
{
    LookAtEditor<TNumericGauge, TNumericGaugeEditor>(QStringLiteral("numericgauge"),
                                                     [](TNumericGaugeEditor* e) { return e->PageControl1; });
    // This editor has page controls besides its main one, so a third argument lists them: here the
    // options and the axis tabs. Leave one out and its tabs are not handed over to be looked at.
    LookAtEditor<TLinearGauge, TLinearGaugeEditor>(
        QStringLiteral("lineargauge"), [](TLinearGaugeEditor* e) { return e->PageControl1; },
        [](TLinearGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageOptions, e->PageAxis}; });
    LookAtEditor<TCircularGauge, TCircularGaugeEditor>(
        QStringLiteral("circulargauge"), [](TCircularGaugeEditor* e) { return e->PageControl1; },
        [](TCircularGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageOptions}; });
    // The clock gauge is paired with the circular gauge's editor class. Only the main page control
    // is passed this time; the options pages of that class are named in the call above.
    LookAtEditor<TClockGauge, TCircularGaugeEditor>(QStringLiteral("clockgauge"),
                                                    [](TCircularGaugeEditor* e) { return e->PageControl1; });
    // One further page control here, so the list has a single entry.
    LookAtEditor<TKnobGauge, TKnobGaugeEditor>(
        QStringLiteral("knobgauge"), [](TKnobGaugeEditor* e) { return e->PageControl1; },
        [](TKnobGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageKnob}; });
}

}  // namespace gaugecalendareditorpicturestest

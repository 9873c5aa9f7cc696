// The colour button of the series editors that edit "SeriesColor" directly: while the
// series' colour is automatic the button shows the colour the series is drawn with, not
// the "automatic" mark (which would show as black).
#include "chart/canvas/DuzConst.h"
#include "chart/diagrams/DuzPyramid.h"
#include "chart/diagrams/DuzShapeSeries.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/ArrowSeriesEditor.h"
#include "chart/editors/series/ChartShapeEditor.h"
#include "chart/editors/series/ErrorSeriesEditor.h"
#include "chart/editors/series/GanttSeriesEditor.h"
#include "chart/editors/series/HighLowEditor.h"
#include "chart/editors/series/HighLowLineEditor.h"
#include "chart/editors/series/Point3DSeriesEditor.h"
#include "chart/editors/series/ProportionalSeriesEditors.h"
#include "chart/points/ArrowCha.h"
#include "chart/points/DuzPoin3.h"
#include "chart/points/GanttCh.h"
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/statistical/ErrorBar.h"

namespace seriescolourbuttontest {
using namespace duz;

// Checks one rule across many pairs of series and editor: with an automatic series colour, the
// colour button must show the colour actually drawn. A template does the work for one pair, given
// the series type, the editor type and a pointer to the button member, and the test calls it once
// per pair. The series must be made automatic before its editor is embedded, as the button is read
// straight after embedding.
class SeriesColourButtons : public editortest::SeriesEditorsFixture {
protected:
    template <class S, class E>
    void ExpectDrawnColour(TButtonColor* E::*Button, const char* Name)
    {
        auto* series = AddSeries<S>();
        series->SetSeriesColor(0x3355AA);
        series->SetDefaultColor();  // automatic again, drawn in the colour it had
        // These two checks keep the last comparison meaningful. If the drawn colour were itself
        // clDuzColor, a button showing the automatic mark would pass too.
        ASSERT_EQ(series->ExplicitColor(), clDuzColor) << Name;
        ASSERT_NE(series->SeriesColor(), clDuzColor) << Name;
        // A host of its own for this call, so the pages of one editor do not pile up beside those
        // of the next pair.
        editortest::SeriesEditorHost host;
        auto* editor = host.Embed<E>(series);
        ASSERT_NE(editor, nullptr) << Name;
        EXPECT_EQ((editor->*Button)->SymbolColor(), series->SeriesColor()) << Name;
    }
};

TEST_F(SeriesColourButtons, ShowTheDrawnColourWhileTheSeriesColourIsAutomatic)
{
    // A failed ASSERT returns from the helper only, so the remaining pairs still run, and the name
    // passed here tells which one failed.
    ExpectDrawnColour<TErrorSeries, TErrorSeriesEditor>(&TErrorSeriesEditor::BColor, "error");
    ExpectDrawnColour<THighLowSeries, THighLowEditor>(&THighLowEditor::BColor, "high-low");
    ExpectDrawnColour<TGanttSeries, TGanttSeriesEditor>(&TGanttSeriesEditor::BColor, "gantt");
    // The button members have different names, here BShapeColor and for the arrow BArrowColor,
    // which is why the helper takes a member pointer.
    ExpectDrawnColour<TChartShape, TChartShapeEditor>(&TChartShapeEditor::BShapeColor, "shape");
    ExpectDrawnColour<THighLowLineSeries, THighLowLineEditor>(&THighLowLineEditor::BColor, "high-low line");
    ExpectDrawnColour<TArrowSeries, TArrowSeriesEditor>(&TArrowSeriesEditor::BArrowColor, "arrow");
    ExpectDrawnColour<TPoint3DSeries, TPoint3DSeriesEditor>(&TPoint3DSeriesEditor::BColor, "point 3D");
    ExpectDrawnColour<TPyramidSeries, TPyramidSeriesEditor>(&TPyramidSeriesEditor::BColor, "pyramid");
}

}  // namespace seriescolourbuttontest

/*
 * Supplies the second, larger part of the series editor list as a table of form class names and
 * the factories that create those forms. RegisterDuzSeriesEditors walks the table and moves each
 * factory into the registry, while UnRegisterDuzSeriesEditors builds the table again and uses the
 * names alone. The table keeps no state between calls, so registering and unregistering can be
 * repeated. Because both directions read the same rows, a form added here is registered and
 * removed without a change anywhere else, provided its header is included above.
 */
#include "chart/editors/MoreSeriesEditors.h"

#include "chart/editors/TaggedEditorFactory.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/ArrowSeriesEditor.h"
#include "chart/editors/BoxSeriesEditor.h"
#include "chart/editors/BubbleCloudEditor.h"
#include "chart/editors/CalendarEditor.h"
#include "chart/editors/CandleEditor.h"
#include "chart/editors/ChartShapeEditor.h"
#include "chart/editors/ColorGridEditor.h"
#include "chart/editors/ContourEditor.h"
#include "chart/editors/DonutEditor.h"
#include "chart/editors/EquiVolumeEditor.h"
#include "chart/editors/ErrorPointEditors.h"
#include "chart/editors/ErrorSeriesEditor.h"
#include "chart/editors/GanttSeriesEditor.h"
#include "chart/editors/GaugeEditors.h"
#include "chart/editors/GaugeSeriesEditor.h"
#include "chart/editors/HighLowEditor.h"
#include "chart/editors/HighLowLineEditor.h"
#include "chart/editors/ImageBarSeriesEditor.h"
#include "chart/editors/IsoSurfaceEditor.h"
#include "chart/editors/MapSeriesEditor.h"
#include "chart/editors/OrgSeriesEditor.h"
#include "chart/editors/Point3DSeriesEditor.h"
#include "chart/editors/PointerSeriesEditors.h"
#include "chart/editors/PolarSeriesEditor.h"
#include "chart/editors/ProportionalSeriesEditors.h"
#include "chart/editors/RenkoKagiEditors.h"
#include "chart/editors/RoseEditors.h"
#include "chart/editors/TagCloudEditor.h"
#include "chart/editors/TernaryEditors.h"
#include "chart/editors/TowerEditor.h"
#include "chart/editors/VectorEditor.h"
#include "chart/editors/WaterFallEditor.h"
#include "chart/editors/ClockEditor.h"
#include "chart/editors/DoubleHorizBarEditor.h"
#include "chart/editors/PolarContourEditor.h"
#include "chart/editors/PolarGridEditor.h"
#include "chart/editors/SmithEditor.h"

namespace duz {

// The vector is returned by value, so each caller has a table of its own. That is what lets
// RegisterDuzSeriesEditors move the factories out of the rows: the emptied entries vanish with
// that vector, and the next call starts with full ones. The names are string literals, which live
// as long as the program, so the plain pointers stay valid however long a caller keeps them.
std::vector<std::pair<const char*, TEditorFormFactory>> MoreSeriesEditorTable()
{
    // In each row the string has to spell the same class as the template argument. The compiler
    // checks the argument but not the string, so a misspelt name still builds and leaves the form
    // registered under a name that its series does not ask for. For example, the first row makes a
    // request for "TCandleEditor" create a TCandleEditor. The braces build an initializer list
    // whose elements are copied into the vector, so a factory has to be copyable.
    return {
        {"TCandleEditor", TaggedEditorFactory<TCandleEditor>()},
        {"TContourSeriesEditor", TaggedEditorFactory<TContourSeriesEditor>()},
        {"TWaterFallEditor", TaggedEditorFactory<TWaterFallEditor>()},
        {"TIsoSurfaceEditor", TaggedEditorFactory<TIsoSurfaceEditor>()},
        {"TColorGridEditor", TaggedEditorFactory<TColorGridEditor>()},
        {"TTowerSeriesEditor", TaggedEditorFactory<TTowerSeriesEditor>()},
        {"TVectorSeriesEditor", TaggedEditorFactory<TVectorSeriesEditor>()},
        {"TBubbleCloudEditor", TaggedEditorFactory<TBubbleCloudEditor>()},
        {"TMapSeriesEditor", TaggedEditorFactory<TMapSeriesEditor>()},
        {"TOrgSeriesEditor", TaggedEditorFactory<TOrgSeriesEditor>()},
        {"TTreeMapSeriesEditor", TaggedEditorFactory<TTreeMapSeriesEditor>()},
        {"TErrorSeriesEditor", TaggedEditorFactory<TErrorSeriesEditor>()},
        {"THighLowEditor", TaggedEditorFactory<THighLowEditor>()},
        {"TBoxSeriesEditor", TaggedEditorFactory<TBoxSeriesEditor>()},
        {"TRenkoSeriesEditor", TaggedEditorFactory<TRenkoSeriesEditor>()},
        {"TKagiSeriesEditor", TaggedEditorFactory<TKagiSeriesEditor>()},
        {"TEquiVolumeEditor", TaggedEditorFactory<TEquiVolumeEditor>()},
        {"TPolarSeriesEditor", TaggedEditorFactory<TPolarSeriesEditor>()},
        {"TRoseSeriesEditor", TaggedEditorFactory<TRoseSeriesEditor>()},
        {"TWindRoseEditor", TaggedEditorFactory<TWindRoseEditor>()},
        {"TDonutSeriesEditor", TaggedEditorFactory<TDonutSeriesEditor>()},
        {"TErrorPointSeriesEditor", TaggedEditorFactory<TErrorPointSeriesEditor>()},
        {"TErrorPoint3DSeriesEditor", TaggedEditorFactory<TErrorPoint3DSeriesEditor>()},
        {"TGanttSeriesEditor", TaggedEditorFactory<TGanttSeriesEditor>()},
        {"TArrowSeriesEditor", TaggedEditorFactory<TArrowSeriesEditor>()},
        {"TBubbleSeriesEditor", TaggedEditorFactory<TBubbleSeriesEditor>()},
        {"TPoint3DSeriesEditor", TaggedEditorFactory<TPoint3DSeriesEditor>()},
        {"TLinePointEditor", TaggedEditorFactory<TLinePointEditor>()},
        {"TBarJoinEditor", TaggedEditorFactory<TBarJoinEditor>()},
        {"THighLowLineEditor", TaggedEditorFactory<THighLowLineEditor>()},
        {"TPyramidSeriesEditor", TaggedEditorFactory<TPyramidSeriesEditor>()},
        {"TVolumePipeSeriesEditor", TaggedEditorFactory<TVolumePipeSeriesEditor>()},
        {"TFunnelSeriesEditor", TaggedEditorFactory<TFunnelSeriesEditor>()},
        {"TTernarySeriesEditor", TaggedEditorFactory<TTernarySeriesEditor>()},
        {"TTriSurfaceSeriesEditor", TaggedEditorFactory<TTriSurfaceSeriesEditor>()},
        {"TImageBarSeriesEditor", TaggedEditorFactory<TImageBarSeriesEditor>()},
        {"TChartShapeEditor", TaggedEditorFactory<TChartShapeEditor>()},
        {"TClockEditor", TaggedEditorFactory<TClockEditor>()},
        {"TPolarGridEditor", TaggedEditorFactory<TPolarGridEditor>()},
        {"TPolarContourSeriesEditor", TaggedEditorFactory<TPolarContourSeriesEditor>()},
        {"TSmithSeriesEdit", TaggedEditorFactory<TSmithSeriesEdit>()},
        {"TDoubleHorizBarEditor", TaggedEditorFactory<TDoubleHorizBarEditor>()},
        {"TCalendarSeriesEditor", TaggedEditorFactory<TCalendarSeriesEditor>()},
        {"TTagCloudEditor", TaggedEditorFactory<TTagCloudEditor>()},
        {"TGaugeSeriesEditor", TaggedEditorFactory<TGaugeSeriesEditor>()},
        {"TNumericGaugeEditor", TaggedEditorFactory<TNumericGaugeEditor>()},
        {"TLinearGaugeEditor", TaggedEditorFactory<TLinearGaugeEditor>()},
        {"TCircularGaugeEditor", TaggedEditorFactory<TCircularGaugeEditor>()},
        {"TKnobGaugeEditor", TaggedEditorFactory<TKnobGaugeEditor>()},
    };
}

}  // namespace duz

/*
 * Builds the table that links the class name of a series editor, as text, to a factory that
 * creates that editor's form. The code holds no state and makes no form itself: the work is one
 * function that returns the pairs by value, for a caller to register together with the other
 * series editors. Control reaches an editor later, when somebody looks up the name a series
 * returns and runs the factory stored beside it. The includes belong to the table, since the
 * factory template is instantiated here with the editor classes, which their headers declare. Some
 * headers serve several rows: OrgSeriesEditor.h brings both the organisation and the tree map
 * editor.
 */
#include "chart/editors/series/MoreSeriesEditors.h"

#include "chart/editors/forms/TaggedEditorFactory.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/series/ArrowSeriesEditor.h"
#include "chart/editors/series/BoxSeriesEditor.h"
#include "chart/editors/series/BubbleCloudEditor.h"
#include "chart/editors/series/CalendarEditor.h"
#include "chart/editors/series/CandleEditor.h"
#include "chart/editors/series/ChartShapeEditor.h"
#include "chart/editors/series/ColorGridEditor.h"
#include "chart/editors/series/ContourEditor.h"
#include "chart/editors/series/DonutEditor.h"
#include "chart/editors/series/EquiVolumeEditor.h"
#include "chart/editors/series/ErrorPointEditors.h"
#include "chart/editors/series/ErrorSeriesEditor.h"
#include "chart/editors/series/GanttSeriesEditor.h"
#include "chart/editors/series/GaugeEditors.h"
#include "chart/editors/series/GaugeSeriesEditor.h"
#include "chart/editors/series/HighLowEditor.h"
#include "chart/editors/series/HighLowLineEditor.h"
#include "chart/editors/series/ImageBarSeriesEditor.h"
#include "chart/editors/series/IsoSurfaceEditor.h"
#include "chart/editors/series/MapSeriesEditor.h"
#include "chart/editors/series/OrgSeriesEditor.h"
#include "chart/editors/series/Point3DSeriesEditor.h"
#include "chart/editors/series/PointerSeriesEditors.h"
#include "chart/editors/series/PolarSeriesEditor.h"
#include "chart/editors/series/ProportionalSeriesEditors.h"
#include "chart/editors/series/RenkoKagiEditors.h"
#include "chart/editors/series/RoseEditors.h"
#include "chart/editors/series/TagCloudEditor.h"
#include "chart/editors/series/TernaryEditors.h"
#include "chart/editors/series/TowerEditor.h"
#include "chart/editors/series/VectorEditor.h"
#include "chart/editors/series/WaterFallEditor.h"
#include "chart/editors/series/ClockEditor.h"
#include "chart/editors/series/DoubleHorizBarEditor.h"
#include "chart/editors/series/PolarContourEditor.h"
#include "chart/editors/series/PolarGridEditor.h"
#include "chart/editors/series/SmithEditor.h"

namespace duz {

// Returns a new vector on every call, so a caller may change or move its copy without touching
// another caller's. The keys are string literals, which live as long as the program, so the
// pointers stay good after the vector is gone. Being plain const char pointers, they must be
// compared by their characters: comparing two of them with == tests addresses, and equal text at
// two addresses would not match.
std::vector<std::pair<const char*, TEditorFormFactory>> MoreSeriesEditorTable()
{
    // In each row the text is spelled exactly like the template argument beside it, and a series
    // finds its editor by that text. The compiler checks the class but not the string, so renaming
    // an editor class means changing the string here and the name its series returns as well. Keep
    // odd spellings as they are: TSmithSeriesEdit ends in Edit, unlike the other rows, and a
    // tidied key would no longer be found. The names are all different, so no row hides another. A
    // new editor needs its include above and one row here.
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

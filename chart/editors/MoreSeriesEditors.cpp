#include "chart/editors/MoreSeriesEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/ArrowSeriesEditor.h"
#include "chart/editors/BoxSeriesEditor.h"
#include "chart/editors/BubbleCloudEditor.h"
#include "chart/editors/CandleEditor.h"
#include "chart/editors/ChartShapeEditor.h"
#include "chart/editors/ColorGridEditor.h"
#include "chart/editors/ContourEditor.h"
#include "chart/editors/DonutEditor.h"
#include "chart/editors/EquiVolumeEditor.h"
#include "chart/editors/ErrorPointEditors.h"
#include "chart/editors/ErrorSeriesEditor.h"
#include "chart/editors/GanttSeriesEditor.h"
#include "chart/editors/HighLowEditor.h"
#include "chart/editors/HighLowLineEditor.h"
#include "chart/editors/ImageBarSeriesEditor.h"
#include "chart/editors/IsoSurfaceEditor.h"
#include "chart/editors/Point3DSeriesEditor.h"
#include "chart/editors/PointerSeriesEditors.h"
#include "chart/editors/PolarSeriesEditor.h"
#include "chart/editors/ProportionalSeriesEditors.h"
#include "chart/editors/RenkoKagiEditors.h"
#include "chart/editors/RoseEditors.h"
#include "chart/editors/TernaryEditors.h"
#include "chart/editors/TowerEditor.h"
#include "chart/editors/VectorEditor.h"
#include "chart/editors/WaterFallEditor.h"

namespace duz {

namespace {
template <class F>
TEditorFormFactory moreSeriesEditor()
{
    return [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new F(Owner);
        form->SetTag(ObjectToTag(Edited));
        return form;
    };
}
}  // namespace

std::vector<std::pair<const char*, TEditorFormFactory>> MoreSeriesEditorTable()
{
    return {
        {"TCandleEditor", moreSeriesEditor<TCandleEditor>()},
        {"TContourSeriesEditor", moreSeriesEditor<TContourSeriesEditor>()},
        {"TWaterFallEditor", moreSeriesEditor<TWaterFallEditor>()},
        {"TIsoSurfaceEditor", moreSeriesEditor<TIsoSurfaceEditor>()},
        {"TColorGridEditor", moreSeriesEditor<TColorGridEditor>()},
        {"TTowerSeriesEditor", moreSeriesEditor<TTowerSeriesEditor>()},
        {"TVectorSeriesEditor", moreSeriesEditor<TVectorSeriesEditor>()},
        {"TBubbleCloudEditor", moreSeriesEditor<TBubbleCloudEditor>()},
        {"TErrorSeriesEditor", moreSeriesEditor<TErrorSeriesEditor>()},
        {"THighLowEditor", moreSeriesEditor<THighLowEditor>()},
        {"TBoxSeriesEditor", moreSeriesEditor<TBoxSeriesEditor>()},
        {"TRenkoSeriesEditor", moreSeriesEditor<TRenkoSeriesEditor>()},
        {"TKagiSeriesEditor", moreSeriesEditor<TKagiSeriesEditor>()},
        {"TEquiVolumeEditor", moreSeriesEditor<TEquiVolumeEditor>()},
        {"TPolarSeriesEditor", moreSeriesEditor<TPolarSeriesEditor>()},
        {"TRoseSeriesEditor", moreSeriesEditor<TRoseSeriesEditor>()},
        {"TWindRoseEditor", moreSeriesEditor<TWindRoseEditor>()},
        {"TDonutSeriesEditor", moreSeriesEditor<TDonutSeriesEditor>()},
        {"TErrorPointSeriesEditor", moreSeriesEditor<TErrorPointSeriesEditor>()},
        {"TErrorPoint3DSeriesEditor", moreSeriesEditor<TErrorPoint3DSeriesEditor>()},
        {"TGanttSeriesEditor", moreSeriesEditor<TGanttSeriesEditor>()},
        {"TArrowSeriesEditor", moreSeriesEditor<TArrowSeriesEditor>()},
        {"TBubbleSeriesEditor", moreSeriesEditor<TBubbleSeriesEditor>()},
        {"TPoint3DSeriesEditor", moreSeriesEditor<TPoint3DSeriesEditor>()},
        {"TLinePointEditor", moreSeriesEditor<TLinePointEditor>()},
        {"TBarJoinEditor", moreSeriesEditor<TBarJoinEditor>()},
        {"THighLowLineEditor", moreSeriesEditor<THighLowLineEditor>()},
        {"TPyramidSeriesEditor", moreSeriesEditor<TPyramidSeriesEditor>()},
        {"TVolumePipeSeriesEditor", moreSeriesEditor<TVolumePipeSeriesEditor>()},
        {"TFunnelSeriesEditor", moreSeriesEditor<TFunnelSeriesEditor>()},
        {"TTernarySeriesEditor", moreSeriesEditor<TTernarySeriesEditor>()},
        {"TTriSurfaceSeriesEditor", moreSeriesEditor<TTriSurfaceSeriesEditor>()},
        {"TImageBarSeriesEditor", moreSeriesEditor<TImageBarSeriesEditor>()},
        {"TChartShapeEditor", moreSeriesEditor<TChartShapeEditor>()},
    };
}

}  // namespace duz

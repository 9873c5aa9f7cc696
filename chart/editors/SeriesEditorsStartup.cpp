// The series editors by the class names their series return.
#include "chart/editors/EditorForms.h"
#include "chart/editors/AreaSeriesEditor.h"
#include "chart/editors/BarSeriesEditor.h"
#include "chart/editors/CircledSeriesEditor.h"
#include "chart/editors/CustomSeriesEditor.h"
#include "chart/editors/FastLineEditor.h"
#include "chart/editors/Grid3DEditor.h"
#include "chart/editors/HistogramEditor.h"
#include "chart/editors/MoreSeriesEditors.h"
#include "chart/editors/PieSeriesEditor.h"
#include "chart/editors/PointFigureEditor.h"
#include "chart/editors/StackBarEditor.h"
#include "chart/editors/SurfaceEditor.h"
#include "chart/editors/VolumeSeriesEditor.h"
#include "chart/editors/SeriesEditorPages.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace duz {

namespace {
template <class F>
TEditorFormFactory seriesEditor()
{
    return [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new F(Owner);
        form->SetTag(ObjectToTag(Edited));
        return form;
    };
}

std::vector<std::pair<const char*, TEditorFormFactory>> seriesEditorTable()
{
    return {
        {"THistogramSeriesEditor", seriesEditor<THistogramSeriesEditor>()},
        {"TBarSeriesEditor", seriesEditor<TBarSeriesEditor>()},
        {"TStackBarSeriesEditor", seriesEditor<TStackBarSeriesEditor>()},
        {"TCustomSeriesEditor", seriesEditor<TCustomSeriesEditor>()},
        {"TAreaSeriesEditor", seriesEditor<TAreaSeriesEditor>()},
        {"TFastLineSeriesEditor", seriesEditor<TFastLineSeriesEditor>()},
        {"TPieSeriesEditor", seriesEditor<TPieSeriesEditor>()},
        {"TCircledSeriesEditor", seriesEditor<TCircledSeriesEditor>()},
        {"TGrid3DSeriesEditor", seriesEditor<TGrid3DSeriesEditor>()},
        {"TSurfaceSeriesEditor", seriesEditor<TSurfaceSeriesEditor>()},
        {"TVolumeSeriesEditor", seriesEditor<TVolumeSeriesEditor>()},
        {"TPointFigureEditor", seriesEditor<TPointFigureEditor>()},
    };
}
}  // namespace

void RegisterDuzSeriesEditors()
{
    for (auto& [name, factory] : seriesEditorTable())
        RegisterSeriesEditor(QString::fromLatin1(name), std::move(factory));
    for (auto& [name, factory] : MoreSeriesEditorTable())
        RegisterSeriesEditor(QString::fromLatin1(name), std::move(factory));
}

void UnRegisterDuzSeriesEditors()
{
    for (const auto& entry : seriesEditorTable())
        UnRegisterEditorForm(QString::fromLatin1(entry.first));
    for (const auto& entry : MoreSeriesEditorTable())
        UnRegisterEditorForm(QString::fromLatin1(entry.first));
}

}  // namespace duz

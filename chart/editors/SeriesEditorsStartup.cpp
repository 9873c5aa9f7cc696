// The series editors by the class names their series return.
#include "chart/editors/EditorForms.h"
#include "chart/editors/TaggedEditorFactory.h"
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
// The first part of the list, for the editors whose headers are included here;
// MoreSeriesEditorTable supplies the rest. Every call builds a new table, so a caller may take it
// apart.
std::vector<std::pair<const char*, TEditorFormFactory>> seriesEditorTable()
{
    return {
        {"THistogramSeriesEditor", TaggedEditorFactory<THistogramSeriesEditor>()},
        {"TBarSeriesEditor", TaggedEditorFactory<TBarSeriesEditor>()},
        {"TStackBarSeriesEditor", TaggedEditorFactory<TStackBarSeriesEditor>()},
        {"TCustomSeriesEditor", TaggedEditorFactory<TCustomSeriesEditor>()},
        {"TAreaSeriesEditor", TaggedEditorFactory<TAreaSeriesEditor>()},
        {"TFastLineSeriesEditor", TaggedEditorFactory<TFastLineSeriesEditor>()},
        {"TPieSeriesEditor", TaggedEditorFactory<TPieSeriesEditor>()},
        {"TCircledSeriesEditor", TaggedEditorFactory<TCircledSeriesEditor>()},
        {"TGrid3DSeriesEditor", TaggedEditorFactory<TGrid3DSeriesEditor>()},
        {"TSurfaceSeriesEditor", TaggedEditorFactory<TSurfaceSeriesEditor>()},
        {"TVolumeSeriesEditor", TaggedEditorFactory<TVolumeSeriesEditor>()},
        {"TPointFigureEditor", TaggedEditorFactory<TPointFigureEditor>()},
    };
}
}  // namespace

// Has no once-only check of its own: RegisterDuzEditors calls it behind its flag.
void RegisterDuzSeriesEditors()
{
    // The temporary vector lives until the loop ends, and the non-const reference allows each
    // factory to be moved out of its row instead of copied.
    for (auto& [name, factory] : seriesEditorTable())
        RegisterSeriesEditor(QString::fromLatin1(name), std::move(factory));
    for (auto& [name, factory] : MoreSeriesEditorTable())
        RegisterSeriesEditor(QString::fromLatin1(name), std::move(factory));
}

// Walks the same two tables as the registration, so a row added to either is removed as well.
void UnRegisterDuzSeriesEditors()
{
    // Just the names are needed here; the factories built along with them are dropped with the
    // table. Removal goes through the general form registry, by the same name.
    for (const auto& entry : seriesEditorTable())
        UnRegisterEditorForm(QString::fromLatin1(entry.first));
    for (const auto& entry : MoreSeriesEditorTable())
        UnRegisterEditorForm(QString::fromLatin1(entry.first));
}

}  // namespace duz

// The series editors by the class names their series return.
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/TaggedEditorFactory.h"
#include "chart/editors/series/AreaSeriesEditor.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/series/CustomSeriesEditor.h"
#include "chart/editors/series/FastLineEditor.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/series/HistogramEditor.h"
#include "chart/editors/series/MoreSeriesEditors.h"
#include "chart/editors/series/PieSeriesEditor.h"
#include "chart/editors/series/PointFigureEditor.h"
#include "chart/editors/series/StackBarEditor.h"
#include "chart/editors/series/SurfaceEditor.h"
#include "chart/editors/series/VolumeSeriesEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace duz {

namespace {
// Pairs each editor class name with a factory for the form. The table is built afresh on each
// call, so a caller may move the factories out of it; the names are string literals and outlive
// it.
std::vector<std::pair<const char*, TEditorFormFactory>> seriesEditorTable()
{
    // The names are the registration keys and must equal, letter for letter, what the series
    // return. A new editor needs a row here or in MoreSeriesEditorTable.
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

void RegisterDuzSeriesEditors()
{
    // The reference is non-const so that std::move can hand over each factory instead of copying
    // it. The temporary table lives until the loop ends.
    for (auto& [name, factory] : seriesEditorTable())
        RegisterSeriesEditor(QString::fromLatin1(name), std::move(factory));
    for (auto& [name, factory] : MoreSeriesEditorTable())
        RegisterSeriesEditor(QString::fromLatin1(name), std::move(factory));
}

// Rebuilds the same two tables just for their names, so a row added to either one is both
// registered and removed with no further change.
void UnRegisterDuzSeriesEditors()
{
    for (const auto& entry : seriesEditorTable())
        UnRegisterEditorForm(QString::fromLatin1(entry.first));
    for (const auto& entry : MoreSeriesEditorTable())
        UnRegisterEditorForm(QString::fromLatin1(entry.first));
}

}  // namespace duz

// The chart editor's series, general, axis, tools and animations pages and the editors
// they host, registered by class name.
#include "chart/editors/EditorPagesStartup.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/demos/AnimationGalleryDemos.h"
#include "chart/editors/animations/AnimationsPage.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "chart/editors/functions/AnalysisFuncEditors.h"
#include "chart/editors/functions/FinancialFuncEditors.h"
#include "chart/editors/functions/FunctionOptionEditors.h"
#include "chart/editors/pages/GeneralPage.h"
#include "chart/editors/shell/PagingPage.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/forms/TaggedEditorFactory.h"
#include "chart/editors/shell/ToolsPage.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// The names that UnRegisterDuzEditorPages takes out one by one. A form registered directly in
// RegisterDuzEditorPages needs its name here as well, or its factory stays in the registry after
// the pages are removed.
const char* const kPageForms[] = {"TFormDuzSeries", "TFormDuzGeneral", "TFormDuzAxis", "TSeriesPointerEditor", "TBaseFunctionEditor", "TDuzFunctionEditor", "TFormDuzTools", "TFormDuzAnimations"};
}  // namespace

void RegisterDuzEditorPages()
{
    RegisterEditorForm(QString::fromLatin1(editorpages::Series), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* page = new TFormDuzSeries(Owner);
        // An edited object of another class, or none, gives null here, so the page starts without
        // a series instead of with a wrongly typed pointer.
        page->TheSeries = dynamic_cast<TChartSeries*>(Edited);
        return page;
    });
    RegisterEditorForm(QString::fromLatin1(editorpages::General), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TFormDuzGeneral(Owner, dynamic_cast<TCustomChart*>(Edited));
    });
    RegisterSeriesEditor(QStringLiteral("TSeriesPointerEditor"), TaggedEditorFactory<TSeriesPointerEditor>());
    // The function editors, like the tools and animations pages below, ignore the edited object:
    // their factories pass on the owner alone.
    RegisterEditorForm(QStringLiteral("TBaseFunctionEditor"), [](::TComponent* Owner, TObject*) -> ::TForm* {
        return new TBaseFunctionEditor(Owner);
    });
    RegisterEditorForm(QStringLiteral("TDuzFunctionEditor"), [](::TComponent* Owner, TObject*) -> ::TForm* {
        return new TDuzFunctionEditor(Owner);
    });
    // These three register their own groups of function editors and have matching calls in
    // UnRegisterDuzEditorPages; their names do not belong in kPageForms.
    RegisterFunctionOptionEditors();
    RegisterFinancialFuncEditors();
    RegisterAnalysisFuncEditors();
    RegisterEditorForm(QString::fromLatin1(editorpages::Axis), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TFormDuzAxis(Owner, dynamic_cast<TChartAxis*>(Edited));
    });
    RegisterEditorForm(QString::fromLatin1(editorpages::Tools), [](::TComponent* Owner, TObject*) -> ::TForm* {
        return new TFormDuzTools(Owner);
    });
    RegisterEditorForm(QString::fromLatin1(editorpages::Animations), [](::TComponent* Owner, TObject*) -> ::TForm* {
        return new TFormDuzAnimations(Owner);
    });
    // From here on global hooks are set, not registry entries. Each holds a single function, so
    // setting it replaces the one before, and each must be cleared on removal.
    DuzEditToolProc = EditTool;
    InstallPreviewPageNavigator();
    ToolsGalleryHook = [](TDuzToolsGallery* Gallery) -> TToolDemosBase* { return ToolsGalleryDemo(Gallery); };
    // The animations gallery lists one line per animation kind: the demo needs the line.
    AnimationsGalleryHook = [](TDuzToolsGallery* Gallery) -> TToolDemosBase* {
        // With no line selected the index is -1 and the demo gets an empty name, so the list is
        // never read at -1.
        const int row = Gallery->LBTool->ItemIndex();
        return AnimationsGalleryDemo(Gallery, row >= 0 ? Gallery->LBTool->Items()->Strings(row) : QString());
    };
}

// Undoes RegisterDuzEditorPages step by step. A registration or hook added there needs its
// counterpart here.
void UnRegisterDuzEditorPages()
{
    for (const char* name : kPageForms)
        UnRegisterEditorForm(QString::fromLatin1(name));
    UnRegisterFunctionOptionEditors();
    UnRegisterFinancialFuncEditors();
    UnRegisterAnalysisFuncEditors();
    // The hooks are reset to null so that none keeps pointing at this unit's functions after the
    // pages are gone.
    DuzEditToolProc = nullptr;
    RemovePreviewPageNavigator();
    ToolsGalleryHook = nullptr;
    AnimationsGalleryHook = nullptr;
}

}  // namespace duz

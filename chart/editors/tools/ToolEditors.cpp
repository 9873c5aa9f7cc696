/*
 * Ties the class names of the tool editor forms to factories in the editor registry, and takes the
 * same names out again. One list of name and function pairs serves both directions: a visitor is
 * called for each pair, and the caller decides what to do with it. Registering calls the paired
 * function, which hands the registry a factory for that form type; unregistering uses the name
 * alone. A form added to the list is therefore covered by both calls at once.
 */
#include "chart/editors/tools/ToolEditors.h"

#include "chart/editors/tools/AnalysisToolEditors.h"
#include "chart/editors/tools/AnnToolEdit.h"
#include "chart/editors/tools/ArrowToolEditor.h"
#include "chart/editors/tools/AxisBreaksEditor.h"
#include "chart/editors/tools/AxisArrowEdit.h"
#include "chart/editors/tools/AxisToolEdit.h"
#include "chart/editors/tools/ColorLineEditor.h"
#include "chart/editors/tools/CursorEdit.h"
#include "chart/editors/tools/DecorToolEditors.h"
#include "chart/editors/tools/DragMarksEdit.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/tools/InteractionToolEditors.h"
#include "chart/editors/tools/NearestToolEdit.h"
#include "chart/editors/tools/RotateToolEditor.h"
#include "chart/editors/tools/ScrollPagerEditor.h"
#include "chart/editors/tools/SubChartEditor.h"
#include "chart/editors/tools/ToolSeriesEdit.h"
#include "chart/editors/tools/VideoToolEditors.h"

namespace duz {

namespace {
// Each instantiation is a plain function of the same type, void(const char*), whatever F is. That
// lets forms of unrelated types be passed through one visitor. F needs a constructor that accepts
// an owner component.
template <class F>
void registerToolForm(const char* Name)
{
    // The factory lambda captures nothing, so the registration does not depend on Name staying
    // alive: the text is copied into a QString here. The factory's second argument is ignored; the
    // form is built with the owner alone.
    RegisterEditorForm(QString::fromLatin1(Name), [](::TComponent* Owner, TObject*) -> ::TForm* { return new F(Owner); });
}

// Every tool editor form by its class name.
template <class Visit>
void withToolEditorForms(Visit visit)
{
    // The string is what a form is looked up by and the template argument is what gets built. The
    // compiler does not compare the two, so a renamed class needs both changed, and a wrong
    // pairing would open another tool's form without an error here.
    visit("TSeriesToolEditor", &registerToolForm<TSeriesToolEditor>);
    visit("TAxisToolEditor", &registerToolForm<TAxisToolEditor>);
    visit("TAnnotationToolEdit", &registerToolForm<TAnnotationToolEdit>);
    visit("TCursorToolEditor", &registerToolForm<TCursorToolEditor>);
    visit("TNearestToolEdit", &registerToolForm<TNearestToolEdit>);
    visit("TMarksTipToolEdit", &registerToolForm<TMarksTipToolEdit>);
    visit("TDragMarksToolEditor", &registerToolForm<TDragMarksToolEditor>);
    visit("TDrawLineEdit", &registerToolForm<TDrawLineEdit>);
    visit("TChartImageToolEditor", &registerToolForm<TChartImageToolEditor>);
    visit("TRotateToolEditor", &registerToolForm<TRotateToolEditor>);
    visit("TColorLineToolEditor", &registerToolForm<TColorLineToolEditor>);
    visit("TColorBandToolEditor", &registerToolForm<TColorBandToolEditor>);
    visit("TAxisArrowToolEditor", &registerToolForm<TAxisArrowToolEditor>);
    visit("TGridBandToolEdit", &registerToolForm<TGridBandToolEdit>);
    visit("TAxisScrollEditor", &registerToolForm<TAxisScrollEditor>);
    visit("TAxisBreaksEditor", &registerToolForm<TAxisBreaksEditor>);
    visit("TDataTableEditor", &registerToolForm<TDataTableEditor>);
    // The scroll bar tools ask for "TScrollBarEditor": names match without regard to case.
    visit("TScrollbarEditor", &registerToolForm<TScrollbarEditor>);
    visit("TArrowToolEditor", &registerToolForm<TArrowToolEditor>);
    visit("TAxisScrollBarEditor", &registerToolForm<TAxisScrollBarEditor>);
    visit("TComboToolEditor", &registerToolForm<TComboToolEditor>);
    visit("TRepaintMonitorEditor", &registerToolForm<TRepaintMonitorEditor>);
    visit("TPageNumToolEdit", &registerToolForm<TPageNumToolEdit>);
    visit("TDragPointToolEdit", &registerToolForm<TDragPointToolEdit>);
    visit("TSelectorToolEditor", &registerToolForm<TSelectorToolEditor>);
    visit("TSeriesBandToolEdit", &registerToolForm<TSeriesBandToolEdit>);
    visit("TGanttToolEditor", &registerToolForm<TGanttToolEditor>);
    visit("TPieToolEditor", &registerToolForm<TPieToolEditor>);
    visit("TGridTransposeToolEdit", &registerToolForm<TGridTransposeToolEdit>);
    visit("TTransposeSeriesToolEdit", &registerToolForm<TTransposeSeriesToolEdit>);
    visit("TExtraLegendEditor", &registerToolForm<TExtraLegendEditor>);
    // The endings vary (Edit, Editor, or neither, as here), so a name cannot be worked out by
    // rule. It has to be the one the tool gives.
    visit("TSurfaceNearest", &registerToolForm<TSurfaceNearest>);
    visit("TSeriesStatsEditor", &registerToolForm<TSeriesStatsEditor>);
    visit("TSeriesRegionEditor", &registerToolForm<TSeriesRegionEditor>);
    visit("TLegendPaletteEditor", &registerToolForm<TLegendPaletteEditor>);
    visit("TFibonacciEditor", &registerToolForm<TFibonacciEditor>);
    visit("TLightToolEditor", &registerToolForm<TLightToolEditor>);
    visit("TCustomLegendToolEditor", &registerToolForm<TCustomLegendToolEditor>);
    visit("TText3DEditor", &registerToolForm<TText3DEditor>);
    visit("TAntiAliasEditor", &registerToolForm<TAntiAliasEditor>);
    visit("TFrameToolEditor", &registerToolForm<TFrameToolEditor>);
    visit("TBannerEditor", &registerToolForm<TBannerEditor>);
    visit("TMagnifyToolEditor", &registerToolForm<TMagnifyToolEditor>);
    visit("TFaderEditor", &registerToolForm<TFaderEditor>);
    visit("TLinkToolEditor", &registerToolForm<TLinkToolEditor>);
    visit("TVideoToolEditor", &registerToolForm<TVideoToolEditor>);
    visit("TVideoPlayerEditor", &registerToolForm<TVideoPlayerEditor>);
    visit("TClusteringToolEditor", &registerToolForm<TClusteringToolEditor>);
    visit("TSubChartEditor", &registerToolForm<TSubChartEditor>);
    visit("TScrollPagerEditor", &registerToolForm<TScrollPagerEditor>);
}
}  // namespace

// Runs the paired function of each entry with that entry's own name.
void RegisterDuzToolEditors()
{
    withToolEditorForms([](const char* Name, void (*Register)(const char*)) { Register(Name); });
}

void UnRegisterDuzToolEditors()
{
    // The function pointer is left unnamed because removal needs only the key. The QString is made
    // the same way as on registration, so both sides use equal keys.
    withToolEditorForms([](const char* Name, void (*)(const char*)) { UnRegisterEditorForm(QString::fromLatin1(Name)); });
}

}  // namespace duz

/*
 * Connects the chart tools' editor forms with their class names in the form registry. One list of
 * names and registering functions is walked by a visitor: RegisterDuzToolEditors calls the
 * function that comes with each name, and UnRegisterDuzToolEditors ignores it and removes the form
 * by name. As both directions share the list, they cannot drift apart, and a new tool form needs
 * its header and one line there.
 */
#include "chart/editors/ToolEditors.h"

#include "chart/editors/AnalysisToolEditors.h"
#include "chart/editors/AnnToolEdit.h"
#include "chart/editors/ArrowToolEditor.h"
#include "chart/editors/AxisBreaksEditor.h"
#include "chart/editors/AxisArrowEdit.h"
#include "chart/editors/AxisToolEdit.h"
#include "chart/editors/ColorLineEditor.h"
#include "chart/editors/CursorEdit.h"
#include "chart/editors/DecorToolEditors.h"
#include "chart/editors/DragMarksEdit.h"
#include "chart/editors/EditorRegistry.h"
#include "chart/editors/InteractionToolEditors.h"
#include "chart/editors/NearestToolEdit.h"
#include "chart/editors/RotateToolEditor.h"
#include "chart/editors/ScrollPagerEditor.h"
#include "chart/editors/SubChartEditor.h"
#include "chart/editors/ToolSeriesEdit.h"
#include "chart/editors/VideoToolEditors.h"

namespace duz {

namespace {
// The form class is fixed at compile time and the name arrives at run time. Each instantiation is
// an ordinary function taking a const char*, so its address can be handed to a visitor as a plain
// function pointer.
template <class F>
void registerToolForm(const char* Name)
{
    // The edited object is left unnamed because it is not used: the form is created with its owner
    // alone and does not get its tool here. The lambda captures nothing, since F is part of its
    // type.
    RegisterEditorForm(QString::fromLatin1(Name), [](::TComponent* Owner, TObject*) -> ::TForm* { return new F(Owner); });
}

// Every tool editor form by its class name.
template <class Visit>
void withToolEditorForms(Visit visit)
{
    // The string and the template argument of a line must name the same class, apart from letter
    // case. Only the argument is checked by the compiler.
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
    // The key is the class name exactly as it stands, even where it has no "Editor" or "Edit" at
    // the end.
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

// There is no guard against a second run here; RegisterDuzEditors provides it with its own flag.
void RegisterDuzToolEditors()
{
    // For the cursor tool this ends up as
    // registerToolForm<TCursorToolEditor>("TCursorToolEditor"), which stores a factory for that
    // class under that name.
    withToolEditorForms([](const char* Name, void (*Register)(const char*)) { Register(Name); });
}

void UnRegisterDuzToolEditors()
{
    // The second parameter has to be there because the list passes two arguments to every visitor;
    // it stays unnamed as removal needs the name alone.
    withToolEditorForms([](const char* Name, void (*)(const char*)) { UnRegisterEditorForm(QString::fromLatin1(Name)); });
}

}  // namespace duz

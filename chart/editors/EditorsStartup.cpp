// The start-up of the editor library: its forms by class name, the gallery hooks of the
// series list and the library's hand cursor.
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/animations/AnimationEditors.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/EditorPagesStartup.h"
#include "chart/editors/shell/DataPages.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorTree.h"
#include "chart/editors/properties/GDIPlusEditor.h"
#include "chart/editors/shell/Gallery.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/editors/shell/PagingPage.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/forms/TaggedEditorFactory.h"
#include "chart/editors/sources/TextSourceEditor.h"
#include "chart/editors/shell/ThemeSelector.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/editors/tools/ToolEditors.h"
#include "chart/editors/pages/WallsPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Legend.h"
#include "chart/engine/TextShape.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "platform/ui/Cursors.h"

namespace duz {

namespace {
// The flag is a function-local static handed out by reference, so registering and unregistering
// can both swap it in place with std::exchange. It is set up on the first call and so does not
// depend on the order in which static objects are initialised.
bool& editorsRegistered()
{
    static bool registered = false;
    return registered;
}

// Gives null both for a null object and for one of another type, so a factory below hands its form
// either an object of the type it edits or nothing.
template <class T>
T* edited(TObject* Object)
{
    return dynamic_cast<T*>(Object);
}
}  // namespace

// The library's procedure variables as this start-up leaves them:
// - DuzThemeSelectorHook (chart/engine/Palettes.h): the theme selector, filled by
//   RegisterThemeEditor below and cleared again by UnRegisterDuzEditors;
// - DuzOnChangeVisual, DuzOnEditVisual (chart/canvas/DuzPath.h) and DuzVisualEditorClass
//   (editors/properties/VisualsEditor.h): left empty. The program has no visual block of
//   its own (the drawing layer has only their base), so nothing chooses, edits or shows
//   one, and the editors keep their "Visual" tabs and buttons hidden.
void RegisterDuzEditors()
{
    // The flag is raised before the first form is registered. The first call gets the old value
    // false and carries on; a second call gets true and returns, so no form, hook or cursor alias
    // is set up twice.
    if (std::exchange(editorsRegistered(), true))
        return;
    RegisterAnimationEditors();
    // The factories share one shape: they capture nothing, create the form for the given owner and
    // return it as a plain pointer. Some forms take the edited object in the constructor, others,
    // like this one, are given it straight afterwards.
    RegisterEditorForm(QStringLiteral("TChartEditForm"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new TChartEditForm(Owner);
        form->SetChart(edited<TCustomAxisPanel>(Edited));
        return form;
    });
    // Page forms are registered under the constants of editorpages, while UnRegisterDuzEditors
    // spells the same names out as literals. A constant that changes needs the literal changed
    // with it, or the form stays registered.
    RegisterEditorForm(QString::fromLatin1(editorpages::Panel), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TFormDuzPanel(Owner, edited<TCustomDuzPanelExtended>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TFormDuzShape"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new TFormDuzShape(Owner);
        form->TheShape = edited<TDuzCustomShape>(Edited);
        return form;
    });
    RegisterEditorForm(QStringLiteral("TTextShapeEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new TTextShapeEditor(Owner);
        form->Shape = edited<TCustomTextShape>(Edited);
        return form;
    });
    RegisterEditorForm(QStringLiteral("TMarginsEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new TMarginsEditor(Owner);
        form->Margins = edited<TMargins>(Edited);
        return form;
    });
    RegisterEditorForm(QStringLiteral("TBackImageEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new TBackImageEditor(Owner);
        form->Image = edited<TDuzPicture>(Edited);
        return form;
    });
    RegisterEditorForm(QString::fromLatin1(editorpages::View3D), TaggedEditorFactory<TFormDuz3D>());
    RegisterEditorForm(QString::fromLatin1(editorpages::Walls), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TFormDuzWall(Owner, edited<TCustomChartWall>(Edited));
    });
    RegisterEditorForm(QString::fromLatin1(editorpages::Titles), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        // The title is tested before its chart is asked for, so a form opened without a title gets
        // null for both. The chart is also null when the title's parent is not a TCustomChart.
        auto* title = edited<TChartTitle>(Edited);
        return new TFormDuzTitle(Owner, title, title ? dynamic_cast<TCustomChart*>(title->ParentChart()) : nullptr);
    });
    RegisterEditorForm(QString::fromLatin1(editorpages::Legend), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TFormDuzLegend(Owner, edited<TChartLegend>(Edited));
    });
    RegisterEditorForm(QString::fromLatin1(editorpages::Paging), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TFormDuzPage(Owner, edited<TCustomAxisPanel>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TGDIPlusEditor"), TaggedEditorFactory<TGDIPlusEditor>());
    // From here on the groups register themselves. Each of these calls except the cursor alias has
    // its counterpart in UnRegisterDuzEditors, so a new group needs a line in both functions.
    RegisterDuzSeriesEditors();
    RegisterDuzDataPages();
    RegisterDuzToolEditors();
    RegisterDuzEditorPages();
    InstallGalleryHooks();
    InstallEditorTree();
    RegisterThemeEditor();
    RegisterSourceEditors();
    SetScreenCursorAlias(crDuzHand, crHandPoint);
}

void UnRegisterDuzEditors()
{
    // Lowering the flag in the same step makes a call without an earlier registration do nothing,
    // and lets RegisterDuzEditors run in full again afterwards.
    if (!std::exchange(editorsRegistered(), false))
        return;
    UnRegisterAnimationEditors();
    // These are the twelve forms that RegisterDuzEditors registers itself; the forms of the groups
    // are removed by the calls below. Forms are found by name alone, so each string has to match
    // the one used at registration.
    for (const char* name : {"TChartEditForm", "TFormDuzPanel", "TFormDuzShape", "TTextShapeEditor", "TMarginsEditor",
                             "TBackImageEditor", "TGDIPlusEditor", "TFormDuz3D", "TFormDuzWall", "TFormDuzTitle", "TFormDuzLegend", "TFormDuzPage"})
        UnRegisterEditorForm(QString::fromLatin1(name));
    UnRegisterDuzSeriesEditors();
    UnRegisterDuzDataPages();
    UnRegisterDuzToolEditors();
    UnRegisterDuzEditorPages();
    RemoveGalleryHooks();
    RemoveEditorTree();
    UnRegisterThemeEditor();
    UnRegisterSourceEditors();
}

}  // namespace duz

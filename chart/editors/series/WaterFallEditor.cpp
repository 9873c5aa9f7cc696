/*
 * Adds a "Lines" tab to the surface editor and puts a pen form for the water lines on it the first
 * time it is opened.
 */
#include "chart/editors/series/WaterFallEditor.h"

#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/series/Surface.h"
#include "platform/ui/ComControls.h"

namespace duz {

TWaterFallEditor::TWaterFallEditor(::TComponent* AOwner) : TSurfaceSeriesEditor(AOwner)
{
    SetName(QStringLiteral("WaterFallEditor"));
    TabLines = MakeSheet(this, PageControl1, "TabLines", "Lines");
    // This replaces the handler set on the inherited page control, so PageControl1Change must be
    // called here or the inherited tabs would miss their page changes.
    PageControl1->OnChange = [this](::TObject*) {
        PageControl1Change();
        LinesChange();
    };
}

void TWaterFallEditor::LinesChange()
{
    if (Surface && PageControl1->ActivePage() == TabLines)
        FillTabOnce(TabLines, [this] { TPenDialog::InsertForm(Surface->WaterLines(), TabLines); });
}

}  // namespace duz

/*
 * Edits a polar contour series by combining the inherited polar pages with controls borrowed from
 * a separate contour editor, which works on the series' inner contour. Each showing loads the
 * polar pages and prepares the levels, while the borrowed controls and the palette page are made
 * only once.
 */
#include "chart/editors/series/PolarContourEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/series/ContourEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/polar/DuzPolarContour.h"
#include "platform/ui/ComControls.h"

#include <vector>

namespace duz {

TPolarContourSeriesEditor::TPolarContourSeriesEditor(::TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
    SetName(QStringLiteral("PolarContourSeriesEditor"));
    SetCaption(QStringLiteral("Polar Contour"));
    TabLevels = MakeSheet(this, PageControl1, "TabLevels", "Levels");
    OnShow = [this](::TObject*) { PolarContourShow(); };
}

TPolarContourSeriesEditor::~TPolarContourSeriesEditor()
{
    // Cleared first, so that a late showing cannot build the contour editor again during
    // destruction.
    OnShow = nullptr;
    // The level controls belong to the contour editor: they go with it, before the tab.
    ContourEditor.reset();
}

TPolarContourSeries* TPolarContourSeriesEditor::PolarContour() const
{
    return dynamic_cast<TPolarContourSeries*>(Polar);
}

void TPolarContourSeriesEditor::PolarContourShow()
{
    FormShow();
    // Valid only after FormShow, which sets the Polar pointer that is cast here.
    TPolarContourSeries* series = PolarContour();
    if (!series)
        return;
    // The levels, their colours and segments are otherwise made only when the chart draws.
    series->PrepareContour();
    series->Contour()->DoBeforeDrawChart();
    if (!ContourEditor) {
        ContourEditor = std::make_unique<TContourSeriesEditor>(nullptr);
        ContourEditor->SetTag(ObjectToTag(series->Contour()));
        // The children are collected before any is moved, because SetParent removes a control from
        // TabSheet2 and would shift the indexes under the loop.
        std::vector<::TControl*> levels;
        for (int i = 0; i < ContourEditor->TabSheet2->ControlCount(); ++i)
            levels.push_back(ContourEditor->TabSheet2->Controls(i));
        for (::TControl* c : levels)
            c->SetParent(TabLevels);
        DuzTranslateControl(ContourEditor.get());
        ContourEditor->FormShow();
    }
    if (!Grid3DForm && Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), series->Contour()));
}

}  // namespace duz

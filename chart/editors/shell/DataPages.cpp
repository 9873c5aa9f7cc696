/*
 * Registers the forms behind the editor's data, export and print pages under the names the editor
 * looks up, takes those names out again, and brings a page up to date when its sheet is shown once
 * more.
 */
#include "chart/editors/shell/DataPages.h"

#include "chart/editors/shell/ChartDataPage.h"
#include "chart/editors/shell/CustomChartEditForm.h"
#include "chart/editors/shell/DuzExportForm.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "platform/ui/ComControls.h"

namespace duz {

void RegisterDuzDataPages()
{
    RegisterChartPreviewForm();
    RegisterDuzExportForm();
    RegisterEditorForm(QString::fromLatin1(editorpages::Data), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* page = new TChartDataPage(Owner);
        // The chart editor shows a chart's data; the series page one series' points.
        if (auto* series = dynamic_cast<TChartSeries*>(Edited))
            page->ActivateSeries(series);
        else
            page->Activate(dynamic_cast<TCustomAxisPanel*>(Edited), false);
        return page;
    });
}

void UnRegisterDuzDataPages()
{
    for (const char* name : {editorpages::Print, editorpages::Data, editorpages::Export})
        UnRegisterEditorForm(QString::fromLatin1(name));
}

void ActivateDataPage(::TTabSheet* Sheet, TCustomAxisPanel* Chart, bool HideNative, bool TakeFocus)
{
    if (!Sheet || Sheet->ControlCount() == 0)
        return;
    // The page is the sheet's first control. An empty sheet has already returned above, and a form
    // of another type, such as the print preview, fails both casts and is left as it is.
    if (auto* data = dynamic_cast<TChartDataPage*>(Sheet->Controls(0)))
        data->Activate(Chart, TakeFocus);
    if (auto* exportForm = dynamic_cast<TDuzExportForm*>(Sheet->Controls(0))) {
        exportForm->CBFileSize->SetChecked(false);
        exportForm->HideNative(HideNative);
        exportForm->EnableButtons();
    }
}

}  // namespace duz

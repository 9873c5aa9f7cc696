#include "chart/editors/shell/ChartPreview.h"

#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/CustomChartEditForm.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

void ChartPreview(::TComponent* Owner, TCustomDuzPanel* Panel)
{
    if (!Panel)
        return;
    // The panel is repainted after the dialog is gone, also when an error passes through.
    struct Repaint {
        TCustomDuzPanel* Panel;
        ~Repaint() { Panel->Invalidate(); }
    } repaint{Panel};
    std::unique_ptr<::TForm> preview(DuzCreateEditorForm(QString::fromLatin1(editorpages::Print), Owner, Panel));
    if (!preview)
        return;
    // Only this dialog pages through the chart; the editor's print page and the previewer
    // component show none.
    if (auto* form = dynamic_cast<TChartPreview*>(preview.get()))
        form->NavigatorClass = ChartPreviewNavigatorClass();
    preview->ShowModal();
}

}  // namespace duz

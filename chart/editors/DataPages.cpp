/*
 * Registers the print preview form with the editor's form registry and takes the print page's name
 * out again.
 */
#include "chart/editors/DataPages.h"

#include "chart/editors/ChartEditForm.h"
#include "chart/editors/ChartPreviewForm.h"
#include "chart/editors/EditorRegistry.h"

namespace duz {

void RegisterDuzDataPages()
{
    RegisterChartPreviewForm();
}

void UnRegisterDuzDataPages()
{
    for (const char* name : {editorpages::Print})
        UnRegisterEditorForm(QString::fromLatin1(name));
}

}  // namespace duz

/*
 * Adds the BMP and EMF option forms to the editor registry and points the gallery's template hook
 * at TDuzProTemplate; unregistering takes both back, and one flag keeps the two steps paired.
 */
#include "chart/editors/IOProLibrary.h"

#include "chart/editors/forms/EditorRegistry.h"
#include "chart/io/DuzExport.h"
#include "chart/editors/shell/ExportOptions.h"
#include "chart/editors/shell/ProTemplate.h"

#include <utility>

namespace duz {

namespace {
bool& ioProRegistered()
{
    static bool registered = false;
    return registered;
}
}  // namespace

void RegisterDuzIOPro()
{
    // The exchange returns the old flag, so just the first call gets past this line.
    if (std::exchange(ioProRegistered(), true))
        return;
    RegisterEditorForm(QStringLiteral("TBMPOptions"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TBMPOptions(Owner, dynamic_cast<TBMPExportFormat*>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TEMFOptions"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TEMFOptions(Owner, dynamic_cast<TEMFExportFormat*>(Edited));
    });
    // The hook returns a unique_ptr, so whoever calls it owns the new template.
    DuzTemplateClass = [](::TComponent* Owner, TChartGalleryPanel* Templates) -> std::unique_ptr<TDuzTemplate> {
        return std::make_unique<TDuzProTemplate>(Owner, Templates);
    };
}

void UnRegisterDuzIOPro()
{
    if (!std::exchange(ioProRegistered(), false))
        return;
    UnRegisterEditorForm(QStringLiteral("TBMPOptions"));
    UnRegisterEditorForm(QStringLiteral("TEMFOptions"));
    // An empty hook is the state before registration.
    DuzTemplateClass = nullptr;
}

}  // namespace duz

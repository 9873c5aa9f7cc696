/*
 * Keeps factories for editor forms in one table keyed by the lower-cased class name, so lookups
 * ignore case; a name that is absent, or whose factory is empty, yields no form.
 */
#include "chart/editors/forms/EditorRegistry.h"

#include <QHash>

namespace duz {

namespace {
QHash<QString, TEditorFormClass>& editorForms()
{
    // Built on the first call, so a registration made during static initialisation already finds
    // the table.
    static QHash<QString, TEditorFormClass> forms;
    return forms;
}
}  // namespace

void RegisterEditorForm(const QString& ClassName, TEditorFormFactory Factory)
{
    editorForms().insert(ClassName.toLower(), TEditorFormClass{ClassName, std::move(Factory)});
}

void UnRegisterEditorForm(const QString& ClassName)
{
    editorForms().remove(ClassName.toLower());
}

// The pointer leads into the hash itself: use it before the next registration or removal, and do
// not store it.
const TEditorFormClass* DuzGetFormClass(const QString& ClassName)
{
    const auto it = editorForms().constFind(ClassName.toLower());
    return it == editorForms().constEnd() ? nullptr : &it.value();
}

::TForm* DuzCreateEditorForm(const QString& ClassName, ::TComponent* Owner, TObject* Edited)
{
    const TEditorFormClass* cls = DuzGetFormClass(ClassName);
    return cls && cls->Create ? cls->Create(Owner, Edited) : nullptr;
}

void RegisterSeriesEditor(const QString& ClassName, TEditorFormFactory Factory)
{
    RegisterEditorForm(ClassName, std::move(Factory));
}

}  // namespace duz

// The factory of an editor form that finds what it edits in its Tag.
#pragma once

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorRegistry.h"

namespace duz {

template <class F>
TEditorFormFactory TaggedEditorFactory()
{
    return [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new F(Owner);
        form->SetTag(ObjectToTag(Edited));
        return form;
    };
}

}  // namespace duz

#include "core/Language.h"

#include "core/forms/TForm1.h"

namespace {
bool defaultCzech = true;
}

bool IsCzech()
{
    // Read at every call: a change of language takes effect at once.
    if (Form1 != nullptr && Form1->Cestina != nullptr)
        return Form1->Cestina->Checked();
    return defaultCzech;
}

void SetDefaultLanguageCzech(bool czech)
{
    defaultCzech = czech;
}

#include "core/Language.h"

namespace {
bool defaultCzech = true;
}

bool IsCzech()
{
    return defaultCzech;
}

void SetDefaultLanguageCzech(bool czech)
{
    defaultCzech = czech;
}

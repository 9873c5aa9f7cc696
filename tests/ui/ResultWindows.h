// The windows of one histogram result (the histogram window, its description, the
// failure probability and the hand-over window), made in English over a fresh
// application and project, and closed again with Czech back as the default language.
#pragma once
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm3.h"
#include "platform/ui/Form.h"

namespace uitest {

inline void CreateResultWindows()
{
    ResetApplication();
    ResetProjectData();
    SetDefaultLanguageCzech(false);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form20);
    Application->CreateForm(Form21);
}

inline void CloseResultWindows()
{
    ResetApplication();
    Form2 = nullptr;
    Form3 = nullptr;
    Form20 = nullptr;
    Form21 = nullptr;
    SetDefaultLanguageCzech(true);
}

}  // namespace uitest

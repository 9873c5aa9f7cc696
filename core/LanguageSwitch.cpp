/*
 * Switches the interface language and refills the windows. Both menu commands end in
 * switchLanguage, which first records the choice in the menu ticks and the program-wide default
 * and only then runs the fills and writes the journal line. The tick of Cestina decides the
 * current language, with IsCzech as the fallback.
 */
#include "core/LanguageSwitch.h"

#include "core/JazykAnglicky.h"
#include "core/JazykCestina.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/WindowTexts.h"
#include "core/forms/Forms.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Null when there is no main window, no such component, or one that is not a menu item.
TMenuItem* mainMenuItem(const char* name)
{
    TForm* main = FormByNumber(1);
    return main ? dynamic_cast<TMenuItem*>(main->FindComponent(QString::fromLatin1(name)))
                : nullptr;
}

void switchLanguage(bool czech)
{
    // The tick must still show the old language here. An item that ticked itself before OnClick
    // would make the command return without filling anything.
    if (CurrentLanguageCzech() == czech)
        return;
    TMenuItem* cestina = mainMenuItem("Cestina");
    TMenuItem* anglictina = mainMenuItem("Anglictina");
    if (cestina)
        cestina->SetChecked(czech);
    if (anglictina)
        anglictina->SetChecked(!czech);
    SetDefaultLanguageCzech(czech);
    DodejDoMessage(czech);
    UseToolkitLanguage(czech);

    for (int n = 1; n <= 34; ++n) {
        if (czech)
            NaplnCestinu(n);
        else
            NaplnAnglictinu(n);
    }

    JournalLanguageLine(Project().StrZaklOkno +
                (czech ? u"Změna nastavení \"Čeština\" na ANO"_s
                       : u"Změna nastavení \"Angličtina\" na ANO"_s));
}

}  // namespace

bool CurrentLanguageCzech()
{
    if (TMenuItem* cestina = mainMenuItem("Cestina"))
        return cestina->Checked();
    return IsCzech();
}

void CestinaClick()
{
    switchLanguage(true);
}

void AnglictinaClick()
{
    switchLanguage(false);
}

// Run this once the main window has its menu; items not found are passed over.
void ConnectLanguageCommands()
{
    if (TMenuItem* cestina = mainMenuItem("Cestina"))
        cestina->OnClick = [](TObject*) { CestinaClick(); };
    if (TMenuItem* anglictina = mainMenuItem("Anglictina"))
        anglictina->OnClick = [](TObject*) { AnglictinaClick(); };
}

void FillWindowInCurrentLanguage(int n)
{
    if (CurrentLanguageCzech())
        NaplnCestinu(n);
    else
        NaplnAnglictinu(n);
}

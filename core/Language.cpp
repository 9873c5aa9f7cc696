#include "core/Language.h"

#include "core/forms/TForm1.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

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

bool UseToolkitLanguage(bool czech)
{
    // The file dialogs' lists (type names, dates) speak the language their buttons do.
    Dialogs::SetDialogLocale(czech ? QLocale(QLocale::Czech, QLocale::CzechRepublic) : QLocale(QLocale::English));
    // Owned by the application object, so that it goes with it.
    static QPointer<QTranslator> czechTexts;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (!czech) {
        delete czechTexts.data();  // removes itself from the application
        return true;
    }
    if (czechTexts)
        return true;
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app->installTranslator(translator);
    czechTexts = translator;
    return true;
}

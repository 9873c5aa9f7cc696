// The interface language: Czech or English.
#pragma once

// True when the program speaks Czech: the checked state of the main window's menu item
// Cestina while the main window exists, otherwise the program-wide default.
bool IsCzech();

// The language used while there is no main window (programs without one, tests).
// Czech until set otherwise.
void SetDefaultLanguageCzech(bool czech);

// The toolkit's own texts (file dialogs, standard buttons, edit menus) in the program's
// language: Qt's Czech translation is loaded for Czech and dropped for English, and the file
// dialogs' lists take the language's type names and dates. True when the toolkit now
// speaks the language asked for.
bool UseToolkitLanguage(bool czech);

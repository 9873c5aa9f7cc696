// Switching the interface language: the main window's menu commands `Cestina` (Czech) and
// `Anglictina` (English), and the fill a window runs when it is created.
#pragma once

// The handlers of the menu items `Cestina` and `Anglictina`. Choosing the language that
// is already chosen does nothing; otherwise the two items swap, the outside library's
// dialogs follow, every existing window 1 to 34 is filled again in ascending order (the
// completions copy texts from lower-numbered windows) and a journal line is written.
// The configuration file is not written here; the state is saved with the settings.
void CestinaClick();
void AnglictinaClick();

// Makes the main window's menu items `Cestina` and `Anglictina` run the two commands.
void ConnectLanguageCommands();

// Fills window n in the current language: Czech when the main window's `Cestina` is
// checked (or, without a main window, when the program-wide default is Czech).
void FillWindowInCurrentLanguage(int n);

// The current language as the fills decide it.
bool CurrentLanguageCzech();

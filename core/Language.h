// The interface language: Czech or English.
#pragma once

// True when the program speaks Czech: the checked state of the main window's menu item
// Cestina while the main window exists, otherwise the program-wide default.
bool IsCzech();

// The language used while there is no main window (programs without one, tests).
// Czech until set otherwise.
void SetDefaultLanguageCzech(bool czech);

// Filling a window with its texts in one language. Both language routines (NaplnCestinu,
// NaplnAnglictinu) come here: the caption table of the window, its language-dependent
// settings, the language-independent completion, and a repaint.
#pragma once

class QString;

class TForm;

// Fills window n (1 to 34) in Czech or English. A window that does not exist, or has no
// table (31, 32), is left alone.
void FillWindowTexts(int n, bool czech);

// The completion of window n with the texts in the given language (screen warnings and
// the journal prefix of window 1 are language-dependent).
void CompleteWindowTexts(int n, bool czech);

// Re-translates the type and status texts stored in the variable grids and rows into the
// given language (part of the fill of window 1).
void RetranslateStoredTexts(bool czech);

// The checked state of the main window's menu item `index1` (chart classes labelled by
// index); false without a main window.
bool IndexLabelsChecked();

// Writes a journal line of the language code; with `checkModelRows` also runs the check
// for an unnamed model row (the command preamble).
void JournalLanguageLine(const QString& text, bool checkModelRows = false);

// The main window's journal line of a fill ("NaplnCestinu" / "NaplnAnglictinu"), with the
// check for an unnamed model row; the fill goes on whatever the check answers.
void JournalFillPreamble(const char* routine);

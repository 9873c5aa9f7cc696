// The journal: a plain text file recording what the user does and what the calculations
// report, one line per event, each prefixed with the time of day. It is on while the main
// window's menu item `Journal` is ticked; every start of the journal begins a new file.
//
// The file is "Journal.txt" in the current folder at the moment the journal starts (the
// folder can be set; start-up sets the start folder), or, where that folder cannot be
// written, in the user's configuration folder, as the settings are; written as UTF-8
// with the platform's line ends. Its name
// is kept as an absolute path in `NameJournal`, so the file offered for viewing at
// shut-down is the one written even when a file dialog has changed the current folder.
#pragma once
#include <QString>
#include <functional>

// True when the main window's menu item `Journal` is ticked.
bool JournalOn();

// "ANO" or "NE", as journal lines write a setting.
QString JournalYesNo(bool on);

// One line: the time of day (long time format), three blanks and the text; nothing when
// the journal is off.
void UlozJournal(const QString& text);

// The separator line: five blanks and 95 '*'. Written whenever the file is open; callers
// only call it while the journal is on.
void Oddelovac1();
void Oddelovac();

// The banner around a calculation (journal on only). Mode 2 writes `text` first, mode 1
// after the five banner lines.
void OddelovacRun(int mode, const QString& word, const QString& text);

// Starts the journal: recreates the file and writes its header. When the file can be
// created in neither folder, says so once, unticks `Journal` and leaves the journal off.
void ZahajJournal();

// The handler of the menu item `Journal`: toggles it, starts or closes the journal, and
// journals the change.
void JournalClick();

// Writes one whole line as it is (no time, no test of the option) while the file is open;
// for the windows that copy their tables into the journal.
void WriteJournalLine(const QString& line);

// Closes the journal file (switching off, shut-down). Harmless when it is not open.
void ZavriJournal();

// Whether the journal file is open.
bool JournalFileOpen();

// ---- Seams for tests and start-up ---------------------------------------------------
// Folder in which ZahajJournal creates "Journal.txt"; empty (the default) means the
// current folder at the moment the journal starts.
void SetJournalFolder(const QString& folder);
// Source of the current date and time (a TDateTime); the default is Now().
void SetJournalClock(std::function<double()> clock);

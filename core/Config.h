// The main program's configuration file: window positions, the options of the main
// window's menus and check boxes, colours, the date and time separators, the two
// recent-file lists and the settings of the secondary windows.
//
// The main window reads its keys at start-up (Napln) and writes them at shut-down
// (Ulozit); each secondary window reads its own keys when it is created and writes them
// when it closes, through the helpers below. Every read and write goes to the file at
// once. Nothing read from the file is trusted: positions and sizes are kept on the
// screen, counts within their tables, separators within the choices the menus offer.
#pragma once
#include "platform/ui/Color.h"

#include <QString>

class TIniFile;
class TForm;

// Section names (the blanks are part of the names).
namespace ConfigSection {
inline const QString Position = QStringLiteral("--  Position  --");
inline const QString ReOpen = QStringLiteral("--  ReOpen  --");
inline const QString ReOpenVysl = QStringLiteral("--  ReOpenVysl  --");
inline const QString Nastaveni = QStringLiteral("--  Nastaveni --");
inline const QString Component = QStringLiteral("--  Component  --");
inline const QString Setting = QStringLiteral("--  Setting  --");
inline const QString Projekt = QStringLiteral("--  Projekt posledniho zpracovani --");
}  // namespace ConfigSection

// The configuration object `Config`, bound once at start-up; null before.
TIniFile* Config();
void OpenConfig(const QString& fileName);
void CloseConfig();

// Reads every main-window setting into the main window's controls and the colour
// variables, then ticks the separator items, spreads the colours to the controls that
// share them and reads the two recent-file lists. Needs `Config` and `Form1`.
void Napln();
// Stores the current file into the recent list of the current view, then writes every
// main-window key, the keys that are only written, the two recent lists and the last
// project. Needs `Config` and `Form1`.
void Ulozit();
// Ticks the separator menu items that match the program's separators and sets the short
// date and time formats to match.
void OpravSeparatory();
// Copies the colours read to the controls that share them.
void NaplnOstatni();

// Colours are stored as integers: $00BBGGRR, or $FF0000nn for system colour nn.
TColor ColorFromConfig(int stored);
int ColorToConfig(TColor color);
TColor ReadColor(const TIniFile& ini, const QString& section, const QString& key, TColor def);
void WriteColor(TIniFile& ini, const QString& section, const QString& key, TColor color);

// Colours that the configuration file keeps for the histogram and chart windows and that
// only those windows (or the colour dialog) know; Ulozit writes what they left here.
struct WindowColours {
    TColor Form2Panely = TColor(0xFF00000F);       // "Color- FORM2 Graf - panely"
    TColor Form2PanelText = 0;                     // "Color- FORM2 Graf - text - panelu"
    TColor Form2PosudekPozadi = 0xF0FBFF;          // "Color- FORM2 Posudek - pozadi"
    TColor Form2XPozadi = 0xFFFFFF;                // "Color- FORM2 x - pozadi"
    TColor HistogramOptPozadi = 0xFFFFFF;          // "Color- Histogram OPT (pozadi)"
    TColor HistogramKtzPozadi = 0xFFFFFF;          // "Color- Histogram KTZ (pozadi)"
    TColor HistogramPrPozadi = 0xFFFFFF;           // "Color- Histogram PR  (pozadi)"
    TColor HistogramDpPozadi = 0xFFFFFF;           // "Color- Histogram DP  (pozadi)"
};
WindowColours& ConfigWindowColours();

// ---- Secondary windows -----------------------------------------------------------------
// Position keys of one window: prefix + suffix in "--  Position  --", with defaults.
struct FormPositionKeys {
    int form = 0;  // window number n of TFormn
    QString prefix;
    QString left, top, width, height;  // suffixes, e.g. ".left", ".top", ".Width", ".Height"
    int defLeft = 0, defTop = 0, defWidth = 0, defHeight = 0;  // defWidth -1: screen width
};
// The keys of window n (2..34), or nullptr for a window without position keys.
const FormPositionKeys* FormPosition(int form);

// Reads window n's position and size into the form, kept on the screen.
void ReadFormPosition(const TIniFile& ini, int form, TForm* target);
// Writes window n's position and size from the form.
void WriteFormPosition(TIniFile& ini, int form, const TForm* source);
// For windows whose own close handler keeps no place: after that handler, window n
// writes its position keys whenever it really closes.
void WritePositionWhenClosed(TForm* form, int n);

// Keeps a window's rectangle usable: a size between a small minimum and the screen, and
// a position that leaves the window on the screen.
void ClampToScreen(int& left, int& top, int& width, int& height);

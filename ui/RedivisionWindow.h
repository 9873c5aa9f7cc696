// The class-count change window (TForm7): the user lowers the class count of one
// variable's histogram by hand; the change is computed when the count entry is left,
// inserted by "Vložit" and undone when the window closes without inserting.
#pragma once
#include "core/ProjectData.h"

#include <QChar>

class TForm7;

// The window's working state.
struct Form7State {
    bool Zmena = false;   // a change is computed and not yet inserted
    tPoleP PoleV{};       // the new classes
    int nNove = 0;        // new class count
    double dNove = 0;     // new class width
    int MaxInterF7 = 0;   // the requested count
    tPoleP PoleZ{};       // backup of the variable's classes
    tPolePP PoleParaZ{};  // and of its parameters
};
Form7State& Form7Data();

// Key filter of the count entry: digits and backspace pass (Tab and Escape too, which the
// window takes), Enter is swallowed, anything else is refused with a beep. Returns the key to insert (null when dropped).
QChar FilterClassCountKey(QChar key, bool& beep);

// The handlers, for variable row AktRowP.
void MaxIntProChange(TForm7& form);
void MaxIntProExit(TForm7& form);
void VlozitClick(TForm7& form);
void CancelClick(TForm7& form);
void Form7Closed(TForm7& form);
void GrafHistIntClick(TForm7& form);

// Creation state and handlers of the window.
void WireForm7(TForm7& form);

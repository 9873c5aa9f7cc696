// The pictures of the programs' glyph buttons, drawn by our own code (no image files).
//
// A button that is given no glyph of its own shows the picture its window and name call
// for; the table of which button shows which picture is kept here too.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace qtpeers {

// A drawn picture by name ("save", "exit", "chart", ...); a null icon for an unknown name.
QIcon DrawnIcon(const QString& name);
// Every picture name DrawnIcon knows.
QStringList DrawnIconNames();
// The picture name of a button: first by window and button name, then by button name
// alone; empty when the table has none.
QString ButtonIconName(const QString& formName, const QString& buttonName);

}  // namespace qtpeers

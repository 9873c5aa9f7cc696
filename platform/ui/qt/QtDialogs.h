// Real Qt dialogs answering the program's modal questions.
#pragma once
#include "platform/ui/Dialogs.h"

class QWidget;

namespace Dialogs {

// The window a dialog belongs to: the program's active window, else the last shown one
// (one that stays on top first).
QWidget* OwnerWindow();
// Makes the dialog a child window of its owner (OwnerWindow() when none is given), so that
// the window system keeps it above its owner.
void KeepAboveOwner(QWidget* dialog, QWidget* owner = nullptr);

class QtResponder : public Responder {
public:
    int message(const MessageRequest& r) override;
    FileAnswer file(const FileRequest& r) override;
    ColorAnswer color(const ColorRequest& r) override;
    FontAnswer font(const FontRequest& r) override;
    FolderAnswer folder(const FolderRequest& r) override;
    PrinterAnswer printer(const PrinterRequest& r) override;
    InputAnswer input(const InputRequest& r) override;

    // "Desc|*.a;*.b|..." as a Qt name filter list ("Desc (*.a *.b)").
    static QStringList QtNameFilters(const QString& filter);
    // The name with ".ext" appended when its last component has no extension.
    static QString WithDefaultExt(const QString& fileName, const QString& defaultExt);
    // A message whose lines use tabs to line up columns (two lines or more with a tab after
    // their text), as rich text whose columns line up in any font; "" for any other message,
    // which is shown as plain text.
    static QString TabTableHtml(const QString& text);
    // The widest a message's text may be on a screen `screenWidth` wide: the toolkit fixes
    // a message box at most 800 to 1000 pixels wide there (all of a small screen), icon
    // and margins included, and cuts a text made wider.
    static int WidestMessageText(int screenWidth);
};

}  // namespace Dialogs

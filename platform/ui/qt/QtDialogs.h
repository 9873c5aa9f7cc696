// Real Qt dialogs answering the program's modal questions.
#pragma once
#include "platform/ui/Dialogs.h"

class QWidget;

namespace Dialogs {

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
};

}  // namespace Dialogs

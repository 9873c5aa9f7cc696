// Loading of the pictures the viewer shows: the loader is chosen by the file's
// extension (bmp, ico, emf, wmf), as the desktop toolkit's picture class does.
#pragma once

#include <QImage>
#include <QString>

struct LoadedPicture {
    QImage image;   // null when the file could not be loaded
    QString error;  // the message shown for that, with its final full stop
    bool ok() const { return !image.isNull(); }
};

LoadedPicture LoadPicture(const QString& fileName);

// The open dialog's filter: all four kinds together, then each on its own.
QString PictureFilter();

// True when the file's extension is one the viewer can load.
bool IsPictureExtension(const QString& fileName);

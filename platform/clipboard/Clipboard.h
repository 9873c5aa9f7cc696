// The desktop's clipboard. A program without a window system (the worker, a headless run)
// has none: every call then copies nothing and answers false or empty, so the commands
// that copy need no test of their own for it.
#pragma once

#include <QString>

class QByteArray;
class QImage;

namespace Clipboard {

// Whether the program has a clipboard to copy to.
bool Available();
// Puts the text, the picture or data of one MIME type on the clipboard in place of what
// was there; false when there is no clipboard.
bool SetText(const QString& text);
bool SetImage(const QImage& image);
bool SetData(const QString& mimeType, const QByteArray& data);
// What the clipboard holds (empty without a clipboard or when it holds no such thing).
QString Text();
QImage Image();
QByteArray Data(const QString& mimeType);

}  // namespace Clipboard

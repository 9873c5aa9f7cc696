// Checks on the files a program reads because a file or a person named them: a name read
// from a file must stay inside the folder it belongs to, and a reader must never wait on a
// FIFO or a device that only looks like a file.
#pragma once
#include <QIODevice>
#include <QString>

class QFile;

namespace FileChecks {

// True when `name` is the plain name of a file inside the folder it is read from: not
// empty, no folder part ('/' or '\\', either system's separator), not "." or "..", no NUL
// character, and not `ownName`, the name of the file that names it (a part description
// naming itself as its own result).
bool IsPlainName(const QString& name, const QString& ownName = QString());

// Opens `file`, whose name is set, for reading with `mode` (ReadOnly is added) when it is a
// regular file or a link to one. A FIFO, a directory or a device is refused without being
// waited on: the file is opened without blocking and its type is taken from the opened
// descriptor, so nothing can be put in its place in between. Opened on that descriptor,
// the file object no longer gives its name: a caller names the file from what it holds.
// False, with `reason` (when given) saying why, when the file is not opened.
bool OpenRegular(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly, QString* reason = nullptr);

}  // namespace FileChecks

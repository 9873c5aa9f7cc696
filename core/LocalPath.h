// Paths are stored in project and results files with "\" separators; this is the form
// the file system takes.
#pragma once
#include <QString>

inline QString LocalPath(QString path) { return path.replace(u'\\', u'/'); }

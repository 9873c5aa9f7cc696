// Catalogue texts with their "%s" places filled, as the RUN's messages use them.
#pragma once
#include <QString>
#include <QStringList>

// Replaces the "%s" places of `pattern` from left to right by `args` (missing arguments
// leave the place empty; "%" followed by anything else stays as it is).
QString FormatS(const QString& pattern, const QStringList& args);
// Catalogue text n in the current language, formatted.
QString TextCisF(int n, const QStringList& args);

/*
 * Fills "%s" places in a single pass over the pattern.
 */
#include "engine/RunTexts.h"

#include "core/Catalogue.h"

QString FormatS(const QString& pattern, const QStringList& args)
{
    QString out;
    out.reserve(pattern.size() + 32);
    int next = 0;
    // Inserted arguments are not scanned again, so a "%s" inside one stays as text: "a%sb%s" with
    // the single argument "x" gives "axb".
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's') {
            if (next < args.size())
                out += args[next];
            ++next;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

QString TextCisF(int n, const QStringList& args) { return FormatS(TextCis(n), args); }

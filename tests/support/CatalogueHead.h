// The start of a catalogue text, up to its first "%s" and at most 24 characters: enough
// to recognise the message in what a dialog was asked to show.
#pragma once
#include "core/Catalogue.h"

#include <QString>

namespace enginetest {

inline QString Head(int n)
{
    const QString t = TextCis(n);
    const qsizetype cut = t.indexOf(u"%s");
    return (cut < 0 ? t : t.left(cut)).left(24);
}

}  // namespace enginetest

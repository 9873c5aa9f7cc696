// Which catalogue texts a dialog was asked to show: the start of a catalogue text, up to
// its first "%s" and at most 24 characters, is enough to recognise the message.
#pragma once
#include "core/Catalogue.h"
#include "platform/ui/Dialogs.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace testsupport {

inline QString Head(int n)
{
    const QString t = TextCis(n);
    const qsizetype cut = t.indexOf(u"%s");
    return (cut < 0 ? t : t.left(cut)).left(24);
}

// Numbers of the catalogue texts shown so far, among the candidates, in the order shown.
inline std::vector<int> ShownTexts(const Dialogs::ScriptedResponder& responder, std::initializer_list<int> candidates)
{
    std::vector<int> out;
    for (const auto& m : responder.messages()) {
        for (int n : candidates) {
            if (m.text.startsWith(Head(n))) {
                out.push_back(n);
                break;
            }
        }
    }
    return out;
}

}  // namespace testsupport

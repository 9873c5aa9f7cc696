// A canvas that places clickable links itself (a page-like output) takes a link tool's
// address and text through this interface instead of having the text drawn on it.
#pragma once

#include <QString>

namespace duz {

class IDuzLinkCanvas {
public:
    static constexpr const char* IID = "{5B0F3E2A-71C4-4D8E-9A36-2F1C8D47B90E}";
    virtual ~IDuzLinkCanvas() = default;
    virtual void AddLink(int Left, int Top, const QString& Hint, const QString& URL, const QString& Text) = 0;
};

}  // namespace duz

// The value stream's reader: any byte sequence read as any sequence of items.
#include "FuzzSupport.h"

#include "core/ValueStream.h"

#include <QBuffer>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    if (size < 1)
        return 0;
    // The first byte chooses the order of the item kinds asked for.
    const std::uint8_t plan = data[0];
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    buffer.open(QIODevice::ReadOnly);
    TValueReader reader(buffer);
    try {
        for (int i = 0; !reader.AtEnd() && i < 100000; ++i) {
            switch ((plan >> (i % 6)) % 5) {
            case 0:
                reader.ReadInteger();
                break;
            case 1:
                reader.ReadFloat();
                break;
            case 2:
                reader.ReadBoolean();
                break;
            case 3:
                reader.ReadString(4096);
                break;
            default:
                reader.ReadStr();
                break;
            }
        }
    } catch (const EReadError&) {
    }
    return 0;
}

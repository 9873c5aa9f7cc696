// EMF and WMF pictures, as the viewer and the chart import play them.
#include "FuzzSupport.h"

#include "platform/metafile/MetafileReader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QSize natural;
    if (Metafile::NaturalSize(bytes, &natural) && qint64(natural.width()) * natural.height() <= 1024 * 1024)
        Metafile::Render(bytes);
    return 0;
}

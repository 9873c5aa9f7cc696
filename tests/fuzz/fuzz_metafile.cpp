// EMF and WMF pictures, as the viewer and the chart import play them.
#include "FuzzSupport.h"

#include "platform/metafile/MetafileReader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QSize natural;
    if (Metafile::NaturalSize(bytes, &natural) && qint64(natural.width()) * natural.height() <= 1024 * 1024)
        Metafile::Render(bytes);
    return 0;
}

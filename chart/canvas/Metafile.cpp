#include "chart/canvas/Metafile.h"

#include "platform/gdi/GdiDC.h"
#include "platform/metafile/MetafileReader.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QSize>

namespace duz {

DUZ_IMPLEMENT_CLASS(TMetafile, TGraphic)

int TMetafile::Width() const
{
    return FSetWidth > 0 ? FSetWidth : FWidth;
}

int TMetafile::Height() const
{
    return FSetHeight > 0 ? FSetHeight : FHeight;
}

void TMetafile::Forget()
{
    FImage = QImage();
    FDrawn = QImage();
}

void TMetafile::SetWidth(int Value)
{
    FSetWidth = std::max(0, Value);
    Forget();
    Changed();
}

void TMetafile::SetHeight(int Value)
{
    FSetHeight = std::max(0, Value);
    Forget();
    Changed();
}

bool TMetafile::Enhanced() const
{
    return Metafile::DetectFormat(FData.left(64)) == Metafile::Format::Emf;
}

void TMetafile::SetData(const QByteArray& Bytes)
{
    QSize size;
    QString error;
    if (!Metafile::NaturalSize(Bytes, &size, &error))
        throw EDuzError(QStringLiteral("Metafile is not valid: %1").arg(error));
    FData = Bytes;
    FWidth = size.width();
    FHeight = size.height();
    FSetWidth = FSetHeight = 0;
    Forget();
    Changed();
}

void TMetafile::Assign(const TPersistent* Source)
{
    if (const auto* m = dynamic_cast<const TMetafile*>(Source)) {
        FData = m->FData;
        FWidth = m->FWidth;
        FHeight = m->FHeight;
        FSetWidth = m->FSetWidth;
        FSetHeight = m->FSetHeight;
        FTransparent = m->FTransparent;
        Forget();
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

QImage TMetafile::ToImage() const
{
    if (Empty() || Width() <= 0 || Height() <= 0)
        return {};
    // The size is what the file declares: a picture beyond the toolkit's image allocation
    // limit, which JPEG pictures keep to as well, is not made.
    if (qint64(Width()) * Height() > JpegPixelLimit())
        return {};
    // Within that, the records are played into no more pixels than the metafile viewer
    // shows: each record's cost grows with the image, and a few bytes can declare a frame
    // of a million pixels a side.
    const QSize size = Metafile::RenderSize(QSize(Width(), Height()));
    if (FImage.size() == size)
        return FImage;
    QImage image = Metafile::WhiteImage(size);
    if (image.isNull())
        return {};
    {
        QPainter painter(&image);
        Metafile::Play(FData, painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    FImage = image;
    return image;
}

void TMetafile::Draw(TCanvas& Canvas, const TRect& R) const
{
    const int w = R.Right - R.Left, h = R.Bottom - R.Top;
    if (!Canvas.Handle() || Empty() || w <= 0 || h <= 0)
        return;
    // The records are played at the target's size, so lines and text stay sharp.
    if (FDrawn.size() != QSize(w, h)) {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            Metafile::Play(FData, painter, QRectF(0, 0, w, h));
        }
        FDrawn = image;
    }
    Canvas.Handle()->StretchDrawImage(R, FDrawn);
}

void TMetafile::LoadFromStream(QIODevice& Stream)
{
    SetData(Stream.readAll());
}

void TMetafile::SaveToStream(QIODevice& Stream) const
{
    if (Stream.write(FData) != FData.size())
        throw EDuzError(QStringLiteral("Stream write error"));
}

void DuzMetafileStartup()
{
    RegisterFileFormat(QStringLiteral("emf"), TMetafile::StaticClassInfo(), QStringLiteral("Enhanced Metafiles"));
    RegisterFileFormat(QStringLiteral("wmf"), TMetafile::StaticClassInfo(), QStringLiteral("Metafiles"));
}

void DuzMetafileShutdown()
{
    UnRegisterFileFormat(QStringLiteral("emf"));
    UnRegisterFileFormat(QStringLiteral("wmf"));
}

}  // namespace duz

// Metafile pictures: the bytes of an enhanced (EMF) or old (WMF) Windows metafile, sized
// by the picture's frame and drawn by playing its records.
#pragma once

#include "chart/canvas/Bitmap.h"

#include <QByteArray>
#include <QImage>

namespace duz {

class TMetafile : public TGraphic {
    DUZ_CLASS(TMetafile)
public:
    TMetafile() = default;

    // The natural size of the data, unless a size was set.
    int Width() const override;
    int Height() const override;
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;
    bool Empty() const override { return FData.isEmpty(); }
    // EMF bytes (true) or WMF bytes.
    bool Enhanced() const;

    const QByteArray& Data() const { return FData; }
    // Raises EDuzError (and keeps the old data) when the bytes are no readable metafile.
    void SetData(const QByteArray& Bytes);

    void Assign(const TPersistent* Source) override;
    QImage ToImage() const override;
    void Draw(TCanvas& Canvas, const TRect& R) const override;
    void LoadFromStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream) const override;

private:
    void Forget();

    QByteArray FData;
    int FWidth = 0, FHeight = 0;  // the natural size of FData
    int FSetWidth = 0, FSetHeight = 0;
    // The records played last, as an image and at a drawing's size: a picture drawn again
    // and again (tiled by its own size, a few pixels) plays them once.
    mutable QImage FImage;
    mutable QImage FDrawn;
};

// Enters the metafile formats (".emf", ".wmf") into the graphic file-format table, and
// takes them out again.
void DuzMetafileStartup();
void DuzMetafileShutdown();

}  // namespace duz

// Pictures: the toolkit's graphic classes (bitmap, JPEG, PNG, icon) and the picture
// container that holds one of them. Bitmaps keep their pixels in a 32-bit image with
// a device context and a canvas of their own.
#pragma once

#include "chart/canvas/Canvas.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>

class QIODevice;

namespace duz {


enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TGraphic : public TPersistent {
    DUZ_CLASS(TGraphic)
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int Value) {}
    virtual void SetHeight(int Value) {}
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);

    // The picture as an image of its own size (empty when there is none).
    virtual QImage ToImage() const = 0;
    // Draws the picture stretched into R on the canvas.
    virtual void Draw(TCanvas& Canvas, const TRect& R) const;

    virtual void LoadFromStream(QIODevice& Stream) = 0;
    virtual void SaveToStream(QIODevice& Stream) const = 0;
    void LoadFromFile(const QString& FileName);
    void SaveToFile(const QString& FileName) const;
    // The picture container's stream form: a 32-bit length and the file bytes.
    virtual void ReadData(QIODevice& Stream);
    virtual void WriteData(QIODevice& Stream) const;

    TNotifyEvent OnChange;

protected:
    void Changed();
    bool FTransparent = false;
};

class TBitmap : public TGraphic {
    DUZ_CLASS(TBitmap)
public:
    TBitmap();
    TBitmap(int Width, int Height);
    ~TBitmap() override;

    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    void SetWidth(int Value) override { SetSize(Value, Height()); }
    void SetHeight(int Value) override { SetSize(Width(), Value); }
    // Resizes; the pixels that stay inside are kept, new ones are white.
    void SetSize(int Width, int Height);
    // How the bitmap file is written (the pixels stay 32-bit in memory).
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }
    // A monochrome bitmap is written with one bit per pixel, whatever PixelFormat says.
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool Value) { FMonochrome = Value; }
    // Pixels equal to TransparentColor are not drawn when Transparent; clDefault means
    // the colour of the bottom-left pixel.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor Value) { FTransparentColor = Value; }

    TCanvas* Canvas();
    gdi::DC* DC();
    // Direct pixel access (0xAARRGGBB words); ends any drawing in progress first.
    std::uint32_t* ScanLine(int Row);
    const std::uint32_t* ScanLine(int Row) const;
    QImage& Image();  // the pixels (drawing in progress is flushed)
    const QImage& Image() const;
    void SetImage(const QImage& image);

    void Assign(const TPersistent* Source) override;
    QImage ToImage() const override;
    void Draw(TCanvas& Canvas, const TRect& R) const override;
    void LoadFromStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream) const override;

private:
    void Flush() const;
    QImage FImage;
    TPixelFormat FPixelFormat = pfDevice;
    bool FMonochrome = false;
    TColor FTransparentColor = clDefault;
    std::unique_ptr<gdi::DC> FDC;
    std::unique_ptr<TCanvas> FCanvas;
};

// Pictures decoded into an image: JPEG (through libjpeg), PNG and icons.
class TImageGraphic : public TGraphic {
    DUZ_CLASS(TImageGraphic)
public:
    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    QImage ToImage() const override { return FImage; }
    void SetImage(const QImage& Image);
    void Assign(const TPersistent* Source) override;

protected:
    QImage FImage;
    QByteArray FData;  // the file bytes as loaded, written back unchanged
};

class TJPEGImage : public TImageGraphic {
    DUZ_CLASS(TJPEGImage)
public:
    TJPEGImage() = default;
    int CompressionQuality() const { return FQuality; }
    void SetCompressionQuality(int Value) { FQuality = Value; }
    void LoadFromStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream) const override;

private:
    int FQuality = 90;
};

class TPngImage : public TImageGraphic {
    DUZ_CLASS(TPngImage)
public:
    TPngImage() = default;
    void LoadFromStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream) const override;
};

class TIcon : public TImageGraphic {
    DUZ_CLASS(TIcon)
public:
    TIcon() = default;
    void LoadFromStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream) const override;
};

// A bitmap file (BITMAPFILEHEADER, BITMAPINFOHEADER) of the image in the pixel format:
// 1 bit black and white, 4 and 8 bits with a palette (the image's own colours when they
// fit, else the 16 standard colours or a 6x6x6 colour cube with greys, nearest colour),
// 15 bits 5-5-5, 16 bits 5-6-5 (bit fields), 24 bits, 32 bits; the device format and
// pfCustom write 24 bits. The resolution is the image's dots per metre.
QByteArray DuzBitmapFileBytes(const QImage& Image, TPixelFormat Format);

// Resizes only when the size differs.
void DuzSetBitmapSize(TBitmap* Bitmap, int Width, int Height);
// Writes the resolution (dots per inch, as pixels per metre) into a bitmap file held
// in Bytes: the low 16 bits at offsets 38 and 42. True when both fit.
bool DuzSetBitmapDPI(QByteArray& Bytes, double DPI);
// The same for a bitmap: saved, patched and loaded back.
void DuzSetBitmapDPI(TBitmap* Bitmap, double DPI);

// JPEG coding through libjpeg. Decode: a null image on failure, with the reason in
// *error when given. A picture whose 32-bit pixels would exceed the toolkit's image
// allocation limit (QImageReader::allocationLimit) is refused before decoding.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);
qint64 JpegPixelLimit();
QByteArray EncodeJpeg(const QImage& image, int quality);

// Graphic classes by file extension ("bmp", "jpg", …, without dot, any case), with the
// description the open dialogs show. The classes of this unit are there from the start;
// other graphic classes register their formats at start-up.
void RegisterFileFormat(const QString& Extension, const TClassInfo& GraphicClass,
                        const QString& Description = QString());
void UnRegisterFileFormat(const QString& Extension);
const TClassInfo* GraphicClassForExtension(const QString& Extension);
QString GraphicFileDescription(const QString& Extension);
// An open dialog's filter of every registered format: all of them first, then each
// ("Bitmaps (*.bmp)|*.bmp"), in extension order.
QString GraphicFilter();
// The same for the formats of one graphic class and its descendants (empty when none).
QString GraphicFilter(const TClassInfo& GraphicClass);

class TPicture : public TPersistent {
    DUZ_CLASS(TPicture)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    // Copies the graphic (nullptr clears the picture).
    void SetGraphic(const TGraphic* Value);
    // The picture as a bitmap; a picture holding something else is replaced by an
    // empty bitmap, as the toolkit does.
    TBitmap* Bitmap();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Reads a picture file; the class comes from the extension. An unknown extension
    // or an unreadable file raises EDuzError and leaves the picture as it was.
    void LoadFromFile(const QString& FileName);
    void SaveToFile(const QString& FileName) const;

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;  // "Data": class name and bytes

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    void ReadData(QIODevice& Stream);
    void WriteData(QIODevice& Stream) const;
    std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace duz

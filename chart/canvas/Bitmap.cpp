#include "chart/canvas/Bitmap.h"
#include "platform/sys/SafeSave.h"

#include "platform/gdi/GdiDC.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include <cstdint>

namespace duz {


DUZ_IMPLEMENT_CLASS(TGraphic, TPersistent)

void TGraphic::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    Changed();
}

void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGraphic::Draw(TCanvas& Canvas, const TRect& R) const
{
    if (!Canvas.Handle() || Empty())
        return;
    Canvas.Handle()->StretchDrawImage(R, ToImage());
}

void TGraphic::LoadFromFile(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EDuzError(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    LoadFromStream(f);
}

void TGraphic::SaveToFile(const QString& FileName) const
{
    QString error;
    if (!SafeSave::Write(
            FileName,
            [this](QIODevice& f) {
                SaveToStream(f);
                return true;
            },
            &error))
        throw EDuzError(error);
}

void TGraphic::ReadData(QIODevice& Stream)
{
    char len[4];
    if (Stream.read(len, 4) != 4)
        throw EReadError(QStringLiteral("Stream read error"));
    const auto n = qint64(std::uint8_t(len[0]) | (std::uint8_t(len[1]) << 8) | (std::uint8_t(len[2]) << 16) |
                          (std::uint32_t(std::uint8_t(len[3])) << 24));
    if (n < 0 || n > Stream.bytesAvailable())
        throw EReadError(QStringLiteral("Stream read error"));
    QByteArray bytes = Stream.read(n);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

void TGraphic::WriteData(QIODevice& Stream) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    const auto n = std::uint32_t(bytes.size());
    const char len[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
    Stream.write(len, 4);
    Stream.write(bytes);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TBitmap, TGraphic)

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int Width, int Height)
{
    SetSize(Width, Height);
}

TBitmap::~TBitmap()
{
    FCanvas.reset();
    FDC.reset();
}

void TBitmap::Flush() const
{
    if (FDC)
        FDC->Flush();
}

void TBitmap::SetSize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    if (Width == FImage.width() && Height == FImage.height())
        return;
    Flush();
    QImage resized(Width, Height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!FImage.isNull() && Width > 0 && Height > 0) {
        QPainter p(&resized);
        p.drawImage(0, 0, FImage);
    }
    FImage = resized;  // the DC keeps pointing at FImage, which now holds the new pixels
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentColor != clDefault)
        return FTransparentColor;
    if (FImage.isNull())
        return clBlack;
    Flush();
    return gdi::FromPixel(FImage.pixel(0, FImage.height() - 1));
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>(DC());
        FCanvas->OnChange = [this](TObject*) { Changed(); };
    }
    return FCanvas.get();
}

gdi::DC* TBitmap::DC()
{
    if (!FDC)
        FDC = std::make_unique<gdi::DC>(&FImage);
    return FDC.get();
}

std::uint32_t* TBitmap::ScanLine(int Row)
{
    Flush();
    return reinterpret_cast<std::uint32_t*>(FImage.scanLine(Row));
}

const std::uint32_t* TBitmap::ScanLine(int Row) const
{
    Flush();
    return reinterpret_cast<const std::uint32_t*>(FImage.constScanLine(Row));
}

QImage& TBitmap::Image()
{
    Flush();
    return FImage;
}

const QImage& TBitmap::Image() const
{
    Flush();
    return FImage;
}

void TBitmap::SetImage(const QImage& image)
{
    Flush();
    FImage = image.convertToFormat(QImage::Format_RGB32);
    FImage.detach();
    Changed();
}

void TBitmap::Assign(const TPersistent* Source)
{
    if (const auto* bmp = dynamic_cast<const TBitmap*>(Source)) {
        if (bmp == this)
            return;
        Flush();
        FImage = bmp->Image();  // shared until either side draws (drawing detaches)
        FPixelFormat = bmp->FPixelFormat;
        FTransparent = bmp->FTransparent;
        FTransparentColor = bmp->FTransparentColor;
        Changed();
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetImage(graphic->ToImage());
        FTransparent = graphic->Transparent();
        return;
    }
    TGraphic::Assign(Source);
}

QImage TBitmap::ToImage() const
{
    Flush();
    return FImage;  // shared; either side detaches when it changes its pixels
}

void TBitmap::Draw(TCanvas& Canvas, const TRect& R) const
{
    if (!Canvas.Handle() || Empty())
        return;
    Flush();
    if (!FTransparent) {
        Canvas.Handle()->StretchDrawImage(R, FImage);
        return;
    }
    // Transparent bitmaps leave the pixels of their transparent colour out.
    QImage masked = FImage.convertToFormat(QImage::Format_ARGB32);
    const unsigned key = gdi::ToPixel(TransparentColor()) & 0xFFFFFFu;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<unsigned*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == key)
                line[x] = 0;
    }
    Canvas.Handle()->StretchDrawImage(R, masked);
}

void TBitmap::LoadFromStream(QIODevice& Stream)
{
    QImage image;
    if (!image.load(&Stream, nullptr) || image.isNull())
        throw EDuzError(QStringLiteral("Bitmap image is not valid"));
    SetImage(image);
}

void TBitmap::SaveToStream(QIODevice& Stream) const
{
    Flush();
    FImage.save(&Stream, "BMP");
}

void DuzSetBitmapSize(TBitmap* Bitmap, int Width, int Height)
{
    if (Bitmap && (Bitmap->Width() != Width || Bitmap->Height() != Height))
        Bitmap->SetSize(Width, Height);
}

bool DuzSetBitmapDPI(QByteArray& Bytes, double DPI)
{
    if (Bytes.size() < 44)
        return false;
    const auto pixelsPerMetre = std::uint16_t(DuzRound(DPI * 39.370079));
    for (int offset : {38, 42}) {
        Bytes[offset] = char(pixelsPerMetre & 0xFF);
        Bytes[offset + 1] = char(pixelsPerMetre >> 8);
    }
    return true;
}

void DuzSetBitmapDPI(TBitmap* Bitmap, double DPI)
{
    if (!Bitmap)
        return;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Bitmap->SaveToStream(buffer);
    }
    if (!DuzSetBitmapDPI(bytes, DPI))
        return;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImage image;
    if (image.load(&buffer, "BMP"))
        Bitmap->SetImage(image);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TImageGraphic, TGraphic)

void TImageGraphic::SetImage(const QImage& Image)
{
    FImage = Image;
    FData.clear();
    Changed();
}

void TImageGraphic::Assign(const TPersistent* Source)
{
    if (const auto* g = dynamic_cast<const TImageGraphic*>(Source); g && g->ClassInfo().InheritsFrom(ClassInfo())) {
        FImage = g->FImage;
        FData = g->FData;
        FTransparent = g->FTransparent;
        Changed();
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetImage(graphic->ToImage());
        return;
    }
    TGraphic::Assign(Source);
}

DUZ_IMPLEMENT_CLASS(TJPEGImage, TImageGraphic)

void TJPEGImage::LoadFromStream(QIODevice& Stream)
{
    const QByteArray data = Stream.readAll();
    const QImage image = DecodeJpeg(data);
    if (image.isNull())
        throw EDuzError(QStringLiteral("JPEG error: the picture cannot be read"));
    FImage = image;
    FData = data;
    Changed();
}

void TJPEGImage::SaveToStream(QIODevice& Stream) const
{
    if (!FData.isEmpty()) {
        Stream.write(FData);
        return;
    }
    Stream.write(EncodeJpeg(FImage, FQuality));
}

DUZ_IMPLEMENT_CLASS(TPngImage, TImageGraphic)

void TPngImage::LoadFromStream(QIODevice& Stream)
{
    const QByteArray data = Stream.readAll();
    QImage image;
    if (!image.loadFromData(data, "PNG"))
        throw EDuzError(QStringLiteral("PNG error: the picture cannot be read"));
    FImage = image;
    FData = data;
    FTransparent = image.hasAlphaChannel();
    Changed();
}

void TPngImage::SaveToStream(QIODevice& Stream) const
{
    if (!FData.isEmpty()) {
        Stream.write(FData);
        return;
    }
    FImage.save(&Stream, "PNG");
}

DUZ_IMPLEMENT_CLASS(TIcon, TImageGraphic)

void TIcon::LoadFromStream(QIODevice& Stream)
{
    const QByteArray data = Stream.readAll();
    QImage image;
    if (!image.loadFromData(data, "ICO") && !image.loadFromData(data))
        throw EDuzError(QStringLiteral("Icon image is not valid"));
    FImage = image;
    FData = data;
    FTransparent = true;
    Changed();
}

void TIcon::SaveToStream(QIODevice& Stream) const
{
    if (!FData.isEmpty()) {
        Stream.write(FData);
        return;
    }
    FImage.save(&Stream, "ICO");
}

// ---------------------------------------------------------------------------------------

namespace {
QHash<QString, const TClassInfo*>& fileFormats()
{
    static QHash<QString, const TClassInfo*> formats = {
        {QStringLiteral("bmp"), &TBitmap::StaticClassInfo()},
        {QStringLiteral("jpg"), &TJPEGImage::StaticClassInfo()},
        {QStringLiteral("jpeg"), &TJPEGImage::StaticClassInfo()},
        {QStringLiteral("png"), &TPngImage::StaticClassInfo()},
        {QStringLiteral("ico"), &TIcon::StaticClassInfo()},
    };
    return formats;
}
}  // namespace

void RegisterFileFormat(const QString& Extension, const TClassInfo& GraphicClass)
{
    fileFormats().insert(Extension.toLower(), &GraphicClass);
}

const TClassInfo* GraphicClassForExtension(const QString& Extension)
{
    QString ext = Extension.toLower();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return fileFormats().value(ext, nullptr);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TPicture, TPersistent)

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TPicture::SetGraphic(const TGraphic* Value)
{
    if (!Value) {
        if (!FGraphic)
            return;
        FGraphic.reset();
        Changed();
        return;
    }
    std::unique_ptr<TGraphic> copy(dynamic_cast<TGraphic*>(CreateObject(Value->ClassInfo())));
    if (!copy)
        throw EDuzError(QStringLiteral("Cannot copy a picture of class %1").arg(Value->ClassName()));
    copy->Assign(Value);
    copy->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(copy);
    Changed();
}

TBitmap* TPicture::Bitmap()
{
    if (auto* bmp = dynamic_cast<TBitmap*>(FGraphic.get()))
        return bmp;
    auto bmp = std::make_unique<TBitmap>();
    bmp->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(bmp);
    Changed();
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const QString& FileName)
{
    const TClassInfo* cls = GraphicClassForExtension(QFileInfo(FileName).suffix());
    if (!cls)
        throw EDuzError(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(FileName).suffix()));
    std::unique_ptr<TGraphic> graphic(dynamic_cast<TGraphic*>(CreateObject(*cls)));
    if (!graphic)
        throw EDuzError(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(FileName).suffix()));
    graphic->LoadFromFile(FileName);
    graphic->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(graphic);
    Changed();
}

void TPicture::SaveToFile(const QString& FileName) const
{
    if (FGraphic)
        FGraphic->SaveToFile(FileName);
}

void TPicture::Assign(const TPersistent* Source)
{
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    if (const auto* pic = dynamic_cast<const TPicture*>(Source)) {
        SetGraphic(pic->Graphic());
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(graphic);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::DefineProperties(TFiler& Filer)
{
    Filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](QIODevice& s) { ReadData(s); },
        [this](QIODevice& s) { WriteData(s); }, FGraphic != nullptr);
}

void TPicture::ReadData(QIODevice& Stream)
{
    char n = 0;
    if (Stream.read(&n, 1) != 1)
        throw EReadError(QStringLiteral("Stream read error"));
    const QByteArray name = Stream.read(std::uint8_t(n));
    const TClassInfo* cls = FindClass(QString::fromLatin1(name));
    if (!cls || !cls->InheritsFrom(TGraphic::StaticClassInfo()))
        throw EReadError(QStringLiteral("Unknown picture class %1").arg(QString::fromLatin1(name)));
    std::unique_ptr<TGraphic> graphic(dynamic_cast<TGraphic*>(CreateObject(*cls)));
    graphic->ReadData(Stream);
    graphic->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(graphic);
    Changed();
}

void TPicture::WriteData(QIODevice& Stream) const
{
    if (!FGraphic)
        return;
    const QByteArray name = FGraphic->ClassName().toLatin1();
    const char n = char(name.size());
    Stream.write(&n, 1);
    Stream.write(name);
    FGraphic->WriteData(Stream);
}

}  // namespace duz

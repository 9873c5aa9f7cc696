/*
 * Turns a chart panel into bitmap or metafile bytes for a file or the clipboard, and keeps the
 * list of format classes that dialogs choose from. The base class runs the common steps (panel
 * check, settings, size) and then calls the virtual writer of the concrete format. The registry
 * holds class descriptions, not instances: each user creates fresh format objects from them, so
 * settings made on one do not reach another. Registration order matters, as it sets the order and
 * the numbers of the dialog's filters.
 */
#include "chart/io/DuzExport.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzHtml.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Metafile.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/DuzPanel.h"
#include "chart/io/DuzStore.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/mail/Mail.h"
#include "platform/ui/Dialogs.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

namespace duz {

// --- TDuzExportFormat ------------------------------------------------------------------------

void TDuzExportFormat::Publish(TPublisher& p)
{
    auto b = p.For<TDuzExportFormat>();
    b.Component<TCustomDuzPanel>("Panel", &TDuzExportFormat::Panel, &TDuzExportFormat::SetPanel);
    b.Float("Scale", &TDuzExportFormat::Scale, &TDuzExportFormat::SetScale, TFloatKind::Single).FloatDefault(1.0);
}
DUZ_IMPLEMENT_CLASS(TDuzExportFormat, TPersistent)

TDuzExportFormat::~TDuzExportFormat() = default;

// The index is raised before it is stored, so a counter of 3 gives this format index 4 and leaves
// 4 for the caller to carry on from.
void TDuzExportFormat::IncFileFilterIndex(int& FilterIndex)
{
    ++FilterIndex;
    FFilterIndex = FilterIndex;
}

void TDuzExportFormat::CheckSize(int AWidth, int AHeight)
{
    Width = AWidth;
    Height = AHeight;
}

// Fills in only a dimension that is still 0, so a size set earlier stays. Once filled, the size is
// kept: a panel resized later does not change it until Width and Height are set again.
void TDuzExportFormat::CheckSize()
{
    if (!FPanel)
        return;
    if (Width == 0)
        Width = FPanel->Width();
    if (Height == 0)
        Height = FPanel->Height();
}

// A scale of 0 or below counts as 1. For 401 x 300 at scale 1.5 the products are 601.5 and 450,
// which round to 602 x 450.
TRect TDuzExportFormat::ScaledRect() const
{
    const double s = FScale > 0 ? FScale : 1.0;
    return {0, 0, int(std::lround(Width * s)), int(std::lround(Height * s))};
}

void TDuzExportFormat::CheckPanel() const
{
    if (!FPanel)
        throw ChartException(DuzMsg_ExportPanelNotSet);
}

void TDuzExportFormat::CopyToClipboard()
{
    // The panel is checked first because the later steps read its size and draw it. The settings
    // are created and the size settled before the format's own writer runs.
    CheckPanel();
    Options(true);
    CheckSize();
    DoCopyToClipboard();
}

void TDuzExportFormat::SaveToFile(const QString& FileName, TObject* AOptions)
{
    // A missing panel is reported here, before DuzSaveFile starts on the file.
    CheckPanel();
    if (!AOptions)
        Options(true);
    CheckSize();
    // An exception from the writer leaves through DuzSaveFile, so a picture that fails halfway
    // does not replace the old file.
    DuzSaveFile(FileName, [&](QIODevice& file) {
        if (AOptions)
            SaveToStream(file, AOptions);
        else
            SaveToStream(file);
    });
}

void TDuzExportFormat::SaveToFile(const TClassInfo& FormatClass, TCustomDuzPanel* APanel, const QString& FileName,
                                  TObject* AOptions, int AWidth, int AHeight)
{
    // The cast gives null for a class that is no export format, which is raised as an error below
    // instead of being used.
    std::unique_ptr<TDuzExportFormat> format(dynamic_cast<TDuzExportFormat*>(CreateObject(FormatClass)));
    if (!format)
        throw ChartException(QStringLiteral("%1 is no picture export format").arg(FormatClass.ClassName()));
    format->SetPanel(APanel);
    format->CheckSize(AWidth, AHeight);
    format->SaveToFile(FileName, AOptions);
}

void TDuzExportFormat::SaveToFile(const TClassInfo& FormatClass, TCustomDuzPanel* APanel, const QString& FileName)
{
    // A null panel gives size 0 here and is then reported by CheckPanel in the member SaveToFile.
    SaveToFile(FormatClass, APanel, FileName, nullptr, APanel ? APanel->Width() : 0, APanel ? APanel->Height() : 0);
}

// Width and Height have to be settled by CheckSize beforehand; this method does not do it. At 400
// x 300 and scale 2 the panel is drawn at 800 x 600 and then shrunk to 400 x 300, so the scale
// changes the detail of the drawing and not the size of the result.
TBitmap* TDuzExportFormat::GetBitmap(TPixelFormat PixelFormat, int Dpi)
{
    CheckPanel();
    std::unique_ptr<TBitmap> drawn(FPanel->DuzCreateBitmap(FPanel->Color(), ScaledRect(), PixelFormat, Dpi));
    // ScaledRect treats a scale of 0 or below as 1, so the drawing already has its final size in
    // that case too.
    if (FScale == 1.0f || FScale <= 0)
        return drawn.release();
    // At least one pixel each way, whatever size was set.
    auto resized = std::make_unique<TBitmap>(std::max(1, Width), std::max(1, Height));
    resized->SetPixelFormat(PixelFormat);
    ResizeBitmap(drawn.get(), resized.get());
    // The resized bitmap is a new object and has not received the resolution given to the drawn
    // one.
    if (Dpi > 0)
        DuzSetBitmapDPI(resized.get(), Dpi);
    return resized.release();
}

// --- the registry --------------------------------------------------------------------------

namespace {
std::vector<const TClassInfo*>& exportFormats()
{
    // Built on the first call, so a format can be registered before other globals of this unit
    // exist.
    static std::vector<const TClassInfo*> formats;
    return formats;
}

std::unique_ptr<TDuzExportFormat> NewFormat(const TClassInfo& FormatClass)
{
    return std::unique_ptr<TDuzExportFormat>(dynamic_cast<TDuzExportFormat*>(CreateObject(FormatClass)));
}
}  // namespace

const std::vector<const TClassInfo*>& DuzExportFormats()
{
    return exportFormats();
}

void RegisterDuzExportFormat(const TClassInfo& FormatClass)
{
    auto& formats = exportFormats();
    // Classes are compared by address. A second registration changes nothing, which keeps a format
    // from appearing twice in the dialogs and leaves its place in the order.
    if (std::find(formats.begin(), formats.end(), &FormatClass) == formats.end())
        formats.push_back(&FormatClass);
}

void UnRegisterDuzExportFormat(const TClassInfo& FormatClass)
{
    auto& formats = exportFormats();
    formats.erase(std::remove(formats.begin(), formats.end(), &FormatClass), formats.end());
}

void DuzFillPictureDialog(Dialogs::FileRequest& Dialog, TCustomDuzPanel* Panel, std::vector<TDuzExportFormatItem>* List)
{
    // A filter that is not empty is taken to hold exactly one entry, whatever its text. The first
    // format then starts at index 2, otherwise at 1.
    int counter = Dialog.filter.isEmpty() ? 0 : 1;
    for (const TClassInfo* cls : DuzExportFormats()) {
        std::unique_ptr<TDuzExportFormat> format = NewFormat(*cls);
        if (!format)
            continue;
        format->SetPanel(Panel);
        // The counter moves by as many entries as the format's filter text has: two for metafiles,
        // one by default. A format whose filter lists more entries has to override
        // IncFileFilterIndex, or the formats after it answer to the wrong index.
        format->IncFileFilterIndex(counter);
        if (!Dialog.filter.isEmpty())
            Dialog.filter += QLatin1Char('|');
        Dialog.filter += format->FileFilter();
        // Without a list the instance is freed at the end of this pass, after its filter text has
        // been used.
        if (List) {
            QString description = format->Description();
            description.remove(QLatin1Char('&'));
            List->push_back({description, std::move(format)});
        }
    }
}

std::unique_ptr<TGraphic> WithFileExtension(const QString& Ext)
{
    const QString wanted = Ext.toUpper();
    for (const TClassInfo* cls : DuzExportFormats()) {
        std::unique_ptr<TDuzExportFormat> format = NewFormat(*cls);
        if (!format || wanted != QLatin1Char('.') + format->FileExtension().toUpper())
            continue;
        const TClassInfo* graphic = format->GraphicClass();
        // The first format with the extension decides: when it has no picture class the search
        // ends here, and later formats are not tried.
        if (!graphic)
            return nullptr;
        return std::unique_ptr<TGraphic>(dynamic_cast<TGraphic*>(CreateObject(*graphic)));
    }
    return nullptr;
}

// --- bitmap ----------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TBMPExportOptions, TPersistent)
DUZ_IMPLEMENT_CLASS(TBMPExportFormat, TDuzExportFormat)

TBMPExportFormat::TBMPExportFormat() : FFilters(std::make_unique<TFilterItems>(this)) {}

TBMPExportFormat::~TBMPExportFormat() = default;

QString TBMPExportFormat::Description() const
{
    return DuzMsg_AsBMP;
}

QString TBMPExportFormat::FileFilter() const
{
    return DuzMsg_BMPFilter;
}

const TClassInfo* TBMPExportFormat::GraphicClass() const
{
    return &TBitmap::StaticClassInfo();
}

TObject* TBMPExportFormat::Options(bool Check)
{
    if (Check && !FProperties) {
        FProperties = std::make_unique<TBMPExportOptions>();
        // A plain pointer back to the owner; the format owns the options, so it is valid as long
        // as they stay with it.
        FProperties->Format = this;
    }
    return FProperties.get();
}

TBitmap* TBMPExportFormat::Bitmap(TBMPExportOptions* AOptions)
{
    TBMPExportOptions* options = AOptions ? AOptions : static_cast<TBMPExportOptions*>(Options(true));
    CheckSize();
    // The index is cast straight to TPixelFormat, so it is forced into the enum's range first: -1
    // becomes 0, and anything above pf32bit becomes pf32bit. The resolution is limited likewise,
    // 5000 becoming 3000.
    const int colors = std::clamp(options->ColorsIndex, 0, int(pf32bit));
    std::unique_ptr<TBitmap> bitmap(GetBitmap(TPixelFormat(colors), std::clamp(options->Dpi, 0, 3000)));
    bitmap->SetMonochrome(options->Monochrome);
    // Filters run last, on the bitmap at its final size and colour depth.
    if (FFilters->Count() > 0)
        FFilters->ApplyTo(bitmap.get());
    return bitmap.release();
}

void TBMPExportFormat::DoCopyToClipboard()
{
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    Clipboard::SetImage(bitmap->Image());
}

void TBMPExportFormat::SaveToStream(QIODevice& Stream)
{
    std::unique_ptr<TBitmap> bitmap(Bitmap());
    bitmap->SaveToStream(Stream);
}

void TBMPExportFormat::SaveToStream(QIODevice& Stream, TObject* AOptions)
{
    // Options of another kind cast to null, and Bitmap then falls back on the format's own
    // settings.
    std::unique_ptr<TBitmap> bitmap(Bitmap(dynamic_cast<TBMPExportOptions*>(AOptions)));
    bitmap->SaveToStream(Stream);
}

// --- metafile --------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TEMFExportOptions, TPersistent)
void TEMFExportFormat::Publish(TPublisher& p)
{
    auto b = p.For<TEMFExportFormat>();
    b.Boolean("Enhanced", &TEMFExportFormat::Enhanced, &TEMFExportFormat::SetEnhanced).Default(1);
}
DUZ_IMPLEMENT_CLASS(TEMFExportFormat, TDuzExportFormat)

TEMFExportFormat::TEMFExportFormat() = default;
TEMFExportFormat::~TEMFExportFormat() = default;

bool TEMFExportFormat::Enhanced() const
{
    // Missing settings count as enhanced, the same as the default in TEMFExportOptions, so
    // creating them does not change the answer.
    return !FProperties || FProperties->Enhanced;
}

void TEMFExportFormat::SetEnhanced(bool Value)
{
    static_cast<TEMFExportOptions*>(Options(true))->Enhanced = Value;
}

int TEMFExportFormat::FileFilterIndex() const
{
    return Enhanced() ? FFilterIndex : FFilterIndex + 1;
}

void TEMFExportFormat::IncFileFilterIndex(int& FilterIndex)
{
    // With the counter at 1, enhanced metafiles take index 2, old ones take 3, and the counter
    // ends at 3 so that the next format gets 4.
    FFilterIndex = FilterIndex + 1;
    FilterIndex += 2;  // two entries: enhanced, then old metafiles
}

bool TEMFExportFormat::WantsFilterIndex(int Index)
{
    if (Index == FFilterIndex)
        return true;
    if (Index != FFilterIndex + 1)
        return false;
    // The query has a side effect: choosing the second entry turns Enhanced off, and the extension
    // and the bytes saved afterwards follow it. The first entry leaves the setting as it is.
    SetEnhanced(false);
    return true;
}

QString TEMFExportFormat::Description() const
{
    return DuzMsg_AsEMF;
}

QString TEMFExportFormat::FileExtension() const
{
    return Enhanced() ? QStringLiteral("emf") : QStringLiteral("wmf");
}

QString TEMFExportFormat::FileFilter() const
{
    return DuzMsg_EMFFilter;
}

const TClassInfo* TEMFExportFormat::GraphicClass() const
{
    return &TMetafile::StaticClassInfo();
}

TObject* TEMFExportFormat::Options(bool Check)
{
    if (Check && !FProperties)
        FProperties = std::make_unique<TEMFExportOptions>();
    return FProperties.get();
}

QByteArray TEMFExportFormat::MetafileBytes(bool AEnhanced)
{
    CheckPanel();
    CheckSize();
    // The metafile is made at Width x Height; Scale plays no part here.
    return FPanel->DuzCreateMetafile(AEnhanced, {0, 0, Width, Height});
}

TMetafile* TEMFExportFormat::Metafile()
{
    auto metafile = std::make_unique<TMetafile>();
    metafile->SetData(MetafileBytes(Enhanced()));
    return metafile.release();
}

void TEMFExportFormat::DoCopyToClipboard()
{
    // Read once, so that the clipboard type and the bytes agree. The metafile is drawn only when
    // there is a clipboard to take it.
    const bool enhanced = Enhanced();
    if (Clipboard::Available())
        Clipboard::SetData(enhanced ? QStringLiteral("image/x-emf") : QStringLiteral("image/x-wmf"),
                           MetafileBytes(enhanced));
}

void TEMFExportFormat::SaveToStream(QIODevice& Stream)
{
    const QByteArray bytes = MetafileBytes(Enhanced());
    // A short write, as on a full disk, is raised as an error so that a cut-off metafile is not
    // taken for a finished one.
    if (Stream.write(bytes) != bytes.size())
        throw ChartException(QStringLiteral("Stream write error"));
}

void TEMFExportFormat::SaveToStream(QIODevice& Stream, TObject* AOptions)
{
    const auto* options = dynamic_cast<const TEMFExportOptions*>(AOptions);
    const QByteArray bytes = MetafileBytes(options ? options->Enhanced : Enhanced());
    if (Stream.write(bytes) != bytes.size())
        throw ChartException(QStringLiteral("Stream write error"));
}

// --- registration ----------------------------------------------------------------------------

void DuzEmailFile(const QString& FileName, const QString& Subject)
{
    DuzCheckEmailResult(Mail::SendFile(Subject, FileName));
}

void DuzCheckEmailResult(int Result)
{
    if (Result == Mail::Sent || Result == Mail::Cancelled)
        return;
    QString text = DuzMsg_CanNotEmailChart;
    if (Result == Mail::LoginFailure)
        text += QStringLiteral(" (Cannot Login)");
    // Each "%d" in the message is replaced by the result number; a text without one stays as it
    // is.
    throw ChartException(text.replace(QStringLiteral("%d"), QString::number(Result)));
}

void RegisterDuzPictureFormats()
{
    // The order gives metafiles the lower filter indexes in the dialogs.
    RegisterDuzExportFormat(TEMFExportFormat::StaticClassInfo());
    RegisterDuzExportFormat(TBMPExportFormat::StaticClassInfo());
    GraphicFileExtension = WithFileExtension;
}

void UnRegisterDuzPictureFormats()
{
    UnRegisterDuzExportFormat(TBMPExportFormat::StaticClassInfo());
    UnRegisterDuzExportFormat(TEMFExportFormat::StaticClassInfo());
    GraphicFileExtension = nullptr;
}

}  // namespace duz

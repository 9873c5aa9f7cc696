// Picture export formats and their registry: each format turns a chart panel into a
// picture file or a clipboard picture. The metafile format (EMF, WMF) is registered
// before the bitmap format (BMP); the export and save dialogs and the HTML texts'
// pictures find them here.
//
// The formats' settings live in small option objects (TBMPExportOptions,
// TEMFExportOptions) that the options forms of the export dialog edit.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzFilter.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace Dialogs {
struct FileRequest;
}

namespace duz {

class TCustomDuzPanel;
class TMetafile;

class TDuzExportFormat : public TPersistent {
    DUZ_CLASS(TDuzExportFormat)
    DUZ_PUBLISH
public:
    TDuzExportFormat() = default;
    ~TDuzExportFormat() override;

    TCustomDuzPanel* Panel() const { return FPanel; }
    void SetPanel(TCustomDuzPanel* Value) { FPanel = Value; }
    int Width = 0;   // 0: the panel's width
    int Height = 0;  // 0: the panel's height
    float Scale() const { return FScale; }
    void SetScale(float Value) { FScale = Value; }

    virtual void DoCopyToClipboard() = 0;
    virtual int FileFilterIndex() const { return FFilterIndex; }
    // Takes the next index(es) of a save dialog's filter list.
    virtual void IncFileFilterIndex(int& FilterIndex);
    virtual bool WantsFilterIndex(int Index) { return Index == FileFilterIndex(); }
    virtual QString Description() const = 0;
    virtual QString FileExtension() const = 0;
    virtual QString FileFilter() const { return {}; }
    virtual const TClassInfo* GraphicClass() const { return nullptr; }
    // The format's settings, created when Check is true and there are none yet.
    virtual TObject* Options(bool Check = true) { return nullptr; }
    virtual void SaveToStream(QIODevice& Stream) = 0;
    // The same with the settings of Options (this format's kind).
    virtual void SaveToStream(QIODevice& Stream, TObject* Options) {}

    void CheckSize(int AWidth, int AHeight);
    void CheckSize();
    TRect ScaledRect() const;
    // ChartException when Panel is not set.
    void CopyToClipboard();
    // Written beside the old file and renamed over it only when complete.
    void SaveToFile(const QString& FileName, TObject* Options = nullptr);
    // An instance of FormatClass for the panel, at the given size.
    static void SaveToFile(const TClassInfo& FormatClass, TCustomDuzPanel* APanel, const QString& FileName,
                           TObject* Options, int AWidth, int AHeight);
    static void SaveToFile(const TClassInfo& FormatClass, TCustomDuzPanel* APanel, const QString& FileName);

    // The panel drawn at ScaledRect's size on its own colour, then resized to
    // Width x Height when Scale is not 1 (smoother edges above 1). The caller owns it.
    TBitmap* GetBitmap(TPixelFormat PixelFormat, int Dpi);

    int FFilterIndex = 0;

protected:
    void CheckPanel() const;
    TCustomDuzPanel* FPanel = nullptr;
    float FScale = 1.0f;
};

// The registry, in registration order.
const std::vector<const TClassInfo*>& DuzExportFormats();
void RegisterDuzExportFormat(const TClassInfo& FormatClass);
void UnRegisterDuzExportFormat(const TClassInfo& FormatClass);

struct TDuzExportFormatItem {
    QString Description;  // without "&"
    std::unique_ptr<TDuzExportFormat> Format;
};
// Appends every registered format's filter to the dialog's filter, numbering the
// formats from 1 after the entries the filter already has; the instances go to List
// (or are freed).
void DuzFillPictureDialog(Dialogs::FileRequest& Dialog, TCustomDuzPanel* Panel,
                          std::vector<TDuzExportFormatItem>* List);
// A new, empty picture of the first format whose extension is Ext (".EMF", any case).
std::unique_ptr<TGraphic> WithFileExtension(const QString& Ext);

// --- the bitmap format

class TBMPExportFormat;

class TBMPExportOptions : public TPersistent {
    DUZ_CLASS(TBMPExportOptions)
public:
    // The colours list: 0 default (device), 1 one bit, 2 four bits, 3 eight bits,
    // 4 fifteen bits, 5 sixteen bits, 6 twenty-four bits, 7 thirty-two bits.
    int ColorsIndex = 0;
    bool Monochrome = false;
    int Dpi = 0;  // 0 to 3000; 0 leaves the resolution as it is
    TBMPExportFormat* Format = nullptr;
};

class TBMPExportFormat : public TDuzExportFormat {
    DUZ_CLASS(TBMPExportFormat)
public:
    TBMPExportFormat();
    ~TBMPExportFormat() override;

    void DoCopyToClipboard() override;
    QString Description() const override;
    QString FileExtension() const override { return QStringLiteral("bmp"); }
    QString FileFilter() const override;
    const TClassInfo* GraphicClass() const override;
    TObject* Options(bool Check = true) override;
    void SaveToStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream, TObject* Options) override;

    // The bitmap with the given settings (else the format's own), filters applied; the
    // caller owns it.
    TBitmap* Bitmap(TBMPExportOptions* Options = nullptr);
    TFilterItems* Filters() const { return FFilters.get(); }

private:
    std::unique_ptr<TFilterItems> FFilters;
    std::unique_ptr<TBMPExportOptions> FProperties;
};

// --- the metafile format

class TEMFExportOptions : public TPersistent {
    DUZ_CLASS(TEMFExportOptions)
public:
    bool Enhanced = true;
};

class TEMFExportFormat : public TDuzExportFormat {
    DUZ_CLASS(TEMFExportFormat)
    DUZ_PUBLISH
public:
    TEMFExportFormat();
    ~TEMFExportFormat() override;

    void DoCopyToClipboard() override;
    int FileFilterIndex() const override;
    void IncFileFilterIndex(int& FilterIndex) override;
    bool WantsFilterIndex(int Index) override;
    QString Description() const override;
    QString FileExtension() const override;
    QString FileFilter() const override;
    const TClassInfo* GraphicClass() const override;
    TObject* Options(bool Check = true) override;
    void SaveToStream(QIODevice& Stream) override;
    void SaveToStream(QIODevice& Stream, TObject* Options) override;

    // True while no settings exist; setting it creates them.
    bool Enhanced() const;
    void SetEnhanced(bool Value);
    // The panel's metafile at Width x Height; the caller owns it.
    TMetafile* Metafile();

private:
    QByteArray MetafileBytes(bool Enhanced);
    std::unique_ptr<TEMFExportOptions> FProperties;
};

// Hands the file to the user's mail program as the attachment of a new message under the
// subject, then checks the result as below.
void DuzEmailFile(const QString& FileName, const QString& Subject);
// A mail result (Mail::SendResult): sent or cancelled says nothing; any other raises
// ChartException with DuzMsg_CanNotEmailChart and the result (" (Cannot Login)" after a
// failed login).
void DuzCheckEmailResult(int Result);

// The metafile format, then the bitmap format; and the hook of the HTML texts' pictures.
void RegisterDuzPictureFormats();
void UnRegisterDuzPictureFormats();

}  // namespace duz

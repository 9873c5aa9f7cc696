/*
 * Builds two borderless forms that edit the settings of a picture export format and show what the
 * export would look like. A change in a control runs its handler, which writes the value into the
 * format's settings and then calls RefreshPreview; that asks the format to draw the chart afresh
 * and puts the picture in the image. While code rather than the user sets the controls, FFilling
 * is raised so that the handlers leave the settings alone. The forms keep a plain pointer to the
 * format and do not delete it, so it has to outlive their use.
 */
#include "chart/editors/shell/ExportOptions.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Metafile.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/io/DuzExport.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <memory>

namespace duz {

namespace {
// The preview shows the whole picture, shrunk to the group's room.
::TImage* MakePreview(::TForm* Form, ::TGroupBox* Group)
{
    auto* image = MakeCtl<::TImage>(Form, Group, "Image1", 8, 18, Group->Width() - 16, Group->Height() - 26);
    image->SetAlign(alClient);
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
    return image;
}

void ShowPicture(::TImage* Image, const QImage& Picture)
{
    // Copying a QImage only shares its pixels, so wrapping the picture in a shared pointer costs
    // little even for a large chart.
    if (Picture.isNull())
        Image->ClearPicture();
    else
        Image->SetPicture(std::make_shared<const QImage>(Picture));
}
}  // namespace

// --- bitmap ----------------------------------------------------------------------------------

TBMPOptions::TBMPOptions(::TComponent* AOwner, TBMPExportFormat* AFormat) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BMPOptions"));
    SetBorderStyle(::bsNone);
    SetClientWidth(260);
    SetClientHeight(230);

    LColors = MakeCtl<::TLabel>(this, this, "LColors", 8, 11, 60, 13, QStringLiteral("&Colors:"));
    CBColors = MakeCtl<::TComboBox>(this, this, "CBColors", 72, 7, 120, 21);
    CBColors->SetStyle(csDropDownList);
    // BFiltersClick casts the chosen row straight to TPixelFormat, so the rows must keep the order
    // of that enum: row 3, "256 (8 bit)", becomes the format with value 3.
    for (const char* item : {"Default", "2 (1 bit)", "16 (4 bit)", "256 (8 bit)", "32768 (15 bit)", "65536 (16 bit)",
                             "16M (24 bit)", "16M (32 bit)"})
        CBColors->Items()->Add(QString::fromLatin1(item));
    CBColors->SetItemIndex(0);
    LColors->SetFocusControl(CBColors);
    CBColors->OnChange = [this](::TObject*) { CBColorsChange(); };
    CBMono = MakeCtl<::TCheckBox>(this, this, "CBMono", 8, 36, 120, 17, QStringLiteral("&Monochrome"));
    CBMono->OnClick = [this](::TObject*) { CBMonoClick(); };
    LDpi = MakeCtl<::TLabel>(this, this, "LDpi", 8, 65, 60, 13, QStringLiteral("&DPI:"));
    EDpi = MakeCtl<::TEdit>(this, this, "EDpi", 72, 61, 50, 21);
    UDDpi = MakeCtl<::TUpDown>(this, this, "UDDpi", 122, 61, 17, 21);
    UDDpi->SetMin(0);
    UDDpi->SetMax(3000);
    UDDpi->SetAssociate(EDpi);
    UDDpi->SetPosition(0);
    LDpi->SetFocusControl(EDpi);
    // Connected only after the up-down has its range, partner and position, so text written to the
    // edit by those steps does not reach EDpiChange.
    EDpi->OnChange = [this](::TObject*) { EDpiChange(); };
    BFilters = MakeCtl<::TButton>(this, this, "BFilters", 160, 59, 90, 25, QStringLiteral("&Filters..."));
    BFilters->OnClick = [this](::TObject*) { BFiltersClick(); };
    GroupPreview = MakeCtl<::TGroupBox>(this, this, "GroupPreview", 8, 92, 244, 130, QStringLiteral("Preview:"));
    Image1 = MakePreview(this, GroupPreview);

    OnShow = [this](::TObject*) { FormShow(); };
    SetFormat(AFormat);
}

void TBMPOptions::SetFormat(TBMPExportFormat* Value)
{
    FFormat = Value;
    // The result is dropped on purpose: the call is there to have the settings created as soon as
    // a format is linked.
    if (FFormat)
        FFormat->Options(true);
}

TBMPExportOptions* TBMPOptions::Settings() const
{
    // The cast is unchecked and relies on a bitmap format handing out bitmap options. Without a
    // format the result is null, which the handlers test before writing.
    return FFormat ? static_cast<TBMPExportOptions*>(FFormat->Options(true)) : nullptr;
}

void TBMPOptions::FormShow()
{
    DuzTranslateControl(static_cast<::TControl*>(this));
    // Every showing starts from the device's colours, as a new form does.
    const bool filling = std::exchange(FFilling, true);
    CBColors->SetItemIndex(0);
    if (TBMPExportOptions* s = Settings()) {
        s->ColorsIndex = 0;
        // Unlike the colours, monochrome and resolution are read back from the settings and so
        // survive a new showing.
        CBMono->SetChecked(s->Monochrome);
        UDDpi->SetPosition(s->Dpi);
    }
    CBColors->SetEnabled(!CBMono->Checked());
    // Puts back the earlier value instead of false, so an outer fill would stay in force. The
    // preview is drawn once after it, not once per control.
    FFilling = filling;
    RefreshPreview();
}

void TBMPOptions::CBColorsChange()
{
    if (FFilling)
        return;
    // With no row selected ItemIndex is -1, which is stored as 0, the "Default" row.
    if (TBMPExportOptions* s = Settings())
        s->ColorsIndex = std::max(0, CBColors->ItemIndex());
    RefreshPreview();
}

void TBMPOptions::CBMonoClick()
{
    CBColors->SetEnabled(!CBMono->Checked());
    if (FFilling)
        return;
    if (TBMPExportOptions* s = Settings())
        s->Monochrome = CBMono->Checked();
    RefreshPreview();
}

void TBMPOptions::EDpiChange()
{
    if (FFilling)
        return;
    // The number is taken from the up-down, whose range is 0 to 3000, and not parsed from the
    // edit's text.
    if (TBMPExportOptions* s = Settings())
        s->Dpi = UDDpi->Position();
    RefreshPreview();
}

void TBMPOptions::BFiltersClick()
{
    if (!FFormat || !FFormat->Panel())
        return;
    TBMPExportOptions* s = Settings();
    FFormat->CheckSize();
    // The editor previews its filters on the chart as it is, without the ones it edits.
    std::unique_ptr<TBitmap> picture(FFormat->GetBitmap(TPixelFormat(s->ColorsIndex), s->Dpi));
    // The editor is given the format's own filter list, so accepted changes are already in place
    // and only the preview has to be redrawn.
    if (ShowFiltersEditor(this, picture.get(), FFormat->Filters()))
        RefreshPreview();
}

void TBMPOptions::RefreshPreview()
{
    if (!FFormat || !FFormat->Panel()) {
        Image1->ClearPicture();
        return;
    }
    // The bitmap belongs to this method; ToImage takes the picture out of it before it is freed.
    std::unique_ptr<TBitmap> bitmap(FFormat->Bitmap());
    ShowPicture(Image1, bitmap->ToImage());
}

// --- metafile --------------------------------------------------------------------------------

TEMFOptions::TEMFOptions(::TComponent* AOwner, TEMFExportFormat* AFormat) : ::TForm(AOwner)
{
    SetName(QStringLiteral("EMFOptions"));
    SetBorderStyle(::bsNone);
    SetClientWidth(260);
    SetClientHeight(230);

    CBEnhanced = MakeCtl<::TCheckBox>(this, this, "CBEnhanced", 8, 8, 120, 17, QStringLiteral("&Enhanced"));
    // Ticked before OnClick is connected, so the starting state does not count as a click.
    CBEnhanced->SetChecked(true);
    CBEnhanced->OnClick = [this](::TObject*) { CBEnhancedClick(); };
    GroupPreview = MakeCtl<::TGroupBox>(this, this, "GroupPreview", 8, 32, 244, 190, QStringLiteral("Preview:"));
    Image1 = MakePreview(this, GroupPreview);

    OnShow = [this](::TObject*) { FormShow(); };
    SetFormat(AFormat);
}

void TEMFOptions::SetFormat(TEMFExportFormat* Value)
{
    FFormat = Value;
    if (!FFormat)
        return;
    // Loading the box must not run the body of CBEnhancedClick, which would write to the format
    // and draw a preview before the form is shown.
    const bool filling = std::exchange(FFilling, true);
    CBEnhanced->SetChecked(FFormat->Enhanced());
    FFilling = filling;
    FFormat->SetEnhanced(CBEnhanced->Checked());
}

void TEMFOptions::FormShow()
{
    SetAlign(alClient);
    DuzTranslateControl(static_cast<::TControl*>(this));
    RefreshPreview();
}

void TEMFOptions::CBEnhancedClick()
{
    if (FFilling || !FFormat)
        return;
    FFormat->SetEnhanced(CBEnhanced->Checked());
    RefreshPreview();
}

void TEMFOptions::RefreshPreview()
{
    if (!FFormat || !FFormat->Panel()) {
        Image1->ClearPicture();
        return;
    }
    std::unique_ptr<TMetafile> metafile(FFormat->Metafile());
    ShowPicture(Image1, metafile->ToImage());
}

}  // namespace duz

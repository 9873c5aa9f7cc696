/*
 * Edits one chart picture in place: the handlers write straight to the picture held in Image, and
 * no copy is kept. RefreshControls takes the picture and fills the controls while Filling is set,
 * a flag the change handlers test so that filling does not write back. BackImage decides whether
 * the controls for bounds and drawing quality take part. The filters editor and the texture
 * gallery are created when their tabs are first shown and are reused afterwards. After the graphic
 * is replaced, an existing filters editor gets the new one, then the preview and enabled states
 * are redone.
 */
#include "chart/editors/properties/BackImageEditor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Metafile.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Walls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QBuffer>
#include <QImage>

namespace duz {

namespace {
// Picks the extension from the graphic's runtime class. A dynamic_cast of null gives null, so null
// falls through to "bmp" along with bitmaps and other kinds.
QString defaultExtension(const TGraphic* Graphic)
{
    if (dynamic_cast<const TJPEGImage*>(Graphic))
        return QStringLiteral("jpg");
    if (dynamic_cast<const TPngImage*>(Graphic))
        return QStringLiteral("png");
    if (dynamic_cast<const TIcon*>(Graphic))
        return QStringLiteral("ico");
    if (dynamic_cast<const TMetafile*>(Graphic))
        return QStringLiteral("emf");
    return QStringLiteral("bmp");
}
}  // namespace

TBackImageEditor::TBackImageEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BackImageEditor"));
    SetBorderStyle(::bsDialog);
    SetClientWidth(440);
    SetClientHeight(250);
    PanelButtons = MakeCtl<::TPanel>(this, this, "PanelButtons", 0, 216, 440, 34);
    PanelButtons->SetAlign(alBottom);
    PanelButtons->Hide();
    MakeCtl<::TButton>(this, PanelButtons, "Button1", 166, 5, 75, 25, QStringLiteral("OK"));
    MakeCtl<::TButton>(this, PanelButtons, "Button2", 248, 5, 75, 25, QStringLiteral("Cancel"));

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 440, 216);
    PageControl1->SetAlign(alClient);
    auto sheet = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, PageControl1, name, 0, 0, 322, 158, QString::fromLatin1(caption));
    };
    TabOptions = sheet("TabOptions", "Options");
    TabFilters = sheet("TabFilters", "Filters");
    TabGallery = sheet("TabGallery", "Gallery");
    TabBounds = sheet("TabBounds", "Bounds");
    PageControl1->SetActivePage(TabOptions);
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    Bevel1 = MakeCtl<::TBevel>(this, TabOptions, "Bevel1", 8, 8, 104, 104);
    Image1 = MakeCtl<::TImage>(this, TabOptions, "Image1", 10, 10, 100, 100);
    Image1->SetStretch(true);
    BBrowse = MakeCtl<::TButton>(this, TabOptions, "BBrowse", 124, 8, 100, 25, DuzMsg_BrowseImage);
    BBrowse->OnClick = [this](::TObject*) { BBrowseClick(); };
    LabelSize = MakeCtl<::TLabel>(this, TabOptions, "LabelSize", 124, 42, 180, 13, QStringLiteral("0x0"));
    LabelExt = MakeCtl<::TLabel>(this, TabOptions, "LabelExt", 124, 60, 180, 13);
    LabelFileSize = MakeCtl<::TLabel>(this, TabOptions, "LabelFileSize", 124, 78, 180, 13);
    CBTransp = MakeCtl<::TCheckBox>(this, TabOptions, "CBTransp", 124, 98, 160, 17, QStringLiteral("&Transparent"));
    CBTransp->OnClick = [this](::TObject*) { CBTranspClick(); };
    LQuality = MakeCtl<::TLabel>(this, TabOptions, "LQuality", 8, 128, 90, 13, QStringLiteral("Draw &Quality:"));
    CBQuality = MakeCtl<::TComboBox>(this, TabOptions, "CBQuality", 100, 124, 100, 21);
    CBQuality->SetStyle(csDropDownList);
    CBQuality->Items()->Add(QStringLiteral("High"));
    CBQuality->Items()->Add(QStringLiteral("Low"));
    // Selected before OnChange is hooked up on the next line, so the default choice runs no
    // handler.
    CBQuality->SetItemIndex(0);
    CBQuality->OnChange = [this](::TObject*) { CBQualityChange(); };
    LQuality->SetFocusControl(CBQuality);

    RGBitmap = MakeCtl<::TRadioGroup>(this, TabBounds, "RGBitmap", 8, 6, 110, 110, QStringLiteral("St&yle"));
    // The order must match the values of TDuzBackImageMode: RefreshControls turns the mode into an
    // item index and RGBitmapClick casts the index back.
    for (const char* mode : {"Stretch", "Tile", "Center", "C&ustom"})
        RGBitmap->Items()->Add(QString::fromLatin1(mode));
    RGBitmap->OnClick = [this](::TObject*) { RGBitmapClick(); };
    GBPosition = MakeCtl<::TGroupBox>(this, TabBounds, "GBPosition", 128, 6, 186, 110, QStringLiteral("&Position:"));
    // Builds one label, edit and up-down row and stores the two controls through the reference
    // parameters. The setter arrives as a member pointer, so four rows share PositionChange: the
    // Left row ends up calling it with UDLeft and TBackImage::SetLeft.
    auto edit = [this](const char* label, const char* e, const char* u, int top, ::TEdit*& ed, ::TUpDown*& ud,
                       void (TBackImage::*set)(int)) {
        auto* l = new ::TLabel(this);
        l->SetParent(GBPosition);
        l->SetBounds(8, top + 4, 60, 13);
        l->SetCaption(QString::fromLatin1(label));
        ed = MakeCtl<::TEdit>(this, GBPosition, e, 80, top, 50, 21);
        ud = MakeCtl<::TUpDown>(this, GBPosition, u, 130, top, 17, 21);
        ud->SetAssociate(ed);
        l->SetFocusControl(ed);
        ::TUpDown* upDown = ud;
        ed->OnChange = [this, upDown, set](::TObject*) { PositionChange(upDown, set); };
    };
    edit("&Left:", "ELeft", "UDLeft", 18, ELeft, UDLeft, &TBackImage::SetLeft);
    edit("&Top:", "ETop", "UDTop", 40, ETop, UDTop, &TBackImage::SetTop);
    edit("&Right:", "ERight", "UDRight", 62, ERight, UDRight, &TBackImage::SetRight);
    edit("&Bottom:", "EBottom", "UDBottom", 84, EBottom, UDBottom, &TBackImage::SetBottom);

    OnShow = [this](::TObject*) { FormShow(); };
}

TBackImageEditor::~TBackImageEditor()
{
    // Cleared first so that nothing during teardown can call FormShow on a half-destroyed form.
    // ITextures has no owner, hence the explicit delete, which does nothing if the Gallery tab was
    // never opened. The brush dialog's destructor still frees the charts of the panel placed here,
    // so the panel must exist at that point.
    OnShow = nullptr;
    // The texture panel sits on this form's Gallery tab: its form goes first.
    delete ITextures;
}

TBackImageEditor* TBackImageEditor::InsertForm(::TWinControl* AParent, TDuzPicture* APicture)
{
    // Created without an owner. Image is still null while AddFormTo runs, so a FormShow at that
    // moment skips the refresh; the call below does the first fill.
    auto* editor = new TBackImageEditor(nullptr);
    editor->SetAlign(alClient);
    AddFormTo(editor, AParent);
    editor->RefreshControls(APicture);
    return editor;
}

// Gives null both when there is no picture and when the picture is not a back image, so callers
// need one test for the two cases.
TBackImage* TBackImageEditor::BackImage() const
{
    return dynamic_cast<TBackImage*>(Image);
}

void TBackImageEditor::FormShow()
{
    if (Image)
        RefreshControls(Image);
    DuzTranslateControl(this);
}

// Switches the editor to another picture, or to none when APicture is null. The pointer is stored
// as it is, so the picture has to outlive its use here or be replaced by another call.
void TBackImageEditor::RefreshControls(TDuzPicture* APicture)
{
    Image = APicture;
    // The filters editor edits the filters of the picture shown, not those of one before.
    if (IFilters) {
        IFilters->FilterItems = APicture ? APicture->Filters() : nullptr;
        IFilters->SetPicture(APicture ? APicture->Graphic() : nullptr);
    }
    // Setting positions and indexes below can fire the change handlers; with Filling set they
    // return early instead of writing half-loaded values back to the picture.
    Filling = true;
    if (TBackImage* back = BackImage()) {
        RGBitmap->SetItemIndex(int(back->Mode()));
        UDLeft->SetPosition(back->Left());
        UDTop->SetPosition(back->Top());
        UDRight->SetPosition(back->Right());
        UDBottom->SetPosition(back->Bottom());
        CBQuality->SetItemIndex(back->DrawQuality());
    }
    // Runs while Filling is still set and must leave it set, because the transparency box is
    // filled after it.
    EnableImageControls();
    TGraphic* graphic = Image ? Image->Graphic() : nullptr;
    CBTransp->SetEnabled(graphic != nullptr);
    CBTransp->SetChecked(graphic && graphic->Transparent());
    Filling = false;
}

// Brings the enabled and visible states in line with the current graphic. It also ends by
// refreshing the preview, so callers get both.
void TBackImageEditor::EnableImageControls()
{
    TGraphic* graphic = Image ? Image->Graphic() : nullptr;
    const bool has = graphic != nullptr;
    RGBitmap->SetEnabled(has);
    if (CBTransp->Visible()) {
        CBTransp->SetEnabled(has);
        // The earlier value is put back rather than false: RefreshControls calls this with Filling
        // already true and still has a box to fill, while the click handlers call it with false.
        const bool filling = std::exchange(Filling, true);
        CBTransp->SetChecked(has && graphic->Transparent());
        Filling = filling;
    }
    if (TBackImage* back = BackImage()) {
        // The four bounds can be edited in custom mode alone; the other modes leave the group
        // disabled.
        GBPosition->SetEnabled(back->Mode() == pbmCustom);
    } else {
        TabBounds->SetTabVisible(false);
        LQuality->Hide();
        CBQuality->Hide();
    }
    for (::TControl* label : std::initializer_list<::TControl*>{LabelSize, LabelExt, LabelFileSize})
        label->SetVisible(has);
    if (has) {
        LabelSize->SetCaption(QStringLiteral("%1x%2").arg(graphic->Width()).arg(graphic->Height()));
        LabelExt->SetCaption(defaultExtension(graphic));
        // The size shown comes from saving the graphic into memory, so it is the size of the
        // graphic as saved now, not that of the file it was loaded from. A large picture costs a
        // full save at each refresh.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        graphic->SaveToStream(buffer);
        LabelFileSize->SetCaption(FileSizeToStr(std::uint32_t(buffer.size())));
    }
    SetBrowseCaption();
}

// The preview shows the filtered picture, while the caption depends on the unfiltered graphic, the
// same test BBrowseClick uses. The caption thus names what the next click will do.
void TBackImageEditor::SetBrowseCaption()
{
    TGraphic* shown = Image ? Image->Filtered() : nullptr;
    if (shown)
        Image1->SetPicture(std::make_shared<const QImage>(shown->ToImage()));
    else
        Image1->ClearPicture();
    BBrowse->SetCaption(Image && Image->Graphic() ? DuzMsg_ClearImage : DuzMsg_BrowseImage);
}

// One button clears or loads, depending on whether a graphic is present. DuzLoadClearImage makes
// the same test itself; with no graphic here, it goes on to ask for a file.
void TBackImageEditor::BBrowseClick()
{
    if (!Image)
        return;
    if (Image->Graphic())
        Image->SetGraphic(nullptr);
    else
        DuzLoadClearImage(this, Image);
    // The filters editor holds the graphic it was last given, so it has to be told of the new one,
    // or of null after clearing.
    if (IFilters)
        IFilters->SetPicture(Image->Graphic());
    SetBrowseCaption();
    EnableImageControls();
}

void TBackImageEditor::CBTranspClick()
{
    // Transparency is set on the graphic, not on the picture, so without a graphic there is
    // nothing to change.
    if (Filling || !CBTransp->Enabled() || !Image || !Image->Graphic())
        return;
    Image->Graphic()->SetTransparent(CBTransp->Checked());
}

void TBackImageEditor::RGBitmapClick()
{
    if (Filling)
        return;
    // An index of -1 means no choice and must not be cast to a mode. The refresh afterwards lets
    // the position group follow the new mode.
    if (TBackImage* back = BackImage(); back && RGBitmap->ItemIndex() >= 0)
        back->SetMode(TDuzBackImageMode(RGBitmap->ItemIndex()));
    EnableImageControls();
}

// Reads the value from the up-down, not from the edit's text, and hands it to the given setter.
// Changes are ignored while the controls are being filled or the form is not showing.
void TBackImageEditor::PositionChange(::TUpDown* UpDown, void (TBackImage::*Set)(int))
{
    TBackImage* back = BackImage();
    if (Filling || !back || !Showing())
        return;
    (back->*Set)(UpDown->Position());
}

void TBackImageEditor::CBQualityChange()
{
    if (TBackImage* back = BackImage(); back && !Filling && Showing())
        back->SetDrawQuality(CBQuality->ItemIndex());
}

// Creates each tab's editor on the first visit; the null tests make later visits reuse it.
void TBackImageEditor::PageControl1Change()
{
    if (PageControl1->ActivePage() == TabFilters && !IFilters) {
        IFilters = TFiltersEditor::InsertForm(Image, TabFilters);
        // A filter change alters what Filtered returns, so both the chart picture and the preview
        // must be redrawn.
        IFilters->Changed = [this](::TObject*) {
            if (Image)
                Image->Repaint();
            SetBrowseCaption();
        };
    } else if (PageControl1->ActivePage() == TabGallery && !ITextures) {
        // The brush dialog serves here just as a source for its texture gallery. Activating its
        // texture page and calling PageControl1Change fills the gallery, and the panel is then
        // moved onto this form. Its handlers are replaced because the dialog's own ones act on the
        // dialog's brush and modal result, neither of which is used here.
        ITextures = new TBrushDialog(nullptr);
        ITextures->PageControl1->SetActivePage(ITextures->TabTexture);
        ITextures->PageControl1Change();
        TChartGalleryPanel* panel = ITextures->TextureGallery;
        panel->SetParent(TabGallery);
        panel->SetAlign(alClient);
        panel->OnChangeChart = [this](::TObject*) { TextureChanged(); };
        panel->OnSelectedChart = nullptr;
    }
}

void TBackImageEditor::TextureChanged()
{
    // A gallery can report a change with nothing selected; the picture then keeps its graphic.
    if (!Image || !ITextures || !ITextures->TextureGallery->SelectedChart())
        return;
    Image->SetGraphic(ITextures->TextureGallery->SelectedChart()->BackWall()->Brush()->Image()->Graphic());
    if (IFilters)
        IFilters->SetPicture(Image->Graphic());
    SetBrowseCaption();
    EnableImageControls();
}

}  // namespace duz

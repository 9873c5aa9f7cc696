/*
 * Edits a brush live through pages for solid colour, hatch, gradient, texture and custom picture,
 * and holds the helpers that load built-in patterns, picture files and fonts. FormShow saves a
 * copy of the brush, then RefreshBrush chooses the page and fills the controls while Refreshing is
 * set. Handlers change TheBrush at once, and Button3Click copies the backup over it to cancel. The
 * hatch and texture galleries are filled on first use with small charts whose back wall brushes
 * carry the samples, so choosing a cell means reading its place or its brush.
 */
#include "chart/editors/properties/BrushEditor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/engine/Walls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <cmath>
#include <cstring>
#include <tuple>

namespace duz {

// Hints and titles for the gallery cells, looked up by position. Hatch names fill entries 0 to 17
// and texture names start at 18, an offset FillTextureGallery relies on, so inserting a hatch name
// would shift the texture names.
const QStringList BrushNames = {
    QStringLiteral("Horizontal"),      QStringLiteral("Vertical"),       QStringLiteral("Diagonal"),
    QStringLiteral("Back Diagonal"),   QStringLiteral("Cross"),          QStringLiteral("Diagonal Cross"),
    QStringLiteral("Fill 80%"),        QStringLiteral("Fill 60%"),       QStringLiteral("Fill 40%"),
    QStringLiteral("Fill 20%"),        QStringLiteral("Fill 10%"),       QStringLiteral("Zig zag"),
    QStringLiteral("Vertical small"),  QStringLiteral("Horiz. small"),   QStringLiteral("Diag. small"),
    QStringLiteral("Back Diag. small"), QStringLiteral("Cross small"),   QStringLiteral("Diag. Cross small"),
    QStringLiteral("Metal"),           QStringLiteral("Wood"),           QStringLiteral("Stone"),
    QStringLiteral("Clouds"),          QStringLiteral("Grass"),          QStringLiteral("Fire"),
    QStringLiteral("Snow"),            QStringLiteral("Carbon"),         QStringLiteral("Carbon 2"),
    QStringLiteral("Paper"),           QStringLiteral("Me"),
};

namespace {

// Resource name endings, in the same order as the texture names from BrushNames[18] on. Entry 1 is
// "Wood", and so is BrushNames[19].
const char* const kTextures[] = {"Metal", "Wood",   "Stone",   "Clouds", "Grass", "Fire",
                                 "Snow",  "Carbon", "Carbon2", "Paper",  "Me"};

// Compares two pictures pixel by pixel. Different sizes fail at once, so the rows compared later
// have equal lengths.
bool sameBitmap(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    // Bringing both to one 32-bit format lets pictures of different depths match by colour, leaves
    // transparency out, and gives rows without padding bytes that could differ.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row)
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row), std::size_t(x.bytesPerLine())) != 0)
            return false;
    return true;
}

// Makes a bare chart for one gallery cell: flat, without axes, and with an opaque back wall so
// that the wall's brush is what shows.
std::unique_ptr<TGalleryChart> patternCell()
{
    auto cell = std::make_unique<TGalleryChart>();
    cell->SetView3D(false);
    cell->BackWall()->SetTransparent(false);
    cell->Axes().SetVisible(false);
    return cell;
}

}  // namespace

// Loads a built-in pattern by number, so 3 asks for "DuzBrush3". Returns null if it cannot be
// loaded, which callers have to test. The picture is local and dies on return, so the result is a
// separate bitmap, with white as its transparent colour.
std::unique_ptr<TBitmap> DuzPatternBitmap(int Number)
{
    TPicture picture;
    if (!DuzLoadBitmap(&picture, QStringLiteral("DuzBrush%1").arg(Number)) || !picture.Graphic())
        return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(picture.Graphic());
    bitmap->SetTransparent(true);
    bitmap->SetTransparentColor(clWhite);
    return bitmap;
}

void GetInternalTexture(int Index, TPicture* Picture)
{
    // An index outside 0 to 9 becomes 10, the last entry, so -1, 10 and 50 load the same texture
    // and the table is never read out of bounds.
    const int index = Index >= 0 && Index < 10 ? Index : 10;
    DuzLoadBitmap(Picture, QStringLiteral("DuzTexture") + QString::fromLatin1(kTextures[index]));
}

QString DuzGetPictureFileName(::TComponent*)
{
    // Every picture kind a picture can load, metafiles among them.
    Dialogs::FileRequest request;
    request.filter = GraphicFilter();
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    // An empty name means the user cancelled; callers test for it before loading.
    return answer.accepted ? answer.fileName : QString();
}

// Toggles the picture: an existing graphic is cleared without asking for a file, and a missing one
// is loaded from a file the user picks. Cancelling leaves the picture unchanged.
void DuzLoadClearImage(::TComponent* AOwner, TDuzPicture* APicture)
{
    if (!APicture)
        return;
    if (APicture->Graphic()) {
        APicture->SetGraphic(nullptr);
        return;
    }
    const QString file = DuzGetPictureFileName(AOwner);
    if (!file.isEmpty())
        APicture->LoadFromFile(file);
}

// Copies the font into a request, shows the dialog and writes the answer back. The font is touched
// after acceptance alone, so false means it is unchanged.
bool EditDuzFont(::TComponent*, TFont* AFont)
{
    if (!AFont)
        return false;
    Dialogs::FontRequest request;
    request.font.name = AFont->Name();
    request.font.size = AFont->Size();
    // Keeps the low 24 bits, the three colour bytes, and drops whatever the top byte holds.
    request.font.color = AFont->Color() & 0xFFFFFF;
    request.font.bold = AFont->Style() & FontStyle(fsBold);
    request.font.italic = AFont->Style() & FontStyle(fsItalic);
    request.font.underline = AFont->Style() & FontStyle(fsUnderline);
    request.font.strikeOut = AFont->Style() & FontStyle(fsStrikeOut);
    const Dialogs::FontAnswer answer = Dialogs::FontDialog(request);
    if (!answer.accepted)
        return false;
    AFont->SetName(answer.font.name);
    AFont->SetSize(answer.font.size);
    AFont->SetColor(answer.font.color);
    // The style set is rebuilt from empty, so a style unticked in the dialog is removed from the
    // font as well.
    TFontStyles style = 0;
    if (answer.font.bold)
        style |= FontStyle(fsBold);
    if (answer.font.italic)
        style |= FontStyle(fsItalic);
    if (answer.font.underline)
        style |= FontStyle(fsUnderline);
    if (answer.font.strikeOut)
        style |= FontStyle(fsStrikeOut);
    AFont->SetStyle(style);
    return true;
}

// --- TBrushDialog -----------------------------------------------------------------------

TBrushDialog::TBrushDialog(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BrushDialog"));
    SetCaption(QStringLiteral("Pattern Editor"));
    SetBorderStyle(::bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(400);
    SetClientHeight(330);

    PanelOk = MakeFlatPanel(this, this, "PanelOk", alBottom, 0, 266, 400, 34);
    std::tie(Button2, Button3) = MakeOkCancelButtons(this, PanelOk, "Button2", 236, "Button3", 318, 5);
    // Cancelling needs its own handler because the brush has already been changed live and must be
    // restored before the dialog closes.
    Button3->OnClick = [this](::TObject*) { Button3Click(); };

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 400, 266);
    PageControl1->SetAlign(alClient);
    auto sheet = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, PageControl1, name, 0, 0, 352, 218, QString::fromLatin1(caption));
    };
    TabSolid = sheet("TabSolid", "Solid");
    TabHatch = sheet("TabHatch", "Hatch");
    TabGradient = sheet("TabGradient", "Gradient");
    TabTexture = sheet("TabTexture", "Texture");
    TabCustom = sheet("TabCustom", "Custom");
    PageControl1->SetActivePage(TabSolid);
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    BColor = MakeCtl<TButtonColor>(this, TabSolid, "BColor", 10, 10, 110, 25, QStringLiteral("&Color..."));
    BColor->OnClick = [this](::TObject*) { BColorClick(); };
    CBDefColor = MakeCtl<::TCheckBox>(this, TabSolid, "CBDefColor", 134, 14, 120, 17, QStringLiteral("&Default"));
    CBDefColor->OnClick = [this](::TObject*) { CBDefColorClick(); };
    CBClear = MakeCtl<::TCheckBox>(this, TabSolid, "CBClear", 10, 48, 150, 17, QStringLiteral("&Transparent"));
    CBClear->OnClick = [this](::TObject*) { CBClearClick(); };
    Label1 = MakeCtl<::TLabel>(this, TabSolid, "Label1", 10, 86, 100, 13, QStringLiteral("T&ransparency:"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabSolid, "TBTransp", 110, 80, 180, 30);
    // The bar covers one byte, so its position can be used as a colour's alpha without scaling.
    TBTransp->SetMax(255);
    TBTransp->SetFrequency(10);
    TBTransp->OnChange = [this](::TObject*) { TBTranspChange(); };
    LTransp = MakeCtl<::TLabel>(this, TabSolid, "LTransp", 296, 86, 44, 13, QStringLiteral("0"));

    BColor2 = MakeCtl<TButtonColor>(this, TabHatch, "BColor2", 10, 8, 110, 25, QStringLiteral("&Color..."));
    // Both colour buttons are linked to the brush's Color property and share one handler, which
    // refreshes the two symbols together.
    BColor2->OnClick = [this](::TObject*) { BColorClick(); };
    BBackColor = MakeCtl<TButtonColor>(this, TabHatch, "BBackColor", 10, 38, 110, 25, QStringLiteral("&Back..."));
    BBackColor->OnClick = [this](::TObject*) { BBackColorClick(); };
    Button4 = MakeCtl<::TButton>(this, TabHatch, "Button4", 132, 8, 80, 25, QStringLiteral("&Swap"));
    Button4->OnClick = [this](::TObject*) { Button4Click(); };
    CBTransp = MakeCtl<::TCheckBox>(this, TabHatch, "CBTransp", 132, 42, 150, 17, QStringLiteral("&Transparent"));
    CBTransp->OnClick = [this](::TObject*) { CBTranspClick(); };
    HatchGallery = MakeCtl<TChartGalleryPanel>(this, TabHatch, "HatchGallery", 10, 68, 372, 164);
    HatchGallery->SetView3D(false);
    HatchGallery->SetColor(clWhite);
    HatchGallery->OnChangeChart = [this](::TObject*) { HatchGalleryChange(); };

    TextureGallery = MakeCtl<TChartGalleryPanel>(this, TabTexture, "TextureGallery", 0, 0, 352, 218);
    TextureGallery->SetAlign(alClient);
    TextureGallery->SetColor(clWhite);
    TextureGallery->OnChangeChart = [this](::TObject*) { TextureGalleryChange(); };
    TextureGallery->OnSelectedChart = [this](::TObject*) {
        // With the button panel hidden, as AddDialog leaves it, the form is embedded in another
        // one and has no modal result to set.
        if (PanelOk->Visible())
            SetModalResult(mrOk);
    };

    Button1 = MakeCtl<::TButton>(this, TabCustom, "Button1", 10, 10, 110, 25, QStringLiteral("&Image..."));
    Button1->OnClick = [this](::TObject*) { Button1Click(); };
    LImage = MakeCtl<::TLabel>(this, TabCustom, "LImage", 134, 16, 120, 13);
    Image1 = MakeCtl<::TImage>(this, TabCustom, "Image1", 10, 44, 200, 160);
    Image1->SetStretch(true);

    OnShow = [this](::TObject*) { FormShow(); };
}

TBrushDialog::~TBrushDialog()
{
    // Stops a late show event from reaching FormShow during teardown. The galleries' charts are
    // freed while the panels still exist, including a texture panel that the picture editor has
    // moved onto its own form.
    OnShow = nullptr;
    HatchGallery->FreeAllCharts();
    TextureGallery->FreeAllCharts();
}

// Embeds the editor in AParent, which must not be null, since its owner becomes the dialog's
// owner. The brush is stored before AddFormTo, so a FormShow triggered there already finds it.
TBrushDialog* TBrushDialog::AddDialog(TDuzBrush* ABrush, ::TWinControl* AParent)
{
    auto* dialog = new TBrushDialog(AParent->Owner());
    dialog->SetAlign(alClient);
    dialog->TheBrush = ABrush;
    dialog->PanelOk->Hide();
    AddFormTo(dialog, AParent);
    DuzTranslateControl(dialog);
    return dialog;
}

// Tells whether the brush is a hatch: either it has a style other than solid and clear, or its
// picture equals a built-in pattern. The picture carries no mark of its origin, so its pixels are
// compared.
bool TBrushDialog::IsHatch(TDuzBrush* ABrush)
{
    if (!ABrush)
        return false;
    if (ABrush->Style() != bsSolid && ABrush->Style() != bsClear)
        return true;
    if (!ABrush->HasGraphic())
        return false;
    const QImage pattern = ABrush->Image()->Graphic()->ToImage();
    // Each pattern is loaded afresh for the comparison, and one that fails to load is skipped.
    for (int n = 1; n <= 12; ++n)
        if (const std::unique_ptr<TBitmap> known = DuzPatternBitmap(n); known && sameBitmap(pattern, known->ToImage()))
            return true;
    return false;
}

void TBrushDialog::FormShow()
{
    // The backup object is made once, but its contents are taken again at each show, so cancelling
    // returns to the brush as it was when the form last appeared.
    if (!BackupBrush)
        BackupBrush = std::make_unique<TDuzBrush>();
    if (TheBrush) {
        BackupBrush->Assign(TheBrush);
        RefreshBrush(TheBrush);
    }
}

// Makes ABrush the brush being edited and loads the controls from it. Null is allowed: it disables
// the pages and leaves the controls as they were.
void TBrushDialog::RefreshBrush(TDuzBrush* ABrush)
{
    // The gradient editor takes the brush's gradient when its tab shows (below, or when it is
    // chosen); until then it holds none: the gradient it had may be gone with its brush.
    if (FGradientEditor)
        FGradientEditor->RefreshGradient(nullptr);
    TheBrush = ABrush;
    PageControl1->SetEnabled(ABrush != nullptr);
    if (!ABrush)
        return;
    // Filling the controls fires their handlers; while this flag is set they do not write to the
    // brush.
    Refreshing = true;
    // The page that shows what the brush is.
    if (ABrush->HasImage() && ABrush->Image()->Graphic())
        PageControl1->SetActivePage(IsHatch(ABrush) ? TabHatch : TabCustom);
    else if (ABrush->HasGradient())
        PageControl1->SetActivePage(TabGradient);
    else
        PageControl1->SetActivePage(TabSolid);
    // Called by hand so that the chosen page is filled whether or not setting it fires OnChange.
    PageControl1Change();
    BColor->LinkProperty(ABrush, QStringLiteral("Color"));
    BColor2->LinkProperty(ABrush, QStringLiteral("Color"));
    BBackColor->LinkProperty(ABrush, QStringLiteral("BackColor"));
    PrepareDefColor();
    const TColor colour = ABrush->Color();
    // The default colour marker is not read as a colour with alpha; the bar goes to 0 for it.
    TBTransp->SetPosition(colour == clDuzColor ? 0 : int(TDuzCanvas::ColorAlpha(colour)));
    // Turns 0 to 255 into a whole percentage: position 128 gives 12800 / 255 = 50.2, shown as
    // "50%".
    LTransp->SetCaption(QStringLiteral("%1%").arg(std::nearbyint(TBTransp->Position() * 100 / 255.0)));
    CBClear->SetChecked(ABrush->Style() == bsClear);
    CheckImageButton();
    RedrawShape();
    Refreshing = false;
}

void TBrushDialog::PrepareDefColor()
{
    if (!TheBrush)
        return;
    const bool isDefault = TheBrush->Color() == clDuzColor;
    // The old value is restored instead of false, because RefreshBrush calls this in the middle of
    // its own filling.
    const bool refreshing = std::exchange(Refreshing, true);
    CBDefColor->SetChecked(isDefault);
    Refreshing = refreshing;
    // Once the default is in use the box is disabled, so it cannot be unticked by hand. Choosing
    // another colour brings it back through BColorClick.
    CBDefColor->SetEnabled(!isDefault);
}

// Draws nothing itself: it matches the colour buttons and the transparent box to the brush and
// passes the back colour to FLinkedColor if that is set.
void TBrushDialog::RedrawShape()
{
    if (!TheBrush)
        return;
    BColor->SetEnabled(TheBrush->Style() != bsClear);
    BBackColor->SetEnabled(BColor->Enabled());
    const bool transparent = TheBrush->BackColor() == clNone;
    const bool refreshing = std::exchange(Refreshing, true);
    CBTransp->SetChecked(transparent);
    Refreshing = refreshing;
    // A back colour of clNone counts as transparent. The box is then locked, and picking a back
    // colour unlocks it in BBackColorClick.
    CBTransp->SetEnabled(!transparent);
    if (FLinkedColor)
        FLinkedColor(TheBrush->BackColor());
}

void TBrushDialog::PageControl1Change()
{
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabHatch)
        FillHatchGallery();
    else if (page == TabTexture)
        FillTextureGallery();
    else if (page == TabGradient && TheBrush) {
        // The gradient editor is created on the first visit. Later visits must hand it the
        // gradient again, because RefreshBrush takes it away each time.
        if (!FGradientEditor)
            FGradientEditor = TDuzGradientEditor::InsertForm(TheBrush->Gradient(), TabGradient);
        else
            FGradientEditor->RefreshGradient(TheBrush->Gradient());
    }
}

// Runs after a colour button has been used and brings the default box, the hatch samples and the
// two button symbols up to date.
void TBrushDialog::BColorClick()
{
    PrepareDefColor();
    RedrawShape();
    RecolorHatches();
    BColor->RefreshSymbol();
    BColor2->RefreshSymbol();
}

void TBrushDialog::CBDefColorClick()
{
    // Reacts to ticking alone. Leaving the default is done by choosing a colour, so unticking has
    // no colour to set.
    if (Refreshing || !TheBrush || !CBDefColor->Checked())
        return;
    TheBrush->SetColor(clDuzColor);
    BColor->RefreshSymbol();
    BColor2->RefreshSymbol();
    CBDefColor->SetEnabled(false);
}

void TBrushDialog::CBClearClick()
{
    if (Refreshing || !TheBrush)
        return;
    TheBrush->SetStyle(CBClear->Checked() ? bsClear : bsSolid);
    PrepareDefColor();
}

void TBrushDialog::TBTranspChange()
{
    // The percentage is updated before the guard, so it follows the bar even without a brush.
    LTransp->SetCaption(QStringLiteral("%1%").arg(std::nearbyint(TBTransp->Position() * 100 / 255.0)));
    if (Refreshing || !TheBrush)
        return;
    BColor->SetSymbolColor(TDuzCanvas::ColorFrom(TheBrush->Color(), unsigned(TBTransp->Position())));
    PrepareDefColor();
}

void TBrushDialog::BBackColorClick()
{
    // A chosen back colour ends transparency. The box is unticked under the flag so that
    // CBTranspClick does not take it for a user's click.
    const bool refreshing = std::exchange(Refreshing, true);
    CBTransp->SetChecked(false);
    Refreshing = refreshing;
    CBTransp->SetEnabled(true);
    RecolorHatches();
    if (FLinkedColor && TheBrush)
        FLinkedColor(TheBrush->BackColor());
}

void TBrushDialog::CBTranspClick()
{
    if (Refreshing || !TheBrush)
        return;
    if (CBTransp->Checked()) {
        TheBrush->SetBackColor(clNone);
        BBackColor->RefreshSymbol();
        CBTransp->SetEnabled(false);
    }
    RecolorHatches();
}

void TBrushDialog::Button4Click()
{
    if (!TheBrush)
        return;
    // Held in a local because the next line overwrites the brush's colour.
    const TColor colour = TheBrush->Color();
    TheBrush->SetColor(TheBrush->BackColor());
    TheBrush->SetBackColor(colour);
    if (FLinkedColor)
        FLinkedColor(TheBrush->BackColor());
    BColor2->RefreshSymbol();
    BBackColor->RefreshSymbol();
    RecolorHatches();
}

// Gives the hatch samples the brush's current colours. With an unfilled gallery the loop has
// nothing to do, since FillHatchGallery takes the colours itself when it creates the cells.
void TBrushDialog::RecolorHatches()
{
    if (!TheBrush)
        return;
    for (int i = 0; i < HatchGallery->ChartCount(); ++i) {
        TDuzBrush* b = HatchGallery->GetChart(i)->BackWall()->Brush();
        b->SetColor(TheBrush->Color());
        b->SetBackColor(TheBrush->BackColor());
    }
}

void TBrushDialog::FillHatchGallery()
{
    // Cells are made once; later visits to the tab keep them.
    if (HatchGallery->ChartCount() > 0)
        return;
    HatchGallery->ICreating = true;
    for (int i = 0; i < 16; ++i) {
        auto cell = patternCell();
        TDuzBrush* b = cell->BackWall()->Brush();
        if (TheBrush) {
            b->SetColor(TheBrush->Color());
            b->SetBackColor(TheBrush->BackColor());
        }
        if (i < 5)
            b->SetStyle(TBrushStyle(i + 2));
        else if (const std::unique_ptr<TBitmap> pattern = DuzPatternBitmap(i - 4))
            b->Image()->SetGraphic(pattern.get());
        cell->SetHint(BrushNames[i]);
        cell->Title()->SetLines({BrushNames[i]});
        HatchGallery->FinishAdd(std::move(cell), false);
    }
    HatchGallery->ICreating = false;
    HatchGallery->ResizeCharts();
    // Starts with no cell selected. HatchGalleryChange ignores an empty selection, so opening the
    // tab does not alter the brush.
    HatchGallery->SelectChart(nullptr);
}

void TBrushDialog::FillTextureGallery()
{
    if (TextureGallery->ChartCount() > 0)
        return;
    TextureGallery->ICreating = true;
    for (int i = 0; i < 11; ++i) {
        auto cell = patternCell();
        // One index drives both the texture and its name: cell 2 loads "DuzTextureStone" and is
        // titled with BrushNames[20], "Stone".
        GetInternalTexture(i, cell->BackWall()->Brush()->Image());
        cell->SetHint(BrushNames[18 + i]);
        cell->Title()->SetLines({BrushNames[18 + i]});
        TextureGallery->FinishAdd(std::move(cell), false);
    }
    TextureGallery->ICreating = false;
    TextureGallery->ResizeCharts();
    TextureGallery->SelectChart(nullptr);
}

void TBrushDialog::HatchGalleryChange()
{
    if (Refreshing || !TheBrush || !HatchGallery->SelectedChart())
        return;
    // The cell's position is its sole identity, so it must be decoded here exactly as
    // FillHatchGallery assigned it; change the two together.
    const int cell = HatchGallery->Charts().IndexOf(HatchGallery->SelectedChart());
    if (cell < 5) {
        TheBrush->SetStyle(TBrushStyle(cell + 2));
        // A style hatch needs no picture, so one left by an earlier choice is removed.
        TheBrush->SetImage(nullptr);
    } else if (const std::unique_ptr<TBitmap> pattern = DuzPatternBitmap(cell - 4)) {
        TheBrush->Image()->SetGraphic(pattern.get());
    }
    CheckImageButton();
    RedrawShape();
}

void TBrushDialog::TextureGalleryChange()
{
    if (Refreshing || !TheBrush || !TextureGallery->SelectedChart())
        return;
    // The sample's own brush holds the loaded texture, so it is taken from there rather than
    // loaded again.
    TDuzPicture* texture = TextureGallery->SelectedChart()->BackWall()->Brush()->Image();
    TheBrush->Image()->SetGraphic(texture->Graphic());
    CheckImageButton();
    RedrawShape();
}

// Sets the custom page to match the brush. The button's tag records the state for Button1Click: 1
// means a graphic is present and a click clears it, 0 means a click asks for a file.
void TBrushDialog::CheckImageButton()
{
    TGraphic* graphic = TheBrush && TheBrush->HasImage() ? TheBrush->Image()->Graphic() : nullptr;
    if (graphic) {
        Button1->SetTag(1);
        Button1->SetCaption(DuzMsg_ClearImage);
        Image1->SetPicture(std::make_shared<const QImage>(graphic->ToImage()));
        LImage->SetCaption(QStringLiteral("%1x%2").arg(graphic->Width()).arg(graphic->Height()));
    } else {
        Button1->SetTag(0);
        Button1->SetCaption(DuzMsg_BrowseImage);
        Image1->ClearPicture();
        LImage->SetCaption(QString());
    }
}

void TBrushDialog::Button1Click()
{
    if (!TheBrush)
        return;
    if (Button1->Tag() == 1) {
        TheBrush->SetImage(nullptr);
        LImage->SetCaption(QString());
    } else {
        const QString file = DuzGetPictureFileName(this);
        if (!file.isEmpty()) {
            TDuzPicture* image = TheBrush->Image();
            image->LoadFromFile(file);
            // Pictures of other kinds are kept as a bitmap of their size.
            if (TGraphic* loaded = image->Graphic(); loaded && !dynamic_cast<TBitmap*>(loaded)) {
                // The copy is drawn while the loaded graphic is still in place, before SetGraphic
                // replaces it. A 300x200 metafile becomes a 300x200 bitmap.
                TBitmap bitmap(loaded->Width(), loaded->Height());
                bitmap.Canvas()->Draw(0, 0, loaded);
                image->SetGraphic(&bitmap);
            }
        }
    }
    CheckImageButton();
}

void TBrushDialog::Button3Click()
{
    // Undoes all live changes at once by copying the backup over the brush; without a brush or a
    // backup it just closes.
    if (TheBrush && BackupBrush)
        TheBrush->Assign(BackupBrush.get());
    SetModalResult(mrCancel);
}

// Lets the user choose a texture for AImage and returns true if one was set. The dialog has no
// brush here, so TextureGalleryChange does nothing and the choice is read after the dialog closes.
bool TBrushDialog::ImageGallery(::TComponent* AOwner, TDuzPicture* AImage)
{
    std::unique_ptr<TBrushDialog> dialog(DuzCreateForm<TBrushDialog>(AOwner));
    // Detached from its owner so that the unique_ptr alone is responsible for deleting the dialog.
    if (dialog->Owner())
        dialog->Owner()->RemoveComponent(dialog.get());
    for (::TTabSheet* tab : {dialog->TabSolid, dialog->TabGradient, dialog->TabHatch, dialog->TabCustom})
        tab->SetTabVisible(false);
    dialog->PageControl1->SetActivePage(dialog->TabTexture);
    // Filled explicitly because the gallery must have its cells before the dialog opens; a
    // repeated call returns at once.
    dialog->FillTextureGallery();
    if (dialog->ShowModal() != mrOk)
        return false;
    // Without a chosen texture the picture stays as it was.
    TGalleryChart* chosen = dialog->TextureGallery->SelectedChart();
    if (!chosen || !AImage)
        return false;
    AImage->SetGraphic(chosen->BackWall()->Brush()->Image()->Graphic());
    return true;
}

// Runs the editor as a modal dialog on ABrush itself. True means accepted. After the cancel button
// the brush has been restored from the backup.
bool EditChartBrush(::TComponent* AOwner, TDuzBrush* ABrush)
{
    std::unique_ptr<TBrushDialog> dialog(DuzCreateForm<TBrushDialog>(AOwner));
    if (dialog->Owner())
        dialog->Owner()->RemoveComponent(dialog.get());
    // Must be set before ShowModal, since FormShow takes the backup and fills the controls from
    // it.
    dialog->TheBrush = ABrush;
    DuzTranslateControl(dialog.get());
    return dialog->ShowModal() == mrOk;
}

}  // namespace duz

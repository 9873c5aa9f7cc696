/*
 * Edits the picture of an image bar series and puts the ordinary bar editor beside it as a further
 * page. The buttons work on the picture object that the series itself returns, and
 * EnableImageControls brings the preview, the browse caption and the tiled box in line with it.
 * The first show under a parent inserts the bar page and starts a timer, whose single tick brings
 * that page to the front and then returns to this one.
 */
#include "chart/editors/series/ImageBarSeriesEditor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/forms/TaggedEditorFactory.h"
#include "chart/points/ImageBar.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <memory>
#include <utility>

namespace duz {

TImageBarSeriesEditor::TImageBarSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ImageBarSeriesEditor"));
    SetAlign(alClient);
    SetBorderStyle(::bsSizeable);
    SetClientWidth(360);
    SetClientHeight(150);
    GroupBox1 = MakeCtl<::TGroupBox>(this, this, "GroupBox1", 8, 4, 340, 136, QStringLiteral("Image:"));
    Image1 = MakeCtl<::TImage>(this, GroupBox1, "Image1", 10, 20, 100, 100);
    Image1->SetStretch(true);
    HelpContexts::Set(Image1, 1934);
    BBrowse = MakeCtl<::TButton>(this, GroupBox1, "BBrowse", 124, 18, 90, 25, QStringLiteral("&Browse..."));
    CBTiled = MakeCtl<::TCheckBox>(this, GroupBox1, "CBTiled", 124, 52, 100, 17, QStringLiteral("&Tiled"));
    CBTransp = MakeCtl<::TCheckBox>(this, GroupBox1, "CBTransp", 124, 76, 110, 17, QStringLiteral("Tr&ansparent"));
    Button1 = MakeCtl<::TButton>(this, GroupBox1, "Button1", 236, 18, 90, 25, QStringLiteral("&Filters..."));
    Button2 = MakeCtl<::TButton>(this, GroupBox1, "Button2", 236, 50, 90, 25, QStringLiteral("&Gallery..."));
    // Stays off until FormShow has inserted a bar page. The tick arrives through the event loop,
    // so the pages are switched after the show handling has returned and not in the middle of it.
    Timer1 = new ::TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);

    BBrowse->OnClick = [this](::TObject*) { BBrowseClick(); };
    CBTiled->OnClick = [this](::TObject*) {
        if (!Filling && ImageBarSeries)
            ImageBarSeries->SetImageTiled(CBTiled->Checked());
    };
    CBTransp->OnClick = [this](::TObject*) {
        if (!Filling && ImageBarSeries)
            ImageBarSeries->SetImageTransparent(CBTransp->Checked());
    };
    Button1->OnClick = [this](::TObject*) {
        if (ImageBarSeries)
            ShowFiltersEditor(this, ImageBarSeries->Image());
    };
    Button2->OnClick = [this](::TObject*) {
        // The controls are refreshed only when the gallery reports true; otherwise they are left
        // as they are.
        if (ImageBarSeries && TBrushDialog::ImageGallery(this, ImageBarSeries->Image()))
            EnableImageControls();
    };
    Timer1->OnTimer = [this](::TObject*) { Timer1Timer(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TImageBarSeriesEditor::FormShow()
{
    ImageBarSeries = TagObject<TImageBarSeries>(this);
    if (!ImageBarSeries)
        return;
    // Keeps the two box handlers from writing the values just read back to the series.
    const bool filling = std::exchange(Filling, true);
    CBTiled->SetChecked(ImageBarSeries->ImageTiled());
    CBTransp->SetChecked(ImageBarSeries->ImageTransparent());
    Filling = filling;
    // The bar page needs a parent to be placed beside this one, and the test of FBarForm keeps
    // later shows from adding it again.
    if (Parent() && !FBarForm) {
        FBarForm.Set(InsertSeriesEditorPage(Parent(), TaggedEditorFactory<TBarSeriesEditor>(), ImageBarSeries,
                                            DuzMsg_GalleryBar, 1));
        // The picture is the bar's look: no bar style to choose.
        if (auto* bar = dynamic_cast<TBarSeriesEditor*>(FBarForm.Form())) {
            bar->LStyle->SetVisible(false);
            bar->CBBarStyle->SetVisible(false);
        }
        // Started only on the show that inserts the page, so reopening the form does not switch
        // pages again.
        Timer1->SetEnabled(true);
    }
    EnableImageControls();
}

// Whether the picture has a graphic decides everything here: with one, the button offers to clear
// it and tiling can be chosen; without one, it offers to browse and the preview is emptied.
void TImageBarSeriesEditor::EnableImageControls()
{
    if (!ImageBarSeries)
        return;
    TDuzPicture* picture = ImageBarSeries->Image();
    const bool hasPicture = picture->Graphic() != nullptr;
    CBTiled->SetEnabled(hasPicture);
    BBrowse->SetCaption(hasPicture ? DuzMsg_ClearImage : DuzMsg_BrowseImage);
    // The preview holds an image converted from the graphic, not the series' picture object
    // itself.
    if (hasPicture)
        Image1->SetPicture(std::make_shared<const QImage>(picture->Graphic()->ToImage()));
    else
        Image1->ClearPicture();
}

void TImageBarSeriesEditor::BBrowseClick()
{
    if (!ImageBarSeries)
        return;
    // A file that is no picture raises; the toolkit reports it and the picture stays as it was.
    DuzLoadClearImage(this, ImageBarSeries->Image());
    // Not reached when the load raises, so the caption and the preview keep their last state too.
    EnableImageControls();
}

void TImageBarSeriesEditor::Timer1Timer()
{
    // Turned off before any return below, so the timer ticks once even if no page can be switched.
    Timer1->SetEnabled(false);
    // The bar form is expected to sit directly on a tab sheet. With any other parent, or no form
    // at all, the cast gives null and nothing is switched.
    auto* barSheet = FBarForm.Form() ? dynamic_cast<::TTabSheet*>(FBarForm.Form()->Parent()) : nullptr;
    if (!barSheet || !barSheet->PageControl())
        return;
    // Showing the bar page once makes it; then this page comes back to the front.
    barSheet->PageControl()->SetActivePage(barSheet);
    if (auto* own = dynamic_cast<::TTabSheet*>(Parent()))
        barSheet->PageControl()->SetActivePage(own);
}

}  // namespace duz

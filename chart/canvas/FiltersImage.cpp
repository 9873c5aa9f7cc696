/*
 * Paints a picture through a chain of filters without touching the source picture. Filtered copies
 * the source graphic into a new bitmap, runs the filters over that copy and keeps the result;
 * Paint then places it in a client-sized image and hands that to the control. The change callbacks
 * do no filtering: they drop the cached bitmap or just ask for a repaint, and the work waits for
 * the next Filtered call. The pointer Filtered returns belongs to the control and lasts until the
 * cache is dropped.
 */
#include "chart/canvas/FiltersImage.h"

#include "chart/canvas/DuzStream.h"
#include "platform/sys/ScopeExit.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace duz {

TImageFiltered::TImageFiltered(::TComponent* AOwner)
    : ::TImage(AOwner), FPicture(std::make_unique<TDuzPicture>()), FFilters(std::make_unique<TFilterItems>(nullptr))
{
    FPicture->OnChange = [this](duz::TObject*) { DoPictureChanged(); };
    // The cache goes when Filtered sees the list's changed flag.
    FFilters->OnChange = [this](duz::TObject*) { Invalidate(); };
}

TImageFiltered::~TImageFiltered() = default;

void TImageFiltered::DoPictureChanged()
{
    // While Filtered copies the source, a change notice from the picture is no real change; acting
    // on it would ask for another repaint from inside Paint.
    if (IAssigning)
        return;
    IFilteredPicture.reset();
    Invalidate();
}

void TImageFiltered::SetFilters(const TFilterItems* Value)
{
    if (Value)
        FFilters->Assign(Value);
    else
        FFilters->Clear();
    IFilteredPicture.reset();
}

TBitmap* TImageFiltered::Filtered()
{
    if (FFilters->Changed) {
        IFilteredPicture.reset();
        FFilters->Changed = false;
    }
    if (IFilteredPicture)
        return IFilteredPicture.get();
    if (!FPicture->Graphic())
        return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    IAssigning = true;
    {
        // Restores the flag even if the copy throws; left set, it would make the control ignore
        // all later picture changes.
        const ScopeExit restore([&] { IAssigning = false; });
        TDuzPicture::AssignGraphic(bitmap.get(), FPicture->Graphic());
    }
    FFilters->ApplyTo(bitmap.get());
    IFilteredPicture = std::move(bitmap);
    return IFilteredPicture.get();
}

TRect TImageFiltered::DestRect() const
{
    int w = FPicture->Width();
    int h = FPicture->Height();
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    if (Stretch() || (Proportional() && (w > cw || h > ch))) {
        if (Proportional() && w > 0 && h > 0) {
            const double aspect = double(w) / h;
            if (w > h) {
                w = cw;
                h = int(cw / aspect);
                // Fitting the longer side can overflow the other one, so the fit is redone from
                // that side. A 300x200 picture in a 200x100 client first gives 200x133, then
                // 150x100; centred, it starts at x = 25.
                if (h > ch) {
                    h = ch;
                    w = int(ch * aspect);
                }
            } else {
                h = ch;
                w = int(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = int(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect r{0, 0, w, h};
    if (Center()) {
        const int dx = (cw - w) / 2;
        const int dy = (ch - h) / 2;
        r = {dx, dy, dx + w, dy + h};
    }
    return r;
}

void TImageFiltered::Paint()
{
    TBitmap* bitmap = Filtered();
    if (!bitmap) {
        ClearPicture();
        return;
    }
    // The control shows one client-sized picture: the filtered bitmap drawn into the
    // destination rectangle of the unfiltered picture, unscaled when it fits it exactly.
    const TRect d = DestRect();
    QImage client(std::max(ClientWidth(), 0), std::max(ClientHeight(), 0), QImage::Format_ARGB32_Premultiplied);
    client.fill(Qt::transparent);
    {
        QPainter painter(&client);
        const QImage& image = bitmap->Image();
        if (image.width() == d.Right - d.Left && image.height() == d.Bottom - d.Top)
            painter.drawImage(QPoint(d.Left, d.Top), image);
        else
            painter.drawImage(QRect(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top), image);
    }
    SetPicture(std::make_shared<const QImage>(std::move(client)));
}

void TImageFiltered::DefineProperties(TFiler& Filer)
{
    Filer.DefineProperty(
        QStringLiteral("FilterItems"), [this](TReader& r) { TDuzPicture::ReadFilters(r, FFilters.get()); },
        [this](TWriter& w) { TDuzPicture::WriteFilters(w, FFilters.get()); }, FFilters->Count() > 0);
}

}  // namespace duz

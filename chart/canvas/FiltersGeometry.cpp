// Convolution, edge and geometric filters, the gradient rotation and the filter
// registration.
#include "chart/canvas/Filters.h"

#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/FilterPixels.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/Geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duz {

// Filters that mix neighbouring pixels or move them about, and the registration of the filter
// classes. Those working in place use the row pointers in Lines after TDuzFilter::Apply; those
// that give the bitmap a new image clear Lines or do without them, as the pointers belong to the
// old pixels. Some filters lean on others: zoom sets up a temporary crop, and a half turn is a
// flip plus a reverse. DuzFiltersStartup registers the classes and installs RotateGradient as the
// gradient hook, and DuzFiltersShutdown undoes both.
const TEnumType TMirrorDirectionType{"TMirrorDirection", {"mdDown", "mdUp", "mdRight", "mdLeft"}};

namespace {
using filterpixels::clampByte;
using filterpixels::inside;

// Hands out the whole pixel as one 32-bit value, so a swap moves the fourth byte along with the
// colours. Neither coordinate is checked; callers stay inside the clipped rectangle.
std::uint32_t& pixel(std::vector<std::uint8_t*>& Lines, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(Lines[std::size_t(y)])[x];
}

// A copy of part of an image scaled to a size: smooth (resampled) or nearest neighbour.
QImage scaled(const QImage& Source, const QRect& From, int Width, int Height, bool Smooth)
{
    // Parts of From that lie outside the source come out as zero pixels, as QImage::copy defines
    // it.
    const QImage part = Source.copy(From);
    if (!Smooth)
        return part.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // SmoothStretch works on bitmaps, not images, so the part is wrapped in one, and the size of
    // the target bitmap sets the scale.
    TBitmap src, dst(Width, Height);
    src.SetImage(part);
    SmoothStretch(&src, &dst);
    return dst.Image();
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Convolutions

DUZ_IMPLEMENT_CLASS(TSharpenFilter, TConvolveFilter)
DUZ_IMPLEMENT_CLASS(TEmbossFilter, TConvolveFilter)
DUZ_IMPLEMENT_CLASS(TSoftenFilter, TConvolveFilter)

void TSharpenFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    const float n = -0.125f;
    // The eight outer weights add up to -1 and the middle one is 2, which leaves a total of 1.
    // They have to be set before the base Apply, which does the convolution.
    Weights = {n, n, n, n, 2.0f, n, n, n, n};
    TConvolveFilter::Apply(Bitmap, R);
}

QString TSharpenFilter::Description() const
{
    return DuzMsg_Sharpen;
}

void TEmbossFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    // The two cells beside the middle one differ in sign, -1 and 1, so the effect has a direction.
    Weights = {0, -1, 0, -1, 1, 1, 0, -1, 0};
    TConvolveFilter::Apply(Bitmap, R);
}

QString TEmbossFilter::Description() const
{
    return DuzMsg_Emboss;
}

void TSoftenFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    // Four equal weights at indexes 4, 5, 7 and 8 form a two-by-two block that includes the middle
    // cell.
    Weights = {0, 0, 0, 0, 1, 1, 0, 1, 1};
    TConvolveFilter::Apply(Bitmap, R);
}

QString TSoftenFilter::Description() const
{
    return DuzMsg_AntiAlias;
}

// ---------------------------------------------------------------------------------------
// Flip and reverse

DUZ_IMPLEMENT_CLASS(TFlipFilter, TDuzFilter)
DUZ_IMPLEMENT_CLASS(TReverseFilter, TDuzFilter)

void TFlipFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    const TRect r = inside(Rect, Bitmap);
    const int rows = r.Bottom - r.Top + 1;
    // Only half of the rows are walked, since a full pass would swap everything back. With five
    // rows, 0 and 4 change places, then 1 and 3, and row 2 stays.
    for (int k = 0; k < rows / 2; ++k)
        for (int x = r.Left; x <= r.Right; ++x)
            std::swap(pixel(Lines, x, r.Top + k), pixel(Lines, x, r.Bottom - k));
}

QString TFlipFilter::Description() const
{
    return DuzMsg_Flip;
}

void TReverseFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    const TRect r = inside(Rect, Bitmap);
    const int cols = r.Right - r.Left + 1;
    // The same half pass within each row: with four columns, 0 swaps with 3 and 1 with 2.
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int k = 0; k < cols / 2; ++k)
            std::swap(pixel(Lines, r.Left + k, y), pixel(Lines, r.Right - k, y));
}

QString TReverseFilter::Description() const
{
    return DuzMsg_Reverse;
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TMosaicFilter, TAmountFilter)

QString TMosaicFilter::Description() const
{
    return DuzMsg_Mosaic;
}

void TMosaicFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty() || FAmount < 1)
        return;
    const TRect r = inside(Rect, Bitmap);
    // The percentage refers to the shorter side, measured as last minus first index: an area of
    // 101 × 51 pixels at 10 % gives 50 * 0.1 = 5. The minimum of 1 matters, because a size of 0
    // would keep the loops below from ever advancing.
    const int size = FPercent ? std::max(1, DuzRound(std::min(r.Right - r.Left, r.Bottom - r.Top) * FAmount * 0.01))
                              : FAmount;
    // Replaces a block, corners included, by its mean colour. The sums are complete before the
    // first pixel is written, and the fourth byte is neither averaged nor changed.
    auto fillBlock = [this](int x0, int y0, int x1, int y1) {
        long sum[3] = {0, 0, 0};
        const long count = long(x1 - x0 + 1) * (y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += Lines[std::size_t(y)][x * 4 + c];
        std::uint8_t mean[3];
        for (int c = 0; c < 3; ++c)
            mean[c] = clampByte(DuzRound(double(sum[c]) / double(count)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int c = 0; c < 3; ++c)
                    Lines[std::size_t(y)][x * 4 + c] = mean[c];
    };
    // Full blocks while their start lies before the last S pixels; the rest is one block.
    auto band = [&](int y0, int y1) {
        // With columns 0 to 9 and size 4 the blocks are 0-3, 4-7 and 8-9. With columns 0 to 8 the
        // second start, 4, is no longer below 8 - 4, so the last block covers 4-8 and is one pixel
        // wider than the others. A size larger than the area leaves a single block.
        int x = r.Left;
        for (; x < r.Right - size; x += size)
            fillBlock(x, y0, x + size - 1, y1);
        fillBlock(x, y0, r.Right, y1);
    };
    // The rows are divided by the same rule as the columns in band.
    int y = r.Top;
    for (; y < r.Bottom - size; y += size)
        band(y, y + size - 1);
    band(y, r.Bottom);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TResizeFilter, TDuzFilter)

void TResizeFilter::Publish(TPublisher& p)
{
    auto b = p.For<TResizeFilter>();
    b.Integer("Height", [](const TResizeFilter& f) { return f.Height; }, [](TResizeFilter& f, int v) { f.Height = v; })
        .Default(0);
    b.Integer("Width", [](const TResizeFilter& f) { return f.Width; }, [](TResizeFilter& f, int v) { f.Width = v; })
        .Default(0);
}

void TResizeFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TResizeFilter*>(Source)) {
        Width = f->Width;
        Height = f->Height;
    }
    TDuzFilter::Assign(Source);
}

void TResizeFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    // The defaults are 0, and Apply leaves the bitmap alone until both sizes are at least 1.
    Creator->AddInteger(QStringLiteral("Width"), DuzMsg_Width, 0, 10000);
    Creator->AddInteger(QStringLiteral("Height"), DuzMsg_Height, 0, 10000);
}

QString TResizeFilter::Description() const
{
    return DuzMsg_Resize;
}

void TResizeFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    TDuzFilter::Apply(Bitmap, R);
    if (Lines.empty() || Width < 1 || Height < 1)
        return;
    // The whole bitmap is scaled, whatever the rectangle says; R is only passed to the base.
    auto resized = SmoothBitmap(Bitmap, Width, Height);
    Bitmap->SetImage(resized->Image());
    // The row pointers refer to the image that has just been replaced.
    Lines.clear();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCropFilter, TResizeFilter)

void TCropFilter::Publish(TPublisher& p)
{
    auto b = p.For<TCropFilter>();
    b.Integer("Left", [](const TCropFilter& f) { return f.Left; }, [](TCropFilter& f, int v) { f.Left = v; })
        .Default(0);
    b.Boolean("Smooth", [](const TCropFilter& f) { return f.Smooth; }, [](TCropFilter& f, bool v) { f.Smooth = v; })
        .Default(false);
    b.Integer("Top", [](const TCropFilter& f) { return f.Top; }, [](TCropFilter& f, int v) { f.Top = v; })
        .Default(0);
}

void TCropFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TCropFilter*>(Source)) {
        Left = f->Left;
        Top = f->Top;
        Smooth = f->Smooth;
    }
    // Goes through TResizeFilter, which copies Width and Height. CreateEditor takes the same way
    // to get their two fields.
    TResizeFilter::Assign(Source);
}

void TCropFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TResizeFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddInteger(QStringLiteral("Left"), DuzMsg_Left, 0, 10000);
    Creator->AddInteger(QStringLiteral("Top"), DuzMsg_Top, 0, 10000);
    Creator->AddCheckBox(QStringLiteral("Smooth"), DuzMsg_Smooth, nullptr);
}

QString TCropFilter::Description() const
{
    return DuzMsg_Crop;
}

// The cut-out is exactly Width × Height pixels (no column or row lost) and fills the
// whole bitmap, which keeps its size.
void TCropFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    // Calls the base of the base on purpose: TResizeFilter::Apply would change the size of the
    // bitmap to Width × Height.
    TDuzFilter::Apply(Bitmap, R);
    if (Lines.empty() || Width <= 0 || Height <= 0)
        return;
    Lines.clear();
    const QImage source = Bitmap->Image();
    // A 100 × 50 cut-out from a 200 × 100 bitmap is thus enlarged to twice its size. Where the
    // cut-out reaches past the edge, the copy in scaled supplies zero pixels.
    const QImage out = scaled(source, QRect(Left, Top, Width, Height), source.width(), source.height(), Smooth);
    // The bitmap keeps its pixel format, whichever one the scaling returned.
    Bitmap->SetImage(out.convertToFormat(source.format()));
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TZoomFilter, TDuzFilter)

void TZoomFilter::Publish(TPublisher& p)
{
    auto b = p.For<TZoomFilter>();
    b.Float("Percent", [](const TZoomFilter& f) { return f.Percent; }, [](TZoomFilter& f, double v) { f.Percent = v; })
        .FloatDefault(10);
    b.Boolean("Smooth", [](const TZoomFilter& f) { return f.Smooth; }, [](TZoomFilter& f, bool v) { f.Smooth = v; })
        .Default(false);
}

void TZoomFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TZoomFilter*>(Source)) {
        Percent = f->Percent;
        Smooth = f->Smooth;
    }
    TDuzFilter::Assign(Source);
}

void TZoomFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddScroll(QStringLiteral("Percent"), 0, 100);
    Creator->AddCheckBox(QStringLiteral("Smooth"), DuzMsg_Smooth, nullptr);
}

QString TZoomFilter::Description() const
{
    return DuzMsg_Zoom;
}

void TZoomFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    Lines.clear();
    const TRect r = inside(Rect, Bitmap);
    const int w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
    // The margin on each side is half the percentage, hence 0.005: at 10 % a width of 200 loses 10
    // pixels left and right, and the remaining 180 are stretched back to 200.
    const int mw = DuzRound(w * Percent * 0.005), mh = DuzRound(h * Percent * 0.005);
    TCropFilter crop;
    // At 100 % the margins use up everything; one pixel is kept, because the crop does nothing
    // with a size of 0.
    crop.Width = std::max(1, w - 2 * mw);
    crop.Height = std::max(1, h - 2 * mh);
    crop.Smooth = Smooth;
    // The rectangle covers the whole bitmap, so the crop can work on it directly.
    if (Bitmap->Width() == w && Bitmap->Height() == h) {
        crop.Left = r.Left + mw;
        crop.Top = r.Top + mh;
        // The derived class declares an Apply of its own, which hides the base's one-argument
        // form; naming the base makes it reachable.
        crop.TDuzFilter::Apply(Bitmap);
        return;
    }
    // A crop fills the whole bitmap it is given. To zoom only a part, that part is copied out,
    // zoomed on its own and drawn back in the same place.
    TBitmap part;
    part.SetImage(Bitmap->Image().copy(r.Left, r.Top, w, h));
    crop.Left = mw;
    crop.Top = mh;
    crop.TDuzFilter::Apply(&part);
    QImage& img = Bitmap->Image();
    QPainter painter(&img);
    // Source mode replaces the old pixels, transparency included, instead of blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(r.Left, r.Top, part.Image());
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TRotateFilter, TDuzFilter)

void TRotateFilter::Publish(TPublisher& p)
{
    auto b = p.For<TRotateFilter>();
    b.Float("Angle", [](const TRotateFilter& f) { return f.Angle; }, [](TRotateFilter& f, double v) { f.Angle = v; });
    b.Boolean("AutoSize", [](const TRotateFilter& f) { return f.AutoSize; },
              [](TRotateFilter& f, bool v) { f.AutoSize = v; })
        .Default(true);
    b.Color("BackColor", [](const TRotateFilter& f) { return f.BackColor; },
            [](TRotateFilter& f, TColor v) { f.BackColor = v; })
        .Default(0xFFFFFF);
}

void TRotateFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TRotateFilter*>(Source)) {
        Angle = f->Angle;
        AutoSize = f->AutoSize;
        BackColor = f->BackColor;
    }
    TDuzFilter::Assign(Source);
}

void TRotateFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddScroll(QStringLiteral("Angle"), 0, 360);
    Creator->AddColor(QStringLiteral("BackColor"), DuzMsg_Back);
    Creator->AddCheckBox(QStringLiteral("AutoSize"), DuzMsg_Autosize, nullptr);
}

QString TRotateFilter::Description() const
{
    return DuzMsg_Rotate;
}

void TRotateFilter::Apply(TBitmap* Bitmap, const TRect&)
{
    // The base Apply is not called here and the rectangle is ignored: the whole bitmap turns, so
    // the null test has to be made here.
    if (!Bitmap)
        return;
    // The normalised angle is written back, so Apply can change the published property.
    Angle = DuzWithinTurn(Angle);
    // A half turn needs no sampling: the rows 1 2 / 3 4 become 3 4 / 1 2 after the flip and 4 3 /
    // 2 1 after the reverse. Size and pixels are kept exactly.
    if (Angle == 180) {
        TFlipFilter().TDuzFilter::Apply(Bitmap);
        TReverseFilter().TDuzFilter::Apply(Bitmap);
        return;
    }
    if (Angle == 0 || Angle == 360)
        return;
    const QImage source = Bitmap->Image();
    const int W = source.width(), H = source.height();
    if (W <= 1 || H <= 1)
        return;
    // The turn is taken backwards, because the general case below starts from a target pixel and
    // looks for its source.
    const double a = (360 - Angle) * M_PI / 180.0;
    const double s = std::sin(a), c = std::cos(a);
    int bw = W, bh = H;
    // Quarter turns swap the sides exactly and do not depend on AutoSize.
    if (Angle == 90 || Angle == 270) {
        bw = H;
        bh = W;
    } else if (AutoSize) {
        // The sign of s * c decides whether the terms are subtracted or added, so that their
        // magnitudes always add up. A 100 × 50 image at 30° has s = -0.5 and c = 0.866, which
        // gives 86.6 + 25, so 112 wide, and 50 + 43.3, so 93 high. Without AutoSize the old size
        // stays and corners are cut off.
        if (s * c <= 0) {
            bw = std::abs(DuzRound(W * c - H * s));
            bh = std::abs(DuzRound(W * s - H * c));
        } else {
            bw = std::abs(DuzRound(W * c + H * s));
            bh = std::abs(DuzRound(W * s + H * c));
        }
    }
    QImage out(std::max(1, bw), std::max(1, bh), QImage::Format_ARGB32);
    // The fill shows wherever no source pixel lands. clNone stands for fully transparent white;
    // another colour is opaque.
    out.fill(BackColor == clNone ? QColor(255, 255, 255, 0)
                                 : QColor(GetRValue(BackColor), GetGValue(BackColor), GetBValue(BackColor)));
    // Pixels are read as 32-bit values and the strides are counted in pixels, so the source image
    // must have four bytes per pixel.
    const auto* src = reinterpret_cast<const QRgb*>(source.constBits());
    const int srcStride = source.bytesPerLine() / 4;
    auto* dst = reinterpret_cast<QRgb*>(out.bits());
    const int dstStride = out.bytesPerLine() / 4;
    if (Angle == 90) {
        // Clockwise: the top row becomes the right column. With W 3 and H 2, pixel (0, 0) goes to
        // column 1, row 0.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                dst[x * dstStride + (H - 1 - y)] = src[y * srcStride + x];
    } else if (Angle == 270) {
        // The other way round: the top row becomes the left column and runs from bottom to top.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                dst[(W - 1 - x) * dstStride + y] = src[y * srcStride + x];
    } else {
        // Walks the target, not the source, so that no holes are left between the turned pixels.
        for (int y = 0; y < out.height(); ++y) {
            const int dy = y - out.height() / 2;
            for (int x = 0; x < out.width(); ++x) {
                const int dx = x - out.width() / 2;
                // Both images are turned around their middle. In the 30° example a target pixel 10
                // to the right of the centre reads column 8.66 + 50, so 59, and row 25 - 5 = 20.
                // This is the nearest pixel, without blending.
                const int sx = DuzRound(c * dx - s * dy + W / 2);
                const int sy = DuzRound(s * dx + c * dy + H / 2);
                // Target pixels that map outside the source keep the fill colour.
                if (sx >= 0 && sx < W && sy >= 0 && sy < H)
                    dst[y * dstStride + x] = src[sy * srcStride + sx];
            }
        }
    }
    Bitmap->SetImage(out);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TMirrorFilter, TDuzFilter)

void TMirrorFilter::Publish(TPublisher& p)
{
    auto b = p.For<TMirrorFilter>();
    b.Enum("Direction", TMirrorDirectionType, [](const TMirrorFilter& f) { return f.Direction; },
           [](TMirrorFilter& f, TMirrorDirection v) { f.Direction = v; })
        .Default(mdDown);
}

void TMirrorFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TMirrorFilter*>(Source))
        Direction = f->Direction;
    TDuzFilter::Assign(Source);
}

void TMirrorFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (Creator)
        Creator->AddCombo(QStringLiteral("Direction"));
}

QString TMirrorFilter::Description() const
{
    return DuzMsg_Mirror;
}

void TMirrorFilter::Apply(TBitmap* Bitmap, const TRect&)
{
    if (!Bitmap || Bitmap->Width() == 0 || Bitmap->Height() == 0)
        return;
    const QImage input = Bitmap->Image();
    const int W = input.width(), H = input.height();
    const bool vertical = Direction == mdDown || Direction == mdUp;
    // The image doubles in one direction: 100 × 50 with mdDown becomes 100 × 100, with the
    // mirrored half starting at row 50. The rectangle is not used.
    QImage composed(vertical ? W : 2 * W, vertical ? 2 * H : H, QImage::Format_ARGB32);
    const QImage mirrored = input.mirrored(!vertical, vertical);
    // Both points start at (0, 0), and the switch moves only the half that comes second. For mdUp
    // and mdLeft that is the original, so the reflection lies above it or to its left.
    QPoint at, mirrorAt;
    switch (Direction) {
    case mdDown: mirrorAt = {0, H}; break;
    case mdUp: at = {0, H}; break;
    case mdRight: mirrorAt = {W, 0}; break;
    case mdLeft: at = {W, 0}; break;
    }
    QPainter painter(&composed);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, input);
    painter.drawImage(mirrorAt, mirrored);
    // Painting is finished before the image is handed to the bitmap.
    painter.end();
    Bitmap->SetImage(composed);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TTileFilter, TDuzFilter)

void TTileFilter::Publish(TPublisher& p)
{
    auto b = p.For<TTileFilter>();
    b.Integer("NumCols", [](const TTileFilter& f) { return f.NumCols; }, [](TTileFilter& f, int v) { f.NumCols = v; })
        .Default(3);
    b.Integer("NumRows", [](const TTileFilter& f) { return f.NumRows; }, [](TTileFilter& f, int v) { f.NumRows = v; })
        .Default(3);
}

void TTileFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TTileFilter*>(Source)) {
        NumCols = f->NumCols;
        NumRows = f->NumRows;
    }
    TDuzFilter::Assign(Source);
}

void TTileFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddInteger(QStringLiteral("NumCols"), DuzMsg_Columns, 1, 1000);
    Creator->AddInteger(QStringLiteral("NumRows"), DuzMsg_Rows, 1, 1000);
}

QString TTileFilter::Description() const
{
    return DuzMsg_Tile;
}

void TTileFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    Lines.clear();
    // At least one column and one row, or the divisions below would fail. The corrected counts
    // stay in the properties.
    NumCols = std::max(1, NumCols);
    NumRows = std::max(1, NumRows);
    const TRect r = inside(Rect, Bitmap);
    // Last minus first index, divided without remainder: columns 0 to 299 in 3 tiles give 299 / 3
    // = 99 pixels each. Pixels that no tile covers keep their old content.
    const int w = (r.Right - r.Left) / NumCols, h = (r.Bottom - r.Top) / NumRows;
    if (w < 1 || h < 1)
        return;
    // The small copy shows the whole bitmap and must be made before painting starts, because the
    // tiles overwrite what it is made from.
    const auto small = SmoothBitmap(Bitmap, w, h);
    const QImage tile = small->Image();
    QImage& img = Bitmap->Image();
    QPainter painter(&img);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int row = 0; row < NumRows; ++row)
        for (int col = 0; col < NumCols; ++col)
            painter.drawImage(w * col, h * row, tile);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TBevelFilter, TDuzFilter)

void TBevelFilter::Publish(TPublisher& p)
{
    auto b = p.For<TBevelFilter>();
    b.Integer("Bright", [](const TBevelFilter& f) { return f.Bright; }, [](TBevelFilter& f, int v) { f.Bright = v; })
        .Default(64);
    b.Integer("Size", [](const TBevelFilter& f) { return f.Size; }, [](TBevelFilter& f, int v) { f.Size = v; })
        .Default(15);
}

void TBevelFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TBevelFilter*>(Source)) {
        Bright = f->Bright;
        Size = f->Size;
    }
    TDuzFilter::Assign(Source);
}

void TBevelFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddScroll(QStringLiteral("Bright"), 1, 255);
    Creator->AddScroll(QStringLiteral("Size"), 1, 1000);
}

QString TBevelFilter::Description() const
{
    return DuzMsg_Bevel;
}

void TBevelFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    const TRect r = inside(Rect, Bitmap);
    // Adds the same amount to the three colours and clamps; a negative delta darkens.
    auto shade = [this](int x, int y, int delta) {
        std::uint8_t* p = Lines[std::size_t(y)] + x * 4;
        for (int c = 0; c < 3; ++c)
            p[c] = clampByte(p[c] + delta);
    };
    // Each round shades one ring, working inwards from the edge: the top and left sides get
    // lighter, the bottom and right sides darker.
    for (int k = 0; k < Size; ++k) {
        bool any = false;
        // Stops before opposite edges meet: an area 20 rows high gives 19 / 2 = 9, so k runs from
        // 0 to 8 for the top and bottom.
        if (k < (r.Bottom - r.Top) / 2) {
            any = true;
            for (int x = r.Left + k; x <= r.Right - k; ++x) {
                shade(x, r.Top + k, Bright);
                shade(x, r.Bottom - k, -Bright);
            }
        }
        if (k < (r.Right - r.Left) / 2) {
            any = true;
            // Starts one row further down because the row at Top + k has just been shaded with its
            // corners.
            for (int y = r.Top + k + 1; y <= r.Bottom - k; ++y) {
                shade(r.Left + k, y, Bright);
                shade(r.Right - k, y, -Bright);
            }
        }
        // Neither pair of sides fits any more, so a large Size does not lead to empty rounds.
        if (!any)
            break;
    }
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TSobelFilter, TDuzFilter)

QString TSobelFilter::Description() const
{
    return DuzMsg_Sobel;
}

void TSobelFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    const TRect r = inside(Rect, Bitmap);
    const int w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
    // The operator needs a neighbour on every side.
    if (w < 3 || h < 3)
        return;
    // WX compares the column on the left with the one on the right, WY the row above with the one
    // below; the middle cell of each side counts double. Both add up to 0, so an even area gives
    // 0.
    static constexpr int WX[9] = {1, 2, 1, 0, 0, 0, -1, -2, -1};
    static constexpr int WY[9] = {1, 0, -1, 2, 0, -2, 1, 0, -1};
    // Grey values of the interior; the border cells stay 0.
    std::vector<int> grid(std::size_t(w * h), 0);
    // The grey values go into a grid of their own first, because the second pass overwrites pixels
    // that later neighbours still need.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const std::uint8_t* p = Lines[std::size_t(r.Top + y)] + (r.Left + x) * 4;
            grid[std::size_t(y * w + x)] = (p[0] + p[1] + p[2]) / 3;
        }
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            int sx = 0, sy = 0;
            for (int m = -1; m <= 1; ++m)
                for (int n = -1; n <= 1; ++n) {
                    // m moves across and n moves down, so the tables are read column by column.
                    const int g = grid[std::size_t((y + n) * w + (x + m))];
                    sx += WX[3 * (m + 1) + (n + 1)] * g;
                    sy += WY[3 * (m + 1) + (n + 1)] * g;
                }
            // With 10 in the left column and 60 in the other two, sx is 40 - 240 = -200 and sy is
            // 0, which gives 200. The sum of magnitudes stands in for the square root, and strong
            // edges are capped at 255.
            const auto v = std::uint8_t(std::min(255, std::abs(sx) + std::abs(sy)));
            std::uint8_t* p = Lines[std::size_t(r.Top + y)] + (r.Left + x) * 4;
            // The outermost ring of pixels is not written and keeps its colours.
            p[0] = p[1] = p[2] = v;
        }
}

// ---------------------------------------------------------------------------------------

std::unique_ptr<TBitmap> SmoothBitmap(TBitmap* Bitmap, int Width, int Height)
{
    // The result is never null and belongs to the caller. A size below 1 gives a bitmap with no
    // pixels, and a null source leaves the new bitmap undrawn.
    auto result = std::make_unique<TBitmap>(std::max(0, Width), std::max(0, Height));
    if (Bitmap && Width > 0 && Height > 0)
        SmoothStretch(Bitmap, result.get());
    return result;
}

void RotateGradient(TCustomDuzGradient* Gradient, TBitmap* Bitmap)
{
    if (!Gradient || !Bitmap)
        return;
    // The product is taken in 64 bits so that it cannot overflow. A bitmap of 5000 × 4000,
    // 20000000 pixels, is over the limit and stays unrotated.
    if (std::int64_t(Bitmap->Width()) * Bitmap->Height() > 16777215)
        return;
    TRotateFilter rotate;
    rotate.Angle = Gradient->Angle();
    // Works on the caller's bitmap, which can come back with another size; a quarter turn, for
    // example, swaps its sides.
    rotate.TDuzFilter::Apply(Bitmap);
}

namespace {
// Start-up and shutdown share this list, so what one registers the other removes. A new filter
// class has to be entered here, at its place in the gallery.
std::vector<const TClassInfo*> filterClasses()
{
    return {&TInvertFilter::StaticClassInfo(),       &TGrayScaleFilter::StaticClassInfo(),
            &TMosaicFilter::StaticClassInfo(),       &TFlipFilter::StaticClassInfo(),
            &TReverseFilter::StaticClassInfo(),      &TBrightnessFilter::StaticClassInfo(),
            &TContrastFilter::StaticClassInfo(),     &TColorFilter::StaticClassInfo(),
            &TColorReplaceFilter::StaticClassInfo(), &THueLumSatFilter::StaticClassInfo(),
            &TBlurFilter::StaticClassInfo(),         &TSharpenFilter::StaticClassInfo(),
            &TGammaCorrectionFilter::StaticClassInfo(), &TEmbossFilter::StaticClassInfo(),
            &TSoftenFilter::StaticClassInfo(),       &TCropFilter::StaticClassInfo(),
            &TResizeFilter::StaticClassInfo(),       &TRotateFilter::StaticClassInfo(),
            &TMirrorFilter::StaticClassInfo(),       &TTileFilter::StaticClassInfo(),
            &TBevelFilter::StaticClassInfo(),        &TEqualizeFilter::StaticClassInfo(),
            &TZoomFilter::StaticClassInfo(),         &TSobelFilter::StaticClassInfo(),
            &TSepiaFilter::StaticClassInfo()};
}
}  // namespace

void DuzFiltersStartup()
{
    // The blur may already be listed by the drawing layer's start-up: take it out so
    // that the gallery keeps the order of the list below.
    DuzUnRegisterFilters({&TBlurFilter::StaticClassInfo()});
    for (const TClassInfo* cls : filterClasses())
        DuzRegisterFilters({cls});
    // The hook through which gradients are rotated; it is set after the classes are registered.
    DuzGradientRotate = RotateGradient;
}

void DuzFiltersShutdown()
{
    // Cleared first, so the hook no longer leads here once the classes are being removed.
    DuzGradientRotate = nullptr;
    for (const TClassInfo* cls : filterClasses())
        DuzUnRegisterFilters({cls});
}

}  // namespace duz

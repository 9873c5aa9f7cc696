/*
 * Lets drawing be made transparent after the fact and rescales bitmaps with a weighted filter. A
 * TDuzBlend copies the pixels under a rectangle before anything is drawn there; DoBlend later
 * mixes that copy back through DuzBlendBitmaps, so SetRectangle has to run before the drawing.
 * Stretching works in two passes, columns first and rows second, and both take their integer
 * weights from DuzCalcSampling. Pixels are stepped through four bytes at a time, with the first
 * three mixed as colour channels.
 */
#include "chart/canvas/DuzBlend.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzCanvas.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>

namespace duz {


DUZ_IMPLEMENT_CLASS(TDuzBlend, TObject)

TDuzBlend::TDuzBlend(TDuzCanvas* Canvas, const TRect& R) : FCanvas(Canvas)
{
    if (FCanvas)
        SetRectangle(R);
}

// Defined here because FBitmap's deleter needs the full TBitmap, which the header only declares.
TDuzBlend::~TDuzBlend() = default;

void TDuzBlend::SetRectangle(const TRect& R)
{
    // Without a canvas the colours carry the alpha: there is no background to save.
    if (!FCanvas) {
        FRect = OrientRectangle(R);
        return;
    }
    TRect r = OrientRectangle(R);
    r.Left = std::max(0, r.Left);
    r.Top = std::max(0, r.Top);
    r.Right = std::max(0, r.Right);
    r.Bottom = std::max(0, r.Bottom);
    // A straight line has no width or height of its own, so it is widened to one pixel. The cut to
    // the bounds comes afterwards: with bounds ending at 400, a rectangle at 400..400 grows to
    // 401, is cut back to 400 and ends up invalid.
    if (r.Right - r.Left == 0)
        r.Right = r.Left + 1;
    if (r.Bottom - r.Top == 0)
        r.Bottom = r.Top + 1;
    const TRect bounds = FCanvas->Bounds();
    r.Right = std::min(r.Right, bounds.Right);
    r.Bottom = std::min(r.Bottom, bounds.Bottom);
    TBitmap* buffer = FCanvas->BufferBitmap();
    FRect = r;
    IValidSize = r.Right - r.Left > 0 && r.Bottom - r.Top > 0;
    if (!IValidSize)
        return;
    FBitmap = std::make_unique<TBitmap>(r.Width(), r.Height());
    FBitmap->SetPixelFormat(pf24bit);
    const TRect dest{0, 0, r.Width(), r.Height()};
    if (buffer)
        FBitmap->Canvas()->CopyRect(dest, buffer->Canvas(), r);
    else if (FCanvas->ReferenceCanvas())
        FBitmap->Canvas()->CopyRect(dest, FCanvas->ReferenceCanvas(), r);
}

void TDuzBlend::DoBlend(int Transparency)
{
    if (!FCanvas || FCanvas->Metafiling || !IValidSize || !FBitmap)
        return;
    TBitmap* buffer = FCanvas->BufferBitmap();
    if (buffer) {
        // The percentage is the share of the new drawing that stays. Transparency 25 gives Percent
        // 75 and k = 256 - 192 = 64, so a drawn 200 over a saved 100 becomes 200 - 25 = 175.
        DuzBlendBitmaps(100 - Transparency, FBitmap.get(), buffer, FRect.TopLeft());
        return;
    }
    TCanvas* reference = FCanvas->ReferenceCanvas();
    if (!reference)
        return;
    TBitmap area(FRect.Width(), FRect.Height());
    area.Canvas()->CopyRect({0, 0, FRect.Width(), FRect.Height()}, reference, FRect);
    DuzBlendBitmaps(100 - Transparency, FBitmap.get(), &area, {0, 0});
    reference->Draw(FRect.Left, FRect.Top, &area);
}

void DuzBlendBitmaps(double Percent, TBitmap* Source, TBitmap* Dest, const TPoint& At, TBitmap* Mask)
{
    if (!Source || !Dest)
        return;
    const int x = std::max(0, At.X);
    const int y = std::max(0, At.Y);
    const int w = std::min(Source->Width(), Dest->Width() - x);
    const int h = std::min(Source->Height(), Dest->Height() - y);
    if (w < 1 || h < 1)
        return;
    const int k = 256 - DuzRound(Percent * 2.56);
    for (int row = 0; row < h; ++row) {
        const auto* s = reinterpret_cast<const std::uint8_t*>(Source->ScanLine(row));
        auto* d = reinterpret_cast<std::uint8_t*>(Dest->ScanLine(y + row)) + x * 4;
        const std::uint8_t* m = Mask && row < Mask->Height() ? reinterpret_cast<const std::uint8_t*>(Mask->ScanLine(row))
                                                               : nullptr;
        for (int col = 0; col < w; ++col) {
            for (int c = 0; c < 3; ++c) {
                const int sv = s[col * 4 + c];
                const int dv = d[col * 4 + c];
                // Pixels outside a smaller mask fall back to the uniform k. A mask byte stops at
                // 255, not 256, so even a full mask mixes 255/256 of the difference.
                const int kk = m && col < Mask->Width() ? m[col * 4 + c] : k;
                d[col * 4 + c] = std::uint8_t(dv + (((sv - dv) * kk) >> 8));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Resampling

float Lanczos3Filter(float x)
{
    constexpr float pi = 3.14159265358979323846f;
    x = std::fabs(x);
    // Zero would divide zero by zero below; the limit there is 1.
    if (x == 0)
        return 1;
    if (x >= 3)
        return 0;
    const float a = pi * x;
    const float b = a / 3.0f;
    // The product turns negative between 1 and 2, which sharpens edges: at x = 1.5 it is -0.212 *
    // 0.637, about -0.135.
    return (std::sin(a) / a) * (std::sin(b) / b);
}

float TriangleFilter(float x)
{
    x = std::fabs(x);
    return x < 1 ? 1 - x : 0;
}

std::vector<std::vector<TDuzContributor>> DuzCalcSampling(int SourceSize, int DestSize, float Scale,
                                                          TDuzResampleFilter Filter, float FilterWidth)
{
    std::vector<std::vector<TDuzContributor>> list(std::size_t(std::max(DestSize, 0)));
    // The list of each destination pixel holds every source pixel under the kernel: the
    // support is the filter width when enlarging and the width over the scale when
    // shrinking.
    const float width = Scale < 1 ? FilterWidth / Scale : FilterWidth;
    // When shrinking, more source pixels fall under the kernel, so each weight is scaled down to
    // keep the sum near 1024. At Scale 0.5 with the triangle filter, pixel 10 is centred on 20 and
    // gets 256, 512 and 256 from pixels 19, 20 and 21.
    const float fscale = Scale < 1 ? Scale * 1024 : 1024;
    for (int i = 0; i < DestSize; ++i) {
        const float center = i / Scale;
        const int left = int(std::floor(center - width));
        const int right = int(std::ceil(center + width));
        auto& contributors = list[std::size_t(i)];
        contributors.reserve(std::size_t(right - left + 1));
        for (int j = left; j <= right; ++j) {
            const int weight = Scale < 1 ? DuzRound(Filter(Scale * (center - j)) * fscale)
                                         : DuzRound(Filter(center - j) * 1024);
            if (weight == 0)
                continue;
            // Positions beyond the ends are mirrored back inside: with ten pixels, -1 reads pixel
            // 1 and 10 reads pixel 9. A pixel can therefore occur twice in a list, and its weights
            // simply add up.
            int pixel = j;
            if (j < 0)
                pixel = -j;
            else if (j >= SourceSize)
                pixel = 2 * SourceSize - 1 - j;
            // In a very short source the mirrored position can still lie outside: with two pixels,
            // -3 becomes 3 and is held at 1. SourceSize must be at least 1 for this range to
            // exist.
            pixel = std::clamp(pixel, 0, SourceSize - 1);
            contributors.push_back({pixel, weight});
        }
        // Rounded weights rarely add up to one exactly; a flat picture must keep its
        // colour, so the largest weight takes the difference.
        int total = 0;
        for (const auto& c : contributors)
            total += c.Weight;
        if (total > 0 && total != 1024) {
            int sum = 0;
            for (auto& c : contributors) {
                c.Weight = DuzRound(c.Weight * 1024.0 / total);
                sum += c.Weight;
            }
            auto largest = std::max_element(contributors.begin(), contributors.end(),
                                            [](const auto& a, const auto& b) { return a.Weight < b.Weight; });
            // Three weights of 340 total 1020 and become 341 each, 1023 together; the first of the
            // largest then gets the missing 1.
            largest->Weight += 1024 - sum;
        }
    }
    return list;
}

namespace {
std::uint8_t clampSum(int sum)
{
    // Sums carry ten fraction bits, and 261121 is 255 * 1024 + 1. Negative lobes can push a sum
    // below zero or above full brightness, hence both limits.
    if (sum >= 261121)
        return 255;
    if (sum < 0)
        return 0;
    return std::uint8_t(sum >> 10);
}
}  // namespace

void SmoothStretch(TBitmap* Source, TBitmap* Dest, TDuzResampleFilter Filter, float FilterWidth)
{
    if (!Source || !Dest)
        return;
    const int sw = Source->Width(), sh = Source->Height();
    const int dw = Dest->Width(), dh = Dest->Height();
    if (sw <= 1 || sh <= 1 || dw <= 1 || dh <= 1)
        return;
    Source->SetPixelFormat(pf24bit);
    Dest->SetPixelFormat(pf24bit);
    // Counting intervals instead of pixels puts the last pixels on each other: from 5 to 9 pixels
    // the scale is 2, and pixel 8 is centred on source pixel 4.
    const float xscale = float(dw - 1) / float(sw - 1);
    const float yscale = float(dh - 1) / float(sh - 1);

    TBitmap work(dw, sh);
    // The contributors of all columns in one array, each column's from its start on.
    const auto columns = DuzCalcSampling(sw, dw, xscale, Filter, FilterWidth);
    std::vector<TDuzContributor> taps;
    std::vector<std::size_t> tapStart(static_cast<std::size_t>(dw) + 1, 0);
    for (int x = 0; x < dw; ++x) {
        taps.insert(taps.end(), columns[std::size_t(x)].begin(), columns[std::size_t(x)].end());
        tapStart[std::size_t(x) + 1] = taps.size();
    }
    for (int y = 0; y < sh; ++y) {
        const auto* src = reinterpret_cast<const std::uint8_t*>(Source->ScanLine(y));
        auto* dst = reinterpret_cast<std::uint8_t*>(work.ScanLine(y));
        for (int x = 0; x < dw; ++x) {
            int sum0 = 0, sum1 = 0, sum2 = 0;
            for (std::size_t t = tapStart[std::size_t(x)]; t < tapStart[std::size_t(x) + 1]; ++t) {
                const std::uint8_t* p = src + taps[t].Pixel * 4;
                const int w = taps[t].Weight;
                sum0 += w * p[0];
                sum1 += w * p[1];
                sum2 += w * p[2];
            }
            dst[x * 4] = clampSum(sum0);
            dst[x * 4 + 1] = clampSum(sum1);
            dst[x * 4 + 2] = clampSum(sum2);
            dst[x * 4 + 3] = 0xFF;
        }
    }
    if (dh <= 2)
        return;
    const auto rows = DuzCalcSampling(sh, dh, yscale, Filter, FilterWidth);
    std::vector<const std::uint8_t*> workLines(static_cast<std::size_t>(sh));
    for (int y = 0; y < sh; ++y)
        workLines[std::size_t(y)] = reinterpret_cast<const std::uint8_t*>(work.ScanLine(y));
    // Whole rows are summed at a time: the inner loop runs over contiguous bytes.
    const std::size_t rowBytes = std::size_t(dw) * 4;
    // One running sum per byte. The fourth byte is summed too, which keeps the loop plain, but its
    // result is replaced by 0xFF.
    std::vector<int> acc(rowBytes);
    for (int y = 0; y < dh; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        for (const auto& c : rows[std::size_t(y)]) {
            const std::uint8_t* line = workLines[std::size_t(c.Pixel)];
            const int w = c.Weight;
            int* a = acc.data();
            for (std::size_t i = 0; i < rowBytes; ++i)
                a[i] += w * line[i];
        }
        auto* dst = reinterpret_cast<std::uint8_t*>(Dest->ScanLine(y));
        for (int x = 0; x < dw; ++x) {
            for (int k = 0; k < 3; ++k)
                dst[x * 4 + k] = clampSum(acc[std::size_t(x) * 4 + std::size_t(k)]);
            dst[x * 4 + 3] = 0xFF;
        }
    }
}

void SmoothStretch(TBitmap* Source, TBitmap* Dest, TSmoothStretchOption Option)
{
    // The width passed along has to match where the filter reaches zero: 1 for the triangle, 3 for
    // Lanczos.
    if (Option == ssBestPerformance)
        SmoothStretch(Source, Dest, TriangleFilter, 1);
    else
        SmoothStretch(Source, Dest, Lanczos3Filter, 3);
}

void SmoothStretch(TBitmap* Source, TBitmap* Dest)
{
    SmoothStretch(Source, Dest, ssBestQuality);
}

}  // namespace duz

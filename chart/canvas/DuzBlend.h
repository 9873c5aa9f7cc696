// Pixel-level routines of the drawing layer: transparency by saving the background of
// an area and blending it back over what was drawn since, bitmap mixing, and smooth
// bitmap resampling (three-lobe Lanczos or triangle filter).
#pragma once

#include "chart/canvas/DuzObject.h"
#include "chart/canvas/Geometry.h"

#include <memory>
#include <vector>

namespace duz {


class TDuzCanvas;
class TBitmap;

class TDuzBlend : public TObject {
    DUZ_CLASS(TDuzBlend)
public:
    TDuzBlend(TDuzCanvas* Canvas, const TRect& R);
    ~TDuzBlend() override;

    // Saves the area under R (normalised, kept inside the canvas bounds).
    void SetRectangle(const TRect& R);
    // Mixes the saved background back: the drawing since shows with Transparency %.
    void DoBlend(int Transparency);

    TRect Rect() const { return FRect; }
    bool ValidSize() const { return IValidSize; }
    TBitmap* Saved() const { return FBitmap.get(); }

private:
    std::unique_ptr<TBitmap> FBitmap;
    TDuzCanvas* FCanvas;
    TRect FRect;
    bool IValidSize = false;
};

// Mixes Source into Dest at At: each channel d becomes d + ((s − d)·k) shr 8 with
// k = 256 − Round(Percent·2.56), or the Mask's byte of that channel when a Mask is given.
void DuzBlendBitmaps(double Percent, TBitmap* Source, TBitmap* Dest, const TPoint& At, TBitmap* Mask = nullptr);

enum TSmoothStretchOption { ssBestQuality, ssBestPerformance };
using TDuzResampleFilter = float (*)(float);

float Lanczos3Filter(float x);
float TriangleFilter(float x);
void SmoothStretch(TBitmap* Source, TBitmap* Dest);
void SmoothStretch(TBitmap* Source, TBitmap* Dest, TSmoothStretchOption Option);
void SmoothStretch(TBitmap* Source, TBitmap* Dest, TDuzResampleFilter Filter, float FilterWidth);

// One destination pixel's source contributors with weights in 1/1024 units.
struct TDuzContributor {
    int Pixel;
    int Weight;
};
// The contributors of every destination index of one dimension (exposed for tests).
std::vector<std::vector<TDuzContributor>> DuzCalcSampling(int SourceSize, int DestSize, float Scale,
                                                          TDuzResampleFilter Filter, float FilterWidth);

inline void SwapDouble(double& A, double& B)
{
    std::swap(A, B);
}
inline void SwapInteger(int& A, int& B)
{
    std::swap(A, B);
}

}  // namespace duz

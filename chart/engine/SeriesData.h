// The points of a series as one binary value: which optional parts a series carries,
// and the small component that carries a point's picture inside the value.
#pragma once

#include "chart/canvas/Persistent.h"

#include <memory>

namespace duz {

class TChartSeries;
class TDuzPicture;

// Flag bits of the "Data" value: what every point record carries.
enum : int {
    sdNotMandatory = 1,
    sdColors = 2,
    sdLabels = 4,
    sdMarkPositions = 8,
    sdPictures = 16,
};

// The flags a series writes its points with.
int SeriesGuessContents(TChartSeries* Series);

// Holds one picture while it is written to or read from a component stream.
class TDuzPictureComponent : public TComponent {
    DUZ_CLASS(TDuzPictureComponent)
    DUZ_PUBLISH
public:
    explicit TDuzPictureComponent(TComponent* AOwner = nullptr);
    // Wraps APicture without copying it; call Detach before freeing the wrapper to keep it.
    static std::unique_ptr<TDuzPictureComponent> CreateFrom(TDuzPicture* APicture);
    ~TDuzPictureComponent() override;

    TDuzPicture* Picture() const { return FPicture; }
    void SetPicture(const TDuzPicture* Value);
    // Gives up the picture (the caller owns it now).
    TDuzPicture* Detach();

private:
    TDuzPicture* FPicture = nullptr;
};

}  // namespace duz

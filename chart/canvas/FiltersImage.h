// An image control that shows its picture through a list of bitmap filters. The
// filtered bitmap is kept until the picture or the list changes.
#pragma once

#include "chart/canvas/DuzFilter.h"
#include "platform/ui/ExtControls.h"

#include <memory>

namespace duz {

class TImageFiltered : public ::TImage {
public:
    explicit TImageFiltered(::TComponent* AOwner = nullptr);
    ~TImageFiltered() override;

    TDuzPicture* Picture() { return FPicture.get(); }
    TFilterItems* Filters() { return FFilters.get(); }
    void SetFilters(const TFilterItems* Value);
    // The picture after the filters (cached), or nullptr without a picture.
    TBitmap* Filtered();
    // Hands the filtered picture to the control, drawn into the destination rectangle of
    // the unfiltered picture (its size, or the client's when stretched), scaled only
    // when the filters changed its size.
    void Paint();
    // The filter list in its stream form ("FilterItems"), written only when not empty.
    void DefineProperties(TFiler& Filer);

private:
    void DoPictureChanged();
    // Where the picture goes in the client area by the control's Stretch, Proportional
    // and Center.
    TRect DestRect() const;
    std::unique_ptr<TDuzPicture> FPicture;
    std::unique_ptr<TFilterItems> FFilters;
    std::unique_ptr<TBitmap> IFilteredPicture;
    bool IAssigning = false;
};

}  // namespace duz

#include "chart/canvas/FiltersImage.h"

#include "chart/canvas/DuzStream.h"
#include "platform/sys/ScopeExit.h"

#include <QImage>

namespace duz {

TImageFiltered::TImageFiltered(::TComponent* AOwner)
    : ::TImage(AOwner), FPicture(std::make_unique<TDuzPicture>()), FFilters(std::make_unique<TFilterItems>(nullptr))
{
    FPicture->OnChange = [this](duz::TObject*) { DoPictureChanged(); };
    FFilters->OnChange = [this](duz::TObject*) {
        IFilteredPicture.reset();
        Invalidate();
    };
}

TImageFiltered::~TImageFiltered() = default;

void TImageFiltered::DoPictureChanged()
{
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
        const ScopeExit restore([&] { IAssigning = false; });
        TDuzPicture::AssignGraphic(bitmap.get(), FPicture->Graphic());
    }
    FFilters->ApplyTo(bitmap.get());
    IFilteredPicture = std::move(bitmap);
    return IFilteredPicture.get();
}

void TImageFiltered::Paint()
{
    TBitmap* bitmap = Filtered();
    if (!bitmap) {
        ClearPicture();
        return;
    }
    SetStretch(bitmap->Width() != Width() || bitmap->Height() != Height());
    SetPicture(std::make_shared<const QImage>(bitmap->Image()));
}

void TImageFiltered::DefineProperties(TFiler& Filer)
{
    Filer.DefineProperty(
        QStringLiteral("FilterItems"), [this](TReader& r) { TDuzPicture::ReadFilters(r, FFilters.get()); },
        [this](TWriter& w) { TDuzPicture::WriteFilters(w, FFilters.get()); }, FFilters->Count() > 0);
}

}  // namespace duz

// The water-fall series: the surface drawn as lines of rows with water lines down to the
// floor.
#pragma once

#include "chart/series/Surface.h"

namespace duz {

// The surface series fixed in its water-fall mode: the surface drawn as lines of rows with
// water lines down to the floor.
class TWaterFallSeries : public TSurfaceSeries {
    DUZ_CLASS(TWaterFallSeries)
    DUZ_PUBLISH
public:
    explicit TWaterFallSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TWaterFallEditor"); }
    void GalleryChanged3D(bool Is3D) override;

    // The surface's variants, then "No Lines".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TWaterFallSeries* Series, int Index);
    DUZ_SUB_GALLERY
};

}  // namespace duz

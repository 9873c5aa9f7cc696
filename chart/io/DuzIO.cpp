/*
 * Registers the store classes, data exports, picture formats and chart picture in turn; the
 * closing function starts with the chart picture.
 */
#include "chart/io/DuzIO.h"

#include "chart/io/DuzEditPro.h"
#include "chart/io/DuzExport.h"
#include "chart/io/DuzStore.h"
#include "chart/io/SeriesExport.h"

namespace duz {

void RegisterDuzIOLibrary()
{
    RegisterDuzStore();
    RegisterDuzDataExports();
    RegisterDuzPictureFormats();
    RegisterChartImage();
}

void UnRegisterDuzIOLibrary()
{
    UnRegisterChartImage();
    UnRegisterDuzPictureFormats();
    UnRegisterDuzStore();
}

}  // namespace duz

#include "chart/io/DuzIO.h"

#include "chart/io/DuzEditPro.h"
#include "chart/io/DuzExport.h"
#include "chart/io/DuzStore.h"
#include "chart/io/ExcelSource.h"
#include "chart/io/SeriesExport.h"
#include "chart/io/SeriesFileSource.h"

namespace duz {

void RegisterDuzIOLibrary()
{
    RegisterDuzStore();
    RegisterDuzDataExports();
    RegisterDuzPictureFormats();
    RegisterChartImage();
    RegisterSeriesFileSources();
    RegisterExcelSource();
}

void UnRegisterDuzIOLibrary()
{
    UnRegisterExcelSource();
    UnRegisterSeriesFileSources();
    UnRegisterChartImage();
    UnRegisterDuzPictureFormats();
    UnRegisterDuzStore();
}

}  // namespace duz

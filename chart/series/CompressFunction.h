// The compression function: consecutive price periods grouped into longer ones by a
// number of points or by a calendar or clock unit.
#pragma once

#include "chart/engine/DuzFunction.h"

#include <functional>

namespace duz {

class TOHLCSeries;

enum TCompressionPeriod {
    ocDay, ocWeek, ocMonth, ocBiMonth, ocQuarter, ocYear, ocSecond, ocTenSecond, ocMinute, ocTwoMinutes,
    ocFiveMinutes, ocTenMinutes, ocFifteenMinutes, ocTwentyMinutes, ocHalfHour, ocHour, ocTwoHours, ocThreeHour,
    ocSixHour, ocTwelveHour
};
extern const TEnumType TCompressionPeriodType;

class TCompressFunction;
using TCompressGetDate =
    std::function<void(TCompressFunction* Sender, TChartSeries* Source, double& ADate, int ValueIndex)>;

// Groups consecutive periods of a price series (by a number of points, or by the calendar
// or clock unit their dates fall into) into one longer period each.
class TCompressFunction : public TDuzFunction {
    DUZ_CLASS(TCompressFunction)
    DUZ_PUBLISH
public:
    explicit TCompressFunction(TComponent* AOwner = nullptr);
    TCompressionPeriod Compress() const { return FCompress; }
    void SetCompress(TCompressionPeriod Value);
    TCompressGetDate OnGetDate;

    QString GetEditorClass() const override { return QStringLiteral("TCompressFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;
    // One price point per bucket of Source into DestOHLC; with DestVolume also the sum of
    // Volume's values per bucket.
    void CompressSeries(TChartSeries* Source, TOHLCSeries* DestOHLC, TChartSeries* DestVolume = nullptr,
                        TChartSeries* Volume = nullptr);

private:
    int BucketKey(double ADate) const;

    TCompressionPeriod FCompress = ocWeek;
};

}  // namespace duz

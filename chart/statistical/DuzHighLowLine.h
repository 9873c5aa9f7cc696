// A vertical line per X from its high to its low value, with a symbol at each end.
#pragma once

#include "chart/statistical/ErrorBar.h"

#include <memory>

namespace duz {

// Forward declaration is enough for the unique_ptr members because the constructor and destructor
// are defined in the .cpp file, where the type is complete. Defaulting the destructor in this
// header would not compile.
class TSeriesPointer;

class THighLowLineSeries : public TBaseHighLowSeries {
    DUZ_CLASS(THighLowLineSeries)
    DUZ_PUBLISH
public:
    explicit THighLowLineSeries(TComponent* AOwner = nullptr);
    ~THighLowLineSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("THighLowLineEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    // Copies both symbols as well when the source is also a THighLowLineSeries.
    void AssignFormatting(const TChartSeries* Source) override;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void PrepareForGallery() override;

    // The series keeps ownership, so callers must not delete the result or use it after the series
    // is gone.
    TSeriesPointer* HighPointer() const { return FHighPointer.get(); }
    void SetHighPointer(const TSeriesPointer* Value);
    TSeriesPointer* LowPointer() const { return FLowPointer.get(); }
    void SetLowPointer(const TSeriesPointer* Value);

private:
    // Created in the constructor and never replaced, so the methods use them without a null check.
    std::unique_ptr<TSeriesPointer> FHighPointer, FLowPointer;
};

void RegisterDuzHighLowLineUnit();
void UnRegisterDuzHighLowLineUnit();

}  // namespace duz

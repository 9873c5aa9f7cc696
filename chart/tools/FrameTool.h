// A picture frame around the whole chart panel: one strip of a frame picture along each
// side, mitred at the corners, with an optional passe-partout between frame and chart.
// The picture is one of seven stock frames or one of the user's.
#pragma once

#include "chart/engine/ChartLists.h"

#include <memory>

namespace duz {

class TDuzPicture;

class TFrameTool : public TDuzCustomTool {
    DUZ_CLASS(TFrameTool)
    DUZ_PUBLISH
public:
    explicit TFrameTool(TComponent* AOwner = nullptr);
    ~TFrameTool() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TFrameToolEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void CanvasChanged(TObject* Sender) override;
    QString Description() const override;
    QString LongDescription() const override;

    TDuzPicture* Frame() const { return FFrame.get(); }
    // nullptr empties the picture; any other is copied.
    void SetFrame(const TDuzPicture* Value);
    int Paspartou() const { return FPaspartou; }
    void SetPaspartou(int Value);
    bool ResizeChart() const { return FResizeChart; }
    void SetResizeChart(bool Value);
    int Size() const { return FSize; }
    void SetSize(int Value);
    int Style() const { return FStyle; }
    void SetStyle(int Value);
    // Whether the tool set the chart's margins (and puts them back when it stops).
    bool MarginsSet() const { return FMarginsSet; }

private:
    void CheckMargins();
    void DrawFrame();
    std::unique_ptr<TDuzPicture> FFrame;
    int FPaspartou = 16;
    bool FResizeChart = true;
    int FSize = 16;
    int FStyle = 1;
    bool FMarginsSet = false;
};

}  // namespace duz

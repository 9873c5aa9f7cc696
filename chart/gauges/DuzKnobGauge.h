// The rotary knob: a square dial with a large cap carrying a crescent highlight and a
// short pointer; dragging inside the cap turns it.
#pragma once

#include "chart/engine/DuzPanel.h"
#include "chart/gauges/DuzCircularGauge.h"

namespace duz {

class TDuzGradient;

// Takes its drawing steps from TCircularGauge and its mouse input from IDuzEventListener;
// SetParentChart connects the second to the panel.
class TKnobGauge : public TCircularGauge, public IDuzEventListener {
    DUZ_CLASS(TKnobGauge)
    DUZ_PUBLISH
public:
    explicit TKnobGauge(TComponent* AOwner = nullptr);
    ~TKnobGauge() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TKnobGaugeEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DrawAllValues() override;
    void PrepareForGallery() override;
    void DuzEvent(TDuzEvent* Event) override;

    bool ActiveCenter() const { return FActiveCenter; }
    void SetActiveCenter(bool Value) { SetBooleanProperty(FActiveCenter, Value); }
    bool AxisInside() const { return FAxisInside; }
    void SetAxisInside(bool Value) { SetBooleanProperty(FAxisInside, Value); }
    TDuzGradient* HighLight() const { return FHighLight.get(); }
    // Copies the settings into the owned gradient; null changes nothing.
    void SetHighLight(const TDuzGradient* Value);
    // The cap of the last drawing (where a drag starts).
    TRect InnerEllipse() const { return FInnerEllipse; }
    bool Dragging() const { return FActiveChange; }

protected:
    void CalcOrigRect() override;
    void DrawFace() override;
    void DoSetGaugePalette(std::span<const TColor> Palette) override;
    void SetValues() override;
    void DrawAxis() override;
    void DrawColorLine(TGaugePointerRange* Range) override;
    void SetAxisOnce() override;
    void DrawCenter() override;

private:
    // Takes R by value because it reshapes it for the inner arc. A and B are degrees, with A not
    // above B.
    void DrawHighLight(TRect R, int A, int B, bool Shifted);

    bool FActiveCenter = false;
    // True from a left press inside the cap until the release.
    bool FActiveChange = false;
    bool FAxisInside = false;
    std::unique_ptr<TDuzGradient> FHighLight;
    // Space for the ticks in pixels, worked out anew in DrawAllValues.
    int IAxisGap = 0;
    TRect FInnerEllipse{0, 0, 0, 0};
    // The last move handled, or -1 before the first one.
    int OldX = -1, OldY = -1;
    // The cursor to restore after a press; -1 means none is saved.
    int OldCursor = -1;
    // The panel this knob is registered with, not owned; null when there is none.
    TCustomDuzPanel* FListening = nullptr;
};

void RegisterDuzKnobGaugeUnit();
void UnRegisterDuzKnobGaugeUnit();

}  // namespace duz

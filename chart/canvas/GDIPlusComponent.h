// TDuzGDIPlus: a non-visual component that switches a chart panel to the
// antialiasing canvas and carries its settings. The panel class lives above the
// drawing layer, so the component reaches the panel's canvas through two hooks that
// the chart engine fills at start-up.
#pragma once

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Persistent.h"

#include <functional>

namespace duz {

struct TDuzPanelCanvasAccess {
    std::function<TCanvas3D*(TComponent* Panel)> Canvas;
    // Gives the panel a new canvas (the panel frees the old one).
    std::function<void(TComponent* Panel, TCanvas3D* NewCanvas)> SetCanvas;
};
extern TDuzPanelCanvasAccess DuzPanelCanvasAccess;

class TDuzGDIPlus : public TComponent {
    DUZ_CLASS(TDuzGDIPlus)
    DUZ_PUBLISH
public:
    explicit TDuzGDIPlus(TComponent* AOwner = nullptr);
    ~TDuzGDIPlus() override;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool Antialias() const { return FAntialias; }
    void SetAntialias(bool Value);
    TGDIPlusFontQuality AntiAliasText() const { return FAntiAliasText; }
    void SetAntiAliasText(TGDIPlusFontQuality Value);
    float Scale() const { return FScale; }
    void SetScale(float Value);
    bool IsScaleStored() const { return FScale != 1.0f; }
    TComponent* DuzPanel() const { return FDuzPanel; }
    void SetDuzPanel(TComponent* Value);

    // The panel's canvas when it is an antialiasing one.
    TGDIPlusCanvas* GetCanvas() const;
    void Activate();
    void ResetCanvas();
    void RemoveTag();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FActive = false;
    bool FAntialias = true;
    TGDIPlusFontQuality FAntiAliasText = gpfDefault;
    float FScale = 1.0f;
    TComponent* FDuzPanel = nullptr;
};

}  // namespace duz

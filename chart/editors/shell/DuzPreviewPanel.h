// The print preview panel: one sheet of paper with the previewed chart panels placed at
// their print margins. The margins and the whole image are dragged with the mouse, and
// the same layout is printed.
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/engine/DuzPanelExtended.h"

#include <memory>
#include <vector>

namespace duz {

class TBitmap;
class TDuzShadow;

enum TDuzPreviewPanelOrientation { ppoDefault, ppoPortrait, ppoLandscape };
extern const TEnumType TDuzPreviewPanelOrientationType;

// The margin lines: a dotted pen of small dots with flat ends unless changed.
class TPreviewChartPen : public TDuzPen {
    DUZ_CLASS(TPreviewChartPen)
    DUZ_PUBLISH
public:
    explicit TPreviewChartPen(TNotifyEvent OnChangeEvent = nullptr);
};

// What the mouse is over: 0 nothing, 1..4 the left, top, right and bottom edge, 5 inside
// the image (move), 6..9 the top-left, top-right, bottom-left and bottom-right corner.
enum TPreviewDrag {
    pdNone, pdLeft, pdTop, pdRight, pdBottom, pdMove, pdTopLeft, pdTopRight, pdBottomLeft, pdBottomRight
};
extern const int DuzPreviewCursors[10];

using TPreviewChangeMarginsEvent = std::function<void(TObject* Sender, bool DisableProportional, const TRect& NewMargins)>;
using TPreviewGetPaperRectEvent = std::function<void(TObject* Sender, TRect& PaperRect)>;

class TDuzPreviewPanel : public TCustomDuzPanelExtended {
    DUZ_CLASS(TDuzPreviewPanel)
    DUZ_PUBLISH
public:
    explicit TDuzPreviewPanel(TComponent* AOwner = nullptr);
    ~TDuzPreviewPanel() override;

    bool AllowMove = true;
    bool AllowResize = true;
    bool AsBitmap() const { return FAsBitmap; }
    void SetAsBitmap(bool Value) { SetBooleanProperty(FAsBitmap, Value); }
    bool DragImage = false;
    TPreviewChartPen* Margins() const { return FMargins.get(); }
    TDuzPreviewPanelOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TDuzPreviewPanelOrientation Value);
    TCustomDuzPanel* Panel() const { return FPanels.empty() ? nullptr : FPanels.front(); }
    void SetPanel(TCustomDuzPanel* Value);
    TColor PaperColor() const { return FPaperColor; }
    void SetPaperColor(TColor Value) { SetColorProperty(FPaperColor, Value); }
    TDuzShadow* PaperShadow() const { return FPaperShadow.get(); }
    // The paper shadow's colour and size, also reachable on their own.
    TColor ShadowColor() const;
    void SetShadowColor(TColor Value);
    int ShadowSize() const;
    void SetShadowSize(int Value);
    bool ShowImage() const { return FShowImage; }
    void SetShowImage(bool Value) { SetBooleanProperty(FShowImage, Value); }
    bool SmoothBitmap() const { return FSmoothBitmap; }
    void SetSmoothBitmap(bool Value) { SetBooleanProperty(FSmoothBitmap, Value); }
    QString Title;
    TPreviewChangeMarginsEvent OnChangeMargins;
    TPreviewGetPaperRectEvent OnGetPaperRect;
    TNotifyEvent OnAfterDraw;

    // Further panels print on the same sheet, each at its own margins.
    const std::vector<TCustomDuzPanel*>& Panels() const { return FPanels; }
    void AddPanel(TCustomDuzPanel* Value);

    TRect PaperRect;
    TRect ImageRect;
    TPreviewDrag Dragging() const { return FDrag; }

    void Print();
    static int PrinterCount();
    // An installed printer whose page the paper takes; a print-to-file device standing in
    // where none is installed does not count, and the paper takes the screen's shape.
    static bool HasPrinter();
    void CheckPrinterOrientation() const;
    void CalcPaperRectangles();
    TRect CalcImagePrintMargins(TCustomDuzPanel* APanel) const;
    TPreviewDrag WhereIsCursor(int X, int Y) const;
    // The panel drawn as a bitmap of its printing size on the paper colour.
    std::unique_ptr<TBitmap> GetPrintingBitmap(TCustomDuzPanel* APanel);
    // Onto ACanvas stretched, or onto the preview (ACanvas nullptr) at R.
    void SendAsBitmap(TCustomDuzPanel* APanel, TCanvas* ACanvas, const TRect& R);
    void SendAsBitmap(TCustomDuzPanel* APanel, const TRect& R);
    void DrawMargins(const TRect& R);

    void MouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void MouseMove(TDuzShiftState Shift, int X, int Y) override;
    void MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;

protected:
    void InternalDraw(const TRect& UserRect) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void DrawPanelImage(TCustomDuzPanel* APanel);
    void DragTo(int X, int Y);

    std::vector<TCustomDuzPanel*> FPanels;
    bool FAsBitmap = false;
    std::unique_ptr<TPreviewChartPen> FMargins;
    TDuzPreviewPanelOrientation FOrientation = ppoDefault;
    TColor FPaperColor = 0xFFFFFF;
    std::unique_ptr<TDuzShadow> FPaperShadow;
    bool FShowImage = true;
    bool FSmoothBitmap = true;
    TPreviewDrag FDrag = pdNone;
    int FOldX = 0, FOldY = 0;
    TRect FOldRect;
};

}  // namespace duz

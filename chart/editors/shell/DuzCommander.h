// The chart command bar: a tool bar beside a chart panel whose mode buttons make a mouse
// drag on the panel rotate, move, zoom or deepen it (or explode a pie slice), with buttons
// that switch 3D, edit, preview, copy and save the chart.
#pragma once

#include "chart/editors/shell/PanelLink.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/ExtControls.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TCircledSeries;
class TCustomChartEditor;
class TDuzGradient;

enum TDuzCommanderControl {
    dcNormal, dcSeparator, dcRotate, dcMove, dcZoom, dcDepth, dc3D, dcEdit, dcPrint, dcCopy, dcSave, dcLabel
};

enum TDuzCommanderButton { dcbNormal, dcbRotate, dcbMove, dcbZoom, dcbDepth };

// Formats a message of the chart library's table: "%d" and "%s" take the arguments in
// order, "%%" is a percent sign.
QString DuzFormatMessage(const QString& Format, const QStringList& Args);

class TCustomDuzCommander : public ::TPanel, public IDuzEventListener {
public:
    explicit TCustomDuzCommander(::TComponent* AOwner = nullptr);
    ~TCustomDuzCommander() override;

    TCustomDuzPanel* Panel() const { return FLink.Get(); }
    void SetPanel(TCustomDuzPanel* Value);
    // Asked for the panel while the bar has none (when it is shown or used); the program
    // binds its window bars to their charts this way, before the charts exist.
    std::function<TCustomDuzPanel*()> FindPanel;
    TCustomDuzPanel* CheckPanel();

    bool Vertical() const { return FVertical; }
    void SetVertical(bool Value);
    TDuzGradient* Gradient();

    // Frees the bar's own controls and builds the listed ones in order.
    void CreateControls(const std::vector<TDuzCommanderControl>& Kinds);
    void RepositionControls();
    const std::vector<::TControl*>& OwnControls() const { return FControls; }
    // The width a horizontal bar needs for all its controls and the longest label text.
    int NeededWidth() const;
    // Its buttons whole and some room for the label.
    int MinimumWidth() const;
    // Lays the controls out again at the new size.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    void DuzEvent(TDuzEvent* Event) override;
    void ShowingChanged() override;

protected:
    virtual void DoMouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) {}
    virtual void DoMouseMove(TDuzShiftState Shift, int X, int Y) {}
    virtual void DoMouseUp() {}
    virtual void CheckState() {}
    virtual void ControlRemoved(::TControl* Control) {}
    virtual ::TControl* MakeControl(TDuzCommanderControl Kind) = 0;

    TDuzMouseButton FButton = dmbLeft;
    bool FDragging = false;

private:
    // The label of a horizontal bar at Left, Top, as wide and high as its text.
    void PlaceLabel(::TLabel* Label, int Left, int Top);
    TPanelLink FLink;
    bool FVertical = false;
    std::unique_ptr<TDuzGradient> FGradient;
    std::vector<::TControl*> FControls;
    std::vector<TDuzCommanderControl> FKinds;
};

class TDuzCommander : public TCustomDuzCommander {
public:
    explicit TDuzCommander(::TComponent* AOwner = nullptr);
    ~TDuzCommander() override;

    static const std::vector<TDuzCommanderControl>& DefaultControls();

    // Cleared when the component goes.
    TComponentRef<TCustomChartEditor> ChartEditor;
    TComponentRef<TCustomChartEditor> Previewer;
    bool EnablePieExploding = true;
    bool LabelValues() const { return FLabelValues; }
    void SetLabelValues(bool Value);
    int RotateInertia = 3;
    bool FullRotation = false;
    bool HorizRotation = true;
    bool VertRotation = true;
    TDuzCommanderButton DefaultButton() const;
    void SetDefaultButton(TDuzCommanderButton Value);
    QString LabelText() const;
    void SetLabelText(const QString& Value);

    std::function<void(TDuzCommander* Sender, TCustomDuzPanel* Chart)> OnEditedChart;
    std::function<void(TDuzCommander* Sender, QString& Text)> OnSetLabel;

    ::TSpeedButton* ButtonNormal() const { return FButtons[dcNormal]; }
    ::TSpeedButton* ButtonRotate() const { return FButtons[dcRotate]; }
    ::TSpeedButton* ButtonMove() const { return FButtons[dcMove]; }
    ::TSpeedButton* ButtonZoom() const { return FButtons[dcZoom]; }
    ::TSpeedButton* ButtonDepth() const { return FButtons[dcDepth]; }
    ::TSpeedButton* Button3D() const { return FButtons[dc3D]; }
    ::TSpeedButton* ButtonEdit() const { return FButtons[dcEdit]; }
    ::TSpeedButton* ButtonPrint() const { return FButtons[dcPrint]; }
    ::TSpeedButton* ButtonCopy() const { return FButtons[dcCopy]; }
    ::TSpeedButton* ButtonSave() const { return FButtons[dcSave]; }
    ::TLabel* Label() const { return FLabel; }

    // Writes the values of the current mode into the label.
    void ShowValues();

    // The button commands.
    void NormalClick();
    void RotateClick();
    void MoveClick();
    void ZoomClick();
    void DepthClick();
    void View3DClick();
    void EditClick();
    void PrintClick();
    void CopyClick();
    void SaveClick();

    // The slice being dragged (-1 none) and the circled series under the mouse.
    int DraggedSlice() const { return FSlice; }

    void DuzEvent(TDuzEvent* Event) override;

protected:
    void DoMouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void DoMouseMove(TDuzShiftState Shift, int X, int Y) override;
    void DoMouseUp() override;
    void CheckState() override;
    void ControlRemoved(::TControl* Control) override;
    ::TControl* MakeControl(TDuzCommanderControl Kind) override;

private:
    bool IsDown(TDuzCommanderControl Kind) const;
    bool DragMode() const;
    void SetLabel(QString Text);
    QString PanelWord() const;
    TCircledSeries* SeriesAt(int X, int Y) const;
    void Set3D();
    void DoRotate(TDuzShiftState Shift, int X, int Y);
    void ApplyChanges(TDuzShiftState Shift, double RotationChange, double ElevationChange);
    void DoMove(int X, int Y);
    void DoZoom(int Y);
    void DoDepth(int X, int Y);
    void DoExplode(int X, int Y);
    int DistancePercent(int Percent, int Width, int Height, int X, int Y) const;
    bool CanvasFullRotation() const;

    ::TSpeedButton* FButtons[dcLabel + 1] = {};
    ::TLabel* FLabel = nullptr;
    bool FLabelValues = true;
    int FOldX = 0, FOldY = 0;
    TCircledSeries* FCircled = nullptr;
    int FSlice = -1;
    bool FRotating = false;
};

}  // namespace duz

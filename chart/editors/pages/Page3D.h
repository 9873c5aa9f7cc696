// The 3D page of the chart editor: 2D or 3D, orthogonal or perspective, zoom, rotation,
// elevation, offsets, text zoom and depth; nine preset views as small charts; and the
// panel's canvas class with that canvas' own options.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomDuzPanel;
class TChartGalleryPanel;

class TFormDuz3D : public ::TForm {
public:
    explicit TFormDuz3D(::TComponent* AOwner = nullptr);

    void CheckControls();
    void RefreshOptions();
    void PageControlChange();

    void CBView3dClick();
    void CBOrthogonalClick();
    void SBZoomChange();
    void SBRotationChange();
    void SBElevationChange();
    void SBHOffsetChange();
    void SBVOffsetChange();
    void SBPerspecChange();
    void UDOrthoAngleChange();
    void CBZoomTextChange();
    void UDTextSizeChange();
    void TB3DChange();
    void CBClipPointsClick();

    // The preset views, built once; then the one matching the panel is selected.
    void ShowViews();
    void ViewsChange();
    // The canvas classes and the current canvas' options.
    void ShowRender();
    void LBRenderClick();
    void ShowCanvasEditor();
    void CBBufferedClick();
    void CBTextQualityChange();

    TCustomDuzPanel* ThePanel = nullptr;
    bool Changing = false;
    bool AllowRotation = true;
    bool ResetTab3D = true;
    bool CreatingViews = false;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabViews = nullptr;
    ::TTabSheet* TabRender = nullptr;
    ::TCheckBox* CBView3d = nullptr;
    ::TCheckBox* CBOrthogonal = nullptr;
    ::TLabel* LabelZoom = nullptr;
    ::TTrackBar* SBZoom = nullptr;
    ::TLabel* LZoom = nullptr;
    ::TLabel* LabelRotation = nullptr;
    ::TTrackBar* SBRotation = nullptr;
    ::TLabel* LRotation = nullptr;
    ::TLabel* LabelElevation = nullptr;
    ::TTrackBar* SBElevation = nullptr;
    ::TLabel* LElevation = nullptr;
    ::TLabel* LabelHOffset = nullptr;
    ::TTrackBar* SBHOffset = nullptr;
    ::TLabel* LHOffset = nullptr;
    ::TLabel* LabelVOffset = nullptr;
    ::TTrackBar* SBVOffset = nullptr;
    ::TLabel* LVOffset = nullptr;
    ::TLabel* LabelPerspec = nullptr;
    ::TTrackBar* SBPerspec = nullptr;
    ::TLabel* LPerspec = nullptr;
    ::TLabel* LabelOrthoAngle = nullptr;
    ::TEdit* EOrthoAngle = nullptr;
    ::TUpDown* UDOrthoAngle = nullptr;
    ::TLabel* LabelZoomText = nullptr;
    ::TComboBox* CBZoomText = nullptr;
    ::TEdit* ETextSize = nullptr;
    ::TUpDown* UDTextSize = nullptr;
    ::TLabel* LTextSize = nullptr;
    ::TTrackBar* TB3D = nullptr;
    ::TCheckBox* CBClipPoints = nullptr;
    TChartGalleryPanel* Views = nullptr;
    ::TListBox* LBRender = nullptr;
    ::TPanel* PanelRender = nullptr;
    ::TPanel* PanelGDI = nullptr;
    ::TCheckBox* CBBuffered = nullptr;
    ::TLabel* LabelTextQuality = nullptr;
    ::TComboBox* CBTextQuality = nullptr;

private:
    void SetOffsetBar(::TTrackBar* Bar, int Offset);
    ::TForm* FCanvasEditor = nullptr;
};

// The editor form class of a chart class's own 3D options, by the chart's class name;
// none for the plain chart (the pages then hide their "Visual" buttons).
QString Form3DClass(const TCustomDuzPanel* Chart);
void RegisterForm3DClass(const QString& ChartClassName, const QString& FormClassName);

}  // namespace duz

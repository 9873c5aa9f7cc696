// The Walls page of the chart editor: the left, right, bottom and back walls, their
// visibility, size, darkening, hiding and extent, and their format through the shape
// editor's pages.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomChartWall;
class TFormDuzShape;

class TFormDuzWall : public ::TForm {
public:
    TFormDuzWall(::TComponent* AOwner, TCustomChartWall* AWall);
    void RefreshControls(TCustomChartWall* AWall);
    void SetWallControls();

    void FormShow();
    void TabSubWallsChange();
    void CBView3dWallsClick();
    void AllSizeChange();
    void CBVisibleClick();
    void WallSizeChange();
    void CBDark3DClick();
    void CBAutoHideClick();
    void StartChange();
    void EndChange();

    TCustomChartWall* TheWall = nullptr;
    bool SettingAllSize = false;
    TFormDuzShape* ShapeForm = nullptr;

    ::TPanel* PanelTop = nullptr;
    ::TCheckBox* CBView3dWalls = nullptr;
    ::TLabel* LabelAllSize = nullptr;
    ::TEdit* EAllSize = nullptr;
    ::TUpDown* UDAllSize = nullptr;
    ::TTabControl* TabSubWalls = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TLabel* LabelSize = nullptr;
    ::TEdit* SEWallSize = nullptr;
    ::TUpDown* UDWallSize = nullptr;
    ::TCheckBox* CBDark3D = nullptr;
    ::TCheckBox* CBAutoHide = nullptr;
    ::TGroupBox* GroupPosition = nullptr;
    ::TLabel* LabelStart = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDStart = nullptr;
    ::TLabel* LabelEnd = nullptr;
    ::TEdit* Edit3 = nullptr;
    ::TUpDown* UDEnd = nullptr;
    ::TButton* BVisual = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz

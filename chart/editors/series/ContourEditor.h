// The options page of contour series: colour each level, smoothing, filling and
// transparency; the levels one by one (upper value, colour, pen, text, segments); the
// level marks; the pointer; the plane's vertical position; and the border, frame and
// cell pens. It adds the "Grid 3D" page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TButtonPen;
class TContourLevel;
class TContourSeries;

class TContourSeriesEditor : public ::TForm {
public:
    explicit TContourSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    // Fills the controls of the level the index edit shows.
    void SetLevel();
    // "At Bottom" checked and disabled while the plane lies at the lowest value.
    void CheckBottom();
    // The colour the level is drawn with: its own, or the chart's colour of its index.
    TColor VisualColor(const TContourLevel* Level) const;

    void NumberChange();
    void CBAutoLevelsClick();
    void CBColorEachClick();
    void EValueChange();
    void ETextChange();
    void SHColorMouseUp();
    void CBEmptyClick();
    void CbDefaultPenClick();
    void BLevelPenClick();
    void SEYPosChange();
    void PageControl1Change();

    TContourSeries* Contour = nullptr;
    TSeriesEditorPage Grid3DForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TTabSheet* TabSheet3 = nullptr;
    ::TTabSheet* TabPointer = nullptr;
    ::TTabSheet* TabSheet4 = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabFrame = nullptr;
    ::TTabSheet* TabCellsPen = nullptr;
    // Options
    ::TCheckBox* CBColorEach = nullptr;
    ::TCheckBox* CBSmooth = nullptr;
    ::TCheckBox* CBInterpolate = nullptr;
    ::TCheckBox* CBFill = nullptr;
    ::TLabel* Label7 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    // Levels
    ::TCheckBox* CBAutoLevels = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* SENum = nullptr;
    ::TUpDown* UDNum = nullptr;
    ::TButton* SBAdd = nullptr;
    ::TGroupBox* GroupBox1 = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* ELevel = nullptr;
    ::TUpDown* UDLevel = nullptr;
    ::TScrollBar* SBLevel = nullptr;
    ::TShape* SHColor = nullptr;
    ::TCheckBox* CBEmpty = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TEdit* EValue = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TEdit* EText = nullptr;
    TButtonPen* BLevelPen = nullptr;
    ::TCheckBox* cbDefaultPen = nullptr;
    ::TLabel* Label9 = nullptr;
    ::TLabel* LSegmentCount = nullptr;
    // Marks
    ::TCheckBox* CBMarks = nullptr;
    ::TCheckBox* CBMarksSegments = nullptr;
    ::TCheckBox* CBMarksColor = nullptr;
    TButtonColor* BMarksColor = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDDensity = nullptr;
    ::TLabel* Label6 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDMargin = nullptr;
    ::TCheckBox* CBOverlap = nullptr;
    // Position
    ::TLabel* Label8 = nullptr;
    ::TEdit* SEYPos = nullptr;
    ::TCheckBox* CBYPosLevel = nullptr;
    ::TCheckBox* CBBottom = nullptr;

    bool CreatingForm = true;

private:
    // The index the index edit shows.
    int ShownIndex() const;
    TContourLevel* CurrentLevel() const;
    void ShowLevelColor(TContourLevel* Level);
};

}  // namespace duz

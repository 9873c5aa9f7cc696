// The editor of a series pointer (the marker at each point): visibility, 3D, style, size,
// colour, transparency, pattern, border, shadow, emboss and picture. It is the "Point"
// page of the series editors whose series have pointers, and is embedded by others.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TChartGalleryPanel;
class TCustomSeries;
class TSeriesPointer;
class TObject;

class TSeriesPointerEditor : public ::TForm {
public:
    explicit TSeriesPointerEditor(::TComponent* AOwner = nullptr);

    static TSeriesPointerEditor* InsertForm(TSeriesPointer* APointer, ::TWinControl* AParent);
    void HideSizeOptions();
    void FormShow();
    // The series the Tag names, or the pointer's series.
    TCustomSeries* CustomSeries() const;
    void SetPointerVisible(bool Value);
    void Enable3DPoint();
    void RefreshEmbeddedEditors();
    void CheckDefColor();
    void SetPointerStyle();
    void CBStyleChange();
    void PageChange();
    // The visuals editor of the Visual tab changed the series' visual block: the style
    // follows (a block, the visual style; none, the circle).
    void ChangedVisual();
    // The Style tab's gallery: one cell per style line, made on the tab's first visit.
    void FillStyleGallery();
    void StyleGalleryChoose();
    // Each cell's symbol a quarter of the cell's width.
    void ResizeStyleGallery();
    // One line of the style combo: the style's symbol and its name.
    void DrawStyleLine(::TControlCanvas* Canvas, int Index, const ::TRect& Rect);

    TSeriesPointer* ThePointer = nullptr;
    bool IChanging = false;
    bool ISelecting = false;

    ::TPanel* PanelBottom = nullptr;
    ::TButton* Button1 = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabStyle = nullptr;
    ::TTabSheet* TabSize = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TTabSheet* TabPicture = nullptr;
    ::TTabSheet* TabVisual = nullptr;
    ::TCheckBox* CBDrawPoint = nullptr;
    ::TCheckBox* CB3dPoint = nullptr;
    ::TCheckBox* CBPoDark = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TCheckBox* CBIgnoreNulls = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LColorTransp = nullptr;
    ::TComboBox* CBStyle = nullptr;
    TChartGalleryPanel* StyleGallery = nullptr;
    ::TEdit* ESize = nullptr;
    ::TUpDown* UDSize = nullptr;
    ::TComboBox* CBPointUnits = nullptr;
    ::TCheckBox* CBInflate = nullptr;
    ::TLabel* LabelWidth = nullptr;
    ::TEdit* SEPointHorizSize = nullptr;
    ::TUpDown* UDPointHorizSize = nullptr;
    ::TLabel* LabelHeight = nullptr;
    ::TEdit* SEPointVertSize = nullptr;
    ::TUpDown* UDPointVertSize = nullptr;
    ::TEdit* SEPointDepth = nullptr;
    ::TUpDown* UDPointDepth = nullptr;
    ::TCheckBox* CBDefBrushColor = nullptr;
    ::TCheckBox* CBFullGradient = nullptr;
    ::TPanel* PanelPattern = nullptr;
    ::TTrackBar* TBDarkPen = nullptr;
    ::TPanel* PanelBorder = nullptr;
};

// The pointer editor as a page of the series page (series or pointer as the edited object).
::TForm* DuzInsertPointerForm(::TWinControl* AParent, duz::TObject* AnObject, const QString& EditorTabName);

}  // namespace duz

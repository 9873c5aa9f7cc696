// The options pages of ternary and triangle surface series. The ternary editor edits the
// style, legend style, pointer colour, colours, the axes' increment, transparency, label
// rotation, the pointer and its pen, and the corner titles with their format; the
// triangle surface editor the fast brush, hidden triangles, transparency, pens and brush.
// Both add the "Grid 3D" page beside themselves.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomTriSurfaceSeries;
class TTernarySeries;
class TTextShapeEditor;

class TTernarySeriesEditor : public ::TForm {
public:
    explicit TTernarySeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void CBAxisIncrChange();
    void ShowIncrement();
    void VertexTitleChange(int Corner);
    void PageControl1Change();

    TTernarySeries* Ternary = nullptr;
    TSeriesEditorPage Grid3DForm;
    TTextShapeEditor* IVertex = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabPointer = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TPageControl* PageVertex = nullptr;
    ::TTabSheet* TabVertexText = nullptr;
    ::TTabSheet* TabVertexFormat = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TComboBox* ComboTStyle = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TComboBox* ComboTLStyle = nullptr;
    ::TCheckBox* CBoxPointer = nullptr;
    ::TCheckBox* CBoxColorEach = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TComboBox* CBAxisIncr = nullptr;
    ::TCheckBox* CBAuto = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TCheckBox* CBRotate = nullptr;
    ::TLabel* LabelA = nullptr;
    ::TEdit* EditVertTitleA = nullptr;
    ::TLabel* LabelB = nullptr;
    ::TEdit* EditVertTitleB = nullptr;
    ::TLabel* LabelC = nullptr;
    ::TEdit* EditVertTitleC = nullptr;

private:
    bool Filling = false;
};

class TTriSurfaceSeriesEditor : public ::TForm {
public:
    explicit TTriSurfaceSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();

    TCustomTriSurfaceSeries* Surface = nullptr;
    TSeriesEditorPage Grid3DForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabOutline = nullptr;
    ::TCheckBox* CBFastBrush = nullptr;
    ::TCheckBox* CBHide = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz

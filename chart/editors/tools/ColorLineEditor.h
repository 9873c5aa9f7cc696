// The editors of the colour line and colour band tools; the band's editor embeds a line
// editor for each of its edge lines.
#pragma once

#include "chart/editors/tools/AxisToolEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

// Plain declarations are enough because the classes below hold these types only through pointers.
// Code that reaches into them must include their own headers.
class TAnnotationToolEdit;
class TButtonColor;
class TColorBandTool;
class TColorLineTool;

class TColorLineToolEditor : public TAxisToolEditor {
public:
    explicit TColorLineToolEditor(::TComponent* AOwner = nullptr);

    TColorLineTool* ColorLineTool = nullptr;
    TAnnotationToolEdit* IAnnotation = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabValue = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabAnnotation = nullptr;
    ::TEdit* EValue = nullptr;
    ::TComboBox* CBStyle = nullptr;
    ::TCheckBox* CBAnnValue = nullptr;
    ::TCheckBox* CBAllowDrag = nullptr;
    ::TCheckBox* CBDragRepaint = nullptr;
    ::TCheckBox* CBNoLimitDrag = nullptr;
    ::TCheckBox* CBDrawBehind = nullptr;
    ::TCheckBox* CBDraw3D = nullptr;

    void FormShow() override;
    void EValueChange();
    // Only the border and annotation pages, for a colour band's edge line.
    void HideTabs();
};

class TColorBandToolEditor : public TAxisToolEditor {
public:
    explicit TColorBandToolEditor(::TComponent* AOwner = nullptr);

    TColorBandTool* ColorBandTool = nullptr;
    // Both line editors start out null, so anything that reaches through them has to allow for an
    // edge page whose editor has not been embedded yet.
    TColorLineToolEditor* IStart = nullptr;
    TColorLineToolEditor* IEnd = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabStart = nullptr;
    ::TTabSheet* TabEnd = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPicture = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    // Held by value, unlike the controls around it, so the full TNumberBox type has to be visible
    // here through an include.
    TNumberBox Trans;  // ETrans/UDTrans
    ::TCheckBox* CBDrawBehind = nullptr;
    ::TCheckBox* CBBeforeAxes = nullptr;
    ::TComboBox* CBCursor = nullptr;
    ::TCheckBox* CBAllowDrag = nullptr;
    ::TEdit* EStart = nullptr;
    ::TCheckBox* CBStart = nullptr;
    ::TCheckBox* CBStartActive = nullptr;
    ::TCheckBox* CBStartAnnValue = nullptr;
    ::TEdit* EEnd = nullptr;
    ::TCheckBox* CBEnd = nullptr;
    ::TCheckBox* CBEndActive = nullptr;
    ::TCheckBox* CBEndAnnValue = nullptr;

    void FormShow() override;
    void PageChanged(::TPageControl* Pages) override;

private:
    // The controls for one edge of the band, handed back together so that one routine can build
    // either end. The pointers have no default values, so whoever creates a TEdgeControls has to
    // fill in all four.
    struct TEdgeControls {
        ::TEdit* Value;
        ::TCheckBox* Resize;
        ::TCheckBox* Active;
        ::TCheckBox* AnnValue;
    };
    // Start chooses the edge, true for the start and false for the end; the returned controls
    // correspond to the EStart or the EEnd group of members.
    TEdgeControls AddEdge(::TTabSheet* Tab, bool Start);
    void ShowEdge(bool Start);
    TColorLineToolEditor* EmbedLine(::TTabSheet* Tab, TColorLineTool* Line);
};

}  // namespace duz

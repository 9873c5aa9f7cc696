// The options pages of polar grid series: the polar editor with centred sectors and the
// grid style in place of closing and draw style, and the palette of the cells' colours.
#pragma once

#include "chart/editors/series/PolarSeriesEditor.h"

#include <memory>

namespace duz {

class TGrid3DSeriesEditor;
class TPolarGridSeries;

class TPolarGridEditor : public TPolarSeriesEditor {
public:
    explicit TPolarGridEditor(::TComponent* AOwner = nullptr);
    ~TPolarGridEditor() override;

    void PolarGridShow();
    TPolarGridSeries* PolarGrid() const;

    ::TCheckBox* CBCentered = nullptr;
    ::TLabel* LGridStyle = nullptr;
    ::TComboBox* CBGridStyle = nullptr;
    ::TTabSheet* TabPalette = nullptr;
    // Edits the palette's own series; made on first showing.
    TGrid3DSeriesEditor* PaletteEditor = nullptr;
};

}  // namespace duz

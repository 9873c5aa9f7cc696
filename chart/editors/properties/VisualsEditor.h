// The editor of a series' per-point visuals: the template block they are made from, chosen
// through a hook of the program and edited by the block editor the program supplies.
#pragma once

#include "platform/ui/Form.h"

#include <functional>

class TButton;
class TPanel;

namespace duz {

class TChartSeries;
class TVisualBlock;
class TVisualsList;

// The editor form of a visual block (supplied by whoever provides visual blocks).
class TVisualBlockEditor : public ::TForm {
public:
    using ::TForm::TForm;
    virtual void RefreshBlock(TVisualBlock* ABlock) = 0;
    ::TNotifyEvent OnDirty;
};
// Makes the block editor; none means visual blocks cannot be edited.
extern std::function<TVisualBlockEditor*(::TComponent* Owner)> DuzVisualEditorClass;
// The chooser of a new block is the drawing layer's DuzOnChangeVisual (chart/canvas/DuzPath.h).

class TVisualsEditor : public ::TForm {
public:
    explicit TVisualsEditor(::TComponent* AOwner = nullptr);
    static bool ModalShow(::TComponent* AOwner, TVisualsList* AVisuals);

    void FormShow();
    void EnableClear();
    void ChooseClick();
    void ClearClick();

    TVisualsList* Visuals = nullptr;
    TVisualBlockEditor* IEditor = nullptr;
    ::TNotifyEvent OnChangedVisual;

    ::TPanel* Panel1 = nullptr;
    ::TButton* Button3 = nullptr;       // Choose...
    ::TButton* BClearVisual = nullptr;  // Clear
    // The dialog's own foot with "OK"; hidden while the form is embedded.
    ::TPanel* PanelButtons = nullptr;
    ::TButton* ButtonOK = nullptr;
};

}  // namespace duz

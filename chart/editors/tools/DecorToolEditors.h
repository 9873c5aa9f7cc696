// The editors of the lighting, custom legend, 3D text, anti-alias, frame, banner, magnify,
// fader and link tools.
#pragma once

#include "chart/editors/tools/AnnToolEdit.h"
#include "platform/ui/ControlsFwd.h"

#include <array>
#include <functional>

namespace duz {

// Declares the editor forms for nine chart tools, one class per tool. Each form keeps a pointer to
// the tool it edits, null after construction, beside the controls for that tool's settings. The
// legend, banner and link editors extend the annotation editor and override its FormShow, while
// the others build on TToolEditorForm and declare FormShow without override. The tool classes are
// only forward declared here, so code that reaches into a tool needs that tool's own header as
// well.
class TAntiAliasCanvas;
class TAntiAliasTool;
class TBannerTool;
class TButtonColor;
class TColorFilter;
class TCustomLegendTool;
class TFaderTool;
class TFiltersEditor;
class TFrameTool;
class TLightTool;
class TLinkTool;
class TMagnifyTool;
class TText3DTool;

class TLightToolEditor : public TToolEditorForm {
public:
    explicit TLightToolEditor(::TComponent* AOwner = nullptr);

    TLightTool* Light = nullptr;
    ::TCheckBox* CBFollowMouse = nullptr;
    // Held by value, so the three sliders exist as members from the start, unlike the plain
    // controls around them, which are null pointers until they are assigned.
    TSlider LeftBar, TopBar, FactorBar;  // TBLeft, TBTop, TBFactor
    ::TComboBox* CBStyle = nullptr;
    ::TComboBox* CBDrawStyle = nullptr;

    void FormShow();
};

class TCustomLegendToolEditor : public TAnnotationToolEdit {
public:
    explicit TCustomLegendToolEditor(::TComponent* AOwner = nullptr);

    TCustomLegendTool* Legend = nullptr;
    ::TCheckBox* CBDrag1 = nullptr;
    ::TCheckBox* CBResize1 = nullptr;
    ::TTabSheet* TabGrid = nullptr;
    // Column and row counts, fixed columns and rows, and grid width and height each have their own
    // box, so code that reloads the grid settings has six positions to keep in step with the
    // legend.
    TNumberBox ColCount, RowCount, FixedCols, FixedRows, GridWidth, GridHeight;

    void FormShow() override;

private:
    void RefreshGrid();
};

class TText3DEditor : public TToolEditorForm {
public:
    explicit TText3DEditor(::TComponent* AOwner = nullptr);

    TText3DTool* Tool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabFont = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabRotation = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TMemo* MemoText = nullptr;
    ::TButton* Button2 = nullptr;
    TNumberBox PosLeft, PosTop, PosZ;  // ECustLeft/UDLeft, ECustTop/UDTop, Edit1/UDZ
    TSlider Rotation, Elevation, Tilt;  // TBRotation/LRotation, TBElevation/LElevation, TBTilt/LTilt

    void FormShow();
    // The memo's lines as the tool's text: lines end in carriage returns only.
    static QString TextOfLines(const QStringList& Lines);
};

class TAntiAliasEditor : public TToolEditorForm {
public:
    explicit TAntiAliasEditor(::TComponent* AOwner = nullptr);

    TAntiAliasTool* Tool = nullptr;
    // Kept apart from Tool and null by default as well, so a set Tool does not by itself prove
    // that this pointer is usable.
    TAntiAliasCanvas* Canvas = nullptr;
    ::TCheckBox* CBAnti = nullptr;
    ::TButton* BFilters = nullptr;

    void FormShow();
    void FiltersClick();
};

class TFrameToolEditor : public TToolEditorForm {
public:
    explicit TFrameToolEditor(::TComponent* AOwner = nullptr);

    TFrameTool* Tool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabPaspartou = nullptr;
    ::TTabSheet* TabColor = nullptr;
    ::TTabSheet* TabFilters = nullptr;
    ::TPageControl* PagePaspartou = nullptr;
    ::TTabSheet* TabPasBorder = nullptr;
    ::TTabSheet* TabPasPattern = nullptr;
    TScrollSlider SizeBar;  // SBSize/LSize
    ::TComboBox* CBStyle = nullptr;
    ::TButton* BBrowse = nullptr;
    ::TCheckBox* CBResize = nullptr;
    TScrollSlider PasSizeBar;  // SBPasSize/LPasSize
    ::TCheckBox* CBChangeColor = nullptr;
    std::array<TScrollSlider, 3> Shifts{};  // SBRed, SBGreen, SBBlue
    // Null until its page is first shown, so code that touches it has to test it first.
    TFiltersEditor* Filters = nullptr;  // the "Filters" page, once shown

    void FormShow();
    // The frame picture's first colour filter, or none.
    TColorFilter* ColorFilter() const;
    // ColorFilter() can return none, so a frame picture without a colour filter is an ordinary
    // case here.
    void RefreshColor();
};

class TBannerEditor : public TAnnotationToolEdit {
public:
    explicit TBannerEditor(::TComponent* AOwner = nullptr);

    TBannerTool* Banner = nullptr;
    ::TTabSheet* TabBanner = nullptr;
    ::TCheckBox* CBScroll = nullptr;
    TNumberBox Delay, Step, BlinkOn, BlinkOff;  // Edit2/UDDelay, EStep/UDStep, Edit3/UDBlinkOn, Edit4/UDBlinkOff
    ::TComboBox* CBDirection = nullptr;
    ::TCheckBox* CBBlink = nullptr;

    void FormShow() override;
};

class TMagnifyToolEditor : public TToolEditorForm {
public:
    explicit TMagnifyToolEditor(::TComponent* AOwner = nullptr);

    TMagnifyTool* Tool = nullptr;
    // This form does not inherit from the annotation editor as the banner and link editors do. It
    // refers to a separate one, so two forms are involved in editing the same tool.
    TAnnotationToolEdit* IAnnotation = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TCheckBox* CBFollow = nullptr;
    ::TGroupBox* GroupFactor = nullptr;
    ::TTrackBar* TBFactor = nullptr;
    std::array<::TLabel*, 4> FactorMarks{};  // "0", "25", "50", "100%" under the bar
    ::TCheckBox* CBCircled = nullptr;
    ::TCheckBox* CBDrag = nullptr;
    ::TCheckBox* CBResize = nullptr;
    TNumberBox Wheel;  // Edit1/UDWheel
    ::TComboBox* CBCursor = nullptr;

    void FormShow();
};

class TFaderEditor : public TToolEditorForm {
public:
    explicit TFaderEditor(::TComponent* AOwner = nullptr);
    // A handler hooked into the tool from this form must not outlive the form, which is why the
    // end of the form's life matters here.
    ~TFaderEditor() override;

    TFaderTool* Tool = nullptr;
    ::TScrollBar* SBSpeed = nullptr;
    ::TLabel* Label2 = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    ::TRadioGroup* RGStyle = nullptr;
    TNumberBox Delay;  // Edit1/UDDelay
    ::TCheckBox* CBParent = nullptr;
    ::TButton* BStart = nullptr;
    ::TButton* BReset = nullptr;

    void FormShow();
    void StartClick();

private:
    // The tool's own end-of-fade handler while a fade started here runs.
    void RestoreStop();
    // A flag of its own is needed because an empty FOldStop is a valid saved value: a tool that
    // had no handler saves an empty function, which would otherwise look the same as nothing
    // having been hooked.
    bool FHooked = false;
    // Has the handler's full signature, so that it can be handed back to the tool unchanged. It
    // may be empty and must be tested before it is called.
    std::function<void(duz::TObject*)> FOldStop;
};

class TLinkToolEditor : public TAnnotationToolEdit {
public:
    explicit TLinkToolEditor(::TComponent* AOwner = nullptr);

    TLinkTool* Link = nullptr;
    ::TTabSheet* TabLink = nullptr;
    ::TEdit* EURL = nullptr;
    ::TEdit* EHint = nullptr;
    ::TEdit* EText = nullptr;
    // Started at creation: its one tick shows the link page.
    ::TTimer* Timer2 = nullptr;

    // Loads the page's values, while bringing the page to the front is left to the Timer2 tick.
    void FormShow() override;
};

}  // namespace duz

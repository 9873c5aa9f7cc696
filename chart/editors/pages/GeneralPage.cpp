/*
 * Builds the chart editor's page for mouse roles, zoom, scrolling, cursor, fonts, palette and
 * hover, and writes each choice straight to the chart. The constructor only creates controls and
 * handlers; FormShow then copies the chart's state into them with Changing set, so that handlers
 * checking that flag don't write the values back. The font tab hooks OnChange of the selected font
 * and passes edits on to the other selected rows, so the hook has to come off before the font is
 * swapped or the form goes. Palette edits first turn the chart's palette into a custom one (index
 * -2), and the colour bars work from the snapshot in ISaved.
 */
#include "chart/editors/pages/GeneralPage.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/Titles.h"
#include "platform/sys/SafeSave.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace duz {

namespace {
// The values are the row numbers of the three mouse button combos, so their order has to match the
// lists given to MakeListCombo: 0 zooms, 1 scrolls, 2 does nothing.
enum { roleZoom, roleScroll, roleNothing };



// Reads back the pointer that GetChartObjects stored with a row. The list doesn't own the object,
// so the result is good only while the chart still holds that element.
duz::TObject* objectAt(const ::TStrings* Items, int Row)
{
    return reinterpret_cast<duz::TObject*>(Items->ObjectValue(Row));
}

// The first chart font among the published sub-objects, searched depth first.
TDuzFont* fontOfPersistent(duz::TObject* Object, const TDuzFont* Exclude)
{
    // The recursion may start from null, and a null result means that no font was found, which
    // callers have to check.
    if (!Object)
        return nullptr;
    for (const TPropInfo& prop : Object->ClassInfo().Properties()) {
        if (prop.Kind != TPropKind::Object || !prop.GetObj)
            continue;
        TPersistent* value = prop.GetObj(*Object);
        if (!value)
            continue;
        if (auto* font = dynamic_cast<TDuzFont*>(value)) {
            // An excluded font doesn't end the search; the loop goes on with the next property. A
            // series can thus be searched past the font of its marks.
            if (font != Exclude)
                return font;
        } else if (!dynamic_cast<duz::TComponent*>(value)) {
            // Only plain sub-objects are searched deeper. A property whose value is a component is
            // a link to an object in its own right, and following it could return a font belonging
            // to something else.
            if (TDuzFont* inner = fontOfPersistent(value, Exclude))
                return inner;
        }
    }
    return nullptr;
}

// Copies what the user changed on the edited font (Now against Before) onto Target.
void copyChangedFont(const TDuzFont* Now, const TDuzFont* Before, TDuzFont* Target)
{
    // The casts only allow the getters to be called; nothing is set through these two pointers.
    auto* now = const_cast<TDuzFont*>(Now);
    auto* before = const_cast<TDuzFont*>(Before);
    // Each attribute is compared by itself, so a target keeps what the user didn't touch. If the
    // edited font goes from size 8 to 12, a target in bold red becomes size 12 and stays bold red.
    // Of the gradient only the visibility is carried over.
    if (now->Name() != before->Name())
        Target->SetName(now->Name());
    if (now->Size() != before->Size())
        Target->SetSize(now->Size());
    if (now->Style() != before->Style())
        Target->SetStyle(now->Style());
    if (now->Color() != before->Color())
        Target->SetColor(now->Color());
    if (now->InterCharSize() != before->InterCharSize())
        Target->SetInterCharSize(now->InterCharSize());
    TDuzShadow* ns = now->Shadow();
    TDuzShadow* bs = before->Shadow();
    if (ns->HorizSize() != bs->HorizSize())
        Target->Shadow()->SetHorizSize(ns->HorizSize());
    if (ns->VertSize() != bs->VertSize())
        Target->Shadow()->SetVertSize(ns->VertSize());
    if (ns->Color() != bs->Color())
        Target->Shadow()->SetColor(ns->Color());
    if (ns->Visible() != bs->Visible())
        Target->Shadow()->SetVisible(ns->Visible());
    if (ns->Transparency() != bs->Transparency())
        Target->Shadow()->SetTransparency(ns->Transparency());
    if (ns->Smooth() != bs->Smooth())
        Target->Shadow()->SetSmooth(ns->Smooth());
    if (now->Gradient()->Visible() != before->Gradient()->Visible())
        Target->Gradient()->SetVisible(now->Gradient()->Visible());
}
}  // namespace

// Creates the tabs and their controls but reads nothing from the chart yet. The cursor, pen, brush
// and font editors aren't made here either; they are added when their tab or list row is first
// used.
TFormDuzGeneral::TFormDuzGeneral(::TComponent* AOwner, TCustomChart* AChart) : ::TForm(AOwner), TheChart(AChart)
{
    SetName(QStringLiteral("FormDuzGeneral"));
    PageControl1 = MakeEditorPages(this, 470, 330);
    TabMouse = MakeSheet(this, PageControl1, "TabMouse", "Mouse");
    TabZoom = MakeSheet(this, PageControl1, "TabZoom", "Zoom");
    TabScroll = MakeSheet(this, PageControl1, "TabScroll", "Scroll");
    TabCursor = MakeSheet(this, PageControl1, "TabCursor", "Cursor");
    TabFonts = MakeSheet(this, PageControl1, "TabFonts", "Fonts");
    TabPalette = MakeSheet(this, PageControl1, "TabPalette", "Palette");
    TabHover = MakeSheet(this, PageControl1, "TabHover", "Hover");
    PageControl1->SetActivePage(TabMouse);
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };
    MakeMouseAndZoom();
    MakeFontsAndPalette();
    CBHover = MakeCtl<::TCheckBox>(this, TabHover, "CBHover", 8, 8, 120, 17, QStringLiteral("&Visible"));
    CBHover->OnClick = [this](::TObject*) {
        if (TheChart && !Changing)
            TheChart->Hover()->SetVisible(CBHover->Checked());
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

TFormDuzGeneral::~TFormDuzGeneral()
{
    // The hooked font belongs to a chart element and its OnChange captures this form, so the
    // former handler has to be put back before the form is gone. OnShow is cleared first so that
    // it can't run during destruction.
    OnShow = nullptr;
    RemoveFontHook();
}

void TFormDuzGeneral::MakeMouseAndZoom()
{
    ::TTabSheet* m = TabMouse;
    CBLeftButton = MakeListCombo(this, m, "CBLeftButton", 80, 8, 120, {"Zoom", "Scroll Axes", "Nothing"});
    MakeLabelFor(this, m, "", 8, 12, "&Left:", CBLeftButton);
    CBMidButton = MakeListCombo(this, m, "CBMidButton", 80, 36, 120, {"Zoom", "Scroll Axes", "Nothing"});
    MakeLabelFor(this, m, "", 8, 40, "&Middle:", CBMidButton);
    CBRightButton = MakeListCombo(this, m, "CBRightButton", 80, 64, 120, {"Zoom", "Scroll Axes", "Nothing"});
    MakeLabelFor(this, m, "", 8, 68, "&Right:", CBRightButton);
    // The handler captures the combo by value, so that CheckMouseButton can tell which of the
    // three buttons was changed.
    for (::TComboBox* combo : {CBLeftButton, CBMidButton, CBRightButton})
        combo->OnChange = [this, combo](::TObject*) { CheckMouseButton(combo); };
    GBWheel = MakeCtl<::TGroupBox>(this, m, "GBWheel", 220, 4, 170, 140, QStringLiteral("Wheel:"));
    RBWheelNone = MakeCtl<::TRadioButton>(this, GBWheel, "RBWheelNone", 8, 20, 150, 17, QStringLiteral("&Nothing"));
    RGWheelScroll = MakeCtl<::TRadioButton>(this, GBWheel, "RGWheelScroll", 8, 42, 150, 17, QStringLiteral("&Scroll Axes"));
    RGWheelData = MakeCtl<::TRadioButton>(this, GBWheel, "RGWheelData", 8, 64, 150, 17, QStringLiteral("&Zoom Data"));
    RGWheelChart = MakeCtl<::TRadioButton>(this, GBWheel, "RGWheelChart", 8, 86, 150, 17, QStringLiteral("Zoom &Chart"));
    CBInvWheel = MakeCtl<::TCheckBox>(this, GBWheel, "CBInvWheel", 8, 112, 150, 17, QStringLiteral("&Inverted"));
    for (::TRadioButton* rb : {RBWheelNone, RGWheelScroll, RGWheelData, RGWheelChart})
        rb->OnClick = [this, rb](::TObject*) { WheelClick(rb); };
    CBInvWheel->OnClick = [this](::TObject*) { CBInvWheelClick(); };

    PageZoom = MakeCtl<::TPageControl>(this, TabZoom, "PageZoom", 0, 0, 460, 300);
    PageZoom->SetAlign(alClient);
    TabZoomOptions = MakeSheet(this, PageZoom, "TabZoomOptions", "Options");
    TabZoomBorder = MakeSheet(this, PageZoom, "TabZoomBorder", "Border");
    TabZoomPattern = MakeSheet(this, PageZoom, "TabZoomPattern", "Pattern");
    PageZoom->SetActivePage(TabZoomOptions);
    PageZoom->OnChange = [this](::TObject*) { ZoomPageChange(); };
    ::TTabSheet* z = TabZoomOptions;
    auto check = [this](::TWinControl* Parent, const char* Name, int Left, int Top, const char* Caption) {
        return MakeCtl<::TCheckBox>(this, Parent, Name, Left, Top, 190, 17, QString::fromLatin1(Caption));
    };
    CBAllowZoom = check(z, "CBAllowZoom", 8, 8, "&Allow");
    CBAnimatedZoom = check(z, "CBAnimatedZoom", 8, 32, "An&imated");
    UDAniZoomSteps = MakeNumberEdit(this, z, "SEAniZoomSteps", "UDAniZoomSteps", 150, 30, 1, 100, SEAniZoomSteps);
    MakeLabelFor(this, z, "", 100, 34, "&Steps:", SEAniZoomSteps);
    UDMinPix = MakeNumberEdit(this, z, "EMinPix", "UDMinPix", 150, 58, 0, 1000, EMinPix);
    MakeLabelFor(this, z, "", 8, 62, "&Minimum pixels:", EMinPix);
    CBDir = MakeListCombo(this, z, "CBDir", 150, 86, 110, {"Horizontal", "Vertical", "Both"});
    MakeLabelFor(this, z, "", 8, 90, "&Direction:", CBDir);
    CBZoomMouse = MakeListCombo(this, z, "CBZoomMouse", 150, 114, 110, {"Left", "Right", "Middle"});
    MakeLabelFor(this, z, "", 8, 118, "M&ouse Button:", CBZoomMouse);
    CBUpLeft = check(z, "CBUpLeft", 8, 144, "Zoom on &Up Left drag");
    CBHistory = check(z, "CBHistory", 8, 166, "&Historical unzoom");
    CBZoomAspect = check(z, "CBZoomAspect", 8, 188, "&Keep aspect ratio");
    CBFullRepaint = check(z, "CBFullRepaint", 8, 210, "&Full Repaint");
    // Wraps a setter into an event handler that runs only with a chart and outside of filling.
    // Without the Changing test, FormShow setting one control could write half-filled values back
    // to the zoom settings.
    auto zoom = [this](auto Apply) {
        return [this, Apply](::TObject*) {
            if (TheChart && !Changing)
                Apply(TheChart->Zoom());
        };
    };
    CBAllowZoom->OnClick = zoom([this](TDuzZoom* zm) {
        zm->Allow = CBAllowZoom->Checked();
        EnableZoomControls();
    });
    CBAnimatedZoom->OnClick = zoom([this](TDuzZoom* zm) { zm->Animated = CBAnimatedZoom->Checked(); });
    // The two number edits also need a visible form, so text changes raised while the form is
    // being built or filled don't reach the zoom settings.
    SEAniZoomSteps->OnChange = zoom([this](TDuzZoom* zm) {
        if (Showing())
            zm->AnimatedSteps = UDAniZoomSteps->Position();
    });
    EMinPix->OnChange = zoom([this](TDuzZoom* zm) {
        if (Showing())
            zm->MinimumPixels = UDMinPix->Position();
    });
    CBDir->OnChange = zoom([this](TDuzZoom* zm) { zm->Direction = TDuzZoomDirection(CBDir->ItemIndex()); });
    CBZoomMouse->OnChange = zoom([this](TDuzZoom* zm) {
        // The table follows the row order Left, Right, Middle, which isn't the order used on the
        // Mouse tab. With no row selected, ItemIndex -1 is clamped to 0 and gives the left button.
        // FormShow's buttonRow does the reverse mapping, so the two have to change together.
        static const TDuzMouseButton buttons[] = {dmbLeft, dmbRight, dmbMiddle};
        zm->MouseButton = buttons[std::clamp(CBZoomMouse->ItemIndex(), 0, 2)];
    });
    CBUpLeft->OnClick = zoom([this](TDuzZoom* zm) { zm->UpLeftZooms = CBUpLeft->Checked(); });
    CBHistory->OnClick = zoom([this](TDuzZoom* zm) { zm->SetHistory(CBHistory->Checked()); });
    CBZoomAspect->OnClick = zoom([this](TDuzZoom* zm) { zm->KeepAspectRatio = CBZoomAspect->Checked(); });
    CBFullRepaint->OnClick = zoom([this](TDuzZoom* zm) { zm->FullRepaint = CBFullRepaint->Checked(); });

    RGPanning = MakeCtl<::TRadioGroup>(this, TabScroll, "RGPanning", 8, 8, 150, 110, QStringLiteral("Allow Scroll:"));
    for (const char* item : {"&None", "&Horizontal", "&Vertical", "&Both"})
        RGPanning->Items()->Add(QString::fromLatin1(item));
    CBScrollMouse = MakeListCombo(this, TabScroll, "CBScrollMouse", 270, 12, 100, {"Left", "Right", "Middle"});
    MakeLabelFor(this, TabScroll, "", 170, 16, "&Mouse Button:", CBScrollMouse);
    CBInsideBounds = check(TabScroll, "CBInsideBounds", 170, 44, "&Inside Bounds");
    RGPanning->OnClick = [this](::TObject*) {
        if (!TheChart || Changing)
            return;
        // The row is cast straight to the enum, so the four items have to stay in the order of
        // TPanningMode. Row 0 turns scrolling off, and the mouse button choice is then disabled.
        TheChart->AllowPanning = TPanningMode(RGPanning->ItemIndex());
        CBScrollMouse->SetEnabled(RGPanning->ItemIndex() != 0);
    };
    CBScrollMouse->OnChange = [this](::TObject*) {
        static const TDuzMouseButton buttons[] = {dmbLeft, dmbRight, dmbMiddle};
        if (TheChart && !Changing)
            TheChart->ScrollMouseButton = buttons[std::clamp(CBScrollMouse->ItemIndex(), 0, 2)];
    };
    CBInsideBounds->OnClick = [this](::TObject*) {
        if (TheChart && !Changing)
            TheChart->Panning()->InsideBounds = CBInsideBounds->Checked();
    };
}

// Creates the font and palette tabs. The font list is filled when its tab is opened, while the
// palette lists are filled by FormShow.
void TFormDuzGeneral::MakeFontsAndPalette()
{
    ::TTabSheet* f = TabFonts;
    auto* top = MakeFlatPanel(this, f, "PanelFontsTop", alTop, 0, 0, 460, 32);
    CBAllFonts = MakeCtl<::TCheckBox>(this, top, "CBAllFonts", 8, 8, 90, 17, QStringLiteral("&All Fonts"));
    CBZoomText = MakeListCombo(this, top, "CBZoomText", 180, 5, 80, {"Manual", "No", "Auto"});
    MakeLabelFor(this, top, "", 104, 9, "Zoom &Text:", CBZoomText);
    UDTextSize = MakeNumberEdit(this, top, "ETextSize", "UDTextSize", 268, 5, 1, 2000, ETextSize);
    UDTextSize->SetIncrement(5);
    MakeCtl<::TLabel>(this, top, "LabelPercent", 332, 9, 12, 13, QStringLiteral("%"));
    LBFonts = MakeCtl<::TListBox>(this, f, "LBFonts", 0, 32, 150, 260);
    LBFonts->SetAlign(alLeft);
    // Sorting means that a row number says nothing about which element it shows; the handlers
    // therefore go through the object stored with the row.
    LBFonts->SetSorted(true);
    LBFonts->SetMultiSelect(true);
    PanelFont = MakeFlatPanel(this, f, "PanelFont", alClient, 150, 32, 310, 260);
    LBFonts->OnClick = [this](::TObject*) { LBFontsClick(); };
    LBFonts->OnKeyDown = [this](::TObject*, ::TKey& Key, ::TShiftState Shift) {
        // Ctrl+A selects all rows, and setting Key to 0 marks the key as handled so that the list
        // box doesn't process it as well.
        if (Key == 'A' && (Shift & ::ssCtrl)) {
            for (int row = 0; row < LBFonts->Items()->Count(); ++row)
                LBFonts->SetSelected(row, true);
            Key = 0;
        }
    };
    CBAllFonts->OnClick = [this](::TObject*) { CBAllFontsClick(); };
    CBZoomText->OnChange = [this](::TObject*) { CBZoomTextChange(); };
    ETextSize->OnChange = [this](::TObject*) {
        if (TheChart && Showing() && !Changing)
            TheChart->View3DOptions()->SetFontZoom(UDTextSize->Position());
    };

    ::TTabSheet* p = TabPalette;
    LBPalette = MakeCtl<::TListBox>(this, p, "LBPalette", 8, 24, 140, 230);
    MakeLabelFor(this, p, "", 8, 6, "Color &palette:", LBPalette);
    CBCustom = MakeCtl<::TCheckBox>(this, p, "CBCustom", 160, 6, 90, 17, QStringLiteral("&Custom"));
    LBColors = MakeCtl<::TListBox>(this, p, "LBColors", 160, 24, 90, 230);
    // The rows hold empty strings and serve only as a count. OnDrawItem takes the colour from
    // CurrentPalette at paint time, so a changed colour needs a repaint but no new item.
    LBColors->SetStyle(lbOwnerDrawFixed);
    auto button = [this, p](const char* Name, int Top, const char* Caption, const char* Hint) {
        auto* b = MakeCtl<::TSpeedButton>(this, p, Name, 256, Top, 26, 24, QString::fromLatin1(Caption));
        b->SetHint(QString::fromLatin1(Hint));
        b->SetShowHint(true);
        return b;
    };
    SBAddColor = button("SBAddColor", 24, "+", "Add Color");
    SBDeleteColor = button("SBDeleteColor", 52, "-", "Delete Color");
    SBEditColor = button("SBEditColor", 80, "...", "Change Color");
    BMoveUP = button("BMoveUP", 108, "", "");
    BMoveDown = button("BMoveDown", 136, "", "");
    SBLoad = button("SBLoad", 172, "Load", "Load palette");
    SBSave = button("SBSave", 200, "Save", "Save palette");
    SBLoad->SetWidth(50);
    SBSave->SetWidth(50);
    GBColors = MakeCtl<::TGroupBox>(this, p, "GBColors", 312, 20, 150, 170, QStringLiteral("Colors:"));
    auto bar = [this](const char* Name, int Top, const char* Caption) {
        auto* b = MakeCtl<::TScrollBar>(this, GBColors, Name, 8, Top + 16, 134, 17);
        // The bars hold offsets, not absolute values: 0 in the middle leaves the colours as they
        // are in the snapshot, and either side shifts them by up to 128.
        b->SetParams(0, -128, 128);
        MakeLabelFor(this, GBColors, "", 8, Top, Caption, b);
        b->OnChange = [this](::TObject*) { AdjustColors(); };
        return b;
    };
    SBLum = bar("SBLum", 18, "&Luminance:");
    SBHue = bar("SBHue", 66, "&Hue:");
    SBSat = bar("SBSat", 114, "&Saturation:");
    LColor = MakeCtl<::TLabel>(this, p, "LColor", 312, 200, 80, 13);
    LBPalette->OnClick = [this](::TObject*) { LBPaletteClick(); };
    CBCustom->OnClick = [this](::TObject*) { CBCustomClick(); };
    LBColors->OnClick = [this](::TObject*) { EnablePaletteButtons(); };
    LBColors->OnDblClick = [this](::TObject*) { EditColorClick(); };
    // Colours are reordered by dragging one onto another.
    LBColors->OnMouseDown = [this](::TObject*, ::TMouseButton Button, ::TShiftState, int X, int Y) {
        if (Button == mbLeft && LBColors->ItemAtPos(X, Y) >= 0)
            LBColors->BeginDrag(false);
    };
    LBColors->OnDragOver = [this](::TObject*, ::TObject* Source, int, int, ::TDragState, bool& Accept) {
        Accept = Source == LBColors && LBColors->ItemIndex() >= 0;
    };
    LBColors->OnDragDrop = [this](::TObject*, ::TObject* Source, int X, int Y) {
        // Dropping exchanges the two colours and leaves the ones between them in place. Dragging
        // row 0 onto row 3 of A B C D gives D B C A. A drop below the last row has no target and
        // is ignored.
        const int target = LBColors->ItemAtPos(X, Y);
        if (Source == LBColors && target >= 0)
            SwapColors(LBColors->ItemIndex(), target);
    };
    LBColors->OnDrawItem = [this](::TObject*, TControlCanvas* Canvas, int Index, ::TRect Rect, TOwnerDrawState) {
        const std::vector<TColor>& colours = CurrentPalette();
        // The list and the palette are changed in separate steps, so a repaint in between may ask
        // for a row the palette doesn't have.
        if (Index < 0 || Index >= int(colours.size()))
            return;
        Canvas->Brush.Color = colours[std::size_t(Index)];
        Canvas->FillRect(::TRect{Rect.Left + 2, Rect.Top + 1, Rect.Right - 2, Rect.Bottom - 1});
    };
    SBAddColor->OnClick = [this](::TObject*) { AddColorClick(); };
    SBDeleteColor->OnClick = [this](::TObject*) { DeleteColorClick(); };
    SBEditColor->OnClick = [this](::TObject*) { EditColorClick(); };
    BMoveUP->OnClick = [this](::TObject*) { MoveColor(-1); };
    BMoveDown->OnClick = [this](::TObject*) { MoveColor(1); };
    SBLoad->OnClick = [this](::TObject*) { SBLoadClick(); };
    SBSave->OnClick = [this](::TObject*) { SBSaveClick(); };
}

// --- showing ---------------------------------------------------------------------------

void TFormDuzGeneral::FormShow()
{
    BMoveUP->SetGlyphImage(DuzArrowGlyph(true));
    BMoveDown->SetGlyphImage(DuzArrowGlyph(false));
    if (TheChart) {
        // From here to the end of the method the controls mirror the chart, and the flag stops
        // their handlers from taking these settings for user input.
        Changing = true;
        RGPanning->SetItemIndex(int(TheChart->AllowPanning));
        CBInsideBounds->SetChecked(TheChart->Panning()->InsideBounds);
        CBHover->SetChecked(TheChart->Hover()->Visible());
        TDuzZoom* zoom = TheChart->Zoom();
        // The wheel has three possible targets in the chart but the page shows one. Panning is
        // looked at first, then data zoom, then chart zoom, and the first one in use decides both
        // the radio button and the Inverted box.
        if (TheChart->Panning()->MouseWheel != pmwNone) {
            RGWheelScroll->SetChecked(true);
            CBInvWheel->SetChecked(TheChart->Panning()->MouseWheel == pmwInverted);
        } else if (zoom->MouseWheel != pmwNone) {
            RGWheelData->SetChecked(true);
            CBInvWheel->SetChecked(zoom->MouseWheel == pmwInverted);
        } else if (TheChart->ZoomWheel == pmwNone) {
            RBWheelNone->SetChecked(true);
        } else {
            RGWheelChart->SetChecked(true);
            CBInvWheel->SetChecked(TheChart->ZoomWheel == pmwInverted);
        }
        CBInvWheel->SetEnabled(!RBWheelNone->Checked());
        // The three combos start as Nothing, then the zoom button and after it the scroll button
        // are marked. The order matters when both use the same button: with zoom and scroll on the
        // left one, the left combo ends up showing Scroll Axes.
        for (::TComboBox* combo : {CBLeftButton, CBMidButton, CBRightButton})
            combo->SetItemIndex(roleNothing);
        auto comboOf = [this](TDuzMouseButton Button) {
            return Button == dmbLeft ? CBLeftButton : Button == dmbRight ? CBRightButton : CBMidButton;
        };
        auto buttonRow = [](TDuzMouseButton Button) { return Button == dmbLeft ? 0 : Button == dmbRight ? 1 : 2; };
        CBAllowZoom->SetChecked(zoom->Allow);
        CBAnimatedZoom->SetChecked(zoom->Animated);
        UDAniZoomSteps->SetPosition(zoom->AnimatedSteps);
        EnableZoomControls();
        UDMinPix->SetPosition(zoom->MinimumPixels);
        CBDir->SetItemIndex(int(zoom->Direction));
        CBZoomMouse->SetItemIndex(buttonRow(zoom->MouseButton));
        CBUpLeft->SetChecked(zoom->UpLeftZooms);
        CBHistory->SetChecked(zoom->History());
        CBZoomAspect->SetChecked(zoom->KeepAspectRatio);
        // A button is stored even while its function is off, so the role is shown only if zooming
        // is allowed; the same holds below for scrolling.
        if (zoom->Allow)
            comboOf(zoom->MouseButton)->SetItemIndex(roleZoom);
        CBFullRepaint->SetChecked(zoom->FullRepaint);
        CBScrollMouse->SetItemIndex(buttonRow(TheChart->ScrollMouseButton));
        CBScrollMouse->SetEnabled(TheChart->AllowPanning != pmNone);
        if (CBScrollMouse->Enabled())
            comboOf(TheChart->ScrollMouseButton)->SetItemIndex(roleScroll);
        CBZoomText->SetItemIndex(int(TheChart->View3DOptions()->ZoomText()));
        // Called directly to enable or disable the size edit for the current mode. This handler
        // doesn't test Changing, so it also sets the mode just read from the chart once more, with
        // the same value.
        CBZoomTextChange();
        UDTextSize->SetPosition(TheChart->View3DOptions()->FontZoom());
        FillPalette();
    }
    Changing = false;
}

void TFormDuzGeneral::EnableZoomControls()
{
    // Without a chart the controls are disabled, just as when zooming isn't allowed. The Allow box
    // itself isn't in the list, since it has to stay usable to turn zooming on again.
    const bool allow = TheChart && TheChart->Zoom()->Allow;
    for (::TControl* c : std::initializer_list<::TControl*>{CBAnimatedZoom, UDAniZoomSteps, SEAniZoomSteps, EMinPix,
                                                           UDMinPix, CBDir, CBZoomMouse, CBUpLeft})
        c->SetEnabled(allow);
}

void TFormDuzGeneral::CheckMouseButton(::TComboBox* Combo)
{
    if (!TheChart || Changing)
        return;
    // The partner is the button that takes over a role pushed off the chosen one. It is the right
    // button for left and middle, and the left button for right.
    TDuzMouseButton own = dmbLeft, partner = dmbRight;
    ::TComboBox* partnerCombo = CBRightButton;
    if (Combo == CBRightButton) {
        own = dmbRight;
        partner = dmbLeft;
        partnerCombo = CBLeftButton;
    } else if (Combo == CBMidButton) {
        own = dmbMiddle;
    }
    TDuzZoom* zoom = TheChart->Zoom();
    // Setting the partner combo must not start this method again for that combo. The former value
    // is kept and restored at the end, so the method can also run inside a section that already
    // set the flag.
    const bool changing = std::exchange(Changing, true);
    switch (Combo->ItemIndex()) {
    case roleZoom:
        zoom->Allow = true;
        zoom->MouseButton = own;
        // Zoom and scroll mustn't share a button. With zoom on left and scroll on right, choosing
        // Zoom for the right button gives zoom the right one, moves scroll to the left one and
        // sets the left combo to Scroll Axes.
        if (TheChart->ScrollMouseButton == own) {
            TheChart->ScrollMouseButton = partner;
            // With scrolling off, the stored button still moves away, but the partner combo isn't
            // changed, because it would show a role that isn't active.
            if (TheChart->AllowPanning != pmNone)
                partnerCombo->SetItemIndex(roleScroll);
        }
        break;
    case roleScroll:
        // Choosing Scroll Axes also turns scrolling on when it was off, in both directions. A
        // direction already limited to horizontal or vertical is kept.
        if (TheChart->AllowPanning == pmNone)
            TheChart->AllowPanning = pmBoth;
        TheChart->ScrollMouseButton = own;
        if (zoom->MouseButton == own) {
            zoom->MouseButton = partner;
            if (zoom->Allow)
                partnerCombo->SetItemIndex(roleZoom);
        }
        break;
    default:
        // Nothing switches a function off only if this button carried it. If the middle button is
        // set to Nothing while left zooms and right scrolls, neither is touched.
        if (zoom->Allow && zoom->MouseButton == own)
            zoom->Allow = false;
        if (TheChart->ScrollMouseButton == own && TheChart->AllowPanning != pmNone)
            TheChart->AllowPanning = pmNone;
        break;
    }
    Changing = changing;
}

void TFormDuzGeneral::WheelClick(::TRadioButton* Button)
{
    if (!TheChart || Changing)
        return;
    for (::TRadioButton* rb : {RBWheelNone, RGWheelScroll, RGWheelData, RGWheelChart})
        if (rb != Button && rb->Checked())
            rb->SetChecked(false);
    // All three targets are cleared first, so that at most one of them reacts to the wheel.
    // CBInvWheelClick then sets the one whose radio button is checked; for Nothing no branch
    // applies there and all three stay off. This counts on the clicked button being checked
    // already.
    TheChart->Panning()->MouseWheel = pmwNone;
    TheChart->Zoom()->MouseWheel = pmwNone;
    TheChart->ZoomWheel = pmwNone;
    CBInvWheelClick();
}

void TFormDuzGeneral::CBInvWheelClick()
{
    if (!TheChart || Changing)
        return;
    // The direction isn't stored apart from the target: the style combines on and inverted in one
    // value, so ticking the box rewrites the style of the chosen target.
    const TMouseWheelStyle style = CBInvWheel->Checked() ? pmwInverted : pmwNormal;
    if (RGWheelScroll->Checked())
        TheChart->Panning()->MouseWheel = style;
    else if (RGWheelData->Checked())
        TheChart->Zoom()->MouseWheel = style;
    else if (RGWheelChart->Checked())
        TheChart->ZoomWheel = style;
}

void TFormDuzGeneral::PageChange()
{
    ::TTabSheet* active = PageControl1->ActivePage();
    // Runs before the chart test so that the hook comes off whenever another tab is opened. Going
    // back to the font tab doesn't set it again by itself unless the list is filled; a click on a
    // row does.
    if (active != TabFonts)
        RemoveFontHook();
    if (!TheChart)
        return;
    // The cursor editor is created once, on first use, and owned by the form. It starts with the
    // chart's current cursor, and later visits to the tab find it in place.
    if (active == TabCursor && !ICursorEdit) {
        ICursorEdit = new TMouseCursorEdit(this);
        ICursorEdit->TheCursor = TheChart->Cursor();
        ICursorEdit->OnChange = [this](::TObject*) {
            TheChart->SetCursor(ICursorEdit->TheCursor);
            TheChart->OriginalCursor = ICursorEdit->TheCursor;
        };
        AddFormTo(ICursorEdit, TabCursor);
    } else if (active == TabFonts) {
        FillFonts();
    } else if (active == TabZoom) {
        ZoomPageChange();
    }
}

void TFormDuzGeneral::ZoomPageChange()
{
    if (!TheChart)
        return;
    // An empty sheet means that its editor hasn't been inserted yet. Testing the control count
    // avoids a second editor on top of the first when the user returns to the tab.
    if (PageZoom->ActivePage() == TabZoomBorder && TabZoomBorder->ControlCount() == 0)
        TPenDialog::InsertForm(TheChart->Zoom()->Pen(), TabZoomBorder);
    else if (PageZoom->ActivePage() == TabZoomPattern && TabZoomPattern->ControlCount() == 0)
        TBrushDialog::AddDialog(TheChart->Zoom()->Brush(), TabZoomPattern);
}

void TFormDuzGeneral::CBZoomTextChange()
{
    // Row -1 would be passed on as a mode, so it is stopped here. The percentage can be edited
    // only in Manual mode.
    if (!TheChart || CBZoomText->ItemIndex() < 0)
        return;
    TheChart->View3DOptions()->SetZoomText(CBZoomText->ItemIndex());
    const bool manual = CBZoomText->ItemIndex() == int(ztManual);
    ETextSize->SetEnabled(manual);
    UDTextSize->SetEnabled(manual);
}

// --- fonts -----------------------------------------------------------------------------

void TFormDuzGeneral::GetChartObjects(TCustomChart* Chart, ::TStrings* List, bool WithFonts)
{
    auto add = [List](const QString& Text, duz::TObject* Object) {
        // Add returns the place where the text went, which in a sorted list needn't be the end.
        // The object therefore has to be attached to that returned row.
        List->SetObjectValue(List->Add(Text), ObjectToTag(Object));
    };
    add(DuzMsg_Legend, Chart->Legend());
    add(DuzMsg_LegendTitle, Chart->Legend()->Title());
    add(DuzMsg_Title, Chart->Title());
    add(DuzMsg_Foot, Chart->Foot());
    add(DuzMsg_SubTitle, Chart->SubTitle());
    add(DuzMsg_SubFoot, Chart->SubFoot());
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* series = Chart->Series(i);
        const QString name = SeriesTitleOrName(series, true);
        // With WithFonts set, a series gets its own row only if it has a font besides that of its
        // marks. The marks get their own row in any case, so their font alone would make the
        // series row a duplicate.
        if (!WithFonts || fontOfPersistent(series, series->Marks()->Font()))
            add(name, series);
        add(name + QStringLiteral(" (") + DuzMsg_Marks + QLatin1Char(')'), series->Marks());
    }
    // Tools without a font of their own are left out when only fonts are wanted. A tool without a
    // name is listed by its description.
    for (TDuzCustomTool* tool : Chart->Tools().Items()) {
        if (WithFonts && !fontOfPersistent(tool, nullptr))
            continue;
        add(tool->Name().isEmpty() ? tool->Description() : tool->Name(), tool);
    }
    // Each axis gives two rows, one for the axis, which stands for its labels, and one for its
    // title, so that the two fonts can be chosen separately.
    auto axis = [&add](const QString& Text, TChartAxis* Axis) {
        add(Text, Axis);
        add(Text + QStringLiteral(" (") + DuzMsg_AxisTitle + QLatin1Char(')'), Axis->Title());
    };
    axis(DuzMsg_LeftAxis, Chart->LeftAxis());
    axis(DuzMsg_RightAxis, Chart->RightAxis());
    axis(DuzMsg_TopAxis, Chart->TopAxis());
    axis(DuzMsg_BottomAxis, Chart->BottomAxis());
    axis(DuzMsg_DepthTopAxis, Chart->DepthTopAxis());
    axis(DuzMsg_DepthAxis, Chart->DepthAxis());
    for (int i = 0; i < Chart->CustomAxes()->Count(); ++i)
        axis(DuzTranslateString(QStringLiteral("Custom axis")) + QLatin1Char(' ') + QString::number(i),
             Chart->CustomAxes()->Get(i));
}

TDuzFont* TFormDuzGeneral::SelectedFont(duz::TObject* Object)
{
    // The order of tests decides which font a row stands for. A shape gives its own font and an
    // axis that of its labels. A series is searched without its marks' font, in line with the rows
    // GetChartObjects makes, and anything else gives the first font found. The result can be null.
    if (auto* shape = dynamic_cast<TDuzCustomShape*>(Object))
        return shape->Font();
    if (auto* axis = dynamic_cast<TChartAxis*>(Object))
        return axis->LabelsFont();
    if (auto* series = dynamic_cast<TChartSeries*>(Object))
        return fontOfPersistent(series, series->Marks()->Font());
    return fontOfPersistent(Object, nullptr);
}

void TFormDuzGeneral::FillFonts()
{
    // The list is filled once and kept, so that the selection survives a change of tabs. Elements
    // added to the chart later don't appear while it has rows.
    if (LBFonts->Items()->Count() == 0 && TheChart) {
        GetChartObjects(TheChart, LBFonts->Items(), true);
        DuzTranslateControl(LBFonts);
        const int title = LBFonts->Items()->IndexOf(DuzMsg_Title);
        // The title is preselected so that the font editor has something to show at once. Both the
        // current row and the selected state are set, as this list allows several selected rows,
        // and LBFontsClick is called to load the font without relying on a click event.
        if (title >= 0) {
            LBFonts->ClearSelection();
            LBFonts->SetItemIndex(title);
            LBFonts->SetSelected(title, true);
            LBFontsClick();
        }
    }
    if (LBFonts->CanFocus())
        LBFonts->SetFocus();
}

void TFormDuzGeneral::RemoveFontHook()
{
    // Puts back the handler that was there before the hook. It may be called at any time and
    // repeatedly: with no font hooked it only clears fields that are already empty.
    if (IFont)
        IFont->OnChange = OldChange;
    OldChange = nullptr;
    IFont = nullptr;
    IBackup.reset();
}

void TFormDuzGeneral::LBFontsClick()
{
    // The hook has to come off before OldChange is read again. If the same row were clicked twice
    // without this, OldChange would be this form's own handler, and FontChanged would call itself
    // without end.
    RemoveFontHook();
    const int row = LBFonts->ItemIndex();
    if (row < 0)
        return;
    IFont = SelectedFont(objectAt(LBFonts->Items(), row));
    if (!IFont)
        return;
    // The backup is the state against which FontChanged finds out what the user changed, so it is
    // taken before the editor gets the font.
    IBackup = std::make_unique<TDuzFont>();
    IBackup->Assign(IFont);
    if (!IFontEditor) {
        IFontEditor = new TDuzFontEditor(this);
        IFontEditor->SetAlign(alClient);
        AddFormTo(IFontEditor, PanelFont);
    }
    // The editor is loaded before the hook is set, so a change raised by filling its controls
    // isn't taken for an edit and copied to the other rows.
    IFontEditor->RefreshControls(IFont);
    OldChange = IFont->OnChange;
    IFont->OnChange = [this](duz::TObject*) { FontChanged(); };
}

void TFormDuzGeneral::FontChanged()
{
    if (!IFont)
        return;
    TDuzFont* font = IFont;
    // A font can also be changed from elsewhere while the form is hidden; such a change mustn't
    // spread to the selected rows. The hook is dropped and the former handler still gets its call.
    // It is copied first because RemoveFontHook clears OldChange.
    if (!Showing()) {
        std::function<void(duz::TObject*)> old = OldChange;
        RemoveFontHook();
        if (old)
            old(font);
        return;
    }
    for (int row = 0; row < LBFonts->Items()->Count(); ++row) {
        if (!LBFonts->Selected(row))
            continue;
        // Rows whose font can't be found are skipped, as is a row that leads to the edited font
        // itself.
        TDuzFont* other = SelectedFont(objectAt(LBFonts->Items(), row));
        if (other && other != font)
            copyChangedFont(font, IBackup.get(), other);
    }
    // The backup moves on after each change, so the next comparison finds only the next edit. If
    // the size is changed and then bold is set, the second pass copies the style alone and doesn't
    // apply the size again.
    IBackup->Assign(font);
    if (OldChange)
        OldChange(font);
}

void TFormDuzGeneral::CBAllFontsClick()
{
    if (CBAllFonts->Checked()) {
        // Selecting all rows leaves the font editor on its present font; from then on an edit
        // there goes to all listed elements. Unticking goes back to the title alone and loads its
        // font.
        for (int row = 0; row < LBFonts->Items()->Count(); ++row)
            LBFonts->SetSelected(row, true);
        return;
    }
    const int title = LBFonts->Items()->IndexOf(DuzMsg_Title);
    LBFonts->ClearSelection();
    if (title >= 0) {
        LBFonts->SetItemIndex(title);
        LBFonts->SetSelected(title, true);
        LBFontsClick();
    }
}

// --- palette ---------------------------------------------------------------------------

std::vector<TColor>& TFormDuzGeneral::CurrentPalette()
{
    // Returns a reference either to the chart's own colours or, if it has none, to the shared
    // default list. Writing through it could thus change the defaults for others, so code that
    // edits colours calls FlagCustomPalette first and then uses the chart's list directly.
    if (TheChart && !TheChart->ColorPalette().empty())
        return TheChart->ColorPalette();
    return DuzColorPalette;
}

void TFormDuzGeneral::FillPalette()
{
    LBPalette->Items()->Clear();
    LBPalette->Items()->Add(DuzMsg_Default);
    QStringList names;
    ColorPalettes().AddTo(names, false);
    for (const QString& name : names)
        LBPalette->Items()->Add(name);
    // For example, index -1 and index 0 both select row 0, index 1 selects row 2 and index 2
    // selects row 3. A custom palette, -2, selects no row.
    const int index = TheChart->ColorPaletteIndex();
    // Entry 0 is "Default": no palette (-1) and the library's own first palette (0), whose
    // colours are the default ones; the other registered palettes follow, each one place on.
    LBPalette->SetItemIndex(index == 0 ? 0 : index >= -1 ? index + 1 : -1);
    FillColors();
    CheckCustomPalette();
}

void TFormDuzGeneral::FillColors()
{
    // Clearing the list loses the selection, so the row is kept and limited to the new length: row
    // 5 becomes row 3 when only four colours are left, and -1 stays -1.
    const int row = LBColors->ItemIndex();
    LBColors->Items()->Clear();
    for (std::size_t i = 0; i < CurrentPalette().size(); ++i)
        LBColors->Items()->Add(QString());
    LBColors->SetItemIndex(std::min(row, LBColors->Items()->Count() - 1));
    EnablePaletteButtons();
}

void TFormDuzGeneral::CheckCustomPalette()
{
    if (!TheChart)
        return;
    // Index -2 stands for a custom palette throughout this form. The Custom box, the palette list
    // and the colour bars are set from it, so the chart's index has to be set before this is
    // called.
    const bool custom = TheChart->ColorPaletteIndex() == -2;
    const bool changing = std::exchange(Changing, true);
    CBCustom->SetChecked(custom);
    LBPalette->SetEnabled(!custom);
    GBColors->SetEnabled(custom);
    // Setting the bars back to 0 must not run AdjustColors, which would compute colours from a
    // snapshot that isn't up to date yet. Changing does the same for the Custom box.
    FAdjusting = true;
    for (::TScrollBar* bar : {SBLum, SBHue, SBSat}) {
        bar->SetEnabled(custom);
        bar->SetPosition(0);
    }
    FAdjusting = false;
    Changing = changing;
    // Taken while the bars stand at 0, so that position 0 means exactly the present colours.
    if (custom)
        ISaved = CurrentPalette();
    EnablePaletteButtons();
}

void TFormDuzGeneral::FlagCustomPalette()
{
    // Does nothing when the palette is custom already, so the editing methods can call it each
    // time without resetting the colour bars.
    if (!TheChart || TheChart->ColorPaletteIndex() == -2)
        return;
    // SwapColors and EditColorClick index the chart's own list right after this, so they count on
    // the chart holding the colours shown so far once the index is -2.
    TheChart->SetColorPaletteIndex(-2);
    CheckCustomPalette();
}

void TFormDuzGeneral::PaletteChanged()
{
    // The snapshot has to follow each edit, otherwise the next move of a colour bar would compute
    // from the old colours and undo the edit. AdjustColors doesn't come through here for that
    // reason.
    ISaved = CurrentPalette();
    if (TheChart) {
        TheChart->ColorPaletteChanged();
        TheChart->Invalidate();
    }
}

void TFormDuzGeneral::EnablePaletteButtons()
{
    const int row = LBColors->ItemIndex();
    const int count = LBColors->Items()->Count();
    const bool custom = TheChart && TheChart->ColorPaletteIndex() == -2;
    // Delete and Edit need only a selected row, since they turn the palette into a custom one
    // themselves. The move buttons work only once it is custom, and not past either end of the
    // list.
    SBDeleteColor->SetEnabled(row >= 0);
    SBEditColor->SetEnabled(row >= 0);
    BMoveUP->SetEnabled(custom && row > 0);
    BMoveDown->SetEnabled(custom && row >= 0 && row < count - 1);
    const std::vector<TColor>& colours = CurrentPalette();
    // Only the low 24 bits are shown, as six hex digits padded with zeros: the value 0xABC appears
    // as 000ABC. With no valid row the caption is empty.
    LColor->SetCaption(row >= 0 && row < int(colours.size())
                           ? QStringLiteral("%1").arg(colours[std::size_t(row)] & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper()
                           : QString());
}

void TFormDuzGeneral::LBPaletteClick()
{
    if (!TheChart || Changing)
        return;
    // Undoes the shift made in FillPalette: row 0, Default, gives -1, row 1 gives palette 0, row 2
    // gives palette 1.
    TheChart->SetColorPaletteIndex(LBPalette->ItemIndex() - 1);
    FillColors();
    TheChart->Invalidate();
}

void TFormDuzGeneral::CBCustomClick()
{
    if (!TheChart || Changing)
        return;
    if (CBCustom->Checked()) {
        FlagCustomPalette();
    } else {
        const int row = LBPalette->ItemIndex();
        // Going back from custom takes up the palette still selected in the list, or Default if no
        // row is selected, as when the form was opened with a custom palette. The index is set
        // first because CheckCustomPalette reads it.
        TheChart->SetColorPaletteIndex(row >= 0 ? row - 1 : -1);
        if (row < 0)
            LBPalette->SetItemIndex(0);
        TheChart->Invalidate();
        CheckCustomPalette();
    }
    FillColors();
}

void TFormDuzGeneral::AddColorClick()
{
    TColor colour = 0xFFFFFF;
    // The dialog comes before any change, so cancelling leaves a standard palette as it was. It
    // starts from white.
    if (!TheChart || !EditColorDialog(nullptr, colour))
        return;
    FlagCustomPalette();
    TheChart->ColorPalette().push_back(colour);
    LBColors->Items()->Add(QString());
    LBColors->SetItemIndex(LBColors->Items()->Count() - 1);
    PaletteChanged();
    EnablePaletteButtons();
}

void TFormDuzGeneral::DeleteColorClick()
{
    const int row = LBColors->ItemIndex();
    if (!TheChart || row < 0)
        return;
    // The switch to custom comes before the chart's list is fetched and edited, so the colour is
    // removed from the chart's own palette and not from a standard one.
    FlagCustomPalette();
    std::vector<TColor>& colours = TheChart->ColorPalette();
    if (row < int(colours.size()))
        colours.erase(colours.begin() + row);
    LBColors->Items()->Delete(row);
    // The selection stays on the same row, which now holds the next colour, so several can be
    // deleted in turn. After the last row it moves up by one, and with an empty list it becomes
    // -1.
    LBColors->SetItemIndex(std::min(row, LBColors->Items()->Count() - 1));
    PaletteChanged();
    EnablePaletteButtons();
}

void TFormDuzGeneral::EditColorClick()
{
    const int row = LBColors->ItemIndex();
    if (!TheChart || row < 0 || row >= int(CurrentPalette().size()))
        return;
    // The dialog works on a copy, and the palette is made custom only after OK.
    TColor colour = CurrentPalette()[std::size_t(row)];
    if (!EditColorDialog(nullptr, colour))
        return;
    FlagCustomPalette();
    TheChart->ColorPalette()[std::size_t(row)] = colour;
    EnablePaletteButtons();
    LBColors->Invalidate();
    PaletteChanged();
}

void TFormDuzGeneral::SwapColors(int From, int To)
{
    std::vector<TColor>& colours = CurrentPalette();
    // Checked before the switch to custom, so a move beyond the ends changes nothing. MoveColor
    // relies on this: row 0 moved up gives To = -1.
    if (From < 0 || To < 0 || From >= int(colours.size()) || To >= int(colours.size()))
        return;
    FlagCustomPalette();
    // Fetched anew, since the reference above may belong to the shared default list, which mustn't
    // be changed.
    std::vector<TColor>& own = TheChart->ColorPalette();
    std::swap(own[std::size_t(From)], own[std::size_t(To)]);
    // The selection follows the moved colour, so that pressing a move button again carries the
    // same colour further.
    LBColors->SetItemIndex(To);
    PaletteChanged();
    EnablePaletteButtons();
    LBColors->Invalidate();
}

void TFormDuzGeneral::MoveColor(int Delta)
{
    const int row = LBColors->ItemIndex();
    if (row >= 0)
        SwapColors(row, row + Delta);
}

void TFormDuzGeneral::AdjustColors()
{
    // The bars act on a custom palette only, and not while CheckCustomPalette is setting them back
    // to 0.
    if (FAdjusting || !TheChart || TheChart->ColorPaletteIndex() != -2)
        return;
    std::vector<TColor>& colours = TheChart->ColorPalette();
    // The snapshot and the palette may differ in length if the colours were changed elsewhere, so
    // only the part they share is adjusted.
    const std::size_t count = std::min(colours.size(), ISaved.size());
    // The conversion is not exact: at zero the snapshot itself comes back.
    const bool zero = SBHue->Position() == 0 && SBLum->Position() == 0 && SBSat->Position() == 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (zero) {
            colours[i] = ISaved[i];
            continue;
        }
        std::uint16_t h = 0, l = 0, s = 0;
        ColorToHLS(ISaved[i], h, l, s);
        // Offsets are added to the snapshot and not to the present colours, so moving a bar back
        // and forth doesn't add up. Sums are cut off at 0 and 240 and don't wrap round: a hue of
        // 230 with the bar at 20 gives 240, not 10.
        const int hue = std::clamp(int(h) + SBHue->Position(), 0, 240);
        const int lum = std::clamp(int(l) + SBLum->Position(), 0, 240);
        const int sat = std::clamp(int(s) + SBSat->Position(), 0, 240);
        colours[i] = HLSToColor(std::uint16_t(hue), std::uint16_t(lum), std::uint16_t(sat));
    }
    LBColors->Invalidate();
    EnablePaletteButtons();
    // The chart is told directly instead of through PaletteChanged, which would make the shifted
    // colours the new snapshot and add the bar's offset again on its next move.
    TheChart->ColorPaletteChanged();
    TheChart->Invalidate();
}

void TFormDuzGeneral::SavePalette(const QString& FileName)
{
    // Saves the colours in use, which are the defaults when the chart has no palette of its own.
    // Failure is reported by an exception carrying the writer's error text.
    const std::vector<TColor> colours = CurrentPalette();
    QString error;
    const bool saved = SafeSave::Write(
        FileName,
        [&colours](QIODevice& file) {
            QTextStream out(&file);
            // One colour per line, as a dollar sign and eight hex digits: 255 is written as
            // $000000ff. The cast to unsigned keeps a negative value within eight digits, so -1
            // becomes $ffffffff.
            for (TColor colour : colours)
                out << QStringLiteral("$%1").arg(quint32(colour), 8, 16, QLatin1Char('0')) << '\n';
            // The stream buffers its text, so a failed write may show in the status only after the
            // flush.
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        &error);
    if (!saved)
        throw std::runtime_error(error.toStdString());
}

void TFormDuzGeneral::LoadPalette(const QString& FileName)
{
    QFile file(FileName);
    // The file is opened before the palette is touched, so a missing or unreadable file leaves the
    // chart as it was. The caller has to make sure that there is a chart.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\"").arg(FileName).toStdString());
    FlagCustomPalette();
    std::vector<TColor>& colours = TheChart->ColorPalette();
    colours.clear();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        bool ok = false;
        // A line starting with a dollar sign is read as hex, any other as decimal, after blank
        // lines and those starting with // have been skipped. The value is read in 64 bits so that
        // the range check can accept signed and unsigned 32-bit values alike: both -1 and
        // $ffffffff pass.
        const qlonglong value = line.startsWith(QLatin1Char('$')) ? line.mid(1).toLongLong(&ok, 16) : line.toLongLong(&ok, 10);
        // The colours read so far stay; the list is left as it was.
        if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<quint32>::max())
            throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(line).toStdString());
        colours.push_back(TColor(value));
    }
    FillColors();
    // The bars must start from the loaded colours, and automatic series take them on.
    PaletteChanged();
}

void TFormDuzGeneral::SBLoadClick()
{
    if (!TheChart)
        return;
    Dialogs::FileRequest request;
    request.title = DuzTranslateString(QStringLiteral("Load color palette"));
    request.filter = DuzTranslateString(QStringLiteral("Color palette files|*.txt"));
    request.defaultExt = QStringLiteral("txt");
    request.fileMustExist = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted)
        return;
    // LoadPalette reports a missing file or a bad line by throwing; the exception is turned into a
    // message box here so that it doesn't leave the click handler.
    try {
        LoadPalette(answer.fileName);
    } catch (const std::exception& e) {
        Dialogs::MessageDlg(QString(), QString::fromStdString(e.what()), Dialogs::mtError, Dialogs::mbOKOnly, mrOk);
    }
}

void TFormDuzGeneral::SBSaveClick()
{
    // Saving needs no chart, unlike loading, because CurrentPalette then gives the default
    // colours.
    Dialogs::FileRequest request;
    request.save = true;
    request.title = DuzTranslateString(QStringLiteral("Save color palette"));
    request.filter = DuzTranslateString(QStringLiteral("Color Palette files|*.txt"));
    request.defaultExt = QStringLiteral("txt");
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted)
        return;
    try {
        SavePalette(answer.fileName);
    } catch (const std::exception& e) {
        Dialogs::MessageDlg(QString(), QString::fromStdString(e.what()), Dialogs::mtError, Dialogs::mbOKOnly, mrOk);
    }
}

}  // namespace duz

/*
 * Builds a three-tab form that edits the projection of a chart panel, applies preset views to it
 * and swaps the canvas it draws with. The constructor creates the controls and wires their events;
 * when the form is shown, RefreshOptions finds the panel through the form's tag and loads its
 * values. User changes go straight to the panel, and the Changing and CreatingViews flags keep
 * values loaded by code from being written back. CheckControls then works out which controls make
 * sense for the panel's canvas and series. The Views and Render tabs are filled when they are
 * opened. A small registry at the end maps a chart class name to the name of a form class.
 */
#include "chart/editors/pages/Page3D.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/GDIPlusEditor.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/Walls.h"
#include "chart/series/PieSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QHash>

namespace duz {

namespace {
// Just the starting range of the offset bars, in both directions. SetOffsetBar widens it when a
// panel holds a larger offset.
constexpr int kOffsetLimit = 1500;

// One preset of the Views tab.
struct TPresetView {
    // Points at the message variable instead of copying it, so the title is whatever text the
    // variable holds when ShowViews builds the cell.
    const QString* Title;
    bool View3D;
    bool Orthogonal;
    int OrthoAngle;
    int Rotation;
    int Elevation;
    // Extra setup for the walls and axes, run after the projection is set. It must not be null,
    // because ShowViews calls it without a test.
    void (*Walls)(TCustomChart* Chart);
};

// Fills the Walls slot of presets that need no extra setup.
void noWalls(TCustomChart*) {}

const TPresetView* presetViews()
{
    // The order and the count matter: ShowViews loops over exactly 9 entries to fill a 3 by 3
    // grid, and overwrites the projection of entry 0 with the panel's own.
    static const TPresetView views[9] = {
        {&DuzMsg_Default, false, false, 45, 345, 345, noWalls},
        {&DuzMsg_View2D, false, false, 45, 345, 345, noWalls},
        {&DuzMsg_ViewOrthoRight, true, true, 45, 345, 360, noWalls},
        {&DuzMsg_ViewOrthoLeft, true, true, 135, 345, 360,
         [](TCustomChart* c) {
             c->LeftWall()->SetVisible(false);
             c->RightWall()->SetVisible(true);
             // ShowViews has already put the series of a 3D preset on both vertical axes. This
             // moves them to the right axis alone, to go with the hidden left wall.
             for (int i = 0; i < c->SeriesCount(); ++i)
                 c->Series(i)->SetVertAxis(aRightAxis);
             c->RightAxis()->SetZPosition(0);
         }},
        {&DuzMsg_View3DFront, true, false, 45, 360, 360,
         [](TCustomChart* c) {
             c->LeftWall()->SetVisible(true);
             c->RightWall()->SetVisible(true);
             c->RightAxis()->SetZPosition(0);
         }},
        {&DuzMsg_View3DRight, true, false, 45, 300, 360,
         [](TCustomChart* c) {
             c->LeftWall()->SetVisible(true);
             c->RightWall()->SetVisible(false);
             c->RightAxis()->SetZPosition(100);
         }},
        {&DuzMsg_View3DLeft, true, false, 45, 45, 360,
         [](TCustomChart* c) {
             c->LeftWall()->SetVisible(false);
             c->RightWall()->SetVisible(true);
             c->RightAxis()->SetZPosition(0);
             c->LeftAxis()->SetZPosition(100);
         }},
        {&DuzMsg_Top, true, false, 45, 0, 270, noWalls},
        {&DuzMsg_Back, true, false, 45, 180, 360, noWalls},
    };
    return views;
}

::TTrackBar* barRow(::TForm* Form, ::TWinControl* Parent, int Top, const char* LabelName, const QString& Caption,
                    const char* BarName, const char* ValueName, ::TLabel*& CaptionLabel, ::TLabel*& Value)
{
    // The labels sit 8 pixels below the top of the row so that 13-pixel text is centred on the
    // 28-pixel bar: (28 - 13) / 2 is 7.5.
    CaptionLabel = MakeCtl<::TLabel>(Form, Parent, LabelName, 8, Top + 8, 92, 13, Caption);
    auto* bar = MakeCtl<::TTrackBar>(Form, Parent, BarName, 100, Top, 200, 28);
    Value = MakeCtl<::TLabel>(Form, Parent, ValueName, 306, Top + 8, 48, 13);
    // Lets the accelerator letter in the caption move the focus to the bar.
    CaptionLabel->SetFocusControl(bar);
    return bar;
}

QString percent(int Value)
{
    return QString::number(Value) + QLatin1Char('%');
}
}  // namespace

// Creates the controls with neutral values and does not touch a panel. Events of the option
// controls are wired after their ranges and positions are set, so this setup does not run the
// handlers.
TFormDuz3D::TFormDuz3D(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FormDuz3D"));
    PageControl1 = MakeEditorPages(this, 410, 320);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabViews = MakeSheet(this, PageControl1, "TabViews", "Views");
    TabRender = MakeSheet(this, PageControl1, "TabRender", "Render");
    PageControl1->SetActivePage(TabOptions);
    PageControl1->OnChange = [this](::TObject*) { PageControlChange(); };

    CBView3d = MakeCtl<::TCheckBox>(this, TabOptions, "CBView3d", 8, 8, 120, 17, QStringLiteral("&3 Dimensions"));
    CBOrthogonal = MakeCtl<::TCheckBox>(this, TabOptions, "CBOrthogonal", 8, 30, 110, 17, QStringLiteral("&Orthogonal"));
    LabelOrthoAngle = MakeCtl<::TLabel>(this, TabOptions, "LabelOrthoAngle", 130, 32, 50, 13, QStringLiteral("&Angle:"));
    EOrthoAngle = MakeCtl<::TEdit>(this, TabOptions, "EOrthoAngle", 184, 28, 40, 21);
    UDOrthoAngle = MakeCtl<::TUpDown>(this, TabOptions, "UDOrthoAngle", 224, 28, 17, 21);
    UDOrthoAngle->SetMax(180);
    // The maximum and the associated edit are set before the position, so that 45 lies inside the
    // range and shows up in the edit.
    UDOrthoAngle->SetIncrement(5);
    UDOrthoAngle->SetAssociate(EOrthoAngle);
    UDOrthoAngle->SetPosition(45);
    LabelOrthoAngle->SetFocusControl(EOrthoAngle);
    LabelZoomText = MakeCtl<::TLabel>(this, TabOptions, "LabelZoomText", 8, 58, 70, 13, QStringLiteral("Zoom &Text:"));
    // The order of the items is part of the logic: the item index is passed to SetZoomText as it
    // is and compared with ztManual.
    CBZoomText = MakeListCombo(this, TabOptions, "CBZoomText", 84, 54, 80, {"Manual", "No", "Auto"});
    LabelZoomText->SetFocusControl(CBZoomText);
    ETextSize = MakeCtl<::TEdit>(this, TabOptions, "ETextSize", 172, 54, 44, 21);
    UDTextSize = MakeCtl<::TUpDown>(this, TabOptions, "UDTextSize", 216, 54, 17, 21);
    UDTextSize->SetMin(1);
    UDTextSize->SetMax(2000);
    UDTextSize->SetIncrement(5);
    UDTextSize->SetAssociate(ETextSize);
    UDTextSize->SetPosition(100);
    LTextSize = MakeCtl<::TLabel>(this, TabOptions, "LTextSize", 238, 58, 16, 13, QStringLiteral("%"));
    CBClipPoints = MakeCtl<::TCheckBox>(this, TabOptions, "CBClipPoints", 8, 84, 120, 17, QStringLiteral("&Clip Points"));
    TB3D = MakeCtl<::TTrackBar>(this, TabOptions, "TB3D", 360, 8, 30, 100);
    TB3D->SetOrientation(trVertical);
    TB3D->SetMin(1);
    TB3D->SetMax(100);
    TB3D->SetFrequency(10);

    SBZoom = barRow(this, TabOptions, 110, "LabelZoom", QStringLiteral("&Zoom:"), "SBZoom", "LZoom", LabelZoom, LZoom);
    SBZoom->SetMin(1);
    SBZoom->SetMax(500);
    SBZoom->SetPosition(100);
    SBZoom->SetFrequency(25);
    SBRotation = barRow(this, TabOptions, 138, "LabelRotation", QStringLiteral("&Rotation:"), "SBRotation", "LRotation",
                        LabelRotation, LRotation);
    SBRotation->SetMax(360);
    SBElevation = barRow(this, TabOptions, 166, "LabelElevation", QStringLiteral("E&levation:"), "SBElevation",
                         "LElevation", LabelElevation, LElevation);
    // This range suits a canvas with limited rotation. RefreshOptions lowers the minimum to 0 when
    // the canvas can turn fully.
    SBElevation->SetMin(270);
    SBElevation->SetMax(360);
    SBHOffset = barRow(this, TabOptions, 194, "LabelHOffset", QStringLiteral("&Horiz. Offset:"), "SBHOffset",
                       "LHOffset", LabelHOffset, LHOffset);
    SBVOffset = barRow(this, TabOptions, 222, "LabelVOffset", QStringLiteral("&Vert. Offset:"), "SBVOffset", "LVOffset",
                       LabelVOffset, LVOffset);
    for (::TTrackBar* bar : {SBHOffset, SBVOffset}) {
        bar->SetMin(-kOffsetLimit);
        bar->SetMax(kOffsetLimit);
        bar->SetFrequency(150);
    }
    SBPerspec = barRow(this, TabOptions, 250, "LabelPerspec", QStringLiteral("&Perspective:"), "SBPerspec", "LPerspec",
                       LabelPerspec, LPerspec);
    SBPerspec->SetMax(100);
    SBPerspec->SetFrequency(10);

    CBView3d->OnClick = [this](::TObject*) { CBView3dClick(); };
    CBOrthogonal->OnClick = [this](::TObject*) { CBOrthogonalClick(); };
    SBZoom->OnChange = [this](::TObject*) { SBZoomChange(); };
    SBRotation->OnChange = [this](::TObject*) { SBRotationChange(); };
    SBElevation->OnChange = [this](::TObject*) { SBElevationChange(); };
    SBHOffset->OnChange = [this](::TObject*) { SBHOffsetChange(); };
    SBVOffset->OnChange = [this](::TObject*) { SBVOffsetChange(); };
    SBPerspec->OnChange = [this](::TObject*) { SBPerspecChange(); };
    // The event of the edit is used, not that of the up-down, so typed text and arrow clicks both
    // arrive here. The handler then reads the number from the up-down.
    EOrthoAngle->OnChange = [this](::TObject*) { UDOrthoAngleChange(); };
    CBZoomText->OnChange = [this](::TObject*) { CBZoomTextChange(); };
    ETextSize->OnChange = [this](::TObject*) { UDTextSizeChange(); };
    TB3D->OnChange = [this](::TObject*) { TB3DChange(); };
    CBClipPoints->OnClick = [this](::TObject*) { CBClipPointsClick(); };

    Views = MakeCtl<TChartGalleryPanel>(this, TabViews, "Views", 0, 0, 400, 290);
    Views->SetAlign(alClient);
    Views->OnChangeChart = [this](::TObject*) { ViewsChange(); };

    LBRender = MakeCtl<::TListBox>(this, TabRender, "LBRender", 8, 8, 120, 120);
    LBRender->OnClick = [this](::TObject*) { LBRenderClick(); };
    PanelRender = MakeCtl<::TPanel>(this, TabRender, "PanelRender", 136, 8, 264, 270);
    PanelRender->SetBevelOuter(::bvNone);
    PanelGDI = MakeCtl<::TPanel>(this, PanelRender, "PanelGDI", 0, 0, 264, 80);
    PanelGDI->SetBevelOuter(::bvNone);
    CBBuffered = MakeCtl<::TCheckBox>(this, PanelGDI, "CBBuffered", 8, 8, 150, 17, QStringLiteral("&Buffered display"));
    LabelTextQuality =
        MakeCtl<::TLabel>(this, PanelGDI, "LabelTextQuality", 8, 40, 80, 13, QStringLiteral("&Text Quality:"));
    // The order must match the qualities table in CBTextQualityChange and the switch in
    // ShowCanvasEditor.
    CBTextQuality = MakeListCombo(this, PanelGDI, "CBTextQuality", 92, 36, 110, {"Best", "Default", "ClearType", "Normal"});
    LabelTextQuality->SetFocusControl(CBTextQuality);
    CBBuffered->OnClick = [this](::TObject*) { CBBufferedClick(); };
    CBTextQuality->OnChange = [this](::TObject*) { CBTextQualityChange(); };

    // Values are loaded each time the form is shown, not here, because the panel is looked up
    // through the form's tag, which can be set after construction.
    OnShow = [this](::TObject*) { RefreshOptions(); };
}

void TFormDuz3D::SetOffsetBar(::TTrackBar* Bar, int Offset)
{
    // A bar cannot show a position outside its range, so the range grows first, with half as much
    // again to spare. An offset of 2000 exceeds 1500 and gives -3000 to 3000; an offset of 30000
    // would give 45000 and is held at 32767. The range is not narrowed again for a smaller offset.
    if (std::abs(Offset) > Bar->Max()) {
        const int limit = std::min(32767, int(std::nearbyint(1.5 * std::abs(Offset))));
        Bar->SetMax(limit);
        Bar->SetMin(-limit);
    }
    Bar->SetPosition(Offset);
}

void TFormDuz3D::RefreshOptions()
{
    // The panel is looked up once and then kept. Without one the form stays as it is and the
    // handlers change nothing.
    if (!ThePanel)
        ThePanel = TagObject<TCustomDuzPanel>(this);
    if (!ThePanel)
        return;
    // Setting a control raises its change event. The flag stops those handlers from writing
    // half-loaded values back to the panel.
    Changing = true;
    TView3DOptions* options = ThePanel->View3DOptions();
    CBView3d->SetChecked(ThePanel->View3D());
    auto* axisPanel = dynamic_cast<TCustomAxisPanel*>(ThePanel);
    // Depth and point clipping belong to panels with axes, so both controls are hidden for a plain
    // panel.
    TB3D->SetVisible(axisPanel != nullptr);
    CBClipPoints->SetVisible(axisPanel != nullptr);
    if (axisPanel) {
        TB3D->SetPosition(axisPanel->Chart3DPercent());
        CBClipPoints->SetChecked(axisPanel->ClipPoints);
    }
    // A panel without a canvas counts as limited.
    const bool fullRotation = ThePanel->Canvas() && ThePanel->Canvas()->SupportsFullRotation();
    SBRotation->SetFrequency(fullRotation ? 20 : 45);
    // The range has to be right before the position is set below, or an elevation such as 100
    // would be cut to 270 on a canvas that supports it.
    SBElevation->SetMin(fullRotation ? 0 : 270);
    SBElevation->SetFrequency(fullRotation ? 20 : 10);
    SBRotation->SetMin(0);
    SBZoom->SetPosition(options->Zoom());
    // The captions are taken from the options and not from the bars, so they show the real value
    // even when a bar does not raise a change event or cannot reach it.
    LZoom->SetCaption(percent(options->Zoom()));
    CBOrthogonal->SetChecked(options->Orthogonal());
    SBRotation->SetPosition(options->Rotation());
    LRotation->SetCaption(QString::number(options->Rotation()));
    SBElevation->SetPosition(options->Elevation());
    LElevation->SetCaption(QString::number(options->Elevation()));
    SetOffsetBar(SBHOffset, options->HorizOffset());
    LHOffset->SetCaption(QString::number(options->HorizOffset()));
    SetOffsetBar(SBVOffset, options->VertOffset());
    LVOffset->SetCaption(QString::number(options->VertOffset()));
    CBZoomText->SetItemIndex(options->ZoomText());
    // The text size applies to manual text zoom, so its edit and arrows are disabled in the other
    // modes.
    ETextSize->SetEnabled(options->ZoomText() == ztManual);
    UDTextSize->SetEnabled(options->ZoomText() == ztManual);
    SBPerspec->SetPosition(options->Perspective());
    LPerspec->SetCaption(QString::number(options->Perspective()));
    UDOrthoAngle->SetPosition(options->OrthoAngle());
    UDTextSize->SetPosition(options->FontZoom());
    // From here on, changes count as the user's. CheckControls can follow safely after the reset
    // because it adjusts availability and not the projection values.
    Changing = false;
    CheckControls();
}

void TFormDuz3D::CheckControls()
{
    if (!ThePanel)
        ThePanel = TagObject<TCustomDuzPanel>(this);
    if (!ThePanel)
        return;
    const bool fullRotation = ThePanel->Canvas() && ThePanel->Canvas()->SupportsFullRotation();
    auto* chart = dynamic_cast<TCustomChart*>(ThePanel);
    // Rotation is refused in one case: the canvas is limited and the chart's GetASeries returns a
    // pie. A panel that is not a chart passes.
    AllowRotation = fullRotation || !chart || !dynamic_cast<TPieSeries*>(chart->GetASeries());
    if (ResetTab3D)
        PageControl1->SetActivePage(TabOptions);
    const bool is3D = ThePanel->View3D();
    // Must come before the rotation test below, which reads this enabled state back.
    CBOrthogonal->SetEnabled(is3D && AllowRotation);
    // A pie on a canvas that cannot turn every way does not rotate, but it may still tilt.
    const bool elevation = is3D && !(ThePanel->View3DOptions()->Orthogonal() && !fullRotation);
    for (::TControl* c : std::initializer_list<::TControl*>{SBElevation, LabelElevation, LElevation})
        c->SetEnabled(elevation);
    const bool rotation = elevation && CBOrthogonal->Enabled();
    for (::TControl* c : std::initializer_list<::TControl*>{SBRotation, LabelRotation, LRotation})
        c->SetEnabled(rotation);
    // Follows whether the orthogonal box is available, not whether it is checked, so the angle can
    // be set beforehand.
    EOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
    UDOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
    TB3D->SetEnabled(is3D);
}

void TFormDuz3D::PageControlChange()
{
    ::TTabSheet* active = PageControl1->ActivePage();
    // Returning to the options tab reloads it, since picking a preset on the Views tab may have
    // changed the projection meanwhile.
    if (active == TabViews)
        ShowViews();
    else if (active == TabRender)
        ShowRender();
    else
        RefreshOptions();
}

// --- options ----------------------------------------------------------------------------

void TFormDuz3D::CBView3dClick()
{
    if (Changing || !ThePanel)
        return;
    ThePanel->SetView3D(CBView3d->Checked());
    // Turning 3D on or off changes which of the other controls apply.
    CheckControls();
}

void TFormDuz3D::CBOrthogonalClick()
{
    if (Changing || !ThePanel)
        return;
    ThePanel->View3DOptions()->SetOrthogonal(CBOrthogonal->Checked());
    // On a limited canvas, orthogonal mode switches off both elevation and rotation, so the
    // controls are checked again.
    CheckControls();
}

void TFormDuz3D::SBZoomChange()
{
    if (!Changing && ThePanel)
        ThePanel->View3DOptions()->SetZoom(SBZoom->Position());
    // The caption follows the bar even while values are being loaded; just the write to the panel
    // is held back.
    LZoom->SetCaption(percent(SBZoom->Position()));
}

void TFormDuz3D::SBRotationChange()
{
    if (!Changing && ThePanel && ThePanel->View3DOptions())
        ThePanel->View3DOptions()->SetRotation(SBRotation->Position());
    LRotation->SetCaption(QString::number(SBRotation->Position()));
}

void TFormDuz3D::SBElevationChange()
{
    if (!Changing && ThePanel && ThePanel->View3DOptions())
        ThePanel->View3DOptions()->SetElevation(SBElevation->Position());
    LElevation->SetCaption(QString::number(SBElevation->Position()));
}

void TFormDuz3D::SBHOffsetChange()
{
    if (!Changing && ThePanel)
        ThePanel->View3DOptions()->SetHorizOffset(SBHOffset->Position());
    LHOffset->SetCaption(QString::number(SBHOffset->Position()));
}

void TFormDuz3D::SBVOffsetChange()
{
    if (!Changing && ThePanel)
        ThePanel->View3DOptions()->SetVertOffset(SBVOffset->Position());
    LVOffset->SetCaption(QString::number(SBVOffset->Position()));
}

void TFormDuz3D::SBPerspecChange()
{
    if (!Changing && ThePanel)
        ThePanel->View3DOptions()->SetPerspective(SBPerspec->Position());
    LPerspec->SetCaption(QString::number(SBPerspec->Position()));
}

void TFormDuz3D::UDOrthoAngleChange()
{
    // Also ignores changes raised before the form is on screen, so the initial 45 in the edit
    // cannot replace the panel's own angle.
    if (Showing() && !Changing && ThePanel)
        ThePanel->View3DOptions()->SetOrthoAngle(UDOrthoAngle->Position());
}

void TFormDuz3D::CBZoomTextChange()
{
    // An index below zero means nothing is selected, and it must not reach the panel as a mode.
    if (Changing || !ThePanel || CBZoomText->ItemIndex() < 0)
        return;
    ThePanel->View3DOptions()->SetZoomText(CBZoomText->ItemIndex());
    const bool manual = CBZoomText->ItemIndex() == ztManual;
    ETextSize->SetEnabled(manual);
    UDTextSize->SetEnabled(manual);
}

void TFormDuz3D::UDTextSizeChange()
{
    if (Showing() && !Changing && ThePanel)
        ThePanel->View3DOptions()->SetFontZoom(UDTextSize->Position());
}

void TFormDuz3D::TB3DChange()
{
    if (!Showing() || Changing)
        return;
    // The cast gives null for a missing panel as well as for one without axes, so no separate test
    // is needed.
    if (auto* axisPanel = dynamic_cast<TCustomAxisPanel*>(ThePanel))
        axisPanel->Set3DPercent(TB3D->Position());
}

void TFormDuz3D::CBClipPointsClick()
{
    // Compares the values instead of testing Changing. While options are loaded the box is set
    // from this same field, so the two agree and nothing is redrawn.
    if (auto* axisPanel = dynamic_cast<TCustomAxisPanel*>(ThePanel); axisPanel && axisPanel->ClipPoints != CBClipPoints->Checked()) {
        axisPanel->ClipPoints = CBClipPoints->Checked();
        axisPanel->Invalidate();
    }
}

// --- views ------------------------------------------------------------------------------

void TFormDuz3D::ShowViews()
{
    if (!ThePanel)
        return;
    // The nine cells are built the first time the tab is opened and reused after that.
    if (Views->ChartCount() == 0) {
        // Blocks ViewsChange, so a selection made while the gallery is being filled is not copied
        // to the panel.
        CreatingViews = true;
        Views->ICreating = true;
        // The samples are drawn with the same kind of canvas as the panel.
        if (ThePanel->Canvas())
            Views->CanvasClass = ThePanel->Canvas()->ClassName();
        Views->SetSmooth(false);
        Views->DisplaySub = false;
        Views->FocusRotation = false;
        Views->SetNumCols(3);
        Views->SetNumRows(3);
        // The class is looked up by name and may not be found; the cells are then built without
        // adding a series.
        const TClassInfo* fastLine = FindClass(QStringLiteral("TFastLineSeries"));
        const TPresetView* views = presetViews();
        for (int i = 0; i < 9; ++i) {
            const TPresetView& view = views[i];
            auto cell = std::make_unique<TGalleryChart>();
            // Holds back repainting until the cell is fully set up; it is turned on again at the
            // end of the loop body.
            cell->AutoRepaint = false;
            if (fastLine)
                CreateNewSeries(cell.get(), cell.get(), *fastLine);
            // The gallery gives every cell its own 3D look: the view's settings come after.
            TGalleryChart* chart = Views->FinishAdd(std::move(cell), false);
            chart->BackWall()->SetTransparent(false);
            chart->Walls()->SetSize(5);
            // Removes the sample points, leaving the walls and axes to show the projection.
            for (int s = 0; s < chart->SeriesCount(); ++s)
                chart->Series(s)->Clear();
            chart->Title()->SetLines({*view.Title});
            chart->SetView3D(view.View3D);
            TView3DOptions* options = chart->View3DOptions();
            // Must run before the preset's Walls step, which may choose another axis. The
            // orthogonal left view, for instance, ends with its series on the right axis.
            if (view.View3D)
                for (int s = 0; s < chart->SeriesCount(); ++s)
                    chart->Series(s)->SetVertAxis(aBothVertAxis);
            // "Default" keeps the cell's own axis labels; every other view shows them.
            if (i > 0)
                chart->LeftAxis()->SetLabels(true);
            options->SetOrthogonal(view.Orthogonal);
            options->SetOrthoAngle(view.OrthoAngle);
            options->SetRotation(view.Rotation);
            options->SetElevation(view.Elevation);
            view.Walls(chart);
            chart->AutoRepaint = true;
        }
        Views->ICreating = false;
        // The layout is done once, after the last cell has been added.
        Views->ResizeCharts();
        CreatingViews = false;
    }
    // The first view shows the panel's own projection, so it is the one that matches.
    CreatingViews = true;
    // This part runs on every visit to the tab, because the panel's projection may have changed
    // since the last one.
    TGalleryChart* first = Views->GetChart(0);
    first->View3DOptions()->Assign(ThePanel->View3DOptions());
    first->SetView3D(ThePanel->View3D());
    const TView3DOptions* mine = ThePanel->View3DOptions();
    // Selects the first cell that agrees in 3D mode, orthogonal mode, angle, rotation and
    // elevation. Zoom, offsets and perspective are not compared.
    for (int i = 0; i < Views->ChartCount(); ++i) {
        TGalleryChart* chart = Views->GetChart(i);
        const TView3DOptions* o = chart->View3DOptions();
        if (chart->View3D() == ThePanel->View3D() && o->Orthogonal() == mine->Orthogonal() &&
            o->OrthoAngle() == mine->OrthoAngle() && o->Rotation() == mine->Rotation() &&
            o->Elevation() == mine->Elevation()) {
            // CreatingViews is still set, so this selection is not applied to the panel.
            Views->SelectChart(chart);
            break;
        }
    }
    CreatingViews = false;
}

void TFormDuz3D::ViewsChange()
{
    // Ignores selections made by ShowViews and the case where no cell is selected.
    if (CreatingViews || !ThePanel || !Views->SelectedChart())
        return;
    TGalleryChart* chart = Views->SelectedChart();
    const TView3DOptions* o = chart->View3DOptions();
    TView3DOptions* mine = ThePanel->View3DOptions();
    // Copies the five projection values and leaves zoom, offsets, perspective, walls and axes of
    // the panel alone. Choosing Top, for example, gives 3D on, orthogonal off, angle 45, rotation
    // 0 and elevation 270.
    ThePanel->SetView3D(chart->View3D());
    mine->SetOrthogonal(o->Orthogonal());
    mine->SetOrthoAngle(o->OrthoAngle());
    mine->SetRotation(o->Rotation());
    mine->SetElevation(o->Elevation());
}

// --- render -----------------------------------------------------------------------------

void TFormDuz3D::ShowRender()
{
    // Nothing is listed when the tab has been hidden.
    if (!ThePanel || !TabRender->TabVisible())
        return;
    const QString current = ThePanel->Canvas() ? ThePanel->Canvas()->ClassName() : QString();
    Changing = true;
    LBRender->Items()->Clear();
    // Stays at -1, meaning no selection, if the panel has no canvas or its class is not in the
    // list.
    int selected = -1;
    for (const TClassInfo* cls : DuzRenderClasses()) {
        const QString name = cls->ClassName();
        // This class is offered just when the panel is already using it, so that the current
        // canvas can still be shown as selected.
        if (name == QLatin1String("TAntiAliasCanvas") && name != current)
            continue;
        // A temporary object, created to ask for its description and destroyed at the end of the
        // pass. A class that is not a canvas is listed by its class name.
        std::unique_ptr<duz::TObject> sample(CreateObject(*cls));
        auto* canvas = dynamic_cast<TCanvas3D*>(sample.get());
        // The object slot of the list carries a class record, not a real object. It must not be
        // used as a TObject; LBRenderClick casts it back to the type it came from.
        const int index = LBRender->Items()->AddObject(canvas ? canvas->Description() : name,
                                                       reinterpret_cast<::TObject*>(const_cast<TClassInfo*>(cls)));
        if (name == current)
            selected = index;
    }
    LBRender->SetItemIndex(selected);
    // Cleared before the call because ShowCanvasEditor sets and clears the same flag itself. It is
    // a plain flag and does not nest.
    Changing = false;
    ShowCanvasEditor();
}

void TFormDuz3D::LBRenderClick()
{
    if (Changing || !ThePanel || LBRender->ItemIndex() < 0)
        return;
    const auto* cls = reinterpret_cast<const TClassInfo*>(LBRender->Items()->Objects(LBRender->ItemIndex()));
    // Clicking the canvas already in use does nothing, so it is not replaced by a new one with
    // fresh settings.
    if (ThePanel->Canvas() && &ThePanel->Canvas()->ClassInfo() == cls)
        return;
    const TCursor saved = Screen ? Screen->Cursor() : crDefault;
    // Restores the cursor when the method ends, on a normal return as well as on an exception
    // during the canvas change.
    struct RestoreCursor {
        TCursor cursor;
        ~RestoreCursor()
        {
            if (Screen)
                Screen->SetCursor(cursor);
        }
    } restore{saved};
    if (Screen)
        Screen->SetCursor(crHourGlass);
    ThePanel->SetInternalCanvas(DuzCreateRenderCanvas(cls->ClassName()));
    // The embedded editor was made for the previous canvas, so it has to be replaced along with
    // it.
    ShowCanvasEditor();
}

void TFormDuz3D::ShowCanvasEditor()
{
    Changing = true;
    PanelGDI->SetVisible(false);
    // Removes the editor of the earlier canvas; deleting null is harmless the first time. The
    // pointer is then cleared because the branches below may not create a new editor.
    delete FCanvasEditor;
    FCanvasEditor = nullptr;
    TCanvas3D* canvas = ThePanel ? ThePanel->Canvas() : nullptr;
    // A canvas that names an editor class gets that editor, provided the class is registered.
    // Otherwise a TDuzCanvas3D falls back to the small built-in panel, and other canvases show
    // nothing.
    if (canvas && !canvas->EditorClass().isEmpty() && DuzGetFormClass(canvas->EditorClass())) {
        FCanvasEditor = DuzCreateEditorForm(canvas->EditorClass(), this, canvas);
        // The GDI+ editor also needs the panel, so it receives it before it is placed on the tab.
        if (auto* gdiPlus = dynamic_cast<TGDIPlusEditor*>(FCanvasEditor))
            gdiPlus->Panel = ThePanel;
        FCanvasEditor->SetAlign(alClient);
        DuzTranslateControl(FCanvasEditor);
        AddFormTo(FCanvasEditor, PanelRender, canvas);
    } else if (auto* device = dynamic_cast<TDuzCanvas3D*>(canvas)) {
        PanelGDI->SetVisible(true);
        CBBuffered->SetChecked(device->UseBuffer());
        switch (device->FontQuality) {
        case fqBest:
            CBTextQuality->SetItemIndex(0);
            break;
        case fqDefault:
            CBTextQuality->SetItemIndex(1);
            break;
        case fqClearType:
            CBTextQuality->SetItemIndex(2);
            break;
        // Covers fqNormal and whatever other quality the device may hold; both show as Normal.
        default:
            CBTextQuality->SetItemIndex(3);
            break;
        }
    }
    Changing = false;
}

void TFormDuz3D::CBBufferedClick()
{
    if (Changing || !ThePanel || !ThePanel->Canvas())
        return;
    ThePanel->Canvas()->SetUseBuffer(CBBuffered->Checked());
    // Redraws the panel so that the new buffering setting takes effect at once.
    ThePanel->Invalidate();
}

void TFormDuz3D::CBTextQualityChange()
{
    if (Changing || !ThePanel)
        return;
    auto* device = dynamic_cast<TDuzCanvas3D*>(ThePanel->Canvas());
    if (!device)
        return;
    // Parallel to the items of the combo box: index 2, for example, is ClearType in both.
    static const TFontQuality qualities[] = {fqBest, fqDefault, fqClearType, fqNormal};
    const int index = CBTextQuality->ItemIndex();
    // Keeps the index inside the four entries of the table; -1 stands for no selection.
    if (index < 0 || index > 3)
        return;
    device->FontQuality = qualities[index];
    // FontQuality is assigned directly as a field, so the redraw is requested here.
    ThePanel->Invalidate();
}

namespace {
QHash<QString, QString>& form3DClasses()
{
    // Created on first use, so a registration made during static initialisation in another source
    // file finds the table ready.
    static QHash<QString, QString> classes;
    return classes;
}
}  // namespace

// Looks up the exact class name and does not try base classes, so a derived chart class needs its
// own entry. A null chart or an unregistered class gives an empty string.
QString Form3DClass(const TCustomDuzPanel* Chart)
{
    return Chart ? form3DClasses().value(Chart->ClassName()) : QString();
}

// A second registration for the same chart class replaces the first. An empty form name removes
// the entry, after which Form3DClass returns an empty string for that class.
void RegisterForm3DClass(const QString& ChartClassName, const QString& FormClassName)
{
    if (FormClassName.isEmpty())
        form3DClasses().remove(ChartClassName);
    else
        form3DClasses().insert(ChartClassName, FormClassName);
}

}  // namespace duz

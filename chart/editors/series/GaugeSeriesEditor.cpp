/*
 * Builds the options form of a classic gauge and keeps its controls and the gauge in step. The
 * constructor makes the controls and hooks up the handlers while Gauge is still null. FormShow
 * then takes the gauge from the form's tag, copies its settings into the controls with Filling
 * set, and ends in PageChange. PageChange embeds the pen, font, brush and pointer editors when
 * their page is first opened. From then on an edit goes straight to the gauge or its axis, with no
 * apply step, as long as Acting() allows it.
 */
#include "chart/editors/series/GaugeSeriesEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Geometry.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/engine/Axis.h"
#include "chart/gauges/DuzGauges.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

namespace {
// Halves to the even neighbour, as the values are rounded everywhere in the library.
int roundGauge(double Value)
{
    return DuzRound(Value);
}
}  // namespace

// Nothing here may read the gauge, because FormShow assigns it later. The handlers capture this
// and look at Gauge when they run, not when they are made.
TGaugeSeriesEditor::TGaugeSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("GaugeSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 430, 250, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabHand = MakeSheet(this, PageControl1, "TabHand", "Hand");
    TabLabels = MakeSheet(this, PageControl1, "TabLabels", "Labels");
    TabTicks = MakeSheet(this, PageControl1, "TabTicks", "Ticks");
    TabEndPoint = MakeSheet(this, PageControl1, "TabEndPoint", "End Point");
    TabCenter = MakeSheet(this, PageControl1, "TabCenter", "Center");
    TabAxis = MakeSheet(this, PageControl1, "TabAxis", "Axis");
    TabBack = MakeSheet(this, PageControl1, "TabBack", "Back");

    // --- Options
    MakeLabelFor(this, TabOptions, "Label8", 8, 12, "&Value:")->SetFocusControl(
        (UDValue = MakeUpDownEdit(this, TabOptions, "Edit8", "UDValue", 90, 8, -32767, 32767, Edit8, 56), Edit8));
    MakeLabelFor(this, TabOptions, "Label9", 8, 42, "&Minimum:")->SetFocusControl(
        (UDMin = MakeUpDownEdit(this, TabOptions, "Edit9", "UDMin", 90, 38, -32767, 32767, Edit9, 56), Edit9));
    MakeLabelFor(this, TabOptions, "Label10", 8, 72, "Ma&ximum:")->SetFocusControl(
        (UDMax = MakeUpDownEdit(this, TabOptions, "Edit10", "UDMax", 90, 68, -32767, 32767, Edit10, 56), Edit10));
    CheckBox4 = MakeCtl<::TCheckBox>(this, TabOptions, "CheckBox4", 8, 104, 130, 17, QStringLiteral("Full Repaint"));
    auto* labelRot = MakeLabelFor(this, TabOptions, "LabelRot", 190, 12, "&Rotation:");
    LRot = MakeCtl<::TLabel>(this, TabOptions, "LRot", 380, 34, 30, 13, QStringLiteral("0"));
    TBRot = MakeCtl<::TTrackBar>(this, TabOptions, "TBRot", 186, 30, 190, 28);
    labelRot->SetFocusControl(TBRot);
    MakeLabelFor(this, TabOptions, "LabelTotal", 190, 70, "Total angle:");
    LTotal = MakeCtl<::TLabel>(this, TabOptions, "LTotal", 380, 92, 30, 13, QStringLiteral("0"));
    TBTotal = MakeCtl<::TTrackBar>(this, TabOptions, "TBTotal", 186, 88, 190, 28);
    // Both angles share one scale up to 360, with a mark at each 20 positions, which gives 18
    // steps for the full range. The scale is set before FormShow places the angles on the bars.
    for (::TTrackBar* bar : {TBRot, TBTotal}) {
        bar->SetMax(360);
        bar->SetFrequency(20);
    }

    // --- Hand: distance and style above the hand's pen
    auto* handTop = MakeFlatPanel(this, TabHand, "PanelHandTop", alTop, 0, 0, 422, 36);
    MakeLabelFor(this, handTop, "Label7", 8, 12, "Distance:")->SetFocusControl(
        (UDDist = MakeUpDownEdit(this, handTop, "Edit7", "UDDist", 70, 8, -500, 500, Edit7), Edit7));
    auto* labelStyle = MakeLabelFor(this, handTop, "LabelHandStyle", 150, 12, "&Style:");
    CBHandStyle = MakeListCombo(this, handTop, "CBHandStyle", 200, 8, 100, {"Line", "Triangle"});
    labelStyle->SetFocusControl(CBHandStyle);
    // Left empty on purpose: PageChange takes a panel without controls as the sign that the pen
    // editor has still to be embedded.
    PanelHandPen = MakeFlatPanel(this, TabHand, "PanelHandPen", alClient, 0, 36, 422, 180);

    // --- Labels
    PageLabels = MakeCtl<::TPageControl>(this, TabLabels, "PageLabels", 0, 0, 422, 220);
    PageLabels->SetAlign(alClient);
    TabLabelsFormat = MakeSheet(this, PageLabels, "TabLabelsFormat", "Format");
    TabLabelsFont = MakeSheet(this, PageLabels, "TabLabelsFont", "Font");
    CheckBox1 = MakeCtl<::TCheckBox>(this, TabLabelsFormat, "CheckBox1", 8, 10, 130, 17, QStringLiteral("Show labels"));
    CBInside = MakeCtl<::TCheckBox>(this, TabLabelsFormat, "CBInside", 160, 10, 100, 17, QStringLiteral("&Inside"));
    MakeLabelFor(this, TabLabelsFormat, "Label1", 8, 42, "Format:");
    Edit1 = MakeCtl<::TEdit>(this, TabLabelsFormat, "Edit1", 90, 38, 130, 21);
    MakeLabelFor(this, TabLabelsFormat, "Label11", 8, 72, "&Increment:")->SetFocusControl(
        (UDIncrement = MakeUpDownEdit(this, TabLabelsFormat, "Edit11", "UDIncrement", 90, 68, 0, 32767, Edit11, 56),
         Edit11));
    PageLabels->SetActivePage(TabLabelsFormat);

    // --- Ticks: the two pens, lengths, minor count and distance
    BTicks = MakeCtl<TButtonPen>(this, TabTicks, "BTicks", 8, 8, 90, 25, QStringLiteral("&Ticks"));
    BMinor = MakeCtl<TButtonPen>(this, TabTicks, "BMinor", 8, 72, 90, 25, QStringLiteral("&Minor"));
    // The control numbers do not follow their position on the page. UpDown3 is the major tick
    // length, UpDown1 the minor tick count, UpDown4 the minor tick length and UpDown2 the minor
    // tick distance.
    MakeLabelFor(this, TabTicks, "Label4", 116, 13, "Length:")->SetFocusControl(
        (UpDown3 = MakeUpDownEdit(this, TabTicks, "Edit4", "UpDown3", 190, 9, 0, 100, Edit4), Edit4));
    MakeLabelFor(this, TabTicks, "Label2", 116, 77, "Count:")->SetFocusControl(
        (UpDown1 = MakeUpDownEdit(this, TabTicks, "Edit2", "UpDown1", 190, 73, 0, 100, Edit2), Edit2));
    MakeLabelFor(this, TabTicks, "Label5", 116, 107, "Length:")->SetFocusControl(
        (UpDown4 = MakeUpDownEdit(this, TabTicks, "Edit5", "UpDown4", 190, 103, 0, 100, Edit5), Edit5));
    MakeLabelFor(this, TabTicks, "Label3", 116, 137, "Distance:")->SetFocusControl(
        (UpDown2 = MakeUpDownEdit(this, TabTicks, "Edit3", "UpDown2", 190, 133, 0, 100, Edit3), Edit3));

    // --- Back
    PageBack = MakeCtl<::TPageControl>(this, TabBack, "PageBack", 0, 0, 422, 220);
    PageBack->SetAlign(alClient);
    TabBackFormat = MakeSheet(this, PageBack, "TabBackFormat", "Format");
    TabBackBorder = MakeSheet(this, PageBack, "TabBackBorder", "Border");
    TabBackBrush = MakeSheet(this, PageBack, "TabBackBrush", "Brush");
    RGShape = MakeCtl<::TRadioGroup>(this, TabBackFormat, "RGShape", 8, 8, 150, 100, QStringLiteral("&Shape Style:"));
    // The entries must stay in the order of TGaugeShapeStyle, because the item index is cast to
    // that enum when clicked and the enum is cast back to an index in FormShow.
    RGShape->Items()->Add(QStringLiteral("Slice"));
    RGShape->Items()->Add(QStringLiteral("Ellipse"));
    RGShape->Items()->Add(QStringLiteral("Polygon"));
    PageBack->SetActivePage(TabBackFormat);
    PageControl1->SetActivePage(TabOptions);

    // Wraps an action into an event handler that asks Acting() at the time of the event. The
    // action is captured by copy, since the handler outlives this constructor.
    const auto acting = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (Acting())
                apply();
        };
    };
    // As above, for settings kept on the axis. The axis is fetched anew for each event and a
    // missing one makes the handler do nothing. Several of these actions assign axis fields
    // directly, so the gauge is told to repaint here, after the change.
    const auto onAxis = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (Acting())
                if (TChartAxis* axis = GaugeAxis()) {
                    apply(axis);
                    Gauge->Repaint();
                }
        };
    };
    // The handlers hang on the edits but read the up-down's position, so the gauge receives a
    // whole number within the up-down's limits and not the typed text.
    Edit8->OnChange = acting([this] { Gauge->SetValue(UDValue->Position()); });
    // The new minimum also becomes the lower limit of the maximum's up-down: after a minimum of
    // 20, the maximum cannot be stepped below 20. The limit is read back from the gauge, so it
    // follows the value the gauge holds. The maximum's handler does the same in the other
    // direction.
    Edit9->OnChange = acting([this] {
        Gauge->SetMinimum(UDMin->Position());
        UDMax->SetMin(roundGauge(Gauge->Minimum()));
    });
    Edit10->OnChange = acting([this] {
        Gauge->SetMaximum(UDMax->Position());
        UDMin->SetMax(roundGauge(Gauge->Maximum()));
    });
    TBRot->OnChange = acting([this] {
        Gauge->SetRotationAngle(TBRot->Position());
        LRot->SetCaption(QString::number(TBRot->Position()));
    });
    TBTotal->OnChange = acting([this] {
        Gauge->SetTotalAngle(TBTotal->Position());
        LTotal->SetCaption(QString::number(TBTotal->Position()));
    });
    CheckBox4->OnClick = acting([this] { Gauge->SetFullRepaint(CheckBox4->Checked()); });
    Edit7->OnChange = acting([this] { Gauge->SetHandDistance(UDDist->Position()); });
    // Index 0 is the line; every other index gives the triangle, matching the choice made in
    // FormShow.
    CBHandStyle->OnChange =
        acting([this] { Gauge->SetHandStyle(CBHandStyle->ItemIndex() == 0 ? hsLine : hsTriangle); });
    CheckBox1->OnClick = onAxis([this](TChartAxis* axis) { axis->SetLabels(CheckBox1->Checked()); });
    Edit1->OnChange = acting([this] { Gauge->SetValueFormat(Edit1->Text()); });
    CBInside->OnClick = acting([this] { Gauge->SetLabelsInside(CBInside->Checked()); });
    Edit11->OnChange = onAxis([this](TChartAxis* axis) { axis->SetIncrement(UDIncrement->Position()); });
    Edit2->OnChange = onAxis([this](TChartAxis* axis) { axis->MinorTickCount = UpDown1->Position(); });
    Edit4->OnChange = onAxis([this](TChartAxis* axis) { axis->TickLength = UpDown3->Position(); });
    // The minor tick distance belongs to the gauge and not to the axis, so it goes through the
    // gauge's setter, unlike the count and lengths around it.
    Edit3->OnChange = acting([this] { Gauge->SetMinorTickDistance(UpDown2->Position()); });
    Edit5->OnChange = onAxis([this](TChartAxis* axis) { axis->MinorTickLength = UpDown4->Position(); });
    RGShape->OnClick = acting([this] { Gauge->SetShapeStyle(TGaugeShapeStyle(RGShape->ItemIndex())); });
    // The outer and both inner page controls share one handler, as the editor to embed can depend
    // on the outer page and the inner one together.
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };
    PageLabels->OnChange = [this](::TObject*) { PageChange(); };
    PageBack->OnChange = [this](::TObject*) { PageChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

TChartAxis* TGaugeSeriesEditor::GaugeAxis() const
{
    return Gauge ? Gauge->Axis() : nullptr;
}

// Filling mutes the handlers while FormShow sets the controls. The other two tests cover events
// that arrive before a gauge is known or while the form is not showing.
bool TGaugeSeriesEditor::Acting() const
{
    return !Filling && Gauge && FormShowing(this);
}

void TGaugeSeriesEditor::FormShow()
{
    // The caller must have put the gauge in the form's tag before showing the form. Without one
    // the controls are left as they are, and the handlers stay idle because Acting() needs a
    // gauge.
    Gauge = TagObject<TGaugeSeries>(this);
    if (!Gauge)
        return;
    // The previous state is kept and put back below, not simply cleared, so an enclosing fill
    // would stay in force. A return added between the two lines would leave the handlers muted.
    const bool filling = std::exchange(Filling, true);
    CBHandStyle->SetItemIndex(Gauge->HandStyle() == hsLine ? 0 : 1);
    // The up-downs hold whole numbers, so a minimum of 2.4 shows as 2. The gauge keeps its 2.4
    // until that box is edited, since nothing is written back during the fill.
    UDMin->SetPosition(roundGauge(Gauge->Minimum()));
    UDMax->SetPosition(roundGauge(Gauge->Maximum()));
    UDValue->SetPosition(roundGauge(Gauge->Value()));
    CBInside->SetChecked(Gauge->LabelsInside());
    UDDist->SetPosition(Gauge->HandDistance());
    Edit1->SetText(Gauge->ValueFormat());
    TBRot->SetPosition(Gauge->RotationAngle());
    // The angle captions are set by hand, because the track bar handlers that normally update them
    // are muted here.
    LRot->SetCaption(QString::number(Gauge->RotationAngle()));
    TBTotal->SetPosition(roundGauge(Gauge->TotalAngle()));
    LTotal->SetCaption(QString::number(roundGauge(Gauge->TotalAngle())));
    CheckBox4->SetChecked(Gauge->FullRepaint());
    RGShape->SetItemIndex(int(Gauge->ShapeStyle()));
    UpDown2->SetPosition(Gauge->MinorTickDistance());
    if (TChartAxis* axis = GaugeAxis()) {
        UDIncrement->SetPosition(roundGauge(axis->Increment()));
        UpDown1->SetPosition(axis->MinorTickCount);
        UpDown3->SetPosition(axis->TickLength);
        UpDown4->SetPosition(axis->MinorTickLength);
        CheckBox1->SetChecked(axis->Labels());
        // The buttons are linked to the axis pens themselves, which is why no handler in the
        // constructor copies pen settings.
        BTicks->LinkPen(axis->Ticks());
        BMinor->LinkPen(axis->MinorTicks());
    }
    Filling = filling;
    // The extra page is added only when this form sits on a tab sheet. The test of tmpCircled
    // keeps a second showing from adding it again.
    if (!tmpCircled && Parent() && dynamic_cast<::TTabSheet*>(Parent()))
        tmpCircled.Set(TCircledSeriesEditor::CreateForm(this, Gauge));
    // The page in front was not reached by a page change, so its editor has to be asked for here,
    // once Gauge is set.
    PageChange();
}

void TGaugeSeriesEditor::PageChange()
{
    if (!Gauge)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    TChartAxis* axis = GaugeAxis();
    // Each branch embeds its editor on the first visit only. Options and Ticks have no branch, as
    // the constructor fills them completely. The label font and axis line pages stay empty while
    // there is no axis. Labels and Back also depend on their inner page, so opening Labels with
    // Format in front creates no font editor.
    if (page == TabHand && PanelHandPen->ControlCount() == 0)
        TPenDialog::InsertForm(Gauge->Pen(), PanelHandPen);
    else if (page == TabLabels && PageLabels->ActivePage() == TabLabelsFont && axis)
        FillTabOnce(TabLabelsFont, [&] { InsertDuzFontEditor(TabLabelsFont)->RefreshControls(axis->LabelsFont()); });
    else if (page == TabEndPoint)
        FillTabOnce(TabEndPoint, [this] { TSeriesPointerEditor::InsertForm(Gauge->EndPoint(), TabEndPoint); });
    else if (page == TabCenter)
        FillTabOnce(TabCenter, [this] { TSeriesPointerEditor::InsertForm(Gauge->Center(), TabCenter); });
    else if (page == TabAxis && axis)
        FillTabOnce(TabAxis, [&] { TPenDialog::InsertForm(axis->AxisPen(), TabAxis); });
    else if (page == TabBack)
        FillPenOrPatternTab(PageBack->ActivePage(), TabBackBorder, Gauge->CirclePen(), TabBackBrush,
                            Gauge->CircleBrush());
}

}  // namespace duz

/*
 * Builds the options form of a pie series and keeps its controls and the series in step. The
 * constructor creates the pages and attaches the handlers while no series is known; FormShow then
 * takes the series from the form's tag and loads the controls from it. From there an edit goes
 * straight from a control's handler to a setter of the series, with no separate apply step. The
 * Filling flag, shared by FormShow and the handlers, keeps loading from being taken for editing.
 * The pen, legend, frame and gradient editors are added when their page is first opened, and the
 * Circled page is arranged at the end of loading.
 */
#include "chart/editors/series/PieSeriesEditor.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FramedBorderEditor.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Palettes.h"
#include "chart/series/Frames.h"
#include "chart/series/PieMarks.h"
#include "chart/series/PieSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <array>

namespace duz {

namespace {
// The edge combo's items in their order, and the edge style each stands for.
constexpr std::array<TEdgeStyle, 3> PieEdgeItems{edNone, edFlat, edCurved};

::TTrackBar* pieTrack(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top, int Min, int Max)
{
    // The range is given in the series' own units, so a handler can pass Position() on unscaled: 0
    // to 100 for the percentages, -255 to 255 for the brightness sliders, whose middle position is
    // 0.
    auto* track = MakeCtl<::TTrackBar>(Owner, Parent, Name, Left, Top, 170, 28);
    track->SetMin(Min);
    track->SetMax(Max);
    return track;
}
}  // namespace

// Creates the controls first, then the handlers, so the initial texts and ranges set on the way
// reach no handler. Pie is not read here, only inside handlers that run later, which is why the
// form can be built before a series is assigned. Controls whose content depends on the series,
// such as the palette list, are left empty until FormShow.
TPieSeriesEditor::TPieSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("PieSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 420, 240, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorders = MakeSheet(this, PageControl1, "TabBorders", "Border");
    TabGroup = MakeSheet(this, PageControl1, "TabGroup", "Group Slices");
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Colors");
    TabSheet2 = MakeSheet(this, PageControl1, "TabSheet2", "Marks");
    TabFrame = MakeSheet(this, PageControl1, "TabFrame", "Frame");
    TabGradient = MakeSheet(this, PageControl1, "TabGradient", "Gradient");

    // Options
    Label4 = MakeCtl<::TLabel>(this, TabOptions, "Label4", 8, 12, 100, 13, QStringLiteral("&Explode biggest:"));
    // The edit and its up-down work as a pair: the edit is what the user types in and raises
    // OnChange, while the handler reads the number from the up-down's Position() and so needs no
    // text parsing.
    UDExpBig = MakeUpDownEdit(this, TabOptions, "SEExpBig", "UDExpBig", 112, 8, 0, 100, SEExpBig);
    UDExpBig->SetIncrement(5);
    Label4->SetFocusControl(SEExpBig);
    Label2 = MakeCtl<::TLabel>(this, TabOptions, "Label2", 8, 42, 100, 13, QStringLiteral("Total angle:"));
    // The range starts at 1, so the arrows cannot step down to an angle of zero; 360 is the full
    // circle.
    UDAngleSize = MakeUpDownEdit(this, TabOptions, "Edit1", "UDAngleSize", 112, 38, 1, 360, Edit1);
    UDAngleSize->SetIncrement(5);
    Label3 = MakeCtl<::TLabel>(this, TabOptions, "Label3", 8, 72, 100, 13, QStringLiteral("&Multiple Pies:"));
    CBMultiple = MakeListCombo(this, TabOptions, "CBMultiple", 112, 68, 100, {"Automatic", "Disable", "Concentric"});
    Label3->SetFocusControl(CBMultiple);
    LEdgeStyle = MakeCtl<::TLabel>(this, TabOptions, "LEdgeStyle", 8, 102, 100, 13, QStringLiteral("E&dge Style:"));
    CBEdgeStyle = MakeListCombo(this, TabOptions, "CBEdgeStyle", 112, 98, 100, {"None", "Flat", "Curved"});
    LEdgeStyle->SetFocusControl(CBEdgeStyle);
    CBDark3d = MakeCtl<::TCheckBox>(this, TabOptions, "CBDark3d", 236, 10, 120, 17, QStringLiteral("&Dark 3D"));
    CBPatterns = MakeCtl<::TCheckBox>(this, TabOptions, "CBPatterns", 236, 34, 120, 17, QStringLiteral("Pa&tterns"));
    LTransparency =
        MakeCtl<::TLabel>(this, TabOptions, "LTransparency", 236, 66, 100, 13, QStringLiteral("&Transparency:"));
    TBTransp = pieTrack(this, TabOptions, "TBTransp", 236, 82, 0, 100);
    LTransparency->SetFocusControl(TBTransp);

    // Border
    PageControl2 = MakeCtl<::TPageControl>(this, TabBorders, "PageControl2", 0, 0, 412, 210);
    // Client alignment makes the nested page control follow the size of its tab, so the width and
    // height passed above are only a starting size.
    PageControl2->SetAlign(alClient);
    TabBevel = MakeSheet(this, PageControl2, "TabBevel", "Bevel");
    TabBorder = MakeSheet(this, PageControl2, "TabBorder", "Border");
    LBevelPercent = MakeCtl<::TLabel>(this, TabBevel, "LBevelPercent", 8, 10, 76, 13, QStringLiteral("&Percentage:"));
    LBevelPerc = MakeCtl<::TLabel>(this, TabBevel, "LBevelPerc", 88, 10, 40, 13, QStringLiteral("0"));
    TBBevel = pieTrack(this, TabBevel, "TBBevel", 8, 26, 0, 100);
    LBevelPercent->SetFocusControl(TBBevel);
    Label12 = MakeCtl<::TLabel>(this, TabBevel, "Label12", 8, 62, 76, 13, QStringLiteral("B&right:"));
    LBevelBright = MakeCtl<::TLabel>(this, TabBevel, "LBevelBright", 88, 62, 40, 13, QStringLiteral("0"));
    TBBevelBright = pieTrack(this, TabBevel, "TBBevelBright", 8, 78, -255, 255);
    TBBevelBright->SetLineSize(5);
    Label12->SetFocusControl(TBBevelBright);
    CBBevelBorder = MakeCtl<::TCheckBox>(this, TabBevel, "CBBevelBorder", 200, 28, 120, 17, QStringLiteral("&Use Border"));
    Label1 = MakeCtl<::TLabel>(this, TabBevel, "Label1", 200, 62, 90, 13, QStringLiteral("Dar&k Border:"));
    TBDark = pieTrack(this, TabBevel, "TBDark", 200, 78, 0, 255);
    Label1->SetFocusControl(TBDark);

    // Group slices
    PageControl3 = MakeCtl<::TPageControl>(this, TabGroup, "PageControl3", 0, 0, 412, 210);
    PageControl3->SetAlign(alClient);
    TabSheet3 = MakeSheet(this, PageControl3, "TabSheet3", "General");
    TabLegend = MakeSheet(this, PageControl3, "TabLegend", "Legend");
    Label5 = MakeCtl<::TLabel>(this, TabSheet3, "Label5", 8, 12, 50, 13, QStringLiteral("&Style:"));
    CBOther = MakeListCombo(this, TabSheet3, "CBOther", 62, 8, 120, {"None", "Below %", "Below Value"});
    Label5->SetFocusControl(CBOther);
    Label6 = MakeCtl<::TLabel>(this, TabSheet3, "Label6", 8, 42, 50, 13, QStringLiteral("&Value:"));
    EOtherValue = MakeCtl<::TEdit>(this, TabSheet3, "EOtherValue", 62, 38, 80, 21);
    Label6->SetFocusControl(EOtherValue);
    Label7 = MakeCtl<::TLabel>(this, TabSheet3, "Label7", 8, 72, 50, 13, QStringLiteral("&Label:"));
    EOtherLabel = MakeCtl<::TEdit>(this, TabSheet3, "EOtherLabel", 62, 68, 150, 21);
    // A starting text only; FormShow replaces it with the text held by the series.
    EOtherLabel->SetText(QStringLiteral("Other"));
    Label7->SetFocusControl(EOtherLabel);

    // Colors
    CBColorEach = MakeCtl<::TCheckBox>(this, TabSheet1, "CBColorEach", 8, 10, 150, 17, QStringLiteral("Color &Each slice"));
    BColor = MakeCtl<TButtonColor>(this, TabSheet1, "BColor", 8, 36, 100, 25, QStringLiteral("&Color..."));
    Label9 = MakeCtl<::TLabel>(this, TabSheet1, "Label9", 8, 76, 100, 13, QStringLiteral("C&olor palette:"));
    CBPalette = MakeCtl<::TComboBox>(this, TabSheet1, "CBPalette", 112, 72, 150, 21);
    CBPalette->SetStyle(csDropDownList);
    Label9->SetFocusControl(CBPalette);

    // Marks
    CBMarksAutoPosition =
        MakeCtl<::TCheckBox>(this, TabSheet2, "CBMarksAutoPosition", 8, 10, 170, 17, QStringLiteral("&Auto Mark Position"));
    CBVertCenter =
        MakeCtl<::TCheckBox>(this, TabSheet2, "CBVertCenter", 8, 34, 180, 17, QStringLiteral("&Vertical center callout"));
    CBMarksInside = MakeCtl<::TCheckBox>(this, TabSheet2, "CBMarksInside", 8, 58, 150, 17, QStringLiteral("&Inside Slice"));
    CBRotated = MakeCtl<::TCheckBox>(this, TabSheet2, "CBRotated", 8, 82, 150, 17, QStringLiteral("&Rotated"));
    CBMarksEmpty = MakeCtl<::TCheckBox>(this, TabSheet2, "CBMarksEmpty", 8, 106, 150, 17, QStringLiteral("&Empty Slices"));
    Label8 = MakeCtl<::TLabel>(this, TabSheet2, "Label8", 200, 12, 110, 13, QStringLiteral("Callout Leg &size:"));
    LLegSize = MakeCtl<::TLabel>(this, TabSheet2, "LLegSize", 314, 12, 40, 13, QStringLiteral("0"));
    TBLegSize = pieTrack(this, TabSheet2, "TBLegSize", 200, 28, 0, 100);
    Label8->SetFocusControl(TBLegSize);

    // Gradient
    PanelBright = MakeFlatPanel(this, TabGradient, "PanelBright", alTop, 0, 0, 412, 40);
    Label10 = MakeCtl<::TLabel>(this, PanelBright, "Label10", 8, 12, 100, 13, QStringLiteral("Grad&ient Bright:"));
    TBBright = pieTrack(this, PanelBright, "TBBright", 112, 6, -255, 255);
    TBBright->SetLineSize(5);
    LBright = MakeCtl<::TLabel>(this, PanelBright, "LBright", 290, 12, 40, 13, QStringLiteral("0"));
    Label10->SetFocusControl(TBBright);
    PageControl1->SetActivePage(TabOptions);

    // Wraps an action so that it runs only with a series present and outside FormShow's loading.
    // Without the Filling test, setting the first control would write back to the series while
    // later controls still show old values. The returned closure copies both this and the action,
    // so it stays valid after the constructor's locals are gone.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Pie)
                apply();
        };
    };
    // The same guard with one more condition: the form must be showing as FormShowing sees it. A
    // change raised by one of these controls before that is dropped and does not reach the series.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Pie && FormShowing(this))
                apply();
        };
    };
    SEExpBig->OnChange = whileShowing([this] { Pie->SetExplodeBiggest(UDExpBig->Position()); });
    Edit1->OnChange = whileShowing([this] { Pie->SetAngleSize(UDAngleSize->Position()); });
    // The item index is cast straight to the enum, and FormShow casts the enum back to an index,
    // so the order of the combo's items has to follow the order of TMultiPie. Reordering or
    // inserting an item means changing both.
    CBMultiple->OnChange = guarded([this] { Pie->SetMultiPie(TMultiPie(CBMultiple->ItemIndex())); });
    CBEdgeStyle->OnChange = guarded([this] { CBEdgeStyleChange(); });
    CBDark3d->OnClick = whileShowing([this] { Pie->SetDark3D(CBDark3d->Checked()); });
    CBPatterns->OnClick = guarded([this] { Pie->SetUsePatterns(CBPatterns->Checked()); });
    TBTransp->OnChange = whileShowing([this] { Pie->SetTransparency(TBTransp->Position()); });
    TBBevel->OnChange = whileShowing([this] {
        Pie->SetBevelPercent(TBBevel->Position());
        LBevelPerc->SetCaption(QString::number(Pie->BevelPercent()));
    });
    // The caption is read back from the series after the setter, not taken from the slider, so it
    // shows the value the series really holds. The leg size, bevel percentage and gradient
    // brightness handlers follow the same pattern.
    TBBevelBright->OnChange = guarded([this] {
        Pie->Bevel()->SetBright(TBBevelBright->Position());
        LBevelBright->SetCaption(QString::number(Pie->Bevel()->Bright()));
    });
    CBBevelBorder->OnClick = guarded([this] { Pie->Bevel()->SetUseBorder(CBBevelBorder->Checked()); });
    TBDark->OnChange = whileShowing([this] { Pie->SetDarkPen(TBDark->Position()); });
    CBOther->OnChange = guarded([this] { CBOtherChange(); });
    EOtherValue->OnChange = guarded([this] { EOtherValueChange(); });
    EOtherLabel->OnChange = guarded([this] { Pie->OtherSlice()->SetText(EOtherLabel->Text()); });
    CBColorEach->OnClick = guarded([this] { CBColorEachClick(); });
    CBPalette->OnChange = guarded([this] { CBPaletteChange(); });
    CBMarksAutoPosition->OnClick = guarded([this] { Pie->Marks()->SetAutoPosition(CBMarksAutoPosition->Checked()); });
    CBVertCenter->OnClick = guarded([this] { Pie->PieMarks()->SetVertCenter(CBVertCenter->Checked()); });
    CBMarksInside->OnClick = guarded([this] { Pie->PieMarks()->SetInsideSlice(CBMarksInside->Checked()); });
    CBRotated->OnClick = guarded([this] { Pie->PieMarks()->SetRotated(CBRotated->Checked()); });
    CBMarksEmpty->OnClick = guarded([this] { Pie->PieMarks()->SetEmptySlice(CBMarksEmpty->Checked()); });
    TBLegSize->OnChange = guarded([this] {
        Pie->PieMarks()->SetLegSize(TBLegSize->Position());
        LLegSize->SetCaption(QString::number(Pie->PieMarks()->LegSize()));
    });
    TBBright->OnChange = guarded([this] {
        Pie->SetGradientBright(TBBright->Position());
        LBright->SetCaption(QString::number(Pie->GradientBright()));
    });
    // The three page controls share one handler, because whether a nested page is in view depends
    // on the outer tab as well as the inner one; a change of either can bring it up.
    PageControl1->OnChange = [this](::TObject*) { PageControlChange(); };
    PageControl2->OnChange = [this](::TObject*) { PageControlChange(); };
    PageControl3->OnChange = [this](::TObject*) { PageControlChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Loads the controls from the series in the form's tag, so the tag has to be set before the form
// is shown. With no series it returns early: the controls keep what they had, and the guarded
// handlers do nothing as Pie is null. It may run again for a later showing, so it refills lists
// instead of adding to them.
void TPieSeriesEditor::FormShow()
{
    Pie = TagObject<TPieSeries>(this);
    if (!Pie)
        return;
    // Stays set until the last line, since nearly each setter below can raise the change handler
    // of its control. An early return added in between would have to clear it, or later edits
    // would be ignored.
    Filling = true;
    // The colour button gets its link to the series here and not in the constructor, where the
    // series is still unknown.
    LinkSeriesColor(BColor, Pie);
    UDExpBig->SetPosition(Pie->ExplodeBiggest());
    UDAngleSize->SetPosition(Pie->AngleSize());
    CBMultiple->SetItemIndex(int(Pie->MultiPie()));
    // Looks up the style's position in the table, the reverse of CBEdgeStyleChange: edCurved, for
    // example, is found at 2 and selects "Curved". A style that is not in the table leaves the
    // combo's selection unchanged.
    for (std::size_t i = 0; i < PieEdgeItems.size(); ++i)
        if (PieEdgeItems[i] == Pie->EdgeStyle())
            CBEdgeStyle->SetItemIndex(int(i));
    TCustomAxisPanel* chart = Pie->ParentChart();
    CBDark3d->SetChecked(Pie->Dark3D());
    // The box can be changed only while the chart is drawn in 3D. A series without a parent chart
    // leaves it disabled, and the null test also protects the View3D call.
    CBDark3d->SetEnabled(chart && chart->View3D());
    CBPatterns->SetChecked(Pie->UsePatterns());
    TBTransp->SetPosition(Pie->Transparency());
    TBBevel->SetPosition(Pie->BevelPercent());
    LBevelPerc->SetCaption(QString::number(Pie->BevelPercent()));
    TBBevelBright->SetPosition(Pie->Bevel()->Bright());
    LBevelBright->SetCaption(QString::number(Pie->Bevel()->Bright()));
    CBBevelBorder->SetChecked(Pie->Bevel()->UseBorder());
    TBDark->SetPosition(Pie->DarkPen());
    CBOther->SetItemIndex(int(Pie->OtherSlice()->Style()));
    EOtherValue->SetText(FloatToStr(Pie->OtherSlice()->Value()));
    EOtherLabel->SetText(Pie->OtherSlice()->Text());
    // Called directly because the combo's own handler is held back while Filling is set, so the
    // two edits would otherwise keep their former enabled state.
    EnableOther();
    CBColorEach->SetChecked(Pie->ColorEachPoint());
    BColor->SetEnabled(!Pie->ColorEachPoint());
    // The default entry goes in first and the palettes are appended after it, which shifts each
    // palette's item one place up from its palette index.
    QStringList palettes{DuzMsg_Default};
    ColorPalettes().AddTo(palettes, false);
    CBPalette->Items()->Clear();
    for (const QString& name : palettes)
        CBPalette->Items()->Add(name);
    // The palette index belongs to TCustomChart, not to the more general panel type, so the cast
    // decides whether there is a palette to show. It gives null both for no parent and for a
    // parent of another kind.
    auto* full = dynamic_cast<TCustomChart*>(chart);
    CBPalette->SetEnabled(full != nullptr);
    // Palette index -1 stands for the default entry: -1 selects item 0, palette 0 selects item 1,
    // palette 4 selects item 5. CBPaletteChange subtracts the 1 again, so the two must change
    // together.
    CBPalette->SetItemIndex(full ? full->ColorPaletteIndex() + 1 : 0);
    CBMarksAutoPosition->SetChecked(Pie->Marks()->AutoPosition());
    CBVertCenter->SetChecked(Pie->PieMarks()->VertCenter());
    CBMarksInside->SetChecked(Pie->PieMarks()->InsideSlice());
    CBRotated->SetChecked(Pie->PieMarks()->Rotated());
    CBMarksEmpty->SetChecked(Pie->PieMarks()->EmptySlice());
    TBLegSize->SetPosition(Pie->PieMarks()->LegSize());
    LLegSize->SetCaption(QString::number(Pie->PieMarks()->LegSize()));
    TBBright->SetPosition(Pie->GradientBright());
    LBright->SetCaption(QString::number(Pie->GradientBright()));
    CheckCircledEditor();
    // Comes after CheckCircledEditor, which may have added a tab, so the form opens on Options in
    // either case.
    PageControl1->SetActivePage(TabOptions);
    DuzTranslateControl(this);
    Filling = false;
}

// Makes sure there is one Circled editor for the form's lifetime: tmpCircled holds it, and a
// second showing finds it set and returns before another tab is added. When this form sits on a
// tab sheet, it first lets CreateForm place the editor, and falls back to a tab of its own if that
// gives no placed form.
void TPieSeriesEditor::CheckCircledEditor()
{
    if (tmpCircled)
        return;
    if (Parent() && dynamic_cast<::TTabSheet*>(Parent())) {
        tmpCircled.Set(TCircledSeriesEditor::CreateForm(this, Pie));
        // A parent on the created form shows that it found a place in the surrounding editor.
        // Without one it would exist but never be seen, so it is released below and the fallback
        // builds a new one.
        if (tmpCircled && tmpCircled.Form()->Parent())
            return;
        tmpCircled.Free();
    }
    // Not inside a series editor: the Circled page is one of this form's own tabs.
    ::TTabSheet* sheet = MakeSheet(this, PageControl1, "TabCircled", "Circled");
    sheet->SetCaption(DuzMsg_GalleryCircled);
    // This form is passed as owner, so the editor is destroyed with it. AddFormTo puts it on the
    // sheet and hands it the series to edit.
    auto* circled = new TCircledSeriesEditor(this);
    AddFormTo(circled, sheet, Pie);
    tmpCircled.Set(circled);
}

// Value and label only have meaning when small slices are grouped, so both edits are disabled for
// poNone. The style is read from the series and not from the combo, so it must be called after the
// series has been changed.
void TPieSeriesEditor::EnableOther()
{
    const bool grouped = Pie && Pie->OtherSlice()->Style() != TPieOtherStyle::poNone;
    EOtherValue->SetEnabled(grouped);
    EOtherLabel->SetEnabled(grouped);
}

void TPieSeriesEditor::CBColorEachClick()
{
    // The series is set first and then asked again, so the button follows its actual state: the
    // single colour can be picked only when slices are not coloured one by one.
    Pie->SetColorEachPoint(CBColorEach->Checked());
    BColor->SetEnabled(!Pie->ColorEachPoint());
    CBPalette->SetEnabled(Pie->ColorEachPoint());
}

void TPieSeriesEditor::CBOtherChange()
{
    // The combo's order None, Below %, Below Value has to match TPieOtherStyle, since the index is
    // cast both here and in FormShow.
    Pie->OtherSlice()->SetStyle(TPieOtherStyle(CBOther->ItemIndex()));
    EnableOther();
}

// Runs on each change of the text, so it sees half-typed input too. Text that does not parse as a
// number leaves the series as it was and raises no message; typing 12 sets first 1 and then 12.
void TPieSeriesEditor::EOtherValueChange()
{
    // An empty edit is the user clearing it to type anew: the value stays.
    if (EOtherValue->Text().trimmed().isEmpty())
        return;
    double value = 0;
    if (StrictTextToReal(EOtherValue->Text(), value))
        Pie->OtherSlice()->SetValue(value);
}

void TPieSeriesEditor::CBEdgeStyleChange()
{
    // A combo with nothing selected reports -1; the range test keeps that from being used as an
    // index into the table.
    const int index = CBEdgeStyle->ItemIndex();
    if (index >= 0 && index < int(PieEdgeItems.size()))
        Pie->SetEdgeStyle(PieEdgeItems[std::size_t(index)]);
}

void TPieSeriesEditor::CBPaletteChange()
{
    // A pie without a chart has no palette to set.
    if (auto* chart = dynamic_cast<TCustomChart*>(Pie->ParentChart()))
        chart->SetColorPaletteIndex(CBPalette->ItemIndex() - 1);
}

// Adds the editor for the page now in view, if it has none yet, so opening the form does not build
// editors nobody looks at. Pages not named here were filled by the constructor or by
// CheckCircledEditor. The sub-editors get the series' own pen, legend, frame or gradient, so their
// edits do not pass through this form's handlers.
void TPieSeriesEditor::PageControlChange()
{
    if (!Pie)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabBorders && PageControl2->ActivePage() == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(Pie->Pen(), TabBorder); });
    else if (page == TabGroup && PageControl3->ActivePage() == TabLegend)
        FillTabOnce(TabLegend, [this] {
            // The legend goes in through the constructor, which is why AddFormTo gets no object to
            // edit here, unlike the call for the Circled page.
            auto* legend = new TFormDuzLegend(this, Pie->OtherSlice()->Legend());
            legend->SetAlign(alClient);
            AddFormTo(legend, TabLegend);
        });
    else if (page == TabFrame)
        FillTabOnce(TabFrame, [this] { TFramedBorderEditor::InsertDialog(TabFrame, Pie->Frame()); });
    else if (page == TabGradient && TabGradient->ControlCount() < 2) {
        // This tab is never empty, as the constructor put PanelBright on it. The count is
        // therefore 1 before the gradient editor is inserted and at least 2 afterwards, which
        // keeps a second visit from inserting another. A further fixed control on this tab would
        // need the limit raised.
        auto* gradient = TDuzGradientEditor::InsertForm(Pie->Gradient(), TabGradient);
        // PanelBright is docked at the top, so the gradient editor fills the space left below it.
        gradient->SetAlign(alClient);
    }
}

}  // namespace duz

/*
 * Holds two tabbed editor forms, one for ternary series and one for triangle surfaces. Both take
 * their series from the form's tag in FormShow, load the controls with Filling raised so that no
 * handler writes back, insert a Grid 3D form beside themselves once, and fill their pen, brush or
 * pointer tabs when these come into view. The ternary form also edits the increment of the parent
 * chart's bottom axis, where 0 stands for automatic, and the first title line of each corner.
 */
#include "chart/editors/series/TernaryEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/Titles.h"
#include "chart/triangulation/DuzTernary.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <utility>
#include <vector>

namespace duz {

namespace {
// The increment shown by the ternary form belongs to this axis and not to the series. The result
// is null without a series or a parent chart, so callers must test it.
TChartAxis* ternaryAxis(const TTernarySeries* Series)
{
    TCustomAxisPanel* chart = Series ? Series->ParentChart() : nullptr;
    return chart ? chart->BottomAxis() : nullptr;
}
}  // namespace

TTernarySeriesEditor::TTernarySeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("TernarySeriesEditor"));
    PageControl1 = MakeEditorPages(this, 420, 220);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabPointer = MakeSheet(this, PageControl1, "TabPointer", "Pointer");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabSheet2 = MakeSheet(this, PageControl1, "TabSheet2", "Vertex");
    PageVertex = MakeCtl<::TPageControl>(this, TabSheet2, "PageVertex", 0, 0, 412, 190);
    PageVertex->SetAlign(alClient);
    TabVertexText = MakeSheet(this, PageVertex, "TabVertexText", "Text");
    TabVertexFormat = MakeSheet(this, PageVertex, "TabVertexFormat", "Format");
    PageVertex->SetActivePage(TabVertexText);

    Label1 = MakeLabelFor(this, TabSheet1, "Label1", 8, 12, "&Ternary Style:");
    ComboTStyle = MakeListCombo(this, TabSheet1, "ComboTStyle", 104, 8, 90, {"Point", "Bubble"});
    Label1->SetFocusControl(ComboTStyle);
    Label2 = MakeLabelFor(this, TabSheet1, "Label2", 8, 42, "&Legend Style:");
    ComboTLStyle = MakeListCombo(this, TabSheet1, "ComboTLStyle", 104, 38, 150,
                                 {"Values", "Values Bubble", "Values Bubble Weight", "Bubble", "Bubble Weight",
                                  "Weight"});
    Label2->SetFocusControl(ComboTLStyle);
    CBoxPointer = MakeCtl<::TCheckBox>(this, TabSheet1, "CBoxPointer", 270, 10, 130, 17, QStringLiteral("&Default color"));
    CBoxColorEach =
        MakeCtl<::TCheckBox>(this, TabSheet1, "CBoxColorEach", 270, 40, 140, 17, QStringLiteral("Color &each point"));
    Label3 = MakeLabelFor(this, TabSheet1, "Label3", 8, 72, "Axis &Increment:");
    CBAxisIncr = MakeListCombo(this, TabSheet1, "CBAxisIncr", 104, 68, 70, {"1", "2", "5", "10", "20", "25", "50"});
    // This style lets the user type a number that isn't in the list, which is why CBAxisIncrChange
    // parses the text instead of using the item index.
    CBAxisIncr->SetStyle(csDropDown);
    Label3->SetFocusControl(CBAxisIncr);
    CBAuto = MakeCtl<::TCheckBox>(this, TabSheet1, "CBAuto", 186, 70, 100, 17, QStringLiteral("Automatic"));
    Label4 = MakeLabelFor(this, TabSheet1, "Label4", 8, 104, "T&ransparency:");
    TBTransp = MakeCtl<::TTrackBar>(this, TabSheet1, "TBTransp", 8, 120, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label4->SetFocusControl(TBTransp);
    CBRotate = MakeCtl<::TCheckBox>(this, TabSheet1, "CBRotate", 200, 124, 130, 17, QStringLiteral("&Rotate Labels"));

    LabelA = MakeLabelFor(this, TabVertexText, "LabelA", 8, 12, "Title &A:");
    EditVertTitleA = MakeCtl<::TEdit>(this, TabVertexText, "EditVertTitleA", 70, 8, 150, 21);
    // The letters are starting texts that FormShow replaces. They are set before the change
    // handlers are attached, so they never reach a series.
    EditVertTitleA->SetText(QStringLiteral("A"));
    LabelA->SetFocusControl(EditVertTitleA);
    LabelB = MakeLabelFor(this, TabVertexText, "LabelB", 8, 42, "Title &B:");
    EditVertTitleB = MakeCtl<::TEdit>(this, TabVertexText, "EditVertTitleB", 70, 38, 150, 21);
    EditVertTitleB->SetText(QStringLiteral("B"));
    LabelB->SetFocusControl(EditVertTitleB);
    LabelC = MakeLabelFor(this, TabVertexText, "LabelC", 8, 72, "Title &C:");
    EditVertTitleC = MakeCtl<::TEdit>(this, TabVertexText, "EditVertTitleC", 70, 68, 150, 21);
    EditVertTitleC->SetText(QStringLiteral("C"));
    LabelC->SetFocusControl(EditVertTitleC);
    PageControl1->SetActivePage(TabSheet1);

    // Wraps an action so that it is skipped during loading or without a series. The actions and
    // the methods they call, such as VertexTitleChange, rely on this for a non-null Ternary.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Ternary)
                apply();
        };
    };
    // In this list and the next the item index is cast straight to the enum, so the texts must
    // keep the order of the enum values.
    ComboTStyle->OnChange = bound([this] { Ternary->SetTernaryStyle(TTernaryStyle(ComboTStyle->ItemIndex())); });
    ComboTLStyle->OnChange =
        bound([this] { Ternary->SetTernaryLegendStyle(TTernaryLegendStyle(ComboTLStyle->ItemIndex())); });
    // Ticked stores the default colour marker, which FormShow compares against to set the box.
    // Unticked stores black, whatever colour the pen had before.
    CBoxPointer->OnClick = bound(
        [this] { Ternary->Pointer()->Pen()->SetColor(CBoxPointer->Checked() ? clDuzColor : TColor(clBlack)); });
    CBoxColorEach->OnClick = bound([this] { Ternary->SetColorEachPoint(CBoxColorEach->Checked()); });
    CBAxisIncr->OnChange = bound([this] { CBAxisIncrChange(); });
    // Works one way: ticking writes 0, the automatic increment, and unticking changes nothing.
    // Automatic mode is left by entering another number. The handler is called directly, so the 0
    // is applied even if setting the text raises no event.
    CBAuto->OnClick = bound([this] {
        if (!CBAuto->Checked())
            return;
        CBAxisIncr->SetText(QStringLiteral("0"));
        CBAxisIncrChange();
    });
    TBTransp->OnChange = bound([this] { Ternary->SetTransparency(TBTransp->Position()); });
    CBRotate->OnClick = bound([this] { Ternary->SetRotateLabels(CBRotate->Checked()); });
    EditVertTitleA->OnChange = bound([this] { VertexTitleChange(0); });
    EditVertTitleB->OnChange = bound([this] { VertexTitleChange(1); });
    EditVertTitleC->OnChange = bound([this] { VertexTitleChange(2); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    PageVertex->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TTernarySeriesEditor::FormShow()
{
    Ternary = TagObject<TTernarySeries>(this);
    if (!Ternary)
        return;
    const bool filling = std::exchange(Filling, true);
    const auto& titles = Ternary->VertexTitles();
    ::TEdit* edits[] = {EditVertTitleA, EditVertTitleB, EditVertTitleC};
    // A corner's title is a list of lines, of which just the first is shown. An empty list gives
    // an empty edit, because first() must not be called on it.
    for (int i = 0; i < 3; ++i)
        edits[i]->SetText(titles[std::size_t(i)].isEmpty() ? QString() : titles[std::size_t(i)].first());
    ComboTStyle->SetItemIndex(int(Ternary->TernaryStyle()));
    ComboTLStyle->SetItemIndex(int(Ternary->TernaryLegendStyle()));
    // Ticked only for the exact default marker; an explicit colour, black included, shows as
    // unticked.
    CBoxPointer->SetChecked(Ternary->Pointer()->Pen()->Color() == clDuzColor);
    CBoxColorEach->SetChecked(Ternary->ColorEachPoint());
    TBTransp->SetPosition(Ternary->Transparency());
    CBRotate->SetChecked(Ternary->RotateLabels());
    Filling = filling;
    // Runs after the flag is restored, which is fine because ShowIncrement raises and restores it
    // for itself.
    ShowIncrement();
    if (!Grid3DForm && Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Ternary));
    PageControl1Change();
}

void TTernarySeriesEditor::ShowIncrement()
{
    TChartAxis* axis = ternaryAxis(Ternary);
    // The axis may hold a fraction but the form shows whole numbers: 2.6 appears as 3, and 0.4
    // appears as 0 and so as automatic. Only the display is rounded here; the axis isn't changed.
    // No axis also counts as 0.
    const int increment = axis ? int(std::nearbyint(axis->Increment())) : 0;
    const bool filling = std::exchange(Filling, true);
    CBAxisIncr->SetText(QString::number(increment));
    CBAuto->SetChecked(increment == 0);
    // At 0 the box is ticked and disabled, since unticking it would do nothing. At any other value
    // it is enabled, so that automatic can be chosen.
    CBAuto->SetEnabled(increment != 0);
    Filling = filling;
}

// Applies the typed or chosen increment to the axis and brings the Automatic box in line. The
// combo text is left alone, unlike in ShowIncrement, so typing isn't disturbed.
void TTernarySeriesEditor::CBAxisIncrChange()
{
    TChartAxis* axis = ternaryAxis(Ternary);
    if (!axis)
        return;
    int increment = 0;
    // Text that isn't a whole number, such as an empty box or "1x", falls back to the axis' own
    // increment, rounded. With 10 on the axis, typing "1x" leaves it at 10.
    if (!TryStrToInt(CBAxisIncr->Text().trimmed(), increment))
        increment = int(std::nearbyint(axis->Increment()));
    axis->SetIncrement(increment);
    // Typing 0 ticks the box from code; with the flag raised, a click event from that can't run
    // the Automatic handler and enter this method again.
    const bool filling = std::exchange(Filling, true);
    CBAuto->SetChecked(increment == 0);
    CBAuto->SetEnabled(increment != 0);
    Filling = filling;
}

// Corner must be 0, 1 or 2 for A, B and C, as it also indexes the titles; another value would read
// past the three corners.
void TTernarySeriesEditor::VertexTitleChange(int Corner)
{
    // The series takes the titles as a whole set, so a copy is made, one corner is changed in it
    // and the other two go back unaltered.
    std::vector<QStringList> titles(Ternary->VertexTitles().begin(), Ternary->VertexTitles().end());
    ::TEdit* edit = Corner == 0 ? EditVertTitleA : Corner == 1 ? EditVertTitleB : EditVertTitleC;
    QStringList& lines = titles[std::size_t(Corner)];
    // Only the first line is edited here; further lines stay.
    if (lines.isEmpty())
        lines.append(edit->Text());
    else
        lines[0] = edit->Text();
    Ternary->SetVertexTitles(titles);
}

void TTernarySeriesEditor::PageControl1Change()
{
    if (!Ternary)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // The pointer and its pen are edited on separate tabs. The Border tab works on the same pen
    // whose colour the default colour box sets.
    if (page == TabPointer)
        FillTabOnce(TabPointer, [this] { TSeriesPointerEditor::InsertForm(Ternary->Pointer(), TabPointer); });
    else if (page == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(Ternary->Pointer()->Pen(), TabBorder); });
    else if (page == TabSheet2 && PageVertex->ActivePage() == TabVertexFormat && !IVertex) {
        // The returned editor is kept and doubles as the mark that this page is filled, so coming
        // back to it doesn't insert another one.
        IVertex = TTextShapeEditor::InsertForm(Ternary->VertexTitle(), TabVertexFormat);
        // The editor's own text tab is hidden because the corner titles are typed on the Text page
        // next to this one.
        if (IVertex && IVertex->TabText)
            IVertex->TabText->SetTabVisible(false);
    }
}

// --- triangle surface

TTriSurfaceSeriesEditor::TTriSurfaceSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    // The form is built completely before handlers are attached, so setting the track bar's range
    // and the first page can't call them.
    SetName(QStringLiteral("TriSurfaceSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200, true);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    TabOutline = MakeSheet(this, PageControl1, "TabOutline", "Outline");
    CBFastBrush = MakeCtl<::TCheckBox>(this, TabSheet1, "CBFastBrush", 8, 10, 130, 17, QStringLiteral("&Fast Brush"));
    CBHide = MakeCtl<::TCheckBox>(this, TabSheet1, "CBHide", 8, 34, 130, 17, QStringLiteral("&Hide Triangles"));
    Label1 = MakeLabelFor(this, TabSheet1, "Label1", 8, 64, "Tra&nsparency:");
    LTransp = MakeCtl<::TLabel>(this, TabSheet1, "LTransp", 104, 64, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabSheet1, "TBTransp", 8, 80, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label1->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabSheet1);

    CBFastBrush->OnClick = [this](::TObject*) {
        if (!Filling && Surface)
            Surface->SetFastBrush(CBFastBrush->Checked());
    };
    CBHide->OnClick = [this](::TObject*) {
        if (!Filling && Surface)
            Surface->SetHideTriangles(CBHide->Checked());
    };
    // Needs a series, no loading in progress and a showing form, so a position event from setting
    // up the form doesn't change the transparency.
    TBTransp->OnChange = [this](::TObject*) {
        if (Filling || !Surface || !FormShowing(this))
            return;
        Surface->SetTransparency(TBTransp->Position());
        // Read back from the series, so the label shows the value that was stored and not merely
        // the one asked for.
        LTransp->SetCaption(QString::number(Surface->Transparency()));
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TTriSurfaceSeriesEditor::FormShow()
{
    Surface = TagObject<TCustomTriSurfaceSeries>(this);
    if (!Surface)
        return;
    // Saved and restored instead of simply cleared, so that the flag stays up if it was already
    // raised on entry.
    const bool filling = std::exchange(Filling, true);
    CBFastBrush->SetChecked(Surface->FastBrush());
    CBHide->SetChecked(Surface->HideTriangles());
    TBTransp->SetPosition(Surface->Transparency());
    LTransp->SetCaption(QString::number(Surface->Transparency()));
    Filling = filling;
    // The form is inserted on the first show that has both a series and a parent, and later shows
    // keep it.
    if (!Grid3DForm && Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Surface));
    // Comes last and is needed because no page change event accompanies a show; without it an
    // active pen or brush tab could stay empty.
    PageControl1Change();
}

void TTriSurfaceSeriesEditor::PageControl1Change()
{
    if (!Surface)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // Called for whichever page is active and told which two tabs it looks after, so the Options
    // and Outline pages can be passed as well.
    FillPenOrPatternTab(page, TabBorder, Surface->Pen(), TabPattern, Surface->Brush());
    // Mind the names: the Outline tab edits the pen from Border(), while the Border tab above
    // edits the one from Pen().
    if (page == TabOutline)
        FillTabOnce(TabOutline, [this] { TPenDialog::InsertForm(Surface->Border(), TabOutline); });
}

}  // namespace duz

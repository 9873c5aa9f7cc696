/*
 * Builds the option pages for the nearest point and marks tip tools and writes each change of a
 * control straight into the tool. The constructors create controls and callbacks while the tool
 * pointer is still null; FormShow then takes the tool from the form's Tag and copies its values
 * into the controls. CreatingForm is raised during that copy and stays raised when no tool is
 * found, and the handlers written out in full ask Editing() before they touch the tool. Pages that
 * embed another editor are filled through OnFirstShow, which needs the tool pointer to be set by
 * then.
 */
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/NearestToolEdit.h"

#include "chart/canvas/DuzConst.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/engine/Titles.h"
#include "chart/engine/ChartSeries.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TNearestToolEdit::TNearestToolEdit(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("NearestToolEdit"));
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabLine = AddTab(PageControl1, "TabLine", "Line");
    TabPattern = AddTab(PageControl1, "TabPattern", "Pattern");
    // The list index is cast to the enum, so the item order has to follow TNearestToolStyle:
    // picking Diamond gives i = 3 and stores TNearestToolStyle(3). An index of -1 means no
    // selection and is ignored.
    CBStyle = AddList(TabOptions, "CBStyle", 8, 8, QStringLiteral("S&tyle:"),
                      {"None", "Circle", "Rectangle", "Diamond", "Series"}, [this](int i) {
                          if (i >= 0)
                              Nearest->SetStyle(TNearestToolStyle(i));
                      });
    Size = AddNumberBox(TabOptions, "Edit1", "UDSize", 8, 36, QStringLiteral("S&ize:"), 0, 200,
                        [this](int v) { Nearest->SetSize(v); });
    Distance = AddNumberBox(TabOptions, "Edit2", "UDDistance", 8, 62, QStringLiteral("&Distance:"), 0, 10000,
                            [this](int v) { Nearest->Distance = v; });
    CBFull = AddCheck(TabOptions, "CBFull", 8, 90, QStringLiteral("&Full Repaint"),
                      [this](bool on) { Nearest->FullRepaint = on; });
    CBShowHint = AddCheck(TabOptions, "CBShowHint", 8, 114, QStringLiteral("Show &Hint"),
                          [this](bool on) { Nearest->Hint = on; });
    // Created without items; FormShow fills the list each time the form is shown.
    CBHintStyle = MakeCtl<::TComboBox>(this, TabOptions, "CBHintStyle", 120, 112, 170, 21);
    CBHintStyle->SetStyle(csDropDownList);
    CBHintStyle->OnChange = [this](::TObject*) {
        // Without this test, filling the list or setting its index from FormShow could write back
        // to the tool, or reach a null Nearest.
        if (Editing() && CBHintStyle->ItemIndex() >= 0)
            Nearest->HintStyle = TSeriesMarksStyle(CBHintStyle->ItemIndex());
    };
    // The lambdas capture the form and read Nearest when they run, not when they are registered.
    // At this point it is still null, so these pages must not be opened before FormShow has found
    // a tool.
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Nearest->Pen(), tab); });
    OnFirstShow(TabLine, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Nearest->LinePen(), tab); });
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Nearest->Brush(), tab); });
    // TabOptions is the one page without a first-show callback, so starting on it needs no tool
    // yet.
    PageControl1->SetActivePage(TabOptions);
}

void TNearestToolEdit::FormShow()
{
    // Raised before the base call as well, because that call and the loading below may change
    // controls whose handlers would otherwise take it for user input.
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    // The names as the series editor's marks page shows them, translated with it.
    CBHintStyle->Clear();
    // The names have to be in the list before HintStyle is selected below, since an index can only
    // select an item that exists.
    TFormDuzSeries::FillMarksStyle(CBHintStyle->Items());
    // The assignment in the condition is intended: a null result skips the loading, and a later
    // show picks up whatever tool the Tag then holds.
    if ((Nearest = TagObject<TNearestTool>(this))) {
        CBStyle->SetItemIndex(int(Nearest->Style()));
        Size.SetPosition(Nearest->Size());
        Distance.SetPosition(Nearest->Distance);
        CBFull->SetChecked(Nearest->FullRepaint);
        CBShowHint->SetChecked(Nearest->Hint);
        CBHintStyle->SetItemIndex(int(Nearest->HintStyle));
    }
    // Lowered only when a tool was found; otherwise it stays true, so that edits are not sent
    // through a null pointer.
    CreatingForm = Nearest == nullptr;
}

TMarksTipToolEdit::TMarksTipToolEdit(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("MarksTipToolEdit"));
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    // Starts with an empty item list that FillMarksStyle fills just below. The index is cast to
    // TSeriesMarksStyle, so the names must come in the order of that enum.
    CBMarkStyle = AddList(TabOptions, "CBMarkStyle", 8, 8, QStringLiteral("S&tyle:"), {}, [this](int i) {
        if (i >= 0)
            MarksTool->Style = TSeriesMarksStyle(i);
    }, 90, 170);
    TFormDuzSeries::FillMarksStyle(CBMarkStyle->Items());
    RGMouseAction = MakeCtl<::TRadioGroup>(this, TabOptions, "RGMouseAction", 8, 36, 200, 60,
                                           QStringLiteral("Mouse action:"));
    RGMouseAction->SetColumns(2);
    RGMouseAction->Items()->Add(QStringLiteral("&Move"));
    RGMouseAction->Items()->Add(QStringLiteral("&Click"));
    // Move is item 0 and Click is item 1, and the index is cast directly to TMarkToolMouseAction,
    // so the items must not be reordered on their own. A group with nothing chosen reports -1,
    // which the test rejects.
    RGMouseAction->OnClick = [this](::TObject*) {
        if (Editing() && RGMouseAction->ItemIndex() >= 0)
            MarksTool->SetMouseAction(TMarkToolMouseAction(RGMouseAction->ItemIndex()));
    };
    Delay = AddNumberBox(TabOptions, "EDelay", "UDDelay", 8, 106, QStringLiteral("&Delay:"), 0, 32000,
                         [this](int v) { MarksTool->SetMouseDelay(v); }, 90, 50, QStringLiteral("msec."));
    HideDelay = AddNumberBox(TabOptions, "Edit1", "UDHideDelay", 8, 132, QStringLiteral("&Hide Delay:"), 0, 32000,
                             [this](int v) { MarksTool->SetHideDelay(v); }, 90, 50, QStringLiteral("msec."));
    CBSystem = AddCheck(TabOptions, "CBSystem", 8, 160, QStringLiteral("Sys&tem Hints"),
                        [this](bool on) { MarksTool->SystemHints = on; });
    // The text page can be hidden only after InsertForm has returned the embedded editor.
    // MarksTool is read when the page is first shown, so FormShow must have set it by then.
    OnFirstShow(TabFormat, [this](::TTabSheet* tab) {
        TTextShapeEditor* editor = TTextShapeEditor::InsertForm(MarksTool->Format(), tab);
        editor->TabText->SetTabVisible(false);
    });
    PageControl1->SetActivePage(TabOptions);
}

// Loads the tool into the controls. The base FormShow has to come first, because entry 0 of
// CBSeries is overwritten here and must already exist.
void TMarksTipToolEdit::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    if ((MarksTool = TagObject<TMarksTipTool>(this))) {
        // No series means the tips of every series.
        CBSeries->Items()->SetStrings(0, DuzMsg_All);
        // Clearing the selection first means that a series missing from the list leaves nothing
        // selected instead of the previous choice. The loop finds the entry by comparing its
        // stored object value with the tool's series.
        CBSeries->SetItemIndex(-1);
        for (int i = 0; i < CBSeries->Items()->Count(); ++i)
            if (CBSeries->Items()->ObjectValue(i) == ObjectToTag(MarksTool->Series()))
                CBSeries->SetItemIndex(i);
        CBMarkStyle->SetItemIndex(int(MarksTool->Style));
        RGMouseAction->SetItemIndex(int(MarksTool->MouseAction()));
        Delay.SetPosition(MarksTool->MouseDelay());
        HideDelay.SetPosition(MarksTool->HideDelay());
        CBSystem->SetChecked(MarksTool->SystemHints);
    }
    CreatingForm = MarksTool == nullptr;
}

}  // namespace duz

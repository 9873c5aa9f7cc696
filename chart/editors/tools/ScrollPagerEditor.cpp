/*
 * Edits a scroll pager tool: its own settings on an options page, and its sub chart, color band
 * and two line pointers through editors embedded in further pages. The constructor builds the
 * controls, and FormShow fetches the tool from the form's Tag, loads the options and lowers
 * CreatingForm last. The embedded editors are created when their page is first shown and look the
 * tool up in the Tag themselves, so they do not rely on FormShow having run. Changes on the
 * options page go straight to the tool through Pager.
 */
#include "chart/editors/tools/ScrollPagerEditor.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/tools/ColorLineEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/tools/SubChartEditor.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>

namespace duz {

TScrollPagerEditor::TScrollPagerEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("ScrollPagerEditor"));
    SetCaption(QStringLiteral("ScrollPager Tool"));
    SetClientWidth(289);
    SetClientHeight(289);
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabSubChart = AddTab(PageControl1, "TabSubChart", "Sub Chart");
    TabColorBand = AddTab(PageControl1, "TabColorBand", "Color Band");
    TabPointers = AddTab(PageControl1, "TabPointers", "Pointers");

    auto* ratioLabel = MakeCtl<::TLabel>(this, TabOptions, "Label2", 8, 12, 96, 13, QStringLiteral("&Division Ratio:"));
    Edit1 = MakeCtl<::TEdit>(this, TabOptions, "Edit1", 108, 8, 52, 21);
    ratioLabel->SetFocusControl(Edit1);
    // The arrows step the whole number in the edit; a click then stores the edit's text.
    udDivision = MakeCtl<::TUpDown>(this, TabOptions, "udDivision", 160, 8, 17, 21);
    udDivision->SetAssociate(Edit1);
    // The arrows do not go below 1; a fraction such as 2.5 can still be typed into the edit, which
    // DivisionClick reads as a floating-point number.
    udDivision->SetMin(1);
    udDivision->SetPosition(1);
    udDivision->OnClickButton = [this](::TObject*, TUDBtnType) { DivisionClick(); };
    CBNoLimitDrag = AddCheck(TabOptions, "CBNoLimitDrag", 8, 40, QStringLiteral("No &Limit Drag"),
                             [this](bool on) { Pager->SetNoLimitDrag(on); });
    auto* alignLabel = MakeCtl<::TLabel>(this, TabOptions, "Label3", 8, 72, 96, 13, QStringLiteral("&Align:"));
    CBAlign = MakeCtl<TComboFlat>(this, TabOptions, "CBAlign", 108, 68, 100, 21);
    CBAlign->SetStyle(csDropDownList);
    for (const char* item : {"After", "Before", "Custom"})
        CBAlign->Items()->Add(QString::fromLatin1(item));
    alignLabel->SetFocusControl(CBAlign);
    // After, Before and Custom are items 0, 1 and 2 and are cast directly to TScrollPagerAlign, so
    // their order must match the enum.
    CBAlign->OnChange = [this](::TObject*) {
        if (Editing() && CBAlign->ItemIndex() >= 0)
            Pager->SetAlign(TScrollPagerAlign(CBAlign->ItemIndex()));
    };
    // Has no handler here; FormShow links it to the tool's property once the tool is known.
    BHighlight = MakeCtl<TButtonColor>(this, TabOptions, "BHighlight", 8, 100, 110, 25, QStringLiteral("&Highlight..."));

    // The tool from the Tag: a page may be built before this form's OnShow has run.
    OnFirstShow(TabSubChart, [this](::TTabSheet* tab) {
        // With no tool in the Tag the page stays empty, because there is no sub chart tool to hand
        // to the embedded editor.
        auto* pager = TagObject<TScrollPagerTool>(this);
        if (!pager)
            return;
        ISubChart = new TSubChartEditor(this);
        ISubChart->SetAlign(alClient);
        // Translated separately, since this editor is created only now, long after the constructor
        // built the rest of the form.
        DuzTranslateControl(ISubChart);
        AddFormTo(ISubChart, tab, pager->SubChartTool());
    });
    OnFirstShow(TabColorBand, [this](::TTabSheet* tab) {
        auto* pager = TagObject<TScrollPagerTool>(this);
        if (!pager)
            return;
        IColorBand = new TColorBandToolEditor(this);
        IColorBand->SetAlign(alClient);
        DuzTranslateControl(IColorBand);
        // The embedded editor is given the pager's inner color band tool, not the pager itself.
        AddFormTo(IColorBand, tab, pager->ColorBandTool());
    });
    // A second set of pages nested inside the Pointers page, so the start and end pointers each
    // get their own editor, built when its page is first shown.
    PagePointers = AddPages(TabPointers, "PagePointers");
    TabStart = AddTab(PagePointers, "TabStart", "Start");
    TabEnd = AddTab(PagePointers, "TabEnd", "End");
    OnFirstShow(TabStart, [this](::TTabSheet* tab) {
        if (auto* pager = TagObject<TScrollPagerTool>(this))
            TSeriesPointerEditor::InsertForm(pager->StartLinePointer(), tab);
    });
    OnFirstShow(TabEnd, [this](::TTabSheet* tab) {
        if (auto* pager = TagObject<TScrollPagerTool>(this))
            TSeriesPointerEditor::InsertForm(pager->EndLinePointer(), tab);
    });
    PagePointers->SetActivePage(TabStart);
    PageControl1->SetActivePage(TabOptions);
}

// Loads the tool into the options page. With no tool it returns early and leaves CreatingForm
// true, which keeps the page from writing through a null Pager.
void TScrollPagerEditor::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    Pager = TagObject<TScrollPagerTool>(this);
    if (!Pager)
        return;
    Edit1->SetText(FloatToStr(Pager->DivisionRatio()));
    // The property is looked up by its name, so the string has to stay the same as the name the
    // tool uses.
    BHighlight->LinkProperty(Pager, QStringLiteral("PointerHighlightColor"));
    CBAlign->SetItemIndex(int(Pager->Align()));
    CBNoLimitDrag->SetChecked(Pager->NoLimitDrag());
    // Lowered only after the last control is loaded, so that setting the controls above is not
    // taken for user input.
    CreatingForm = false;
}

// Stores the ratio from the text of Edit1 and not from the arrows' whole-number position, so a
// typed fraction is kept as it stands in the edit.
void TScrollPagerEditor::DivisionClick()
{
    if (!Editing())
        return;
    // Used when the text is not a number: "abc" or an empty edit stores 3, while " 2.5 " is
    // trimmed and, with a point as the decimal separator, stores 2.5.
    double ratio = 3;
    if (double typed = 0; TryStrToFloat(Edit1->Text().trimmed(), typed))
        ratio = typed;
    Pager->SetDivisionRatio(ratio);
}

}  // namespace duz

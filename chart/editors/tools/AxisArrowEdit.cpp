/*
 * Implements three editors that extend the common axis tool editor: for the axis arrow, the grid
 * bands and axis scrolling. Constructors add controls to the inherited form, and each FormShow
 * runs the base version, binds the tool through TagObject and loads its values with CreatingForm
 * raised. The flag is lowered only if a tool was found, so handlers that test Editing() stay quiet
 * without one. Pen and brush editors are made when their page is first shown, by which time the
 * tool must be bound.
 */
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/AxisArrowEdit.h"

#include "platform/ui/ExtraControls.h"

#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/ChartSeries.h"
#include "chart/tools/AxisTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TAxisArrowToolEditor::TAxisArrowToolEditor(::TComponent* AOwner) : TAxisToolEditor(AOwner)
{
    SetName(QStringLiteral("AxisArrowToolEditor"));
    // The arrow's pen is edited on the Border page, so the inherited BPen is not shown.
    BPen->SetVisible(false);
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabPattern = AddTab(PageControl1, "TabPattern", "Pattern");
    Length = AddNumberBox(TabOptions, "ELength", "UDLength", 8, 8, QStringLiteral("&Length:"), 0, 100,
                          [this](int v) { AxisArrowTool->SetLength(v); });
    // The index is cast to TAxisArrowToolPosition, so the captions keep that enum's order; -1, for
    // no choice, is skipped.
    CBPos = AddList(TabOptions, "CBPos", 8, 36, QStringLiteral("P&osition:"), {"Start", "End", "Both"}, [this](int i) {
        if (i >= 0)
            AxisArrowTool->SetPosition(TAxisArrowToolPosition(i));
    });
    // ScrollPercent and ScrollInverted are plain fields written directly, while length, size and
    // width go through setters. The lower limit of 1 rules out a scroll step of nothing.
    Scroll = AddNumberBox(TabOptions, "Edit1", "UDScroll", 8, 64, QStringLiteral("&Scroll:"), 1, 100,
                          [this](int v) { AxisArrowTool->ScrollPercent = v; }, 90, 1, QStringLiteral("%"));
    // Only a starting value; FormShow replaces it with the tool's percentage.
    Scroll.UpDown->SetPosition(10);
    CBInv = AddCheck(TabOptions, "CBInv", 8, 92, QStringLiteral("&Inverted Scroll"),
                     [this](bool on) { AxisArrowTool->ScrollInverted = on; });
    Size = AddNumberBox(TabOptions, "ESize", "UDSize", 8, 116, QStringLiteral("Si&ze:"), 0, 100,
                        [this](int v) { AxisArrowTool->SetSizePercent(v); }, 90, 1, QStringLiteral("%"));
    Width = AddNumberBox(TabOptions, "EWidth", "UDWidth", 8, 142, QStringLiteral("&Width:"), 0, 100,
                         [this](int v) { AxisArrowTool->SetHeadWidth(v); });
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(AxisArrowTool->Pen(), tab); });
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(AxisArrowTool->Brush(), tab); });
    PageControl1->SetActivePage(TabOptions);
}

// Loads the arrow tool's values after the base class has prepared the shared axis controls.
void TAxisArrowToolEditor::FormShow()
{
    CreatingForm = true;
    TAxisToolEditor::FormShow();
    if ((AxisArrowTool = TagObject<TAxisArrowTool>(this))) {
        Length.SetPosition(AxisArrowTool->Length());
        CBPos->SetItemIndex(int(AxisArrowTool->Position()));
        Scroll.SetPosition(AxisArrowTool->ScrollPercent);
        CBInv->SetChecked(AxisArrowTool->ScrollInverted);
        Size.SetPosition(AxisArrowTool->SizePercent());
        Width.SetPosition(AxisArrowTool->HeadWidth());
    }
    // Most handlers here use AxisArrowTool without a null test, so the flag stays raised when
    // there is no tool.
    CreatingForm = AxisArrowTool == nullptr;
}

TGridBandToolEdit::TGridBandToolEdit(::TComponent* AOwner) : TAxisToolEditor(AOwner)
{
    SetName(QStringLiteral("GridBandToolEdit"));
    BPen->SetVisible(false);
    PageControl1 = AddPages(this, "PageControl1");
    TabBand1 = AddTab(PageControl1, "TabBand1", "Band 1");
    TabBand2 = AddTab(PageControl1, "TabBand2", "Band 2");
    // Builds one band's page. The slider and label parameters are references to members, so the
    // call for band 1 fills TBTransp1 and LTransp1. The handler copies both pointers, so it has to
    // be created after the two controls, or it would hold null.
    const auto addBand = [this](::TTabSheet* tab, bool first, ::TTrackBar*& bar, ::TLabel*& label) {
        auto* panel = MakeFlatPanel(this, tab, first ? "PanelBand1" : "PanelBand2", alTop, 0, 0, 400, 34);
        auto* caption = MakeCtl<::TLabel>(this, panel, "", 8, 10, 86, 13, QStringLiteral("&Transparency:"));
        bar = MakeCtl<::TTrackBar>(this, panel, first ? "TBTransp1" : "TBTransp2", 96, 4, 150, 26);
        caption->SetFocusControl(bar);
        bar->SetMax(100);
        bar->SetFrequency(5);
        label = MakeCtl<::TLabel>(this, panel, first ? "LTransp1" : "LTransp2", 252, 10, 30, 13, QStringLiteral("0"));
        bar->OnChange = [this, bar, label, first](::TObject*) {
            label->SetCaption(QString::number(bar->Position()));
            // The number beside the slider is always updated, but the band changes only for a user
            // edit with a tool bound.
            if (Editing() && GridBand)
                (first ? GridBand->Band1() : GridBand->Band2())->SetTransparency(bar->Position());
        };
        // The brush editor joins the panel on the page the first time it shows.
        OnFirstShow(tab, [this, first](::TTabSheet* page) {
            TBrushDialog::AddDialog(first ? GridBand->Band1() : GridBand->Band2(), page);
        }, false);
    };
    addBand(TabBand1, true, TBTransp1, LTransp1);
    addBand(TabBand2, false, TBTransp2, LTransp2);
    PageControl1->SetActivePage(TabBand1);
}

// Returns to the first band at each show and reloads both transparencies. GridBand is assigned
// before any page work, because building a brush editor asks it for the band.
void TGridBandToolEdit::FormShow()
{
    CreatingForm = true;
    TAxisToolEditor::FormShow();
    GridBand = TagObject<TGridBandTool>(this);
    PageControl1->SetActivePage(TabBand1);
    if (GridBand) {
        // The first band's brush editor, then the sliders.
        PageChanged(PageControl1);
        TBTransp1->SetPosition(GridBand->Band1()->Transparency());
        // The labels are written directly too: a slider already at the band's value, say 0, may
        // report no change.
        LTransp1->SetCaption(QString::number(GridBand->Band1()->Transparency()));
        TBTransp2->SetPosition(GridBand->Band2()->Transparency());
        LTransp2->SetCaption(QString::number(GridBand->Band2()->Transparency()));
    }
    CreatingForm = GridBand == nullptr;
}

// Edits the scrolling direction and the limits of an axis scroll tool. Both controls sit on the
// form itself, not on pages, and write straight to the tool's fields.
TAxisScrollEditor::TAxisScrollEditor(::TComponent* AOwner) : TAxisToolEditor(AOwner)
{
    SetName(QStringLiteral("AxisScrollEditor"));
    CBInverted = AddCheck(this, "CBInverted", 12, 44, QStringLiteral("Scroll &Inverted"),
                          [this](bool on) { ScrollTool->ScrollInverted = on; });
    // The caption order has to match TAxisScrollLimit, since the index is cast: "Maximum" is value
    // 2.
    CBLimit = AddList(this, "CBLimit", 12, 72, QStringLiteral("&Limit scroll:"), {"None", "Minimum", "Maximum", "Both"},
                      [this](int i) {
                          if (i >= 0)
                              ScrollTool->Limit = TAxisScrollLimit(i);
                      });
}

void TAxisScrollEditor::FormShow()
{
    CreatingForm = true;
    TAxisToolEditor::FormShow();
    // Done after the base FormShow, so BPen ends up hidden whatever that did to it.
    BPen->SetVisible(false);
    if ((ScrollTool = TagObject<TAxisScrollTool>(this))) {
        CBInverted->SetChecked(ScrollTool->ScrollInverted);
        CBLimit->SetItemIndex(int(ScrollTool->Limit));
    }
    // Both handlers use ScrollTool directly, so without a tool the form stays in its filling
    // state.
    CreatingForm = ScrollTool == nullptr;
}

}  // namespace duz

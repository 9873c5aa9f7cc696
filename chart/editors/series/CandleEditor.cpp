/*
 * Edits a candle series: style, ticks, 3D, colours, gradients, size and the two pens. The
 * constructor builds the tabs and wraps each setter in a guard, and showing the form takes the
 * series from the tag and loads the controls with Filling set. RefreshControls then enables what
 * the style and automatic width leave usable, and it runs again whenever either of them changes.
 * Pen and gradient editors are created late: one handler serves all three page controls and builds
 * what the visible combination of tabs needs.
 */
#include "chart/editors/series/CandleEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/CandleSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

namespace {
// A top panel on the tab holding a label and a colour choice; the pen editor goes below.
::TComboBox* makeCandleColorChoice(::TForm* Owner, ::TTabSheet* Tab, const char* PanelName, const char* LabelName,
                                   const char* ComboName, ::TPanel*& Panel, ::TLabel*& Label)
{
    // The panel and label go back through the references, and the combo is the return value. The
    // panel is aligned to the top, which leaves the rest of the tab free for the pen editor.
    Panel = MakeFlatPanel(Owner, Tab, PanelName, alTop, 0, 0, 392, 34);
    Label = MakeLabelFor(Owner, Panel, LabelName, 8, 10, "&Color:");
    // The item order must match TCandleBorderColor, because the handlers cast the index to that
    // enum.
    auto* combo = MakeListCombo(Owner, Panel, ComboName, 60, 6, 130, {"Use Color", "Same as Candle"});
    Label->SetFocusControl(combo);
    return combo;
}
}  // namespace

TCandleEditor::TCandleEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("CandleEditor"));
    PageControl1 = MakeEditorPages(this, 400, 230);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabColors = MakeSheet(this, PageControl1, "TabColors", "Colors");
    TabSize = MakeSheet(this, PageControl1, "TabSize", "Size");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabHighLow = MakeSheet(this, PageControl1, "TabHighLow", "High-Low");

    // Options
    RGStyle = MakeCtl<::TRadioGroup>(this, TabOptions, "RGStyle", 8, 4, 130, 104, QStringLiteral("Style:"));
    // The order must match TCandleStyle: the click handler casts the item index to it, and
    // FormShow casts the style back to an index.
    for (const char* item : {"&Stick", "&Bar", "Ope&n Close", "&Line"})
        RGStyle->Items()->Add(QString::fromLatin1(item));
    CBShowOpen = MakeCtl<::TCheckBox>(this, TabOptions, "CBShowOpen", 156, 10, 120, 17, QStringLiteral("Show &Open"));
    CBShowClose =
        MakeCtl<::TCheckBox>(this, TabOptions, "CBShowClose", 156, 32, 120, 17, QStringLiteral("Show &Close"));
    CBDraw3D = MakeCtl<::TCheckBox>(this, TabOptions, "CBDraw3D", 156, 54, 120, 17, QStringLiteral("Draw &3D"));
    CBDark3D = MakeCtl<::TCheckBox>(this, TabOptions, "CBDark3D", 156, 76, 120, 17, QStringLiteral("Dar&k 3D"));
    CBRemoveGaps =
        MakeCtl<::TCheckBox>(this, TabOptions, "CBRemoveGaps", 156, 98, 130, 17, QStringLiteral("Remove &Gaps"));
    Label4 = MakeLabelFor(this, TabOptions, "Label4", 8, 124, "&Transparency:");
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 140, 170, 28);
    TBTransp->SetMax(100);
    Label4->SetFocusControl(TBTransp);

    // Colors
    Label2 = MakeLabelFor(this, TabColors, "Label2", 8, 10, "&Color style:");
    // These items follow the order of TCandleColorStyle, again because the index is cast both
    // ways.
    CBColorStyle = MakeListCombo(this, TabColors, "CBColorStyle", 90, 6, 180,
                                 {"Relative to Open", "Relative to previous Close"});
    Label2->SetFocusControl(CBColorStyle);
    // Page controls are nested here: the Colors tab holds this one, and its Gradients page holds
    // another with a page for each direction.
    PageControl2 = MakeCtl<::TPageControl>(this, TabColors, "PageControl2", 4, 34, 384, 162);
    TabColorButtons = MakeSheet(this, PageControl2, "TabColorButtons", "Colors");
    TabGradients = MakeSheet(this, PageControl2, "TabGradients", "Gradients");
    BUpClose = MakeCtl<TButtonColor>(this, TabColorButtons, "BUpClose", 8, 8, 130, 25, QStringLiteral("&Up Close..."));
    BDownClose =
        MakeCtl<TButtonColor>(this, TabColorButtons, "BDownClose", 8, 40, 130, 25, QStringLiteral("&Down Close..."));
    PageGradients = MakeCtl<::TPageControl>(this, TabGradients, "PageGradients", 0, 0, 376, 134);
    PageGradients->SetAlign(alClient);
    TabUpGradient = MakeSheet(this, PageGradients, "TabUpGradient", "Up Close");
    TabDownGradient = MakeSheet(this, PageGradients, "TabDownGradient", "Down Close");
    PageControl2->SetActivePage(TabColorButtons);
    PageGradients->SetActivePage(TabUpGradient);

    // Size
    Label1 = MakeLabelFor(this, TabSize, "Label1", 8, 12, "Candle &Width:");
    // The up-down control is returned and its edit field comes back through the last argument.
    // Both are kept because RefreshControls enables them together.
    UDWidth = MakeUpDownEdit(this, TabSize, "SEWidth", "UDWidth", 100, 8, 0, 100, SEWidth);
    Label1->SetFocusControl(SEWidth);
    Label3 = MakeLabelFor(this, TabSize, "Label3", 8, 42, "Candle &Depth:");
    UDDepth = MakeUpDownEdit(this, TabSize, "SEDepth", "UDDepth", 100, 38, 0, 100, SEDepth);
    Label3->SetFocusControl(SEDepth);
    CBAutoSize =
        MakeCtl<::TCheckBox>(this, TabSize, "CBAutoSize", 180, 10, 150, 17, QStringLiteral("&Automatic Width"));
    CBInflate = MakeCtl<::TCheckBox>(this, TabSize, "CBInflate", 8, 74, 150, 17, QStringLiteral("Inflate &Margins"));

    // The colour panel must stay the only control the constructor puts on this tab and on the
    // High-Low tab. PageControl1Change takes a count of one to mean that the pen editor has not
    // been added yet.
    CBBorderColor = makeCandleColorChoice(this, TabBorder, "PanelBorder", "Label6", "CBBorderColor", PanelBorder, Label6);
    CBHighLowColor =
        makeCandleColorChoice(this, TabHighLow, "PanelHighLow", "Label5", "CBHighLowColor", PanelHighLow, Label5);
    PageControl1->SetActivePage(TabOptions);

    // Blocks a handler while the controls are loaded or when there is no series. The series is
    // looked up when the event comes, so a later show can switch to another one without rewiring.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Candle)
                apply();
        };
    };
    // Adds the test that the form is showing, for the track bar, the size fields and the check
    // boxes of the Size tab. Their change events are then ignored while the form is still being
    // set up.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Candle && FormShowing(this))
                apply();
        };
    };
    // The style goes to the series first, because RefreshControls reads it back from there to
    // decide which controls stay enabled.
    RGStyle->OnClick = guarded([this] {
        Candle->SetCandleStyle(TCandleStyle(RGStyle->ItemIndex()));
        RefreshControls();
    });
    CBShowOpen->OnClick = guarded([this] { Candle->SetShowOpenTick(CBShowOpen->Checked()); });
    CBShowClose->OnClick = guarded([this] { Candle->SetShowCloseTick(CBShowClose->Checked()); });
    CBDraw3D->OnClick = guarded([this] { Candle->SetDraw3D(CBDraw3D->Checked()); });
    CBDark3D->OnClick = guarded([this] { Candle->SetCandleDark3D(CBDark3D->Checked()); });
    CBRemoveGaps->OnClick = guarded([this] { Candle->SetRemoveGaps(CBRemoveGaps->Checked()); });
    TBTransp->OnChange = whileShowing([this] { Candle->SetTransparency(TBTransp->Position()); });
    CBColorStyle->OnChange = guarded([this] { Candle->SetColorStyle(TCandleColorStyle(CBColorStyle->ItemIndex())); });
    // The number is taken from the up-down control, so the edit's text needs no parsing here.
    SEWidth->OnChange = whileShowing([this] { Candle->SetCandleWidth(UDWidth->Position()); });
    SEDepth->OnChange = whileShowing([this] { Candle->SetCandleDepth(UDDepth->Position()); });
    // Automatic width decides whether the width field can be edited, so the enabled states are
    // worked out again after the change.
    CBAutoSize->OnClick = whileShowing([this] {
        Candle->SetAutoSize(CBAutoSize->Checked());
        RefreshControls();
    });
    // This setting lives on the series' pointer and not on the series itself.
    CBInflate->OnClick = whileShowing([this] { Candle->Pointer()->SetInflateMargins(CBInflate->Checked()); });
    CBBorderColor->OnChange =
        guarded([this] { Candle->SetBorderColor(TCandleBorderColor(CBBorderColor->ItemIndex())); });
    CBHighLowColor->OnChange =
        guarded([this] { Candle->SetHighLowColor(TCandleBorderColor(CBHighLowColor->ItemIndex())); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    // The inner page controls share the outer handler, since the gradient editor to build depends
    // on the active page at all three levels.
    PageControl2->OnChange = [this](::TObject*) { PageControl1Change(); };
    PageGradients->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TCandleEditor::FormShow()
{
    Candle = TagObject<TCandleSeries>(this);
    if (!Candle)
        return;
    // Loading the controls below may fire their handlers, and a half-loaded form would then write
    // to the series. The former value is put back afterwards, so an enclosing fill stays muted.
    const bool filling = std::exchange(Filling, true);
    // The button is tied to the property by name, so this text must change along with the
    // property's name.
    BUpClose->LinkProperty(Candle, QStringLiteral("UpCloseColor"));
    BDownClose->LinkProperty(Candle, QStringLiteral("DownCloseColor"));
    RGStyle->SetItemIndex(int(Candle->CandleStyle()));
    CBShowOpen->SetChecked(Candle->ShowOpenTick());
    CBShowClose->SetChecked(Candle->ShowCloseTick());
    CBDraw3D->SetChecked(Candle->Draw3D());
    CBDark3D->SetChecked(Candle->CandleDark3D());
    CBRemoveGaps->SetChecked(Candle->RemoveGaps());
    TBTransp->SetPosition(Candle->Transparency());
    CBColorStyle->SetItemIndex(int(Candle->ColorStyle()));
    UDWidth->SetPosition(Candle->CandleWidth());
    UDDepth->SetPosition(Candle->CandleDepth());
    CBAutoSize->SetChecked(Candle->AutoSize());
    CBInflate->SetChecked(Candle->Pointer()->InflateMargins());
    CBBorderColor->SetItemIndex(int(Candle->BorderColor()));
    CBHighLowColor->SetItemIndex(int(Candle->HighLowColor()));
    Filling = filling;
    // Enabling comes after the values are loaded and does not depend on Filling, since it only
    // reads the series. The page change call then fills the tab that is already open, for which no
    // event would come.
    RefreshControls();
    PageControl1Change();
}

void TCandleEditor::RefreshControls()
{
    if (!Candle)
        return;
    const TCandleStyle style = Candle->CandleStyle();
    // Open and close ticks can be edited only in the bar style.
    const bool ticks = style == csCandleBar;
    CBShowOpen->SetEnabled(ticks);
    CBShowClose->SetEnabled(ticks);
    // The 3D choices apply to the two styles grouped here, so bar and line disable both boxes.
    const bool solid = style == csCandleStick || style == csOpenClose;
    CBDraw3D->SetEnabled(solid);
    CBDark3D->SetEnabled(solid);
    // A typed width counts only when automatic width is off and the style is not a line. A bar
    // candle with automatic width off enables both controls, while switching to the line style
    // disables them whatever the automatic setting is. The depth field is left alone.
    const bool width = !Candle->AutoSize() && style != csLine;
    SEWidth->SetEnabled(width);
    UDWidth->SetEnabled(width);
}

void TCandleEditor::PageControl1Change()
{
    // On the border and high-low tabs, a control count of one means only the colour panel is
    // there. Once the pen editor has been added the count is higher, so a later visit does not
    // insert a second one.
    if (!Candle)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // The border and high-low tabs hold their colour panel: the pen editor goes below it.
    if (page == TabBorder && TabBorder->ControlCount() == 1)
        TPenDialog::InsertForm(Candle->CandlePen(), TabBorder);
    else if (page == TabHighLow && TabHighLow->ControlCount() == 1)
        TPenDialog::InsertForm(Candle->HighLowPen(), TabHighLow);
    else if (page == TabColors && PageControl2->ActivePage() == TabGradients) {
        // Only the gradient page in view is built; the other one waits until the user opens it.
        if (PageGradients->ActivePage() == TabUpGradient)
            FillTabOnce(TabUpGradient,
                        [this] { TDuzGradientEditor::InsertForm(Candle->UpCloseGradient(), TabUpGradient); });
        else
            FillTabOnce(TabDownGradient,
                        [this] { TDuzGradientEditor::InsertForm(Candle->DownCloseGradient(), TabDownGradient); });
    }
}

}  // namespace duz

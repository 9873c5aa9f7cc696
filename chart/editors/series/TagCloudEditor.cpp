/*
 * Builds a tabbed form for a tag cloud series, with edits applied as they are made, except
 * sorting, which waits for its button. FormShow takes the series from the form's tag, inserts a
 * Grid 3D form beside this one if there is none yet, and loads the controls with Filling raised so
 * that their handlers ignore it. The font, border and pattern tabs get their editors from
 * PageControl1Change when they come into view.
 */
#include "chart/editors/series/TagCloudEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TTagCloudEditor::TTagCloudEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("TagCloudEditor"));
    PageControl1 = MakeEditorPages(this, 420, 230, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabFont = MakeSheet(this, PageControl1, "TabFont", "Font");
    TabSort = MakeSheet(this, PageControl1, "TabSort", "Sort");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");

    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Filter:");
    EFilter = MakeCtl<::TEdit>(this, TabOptions, "EFilter", 100, 8, 160, 21);
    Label1->SetFocusControl(EFilter);
    CBClip = MakeCtl<::TCheckBox>(this, TabOptions, "CBClip", 280, 10, 100, 17, QStringLiteral("&Clip"));
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 44, "&Separation %:");
    UDSep = MakeUpDownEdit(this, TabOptions, "ESep", "UDSep", 100, 40, 0, 100, ESep);
    Label2->SetFocusControl(ESep);
    Label3 = MakeLabelFor(this, TabOptions, "Label3", 8, 76, "&Transparency:");
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 100, 72, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label3->SetFocusControl(TBTransp);

    ComboFlat1 = MakeListCombo(this, TabSort, "ComboFlat1", 8, 10, 120, {"By text", "By value"});
    // Both sort lists start on their first entry and aren't loaded from the series, so they state
    // what the next sort will do, not how the tags are ordered now.
    ComboFlat1->SetItemIndex(0);
    ComboFlat2 = MakeListCombo(this, TabSort, "ComboFlat2", 140, 10, 120, {"Ascending", "Descending"});
    ComboFlat2->SetItemIndex(0);
    Button2 = MakeCtl<::TButton>(this, TabSort, "Button2", 8, 44, 75, 25, QStringLiteral("&Sort"));
    PageControl1->SetActivePage(TabOptions);

    EFilter->OnChange = [this](::TObject*) {
        if (!Filling && TagCloud)
            TagCloud->SetFilter(EFilter->Text());
    };
    CBClip->OnClick = [this](::TObject*) {
        // Clipping is a setting of the parent chart, not of the series, so the box does nothing
        // for a series without a chart, and a change reaches beyond this tag cloud.
        if (Filling || !TagCloud || !TagCloud->ParentChart())
            return;
        TagCloud->ParentChart()->ClipPoints = CBClip->Checked();
        TagCloud->Repaint();
    };
    ESep->OnChange = [this](::TObject*) {
        // The value comes from the up-down control, created with the range 0 to 100. Changes that
        // arrive while the form isn't showing are dropped.
        if (!Filling && TagCloud && FormShowing(this))
            TagCloud->SetTagSeparation(UDSep->Position());
    };
    TBTransp->OnChange = [this](::TObject*) {
        if (!Filling && TagCloud && FormShowing(this))
            TagCloud->SetTransparency(TBTransp->Position());
    };
    Button2->OnClick = [this](::TObject*) { SortClick(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TTagCloudEditor::FormShow()
{
    TagCloud = TagObject<TTagCloudSeries>(this);
    if (!TagCloud)
        return;
    // Inserted once and kept for later shows. Without a parent there is nowhere to put it, so the
    // step is left to a later show.
    if (!IGrid3D && Parent())
        IGrid3D.Set(DuzInsertGrid3DForm(Parent(), TagCloud));
    // The earlier value is kept and put back below, so a caller that had already raised the flag
    // doesn't find it lowered.
    const bool filling = std::exchange(Filling, true);
    EFilter->SetText(TagCloud->Filter());
    // Without a parent chart there is no clipping state to read, and the box keeps what it showed
    // before.
    if (TagCloud->ParentChart())
        CBClip->SetChecked(TagCloud->ParentChart()->ClipPoints);
    UDSep->SetPosition(TagCloud->TagSeparation());
    TBTransp->SetPosition(TagCloud->Transparency());
    Filling = filling;
    // Opening the form is not a page change, so the active page is filled by this direct call.
    PageControl1Change();
}

void TTagCloudEditor::SortClick()
{
    if (!TagCloud)
        return;
    // Index 1 selects the second choice and any other index falls back to the first: indexes 1 and
    // 0 sort by value, ascending, while no selection, -1 in both, sorts by text, ascending.
    TagCloud->Sort(ComboFlat1->ItemIndex() == 1 ? toValue : toText,
                   ComboFlat2->ItemIndex() == 1 ? loDescending : loAscending);
}

void TTagCloudEditor::PageControl1Change()
{
    if (!TagCloud)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // The font editor is inserted and then loaded with the series' font in a second step, unlike
    // the pen and brush editors, which get their object in one call.
    if (page == TabFont)
        FillTabOnce(TabFont, [this] { InsertDuzFontEditor(TabFont)->RefreshControls(TagCloud->Font()); });
    else
        FillPenOrPatternTab(page, TabBorder, TagCloud->Pen(), TabPattern, TagCloud->Brush());
}

}  // namespace duz

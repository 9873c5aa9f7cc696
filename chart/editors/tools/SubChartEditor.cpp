/*
 * Builds and runs a form that edits a list of charts held inside a tool. FormShow takes the tool
 * from the form's Tag, fills the list box and ends in LBChartsClick, which loads the selected
 * chart into the position boxes, the flags and a freshly made chart editor panel. Row i of the
 * list box stands for item i of Tool->Charts(), and Current relies on this, so code that adds,
 * deletes or moves an item must change both sides alike. CreatingForm is set while controls are
 * filled, so that their change handlers do not write the values back to the chart.
 */
#include "chart/editors/tools/SubChartEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/shell/ButtonPicture.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/SeriesSource.h"
#include "chart/tools/SubChartTool.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <exception>
#include <utility>

namespace duz {

// Builds the controls only; no tool is read until the form shows. CreatingForm is still true from
// its initializer and Tool is null, so a handler that runs during the building writes nothing.
TSubChartEditor::TSubChartEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("SubChartEditor"));
    SetAlign(alClient);
    SetClientWidth(441);
    SetClientHeight(299);

    auto* left = MakeFlatPanel(this, this, "PanelLeft", alLeft, 0, 0, 176, 299);
    // The button row above the list, the up/down pair below it.
    auto* buttons = MakeFlatPanel(this, left, "PanelButtons", alTop, 0, 0, 176, 30);
    auto* order = MakeFlatPanel(this, left, "PanelOrder", alBottom, 0, 269, 176, 30);
    // A null picture leaves the button without a glyph: Rename shows its "..." caption instead,
    // and Up and Down get their arrows just after they are made.
    const auto button = [this](::TWinControl* row, const char* name, int left, const QString& caption,
                               const QString& hint, const char* picture) {
        auto* b = MakeCtl<::TSpeedButton>(this, row, name, left, 3, 26, 24, caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        if (picture)
            b->SetGlyphImage(DuzButtonPicture(QString::fromLatin1(picture)));
        return b;
    };
    BAdd = button(buttons, "BAdd", 4, {}, QStringLiteral("Add"), "DuzNav_Insert");
    BDelete = button(buttons, "BDelete", 32, {}, QStringLiteral("Delete"), "DuzNav_Delete");
    BClone = button(buttons, "BClone", 60, {}, QStringLiteral("Clone"), "DuzCopy");
    BRename = button(buttons, "BRename", 88, QStringLiteral("..."), QStringLiteral("Rename"), nullptr);
    BUp = button(order, "BUp", 4, {}, {}, nullptr);
    BDown = button(order, "BDown", 32, {}, {}, nullptr);
    BUp->SetGlyphImage(DuzArrowGlyph(true));
    BDown->SetGlyphImage(DuzArrowGlyph(false));
    LBCharts = MakeCtl<::TListBox>(this, left, "LBCharts", 0, 30, 176, 239);
    LBCharts->SetAlign(alClient);

    PageControl1 = AddPages(this, "PageControl1");
    TabPosition = AddTab(PageControl1, "TabPosition", "Position");
    TabChart = AddTab(PageControl1, "TabChart", "Chart");
    // Positions are written while the form shows and only when they change the chart.
    const auto position = [this](const char* edit, const char* upDown, int top, const char* caption, int min,
                                 int (TSubChart::*get)() const, void (TSubChart::*set)(int)) {
        return AddNumberBox(TabPosition, edit, upDown, 8, top, QString::fromUtf8(caption), min, 32767,
                            [this, get, set](int v) {
                                // Looked up at each change rather than captured, so one handler
                                // serves whichever chart is selected at that moment.
                                TSubChart* item = Current();
                                if (item && Visible() && (item->*get)() != v)
                                    (item->*set)(v);
                            }, 70);
    };
    // Left and Top may be negative, which places the chart partly or wholly outside the origin;
    // Width and Height start at 0.
    PosLeft = position("Edit1", "UDLeft", 8, "&Left:", -32767, &TSubChart::Left, &TSubChart::SetLeft);
    PosTop = position("Edit2", "UDTop", 36, "&Top:", -32767, &TSubChart::Top, &TSubChart::SetTop);
    PosWidth = position("Edit3", "UDWidth", 64, "&Width:", 0, &TSubChart::Width, &TSubChart::SetWidth);
    PosHeight = position("Edit4", "UDHeight", 92, "&Height:", 0, &TSubChart::Height, &TSubChart::SetHeight);
    // Transparency is not stored as a flag: the box is shown ticked when the chart's colour is
    // clNone. Ticking it writes that colour and hides the gradient too; clearing it writes
    // clBtnFace, whatever colour the chart had before, and does not touch the gradient.
    CBTransp = AddCheck(TabPosition, "CBTransp", 8, 126, QStringLiteral("Tr&ansparent"), [this](bool on) {
        TSubChart* item = Current();
        if (!item)
            return;
        TInnerChart* chart = item->Chart();
        if (on) {
            chart->SetColor(clNone);
            chart->Gradient()->SetVisible(false);
        } else {
            chart->SetColor(clBtnFace);
        }
    });
    CBAllowDrag = AddCheck(TabPosition, "CBAllowDrag", 8, 150, QStringLiteral("&Allow drag"), [this](bool on) {
        if (TSubChart* item = Current())
            item->AllowDrag = on;
    });
    CBAllowResize = AddCheck(TabPosition, "CBAllowResize", 8, 174, QStringLiteral("Allow &resize"), [this](bool on) {
        if (TSubChart* item = Current())
            item->AllowResize = on;
    });
    CBVisible = AddCheck(TabPosition, "CBVisible", 8, 198, QStringLiteral("&Visible"), [this](bool on) {
        if (TSubChart* item = Current()) {
            item->Chart()->SetVisible(on);
            // Tool needs no check of its own here, because Current gives no item without a tool.
            Tool->Repaint();
        }
    });

    LBCharts->OnClick = [this](::TObject*) { LBChartsClick(); };
    BAdd->OnClick = [this](::TObject*) { AddClick(); };
    BDelete->OnClick = [this](::TObject*) { DeleteClick(); };
    BClone->OnClick = [this](::TObject*) { CloneClick(); };
    BRename->OnClick = [this](::TObject*) { RenameClick(); };
    BUp->OnClick = [this](::TObject*) { MoveClick(-1); };
    BDown->OnClick = [this](::TObject*) { MoveClick(1); };
    PageControl1->SetActivePage(TabPosition);
    OnShow = [this](::TObject*) { FormShow(); };
}

// OnShow is cleared first because its lambda holds this form and would otherwise fill controls
// that are being destroyed. The panel goes next, while the members it was built beside still
// exist.
TSubChartEditor::~TSubChartEditor()
{
    OnShow = nullptr;
    FreeEditorPanel();
}

// Runs at each show, so the list is read again and the selection returns to the first chart.
// LBChartsClick is called even for an empty list: it disables the pages and buttons and, when
// there is a tool, lifts the CreatingForm guard set here.
void TSubChartEditor::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TSubChartTool>(this);
    FillList();
    if (LBCharts->Items()->Count() > 0)
        LBCharts->SetItemIndex(0);
    LBChartsClick();
}

// An index outside the collection, or no tool, gives an empty string. An unnamed chart at index 2
// is listed as "Chart3"; that text is for display and is not written to the chart.
QString TSubChartEditor::ListedName(int Index) const
{
    if (!Tool || Index < 0 || Index >= Tool->Charts()->Count())
        return {};
    const QString name = Tool->Charts()->Items(Index)->Chart()->Name();
    return name.isEmpty() ? QStringLiteral("Chart") + QString::number(Index + 1) : name;
}

void TSubChartEditor::FillList()
{
    LBCharts->Items()->Clear();
    if (Tool)
        for (int i = 0; i < Tool->Charts()->Count(); ++i)
            LBCharts->Items()->Add(ListedName(i));
}

// Null when there is no tool, no selected row (index -1) or no item at that index. The handlers
// test this result before they touch a chart.
TSubChart* TSubChartEditor::Current() const
{
    const int index = LBCharts->ItemIndex();
    if (!Tool || index < 0 || index >= Tool->Charts()->Count())
        return nullptr;
    return Tool->Charts()->Items(index);
}

// Clearing the pointer makes a second call harmless, since deleting null does nothing, and lets
// PageChanged see that there is no panel to show.
void TSubChartEditor::FreeEditorPanel()
{
    delete EditorPanel;
    EditorPanel = nullptr;
}

// Depends on the row count and the selected row alone, so call it after both are final. With 3
// rows, index 0 allows Down but not Up, and index 2 allows Up but not Down, as 2 < 3 - 1 fails.
// With no rows the pages are disabled as well. Add is left alone, so a first chart can be made
// from an empty list.
void TSubChartEditor::EnableButtons()
{
    const int count = LBCharts->Items()->Count();
    const int index = LBCharts->ItemIndex();
    const bool any = count > 0;
    PageControl1->SetEnabled(any);
    TabPosition->SetEnabled(any);
    TabChart->SetEnabled(any);
    for (const TNumberBox* box : {&PosLeft, &PosTop, &PosWidth, &PosHeight})
        box->SetEnabled(any);
    BUp->SetEnabled(index > 0);
    BDown->SetEnabled(index >= 0 && index < count - 1);
    BDelete->SetEnabled(index >= 0);
    BRename->SetEnabled(BDelete->Enabled());
    BClone->SetEnabled(BDelete->Enabled());
}

// Also called directly after code changes the selection, not just on a click. The old panel is
// freed before the new one is made, so there is at most one, and it belongs to the selected chart.
// Without a selection there is no panel and the position controls keep their last values.
void TSubChartEditor::LBChartsClick()
{
    EnableButtons();
    FreeEditorPanel();
    TSubChart* item = Current();
    // The fills below may run the change handlers; with the guard set, Editing() is false and they
    // leave the chart alone.
    const bool old = std::exchange(CreatingForm, true);
    if (item) {
        TInnerChart* chart = item->Chart();
        EditorPanel = new TChartEditorPanel(this);
        EditorPanel->SetName(QStringLiteral("ChartEditorPanel"));
        EditorPanel->SetParent(TabChart);
        EditorPanel->SetAlign(alClient);
        HideChartEditorTree(EditorPanel->Editor());
        EditorPanel->SetChart(chart);
        // Shown again so that its pages follow the chart.
        EditorPanel->Editor()->Hide();
        EditorPanel->Editor()->Show();
        PosLeft.SetPosition(chart->Left());
        PosTop.SetPosition(chart->Top());
        PosWidth.SetPosition(chart->Width());
        PosHeight.SetPosition(chart->Height());
        CBTransp->SetChecked(chart->Color() == clNone);
        CBAllowDrag->SetChecked(item->AllowDrag);
        CBAllowResize->SetChecked(item->AllowResize);
        CBVisible->SetChecked(chart->Visible());
    }
    // With a tool the form is now ready for edits. Without one the former value returns: coming
    // from FormShow that is true, so the handlers stay off even if the Tag holds some other
    // object.
    CreatingForm = Tool ? false : old;
    if (Visible())
        PageChanged(PageControl1);
}

// The base version calls this override again for page controls nested in the active page, hence
// the test that Pages is this form's own control.
void TSubChartEditor::PageChanged(::TPageControl* Pages)
{
    TToolEditorForm::PageChanged(Pages);
    if (Pages != PageControl1)
        return;
    if (PageControl1->ActivePage() == TabChart) {
        if (EditorPanel) {
            EditorPanel->Show();
            EditorPanel->Editor()->Show();
        }
    } else if (TSubChart* item = Current()) {
        // The colour may have been changed in the chart editor on the other page, so the box is
        // read again. Without the guard, clearing it here could run its handler and write
        // clBtnFace over the colour just chosen.
        const bool old = std::exchange(CreatingForm, true);
        CBTransp->SetChecked(item->Chart()->Color() == clNone);
        CreatingForm = old;
    }
}

// Turns an exception from SetName into a message and false. What then happens to the item is up to
// the caller: Add deletes it, Clone keeps it, Rename leaves its row as it was.
bool TSubChartEditor::NameChart(TSubChart* Item, const QString& Name)
{
    try {
        Item->Chart()->SetName(Name);
        return true;
    } catch (const std::exception& e) {
        ShowMessageUser(QString::fromUtf8(e.what()));
        return false;
    }
}

void TSubChartEditor::AddClick()
{
    if (!Tool)
        return;
    // Only a suggestion built from the count: 2 charts propose "Chart3". The user may change it,
    // and NameChart has the last word.
    const QString proposed = QStringLiteral("Chart") + QString::number(Tool->Charts()->Count() + 1);
    const Dialogs::InputAnswer answer = Dialogs::InputBox({DuzMsg_NewChart, DuzMsg_ChartName, proposed});
    if (!answer.accepted)
        return;
    // A plain item: the host's theme is not applied here.
    auto* item = static_cast<TSubChart*>(Tool->Charts()->Add());
    if (!NameChart(item, answer.value)) {
        // No row has been added yet, so deleting the item is enough to bring the list and the
        // collection back in step.
        delete item;
        return;
    }
    LBCharts->Items()->Add(answer.value);
    LBCharts->SetItemIndex(LBCharts->Items()->Count() - 1);
    LBChartsClick();
}

void TSubChartEditor::DeleteClick()
{
    TSubChart* item = Current();
    if (!item)
        return;
    const int index = LBCharts->ItemIndex();
    if (!DuzYesNoDelete(LBCharts->Items()->Strings(index), this))
        return;
    // The panel's editor is still set to this item's chart, so it must go before the item does.
    FreeEditorPanel();
    delete item;
    LBCharts->Items()->Delete(index);
    const int count = LBCharts->Items()->Count();
    // Selects the row that moved up into the gap, or the new last one: of 3 rows, deleting index 0
    // selects 0 and deleting index 2 selects 1. Deleting the only row gives 0 - 1 = -1, no
    // selection.
    LBCharts->SetItemIndex(index < count ? index : count - 1);
    LBChartsClick();
}

void TSubChartEditor::CloneClick()
{
    TSubChart* source = Current();
    if (!source)
        return;
    const QString name = LBCharts->Items()->Strings(LBCharts->ItemIndex()) + QLatin1Char('_') + DuzCommanMsg_Copy;
    TSubChart* copy = Tool->Charts()->Clone(source->Chart());
    // Shifted by 20 both ways so that the copy does not exactly cover its source.
    copy->SetLeft(source->Left() + 20);
    copy->SetTop(source->Top() + 20);
    // A name refused (taken already) leaves the copy listed as it is called.
    LBCharts->Items()->Add(NameChart(copy, name) ? name : ListedName(copy->Index()));
    LBCharts->SetItemIndex(LBCharts->Items()->Count() - 1);
    LBChartsClick();
}

void TSubChartEditor::RenameClick()
{
    TSubChart* item = Current();
    if (!item)
        return;
    const int index = LBCharts->ItemIndex();
    const Dialogs::InputAnswer answer =
        Dialogs::InputBox({DuzMsg_RenameChart, DuzMsg_NewName, LBCharts->Items()->Strings(index)});
    if (!answer.accepted || !NameChart(item, answer.value))
        return;
    // Reached only once the chart has taken the name, so the row never shows one that was refused.
    LBCharts->Items()->SetStrings(index, answer.value);
}

// Delta is -1 or 1. For neighbours, swapping two rows and moving one item to the other's index
// give the same order; a larger step would shift the items in between and put the rows out of step
// with them.
void TSubChartEditor::MoveClick(int Delta)
{
    const int index = LBCharts->ItemIndex();
    const int other = index + Delta;
    TSubChart* item = Current();
    if (!item || other < 0 || other >= LBCharts->Items()->Count())
        return;
    LBCharts->Items()->Exchange(index, other);
    item->SetIndex(other);
    // The selection follows the moved chart. It is still the same chart, so its panel is kept and
    // just the buttons are updated.
    LBCharts->SetItemIndex(other);
    EnableButtons();
}

}  // namespace duz

// The theme selector: its tree of themes and theme files, what changes only the preview
// and what changes the chart at once, saving the chart's look under a free name, the
// question about a theme not applied, the colour scheme it recognises, its place in the
// chart editor through the start-up hooks, and its pictures.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/shell/ThemeSelector.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Titles.h"
#include "chart/io/DuzStore.h"
#include "chart/engine/Walls.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartThemes.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QFont>
#include <QFontMetrics>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace themeselectortest {
using namespace duz;

// The chart made after the chart environment, so that the palettes get their names.
struct ChartEnvironmentFirst {
    ChartEnvironmentFirst() { charttest::EnsureChartEnvironment(); }
};

// Fixture for the behaviour tests. Each test gets a fresh 400 by 300 chart with two series, a bar
// series with five sample values at index 0 and a line series with eight. Checks on Series(0) or
// on a preview with two series depend on that order and number.
class ThemeSelector : public editortest::EditorsFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the editor registration after it; TearDown undoes them
        // in the opposite order, so the editors are unregistered while the base fixture is still
        // set up.
        EditorsFixture::SetUp();
        editortest::EnsureToolsLibrary();
        RegisterDuzEditors();
        chart_.SetBounds(0, 0, 400, 300);
        auto* bars = new TBarSeries(&chart_);
        bars->SetParentChart(&chart_);
        bars->FillSampleValues(5);
        auto* line = new TLineSeries(&chart_);
        line->SetParentChart(&chart_);
        line->FillSampleValues(8);
    }
    void TearDown() override
    {
        UnRegisterDuzEditors();
        EditorsFixture::TearDown();
    }
    // Finds the tree node of a theme by the address of its class info, which each standard node
    // keeps in Data(). Returns nullptr if the theme isn't listed; callers hand the result straight
    // to SetSelected, so they must ask for a theme that is in the tree.
    static ::TTreeNode* Standard(TChartThemeSelector& form, const TClassInfo& theme)
    {
        for (int i = 0; i < form.NodeStandard->Count(); ++i)
            if (form.NodeStandard->Item(i)->Data() == &theme)
                return form.NodeStandard->Item(i);
        return nullptr;
    }
    // Stores the test's home folder as the place of the theme files. Call it before building the
    // selector that should list them: a selector built earlier in the same test shows none.
    void UseThemesFolder() { DuzSaveStringOption(QStringLiteral("VCLThemesPath"), home_.path()); }
    // Members are constructed in the order of declaration, so env_ must stay above chart_.
    // Swapped, the chart would be built before the environment exists.
    ChartEnvironmentFirst env_;
    TChart chart_;
};

TEST_F(ThemeSelector, TheTreeListsCurrentTheSixteenThemesInOrderAndTheThemeFiles)
{
    TChartThemeSelector form(nullptr, &chart_);
    // A new selector starts on "Current". That node stands for no theme, which is why
    // SelectedTheme() is null and OK is disabled further down.
    EXPECT_EQ(form.LBThemes->Selected(), form.NodeCurrent);
    EXPECT_EQ(form.NodeCurrent->ImageIndex(), 5555);
    EXPECT_EQ(form.NodeCurrent->Text(), QStringLiteral("Current"));
    EXPECT_TRUE(form.NodeStandard->Expanded());
    ASSERT_EQ(form.NodeStandard->Count(), 16);
    for (int i = 0; i < 16; ++i) {
        // The node's position, its Data() and its image follow the same index: node 12 is theme 12
        // with image 12. Standard() relies on Data() being the very pointer that GetTheme returns.
        EXPECT_EQ(form.NodeStandard->Item(i)->Data(), ChartThemes().GetTheme(i));
        EXPECT_EQ(form.NodeStandard->Item(i)->ImageIndex(), i);
    }
    EXPECT_EQ(form.NodeStandard->Item(0)->Text(), QStringLiteral("RadUvudo default"));
    EXPECT_EQ(form.NodeStandard->Item(12)->Text(), QStringLiteral("Speed"));
    EXPECT_EQ(form.NodeCustom->Count(), 0) << "no themes folder configured";
    EXPECT_EQ(form.SelectedTheme(), nullptr);
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabPreview);
    EXPECT_FALSE(form.BOK->Enabled());

    // Theme files of the folder, by name without extension, after the standard themes.
    UseThemesFolder();
    TChart plain;
    // Bravo is saved before Alfa on purpose: finding Alfa first in the tree then shows an order by
    // name and not by time of creation.
    SaveChartToFile(&plain, home_.file(QStringLiteral("Bravo.duz")), false, false);
    SaveChartToFile(&plain, home_.file(QStringLiteral("Alfa.duz")), false, false);
    TChartThemeSelector withFiles(nullptr, &chart_);
    ASSERT_EQ(withFiles.NodeCustom->Count(), 2);
    EXPECT_EQ(withFiles.NodeCustom->Item(0)->Text(), QStringLiteral("Alfa"));
    // Theme files have an image outside the range 0 to 15 that the standard nodes use.
    EXPECT_EQ(withFiles.NodeCustom->Item(1)->ImageIndex(), 17);
}

// The View menu pops up below its button, at a point of the screen (the menu takes one).
TEST_F(ThemeSelector, TheViewMenuPopsUpBelowItsButtonOnTheScreen)
{
    TChartThemeSelector form(nullptr, &chart_);
    // The form is moved away from the origin so that form and screen coordinates differ; at 0, 0 a
    // menu placed in form coordinates could pass unnoticed.
    form.SetBounds(200, 100, form.Width(), form.Height());
    form.SpeedView->Click();
    int x = form.SpeedView->Left();
    int y = form.SpeedView->Top() + form.SpeedView->Height();
    // Adds up the offsets of the parents, including the form itself, whose Left and Top are its
    // place on the screen. A button 10 from the left in a panel at 0, on the form at 200, gives x
    // = 210.
    for (::TControl* c = form.SpeedView->Parent(); c; c = c->Parent()) {
        x += c->Left();
        y += c->Top();
    }
    // Guards the sum above: it must have reached the form. x may equal 200 for a button at the
    // left edge, while y must exceed 100 because the button's height is added.
    EXPECT_GE(x, 200);
    EXPECT_GT(y, 100);
    EXPECT_EQ(form.PopupView->PopupPoint(), (::TPoint{x, y}));
}

TEST_F(ThemeSelector, AThemeChangesThePreviewOnlyUntilOKAndOKAppliesItOnce)
{
    // The Speed theme hides the title, so the title has to be visible first. Its visibility then
    // tells on which chart, the preview or the real one, the theme has been applied.
    chart_.Title()->SetVisible(true);
    TChartThemeSelector form(nullptr, &chart_);
    form.LBThemes->SetSelected(Standard(form, TSpeedTheme::StaticClassInfo()));
    EXPECT_EQ(form.SelectedTheme(), &TSpeedTheme::StaticClassInfo());
    EXPECT_TRUE(form.BOK->Enabled());
    EXPECT_FALSE(form.BSaveAs->Enabled());
    EXPECT_FALSE(form.PreviewChart->Title()->Visible()) << "the preview has the theme";
    EXPECT_TRUE(chart_.Title()->Visible()) << "the chart not yet";
    EXPECT_EQ(form.PreviewChart->SeriesCount(), 2);

    // OK carries the waiting theme over to the chart and disables itself again, so a second click
    // has nothing to apply.
    form.BOK->Click();
    EXPECT_FALSE(chart_.Title()->Visible());
    EXPECT_FALSE(chart_.Series(0)->Marks()->Visible());
    EXPECT_FALSE(form.BOK->Enabled());

    // Group nodes do nothing; "Current" copies the chart again and offers "Save as".
    form.LBThemes->SetSelected(form.NodeStandard);
    // Selecting a group node also drops the earlier choice: SelectedTheme() goes back to null
    // instead of still answering Speed.
    EXPECT_FALSE(form.BOK->Enabled());
    EXPECT_EQ(form.SelectedTheme(), nullptr);
    form.LBThemes->SetSelected(form.NodeCurrent);
    EXPECT_TRUE(form.BSaveAs->Enabled());
    EXPECT_EQ(form.SelectedTheme(), nullptr);
    EXPECT_EQ(form.View3D1->Checked(), chart_.View3D());
}

// Each theme's cell is a picture of the chart at its own size, shrunk into the cell: a
// smaller drawing would cut the titles that fit the chart.
TEST_F(ThemeSelector, TheGalleryShowsEachThemeDrawnAtTheChartsSize)
{
    chart_.SubTitle()->SetText(QStringLiteral("A subtitle as long as the chart is wide"));
    TChartThemeSelector form(nullptr, &chart_);
    ASSERT_TRUE(form.PageControl1->SelectPageByUser(form.TabGallery));
    // Without this the loop below would pass on an empty gallery.
    ASSERT_GT(form.ChartGalleryPanel1->ChartCount(), 0);
    for (int i = 0; i < form.ChartGalleryPanel1->ChartCount(); ++i) {
        TGalleryChart* cell = form.ChartGalleryPanel1->GetChart(i);
        ASSERT_TRUE(cell->HasBackImage()) << i;
        const TGraphic* picture = cell->BackImage()->Graphic();
        ASSERT_NE(picture, nullptr) << i;
        // The picture must be 400 by 300 like the chart, whatever the size of the cell; the
        // stretch mode checked below then scales it into the cell.
        EXPECT_EQ(picture->Width(), chart_.Width()) << i;
        EXPECT_EQ(picture->Height(), chart_.Height()) << i;
        EXPECT_EQ(cell->BackImage()->Mode(), pbmStretch) << i;
    }
}

TEST_F(ThemeSelector, APaletteChangesThePreviewAndItsGrid)
{
    // Remembered before the selector exists, to show later that choosing a palette leaves the
    // chart's own index alone.
    const int chartPalette = chart_.ColorPaletteIndex();
    TChartThemeSelector form(nullptr, &chart_);
    form.PageControl1->SelectPageByUser(form.TabPalette);
    ASSERT_GT(form.LBPalette->Items()->Count(), 2);
    EXPECT_EQ(form.LBPalette->Items()->Strings(0), QStringLiteral("Default"));
    EXPECT_EQ(form.LBPalette->ItemIndex(), 0);
    EXPECT_EQ(form.LBPalette->Items()->Strings(3), QStringLiteral("Victorian"));

    // The data grid shows one row per colour: number, colour, index; no field row, no editing.
    TChartGrid* grid = form.ChartGrid1;
    ASSERT_TRUE(form.PaletteSeries);
    // The form holds the series in a smart pointer and the grid just refers to it, so a replaced
    // series must also be set on the grid.
    EXPECT_EQ(grid->Series(), form.PaletteSeries.get());
    EXPECT_EQ(grid->ColorsColumn(), 1);
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->ColWidths(2), 90);
    EXPECT_EQ(grid->FirstRowNum(), 1);
    EXPECT_EQ(grid->Cells(2, 0), QStringLiteral("Index"));
    EXPECT_FALSE(grid->HasOption(goEditing));
    EXPECT_FALSE(grid->CanEditCell(2, 1));

    // "Default" takes row 0 of the list, so a row is one more than its palette index: row 3,
    // Victorian, is palette 2.
    form.LBPalette->ClickItem(3);
    EXPECT_EQ(form.PreviewChart->ColorPaletteIndex(), 2);
    EXPECT_EQ(chart_.ColorPaletteIndex(), chartPalette);
    EXPECT_TRUE(form.BOK->Enabled());
    const std::vector<TColor> palette = ColorPalettes().GetPalette(2);
    ASSERT_EQ(grid->RowCount(), 1 + int(palette.size()));
    EXPECT_EQ(form.PaletteSeries->GetValueColor(1), palette[1]);
    // Cells takes the column first, then the row. The header is row 0, so colour i stands in row i
    // + 1: row 2 holds colour 1, and both its number and its index read "1".
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("1"));
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("1"));

    // A double click on a colour cell asks for the colour and writes it into the preview's
    // own palette at that row; the chart keeps its palette.
    answers_.colorAnswers.push_back({true, 0x123456});
    // Column 1 is the colour column and row 2 belongs to colour 1, so the dialog has to open with
    // palette[1] and the answer has to land in entry 1.
    grid->DblClickCell(1, 2);
    ASSERT_EQ(answers_.asked.size(), 1u);
    EXPECT_EQ(answers_.asked[0].kind, Dialogs::ScriptedResponder::Asked::Color);
    EXPECT_EQ(answers_.asked[0].color.color, palette[1]);
    // The preview gets a palette of its own through the edit; its size is asserted before entry 1
    // is read.
    ASSERT_GT(form.PreviewChart->ColorPalette().size(), 1u);
    EXPECT_EQ(form.PreviewChart->ColorPalette()[1], TColor(0x123456));
    EXPECT_EQ(form.PaletteSeries->GetValueColor(1), TColor(0x123456));
    EXPECT_TRUE(chart_.ColorPalette().empty() || chart_.ColorPalette()[1] != TColor(0x123456));
    // A cancelled dialog changes nothing.
    answers_.colorAnswers.push_back({false, 0x654321});
    // Row 3 is colour 2, still untouched, so it must keep the value of the original palette even
    // though the dialog was given another colour.
    grid->DblClickCell(1, 3);
    EXPECT_EQ(form.PreviewChart->ColorPalette()[2], palette[2]);
    form.GridColorChanged(99, 0x123456);  // past the palette: nothing
    // Rows are neither added nor deleted from the keyboard.
    const int rows = grid->RowCount();
    for (const auto& [key, shift] : {std::pair<::TKey, ::TShiftState>{VK_INSERT, 0}, {VK_DELETE, ::ssCtrl}, {VK_DELETE, 0}}) {
        grid->KeyDown(key, shift);
        EXPECT_EQ(grid->RowCount(), rows) << key;
        // The grid's rows and the series' points are checked separately, since a key could change
        // one and leave the other.
        EXPECT_EQ(form.PaletteSeries->Count(), int(palette.size())) << key;
        EXPECT_FALSE(grid->EditorMode()) << key;
    }

    // A theme applied with a palette chosen uses that palette.
    form.LBThemes->SetSelected(Standard(form, TExcelTheme::StaticClassInfo()));
    EXPECT_EQ(form.PreviewChart->ColorPaletteIndex(), 2);
}

TEST_F(ThemeSelector, FontsColoursAndSizesChangeTheChartAtOnce)
{
    TChartThemeSelector form(nullptr, &chart_);
    form.PageControl1->SelectPageByUser(form.TabFonts);
    ASSERT_GT(form.LBFonts->Items()->Count(), 0);
    // Each font's row fits its own text.
    EXPECT_EQ(form.LBFonts->Style(), lbOwnerDrawVariable);
    for (int i = 0; i < form.LBFonts->Items()->Count(); ++i) {
        // The expected height is measured the way the row is drawn: in the font the row names, at
        // the list's own point size.
        QFont font(form.LBFonts->Items()->Strings(i));
        font.setPointSize(form.LBFonts->Font().Size);
        EXPECT_EQ(form.LBFonts->ItemHeightOf(i), QFontMetrics(font).height()) << form.LBFonts->Items()->Strings(i).toStdString();
    }
    // The chart changes; the preview keeps what it showed.
    const QString previewFont = form.PreviewChart->Legend()->Font()->Name();
    // The preview's look is recorded before the first click, because the comparisons at the end
    // need the state from before the changes.
    const double previewSize = form.PreviewChart->Legend()->Font()->SizeFloat();
    const TColor previewLegend = form.PreviewChart->Legend()->Color();
    const int last = form.LBFonts->Items()->Count() - 1;
    form.LBFonts->ClickItem(last);
    EXPECT_EQ(chart_.Title()->Font()->Name(), form.LBFonts->Items()->Strings(last));
    EXPECT_EQ(chart_.Legend()->Font()->Name(), form.LBFonts->Items()->Strings(last));

    const double size = chart_.Legend()->Font()->SizeFloat();
    // One step is one point: from size 8, up gives 9 and two steps down give 7, which is size - 1.
    // Going below the start shows that down isn't just an undo of up.
    form.SBFontUp->Click();
    EXPECT_DOUBLE_EQ(chart_.Legend()->Font()->SizeFloat(), size + 1);
    form.SBFontDown->Click();
    form.SBFontDown->Click();
    EXPECT_DOUBLE_EQ(chart_.Legend()->Font()->SizeFloat(), size - 1);

    form.PageControl1->SelectPageByUser(form.TabColors);
    // Row 0 stands for no scheme, so row n is DuzColorSchemes()[n - 1]; row 4 below is entry 3.
    ASSERT_EQ(form.LBColors->Items()->Count(), 11);
    form.LBColors->ClickItem(4);  // scheme 4
    // With the offset at 0 the legend takes colour 0 of the scheme and the bottom wall colour 4.
    // An offset of 1 moves the legend on to colour 1.
    EXPECT_EQ(chart_.Legend()->Color(), DuzColorSchemes()[3][0]);
    EXPECT_EQ(chart_.BottomWall()->Color(), DuzColorSchemes()[3][4]);
    form.TBOffset->SetPosition(1);
    EXPECT_EQ(chart_.Legend()->Color(), DuzColorSchemes()[3][1]) << "moving the offset applies again";
    EXPECT_FALSE(form.BOK->Enabled()) << "nothing waits for OK";
    // The comparison proves something just when the chosen font differs from the one the preview
    // had; with the same font it couldn't tell a changed preview from an unchanged one. The legend
    // colour below is guarded for the same reason.
    if (form.LBFonts->Items()->Strings(last) != previewFont)
        EXPECT_EQ(form.PreviewChart->Legend()->Font()->Name(), previewFont);
    EXPECT_DOUBLE_EQ(form.PreviewChart->Legend()->Font()->SizeFloat(), previewSize);
    if (DuzColorSchemes()[3][1] != previewLegend)
        EXPECT_EQ(form.PreviewChart->Legend()->Color(), previewLegend);
}

TEST_F(ThemeSelector, AChartColouredLikeSchemeTwoOpensWithSchemeTwoSelected)
{
    // The colours are applied directly, without the selector, so the row it opens with must come
    // from comparing the chart with the schemes. Entry 1 at offset 0 is row 2.
    TThemesList::ApplyColors(&chart_, DuzColorSchemes()[1], 0);
    TChartThemeSelector form(nullptr, &chart_);
    form.PageControl1->SelectPageByUser(form.TabColors);
    EXPECT_EQ(form.LBColors->ItemIndex(), 2);
    EXPECT_EQ(form.CurrentColors(), DuzColorSchemes()[1]);

    TChart other;
    TChartThemeSelector plain(nullptr, &other);
    plain.PageControl1->SelectPageByUser(plain.TabColors);
    EXPECT_EQ(plain.LBColors->ItemIndex(), 0) << "no scheme matches";
}

TEST_F(ThemeSelector, ADoubleClickedBoxTakesTheChosenColourIntoItsScheme)
{
    // DuzColorSchemes() is a shared table and this test writes into it. The copy is put back at
    // the end, or later tests in the same process would see the changed colour. The checks after
    // this line are EXPECT, which go on after a failure, so the last line is still reached.
    const TColorScheme saved = DuzColorSchemes()[0];
    TChartThemeSelector form(nullptr, &chart_);
    form.PageControl1->SelectPageByUser(form.TabColors);
    form.LBColors->ClickItem(1);
    const ::TRect item = form.LBColors->ItemRect(1);
    const ::TRect third = TChartThemeSelector::SchemeBox(item, 5, 2);
    // Two pixels are taken off the item, the rest is split into five and each box gives up two
    // more as a gap. An item 102 wide gives 100 / 5 - 2 = 18.
    EXPECT_EQ(third.Width(), (item.Width() - 2) / 5 - 2);
    EXPECT_EQ(third.Top, item.Top + 2);
    answers_.colorAnswers.push_back({true, 0x00FF00});
    // One pixel inside the left edge of the third box, so the click is resolved to colour 2 of
    // scheme 0.
    form.EditSchemeColor(1, third.Left + 1);
    EXPECT_EQ(DuzColorSchemes()[0][2], TColor(0x00FF00));
    EXPECT_EQ(chart_.Legend()->Font()->Color(), TColor(0x00FF00)) << "the scheme is applied again";
    DuzColorSchemes()[0] = saved;
}

TEST_F(ThemeSelector, SavingAsAsksForAFolderFirstAndProposesFreeNames)
{
    TChartThemeSelector form(nullptr, &chart_);
    // No folder chosen: nothing saved, nothing stored.
    answers_.folderAnswers.push_back({false, {}});
    form.BSaveAs->Click();
    EXPECT_TRUE(DuzReadStringOption(QStringLiteral("VCLThemesPath"), {}).isEmpty());

    // The folder is answered once. The saves that follow have no folder answer queued, because the
    // path is then stored in the option.
    answers_.folderAnswers.push_back({true, home_.path()});
    answers_.inputAnswers.push_back({true, QStringLiteral("My Theme")});
    form.BSaveAs->Click();
    answers_.inputAnswers.push_back({true, QStringLiteral("My Theme 1")});
    form.BSaveAs->Click();

    std::vector<QString> proposed;
    // The list of questions also holds the folder dialogs, so the input questions are picked out.
    // Their value is the name proposed, not the one answered: "My Theme" first, and "My Theme 1"
    // once that file exists.
    for (const auto& asked : answers_.asked)
        if (asked.kind == Dialogs::ScriptedResponder::Asked::Input) {
            EXPECT_EQ(asked.input.caption, QStringLiteral("New Chart"));
            EXPECT_EQ(asked.input.prompt, QStringLiteral("Chart Name:"));
            proposed.push_back(asked.input.value);
        }
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[0], QStringLiteral("My Theme"));
    EXPECT_EQ(proposed[1], QStringLiteral("My Theme 1"));
    EXPECT_TRUE(QFileInfo::exists(home_.file(QStringLiteral("My Theme.duz"))));
    EXPECT_TRUE(QFileInfo::exists(home_.file(QStringLiteral("My Theme 1.duz"))));
    EXPECT_EQ(DuzReadStringOption(QStringLiteral("VCLThemesPath"), {}), home_.path());
    // In the open selector a saved theme is appended as a last node at the root, not below
    // NodeCustom; a selector built later lists it there.
    EXPECT_EQ(form.LBThemes->Root(form.LBThemes->RootCount() - 1)->Text(), QStringLiteral("My Theme 1"));
    // The confirmed name is the file's name as typed, blanks too.
    answers_.inputAnswers.push_back({true, QStringLiteral("Wide ")});
    form.BSaveAs->Click();
    EXPECT_TRUE(QFileInfo::exists(home_.file(QStringLiteral("Wide .duz"))));
    EXPECT_EQ(form.LBThemes->Root(form.LBThemes->RootCount() - 1)->Text(), QStringLiteral("Wide "));
    // A name with an extension of its own keeps it.
    answers_.inputAnswers.push_back({true, QStringLiteral("Dark.v2")});
    form.BSaveAs->Click();
    EXPECT_TRUE(QFileInfo::exists(home_.file(QStringLiteral("Dark.v2"))));
    EXPECT_FALSE(QFileInfo::exists(home_.file(QStringLiteral("Dark.v2.duz"))));

    // A name that leads out of the folder is refused.
    answers_.inputAnswers.push_back({true, QStringLiteral("../Elsewhere")});
    answers_.defaultMessageAnswer = mrOk;
    form.BSaveAs->Click();
    // Looks in the parent of the themes folder, where "../Elsewhere" would have ended up.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(home_.path()).dir().filePath(QStringLiteral("Elsewhere.duz"))));

    // A saved theme is offered next time and applies its look.
    chart_.Legend()->SetColor(0x0000FF);
    TThemesList::Apply(&chart_, home_.file(QStringLiteral("My Theme.duz")));
    TChartThemeSelector again(nullptr, &chart_);
    // Four files were saved but three are listed: "Dark.v2" doesn't end in .duz.
    ASSERT_EQ(again.NodeCustom->Count(), 3);
    again.LBThemes->SetSelected(again.NodeCustom->Item(0));
    EXPECT_TRUE(again.BOK->Enabled());
    // A theme file has no theme class, so SelectedTheme() stays null although OK is enabled. Don't
    // use a null result as a sign that nothing waits.
    EXPECT_EQ(again.SelectedTheme(), nullptr);
}

TEST_F(ThemeSelector, ClosingWithAThemeNotAppliedAsks)
{
    // Cancel keeps the window open and the chart as it was, Yes applies the theme and closes, No
    // closes without applying.
    struct Case {
        int answer;
        bool closes;
        bool applied;
    };
    for (const Case c : {Case{mrCancel, false, false}, Case{mrYes, true, true}, Case{mrNo, true, false}}) {
        TChart chart;
        chart.Title()->SetVisible(true);
        // Declared after the chart, so the form is destroyed before the chart it points to.
        std::unique_ptr<TChartThemeSelector> form(TChartThemeSelector::CreateEditor(nullptr, &chart));
        EXPECT_FALSE(form->Button2->Visible());
        EXPECT_EQ(form->BOK->Caption(), QStringLiteral("&Apply"));
        EXPECT_EQ(form->PageThemes->Width(), 100);
        form->LBThemes->SetSelected(Standard(*form, TSpeedTheme::StaticClassInfo()));
        answers_.messageAnswers.push_back(c.answer);
        // Starts as true, so a false afterwards can come just from the handler. The answer is
        // queued before the call because the handler asks at once.
        bool canClose = true;
        form->OnCloseQuery(form.get(), canClose);
        EXPECT_EQ(canClose, c.closes) << c.answer;
        EXPECT_EQ(!chart.Title()->Visible(), c.applied) << c.answer;
        EXPECT_EQ(answers_.messages().back().text, QStringLiteral("Apply Changes ?"));
    }
    // Nothing waiting: no question.
    const std::size_t asked = answers_.asked.size();
    // The count is taken first since the loop above has already left its three questions in the
    // list.
    TChartThemeSelector form(nullptr, &chart_);
    bool canClose = true;
    form.OnCloseQuery(&form, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(answers_.asked.size(), asked);
}

TEST_F(ThemeSelector, TheDialogAnswersTheChosenThemeOnlyAfterOK)
{
    // The steps are handed over before the dialog opens, because the call below returns only when
    // the window has closed. An ASSERT in the lambda leaves the lambda, not the test.
    DriveModal([this](::TForm* modal) {
        auto* form = dynamic_cast<TChartThemeSelector*>(modal);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Caption(), QStringLiteral("Chart Theme Selector"));
        form->LBThemes->SetSelected(Standard(*form, TFlatTheme::StaticClassInfo()));
        form->BOK->Click();
    });
    EXPECT_EQ(ChartThemeSelector(&chart_), &TFlatTheme::StaticClassInfo());
    EXPECT_TRUE(answers_.asked.empty()) << "OK applied before the window closed: nothing to ask";
    ASSERT_NE(DuzThemeSelectorHook, nullptr) << "the start-up installs the hook";
    // The hook runs the same kind of dialog; closed with Cancel it answers null, which callers
    // must take as no theme chosen.
    DriveModal([](::TForm* modal) { modal->SetModalResult(mrCancel); });
    EXPECT_EQ(DuzThemeSelectorHook(&chart_), nullptr);
}

TEST_F(ThemeSelector, TheChartEditorGetsAThemesPageFromTheStartUp)
{
    chart_.Title()->SetVisible(true);
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->RememberPosition = editor->RememberSize = false;
    editor->Show();
    ::TTabSheet* themes = nullptr;
    // The page is found by its caption, so the test doesn't depend on where the start-up hook puts
    // it among the pages.
    for (int i = 0; i < editor->MainPage->PageCount(); ++i)
        if (editor->MainPage->Pages(i)->Caption() == QStringLiteral("Themes"))
            themes = editor->MainPage->Pages(i);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->ControlCount(), 0) << "filled when it shows";
    ::TTabSheet* before = editor->MainPage->ActivePage();
    EXPECT_NE(before, themes);

    // Showing the page creates the selector inside it. Before this step Controls(0) wouldn't
    // exist.
    editor->MainPage->SelectPageByUser(themes);
    ASSERT_EQ(themes->ControlCount(), 1);
    auto* selector = dynamic_cast<TChartThemeSelector*>(themes->Controls(0));
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->Chart, &chart_);
    selector->LBThemes->SetSelected(Standard(*selector, TSpeedTheme::StaticClassInfo()));
    answers_.messageAnswers.push_back(mrCancel);
    bool canClose = true;
    // The question comes from the embedded selector, but it is the editor's own close handler that
    // is called: the refusal has to travel from the page up to the window.
    editor->OnCloseQuery(editor.get(), canClose);
    EXPECT_FALSE(canClose) << "the theme chosen but not applied is asked about";
    EXPECT_EQ(answers_.messages().back().text, QStringLiteral("Apply Changes ?"));
    // After Cancel the theme is still waiting, so Apply works as if the close had never been
    // tried.
    selector->BOK->Click();
    EXPECT_FALSE(chart_.Title()->Visible());
    editor->Hide();
}

// Fixture for the pictures, on a different base than the behaviour tests. It doesn't register the
// editors, as the selector is built directly, and one bar series is enough for the look.
class ThemeSelectorLook : public editortest::PeersFixture {
protected:
    void SetUp() override
    {
        PeersFixture::SetUp();
        editortest::EnsureToolsLibrary();
        chart_.SetBounds(0, 0, 500, 350);
        // The accented letters bring text beyond ASCII into the pictures.
        chart_.Title()->SetText(QStringLiteral("Zatížení a odolnost"));
        auto* bars = new TBarSeries(&chart_);
        bars->SetParentChart(&chart_);
        bars->FillSampleValues(6);
    }
    ChartEnvironmentFirst env_;
    TChart chart_;
};

TEST_F(ThemeSelectorLook, EveryPageIsDrawn)
{
    TChartThemeSelector form(nullptr, &chart_);
    // A theme is chosen before the pictures are taken, so the preview shows a themed chart and OK
    // is enabled.
    form.LBThemes->SetSelected(form.NodeStandard->Item(6));
    editortest::EditorLook look;
    look.Prefix = QStringLiteral("theme-selector-");
    look.Shoot(&form, QStringLiteral("pages"), form.PageControl1);
    look.SaveSheet(QStringLiteral("theme-selector"));
    // Checked after the pages have been shot: the gallery holds one cell for each of the 16
    // standard themes in the tree.
    EXPECT_EQ(form.ChartGalleryPanel1->ChartCount(), 16);
}

}  // namespace themeselectortest

/*
 * Lets the user choose a chart theme, either in a modal dialog or on a page inside the chart
 * editor. The tree selection drives the rest: it puts the theme on PreviewChart, refreshes the
 * palette grid and picks the matching gallery cell, and the OK button later applies the same node
 * to Chart. The Fonts and Colors pages change Chart directly, without waiting for that button.
 * Tree nodes and gallery cells are matched by image index, and the enabled state of BOK doubles as
 * the record of a choice not yet applied. The functions at the end hook all this into the chart
 * editor.
 */
#include "chart/editors/shell/ThemeSelector.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Draw3D.h"
#include "chart/engine/Legend.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/Titles.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/Walls.h"
#include "chart/io/DuzStore.h"
#include "chart/series/BarSeries.h"
#include "chart/tools/ChartThemes.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/ScreenPoint.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <exception>

namespace duz {

namespace {
// Image index of the "current" node. Themes and theme files are numbered upwards from 0, so this
// value must stay clear of theirs for a gallery cell not to match that node.
constexpr int kCurrentImage = 5555;
constexpr const char* kThemesPathOption = "VCLThemesPath";

// Inverse of the name cutting in themeFiles: a node's text put through here gives back the path of
// the file it was listed from.
QString themeFileName(const QString& Folder, const QString& Name)
{
    return Folder + QLatin1Char('/') + Name + QLatin1Char('.') + DuzMsg_DuzExtension;
}

// The theme files of the folder by name, without extension.
QStringList themeFiles(const QString& Folder)
{
    // An empty path would make QDir list the working directory, so it has to be caught before the
    // search.
    if (Folder.isEmpty())
        return {};
    QStringList names;
    const QFileInfoList files =
        QDir(Folder).entryInfoList({QStringLiteral("*.") + DuzMsg_DuzExtension}, QDir::Files, QDir::Name);
    // completeBaseName drops only the last suffix, so a file called "Blue.v2" plus the extension
    // is listed as "Blue.v2" and themeFileName can rebuild its path.
    for (const QFileInfo& f : files)
        names << f.completeBaseName();
    return names;
}

// Node data holds a theme class only for the built-in themes. Null therefore means a theme file, a
// group or the "current" entry, and callers have to tell these apart themselves.
const TClassInfo* nodeClass(const ::TTreeNode* Node)
{
    return Node ? static_cast<const TClassInfo*>(Node->Data()) : nullptr;
}

// The colours the "Colors" page starts from: legend, its frame, its font, back and
// bottom wall (the order in which ApplyColors gives them out).
std::vector<TColor> chartColors(TCustomChart* Chart)
{
    return {Chart->Legend()->Color(), Chart->Legend()->Pen()->Color(), Chart->Legend()->Font()->Color(),
            Chart->BackWall()->Color(), Chart->BottomWall()->Color()};
}
}  // namespace

TChartThemeSelector::TChartThemeSelector(::TComponent* AOwner, TCustomChart* AChart) : ::TForm(AOwner), Chart(AChart)
{
    SetName(QStringLiteral("ChartThemeSelector"));
    SetCaption(QStringLiteral("Chart Theme Selector"));
    SetBorderStyle(::bsSizeable);
    SetPosition(poScreenCenter);
    SetClientWidth(511);
    SetClientHeight(402);

    PanelBottom = MakeCtl<::TPanel>(this, this, "PanelBottom", 0, 365, 511, 37);
    PanelBottom->SetAlign(alBottom);
    PanelBottom->SetBevelOuter(::bvNone);
    SpeedView = MakeCtl<::TSpeedButton>(this, PanelBottom, "SpeedView", 8, 7, 60, 25, QStringLiteral("View"));
    BSaveAs = MakeCtl<::TButton>(this, PanelBottom, "BSaveAs", 76, 7, 90, 25, QStringLiteral("&Save as..."));
    BOK = MakeCtl<::TButton>(this, PanelBottom, "BOK", 345, 7, 75, 25, QStringLiteral("OK"));
    BOK->SetDefault(true);
    BOK->SetModalResult(mrOk);
    BOK->SetEnabled(false);
    Button2 = MakeCtl<::TButton>(this, PanelBottom, "Button2", 428, 7, 75, 25, QStringLiteral("Cancel"));
    Button2->SetCancel(true);
    Button2->SetModalResult(mrCancel);
    // Each button takes 83 pixels, 75 of width and 8 of margin. At a panel width of 511 Button2
    // goes to 428 and BOK to 345; with Button2 hidden, BOK moves into the right-hand place at 428.
    PanelBottom->OnResize = [this](::TObject*) {
        const int right = PanelBottom->Width();
        Button2->SetLeft(right - 83);
        BOK->SetLeft(Button2->Visible() ? right - 166 : right - 83);
    };

    PopupView = new ::TPopupMenu(this);
    PopupView->SetName(QStringLiteral("PopupView"));
    View3D1 = new ::TMenuItem(this);
    View3D1->SetName(QStringLiteral("View3D1"));
    View3D1->SetCaption(QStringLiteral("&View 3D"));
    PopupView->Items()->Add(View3D1);
    Scale1 = new ::TMenuItem(this);
    Scale1->SetName(QStringLiteral("Scale1"));
    Scale1->SetCaption(QStringLiteral("&Scale"));
    Scale1->SetChecked(true);
    PopupView->Items()->Add(Scale1);
    View3D1->OnClick = [this](::TObject*) { View3DClick(); };
    Scale1->OnClick = [this](::TObject*) { ScaleClick(); };
    SpeedView->OnClick = [this](::TObject*) {
        const ::TPoint p = ControlToScreen(SpeedView, 0, SpeedView->Height());  // the menu takes a screen point
        PopupView->Popup(p.X, p.Y);
    };
    BSaveAs->OnClick = [this](::TObject*) { BSaveAsClick(); };
    BOK->OnClick = [this](::TObject*) { BOKClick(); };

    PageThemes = MakeCtl<::TPageControl>(this, this, "PageThemes", 0, 0, 160, 365);
    PageThemes->SetAlign(alLeft);
    TabThemes = MakeSheet(this, PageThemes, "TabThemes", "Themes");
    LBThemes = MakeCtl<::TTreeView>(this, TabThemes, "LBThemes", 0, 0, 150, 330);
    LBThemes->SetAlign(alClient);
    LBThemes->OnChange = [this](::TObject*, ::TTreeNode*) { LBThemesClick(); };

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 160, 0, 351, 365);
    PageControl1->SetAlign(alClient);
    TabGallery = MakeSheet(this, PageControl1, "TabGallery", "Gallery");
    TabPreview = MakeSheet(this, PageControl1, "TabPreview", "Preview");
    TabPalette = MakeSheet(this, PageControl1, "TabPalette", "Palette");
    TabFonts = MakeSheet(this, PageControl1, "TabFonts", "Fonts");
    TabColors = MakeSheet(this, PageControl1, "TabColors", "Colors");
    PageControl1->OnChange = [this](::TObject*) { PageShown(PageControl1->ActivePage()); };

    ChartGalleryPanel1 = MakeCtl<TChartGalleryPanel>(this, TabGallery, "ChartGalleryPanel1", 0, 0, 340, 330);
    ChartGalleryPanel1->SetAlign(alClient);
    ChartGalleryPanel1->SetNumCols(2);
    ChartGalleryPanel1->OnChangeChart = [this](::TObject*) { GallerySelect(); };
    ChartGalleryPanel1->OnSelectedChart = [this](::TObject*) { PageControl1->SetActivePage(TabPreview); };

    PreviewChart = new TChart(nullptr);
    PreviewChart->SetName(QStringLiteral("PreviewChart"));
    FPreviewHost = std::make_unique<TDuzPanelHost>(PreviewChart, TabPreview);
    FPreviewHost->Control()->SetAlign(alClient);
    ScaledChart = new TDraw3D(nullptr);
    ScaledChart->SetName(QStringLiteral("ScaledChart"));
    FScaledHost = std::make_unique<TDuzPanelHost>(ScaledChart, TabPreview);
    FScaledHost->Control()->SetAlign(alClient);
    ScaledChart->OnPaint = [this](duz::TObject*, const TRect& R) {
        // The preview drawn at the chart's own size, shrunk smoothly into this panel.
        std::unique_ptr<TBitmap> full(PreviewChart->DuzCreateBitmap());
        // Covers both a missing bitmap and a panel with no area yet, for which no shrunk bitmap
        // could be made.
        if (!full || R.Width() <= 0 || R.Height() <= 0)
            return;
        TBitmap shrunk(R.Width(), R.Height());
        SmoothStretch(full.get(), &shrunk);
        ScaledChart->Canvas()->Draw(R.Left, R.Top, &shrunk);
    };

    MakeCtl<::TLabel>(this, TabPalette, "LPalette", 8, 6, 120, 13, QStringLiteral("&Color palette:"));
    LBPalette = MakeCtl<::TListBox>(this, TabPalette, "LBPalette", 8, 24, 150, 300);
    LBPalette->OnClick = [this](::TObject*) { LBPaletteClick(); };
    ChartGrid1 = MakeCtl<TChartGrid>(this, TabPalette, "ChartGrid1", 166, 24, 170, 300);
    ChartGrid1->SetShowLabels(false);
    ChartGrid1->SetShowColors(true);
    ChartGrid1->SetShowFields(false);
    ChartGrid1->SetShowXValues(cgsNo);
    // Only the colours change here: no typing, and no rows added or deleted.
    ChartGrid1->SetOptions(ChartGrid1->Options() & ~goEditing);
    ChartGrid1->AllowAppend = false;
    ChartGrid1->OnKeyDown = [](::TObject*, ::TKey& Key, ::TShiftState) {
        if (Key == ::VK_INSERT || Key == ::VK_DELETE)
            Key = 0;
    };
    ChartGrid1->OnChangeColor = [this](::TObject*) {
        // The grid's row number counts from its first data row, so the subtraction turns it into
        // an index of PaletteSeries, which is also the index in the palette.
        const int row = ChartGrid1->Row() - ChartGrid1->FirstRowNum();
        if (PaletteSeries && row >= 0 && row < PaletteSeries->Count())
            GridColorChanged(row, PaletteSeries->GetValueColor(row));
    };

    MakeCtl<::TLabel>(this, TabFonts, "LFonts", 8, 6, 70, 13, QStringLiteral("Font Name:"));
    LBFonts = MakeCtl<::TListBox>(this, TabFonts, "LBFonts", 8, 24, 260, 300);
    // Each font's row is as high as its own text.
    LBFonts->SetStyle(lbOwnerDrawVariable);
    LBFonts->SetItemHeight(20);
    LBFonts->OnMeasureItem = [this](::TObject*, int Index, int& Height) {
        QFont font(LBFonts->Items()->Strings(Index));
        font.setPointSize(LBFonts->Font().Size);
        Height = QFontMetrics(font).height();
    };
    LBFonts->OnDrawItem = [this](::TObject*, ::TControlCanvas* Canvas, int Index, ::TRect Rect, TOwnerDrawState) {
        const QString name = LBFonts->Items()->Strings(Index);
        Canvas->FillRect(Rect);
        Canvas->Font.Name = name;
        Canvas->TextOut(Rect.Left + 2, Rect.Top + (Rect.Height() - Canvas->TextHeight(name)) / 2, name);
    };
    // Unlike the theme tree, a click here changes Chart itself and leaves BOK as it was.
    LBFonts->OnClick = [this](::TObject*) { LBFontsClick(); };
    SBFontUp = MakeCtl<::TSpeedButton>(this, TabFonts, "SBFontUp", 276, 24, 25, 25, QStringLiteral("+"));
    SBFontDown = MakeCtl<::TSpeedButton>(this, TabFonts, "SBFontDown", 276, 52, 25, 25, QStringLiteral("-"));
    SBFontUp->OnClick = [this](::TObject*) { FontSizeStep(1); };
    SBFontDown->OnClick = [this](::TObject*) { FontSizeStep(-1); };

    MakeCtl<::TLabel>(this, TabColors, "LSchemes", 8, 6, 60, 13, QStringLiteral("Schemes:"));
    LBColors = MakeCtl<::TListBox>(this, TabColors, "LBColors", 8, 24, 326, 268);
    LBColors->SetStyle(lbOwnerDrawFixed);
    LBColors->SetItemHeight(22);
    LBColors->OnDrawItem = [this](::TObject*, ::TControlCanvas* Canvas, int Index, ::TRect Rect, TOwnerDrawState) {
        DrawScheme(Canvas, Index, Rect);
    };
    LBColors->OnClick = [this](::TObject*) { LBColorsClick(); };
    // OnDblClick brings no coordinates, so the X of the mouse press is kept here for
    // EditSchemeColor to find the colour box that was hit.
    LBColors->OnMouseDown = [this](::TObject*, ::TMouseButton, ::TShiftState, int X, int) { FMouseX = X; };
    LBColors->OnDblClick = [this](::TObject*) { EditSchemeColor(LBColors->ItemIndex(), FMouseX); };
    MakeCtl<::TLabel>(this, TabColors, "LOffset", 8, 304, 50, 13, QStringLiteral("&Offset:"));
    TBOffset = MakeCtl<::TTrackBar>(this, TabColors, "TBOffset", 64, 298, 150, 28);
    TBOffset->SetMin(0);
    TBOffset->SetMax(4);
    // Moving the slider re-applies the selected scheme with the new offset; with no scheme
    // selected, or while the list is being filled, Chart is left alone.
    TBOffset->OnChange = [this](::TObject*) {
        if (!FFillingColors && LBColors->ItemIndex() >= 0)
            ApplyScheme();
    };

    OnCloseQuery = [this](::TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
    OnShow = [this](::TObject*) { PageShown(PageControl1->ActivePage()); };

    // The tree is filled and selected last because LBThemesClick uses the buttons, the menu items,
    // the preview, the palette grid and the gallery, which must all exist by then.
    FillTree();
    PageControl1->SetActivePage(TabPreview);
    LBThemes->SetSelected(NodeCurrent);
    ApplyScale();
}

TChartThemeSelector::~TChartThemeSelector()
{
    // The gallery cells and the hosts go before the charts they show, the grid lets go of
    // the palette series before it goes.
    ChartGalleryPanel1->FreeAllCharts();
    ChartGrid1->SetSeries(nullptr);
    FScaledHost.reset();
    FPreviewHost.reset();
    // Both charts were created with a null owner, so they are deleted by hand, and only after the
    // hosts that show them are gone.
    delete ScaledChart;
    delete PreviewChart;
}

// Turns the dialog into an embedded page: no Cancel button, and BOK becomes an Apply button that
// takes its place. With the modal result cleared, a click only runs BOKClick and does not ask the
// form to close.
TChartThemeSelector* TChartThemeSelector::CreateEditor(::TComponent* AOwner, TCustomChart* AChart)
{
    auto* form = new TChartThemeSelector(AOwner, AChart);
    form->Button2->Hide();
    form->BOK->SetModalResult(mrNone);
    form->BOK->SetCaption(DuzMsg_Apply);
    form->BOK->SetLeft(form->Button2->Left());
    form->SetAlign(alClient);
    form->PageThemes->SetWidth(100);
    return form;
}

// Builds the tree and hands out the image indexes that link nodes to gallery cells. Built-in
// themes take 0 to Count - 1 and files follow on: with 10 themes, the third file gets 12.
void TChartThemeSelector::FillTree()
{
    LBThemes->Clear();
    NodeCurrent = LBThemes->AddChild(nullptr, DuzMsg_Current);
    NodeCurrent->SetImageIndex(kCurrentImage);
    NodeStandard = LBThemes->AddChild(nullptr, DuzMsg_GalleryStandard);
    const TThemesList& themes = ChartThemes();
    for (int i = 0; i < themes.Count(); ++i) {
        const TClassInfo* theme = themes.GetTheme(i);
        // A theme object is made only to read its description and is freed at the end of the pass;
        // if none can be made, the class name serves as the text.
        std::unique_ptr<TChartTheme> made = TThemesList::Create(theme, nullptr);
        ::TTreeNode* node = LBThemes->AddChild(NodeStandard, made ? made->Description() : theme->Name);
        node->SetData(const_cast<TClassInfo*>(theme));
        node->SetImageIndex(i);
    }
    NodeCustom = LBThemes->AddChild(nullptr, DuzTranslateString(QStringLiteral("Custom")));
    const QStringList files = themeFiles(TThemesList::ThemesPath());
    for (int i = 0; i < files.size(); ++i)
        LBThemes->AddChild(NodeCustom, files[i])->SetImageIndex(themes.Count() + i);
    NodeStandard->SetExpanded(true);
}

// The two named groups count as groups even without children, so an empty custom group is not
// taken for a theme file. A null node is not a group, which is why callers test for null
// separately.
bool TChartThemeSelector::IsGroup(const ::TTreeNode* Node) const
{
    return Node == NodeStandard || Node == NodeCustom || (Node && Node->HasChildren());
}

// Gives null for no selection, a group, the "current" entry and also for a theme file, since a
// file's node carries no class.
const TClassInfo* TChartThemeSelector::SelectedTheme() const
{
    ::TTreeNode* node = LBThemes->Selected();
    if (!node || IsGroup(node) || IsCurrent(node))
        return nullptr;
    return nodeClass(node);
}

// Applies a node to any chart: the preview, a gallery sample or the real one. Callers must rule
// out groups and the "current" node first, as a node without a class is read as the name of a
// theme file. Errors pass through to the caller.
void TChartThemeSelector::ApplyNode(::TTreeNode* Node, TCustomChart* AChart)
{
    if (!Node || !AChart)
        return;
    if (const TClassInfo* theme = nodeClass(Node)) {
        // Item 0 of the palette list is the default entry, so list items sit one above the palette
        // indexes: item 3 means palette 2, while item 0 or no selection gives -1. Theme files take
        // no palette from here.
        const int palette = LBPalette->ItemIndex() <= 0 ? -1 : LBPalette->ItemIndex() - 1;
        ApplyChartTheme(theme, AChart, palette);
        return;
    }
    TThemesList::Apply(AChart, themeFileName(TThemesList::ThemesPath(), Node->Text()));
}

// Brings the preview in line with the selected node. It also runs when the default palette is
// chosen, to put the theme back with its own colours.
void TChartThemeSelector::LBThemesClick()
{
    // Disabled first, so that a group, the "current" entry or a theme that fails to load leaves
    // nothing waiting to be applied. Only the successful theme branch enables it again.
    BOK->SetEnabled(false);
    ::TTreeNode* node = LBThemes->Selected();
    if (!node || IsGroup(node))
        return;
    if (IsCurrent(node)) {
        if (Chart) {
            // The old series are removed before the preview is rebuilt from Chart, so the copy
            // does not add to what earlier selections left there.
            PreviewChart->FreeAllSeries();
            CloneChart(PreviewChart, Chart, PreviewChart, false);
            View3D1->SetChecked(Chart->View3D());
        }
        ApplyScale();
    } else {
        try {
            ApplyNode(node, PreviewChart);
        } catch (const std::exception& e) {
            ShowMessageUser(QString::fromUtf8(e.what()));
            return;
        }
        BOK->SetEnabled(true);
    }
    // Saving writes Chart as it stands, so it is offered only while the "current" entry is
    // selected, not while the preview shows another theme.
    BSaveAs->SetEnabled(IsCurrent(node));
    FillPaletteGrid();
    RepaintPreview();
    // No cell carries the tag -1, so for the "current" entry the gallery falls back to its first
    // cell.
    SelectGalleryChart(IsCurrent(node) ? -1 : node->ImageIndex());
}

// Selects the cell whose tag equals the image index, or the first cell when none does.
// FSelectingGallery breaks the loop between tree and gallery: without it, selecting a cell would
// select a node, which would select a cell again.
void TChartThemeSelector::SelectGalleryChart(int ImageIndex)
{
    if (FSelectingGallery || ChartGalleryPanel1->ChartCount() == 0)
        return;
    TGalleryChart* chosen = ChartGalleryPanel1->GetChart(0);
    for (int i = 0; i < ChartGalleryPanel1->ChartCount(); ++i)
        if (ChartGalleryPanel1->GetChart(i)->Tag() == ImageIndex)
            chosen = ChartGalleryPanel1->GetChart(i);
    FSelectingGallery = true;
    ChartGalleryPanel1->SelectChart(chosen);
    FSelectingGallery = false;
}

void TChartThemeSelector::GallerySelect()
{
    if (FSelectingGallery)
        return;
    TGalleryChart* chart = ChartGalleryPanel1->SelectedChart();
    if (!chart)
        return;
    for (int i = 0; i < LBThemes->NodeCount(); ++i) {
        ::TTreeNode* node = LBThemes->Node(i);
        // Groups are skipped because they get no index from FillTree, so a chance match with a
        // cell's tag must not select one.
        if (node->ImageIndex() == int(chart->Tag()) && !IsGroup(node)) {
            FSelectingGallery = true;
            LBThemes->SetSelected(node);
            FSelectingGallery = false;
            break;
        }
    }
    BSaveAs->SetEnabled(IsCurrent(LBThemes->Selected()));
}

// Applies the pending choice to Chart. The 3D setting goes first, so a theme that sets its own
// view has the last word.
void TChartThemeSelector::BOKClick()
{
    if (!Chart)
        return;
    Chart->SetView3D(View3D1->Checked());
    ::TTreeNode* node = LBThemes->Selected();
    if (node && !IsCurrent(node) && !IsGroup(node))
        ApplyNode(node, Chart);
    // Marks the choice as applied, so FormCloseQuery does not ask about it again. If ApplyNode
    // throws, this line is not reached and the choice stays pending.
    BOK->SetEnabled(false);
}

// Asks only while BOK is enabled, that is, while a choice is pending. Yes applies it, No closes
// without applying, and any other answer keeps the form open.
void TChartThemeSelector::FormCloseQuery(bool& CanClose)
{
    if (!BOK->Enabled())
        return;
    switch (Dialogs::MessageDlg(QString(), DuzMsg_SureToApply, Dialogs::mtConfirmation, Dialogs::mbYesNoCancel,
                                mrYes)) {
    case mrYes:
        try {
            BOKClick();
        } catch (const std::exception& e) {
            ShowMessageUser(QString::fromUtf8(e.what()));
            // The theme could not be applied, so the form stays open and the user can choose
            // another.
            CanClose = false;
        }
        return;
    case mrNo: return;
    default: CanClose = false; return;
    }
}

// Switches between two ways of showing the preview. Scaled, PreviewChart is hidden but takes
// Chart's size, and ScaledChart paints a shrunk bitmap of it; unscaled, or without a Chart,
// PreviewChart fills the page itself.
void TChartThemeSelector::ApplyScale()
{
    const bool scaled = Scale1->Checked();
    if (scaled && Chart) {
        FPreviewHost->Control()->SetAlign(alNone);
        FPreviewHost->Control()->Hide();
        // At least one pixel each way, so a chart that has no size yet still leaves the preview
        // with valid bounds.
        PreviewChart->SetBounds(0, 0, std::max(1, Chart->Width()), std::max(1, Chart->Height()));
    } else {
        FPreviewHost->Control()->SetAlign(alClient);
        FPreviewHost->Control()->Show();
    }
    FScaledHost->Control()->SetVisible(scaled && Chart);
    RepaintPreview();
}

void TChartThemeSelector::RepaintPreview()
{
    PreviewChart->Invalidate();
    // ScaledChart paints from PreviewChart's bitmap, so a change to the preview shows in scaled
    // mode only once this panel is repainted too.
    ScaledChart->Invalidate();
}

void TChartThemeSelector::ScaleClick()
{
    Scale1->SetChecked(!Scale1->Checked());
    ApplyScale();
}

void TChartThemeSelector::View3DClick()
{
    View3D1->SetChecked(!View3D1->Checked());
    PreviewChart->SetView3D(View3D1->Checked());
    RepaintPreview();
    // Gallery pictures are fixed bitmaps and must be redrawn for the new view. On the other pages
    // this can wait, because PageShown refills the gallery whenever its page opens.
    if (PageControl1->ActivePage() == TabGallery)
        FillGallery();
    BOK->SetEnabled(true);
}

// Fills a page when it is shown. The gallery and the palette grid are rebuilt on each visit, while
// the font and scheme lists return early once they have items.
void TChartThemeSelector::PageShown(::TTabSheet* Page)
{
    if (Page == TabGallery)
        FillGallery();
    else if (Page == TabPalette)
        FillPaletteGrid();
    else if (Page == TabFonts)
        FillFonts();
    else if (Page == TabColors)
        FillColors();
}

// --- gallery ----------------------------------------------------------------------------------

void TChartThemeSelector::FillGallery()
{
    // Runs before the Chart test, so without a chart the gallery ends up empty rather than showing
    // old cells.
    ChartGalleryPanel1->FreeAllCharts();
    if (!Chart)
        return;
    std::vector<::TTreeNode*> nodes;
    for (::TTreeNode* group : {NodeStandard, NodeCustom})
        for (int i = 0; i < group->Count(); ++i)
            nodes.push_back(group->Item(i));
    for (::TTreeNode* node : nodes) {
        // Each theme gets a fresh copy of Chart, so nothing set by one theme carries over into the
        // next picture.
        TChart sample;
        CloneChart(&sample, Chart, &sample, false);
        // An empty first series would give a picture without data, so it gets sample values; this
        // touches the copy only.
        if (sample.SeriesCount() > 0 && sample.Series(0)->Count() == 0)
            sample.Series(0)->FillSampleValues();
        try {
            ApplyNode(node, &sample);
        } catch (const std::exception&) {
            continue;  // a theme file that does not load has no cell
        }
        sample.SetView3D(View3D1->Checked());
        // Drawn at the chart's own size and shrunk into the cell: a smaller drawing would cut
        // the titles and labels that fit the chart.
        if (Chart->Width() > 0 && Chart->Height() > 0)
            sample.SetBounds(0, 0, Chart->Width(), Chart->Height());
        else
            sample.SetBounds(0, 0, 240, 180);
        std::unique_ptr<TBitmap> picture(sample.DuzCreateBitmap());

        auto cell = std::make_unique<TGalleryChart>(nullptr);
        // The tag carries the node's image index, which SelectGalleryChart and GallerySelect use
        // to find their way between cell and node.
        cell->SetTag(node->ImageIndex());
        cell->Title()->SetText(node->Text());
        cell->SetAxisVisible(false);
        cell->SetView3D(false);
        cell->CanSetFocus = false;
        // The cell shows the finished picture as its background, so its own axes and 3D view are
        // switched off to keep them from drawing over it.
        cell->BackImage()->SetGraphic(picture.get());
        cell->SetBackImageInside(true);
        ChartGalleryPanel1->FinishAdd(std::move(cell), false)->SetView3D(false);
    }
    ChartGalleryPanel1->ResizeCharts();
    ::TTreeNode* node = LBThemes->Selected();
    SelectGalleryChart(node && !IsCurrent(node) ? node->ImageIndex() : -1);
}

// --- palette ----------------------------------------------------------------------------------

void TChartThemeSelector::FillPaletteGrid()
{
    // The palette names are added once, on the first visit to the page. LBThemesClick also calls
    // this method with other pages open, and then only the grid is refreshed.
    if (!FPaletteFilled && PageControl1->ActivePage() == TabPalette) {
        FPaletteFilled = true;
        QStringList names{DuzMsg_Default};
        ColorPalettes().AddTo(names, false);
        LBPalette->Items()->AddStrings(names);
        LBPalette->SetItemIndex(0);
    }
    if (!PaletteSeries) {
        PaletteSeries = std::make_unique<TBarSeries>();
        PaletteSeries->MandatoryValueList()->SetName(DuzMsg_Index);
    }
    // An empty palette on the chart means the global default colours are in use, so those are
    // shown instead.
    const std::vector<TColor> palette =
        PreviewChart->ColorPalette().empty() ? DuzColorPalette : PreviewChart->ColorPalette();
    PaletteSeries->Clear();
    // One point per colour, in palette order, so a grid row, a series point and a palette entry
    // share the same index. GridColorChanged depends on this.
    for (std::size_t row = 0; row < palette.size(); ++row)
        PaletteSeries->Add(double(row), QString(), palette[row]);
    ChartGrid1->SetSeries(PaletteSeries.get());
    ChartGrid1->SetColWidths(2, 90);
}

// Item 0 runs LBThemesClick to bring back the theme's own colours; item 1 is palette 0 and so on.
// BOK is enabled last because LBThemesClick may have just disabled it.
void TChartThemeSelector::LBPaletteClick()
{
    const int index = LBPalette->ItemIndex();
    if (index < 0)
        return;
    if (index == 0)
        LBThemesClick();
    else
        PreviewChart->SetColorPaletteIndex(index - 1);
    FillPaletteGrid();
    RepaintPreview();
    BOK->SetEnabled(true);
}

void TChartThemeSelector::GridColorChanged(int Row, TColor Color)
{
    // Works on a full copy, taken from the default colours when the chart has none, so changing
    // one entry keeps the others in place.
    std::vector<TColor> palette =
        PreviewChart->ColorPalette().empty() ? DuzColorPalette : PreviewChart->ColorPalette();
    if (Row < 0 || Row >= int(palette.size()))
        return;
    palette[std::size_t(Row)] = Color;
    PreviewChart->SetColorPalette(palette);
    // When the change comes from the grid the series already holds the colour, so it is written
    // only if it differs.
    if (PaletteSeries && Row < PaletteSeries->Count() && PaletteSeries->GetValueColor(Row) != Color) {
        PaletteSeries->SetValueColor(Row, Color);
        ChartGrid1->Invalidate();
    }
    RepaintPreview();
}

// --- fonts ------------------------------------------------------------------------------------

void TChartThemeSelector::FillFonts()
{
    // The installed fonts are listed once; later visits keep the list and its selection.
    if (LBFonts->Items()->Count() > 0)
        return;
    // Setting the item index may raise the click event, and without this flag merely opening the
    // page could write a font to Chart.
    FFillingFonts = true;
    LBFonts->Items()->AddStrings(QFontDatabase::families());
    // IndexOf gives -1 when the legend's font is not among the installed families, which leaves
    // the list with no selection.
    if (Chart)
        LBFonts->SetItemIndex(LBFonts->Items()->IndexOf(Chart->Legend()->Font()->Name()));
    FFillingFonts = false;
}

void TChartThemeSelector::LBFontsClick()
{
    if (FFillingFonts || !Chart || LBFonts->ItemIndex() < 0)
        return;
    const QString name = LBFonts->Items()->Strings(LBFonts->ItemIndex());
    TThemesList::ApplyFont(Chart, name);
}

void TChartThemeSelector::FontSizeStep(double Delta)
{
    if (!Chart)
        return;
    TThemesList::ApplyFontSizeDelta(Chart, Delta);
}

// --- colours ----------------------------------------------------------------------------------

std::vector<TColor>* TChartThemeSelector::SchemeOf(int Index)
{
    if (Index == 0)
        return &FCurrentColors;
    std::vector<TColorScheme>& schemes = DuzColorSchemes();
    return Index > 0 && Index <= int(schemes.size()) ? &schemes[std::size_t(Index - 1)] : nullptr;
}

void TChartThemeSelector::FillColors()
{
    if (LBColors->Items()->Count() > 0 || !Chart)
        return;
    FFillingColors = true;
    FCurrentColors = chartColors(Chart);
    const std::vector<TColorScheme>& schemes = DuzColorSchemes();
    // One row more than there are schemes, hence "<=", as row 0 stands for the chart's own
    // colours. The strings are empty because DrawScheme paints the rows.
    for (std::size_t i = 0; i <= schemes.size(); ++i)
        LBColors->Items()->Add(QString());
    int selected = 0;
    // Looks for a scheme whose first five colours equal those of the chart. The size test keeps
    // std::equal from reading past a shorter scheme, and the loop must stop at the first match
    // because FCurrentColors is replaced by the whole scheme there.
    for (std::size_t i = 0; i < schemes.size() && selected == 0; ++i)
        if (schemes[i].size() >= 5 && std::equal(FCurrentColors.begin(), FCurrentColors.end(), schemes[i].begin())) {
            selected = int(i) + 1;
            FCurrentColors = schemes[i];
        }
    LBColors->SetItemIndex(selected);
    FFillingColors = false;
}

// Writes to Chart at once. SchemeOf gives null when nothing is selected, so an index of -1 does no
// harm.
void TChartThemeSelector::ApplyScheme()
{
    const std::vector<TColor>* scheme = SchemeOf(LBColors->ItemIndex());
    if (!scheme || !Chart)
        return;
    TThemesList::ApplyColors(Chart, *scheme, TBOffset->Position());
}

void TChartThemeSelector::LBColorsClick()
{
    if (!FFillingColors)
        ApplyScheme();
}

::TRect TChartThemeSelector::SchemeBox(const ::TRect& Item, int Count, int Index)
{
    const int width = (Item.Width() - 2) / std::max(1, Count) - 2;
    const int left = Item.Left + Index * (width + 2) + 2;
    return ::Rect(left, Item.Top + 2, left + width, Item.Top + 2 + Item.Height() - 4);
}

void TChartThemeSelector::DrawScheme(::TControlCanvas* Canvas, int Index, const ::TRect& Rect)
{
    Canvas->FillRect(Rect);
    const std::vector<TColor>* scheme = SchemeOf(Index);
    if (!scheme)
        return;
    const int count = int(scheme->size());
    for (int i = 0; i < count; ++i) {
        Canvas->Brush.Color = (*scheme)[std::size_t(i)];
        Canvas->Pen.Color = clBlack;
        Canvas->Rectangle(SchemeBox(Rect, count, i));
    }
}

// Finds the box under X with the same SchemeBox that draws the row, so hits and picture agree. Box
// ends are exclusive and a press in a gap changes nothing.
void TChartThemeSelector::EditSchemeColor(int Item, int X)
{
    std::vector<TColor>* scheme = SchemeOf(Item);
    if (!scheme || scheme->empty())
        return;
    const ::TRect item = LBColors->ItemRect(Item);
    const int count = int(scheme->size());
    for (int i = 0; i < count; ++i) {
        const ::TRect box = SchemeBox(item, count, i);
        if (X < box.Left || X >= box.Right)
            continue;
        TColor color = (*scheme)[std::size_t(i)];
        // Nothing is written or applied if the dialog is cancelled or returns the same colour.
        if (EditColorDialog(nullptr, color) && color != (*scheme)[std::size_t(i)]) {
            (*scheme)[std::size_t(i)] = color;
            ApplyScheme();
            LBColors->Invalidate();
        }
        return;
    }
}

// --- saving a theme ---------------------------------------------------------------------------

void TChartThemeSelector::BSaveAsClick()
{
    if (!Chart)
        return;
    QString folder = TThemesList::ThemesPath();
    // With no themes folder set, the user picks an existing one, and it is stored as an option.
    // Cancelling here ends the save.
    if (folder.isEmpty()) {
        if (!DuzSelectFolder(DuzMsg_SelectFolder, QString(), folder) || folder.isEmpty() || !QDir(folder).exists())
            return;
        DuzSaveStringOption(QString::fromLatin1(kThemesPathOption), folder);
    }
    const QString base = QStringLiteral("My Theme");
    QString proposed = base;
    // Takes the first free name: "My Theme", then "My Theme 1", "My Theme 2" and so on. It is only
    // a proposal, which the user can overwrite.
    for (int n = 1; QFileInfo::exists(themeFileName(folder, proposed)); ++n)
        proposed = base + QLatin1Char(' ') + QString::number(n);
    Dialogs::InputRequest request;
    request.caption = DuzMsg_NewChart;
    request.prompt = DuzMsg_ChartName;
    request.value = proposed;
    const Dialogs::InputAnswer answer = Dialogs::InputBox(request);
    const QString name = answer.value;
    if (!answer.accepted)
        return;
    // The name is a file in the themes folder, never a path elsewhere.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")) {
        ShowMessageUser(DuzMsg_ChartName + QLatin1Char(' ') + name);
        return;
    }
    // The file takes the chart extension unless the name brings one of its own.
    SaveChartToFile(Chart, folder + QLatin1Char('/') + name, false, false);
    ::TTreeNode* node = LBThemes->AddChild(nullptr, name);
    node->SetImageIndex(ChartThemes().Count() + NodeCustom->Count());
}

// --- entries ----------------------------------------------------------------------------------

const TClassInfo* ChartThemeSelector(TCustomChart* Chart)
{
    std::unique_ptr<TChartThemeSelector> form(new TChartThemeSelector(nullptr, Chart));
    PositionToCenter(form.get());
    return form->ShowModal() == mrOk ? form->SelectedTheme() : nullptr;
}

// Works in two calls. Without a Sheet it only makes sure a themes page exists, adding one if no
// page has that caption; given that page while it is still empty, it builds the selector in it.
// The empty test keeps a later call from adding a second selector.
void DuzThemeShowEditor(TChartEditForm* Owner, TCustomAxisPanel* Panel, ::TTabSheet* Sheet,
                        ::TPageControl* PageControl)
{
    auto* chart = dynamic_cast<TCustomChart*>(Panel);
    if (!chart || !PageControl)
        return;
    ::TTabSheet* active = PageControl->ActivePage();
    if (!Sheet) {
        for (int i = 0; i < PageControl->PageCount() && !Sheet; ++i)
            if (PageControl->Pages(i)->Caption() == DuzMsg_Themes)
                Sheet = PageControl->Pages(i);
        if (!Sheet) {
            auto* page = new ::TTabSheet(PageControl->Owner());
            page->SetCaption(DuzMsg_Themes);
            page->SetPageControl(PageControl);
        }
    } else if (Sheet->ControlCount() == 0 && Sheet->Caption() == DuzMsg_Themes) {
        TChartThemeSelector* selector = TChartThemeSelector::CreateEditor(Owner, chart);
        // In less room than it was made for, the page scrolls rather than lose controls.
        selector->SetAutoScroll(true);
        AddFormTo(selector, Sheet, chart);
        // A theme chosen but not applied is asked about when the editor closes.
        if (Owner) {
            ::TCloseQueryEvent previous = Owner->OnCloseQuery;
            // The earlier handler is kept and asked first, and the selector asks only if closing
            // is still allowed. The selector is held by plain pointer, so it must live as long as
            // this handler can be called; Owner is passed as its owner.
            Owner->OnCloseQuery = [selector, previous](::TObject* Sender, bool& CanClose) {
                if (previous)
                    previous(Sender, CanClose);
                if (CanClose && selector->OnCloseQuery)
                    selector->OnCloseQuery(selector, CanClose);
            };
        }
    }
    // Adding a page must not move the user away, so the page that was active on entry is set
    // again.
    PageControl->SetActivePage(active);
}

namespace {
// Function wrappers cannot be compared with each other, so the plain function pointer inside is
// taken out and compared. For a wrapper holding a lambda or another type, target gives null and
// the answer is false.
bool isThemePageHook(const TDuzShowEditorProc& Proc)
{
    using TProc = void (*)(TChartEditForm*, TCustomAxisPanel*, ::TTabSheet*, ::TPageControl*);
    const TProc* target = Proc.target<TProc>();
    return target && *target == &DuzThemeShowEditor;
}
}  // namespace

// Can be called repeatedly: the page hook is added only if it is not yet in the list.
void RegisterThemeEditor()
{
    DuzThemeSelectorHook = &ChartThemeSelector;
    std::vector<TDuzShowEditorProc>& hooks = DuzOnShowEditor();
    if (std::none_of(hooks.begin(), hooks.end(), isThemePageHook))
        hooks.push_back(&DuzThemeShowEditor);
}

void UnRegisterThemeEditor()
{
    // The selector hook is cleared only while it still points to this function, so a replacement
    // set by other code stays in place.
    if (DuzThemeSelectorHook == &ChartThemeSelector)
        DuzThemeSelectorHook = nullptr;
    std::vector<TDuzShowEditorProc>& hooks = DuzOnShowEditor();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), isThemePageHook), hooks.end());
}

}  // namespace duz

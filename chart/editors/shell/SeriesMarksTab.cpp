// The Marks tab of the series page: style, text with child marks, symbol, callout arrows,
// tail, margins and a gallery of ready-made mark styles.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {


// The rows of the style combo. A row number is cast straight to TSeriesMarksStyle and back, so the
// order here must follow that enum; an entry inserted in the middle would shift every style after
// it.
const char* const kMarkStyles[] = {"Value", "Percent", "Label Only", "Label and Percent", "Label and Value", "Legend",
                                   "Percent Total", "Label and Percent Total", "X value", "X and Y values",
                                   "Series Title", "Point Index", "Percent Relative", "Label, Percent and Value",
                                   "Label Or Value"};

// Tells for which styles the Multi line box is enabled. EnableMultiLine asks it each time the
// style row changes.
bool multiLineStyle(TSeriesMarksStyle Style)
{
    return Style == smsLabelPercent || Style == smsLabelValue || Style == smsPercentTotal ||
           Style == smsLabelPercentTotal || Style == smsXY;
}

// The pie's tail may point at a custom point; its height is then the callout's length.
bool pieCustomTail(TChartSeries* Series)
{
    // False for a series that is not a pie, so the callers need no type test of their own before
    // they treat the height as a length.
    auto* pie = dynamic_cast<TPieSeries*>(Series);
    return pie && Series->Marks()->HasTail() && Series->Marks()->Tail()->CustomPoint();
}
}  // namespace

// Builds the whole tab once: the inner page control, then the Style, Text, Arrows and Tail
// controls with their handlers. The Symbol, Margins and Gallery sheets stay empty until
// PageControlMarksChange fills them. No values are read from the series here; SetTabSeriesMarks
// does that later. TabMarks must exist already, as it is the parent of everything made here.
void TFormDuzSeries::MakeMarks()
{
    PageControlMarks = MakeCtl<::TPageControl>(this, TabMarks, "PageControlMarks", 0, 0, 460, 290);
    PageControlMarks->SetAlign(alClient);
    TabSheet1 = MakeSheet(this, PageControlMarks, "TabSheet1", "Style");
    TabMarksText = MakeSheet(this, PageControlMarks, "TabMarksText", "Text");
    TabSymbol = MakeSheet(this, PageControlMarks, "TabSymbol", "Symbol");
    TabSheet2 = MakeSheet(this, PageControlMarks, "TabSheet2", "Arrows");
    TabTail = MakeSheet(this, PageControlMarks, "TabTail", "Tail");
    TabMargins = MakeSheet(this, PageControlMarks, "TabMargins", "Margins");
    TabMarksGallery = MakeSheet(this, PageControlMarks, "TabMarksGallery", "Gallery");
    PageControlMarks->SetActivePage(TabSheet1);
    PageControlMarks->OnChange = [this](::TObject*) { PageControlMarksChange(); };

    // Style
    ::TTabSheet* s = TabSheet1;
    auto check = [this](::TWinControl* Parent, const char* Name, int Left, int Top, const char* Caption) {
        return MakeCtl<::TCheckBox>(this, Parent, Name, Left, Top, 180, 17, QString::fromLatin1(Caption));
    };
    CBMarksVisible = check(s, "CBMarksVisible", 8, 8, "&Visible");
    CBMarkClip = check(s, "CBMarkClip", 8, 30, "Cl&ipped");
    UDEvery = MakeNumberEdit(this, s, "EMarksEvery", "UDEvery", 100, 52, 1, 5000, EMarksEvery);
    MakeLabelFor(this, s, "", 8, 56, "Draw &every:", EMarksEvery);
    // Set before EMarksEvery gets its handler, so this starting value is not written to a series.
    UDEvery->SetPosition(1);
    CBMultiLine = check(s, "CBMultiLine", 8, 80, "&Multi line");
    CBAllVisible = check(s, "CBAllVisible", 8, 102, "All Series Visi&ble");
    CBFontSeriesColor = check(s, "CBFontSeriesColor", 8, 124, "&Font Series Color");
    CBAutoPos = check(s, "CBAutoPos", 8, 146, "Auto Position");
    CBOnTop = check(s, "CBOnTop", 220, 8, "On &Top");
    TBAngle = MakeCtl<::TTrackBar>(this, s, "TBAngle", 270, 30, 150, 28);
    TBAngle->SetMax(360);
    TBAngle->SetFrequency(20);
    MakeLabelFor(this, s, "", 220, 36, "&Angle:", TBAngle);
    LAngle = MakeCtl<::TLabel>(this, s, "LAngle", 424, 36, 30, 13, QStringLiteral("0"));
    CBSoftClip = check(s, "CBSoftClip", 220, 64, "Soft Clip");
    CBSeriesTransp = check(s, "CBSeriesTransp", 220, 86, "&Use Series Transparency");
    CBTransparent = check(s, "CBTransparent", 220, 108, "Tr&ansparent");

    // These write also while the page fills itself: the value shown is the marks' own.
    auto marks = [this](auto Apply) {
        // Apply is copied into the returned handler because the handler outlives this method.
        // Marks() returns null without a series, and the click then does nothing.
        return [this, Apply](::TObject*) {
            if (TSeriesMarks* m = Marks())
                Apply(m);
        };
    };
    auto guarded = [this](auto Apply) {
        return [this, Apply](::TObject*) {
            // Unlike the handlers above, these are skipped when CanModifySeries refuses, and they
            // rely on it for TheSeries being set.
            if (CanModifySeries())
                Apply(TheSeries->Marks());
        };
    };
    CBMarksVisible->OnClick = marks([this](TSeriesMarks* m) { m->SetVisible(CBMarksVisible->Checked()); });
    CBMarkClip->OnClick = marks([this](TSeriesMarks* m) { m->SetClip(CBMarkClip->Checked()); });
    EMarksEvery->OnChange = guarded([this](TSeriesMarks* m) { m->SetDrawEvery(UDEvery->Position()); });
    CBMultiLine->OnClick = marks([this](TSeriesMarks* m) { m->SetMultiLine(CBMultiLine->Checked()); });
    CBAllVisible->OnClick = guarded([this](TSeriesMarks*) {
        const bool on = CBAllVisible->Checked();
        for (int i = 0; i < TheChart->SeriesCount(); ++i)
            TheChart->Series(i)->Marks()->SetVisible(on);
        // The Visible box has to follow, since the current series was changed by the loop too. The
        // flag marks this as a fill, and its former value is put back afterwards.
        const bool creating = std::exchange(CreatingForm, true);
        CBMarksVisible->SetChecked(on);
        CreatingForm = creating;
    });
    CBFontSeriesColor->OnClick =
        marks([this](TSeriesMarks* m) { m->SetFontSeriesColor(CBFontSeriesColor->Checked()); });
    CBAutoPos->OnClick = marks([this](TSeriesMarks* m) { m->SetAutoPosition(CBAutoPos->Checked()); });
    CBOnTop->OnClick = guarded([this](TSeriesMarks* m) { m->SetOnTop(CBOnTop->Checked()); });
    TBAngle->OnChange = [this](::TObject*) {
        // The number beside the track bar follows every move, even when the guard below keeps the
        // angle from being written.
        LAngle->SetCaption(QString::number(TBAngle->Position()));
        if (CanModifySeries())
            TheSeries->Marks()->SetMarksAngle(TBAngle->Position());
    };
    CBSoftClip->OnClick = guarded([this](TSeriesMarks* m) { m->SetSoftClip(CBSoftClip->Checked()); });
    CBSeriesTransp->OnClick =
        guarded([this](TSeriesMarks* m) { m->SetUseSeriesTransparency(CBSeriesTransp->Checked()); });
    CBTransparent->OnClick = guarded([this](TSeriesMarks* m) { m->SetTransparent(CBTransparent->Checked()); });

    // Text
    auto* left = MakeFlatPanel(this, TabMarksText, "PanelChildren", alLeft, 0, 0, 120, 260);
    auto* leftTop = MakeFlatPanel(this, left, "PanelChildrenTop", alTop, 0, 0, 120, 56);
    BAdd = MakeCtl<::TSpeedButton>(this, leftTop, "BAdd", 4, 3, 24, 24, QStringLiteral("+"));
    BDelete = MakeCtl<::TSpeedButton>(this, leftTop, "BDelete", 30, 3, 24, 24, QStringLiteral("-"));
    BDelete->SetEnabled(false);
    CBLayout = MakeListCombo(this, leftTop, "CBLayout", 4, 30, 110, {"Top Bottom", "Left Right"});
    LBChildren = MakeCtl<::TListBox>(this, left, "LBChildren", 0, 56, 120, 200);
    LBChildren->SetAlign(alClient);
    PageMarksItems = MakeCtl<::TPageControl>(this, TabMarksText, "PageMarksItems", 120, 0, 340, 260);
    PageMarksItems->SetAlign(alClient);
    TabMarksOptions = MakeSheet(this, PageMarksItems, "TabMarksOptions", "Options");
    TabMarksFormat = MakeSheet(this, PageMarksItems, "TabMarksFormat", "Format");
    RGMarkStyle = MakeCtl<::TComboBox>(this, TabMarksOptions, "RGMarkStyle", 90, 8, 180, 21);
    RGMarkStyle->SetStyle(csDropDownList);
    RGMarkStyle->SetDropDownCount(12);
    for (const char* style : kMarkStyles)
        RGMarkStyle->Items()->Add(QString::fromLatin1(style));
    MakeLabelFor(this, TabMarksOptions, "LMarkStyle", 8, 12, "&Style:", RGMarkStyle);
    CBMarkChildVisible = MakeCtl<::TCheckBox>(this, TabMarksOptions, "CBMarkChildVisible", 8, 40, 120, 17,
                                              QStringLiteral("&Visible"));
    CBTextAlign = MakeListCombo(this, TabMarksOptions, "CBTextAlign", 90, 64, 110, {"Left", "Right", "Center"});
    MakeLabelFor(this, TabMarksOptions, "", 8, 68, "&Text Align:", CBTextAlign);
    BAdd->OnClick = [this](::TObject*) { BAddChildClick(); };
    BDelete->OnClick = [this](::TObject*) { BDeleteChildClick(); };
    CBLayout->OnChange = [this](::TObject*) {
        // The row is cast to TDuzShapeLayout, so the two entries must stay in that enum's order;
        // row -1 means nothing is chosen and is skipped.
        if (TSeriesMarks* m = Marks(); m && CBLayout->ItemIndex() >= 0)
            m->SetChildLayout(TDuzShapeLayout(CBLayout->ItemIndex()));
    };
    LBChildren->OnClick = [this](::TObject*) { LBChildrenClick(); };
    PageMarksItems->OnChange = [this](::TObject*) { CheckMarksFormat(); };
    RGMarkStyle->OnChange = [this](::TObject*) { RGMarkStyleClick(); };
    CBTextAlign->OnChange = [this](::TObject*) {
        if (!CanModifySeries() || CBTextAlign->ItemIndex() < 0)
            return;
        // Indexed by the combo row, so it must match the entries Left, Right, Center: row 1 gives
        // taRightJustify.
        static const TAlignment aligns[] = {taLeftJustify, taRightJustify, taCenter};
        // With a child selected the alignment goes to that child, otherwise to the marks
        // themselves.
        TCustomTextShape* shape = SelectedChildMark();
        (shape ? shape : static_cast<TCustomTextShape*>(TheSeries->Marks()))
            ->SetTextAlign(aligns[CBTextAlign->ItemIndex()]);
    };
    CBMarkChildVisible->OnClick = [this](::TObject*) {
        // Acts on a child alone; on the Default row there is no child shape and the click changes
        // nothing.
        if (TCustomTextShape* shape = SelectedChildMark())
            shape->SetVisible(CBMarkChildVisible->Checked());
    };

    // Arrows (the border and pointer pages are made on first use)
    PageArrows = MakeCtl<::TPageControl>(this, TabSheet2, "PageArrows", 0, 0, 460, 260);
    PageArrows->SetAlign(alClient);
    TabArrowOptions = MakeSheet(this, PageArrows, "TabArrowOptions", "Options");
    TabArrowBorder = MakeSheet(this, PageArrows, "TabArrowBorder", "Border");
    TabArrowPointer = MakeSheet(this, PageArrows, "TabArrowPointer", "Pointer");
    ::TTabSheet* a = TabArrowOptions;
    UDArrowsLength = MakeNumberEdit(this, a, "SEArrowLength", "UDArrowsLength", 100, 8, -1000, 1000, SEArrowLength);
    MakeLabelFor(this, a, "", 8, 12, "&Length:", SEArrowLength);
    UDArrowDist = MakeNumberEdit(this, a, "EArrowDist", "UDArrowDist", 100, 36, -1000, 1000, EArrowDist);
    MakeLabelFor(this, a, "", 8, 40, "&Distance:", EArrowDist);
    CBHead = MakeListCombo(this, a, "CBHead", 100, 64, 90, {"None", "Line", "Solid"});
    MakeLabelFor(this, a, "", 8, 68, "&Arrow head:", CBHead);
    UDHeadSize = MakeNumberEdit(this, a, "Edit1", "UDHeadSize", 100, 92, -1000, 1000, Edit1);
    MakeLabelFor(this, a, "", 8, 96, "&Size:", Edit1);
    SEArrowLength->OnChange = guarded([this](TSeriesMarks* m) { m->Callout()->SetLength(UDArrowsLength->Position()); });
    EArrowDist->OnChange = guarded([this](TSeriesMarks* m) { m->Callout()->SetDistance(UDArrowDist->Position()); });
    CBHead->OnChange = guarded([this](TSeriesMarks* m) {
        // The row becomes a TArrowHeadStyle by a cast, so None, Line, Solid must keep the order of
        // that enum.
        if (CBHead->ItemIndex() >= 0)
            m->Callout()->SetArrowHead(TArrowHeadStyle(CBHead->ItemIndex()));
    });
    Edit1->OnChange = guarded([this](TSeriesMarks* m) { m->Callout()->SetArrowHeadSize(UDHeadSize->Position()); });
    // Makes the pen and pointer editors when their page is first opened. PageControlMarksChange
    // also calls this handler directly when the Arrows tab is shown.
    PageArrows->OnChange = [this](::TObject*) {
        TSeriesMarks* m = Marks();
        if (!m)
            return;
        if (PageArrows->ActivePage() == TabArrowBorder && TabArrowBorder->ControlCount() == 0)
            TPenDialog::InsertForm(m->Callout()->Arrow(), TabArrowBorder);
        else if (PageArrows->ActivePage() == TabArrowPointer && TabArrowPointer->ControlCount() == 0)
            if (::TForm* pointer = DuzCreateEditorForm(QStringLiteral("TSeriesPointerEditor"), this, m->Callout())) {
                // Reached only with a form in hand; when none could be created the page stays
                // empty and the next visit tries again.
                pointer->SetAlign(alClient);
                AddFormTo(pointer, TabArrowPointer, m->Callout());
            }
    };

    // Tail
    ::TTabSheet* t = TabTail;
    CBTailVisible = check(t, "CBTailVisible", 8, 8, "&Visible");
    UDTailHeight = MakeNumberEdit(this, t, "ETailHeight", "UDTailHeight", 80, 32, -500, 500, ETailHeight);
    MakeLabelFor(this, t, "", 8, 36, "&Height:", ETailHeight);
    UDTailWidth = MakeNumberEdit(this, t, "ETailWidth", "UDTailWidth", 80, 60, -500, 500, ETailWidth);
    MakeLabelFor(this, t, "", 8, 64, "&Width:", ETailWidth);
    UDTailMargin = MakeNumberEdit(this, t, "ETailMargin", "UDTailMargin", 80, 88, -500, 500, ETailMargin);
    MakeLabelFor(this, t, "", 8, 92, "&Margin:", ETailMargin);
    GBTailAlign = MakeCtl<::TGroupBox>(this, t, "GBTailAlign", 180, 8, 200, 110, QStringLiteral("Align:"));
    CBAlign = MakeCtl<::TCheckBox>(this, GBTailAlign, "CBAlign", 8, 20, 150, 17, QStringLiteral("&Automatic"));
    CBTailEdge = MakeListCombo(this, GBTailAlign, "CBTailEdge", 80, 44, 100, {"Left", "Top", "Right", "Bottom"});
    LTailEdge = MakeLabelFor(this, GBTailAlign, "", 8, 48, "E&dge:", CBTailEdge);
    CBTailAlign = MakeListCombo(this, GBTailAlign, "CBTailAlign", 80, 72, 100, {"Near", "Center", "Far"});
    LTailAlign = MakeLabelFor(this, GBTailAlign, "", 8, 76, "A&lign::", CBTailAlign);
    // Tail handlers test IChangingMarks instead of CreatingForm, because FillMarksTail raises that
    // flag itself and is also called outside a full fill, from the Automatic box.
    auto tail = [this](auto Apply) {
        return [this, Apply](::TObject*) {
            if (!IChangingMarks && TheSeries)
                Apply(TheSeries->Marks()->Tail());
        };
    };
    CBTailVisible->OnClick = tail([this](TMarksTail* tl) {
        tl->SetVisible(CBTailVisible->Checked());
        TheSeries->Repaint();
    });
    ETailHeight->OnChange = tail([this](TMarksTail* tl) {
        // For a pie whose tail points at a custom point, the Height box edits the callout's
        // length; FillMarksTail shows the same value, so the two tests must stay alike.
        if (pieCustomTail(TheSeries))
            TheSeries->Marks()->Callout()->SetLength(UDTailHeight->Position());
        else
            tl->SetHeight(UDTailHeight->Position());
    });
    ETailWidth->OnChange = tail([this](TMarksTail* tl) { tl->SetWidth(UDTailWidth->Position()); });
    ETailMargin->OnChange = tail([this](TMarksTail* tl) {
        tl->SetMargin(UDTailMargin->Position());
        TheSeries->Repaint();
    });
    CBAlign->OnClick = tail([this](TMarksTail* tl) {
        tl->SetAutoAlign(CBAlign->Checked());
        // On a pie the custom point goes with automatic alignment: ticking the box sets it and
        // clearing the box drops it.
        if (dynamic_cast<TPieSeries*>(TheSeries))
            tl->SetCustomPoint(tl->AutoAlign());
        // The change can switch what Height stands for and which boxes are enabled, so the tail
        // controls are read again.
        FillMarksTail();
    });
    CBTailEdge->OnChange = tail([this](TMarksTail* tl) {
        if (CBTailEdge->ItemIndex() >= 0) {
            // Edge is a plain field with no setter behind it, so the repaint has to be asked for
            // here.
            tl->Edge = TTailEdge(CBTailEdge->ItemIndex());
            TheSeries->Repaint();
        }
    });
    CBTailAlign->OnChange = tail([this](TMarksTail* tl) {
        if (CBTailAlign->ItemIndex() >= 0)
            tl->SetAlign(TTailAlign(CBTailAlign->ItemIndex()));
    });
}

// The marks of the series being edited, or null while there is none; the fill methods and many
// handlers test this before doing anything.
TSeriesMarks* TFormDuzSeries::Marks() const
{
    return TheSeries ? TheSeries->Marks() : nullptr;
}

// Maps the selected list row to a child shape. Row 0 is the Default entry and stands for the marks
// themselves, so children start at row 1: row 3 is child 2. Null means no child is selected, and
// most callers then fall back to the marks.
TCustomTextShape* TFormDuzSeries::SelectedChildMark() const
{
    TSeriesMarks* m = Marks();
    const int row = LBChildren->ItemIndex();
    // The upper test covers a list that holds more rows than the marks have children.
    if (!m || row < 1 || row - 1 >= m->Children()->Count())
        return nullptr;
    return dynamic_cast<TCustomTextShape*>(m->Children()->Items(row - 1)->Shape());
}

// Gives the style names to other code by building a temporary page and copying its combo, so the
// list has one source.
void TFormDuzSeries::FillMarksStyle(::TStrings* Items)
{
    TFormDuzSeries page(nullptr);
    // Translated before the copy, so the caller receives the names in the user's language. The
    // page is destroyed when the method returns.
    DuzTranslateControl(&page);
    for (int i = 0; i < page.RGMarkStyle->Items()->Count(); ++i)
        Items->Add(page.RGMarkStyle->Items()->Strings(i));
}

// Makes the shape editor for a mark's symbol, without the parts hidden below. A Symbol that is not
// a TDuzCustomShape reaches CreateForm as null, and the result may be null, so callers have to
// test it.
TFormDuzShape* TFormDuzSeries::MarkSymbolsForm(::TComponent* AOwner, duz::TObject* Symbol, ::TWinControl* Parent)
{
    auto* shape = dynamic_cast<TDuzCustomShape*>(Symbol);
    TFormDuzShape* form = TFormDuzShape::CreateForm(AOwner, shape, Parent);
    if (form) {
        form->BBackColor->Hide();
        form->TabText->SetTabVisible(false);
    }
    return form;
}

void TFormDuzSeries::EnableMultiLine()
{
    const int row = RGMarkStyle->ItemIndex();
    // Row -1, with no style chosen, disables the box; the test comes first so that -1 is never
    // cast to a style.
    CBMultiLine->SetEnabled(row >= 0 && multiLineStyle(TSeriesMarksStyle(row)));
}

// Reads the marks into all the controls of the tab. It runs again after a gallery style is
// applied, since that can change nearly every value shown here. Editors that are made on first
// visit are refreshed only if they exist.
void TFormDuzSeries::SetTabSeriesMarks()
{
    TSeriesMarks* m = Marks();
    if (!m)
        return;
    // The old value is kept and restored rather than set to false, so a call made during a larger
    // fill leaves that fill still flagged.
    const bool creating = std::exchange(CreatingForm, true);
    // The format editor shows the marks only on the Default row; with a child selected it belongs
    // to the child and must not be loaded with the marks.
    if (auto* shape = dynamic_cast<TFormDuzShape*>(IMarksObject); shape && LBChildren->ItemIndex() <= 0)
        shape->RefreshControls(m);
    RGMarkStyle->SetItemIndex(int(m->Style()));
    UDArrowsLength->SetPosition(m->Callout()->Length());
    UDArrowDist->SetPosition(m->Callout()->Distance());
    TBAngle->SetPosition(m->MarksAngle());
    // Set directly as well, so the number is right even if the track bar was already at this
    // position and reported no change.
    LAngle->SetCaption(QString::number(m->MarksAngle()));
    CBMarkClip->SetChecked(m->Clip());
    CBOnTop->SetChecked(m->OnTop());
    CBSoftClip->SetChecked(m->SoftClip());
    CBTransparent->SetChecked(m->Transparent());
    CBAutoPos->SetChecked(m->AutoPosition());
    UDEvery->SetPosition(m->DrawEvery());
    CBMultiLine->SetChecked(m->MultiLine());
    CBMarksVisible->SetChecked(m->Visible());
    CBHead->SetItemIndex(int(m->Callout()->ArrowHead()));
    UDHeadSize->SetPosition(m->Callout()->ArrowHeadSize());
    CBSeriesTransp->SetChecked(m->UseSeriesTransparency());
    CBFontSeriesColor->SetChecked(m->FontSeriesColor());
    FillMarksTail();
    // Starts true when there is a chart and stops at the first series with hidden marks: with
    // three series and the second hidden, the third is not looked at and the box is cleared.
    bool all = TheChart != nullptr;
    for (int i = 0; TheChart && i < TheChart->SeriesCount() && all; ++i)
        all = TheChart->Series(i)->Marks()->Visible();
    CBAllVisible->SetChecked(all);
    EnableMultiLine();
    if (IMarksSymbol)
        IMarksSymbol->RefreshControls(m->Symbol());
    if (IMarksMargins)
        IMarksMargins->RefreshControls(m->Margins());
    CreatingForm = creating;
}

// Loads the Tail page from the marks. It is part of the full fill and also runs alone after the
// Automatic box is clicked.
void TFormDuzSeries::FillMarksTail()
{
    TSeriesMarks* m = Marks();
    if (!m)
        return;
    // Stops the tail handlers from writing back while the boxes are set. Without it, setting one
    // box could change the tail before the later ones are read.
    const bool changing = std::exchange(IChangingMarks, true);
    TMarksTail* tl = m->Tail();
    CBTailVisible->SetChecked(tl->Visible());
    // In this case the Height box shows the callout's length, matching what its change handler
    // writes.
    if (pieCustomTail(TheSeries)) {
        tl->SetCustomPoint(tl->AutoAlign());
        UDTailHeight->SetPosition(m->Callout()->Length());
    } else {
        UDTailHeight->SetPosition(tl->Height());
    }
    UDTailWidth->SetPosition(tl->Width());
    UDTailMargin->SetPosition(tl->Margin());
    CBAlign->SetChecked(tl->AutoAlign());
    CBTailEdge->SetItemIndex(int(tl->Edge));
    CBTailAlign->SetItemIndex(int(tl->Align()));
    // Edge and alignment are a manual choice, so they and their labels are enabled only while
    // automatic alignment is off.
    const bool manual = !tl->AutoAlign();
    for (::TControl* c : std::initializer_list<::TControl*>{LTailEdge, CBTailEdge, LTailAlign, CBTailAlign})
        c->SetEnabled(manual);
    IChangingMarks = changing;
}

// Fills a page when it is opened. The symbol and margin editors are made once and then kept,
// whereas the Text, Arrows and Gallery branches run at each visit and decide for themselves what
// is still to be done.
void TFormDuzSeries::PageControlMarksChange()
{
    TSeriesMarks* m = Marks();
    if (!m)
        return;
    ::TTabSheet* active = PageControlMarks->ActivePage();
    if (active == TabMarksText) {
        FillMarksChildren();
    } else if (active == TabSymbol && !IMarksSymbol) {
        IMarksSymbol = MarkSymbolsForm(this, m->Symbol(), TabSymbol);
        if (IMarksSymbol)
            IMarksSymbol->RefreshControls(m->Symbol());
    } else if (active == TabMargins && !IMarksMargins) {
        IMarksMargins = new TMarginsEditor(this);
        // The editor gets its margins before it is embedded, and RefreshControls then loads the
        // values.
        IMarksMargins->Margins = m->Margins();
        AddFormTo(IMarksMargins, TabMargins, m->Margins());
        IMarksMargins->RefreshControls(m->Margins());
    } else if (active == TabMarksGallery) {
        CreateMarksGallery();
    } else if (active == TabSheet2 && PageArrows->OnChange) {
        // Opening the outer tab does not change the inner page, so the inner handler is called by
        // hand in case the page on show still lacks its editor.
        PageArrows->OnChange(PageArrows);
    }
}

// Lists the Default row and one row per child, then selects Default.
void TFormDuzSeries::FillMarksChildren()
{
    TSeriesMarks* m = Marks();
    if (!m)
        return;
    // More than one row means the list was filled before; it is then kept, and the user's
    // selection with it. An empty list or a lone Default row is rebuilt.
    if (LBChildren->Items()->Count() <= 1) {
        LBChildren->Items()->Clear();
        LBChildren->Items()->Add(DuzMsg_Default);
        CBLayout->SetItemIndex(int(m->ChildLayout()));
        // Labels count from 0 while rows are one higher: child 0 is labelled with 0 and sits at
        // row 1.
        for (int i = 0; i < m->Children()->Count(); ++i)
            LBChildren->Items()->Add(DuzMsg_Item + QStringLiteral(" ") + QString::number(i));
        LBChildren->SetItemIndex(0);
        LBChildrenClick();
    }
    CheckMarksFormat();
}

// Switches the Text page to the selected row: the old format editor goes, the boxes are loaded
// from the child or the marks, and CheckMarksFormat makes a new editor if the Format page is open.
void TFormDuzSeries::LBChildrenClick()
{
    // Deleting the form also empties the Format page, which is what lets CheckMarksFormat build
    // the next one. Deleting null is harmless when none was made.
    delete IMarksObject;
    IMarksObject = nullptr;
    TSeriesMarks* m = Marks();
    if (!m)
        return;
    const int row = LBChildren->ItemIndex();
    const bool child = row > 0;
    BDelete->SetEnabled(child);
    CBMarkChildVisible->SetEnabled(child);
    const bool creating = std::exchange(CreatingForm, true);
    TCustomTextShape* shape = SelectedChildMark();
    // The boxes show the child when there is one, otherwise the marks, the same choice the
    // alignment handler makes when writing.
    TCustomTextShape* shown = shape ? shape : m;
    if (auto* markShape = dynamic_cast<TSeriesMarkShape*>(shown))
        RGMarkStyle->SetItemIndex(int(markShape->Style()));
    // Turns the alignment's enum value into a combo row, the reverse of the table in the
    // CBTextAlign handler; change the two together.
    static const int alignRow[] = {0, 1, 2};
    CBTextAlign->SetItemIndex(alignRow[int(shown->TextAlignment())]);
    if (shape)
        CBMarkChildVisible->SetChecked(shape->Visible());
    EnableMultiLine();
    CreatingForm = creating;
    CheckMarksFormat();
}

// Makes the format editor for the selected row, but only while the Format page is open and empty.
// The form is kept in IMarksObject, so that a change of selection can delete it.
void TFormDuzSeries::CheckMarksFormat()
{
    TSeriesMarks* m = Marks();
    if (!m || PageMarksItems->ActivePage() != TabMarksFormat || TabMarksFormat->ControlCount() > 0)
        return;
    if (TCustomTextShape* child = SelectedChildMark()) {
        ::TForm* form = DuzCreateEditorForm(child->GetEditorClass(), this, child);
        // When no editor is made for the child's class, a plain shape form takes its place.
        if (!form)
            form = new TFormDuzShape(this);
        form->SetAlign(alClient);
        // A text shape editor has the second page of its page control hidden; the count is tested
        // first because index 1 needs at least two pages.
        if (auto* text = dynamic_cast<TTextShapeEditor*>(form))
            if (::TPageControl* pages = dynamic_cast<::TPageControl*>(text->FindComponent(QStringLiteral("PageControl1"))))
                if (pages->PageCount() > 1)
                    pages->Pages(1)->SetTabVisible(false);
        AddFormTo(form, TabMarksFormat, child);
        IMarksObject = form;
    } else {
        TFormDuzShape* form = TFormDuzShape::CreateForm(this, m, TabMarksFormat);
        // The marks' own editor hides its children page, as the list on the left already covers
        // the children. CreateForm may return null, and IMarksObject is then null too.
        if (form)
            form->TabChildren->SetTabVisible(false);
        IMarksObject = form;
    }
}

// Writes the chosen style to the selected child or, on the Default row, to the marks, and then
// updates the Multi line box to suit the style.
void TFormDuzSeries::RGMarkStyleClick()
{
    if (!CanModifySeries() || RGMarkStyle->ItemIndex() < 0)
        return;
    const auto style = TSeriesMarksStyle(RGMarkStyle->ItemIndex());
    if (auto* child = dynamic_cast<TSeriesMarkShape*>(SelectedChildMark()))
        child->SetStyle(style);
    else
        TheSeries->Marks()->SetStyle(style);
    EnableMultiLine();
}

// Adds a child to the marks, appends its row and selects it, which loads the Text page for the new
// child.
void TFormDuzSeries::BAddChildClick()
{
    TSeriesMarks* m = Marks();
    if (!m)
        return;
    // The list must be filled before the child is added. Filled afterwards, it would already
    // contain the new child, and the line below would list it twice.
    FillMarksChildren();
    m->Children()->Add();
    // The number is the new child's index: the first child added to empty marks gets 0 and lands
    // at row 1.
    LBChildren->Items()->Add(DuzMsg_Item + QStringLiteral(" ") + QString::number(m->Children()->Count() - 1));
    LBChildren->SetItemIndex(LBChildren->Items()->Count() - 1);
    LBChildrenClick();
}

void TFormDuzSeries::BDeleteChildClick()
{
    TSeriesMarks* m = Marks();
    const int row = LBChildren->ItemIndex();
    // The Default row cannot be deleted, since it stands for the marks and not for a child.
    if (!m || row < 1)
        return;
    if (!DuzYesNoDelete(LBChildren->Items()->Strings(row), this))
        return;
    // The format editor may be editing the child about to go, so it is destroyed first.
    delete IMarksObject;
    IMarksObject = nullptr;
    LBChildren->Items()->Delete(row);
    // The list row is one ahead of the child index because of the Default row.
    m->Children()->Delete(row - 1);
    const int count = LBChildren->Items()->Count();
    // Selects the row that moved up, or the new last one. With rows 0 to 2, deleting row 1 keeps 1
    // selected, and deleting row 2 selects 1. When the only child goes, the selection falls back
    // to Default.
    LBChildren->SetItemIndex(row < count ? row : count - 1);
    LBChildrenClick();
}

// --- the gallery of mark styles ---------------------------------------------------------

void TFormDuzSeries::MakeMarkTemplates()
{
    // An undisplayed chart serves as the store of styles: each series carries a style in its marks
    // and the style's name in its title, which is what CreateMarksGallery reads.
    ChartMarks = std::make_unique<TChart>();
    ChartMarks->SetName(QStringLiteral("ChartMarks"));
    auto add = [this](const char* Title, bool Active) {
        // The chart owns the series, so the marks returned by this lambda stay valid as long as
        // ChartMarks does.
        auto* s = new TBarSeries(ChartMarks.get());
        s->SetTitle(QString::fromLatin1(Title));
        s->SetMultiBar(TMultiBar::mbSelfStack);
        s->IInternalUse = true;
        // Active decides whether the style is offered; the gallery skips inactive series.
        s->SetActive(Active);
        s->SetParentChart(ChartMarks.get());
        return s->Marks();
    };
    TSeriesMarks* m = add("Business", true);
    m->Gradient()->SetVisible(true);
    m->Font()->SetHeight(-20);
    m = add("Cream", true);
    m->Frame()->SetVisible(false);
    m = add("Ocean", true);
    m->Font()->SetColor(0xFFFFFF);
    m->Font()->SetHeight(-13);
    m->Frame()->SetColor(0xFFFFFF);
    m->Frame()->SetWidth(2);
    m->SetColor(0x800000);
    m = add("Dark", true);
    m->Font()->SetColor(0xC0C0C0);
    m->SetColor(0x000000);
    m->Symbol()->SetVisible(true);
    m->Emboss()->SetVisible(true);
    m->Emboss()->SetColor(0x818181);
    m->Shadow()->SetColor(0x818181);
    m = add("Hot", true);
    m->Gradient()->SetVisible(true);
    m->Gradient()->SetDirection(gdTopBottom);
    m->Gradient()->SetStartColor(0x0000FF);
    m->Gradient()->SetMidColor(0x0C80F3);
    m->Gradient()->SetEndColor(0x00FFFF);
    m->Font()->SetColor(0x00009F);
    m->Font()->SetName(QStringLiteral("Tahoma"));
    m->Font()->SetStyle(FontStyle(fsBold) | FontStyle(fsItalic));
    m->Frame()->SetColor(0x0080FF);
    m->SetRoundSize(14);
    m = add("Wine", true);
    m->Gradient()->SetVisible(true);
    TDuzGradientColors* colours = m->Gradient()->Colors();
    // Emptied first so that the four stops added below are the whole gradient, running from 0.0 to
    // 1.0.
    colours->Clear();
    colours->Add(0.0, 0xC0C0C0, 0);
    colours->Add(0.33, 0x826471, 0);
    colours->Add(0.66, 0x44136C, 0);
    colours->Add(1.0, 0xFFFFFF, 0);
    m->Font()->SetHeight(-25);
    TDuzGradient* fontGradient = m->Font()->Gradient();
    fontGradient->SetVisible(true);
    fontGradient->SetStartColor(0xC0C0C0);
    fontGradient->SetMidColor(0xFFFFFF);
    fontGradient->SetEndColor(0x808080);
    m->SetRoundSize(23);
    // Kept for the stored templates; not offered.
    add("Template7", false);
    add("Template8", false);
    add("Template9", false);
}

// Builds the gallery on the first visit: one cell with the series' own marks, then one for each
// active template. MakeMarkTemplates must have run before, as the loop reads ChartMarks. With the
// six active templates this gives seven cells, in rows of four.
void TFormDuzSeries::CreateMarksGallery()
{
    TSeriesMarks* own = Marks();
    if (!own)
        return;
    if (FMarksGalleryBuilt) {
        // On later visits only the first cell is brought up to date, because it shows the series'
        // current marks while the other cells hold fixed styles.
        if (MarksGallery->ChartCount() > 0)
            if (auto* first = dynamic_cast<TCustomSeries*>(MarksGallery->GetChart(0)->Series(0)))
                first->Marks()->Assign(own);
        return;
    }
    FMarksGalleryBuilt = true;
    // Built as a filling: the first cell shows selected without being chosen.
    const bool changing = std::exchange(IChangingMarks, true);
    MarksGallery = MakeCtl<TChartGalleryPanel>(this, TabMarksGallery, "MarksGallery", 0, 0, 450, 250);
    MarksGallery->SetAlign(alClient);
    MarksGallery->SetView3D(false);
    MarksGallery->SetNumCols(4);
    MarksGallery->ICreating = true;
    // Makes one cell: a small chart with a single point whose mark shows the style. TheSeries is
    // set here, since Marks() was not null above.
    auto cell = [this](const QString& Title, TSeriesMarks* Source) {
        auto chart = std::make_unique<TGalleryChart>();
        chart->SetView3D(false);
        chart->Axes().SetVisible(false);
        chart->Walls()->SetVisible(false);
        chart->Title()->SetLines({Title});
        chart->SetHint(Title);
        chart->SetName(QString());
        auto* s = new TPointSeries(chart.get());
        s->IInternalUse = true;
        s->SetParentChart(chart.get());
        s->Marks()->Assign(Source);
        // The source marks may be hidden, and the cell would then show nothing.
        s->Marks()->SetVisible(true);
        s->SetSeriesColor(0xC0C0C0);
        // The point itself is not drawn, so only its mark is seen.
        s->Pointer()->SetStyle(psNothing);
        // The mark shows the first real value and label of the series, so the preview resembles
        // the result. An empty series gets 123 and a placeholder text instead.
        if (TheSeries->Count() > 0)
            s->Add(TheSeries->MandatoryValueList()->GetValue(0), TheSeries->GetXLabel(0));
        else
            s->Add(123, QStringLiteral("Text"));
        // Ownership of the chart passes to the gallery panel, and the series goes with it because
        // the chart owns it.
        MarksGallery->FinishAdd(std::move(chart), false);
    };
    cell(DuzMsg_Default, own);
    for (int i = 0; i < ChartMarks->SeriesCount(); ++i) {
        TChartSeries* t = ChartMarks->Series(i);
        // Leaves out the last three templates, which were added as inactive.
        if (t->Active())
            cell(t->Title(), t->Marks());
    }
    MarksGallery->ICreating = false;
    // Attached after the cells are in, so adding them cannot apply a style to the series. Changing
    // and selecting a cell both lead to the same method, which can run twice with the same
    // outcome.
    MarksGallery->OnChangeChart = [this](::TObject*) { MarksGalleryChoose(); };
    MarksGallery->OnSelectedChart = MarksGallery->OnChangeChart;
    if (IChangingMarks && MarksGallery->ChartCount() > 0)
        MarksGallery->SelectChart(MarksGallery->GetChart(0));
    IChangingMarks = changing;
    MarksGallery->ResizeCharts();
}

// Copies the chosen cell's marks onto the series. While the gallery is being built IChangingMarks
// is raised, and the selection of the first cell is ignored.
void TFormDuzSeries::MarksGalleryChoose()
{
    TGalleryChart* selected = MarksGallery ? MarksGallery->SelectedChart() : nullptr;
    if (IChangingMarks || !selected || selected->SeriesCount() == 0 || !TheSeries)
        return;
    TSeriesMarks* m = TheSeries->Marks();
    // Cells always have visible marks, so the series' own setting is saved and put back; otherwise
    // choosing a style would also show marks the user had hidden.
    const bool visible = m->Visible();
    m->Assign(selected->Series(0)->Marks());
    m->SetVisible(visible);
    // The copy replaced the values behind the other pages, so their controls are loaded again.
    SetTabSeriesMarks();
}

}  // namespace duz

/*
 * Edits the look of a point symbol, either a pointer by itself or the pointer of a series.
 * FormShow finds it through the form's tag and loads the controls with IChanging raised, so that
 * most handlers ignore the events this causes. PageChange makes the nested brush, pen, shadow,
 * picture and visual editors when their tab is first opened. The style can be picked from a list
 * or from a gallery of small charts; both end in CBStyleChange, and ISelecting stops one from
 * setting off the other again.
 */
#include "chart/editors/series/PointerEditor.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Walls.h"
#include "chart/engine/Titles.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/series/LineSeries.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzPath.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/CustomSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// A name's place in this array is cast to TSeriesPointerStyle, so the order must follow that enum.
// "Cross", at index 4, stands for the style whose value is 4. Inserting a name in the middle would
// shift the styles after it.
const char* const kPointerStyles[] = {"Square", "Circle",     "Triangle",   "Down Triangle", "Cross",          "Diagonal Cross",
                                      "Star",   "Diamond",    "Small Dot",  "Nothing",       "Left Triangle",  "Right Triangle",
                                      "Hexagon", "Visual",    "Donut",      "Arrow"};


}  // namespace

// Controls get their ranges and first values before their handlers are attached, so building the
// form runs none of the handlers.
TSeriesPointerEditor::TSeriesPointerEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("SeriesPointerEditor"));
    SetAlign(alClient);
    SetClientWidth(400);
    SetClientHeight(260);
    PanelBottom = MakeCtl<::TPanel>(this, this, "PanelBottom", 0, 226, 400, 34);
    PanelBottom->SetAlign(alBottom);
    PanelBottom->Hide();
    Button1 = MakeCtl<::TButton>(this, PanelBottom, "Button1", 310, 4, 80, 25, QStringLiteral("Close"));
    Button1->OnClick = [this](::TObject*) { Close(); };
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 400, 226);
    PageControl1->SetAlign(alClient);
    TabFormat = MakeSheet(this, PageControl1, "TabFormat", "Format");
    TabStyle = MakeSheet(this, PageControl1, "TabStyle", "Style");
    TabSize = MakeSheet(this, PageControl1, "TabSize", "Size");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabShadow = MakeSheet(this, PageControl1, "TabShadow", "Shadow");
    TabEmboss = MakeSheet(this, PageControl1, "TabEmboss", "Emboss");
    TabPicture = MakeSheet(this, PageControl1, "TabPicture", "Picture");
    TabVisual = MakeSheet(this, PageControl1, "TabVisual", "Visual");
    PageControl1->SetActivePage(TabFormat);
    // Attached after the first page is made active, so that choice does not call PageChange.
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };

    auto check = [this](::TWinControl* Parent, const char* Name, int Left, int Top, const char* Caption) {
        return MakeCtl<::TCheckBox>(this, Parent, Name, Left, Top, 150, 17, QString::fromLatin1(Caption));
    };
    CBDrawPoint = check(TabFormat, "CBDrawPoint", 8, 8, "&Visible");
    CB3dPoint = check(TabFormat, "CB3dPoint", 8, 30, "&3D");
    CBPoDark = check(TabFormat, "CBPoDark", 8, 52, "Dar&k 3D");
    CBColorEach = check(TabFormat, "CBColorEach", 8, 74, "&Color Each ");
    CBIgnoreNulls = check(TabFormat, "CBIgnoreNulls", 8, 96, "&Ignore nulls");
    TBTransp = MakeCtl<::TTrackBar>(this, TabFormat, "TBTransp", 100, 124, 160, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    TBTransp->SetPageSize(5);
    LTransp = MakeLabelFor(this, TabFormat, "LTransp", 8, 130, "&Transparency:", TBTransp);
    LColorTransp = MakeCtl<::TLabel>(this, TabFormat, "LColorTransp", 266, 130, 50, 13, QStringLiteral("0 %"));

    auto* styleTop = MakeFlatPanel(this, TabStyle, "PanelStyle", alTop, 0, 0, 300, 34);
    CBStyle = MakeCtl<TComboFlat>(this, styleTop, "CBStyle", 60, 6, 150, 21);
    // Owner drawing hands each line to DrawStyleLine, which paints the symbol before the name.
    CBStyle->SetStyle(csOwnerDrawFixed);
    CBStyle->SetItemHeight(15);
    CBStyle->SetDropDownCount(12);
    CBStyle->OnDrawItem = [this](::TObject*, ::TControlCanvas* Canvas, int Index, ::TRect Rect, ::TOwnerDrawState) {
        DrawStyleLine(Canvas, Index, Rect);
    };
    // Add returns the line's place, and the array index is stored there as its value. After
    // sorting, "Arrow" is the first line but still carries 15.
    for (int i = 0; i < int(std::size(kPointerStyles)); ++i)
        CBStyle->Items()->SetObjectValue(CBStyle->Items()->Add(QString::fromLatin1(kPointerStyles[i])), i);
    // The lines keep their style as data: sorted, a line's place is not its style.
    CBStyle->SetSorted(true);
    MakeLabelFor(this, styleTop, "LabelStyle", 8, 10, "&Style:", CBStyle);

    UDSize = MakeNumberEdit(this, TabSize, "ESize", "UDSize", 70, 8, 0, 1000, ESize);
    MakeLabelFor(this, TabSize, "LabelSize", 8, 12, "&Size:", ESize);
    // The index of the chosen line is cast to TPointerSizeUnits, so these two captions must stay
    // in the order of that enum.
    CBPointUnits = MakeListCombo(this, TabSize, "CBPointUnits", 70, 36, 90, {"Pixels", "Axis"});
    CBPointUnits->SetItemIndex(0);
    MakeLabelFor(this, TabSize, "LabelUnits", 8, 40, "&Units:", CBPointUnits);
    CBInflate = check(TabSize, "CBInflate", 8, 66, "Inflate &Margins");
    UDPointHorizSize = MakeNumberEdit(this, TabSize, "SEPointHorizSize", "UDPointHorizSize", 260, 8, 1, 1000, SEPointHorizSize);
    LabelWidth = MakeLabelFor(this, TabSize, "LabelWidth", 200, 12, "&Width:", SEPointHorizSize);
    UDPointVertSize = MakeNumberEdit(this, TabSize, "SEPointVertSize", "UDPointVertSize", 260, 36, 1, 1000, SEPointVertSize);
    LabelHeight = MakeLabelFor(this, TabSize, "LabelHeight", 200, 40, "&Height:", SEPointVertSize);
    UDPointDepth = MakeNumberEdit(this, TabSize, "SEPointDepth", "UDPointDepth", 260, 64, 0, 1000, SEPointDepth);
    MakeLabelFor(this, TabSize, "LabelDepth", 200, 68, "&Depth:", SEPointDepth);

    auto* patternTop = MakeFlatPanel(this, TabPattern, "PanelPatternTop", alTop, 0, 0, 400, 28);
    CBDefBrushColor = check(patternTop, "CBDefBrushColor", 8, 6, "&Default Color");
    CBFullGradient = check(patternTop, "CBFullGradient", 170, 6, "Use &Full Gradient");
    PanelPattern = MakeFlatPanel(this, TabPattern, "PanelPattern", alClient, 0, 28, 400, 170);
    auto* borderTop = MakeFlatPanel(this, TabBorder, "PanelDarkPen", alTop, 0, 0, 400, 34);
    TBDarkPen = MakeCtl<::TTrackBar>(this, borderTop, "TBDarkPen", 80, 2, 200, 28);
    TBDarkPen->SetMin(-255);
    TBDarkPen->SetMax(255);
    TBDarkPen->SetFrequency(32);
    MakeLabelFor(this, borderTop, "LabelDarkPen", 8, 10, "&Dark Pen:", TBDarkPen);
    PanelBorder = MakeFlatPanel(this, TabBorder, "PanelBorder", alClient, 0, 34, 400, 160);

    // Goes through SetPointerVisible rather than the pointer itself, so that the controls that
    // depend on visibility are switched as well.
    CBDrawPoint->OnClick = [this](::TObject*) {
        if (ThePointer && !IChanging)
            SetPointerVisible(CBDrawPoint->Checked());
    };
    CB3dPoint->OnClick = [this](::TObject*) {
        if (!ThePointer || IChanging)
            return;
        ThePointer->SetDraw3D(CB3dPoint->Checked());
        // Dark 3D needs both a style that can be drawn in 3D, which the enabled state of the 3D
        // box tells, and a tick in that box.
        CBPoDark->SetEnabled(CB3dPoint->Enabled() && CB3dPoint->Checked());
    };
    CBPoDark->OnClick = [this](::TObject*) {
        if (ThePointer && !IChanging)
            ThePointer->SetDark3D(CBPoDark->Checked());
    };
    // The series is looked up at each click and may be null, as when the pointer edited belongs to
    // no custom series.
    CBColorEach->OnClick = [this](::TObject*) {
        if (TCustomSeries* s = CustomSeries(); s && !IChanging)
            s->SetColorEachPoint(CBColorEach->Checked());
    };
    CBIgnoreNulls->OnClick = [this](::TObject*) {
        // FormShow ticks the box just for tnIgnore, so any other treatment is shown unticked and
        // is replaced by one of these two at a click.
        if (TCustomSeries* s = CustomSeries(); s && !IChanging)
            s->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
    };
    TBTransp->OnChange = [this](::TObject*) {
        // The caption is set before the guard, so it follows the slider even while the form is
        // being loaded.
        LColorTransp->SetCaption(QString::number(TBTransp->Position()) + QStringLiteral(" %"));
        if (ThePointer && !IChanging)
            ThePointer->SetTransparency(TBTransp->Position());
    };
    CBStyle->OnChange = [this](::TObject*) { CBStyleChange(); };
    // Setting one size for both directions changes width and height too, so their edits are read
    // back from the pointer. IChanging is raised meanwhile, or each of them would write its number
    // to the pointer again.
    ESize->OnChange = [this](::TObject*) {
        if (!ThePointer || IChanging || !Showing() || UDSize->Position() == ThePointer->Size())
            return;
        ThePointer->SetSize(UDSize->Position());
        IChanging = true;
        UDPointHorizSize->SetPosition(ThePointer->HorizSize());
        UDPointVertSize->SetPosition(ThePointer->VertSize());
        IChanging = false;
    };
    // Shared by the width and height edits. When both become equal, as when a height of 4 is
    // raised to a width of 8, the common size edit is brought up to date; while they differ it
    // keeps its earlier number.
    auto sizeChanged = [this](bool Horizontal) {
        if (!ThePointer || IChanging || !Showing())
            return;
        if (Horizontal)
            ThePointer->SetHorizSize(UDPointHorizSize->Position());
        else
            ThePointer->SetVertSize(UDPointVertSize->Position());
        if (ThePointer->HorizSize() == ThePointer->VertSize()) {
            IChanging = true;
            UDSize->SetPosition(ThePointer->Size());
            IChanging = false;
        }
    };
    // The helper is copied into the handler, since the local one ends with the constructor; it
    // holds nothing but the form's pointer.
    SEPointHorizSize->OnChange = [sizeChanged](::TObject*) { sizeChanged(true); };
    SEPointVertSize->OnChange = [sizeChanged](::TObject*) { sizeChanged(false); };
    SEPointDepth->OnChange = [this](::TObject*) {
        if (ThePointer && !IChanging && Showing())
            ThePointer->SetDepth(UDPointDepth->Position());
    };
    CBPointUnits->OnChange = [this](::TObject*) {
        // An index of -1 means no line is chosen and must not be cast to a unit.
        if (ThePointer && !IChanging && Showing() && CBPointUnits->ItemIndex() >= 0)
            ThePointer->SetSizeUnits(TPointerSizeUnits(CBPointUnits->ItemIndex()));
    };
    CBInflate->OnClick = [this](::TObject*) {
        if (ThePointer && !IChanging)
            ThePointer->SetInflateMargins(CBInflate->Checked());
    };
    CBFullGradient->OnClick = [this](::TObject*) {
        if (ThePointer && !IChanging)
            ThePointer->SetFullGradient(CBFullGradient->Checked());
    };
    TBDarkPen->OnChange = [this](::TObject*) {
        if (ThePointer && !IChanging)
            ThePointer->SetDarkPen(TBDarkPen->Position());
    };
    // A tick gives both the fill and the border the default colour. Taking it away turns a default
    // border black, and that alone makes CheckDefColor read the box as unticked; the fill colour
    // is left as it is.
    CBDefBrushColor->OnClick = [this](::TObject*) {
        if (!ThePointer || IChanging)
            return;
        if (CBDefBrushColor->Checked()) {
            ThePointer->SetColor(clDefault);
            ThePointer->Pen()->SetColor(clDefault);
        } else if (ThePointer->Pen()->Color() == clDefault) {
            ThePointer->Pen()->SetColor(clBlack);
        }
        // The list paints its symbols in the pointer's colour, so its lines must be drawn anew.
        CBStyle->Invalidate();
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

// The form takes the owner of its parent, or none without a parent. ThePointer is set before the
// form is added, so it is already known if adding shows the form.
TSeriesPointerEditor* TSeriesPointerEditor::InsertForm(TSeriesPointer* APointer, ::TWinControl* AParent)
{
    auto* form = new TSeriesPointerEditor(AParent ? AParent->Owner() : nullptr);
    form->ThePointer = APointer;
    // Nested deep in a small page, the editor scrolls rather than cut its rows.
    form->SetAutoScroll(true);
    AddFormTo(form, AParent, APointer);
    return form;
}

::TForm* DuzInsertPointerForm(::TWinControl* AParent, duz::TObject* AnObject, const QString& EditorTabName)
{
    // The page edits a pointer alone or the pointer of a series (with the series' own options).
    return TFormDuzSeries::InsertSeriesForm(AParent, QStringLiteral("TSeriesPointerEditor"), AnObject, EditorTabName, -1);
}

// The tag may hold the series or a pointer, and a pointer leads to its parent series. The result
// is null when neither gives a custom series, so callers must test it.
TCustomSeries* TSeriesPointerEditor::CustomSeries() const
{
    duz::TObject* tagged = TagObject<duz::TObject>(this);
    if (auto* series = dynamic_cast<TCustomSeries*>(tagged))
        return series;
    if (auto* pointer = dynamic_cast<TSeriesPointer*>(tagged))
        return dynamic_cast<TCustomSeries*>(pointer->ParentSeries());
    return nullptr;
}

// Hides width and height with their labels and up-downs; the common size, the units and the depth
// stay in view.
void TSeriesPointerEditor::HideSizeOptions()
{
    ShowControls(false, {LabelWidth, SEPointHorizSize, UDPointHorizSize, LabelHeight, SEPointVertSize, UDPointVertSize});
}

// Finds the pointer, then loads the controls from it. A form without a tagged object is left
// untouched, and one whose object yields no pointer stops before the loading.
void TSeriesPointerEditor::FormShow()
{
    duz::TObject* tagged = TagObject<duz::TObject>(this);
    if (!tagged)
        return;
    // From here on each way out must lower the flag again, or the handlers that test it would
    // ignore the user's changes.
    IChanging = true;
    if (auto* pointer = dynamic_cast<TSeriesPointer*>(tagged)) {
        ThePointer = pointer;
        // These two options belong to a series, so they are taken away when a pointer is edited by
        // itself.
        for (::TCheckBox* c : {CBColorEach, CBIgnoreNulls}) {
            c->SetEnabled(false);
            c->Hide();
        }
    } else if (TCustomSeries* series = CustomSeries()) {
        ThePointer = series->Pointer();
        CBColorEach->Show();
        CBColorEach->SetChecked(series->ColorEachPoint());
        CBIgnoreNulls->Show();
        CBIgnoreNulls->SetChecked(series->TreatNulls() == tnIgnore);
    }
    if (!ThePointer) {
        IChanging = false;
        return;
    }
    // Editors made on an earlier show may still refer to objects the pointer has since replaced,
    // so they are renewed first.
    RefreshEmbeddedEditors();
    // Writes the pointer's own value back to it; the call is made for the enabling and disabling
    // of the other controls.
    SetPointerVisible(ThePointer->Visible());
    CBDrawPoint->SetChecked(ThePointer->Visible());
    CB3dPoint->SetChecked(ThePointer->Draw3D());
    Enable3DPoint();
    UDSize->SetPosition(ThePointer->Size());
    UDPointHorizSize->SetPosition(ThePointer->HorizSize());
    UDPointVertSize->SetPosition(ThePointer->VertSize());
    UDPointDepth->SetPosition(ThePointer->Depth());
    CBPointUnits->SetItemIndex(int(ThePointer->SizeUnits()));
    // Selects the line by its stored style, because in the sorted list the style's number is not
    // its place.
    SetPointerStyle();
    CBInflate->SetChecked(ThePointer->InflateMargins());
    CBPoDark->SetChecked(ThePointer->Dark3D());
    TBDarkPen->SetPosition(ThePointer->DarkPen());
    CBFullGradient->SetChecked(ThePointer->FullGradient());
    CheckDefColor();
    TBTransp->SetPosition(ThePointer->Transparency());
    LColorTransp->SetCaption(QString::number(ThePointer->Transparency()) + QStringLiteral(" %"));
    if (!ThePointer->AllowChangeSize)
        HideSizeOptions();
    TCustomSeries* series = CustomSeries();
    // The tab needs a custom series, a DuzOnChangeVisual that is set, and a 3D form class for the
    // chart; if one is missing it stays hidden.
    TabVisual->SetTabVisible(series && DuzOnChangeVisual && !Form3DClass(series->ParentChart()).isEmpty());
    IChanging = false;
    DuzTranslateControl(this);
}

// A copy into the pointer frees its shadow, emboss or picture when the source has none (a
// marks style from the gallery does): the tabs made before edit the pointer's objects of now.
void TSeriesPointerEditor::RefreshEmbeddedEditors()
{
    // A tab that was never opened has no editor and is passed over; PageChange will make one from
    // the pointer's objects at that time.
    if (auto* shadow = FormOn<TDuzShadowEditor>(TabShadow))
        shadow->RefreshControls(ThePointer->Shadow());
    if (auto* emboss = FormOn<TDuzShadowEditor>(TabEmboss))
        emboss->RefreshControls(ThePointer->Emboss());
    if (auto* picture = FormOn<TBackImageEditor>(TabPicture))
        picture->RefreshControls(ThePointer->Picture());
}

// Decides whether the 3D boxes can be used. The chart must be in 3D and the style a rectangle or
// one of two triangles; a circle also needs a canvas with full rotation. A diamond, or a pointer
// without a chart, disables both boxes but keeps its settings. The 3D box must already hold the
// right tick, since Dark 3D follows it.
void TSeriesPointerEditor::Enable3DPoint()
{
    if (!ThePointer)
        return;
    TChartSeries* series = ThePointer->ParentSeries();
    TCustomAxisPanel* chart = series ? series->ParentChart() : nullptr;
    const TSeriesPointerStyle style = ThePointer->Style();
    bool enable = false;
    if (chart && chart->View3D()) {
        enable = style == psRectangle || style == psTriangle || style == psDownTriangle;
        if (style == psCircle)
            enable = chart->Canvas() && chart->Canvas()->SupportsFullRotation();
    }
    CB3dPoint->SetEnabled(enable);
    CBPoDark->SetEnabled(enable && CB3dPoint->Checked());
}

// ThePointer must not be null here; both callers test it first. A hidden pointer disables the 3D
// boxes outright, while a visible one leaves them to Enable3DPoint.
void TSeriesPointerEditor::SetPointerVisible(bool Value)
{
    ThePointer->SetVisible(Value);
    if (Value) {
        Enable3DPoint();
    } else {
        CB3dPoint->SetEnabled(false);
        CBPoDark->SetEnabled(false);
    }
    for (::TControl* c : std::initializer_list<::TControl*>{CBInflate, SEPointHorizSize, UDPointHorizSize, SEPointVertSize,
                                                           UDPointVertSize, CBStyle, CBDefBrushColor})
        c->SetEnabled(Value);
}

void TSeriesPointerEditor::CheckDefColor()
{
    // FormShow calls this with the flag already raised and PageChange with it lowered, so the old
    // value is put back rather than false.
    const bool old = std::exchange(IChanging, true);
    CBDefBrushColor->SetChecked(ThePointer->Color() == clDefault && ThePointer->Pen()->Color() == clDefault);
    IChanging = old;
}

// Searches the lines for the one that carries the pointer's style; if none does, the selection
// stays as it was.
void TSeriesPointerEditor::SetPointerStyle()
{
    for (int i = 0; i < CBStyle->Items()->Count(); ++i)
        if (CBStyle->Items()->ObjectValue(i) == int(ThePointer->Style()))
            CBStyle->SetItemIndex(i);
}

// Writes the chosen style to the pointer, then lets the 3D boxes and the gallery follow. It is
// reached from the list, from a choice in the gallery and at the end of building the gallery.
void TSeriesPointerEditor::CBStyleChange()
{
    if (!ThePointer || CBStyle->ItemIndex() < 0)
        return;
    ThePointer->SetStyle(TSeriesPointerStyle(CBStyle->Items()->ObjectValue(CBStyle->ItemIndex())));
    Enable3DPoint();
    // Gallery cells are added in the order of the list, so the same index means the same style in
    // both. The flag makes StyleGalleryChoose ignore the selection made here.
    if (StyleGallery && CBStyle->ItemIndex() < StyleGallery->ChartCount() && !ISelecting) {
        const bool old = std::exchange(ISelecting, true);
        StyleGallery->SelectChart(StyleGallery->GetChart(CBStyle->ItemIndex()));
        ISelecting = old;
    }
}

// Paints one line of the style list: the background, the symbol in the pointer's own colours, then
// the name. Without a pointer the name is still written.
void TSeriesPointerEditor::DrawStyleLine(::TControlCanvas* Canvas, int Index, const ::TRect& Rect)
{
    Canvas->FillRect(Rect);
    if (Index < 0 || Index >= CBStyle->Items()->Count())
        return;
    if (ThePointer) {
        TColor colour = ThePointer->Color();
        // The default colour is no colour to draw with, so the series' colour stands in for it
        // when there is a series.
        if (colour == clDefault && ThePointer->ParentSeries())
            colour = ThePointer->ParentSeries()->SeriesColor();
        const auto style = TSeriesPointerStyle(CBStyle->Items()->ObjectValue(Index));
        // The symbol is drawn 4 x 4 pixels on a small picture of the line's colour.
        TBitmap symbol(13, std::max(1, Rect.Height()));
        symbol.Canvas()->Brush()->SetColor(Canvas->Brush.Color);
        symbol.Canvas()->FillRect({0, 0, symbol.Width(), symbol.Height()});
        TDuzCanvas3D canvas;
        canvas.SetUseBuffer(false);
        canvas.SetCanvas(symbol.Canvas());
        ThePointer->PrepareCanvas(&canvas, colour);
        // These styles are made of pen strokes, so with a hidden pen their line would show no
        // symbol. A solid pen one pixel wide in the symbol's colour is used instead, on this
        // canvas and not on the pointer.
        const bool lineStyle = style == psCross || style == psDiagCross || style == psStar || style == psSmallDot;
        if (lineStyle && !ThePointer->Pen()->Visible()) {
            canvas.Pen()->SetStyle(psSolid);
            canvas.Pen()->SetWidth(1);
            canvas.Pen()->SetColor(colour);
        }
        // With axis units the 4 x 4 would not be read as pixels. The setting is changed on the
        // live pointer, so it must be put back right after drawing.
        const TPointerSizeUnits units = ThePointer->SizeUnits();
        ThePointer->SetSizeUnits(suPixels);
        ThePointer->DrawPointer(&canvas, false, 6, 8, 4, 4, colour, style);
        ThePointer->SetSizeUnits(units);
        // The bitmap ends with this block, so the canvas is given a deep copy of the image that
        // does not depend on it.
        Canvas->Draw(Rect.Left, Rect.Top, std::make_shared<const QImage>(symbol.Image().copy()));
    }
    Canvas->TextOut(Rect.Left + 14, Rect.Top + 2, CBStyle->Items()->Strings(Index));
}

// Builds a small chart for each line of the style list when the Style tab is first opened. Later
// calls find the gallery and just redraw the list, whose symbols may have changed colour.
void TSeriesPointerEditor::FillStyleGallery()
{
    if (!ThePointer)
        return;
    if (StyleGallery) {
        CBStyle->Invalidate();
        return;
    }
    StyleGallery = MakeCtl<TChartGalleryPanel>(this, TabStyle, "StyleGallery", 0, 34, 300, 200);
    StyleGallery->SetAlign(alClient);
    StyleGallery->SetColor(clDuzGallery);
    StyleGallery->SetShowHint(true);
    // Stays raised while the cells are added and is lowered before the final layout.
    StyleGallery->ICreating = true;
    TColor colour = ThePointer->Color();
    if (colour == clDefault && ThePointer->ParentSeries())
        colour = ThePointer->ParentSeries()->SeriesColor();
    // One cell per line, in the sorted order of the list; CBStyleChange and StyleGalleryChoose
    // rely on the indexes being equal.
    for (int i = 0; i < CBStyle->Items()->Count(); ++i) {
        const QString text = CBStyle->Items()->Strings(i);
        auto chart = std::make_unique<TGalleryChart>();
        chart->SetView3D(true);
        chart->View3DOptions()->SetOrthogonal(true);
        chart->Axes().SetVisible(false);
        chart->Walls()->SetVisible(false);
        chart->Title()->SetLines({text});
        chart->SetName(QString());
        auto* series = new TPointSeries(chart.get());
        series->IInternalUse = true;
        series->SetParentChart(chart.get());
        // A single point is enough to show one symbol.
        series->Add(0);
        series->Pointer()->SetStyle(TSeriesPointerStyle(CBStyle->Items()->ObjectValue(i)));
        series->Pointer()->SetSize(14);
        // A symbol in the gallery's own background colour could not be seen, so in that case the
        // series keeps its own colour.
        if (colour != clDuzGallery)
            series->Pointer()->SetColor(colour);
        // The hint goes to the cell's window, which the gallery makes when it adds it.
        StyleGallery->FinishAdd(std::move(chart), false)->SetHint(text);
    }
    StyleGallery->ICreating = false;
    // Attached after the cells are in place, so adding them cannot change the pointer's style.
    StyleGallery->OnChangeChart = [this](::TObject*) { StyleGalleryChoose(); };
    StyleGallery->OnSelectedChart = StyleGallery->OnChangeChart;
    StyleGallery->OnResize = [this](::TObject*) { ResizeStyleGallery(); };
    TCustomDuzPanel* panel = ThePointer->ParentChart();
    TCustomAxisPanel* chart = panel ? panel->AsAxisPanel() : nullptr;
    // The cells are drawn in 3D just when both the chart and the pointer are; without a chart they
    // are flat.
    StyleGallery->SetView3D(chart && chart->View3D() && ThePointer->Draw3D());
    StyleGallery->ResizeCharts();
    ResizeStyleGallery();
    // Selects the cell that matches the list's present line, now that the gallery exists.
    CBStyleChange();
}

// Makes the symbols a quarter of a column wide: a gallery 300 wide with 4 columns gives 75 per
// column and a size of 19, rounded from 18.75. Having no columns is ruled out first, because the
// width is divided by their number.
void TSeriesPointerEditor::ResizeStyleGallery()
{
    if (!StyleGallery || StyleGallery->NumCols() <= 0)
        return;
    const int size = int(std::nearbyint(double(StyleGallery->Width()) / StyleGallery->NumCols() * 0.25));
    for (int i = 0; i < StyleGallery->ChartCount(); ++i)
        if (TGalleryChart* cell = StyleGallery->GetChart(i); cell->SeriesCount() > 0)
            if (auto* series = dynamic_cast<TCustomSeries*>(cell->Series(0)))
                series->Pointer()->SetSize(size);
}

// Carries a choice in the gallery over to the list. It returns at once when CBStyleChange itself
// made the selection, which ends the circle between the two.
void TSeriesPointerEditor::StyleGalleryChoose()
{
    if (ISelecting || !StyleGallery || !StyleGallery->SelectedChart())
        return;
    const int index = StyleGallery->Charts().IndexOf(StyleGallery->SelectedChart());
    if (index < 0)
        return;
    const bool old = std::exchange(ISelecting, true);
    CBStyle->SetItemIndex(index);
    ISelecting = old;
    // Called after the flag is put back; it takes the style from the line just selected and writes
    // it to the pointer.
    CBStyleChange();
}

// Fills a tab when it is first opened. An empty panel or sheet is the sign that its editor has not
// been made, so nothing else may be placed there beforehand. The Format and Style tabs are brought
// up to date at each visit instead.
void TSeriesPointerEditor::PageChange()
{
    if (!ThePointer)
        return;
    ::TTabSheet* active = PageControl1->ActivePage();
    if (active == TabPattern && PanelPattern->ControlCount() == 0)
        TBrushDialog::AddDialog(ThePointer->Brush(), PanelPattern);
    else if (active == TabBorder && PanelBorder->ControlCount() == 0)
        TPenDialog::InsertForm(ThePointer->Pen(), PanelBorder);
    else if (active == TabFormat)
        CheckDefColor();
    else if (active == TabStyle)
        FillStyleGallery();
    else if (active == TabShadow && TabShadow->ControlCount() == 0)
        TDuzShadowEditor::InsertForm(ThePointer->Shadow(), TabShadow);
    else if (active == TabEmboss && TabEmboss->ControlCount() == 0)
        TDuzShadowEditor::InsertForm(ThePointer->Emboss(), TabEmboss);
    else if (active == TabPicture && TabPicture->ControlCount() == 0)
        TBackImageEditor::InsertForm(TabPicture, ThePointer->Picture());
    else if (active == TabVisual && TabVisual->ControlCount() == 0)
        if (TCustomSeries* series = CustomSeries()) {
            // The editor form owns the visuals editor, and the series' visuals are passed along as
            // a number for its tag.
            auto* visuals = new TVisualsEditor(this);
            visuals->SetAlign(alClient);
            visuals->OnChangedVisual = [this](::TObject*) { ChangedVisual(); };
            AddFormTo(visuals, TabVisual, std::intptr_t(series->Visuals()));
        }
}

// Follows a change in the visuals editor: with a template in the series' visuals the style becomes
// psVisual, otherwise psCircle, whatever it was before. The list is then moved to that style.
void TSeriesPointerEditor::ChangedVisual()
{
    TCustomSeries* series = CustomSeries();
    if (!ThePointer || !series)
        return;
    ThePointer->SetStyle(series->HasVisuals() && series->Visuals()->Template() ? psVisual : psCircle);
    SetPointerStyle();
}

}  // namespace duz

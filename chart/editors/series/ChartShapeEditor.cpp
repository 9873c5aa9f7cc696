/*
 * Edits a shape series: style, colour, text, corner position, font, border and pattern. Showing
 * the form takes the series from the tag and loads the controls while CreatingForm is set, which
 * mutes the handlers wrapped by the constructor. After that, edits go straight to the series.
 * EnableRound follows the style, and CornerChange serves all four corner fields. Font, pen and
 * brush editors are created when their tab is first opened.
 */
#include "chart/editors/series/ChartShapeEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/diagrams/DuzShapeSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// Turns the index of the horizontal alignment group into the toolkit's value. The order must match
// the items Left, Center, Right and the reverse mapping in FormShow.
constexpr TAlignment kShapeAlignments[] = {taLeftJustify, taCenter, taRightJustify};
}  // namespace

TChartShapeEditor::TChartShapeEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ChartShapeEditor"));
    PageControl1 = MakeEditorPages(this, 400, 220);
    TabStyle = MakeSheet(this, PageControl1, "TabStyle", "Style");
    TabText = MakeSheet(this, PageControl1, "TabText", "Text");
    TabPosition = MakeSheet(this, PageControl1, "TabPosition", "Position");
    TabFont = MakeSheet(this, PageControl1, "TabFont", "Font");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");

    Label1 = MakeLabelFor(this, TabStyle, "Label1", 8, 12, "&Style:");
    // The item index is cast to TChartShapeStyle, so the order of these names must follow the
    // enum. A new style needs its entry at the matching place.
    CBStyle = MakeListCombo(this, TabStyle, "CBStyle", 60, 8, 130,
                            {"Rectangle", "Circle", "Vertical Line", "Horiz. Line", "Triangle", "Invert. Triangle",
                             "Line", "Diamond", "Cube", "Cross", "Diagonal Cross", "Star", "Pyramid",
                             "Invert. Pyramid"});
    // Equals the number of items, so the whole list opens without scrolling.
    CBStyle->SetDropDownCount(14);
    Label1->SetFocusControl(CBStyle);
    BShapeColor = MakeCtl<TButtonColor>(this, TabStyle, "BShapeColor", 210, 6, 90, 25, QStringLiteral("&Color..."));
    CBTrans = MakeCtl<::TCheckBox>(this, TabStyle, "CBTrans", 8, 42, 130, 17, QStringLiteral("Tra&nsparent"));
    CBRound = MakeCtl<::TCheckBox>(this, TabStyle, "CBRound", 8, 66, 150, 17, QStringLiteral("&Round Rectangle"));
    Label2 = MakeLabelFor(this, TabStyle, "Label2", 8, 96, "&Transparency:");
    LTransp = MakeCtl<::TLabel>(this, TabStyle, "LTransp", 104, 96, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabStyle, "TBTransp", 8, 112, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label2->SetFocusControl(TBTransp);

    Label3 = MakeLabelFor(this, TabText, "Label3", 8, 8, "&Text:");
    MemoText = MakeCtl<::TMemo>(this, TabText, "MemoText", 8, 24, 200, 80);
    Label3->SetFocusControl(MemoText);
    Button1 = MakeCtl<::TButton>(this, TabText, "Button1", 216, 24, 80, 25, QStringLiteral("&Edit..."));
    RGVertAlign = MakeCtl<::TRadioGroup>(this, TabText, "RGVertAlign", 304, 20, 90, 84, QStringLiteral("&Alignment"));
    for (const char* item : {"Top", "Center", "Bottom"})
        RGVertAlign->Items()->Add(QString::fromLatin1(item));
    RGAlign = MakeCtl<::TRadioGroup>(this, TabText, "RGAlign", 8, 112, 260, 60, QStringLiteral("&Horiz. Alignment"));
    RGAlign->SetColumns(3);
    for (const char* item : {"Left", "Center", "Right"})
        RGAlign->Items()->Add(QString::fromLatin1(item));

    Label4 = MakeLabelFor(this, TabPosition, "Label4", 8, 12, "&Left:");
    SEX0 = MakeCtl<::TEdit>(this, TabPosition, "SEX0", 60, 8, 90, 21);
    Label5 = MakeLabelFor(this, TabPosition, "Label5", 170, 12, "&Top:");
    SEY0 = MakeCtl<::TEdit>(this, TabPosition, "SEY0", 226, 8, 90, 21);
    Label6 = MakeLabelFor(this, TabPosition, "Label6", 8, 42, "&Right");
    SEX1 = MakeCtl<::TEdit>(this, TabPosition, "SEX1", 60, 38, 90, 21);
    Label7 = MakeLabelFor(this, TabPosition, "Label7", 170, 42, "&Bottom:");
    SEY1 = MakeCtl<::TEdit>(this, TabPosition, "SEY1", 226, 38, 90, 21);
    Label8 = MakeLabelFor(this, TabPosition, "Label8", 8, 76, "&Units:");
    // The order must match TChartShapeXYStyle, since the index is cast to it.
    CBUnits = MakeListCombo(this, TabPosition, "CBUnits", 60, 72, 110, {"Pixels", "Axis", "Axis Origin"});
    Label4->SetFocusControl(SEX0);
    Label5->SetFocusControl(SEY0);
    Label6->SetFocusControl(SEX1);
    Label7->SetFocusControl(SEY1);
    Label8->SetFocusControl(CBUnits);
    PageControl1->SetActivePage(TabStyle);

    // Wraps an action so that it does nothing while the form is being filled or when there is no
    // series. Actions inside it may therefore use TheSeries without a test of their own.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!CreatingForm && TheSeries)
                apply();
        };
    };
    // The new style must reach the series before EnableRound, which reads it from there.
    CBStyle->OnChange = bound([this] {
        TheSeries->SetStyle(TChartShapeStyle(CBStyle->ItemIndex()));
        EnableRound();
    });
    CBTrans->OnClick = bound([this] { TheSeries->SetTransparent(CBTrans->Checked()); });
    CBRound->OnClick = bound([this] { TheSeries->SetRoundRectangle(CBRound->Checked()); });
    TBTransp->OnChange = bound([this] {
        // Track bar changes are ignored until the form shows. The caption is then read back from
        // the series, so it shows the value the setter kept and not just the bar's position.
        if (!FormShowing(this))
            return;
        TheSeries->SetTransparency(TBTransp->Position());
        LTransp->SetCaption(QString::number(TheSeries->Transparency()));
    });
    // Each change rebuilds the complete list of lines and hands it over, so the series' text is
    // replaced as a whole and blank lines are kept.
    MemoText->OnChange = bound([this] {
        QStringList lines;
        for (int i = 0; i < MemoText->Lines()->Count(); ++i)
            lines.append(MemoText->Lines()->Strings(i));
        TheSeries->SetText(lines);
    });
    // The string editor works on the memo's own lines and not on the series, so its result reaches
    // the shape through the memo's change handler. That is why this handler needs no series test.
    Button1->OnClick = [this](::TObject*) { DuzEditStrings(this, MemoText->Lines()); };
    RGVertAlign->OnClick = bound([this] { TheSeries->SetVertAlign(TDuzVertAlign(RGVertAlign->ItemIndex())); });
    RGAlign->OnClick = bound([this] {
        // An index of -1 means that nothing is selected, and it would read in front of the
        // alignment table.
        if (RGAlign->ItemIndex() >= 0)
            TheSeries->SetAlignment(kShapeAlignments[RGAlign->ItemIndex()]);
    });
    // The setter is passed as a member pointer, so the four fields share the same checks and
    // conversion.
    SEX0->OnChange = bound([this] { CornerChange(SEX0, &TChartShape::SetX0); });
    SEY0->OnChange = bound([this] { CornerChange(SEY0, &TChartShape::SetY0); });
    SEX1->OnChange = bound([this] { CornerChange(SEX1, &TChartShape::SetX1); });
    SEY1->OnChange = bound([this] { CornerChange(SEY1, &TChartShape::SetY1); });
    CBUnits->OnChange = bound([this] { TheSeries->SetXYStyle(TChartShapeXYStyle(CBUnits->ItemIndex())); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TChartShapeEditor::FormShow()
{
    // Set before any control is touched, because loading them can fire the handlers and write
    // half-loaded values to the series.
    CreatingForm = true;
    TheSeries = TagObject<TChartShape>(this);
    if (TheSeries) {
        CBStyle->SetItemIndex(int(TheSeries->Style()));
        CBTrans->SetChecked(TheSeries->Transparent());
        // The corners are loaded only when the series holds exactly two points. With any other
        // count the four fields keep the text they had.
        if (TheSeries->Count() == 2) {
            SEX0->SetText(FloatToStr(TheSeries->X0()));
            SEY0->SetText(FloatToStr(TheSeries->Y0()));
            SEX1->SetText(FloatToStr(TheSeries->X1()));
            SEY1->SetText(FloatToStr(TheSeries->Y1()));
        }
        // The memo shows the text in the shape's font, kept readable on the memo's background.
        ::TFont font = MemoText->Font();
        font.Name = TheSeries->Font()->Name();
        font.Size = TheSeries->Font()->Size();
        font.Style = TheSeries->Font()->Style();
        // The mask keeps the low 24 bits, which hold the red, green and blue parts, and drops the
        // flag byte above them. For example, 0x010000FF becomes 0x000000FF.
        font.Color = TheSeries->Font()->Color() & 0xFFFFFF;
        // The memo's colour may be a system colour, so it is resolved to plain RGB before being
        // compared with the masked font colour.
        const TColor background = ColorToRGB(MemoText->Color());
        // Only an exact match is replaced: white text on a white memo turns black, and text equal
        // to any other background turns white. The change affects the memo's font copy and not the
        // shape's font.
        if (font.Color == background)
            font.Color = background == clWhite ? clBlack : clWhite;
        MemoText->SetFont(font);
        MemoText->Lines()->SetText(TheSeries->Text().join(QLatin1Char('\n')));
        const TAlignment alignment = TheSeries->Alignment();
        // The reverse of kShapeAlignments, written out because the enum's own order need not match
        // that of the buttons: left gives 0, centre 1 and anything else 2.
        RGAlign->SetItemIndex(alignment == taLeftJustify ? 0 : alignment == taCenter ? 1 : 2);
        RGVertAlign->SetItemIndex(int(TheSeries->VertAlign()));
        CBRound->SetChecked(TheSeries->RoundRectangle());
        EnableRound();
        CBUnits->SetItemIndex(int(TheSeries->XYStyle()));
        TBTransp->SetPosition(TheSeries->Transparency());
        // The track bar's handler is muted during loading, so the caption is set here directly.
        LTransp->SetCaption(QString::number(TheSeries->Transparency()));
        LinkSeriesColor(BShapeColor, TheSeries);
    }
    // Cleared on both paths, also when the tag held no series. The handlers then still do nothing,
    // because they test TheSeries as well.
    CreatingForm = false;
}

void TChartShapeEditor::EnableRound()
{
    // Rounding is offered only for a rectangle on a chart that is not in 3D view. Without a series
    // or a parent chart the box is disabled, and the null tests come before each use of those
    // pointers.
    TCustomAxisPanel* chart = TheSeries ? TheSeries->ParentChart() : nullptr;
    CBRound->SetEnabled(TheSeries && TheSeries->Style() == chasRectangle && chart && !chart->View3D());
}

void TChartShapeEditor::CornerChange(::TEdit* Edit, void (TChartShape::*Set)(double))
{
    // An empty field is left alone, so clearing it to type a new number neither raises an error
    // nor moves the corner.
    if (!FormShowing(this) || Edit->Text().isEmpty())
        return;
    // Text that is no number raises the conversion error, which the toolkit reports.
    (TheSeries->*Set)(StrToFloat(Edit->Text().trimmed()));
}

void TChartShapeEditor::PageControl1Change()
{
    if (!TheSeries)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // The stored pointer marks the font page as built. If the insertion gives null, the next visit
    // to the tab tries again.
    if (page == TabFont && !IFont) {
        IFont = InsertDuzFontEditor(TabFont);
        if (IFont)
            IFont->RefreshControls(TheSeries->Font());
    } else if (page == TabBorder) {
        // Border and pattern keep no pointer to their editors; whether they still need to be built
        // is left to FillTabOnce.
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(TheSeries->Pen(), TabBorder); });
    } else if (page == TabPattern) {
        FillTabOnce(TabPattern, [this] { TBrushDialog::AddDialog(TheSeries->Brush(), TabPattern); });
    }
}

}  // namespace duz

/*
 * Builds the editors of a color line and of a color band, which has a line at each end. Both fill
 * their controls from the tool in FormShow with CreatingForm raised, and their handlers write user
 * changes straight back. The band editor embeds a line editor on its start page and another on its
 * end page, each cut down to the border and annotation pages. These are created when the page is
 * first opened, and the check boxes above them are read from the line again at each visit.
 */
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/ColorLineEditor.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/tools/AnnToolEdit.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/ChartSeries.h"
#include "chart/tools/AxisTools.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TColorLineToolEditor::TColorLineToolEditor(::TComponent* AOwner) : TAxisToolEditor(AOwner)
{
    SetName(QStringLiteral("ColorLineToolEditor"));
    // The pen is edited on the Border page, so the base class's button is not needed.
    BPen->SetVisible(false);
    PageControl1 = AddPages(this, "PageControl1");
    TabValue = AddTab(PageControl1, "TabValue", "Value");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabAnnotation = AddTab(PageControl1, "TabAnnotation", "Annotation");
    auto* labelValue = MakeCtl<::TLabel>(this, TabValue, "LabelValue", 8, 12, 76, 13, QStringLiteral("&Value: "));
    EValue = MakeCtl<::TEdit>(this, TabValue, "EValue", 90, 8, 110, 21);
    labelValue->SetFocusControl(EValue);
    EValue->OnChange = [this](::TObject*) { EValueChange(); };
    // The item index is cast to TColorLineStyle, so the names must keep the order of the enum.
    CBStyle = AddList(TabValue, "CBStyle", 8, 36, QStringLiteral("&Style:"),
                      {"Custom", "Axis Maximum", "Axis Center", "Axis Minimum"}, [this](int i) {
                          if (i >= 0)
                              ColorLineTool->SetStyle(TColorLineStyle(i));
                          // The style is read back from the tool, not taken from the index. A
                          // typed value applies only to the custom style, so the box is disabled
                          // for the styles that follow the axis.
                          EValue->SetEnabled(ColorLineTool->Style() == clCustom);
                      }, 82, 120);
    CBAnnValue = AddCheck(TabValue, "CBAnnValue", 8, 68, QStringLiteral("Show Value &Annotation"),
                          [this](bool on) { ColorLineTool->SetAnnotationValue(on); });
    CBAllowDrag = AddCheck(TabOptions, "CBAllowDrag", 8, 10, QStringLiteral("Allow &Drag"),
                           [this](bool on) { ColorLineTool->AllowDrag = on; });
    CBDragRepaint = AddCheck(TabOptions, "CBDragRepaint", 8, 32, QStringLiteral("Drag &Repaint"),
                             [this](bool on) { ColorLineTool->SetDragRepaint(on); });
    CBNoLimitDrag = AddCheck(TabOptions, "CBNoLimitDrag", 8, 54, QStringLiteral("No &Limit Drag"),
                             [this](bool on) { ColorLineTool->NoLimitDrag = on; });
    CBDrawBehind = AddCheck(TabOptions, "CBDrawBehind", 8, 76, QStringLiteral("Dra&w Behind"),
                            [this](bool on) { ColorLineTool->SetDrawBehind(on); });
    CBDraw3D = AddCheck(TabOptions, "CBDraw3D", 8, 98, QStringLiteral("Draw &3D"),
                        [this](bool on) { ColorLineTool->SetDraw3D(on); });
    // Only a starting state; FormShow replaces it with the tool's own setting.
    CBDraw3D->SetChecked(true);
    // From the Tag: a form embedded below a hidden page has not run its OnShow yet.
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) {
        if (auto* line = TagObject<TColorLineTool>(this))
            TPenDialog::InsertForm(line->Pen(), tab);
    });
    // Built on the first visit from the line's annotation, and kept in IAnnotation.
    OnFirstShow(TabAnnotation, [this](::TTabSheet* tab) {
        if (auto* line = TagObject<TColorLineTool>(this))
            IAnnotation = TAnnotationToolEdit::InsertForm(line->Annotation(), tab, false);
    });
    PageControl1->SetActivePage(TabValue);
}

// Loads the line into the controls. The inherited part selects the axis and runs with CreatingForm
// already raised.
void TColorLineToolEditor::FormShow()
{
    CreatingForm = true;
    TAxisToolEditor::FormShow();
    if ((ColorLineTool = TagObject<TColorLineTool>(this))) {
        EValue->SetText(FloatToStr(ColorLineTool->Value()));
        CBStyle->SetItemIndex(int(ColorLineTool->Style()));
        // Selecting the style from code does not run the list's handler, so the value box has to
        // be enabled or disabled here too.
        EValue->SetEnabled(ColorLineTool->Style() == clCustom);
        CBAnnValue->SetChecked(ColorLineTool->AnnotationValue());
        CBAllowDrag->SetChecked(ColorLineTool->AllowDrag);
        CBDragRepaint->SetChecked(ColorLineTool->DragRepaint());
        CBNoLimitDrag->SetChecked(ColorLineTool->NoLimitDrag);
        CBDrawBehind->SetChecked(ColorLineTool->DrawBehind());
        CBDraw3D->SetChecked(ColorLineTool->Draw3D());
    }
    CreatingForm = ColorLineTool == nullptr;
}

// Runs at each change of the text. Unreadable text, such as a lone minus sign, falls back to the
// line's current value and so leaves it unchanged.
void TColorLineToolEditor::EValueChange()
{
    if (Editing() && ColorLineTool)
        ColorLineTool->SetValue(StrToFloatDef(EValue->Text(), ColorLineTool->Value()));
}

// Cuts the form down for embedding in the band editor, which has its own axis list, edge values
// and drag options. The value page was made active by the constructor and is hidden here, so the
// border page has to take over.
void TColorLineToolEditor::HideTabs()
{
    PanelTop->SetVisible(false);
    TabValue->SetTabVisible(false);
    TabOptions->SetTabVisible(false);
    ActivateLater(TabBorder);
}

TColorBandToolEditor::TColorBandToolEditor(::TComponent* AOwner) : TAxisToolEditor(AOwner)
{
    SetName(QStringLiteral("ColorBandToolEditor"));
    BPen->SetVisible(false);
    // The top panel is made 6 pixels taller than the 32 the base class gives it.
    PanelTop->SetHeight(38);
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabStart = AddTab(PageControl1, "TabStart", "Start");
    TabEnd = AddTab(PageControl1, "TabEnd", "End");
    TabPattern = AddTab(PageControl1, "TabPattern", "Pattern");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabPicture = AddTab(PageControl1, "TabPicture", "Picture");
    ButtonColor1 = MakeCtl<TButtonColor>(this, TabOptions, "ButtonColor1", 8, 8, 100, 25, QStringLiteral("&Color..."));
    Trans = AddNumberBox(TabOptions, "ETrans", "UDTrans", 8, 40, QStringLiteral("&Transparency:"), 0, 100,
                         [this](int v) { ColorBandTool->SetTransparency(v); });
    CBDrawBehind = AddCheck(TabOptions, "CBDrawBehind", 8, 70, QStringLiteral("&Draw Behind"),
                            [this](bool on) { ColorBandTool->SetDrawBehind(on); });
    CBBeforeAxes = AddCheck(TabOptions, "CBBeforeAxes", 8, 92, QStringLiteral("&Draw Behind A&xes"),
                            [this](bool on) { ColorBandTool->SetDrawBehindAxes(on); });
    // The getter answers 0 without a tool, since the tool is not known until FormShow has run; the
    // setter writes directly to it.
    CBCursor = AddCursorChoice(TabOptions, "CBCursor", "SpeedButton1", 8, 116, QStringLiteral("C&ursor:"),
                               [this] { return ColorBandTool ? ColorBandTool->Cursor : 0; },
                               [this](int c) { ColorBandTool->Cursor = c; });
    CBAllowDrag = AddCheck(TabOptions, "CBAllowDrag", 8, 146, QStringLiteral("A&llow Drag"),
                           [this](bool on) { ColorBandTool->AllowDrag = on; });
    // Both edge pages come from the same method; the controls it returns are copied into named
    // members so that FormShow and ShowEdge can reach them.
    const TEdgeControls start = AddEdge(TabStart, true);
    EStart = start.Value;
    CBStart = start.Resize;
    CBStartActive = start.Active;
    CBStartAnnValue = start.AnnValue;
    const TEdgeControls end = AddEdge(TabEnd, false);
    EEnd = end.Value;
    CBEnd = end.Resize;
    CBEndActive = end.Active;
    CBEndAnnValue = end.AnnValue;
    // These three pages wait for their first opening, because the brush, pen and picture belong to
    // a tool that is not assigned yet.
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(ColorBandTool->Brush(), tab); });
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(ColorBandTool->Pen(), tab); });
    OnFirstShow(TabPicture, [this](::TTabSheet* tab) { TBackImageEditor::InsertForm(tab, ColorBandTool->Picture()); });
    PageControl1->SetActivePage(TabOptions);
}

TColorBandToolEditor::TEdgeControls TColorBandToolEditor::AddEdge(::TTabSheet* Tab, bool Start)
{
    // The band's value controls stay on top, the embedded line editor fills the rest.
    auto* panel = MakeFlatPanel(this, Tab, Start ? "PanelStart" : "PanelEnd", alTop, 0, 0, 400, 58);
    auto* label = MakeCtl<::TLabel>(this, panel, "", 8, 8, 76, 13,
                                    Start ? QStringLiteral("&Start value:") : QStringLiteral("&End value:"));
    // Collects the new controls for the caller. The struct is only a set of pointers; the controls
    // themselves are owned by the form.
    TEdgeControls c{};
    c.Value = MakeCtl<::TEdit>(this, panel, Start ? "EStart" : "EEnd", 88, 4, 100, 21);
    label->SetFocusControl(c.Value);
    // The edit is captured as a copied pointer because the local struct is gone when the handler
    // runs. The captured Start flag selects the edge for the life of the control, and unreadable
    // text keeps that edge's current value.
    c.Value->OnChange = [this, Start, edit = c.Value](::TObject*) {
        if (!Editing())
            return;
        if (Start)
            ColorBandTool->SetStartValue(StrToFloatDef(edit->Text(), ColorBandTool->StartValue()));
        else
            ColorBandTool->SetEndValue(StrToFloatDef(edit->Text(), ColorBandTool->EndValue()));
    };
    // Despite the similar caption this is separate from AllowDrag on the options page: it sets
    // whether this one edge can be resized.
    c.Resize = AddCheck(panel, Start ? "CBStart" : "CBEnd", 200, 6,
                        Start ? QStringLiteral("Allo&w drag") : QStringLiteral("Allow &drag"), [this, Start](bool on) {
                            if (Start)
                                ColorBandTool->SetResizeStart(on);
                            else
                                ColorBandTool->SetResizeEnd(on);
                        });
    c.Active = AddCheck(panel, Start ? "CBStartActive" : "CBEndActive", 8, 34, QStringLiteral("Active"),
                        [this, Start](bool on) {
                            TColorLineTool* line = Start ? ColorBandTool->StartLine() : ColorBandTool->EndLine();
                            // Writes and repaints only on a real change. The repaint goes to the
                            // band, which the line belongs to.
                            if (line->Active() != on) {
                                line->SetActive(on);
                                ColorBandTool->Repaint();
                            }
                        });
    c.AnnValue = AddCheck(panel, Start ? "CBStartAnnValue" : "CBEndAnnValue", 100, 34,
                          QStringLiteral("Show Value &Annotation"), [this, Start](bool on) {
                              TColorLineTool* line = Start ? ColorBandTool->StartLine() : ColorBandTool->EndLine();
                              line->SetAnnotationValue(on);
                              // Switching the annotation on repaints it explicitly; switching it
                              // off only sets the property.
                              if (on)
                                  line->Annotation()->Repaint();
                          });
    return c;
}

// Loads the band into the controls. The embedded line editors are not touched, as PageChanged
// creates them later.
void TColorBandToolEditor::FormShow()
{
    CreatingForm = true;
    TAxisToolEditor::FormShow();
    if ((ColorBandTool = TagObject<TColorBandTool>(this))) {
        ButtonColor1->LinkProperty(ColorBandTool, QStringLiteral("Color"));
        Trans.SetPosition(ColorBandTool->Transparency());
        CBDrawBehind->SetChecked(ColorBandTool->DrawBehind());
        CBBeforeAxes->SetChecked(ColorBandTool->DrawBehindAxes());
        CBAllowDrag->SetChecked(ColorBandTool->AllowDrag);
        // Has to come after the tool is assigned, because the cursor list's getter reads the
        // cursor from ColorBandTool.
        RefreshCursors();
        EStart->SetText(FloatToStr(ColorBandTool->StartValue()));
        CBStart->SetChecked(ColorBandTool->ResizeStart());
        EEnd->SetText(FloatToStr(ColorBandTool->EndValue()));
        CBEnd->SetChecked(ColorBandTool->ResizeEnd());
        // The annotation boxes are read when their tab is opened.
        CBStartActive->SetChecked(ColorBandTool->StartLine()->Active());
        CBEndActive->SetChecked(ColorBandTool->EndLine()->Active());
    }
    CreatingForm = ColorBandTool == nullptr;
}

// Reads the two check boxes again from the edge's line, which may have changed since the form was
// shown. ColorBandTool must not be null; PageChanged checks that. The flag is raised so that
// setting the boxes does not count as user input, and is then restored.
void TColorBandToolEditor::ShowEdge(bool Start)
{
    TColorLineTool* line = Start ? ColorBandTool->StartLine() : ColorBandTool->EndLine();
    const bool old = std::exchange(CreatingForm, true);
    (Start ? CBStartActive : CBEndActive)->SetChecked(line->Active());
    (Start ? CBStartAnnValue : CBEndAnnValue)->SetChecked(line->AnnotationValue());
    CreatingForm = old;
}

// Puts a line editor on an edge page, below the panel with the band's own controls. The form
// belongs to this editor, which frees it as its owner. The line is handed over through AddFormTo,
// so the embedded editor can find it with TagObject like a standalone one.
TColorLineToolEditor* TColorBandToolEditor::EmbedLine(::TTabSheet* Tab, TColorLineTool* Line)
{
    auto* editor = new TColorLineToolEditor(this);
    editor->SetAlign(alClient);
    DuzTranslateControl(editor);
    AddFormTo(editor, Tab, Line);
    editor->HideTabs();
    return editor;
}

// Prepares an edge page when it is opened. Changes in other page controls are ignored, and so are
// changes made before a tool is assigned.
void TColorBandToolEditor::PageChanged(::TPageControl* Pages)
{
    TAxisToolEditor::PageChanged(Pages);
    if (Pages != PageControl1 || !ColorBandTool)
        return;
    if (Pages->ActivePage() == TabStart) {
        ShowEdge(true);
        // The line editor is created once, on the first visit; later visits keep it and only
        // repeat ShowEdge.
        if (!IStart)
            IStart = EmbedLine(TabStart, ColorBandTool->StartLine());
    } else if (Pages->ActivePage() == TabEnd) {
        ShowEdge(false);
        // The end page has its own pointer, so opening one edge page does not create the editor of
        // the other.
        if (!IEnd)
            IEnd = EmbedLine(TabEnd, ColorBandTool->EndLine());
    }
}

}  // namespace duz

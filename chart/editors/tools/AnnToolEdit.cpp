/*
 * Builds the form that edits an annotation tool and keeps its controls in step with that tool. The
 * constructor makes the pages and hooks up lambdas that write straight to Tool, which is still
 * null at that point; InsertForm or RefreshControls supplies it, and RefreshControls copies the
 * tool's values into the controls. CreatingForm is raised during such fills so that handlers
 * testing Editing() do not take them for user input. Heavier parts come late: PageChanged makes
 * the text shape editor, and the arrow pen and pointer editors wait until their pages are first
 * shown.
 */
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/AnnToolEdit.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Titles.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/UserMessage.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// The edit's integer, or nothing for a text that is not one.
bool annotationEditInt(::TEdit* Edit, int& Value)
{
    // Value is written only on success, so the caller's number survives a half-typed text. " 12 "
    // gives 12, while "", "-", "12a" or a number too large for int return false.
    bool ok = false;
    const int v = Edit->Text().trimmed().toInt(&ok);
    if (ok)
        Value = v;
    return ok;
}
}  // namespace

TAnnotationToolEdit::TAnnotationToolEdit(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("AnnotationToolEdit"));
    SetAlign(alClient);
    SetClientWidth(420);
    SetClientHeight(300);
    PageControl1 = AddPages(this, "PageControl1");
    TabShape = AddTab(PageControl1, "TabShape", "Text");
    TabPosition = AddTab(PageControl1, "TabPosition", "Position");
    TabSize = AddTab(PageControl1, "TabSize", "Size");
    TabCallout = AddTab(PageControl1, "TabCallout", "Callout");

    // The list index is cast straight to TAnnotationPosition, so the captions must stay in that
    // enum's order. EnableCustomPosition then re-reads the shape, so the check box and the
    // coordinate boxes follow whatever the tool holds after the choice.
    CBPos = AddList(TabPosition, "CBPos", 8, 10, QStringLiteral("&Auto:"),
                    {"Left top", "Left bottom", "Right top", "Right bottom", "Center"}, [this](int i) {
                        if (i >= 0)
                            Tool->SetPosition(TAnnotationPosition(i));
                        EnableCustomPosition();
                    });
    CBCustPos = AddCheck(TabPosition, "CBCustPos", 8, 42, QStringLiteral("&Custom"), [this](bool on) {
        if (auto* shape = Tool->Shape()) {
            shape->SetCustomPosition(on);
            Tool->Repaint();
        }
        EnableCustomPosition();
    });
    // Left and Top reach the tool only while the shape has a custom position; otherwise a change
    // in the box is dropped.
    Left = AddNumberBox(TabPosition, "ECustLeft", "UDLeft", 24, 66, QStringLiteral("L&eft:"), -32000, 32000,
                        [this](int v) {
                            if (Tool->Shape()->CustomPosition())
                                Tool->SetLeft(v);
                        }, 74, 5);
    Top = AddNumberBox(TabPosition, "ECustTop", "UDTop", 24, 92, QStringLiteral("T&op:"), -32000, 32000,
                       [this](int v) {
                           if (Tool->Shape()->CustomPosition())
                               Tool->SetTop(v);
                       }, 74, 5);
    // Switching to percent pulls coordinates above 100 down to 100: a Left of 250 becomes 100,
    // while 40 or -20 stays. The units go to the tool first, so the lowered numbers are already
    // percentages.
    CBUnits = AddList(TabPosition, "CBUnits", 24, 120, QStringLiteral("&Units:"), {"Percent", "Pixels"}, [this](int i) {
        if (i < 0)
            return;
        Tool->SetPositionUnits(TDuzUnits(i));
        if (i == muPercent)
            for (const TNumberBox* box : {&Left, &Top})
                if (box->Position() > 100)
                    box->SetPosition(100);
    }, 74, 90);
    CBDraw3D = AddCheck(TabPosition, "CBDraw3D", 230, 42, QStringLiteral("Draw &3D"), [this](bool on) {
        Tool->SetDraw3D(on);
    });
    // No value handler is passed here because the edit gets its own OnChange below, which has to
    // tell a bad text from a number.
    PosZ = AddNumberBox(TabPosition, "EPosZ", "UDZPos", 230, 66, QStringLiteral("&Z:"), -10000, 10000, nullptr, 30);
    // A text that is no integer is answered with the conversion error; Z stays.
    PosZ.Edit->OnChange = [this](::TObject*) {
        if (!Editing())
            return;
        int z = 0;
        if (annotationEditInt(PosZ.Edit, z))
            Tool->SetZ(z);
        else
            ShowMessageUser(QStringLiteral("'%1' is not a valid integer value").arg(PosZ.Edit->Text()));
    };

    CBAutoSize = AddCheck(TabSize, "CBAutoSize", 8, 10, QStringLiteral("&Automatic"), [this](bool on) {
        Tool->SetAutoSize(on);
        EnableCustomSize();
    });
    Width = AddNumberBox(TabSize, "ECustWidth", "UDWidth", 24, 36, QStringLiteral("&Width:"), 0, 32000, [this](int v) {
        if (!Tool->AutoSize())
            Tool->SetWidth(v);
    }, 74);
    Height = AddNumberBox(TabSize, "ECustHeight", "UDHeight", 24, 62, QStringLiteral("&Height:"), 0, 32000,
                          [this](int v) {
                              if (!Tool->AutoSize())
                                  Tool->SetHeight(v);
                          }, 74);

    PageCallout = AddPages(TabCallout, "PageCallout");
    TabCalloutOptions = AddTab(PageCallout, "TabCalloutOptions", "Options");
    TabCalloutBorder = AddTab(PageCallout, "TabCalloutBorder", "Border");
    TabCalloutPointer = AddTab(PageCallout, "TabCalloutPointer", "Pointer");
    auto* calloutPos =
        MakeCtl<::TLabel>(this, TabCalloutOptions, "LabelCalloutPos", 8, 12, 70, 13, QStringLiteral("P&osition:"));
    // Makes one callout coordinate edit. The setter comes in as a member pointer, so the three
    // edits share one handler, and the callout is looked up at each change rather than captured,
    // since Tool is still null here. A text that is no integer is ignored without a message,
    // unlike the Z box.
    const auto calloutEdit = [this](const char* name, int left, void (TAnnotationCallout::*set)(int)) {
        auto* edit = MakeCtl<::TEdit>(this, TabCalloutOptions, name, left, 8, 50, 21);
        edit->OnChange = [this, edit, set](::TObject*) {
            int v = 0;
            if (Editing() && annotationEditInt(edit, v))
                (Tool->Callout()->*set)(v);
        };
        return edit;
    };
    EX = calloutEdit("EX", 82, &TAnnotationCallout::SetXPosition);
    EY = calloutEdit("EY", 136, &TAnnotationCallout::SetYPosition);
    EZ = calloutEdit("EZ", 190, &TAnnotationCallout::SetZPosition);
    calloutPos->SetFocusControl(EX);
    ArrowDist = AddNumberBox(TabCalloutOptions, "EArrowDist", "UDArrowDist", 8, 38, QStringLiteral("&Distance:"),
                             -32000, 32000, [this](int v) { Tool->Callout()->SetDistance(v); }, 74);
    CBHead = AddList(TabCalloutOptions, "CBHead", 8, 66, QStringLiteral("&Arrow head:"), {"None", "Line", "Solid"},
                     [this](int i) {
                         if (i >= 0)
                             Tool->Callout()->SetArrowHead(TArrowHeadStyle(i));
                     }, 74, 90);
    HeadSize = AddNumberBox(TabCalloutOptions, "Edit1", "UDHeadSize", 8, 94, QStringLiteral("&Size:"), -10000, 10000,
                            [this](int v) { Tool->Callout()->SetArrowHeadSize(v); }, 74);
    // Tool has no value during construction, so the arrow's pen can only be reached once the page
    // is shown.
    OnFirstShow(TabCalloutBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Callout()->Arrow(), tab); });
    // The pointer page appears once the pointer editor is registered.
    TabCalloutPointer->SetTabVisible(DuzGetFormClass(QStringLiteral("TSeriesPointerEditor")) != nullptr);
    OnFirstShow(TabCalloutPointer, [this](::TTabSheet* tab) {
        // A null form leaves the page empty.
        if (::TForm* form = DuzCreateEditorForm(QStringLiteral("TSeriesPointerEditor"), tab->Owner(), Tool->Callout())) {
            form->SetAlign(alClient);
            // Nested deep in a small page, the editor scrolls rather than cut its rows.
            form->SetAutoScroll(true);
            AddFormTo(form, tab, Tool->Callout());
        }
    });
    PageControl1->SetActivePage(TabShape);
    // FormShow is virtual, so a derived editor's version runs from this same hook.
    OnShow = [this](::TObject*) { FormShow(); };
}

// The new form is owned by Parent's owner, not by Parent. Tool is set before AddFormTo, so that
// page changes set off by the embedding already find it; the annotation must not be null by the
// time the pages are used.
TAnnotationToolEdit* TAnnotationToolEdit::InsertForm(TAnnotationTool* Annotation, ::TWinControl* Parent,
                                                     bool ShowPositionTab)
{
    auto* form = new TAnnotationToolEdit(Parent->Owner());
    form->Tool = Annotation;
    form->SetAlign(alClient);
    form->TabPosition->SetTabVisible(ShowPositionTab);
    AddFormTo(form, Parent, Annotation);
    return form;
}

void TAnnotationToolEdit::FormShow()
{
    IMainTab = TabShape;
    // Without an annotation behind the form the controls keep their present values, but the page
    // is still activated and the texts translated.
    if (auto* tool = TagObject<TAnnotationTool>(this))
        RefreshControls(tool);
    ActivateLater(IMainTab);
    DuzTranslateControl(this);
}

// Points the form at ATool, which must not be null, and reloads the controls. It can be called
// again for another annotation. CreatingForm ends up false whatever it was before, so edits count
// from here on.
void TAnnotationToolEdit::RefreshControls(TAnnotationTool* ATool)
{
    CreatingForm = true;
    Tool = ATool;
    // The shape editor exists only after PageChanged has made it; from then on it has to be moved
    // to the new tool's shape, or it would go on editing the old one.
    if (IShapeEditor)
        IShapeEditor->RefreshShape(Tool->Shape());
    CBPos->SetItemIndex(int(Tool->Position()));
    CBUnits->SetItemIndex(int(Tool->PositionUnits()));
    CBDraw3D->SetChecked(Tool->Draw3D());
    PosZ.SetPosition(Tool->Z());
    TAnnotationCallout* callout = Tool->Callout();
    EX->SetText(QString::number(callout->XPosition()));
    EY->SetText(QString::number(callout->YPosition()));
    EZ->SetText(QString::number(callout->ZPosition()));
    ArrowDist.SetPosition(callout->Distance());
    CBHead->SetItemIndex(int(callout->ArrowHead()));
    HeadSize.SetPosition(callout->ArrowHeadSize());
    EnableCustomPosition();
    EnableCustomSize();
    CreatingForm = false;
}

// Creates the shape editor once, at the first change of the outer page control that finds a tool.
// Changes of the nested callout pages, a missing tool or an existing editor end the call after the
// base class has done its part.
void TAnnotationToolEdit::PageChanged(::TPageControl* Pages)
{
    TToolEditorForm::PageChanged(Pages);
    if (Pages != PageControl1 || !Tool || IShapeEditor)
        return;
    IShapeEditor = TTextShapeEditor::InsertForm(Tool->Shape(), TabShape);
    // HideTextTab is read only here, so it has to be set before the shape editor is made.
    IShapeEditor->TabText->SetTabVisible(!HideTextTab);
    if (!HideTextTab)
        IShapeEditor->PageControl1->SetActivePage(IShapeEditor->TabText);
    IShapeEditor->PageControl1Change();
}

// Brings the custom position controls in line with the shape. The coordinates are loaded only when
// they apply; otherwise the disabled boxes keep their old numbers.
void TAnnotationToolEdit::EnableCustomPosition()
{
    if (!Tool)
        return;
    // The earlier flag is kept and put back rather than cleared, because RefreshControls calls
    // this in the middle of its own fill, which must stay muted afterwards.
    const bool old = std::exchange(CreatingForm, true);
    const bool custom = Tool->Shape()->CustomPosition();
    Left.SetEnabled(custom);
    Top.SetEnabled(custom);
    CBUnits->SetEnabled(custom);
    CBCustPos->SetChecked(custom);
    if (custom) {
        Left.SetPosition(Tool->Left());
        Top.SetPosition(Tool->Top());
    }
    CreatingForm = old;
}

// The size counterpart of EnableCustomPosition, with the sense reversed: automatic sizing disables
// the boxes, and Width and Height are loaded from the tool only when it is off.
void TAnnotationToolEdit::EnableCustomSize()
{
    if (!Tool)
        return;
    const bool old = std::exchange(CreatingForm, true);
    const bool automatic = Tool->AutoSize();
    Width.SetEnabled(!automatic);
    Height.SetEnabled(!automatic);
    CBAutoSize->SetChecked(automatic);
    if (!automatic) {
        Width.SetPosition(Tool->Width());
        Height.SetPosition(Tool->Height());
    }
    CreatingForm = old;
}

}  // namespace duz

/*
 * Builds the cursor tool's option pages and keeps them in step with the tool. The constructor
 * creates the controls, whose handlers write straight to CursorTool, but it leaves that pointer
 * unset. FormShow takes the tool from the form's tag, copies its settings into the controls and
 * applies the two enabling rules. The rules run again when the user changes the style, the snap
 * box or the series, since these decide which other controls make sense.
 */
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/CursorEdit.h"

#include "chart/editors/tools/AnnToolEdit.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/ChartSeries.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TCursorToolEditor::TCursorToolEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("CursorToolEditor"));
    SetAlign(alClient);
    PageControl1 = AddPages(this, "PageControl1");
    TabStyle = AddTab(PageControl1, "TabStyle", "Style");
    TabSnap = AddTab(PageControl1, "TabSnap", "Snap");
    TabMouse = AddTab(PageControl1, "TabMouse", "Mouse");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabAnnotation = AddTab(PageControl1, "TabAnnotation", "Annotation");

    // The chosen index is cast straight to TCursorToolStyle, so these captions must stay in the
    // order of that enum's values. A negative index means nothing is chosen and leaves the tool's
    // style alone; ScopeRule still runs.
    CBStyle = AddList(TabStyle, "CBStyle", 8, 8, QStringLiteral("&Style:"),
                      {"Horizontal", "Vertical", "Both", "Scope", "Scope only"}, [this](int i) {
                          if (i >= 0)
                              CursorTool->SetStyle(TCursorToolStyle(i));
                          ScopeRule();
                      });
    HorizSize = AddNumberBox(TabStyle, "Edit1", "UDHorizSize", 8, 36, QStringLiteral("&Horiz. Size:"), 0, 1000,
                             [this](int v) { CursorTool->SetHorizSize(v); });
    VertSize = AddNumberBox(TabStyle, "Edit2", "UDVertSize", 8, 62, QStringLiteral("&Vert. Size:"), 0, 1000,
                            [this](int v) { CursorTool->SetVertSize(v); });
    Scope = AddNumberBox(TabStyle, "EScope", "UDScope", 8, 88, QStringLiteral("S&cope Size:"), 0, 1000,
                         [this](int v) { CursorTool->SetScopeSize(v); });
    CBScopeStyle = AddList(TabStyle, "CBScopeStyle", 8, 116, QStringLiteral("Scope sty&le:"),
                           {"Rectangle", "Circle", "Diamond", "Empty", "Camera"}, [this](int i) {
                               if (i >= 0)
                                   CursorTool->SetScopeStyle(TScopeCursorStyle(i));
                           });
    CBFullRepaint = AddCheck(TabStyle, "CBFullRepaint", 8, 146, QStringLiteral("&Full Repaint"),
                             [this](bool on) { CursorTool->SetFullRepaint(on); });

    CBSnap = AddCheck(TabSnap, "CBSnap", 8, 10, QStringLiteral("S&nap"), [this](bool on) {
        CursorTool->Snap = on;
        SnapRule();
    });
    CBSnapStyle = AddList(TabSnap, "CBSnapStyle", 8, 34, QStringLiteral("Snap sty&le:"),
                          {"Default", "Horizontal", "Vertical"}, [this](int i) {
                              if (i >= 0)
                                  CursorTool->SnapStyle = TSnapStyle(i);
                          });
    CBZ = AddCheck(TabSnap, "CBZ", 8, 64, QStringLiteral("Use Series &Z"), [this](bool on) { CursorTool->SetUseSeriesZ(on); });

    CBFollow = AddCheck(TabMouse, "CBFollow", 8, 10, QStringLiteral("&Follow mouse"),
                        [this](bool on) { CursorTool->FollowMouse = on; });
    Click = AddNumberBox(TabMouse, "EPixels", "UDClick", 8, 36, QStringLiteral("Click &tolerance:"), 0, 1000,
                         [this](int v) { CursorTool->ClickTolerance = v; }, 100, 1, QStringLiteral("pixels"));

    // The border and annotation editors are built when their page is first shown. The handlers
    // capture this, so they read CursorTool at that moment, after FormShow has set it, and not
    // now, while it is still null.
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(CursorTool->Pen(), tab); });
    OnFirstShow(TabAnnotation, [this](::TTabSheet* tab) {
        IAnnotation = TAnnotationToolEdit::InsertForm(CursorTool->AxisAnnotation(), tab, false);
        IAnnotation->HideTextTab = true;
    });
    PageControl1->SetActivePage(TabStyle);
}

void TCursorToolEditor::FormShow()
{
    // Raised before the base class fills its part, so the whole filling counts as changes by the
    // program and not by the user.
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    CursorTool = TagObject<TCursorTool>(this);
    if (CursorTool) {
        CBStyle->SetItemIndex(int(CursorTool->Style()));
        HorizSize.SetPosition(CursorTool->HorizSize());
        VertSize.SetPosition(CursorTool->VertSize());
        Scope.SetPosition(CursorTool->ScopeSize());
        CBScopeStyle->SetItemIndex(int(CursorTool->ScopeStyle()));
        CBFullRepaint->SetChecked(CursorTool->FullRepaint());
        CBSnap->SetChecked(CursorTool->Snap);
        CBSnapStyle->SetItemIndex(int(CursorTool->SnapStyle));
        CBZ->SetChecked(CursorTool->UseSeriesZ());
        CBFollow->SetChecked(CursorTool->FollowMouse);
        Click.SetPosition(CursorTool->ClickTolerance);
        CBZ->SetEnabled(CBSnap->Enabled());
        SnapRule();
        ScopeRule();
    }
    // Without a tool the flag stays raised, because the handlers set up in the constructor use
    // CursorTool without testing it.
    CreatingForm = CursorTool == nullptr;
}

void TCursorToolEditor::CBSeriesChange()
{
    TSeriesToolEditor::CBSeriesChange();
    SnapRule();
    CBZ->SetEnabled(CBSnap->Enabled());
}

void TCursorToolEditor::SnapRule()
{
    // Snapping needs a series to snap to, so the box is enabled only with one. The style list also
    // needs Snap to be on; testing the box first keeps a null CursorTool from being dereferenced
    // in the second line.
    CBSnap->SetEnabled(CursorTool && CursorTool->Series());
    CBSnapStyle->SetEnabled(CBSnap->Enabled() && CursorTool->Snap);
}

void TCursorToolEditor::ScopeRule()
{
    // A style of Both, for example, greys out the size box and the scope style list, while Scope
    // or Scope only enables them.
    const bool scope = CursorTool && (CursorTool->Style() == cssScope || CursorTool->Style() == cssScopeOnly);
    Scope.SetEnabled(scope);
    CBScopeStyle->SetEnabled(scope);
}

}  // namespace duz

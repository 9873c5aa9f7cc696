// The tools header resets its text shape inline: the shape class must be complete first.
#include "chart/engine/Titles.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/RotateToolEditor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/ChartSeries.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>

namespace duz {

namespace {
// The rotate editor lists the buttons in screen order, the tool stores them by value.
constexpr TDuzMouseButton kRotateButtons[] = {dmbLeft, dmbMiddle, dmbRight};
}  // namespace

// Builds the controls and their callbacks while Tool is still null. The callbacks capture the form
// and read Tool when they run, so they work on the tool that FormShow has set last.
TRotateToolEditor::TRotateToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("RotateToolEditor"));
    SetAlign(alClient);
    SetPosition(poScreenCenter);
    SetClientWidth(400);
    SetClientHeight(240);
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabCursor = AddTab(PageControl1, "TabCursor", "Cursor");
    TabOutline = AddTab(PageControl1, "TabOutline", "Outline");
    CBInverted = AddCheck(TabOptions, "CBInverted", 8, 10, QStringLiteral("&Inverted"), [this](bool on) { Tool->Inverted = on; });
    // The index is cast to TRotateToolStyles, so the items must keep the order of that enum;
    // Elevation, for example, is stored as TRotateToolStyles(2).
    CBStyle = AddList(TabOptions, "CBStyle", 8, 34, QStringLiteral("&Style:"), {"All", "Rotation", "Elevation"},
                      [this](int i) {
                          if (i >= 0)
                              Tool->Style = TRotateToolStyles(i);
                      });
    // The index goes through kRotateButtons instead of a cast: Middle is item 1 and gives
    // dmbMiddle. The bounds keep -1 and anything past the table's three entries out of the array
    // access.
    CBButton = AddList(TabOptions, "CBButton", 8, 62, QStringLiteral("&Button:"), {"Left", "Middle", "Right"},
                       [this](int i) {
                           if (i >= 0 && i < 3)
                               Tool->Button = kRotateButtons[i];
                       });
    Speed = AddNumberBox(TabOptions, "ESpeed", "UDSpeed", 8, 90, QStringLiteral("Sp&eed:"), 0, 300,
                         [this](int v) { Tool->Speed = v; }, 90, 5);
    auto* inertia =
        MakeCtl<::TLabel>(this, TabOptions, "LabelInertiaCaption", 8, 124, 86, 13, QStringLiteral("&Inertia:"));
    SBInertia = MakeCtl<::TScrollBar>(this, TabOptions, "SBInertia", 98, 122, 150, 17);
    inertia->SetFocusControl(SBInertia);
    SBInertia->SetMax(100);
    LabelInertia = MakeCtl<::TLabel>(this, TabOptions, "LabelInertia", 256, 124, 40, 13, QStringLiteral("0"));
    // The number beside the bar is updated before the Editing() test, so it also follows the bar
    // while FormShow loads it; only the write to the tool is held back.
    SBInertia->OnChange = [this](::TObject*) {
        LabelInertia->SetCaption(QString::number(SBInertia->Position()));
        if (Editing())
            Tool->Inertia = SBInertia->Position();
    };
    // The getter can be asked before a tool is set and then answers 0. The setter stores the
    // cursor first, because PreviewCursor reads it back from the tool.
    CBCursor = AddCursorChoice(TabCursor, "CBCursor", "SpeedButton1", 8, 10, QStringLiteral("&Cursor:"),
                               [this] { return Tool ? Tool->Cursor : 0; }, [this](int c) {
                                   Tool->Cursor = c;
                                   PreviewCursor();
                               });
    GroupPreview = MakeCtl<::TGroupBox>(this, TabCursor, "GroupPreview", 8, 44, 90, 80, QStringLiteral("Preview:"));
    ImageCursor = MakeCtl<::TImage>(this, GroupPreview, "ImageCursor", 25, 24, 40, 40);
    ImageCursor->SetCenter(true);
    // Deferred because Tool->Pen() needs a tool, which does not exist for the form until FormShow
    // has run.
    OnFirstShow(TabOutline, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Pen(), tab); });
    PageControl1->SetActivePage(TabOptions);
    // FormShow is not an override in this class, so it is connected to the show event by hand;
    // without this line the controls would not be loaded on show.
    OnShow = [this](::TObject*) { FormShow(); };
}

void TRotateToolEditor::FormShow()
{
    CreatingForm = true;
    if ((Tool = TagObject<TRotateTool>(this))) {
        CBInverted->SetChecked(Tool->Inverted);
        CBStyle->SetItemIndex(int(Tool->Style));
        // Turns the stored button back into its list position, the reverse of the CBButton
        // callback: dmbRight is found at i = 2.
        for (int i = 0; i < 3; ++i)
            if (kRotateButtons[i] == Tool->Button)
                CBButton->SetItemIndex(i);
        Speed.SetPosition(Tool->Speed);
        SBInertia->SetPosition(Tool->Inertia);
        // Set directly as well, so the number does not depend on the scroll bar firing OnChange
        // when it is given the position it already has.
        LabelInertia->SetCaption(QString::number(Tool->Inertia));
        // Both calls come after Tool is assigned, since the cursor getter answers 0 and
        // PreviewCursor returns at once without a tool.
        RefreshCursors();
        PreviewCursor();
    }
    CreatingForm = Tool == nullptr;
}

// Draws the tool's current cursor into a local picture and hands the image control its own QImage,
// so the preview does not depend on that picture after the method returns. A cursor that yields no
// graphic clears the preview, so the one shown before does not linger.
void TRotateToolEditor::PreviewCursor()
{
    if (!Tool)
        return;
    TPicture picture;
    DuzPreviewCursor(Tool->Cursor, &picture);
    if (TGraphic* g = picture.Graphic())
        ImageCursor->SetPicture(std::make_shared<const QImage>(g->ToImage()));
    else
        ImageCursor->ClearPicture();
}

}  // namespace duz

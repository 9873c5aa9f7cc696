// The antialiasing canvas options, edited on a canvas and on the switching component.
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/GDIPlusEditor.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace gdipluseditortest {
using namespace duz;
using editortest::EditorsFixture;

// Edits the antialiasing options of either a canvas or the component that switches canvases, and
// checks that each control shows the object's value and writes it back at once. The edited object
// travels in the editor's Tag, which is set before showing. A canvas has no Active box; a
// component has one, but lacks the facts that need a live canvas. Besides being shown directly,
// the editor can run as a modal dialog whose answer is a Boolean.
class GDIPlusEditor : public EditorsFixture {
protected:
    // The Tag carries a plain pointer, so it must be set before Show reads it and the edited
    // object must outlive the editor.
    std::unique_ptr<TGDIPlusEditor> Open(duz::TObject* edited)
    {
        auto editor = std::make_unique<TGDIPlusEditor>();
        editor->SetTag(ObjectToTag(edited));
        editor->Show();
        return editor;
    }
};

TEST_F(GDIPlusEditor, ACanvasWithoutComponentHidesActiveAndShowsItsResolution)
{
    TGDIPlusCanvas canvas;
    canvas.SetScale(1.5f);
    canvas.SetAnti(false);
    canvas.SetAntiText(gpfClearType);
    auto editor = Open(&canvas);
    EXPECT_FALSE(editor->CBActive->Visible());
    EXPECT_FALSE(editor->CBAntiAlias->Checked());
    EXPECT_EQ(editor->CBTextQuality->Text(), QStringLiteral("ClearType"));
    // The bar holds the percentage above 100: a scale of 1.5 gives (1.5 - 1) * 100 = 50. In the
    // other direction its end, 600, gives 1 + 600 / 100 = 7, shown as 700%.
    EXPECT_EQ(editor->TBScale->Position(), 50);
    EXPECT_EQ(editor->LScale->Caption(), QStringLiteral("150%"));
    // The scale bar steps by ten with the arrow keys, its ticks every fifty.
    EXPECT_EQ(editor->TBScale->Max(), 600);
    EXPECT_EQ(editor->TBScale->LineSize(), 10);
    EXPECT_EQ(editor->TBScale->PageSize(), 200);
    EXPECT_EQ(editor->TBScale->Frequency(), 50);
    EXPECT_EQ(editor->XDPI->Caption(), QStringLiteral("96"));
    EXPECT_EQ(editor->YDPI->Caption(), QStringLiteral("96"));
    EXPECT_TRUE(editor->CBBuffered->Enabled());
    EXPECT_EQ(editor->CBBuffered->Checked(), canvas.UseBuffer());

    editor->CBAntiAlias->SetChecked(true);
    EXPECT_TRUE(canvas.AntiAlias());
    editor->CBTextQuality->SelectByUser(3);
    EXPECT_EQ(canvas.GetAntiText(), gpfNormal);
    editor->TBScale->SetPosition(600);
    EXPECT_FLOAT_EQ(canvas.Scale(), 7.0f);
    EXPECT_EQ(editor->LScale->Caption(), QStringLiteral("700%"));
    // The present state is read and then reversed, so the test does not depend on which setting a
    // new canvas starts with.
    const bool buffered = canvas.UseBuffer();
    editor->CBBuffered->SetChecked(!buffered);
    EXPECT_EQ(canvas.UseBuffer(), !buffered);
}

TEST_F(GDIPlusEditor, AComponentWithoutCanvasDisablesTheCanvasFacts)
{
    TDuzGDIPlus component;
    component.SetScale(1.25f);
    auto editor = Open(&component);
    EXPECT_TRUE(editor->CBActive->Visible());
    EXPECT_FALSE(editor->CBActive->Checked());
    EXPECT_EQ(editor->TBScale->Position(), 25);
    EXPECT_EQ(editor->LScale->Caption(), QStringLiteral("125%"));
    // These describe a canvas, and the component has none yet. They stay in place but disabled,
    // and the loop names the control that fails.
    for (::TControl* c : std::initializer_list<::TControl*>{editor->Label1, editor->Label2, editor->CBBuffered})
        EXPECT_FALSE(c->Enabled()) << qPrintable(c->Name());

    editor->CBAntiAlias->SetChecked(false);
    EXPECT_FALSE(component.Antialias());
    editor->CBTextQuality->SelectByUser(0);
    EXPECT_EQ(component.AntiAliasText(), gpfBest);
    editor->TBScale->SetPosition(100);
    EXPECT_FLOAT_EQ(component.Scale(), 2.0f);
}

TEST_F(GDIPlusEditor, ModalShowAnswersTheButton)
{
    TDuzGDIPlus component;
    // The answer is prepared before each ModalShow, which returns only when its dialog is closed.
    DriveModal([](::TForm* f) { f->SetModalResult(mrOk); });
    EXPECT_TRUE(TGDIPlusEditor::ModalShow(nullptr, &component));
    DriveModal([](::TForm* f) { f->SetModalResult(mrCancel); });
    EXPECT_FALSE(TGDIPlusEditor::ModalShow(nullptr, &component));
}

// Shown on its own the dialog closes with "OK" (the answer true) or by its close box (false);
// embedded in a page it has no button of its own.
TEST_F(GDIPlusEditor, TheDialogOnItsOwnHasAnOKButton)
{
    TDuzGDIPlus component;
    const struct {
        const char* how;
        bool ok;
    } cases[] = {{"OK", true}, {"the close box", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Stays false if the dialog never appears or is of another class, since a failed ASSERT
        // leaves just the callback; the check after the loop body's ModalShow catches both.
        bool shown = false;
        DriveModal([&](::TForm* f) {
            auto* editor = dynamic_cast<TGDIPlusEditor*>(f);
            ASSERT_NE(editor, nullptr);
            shown = editor->ButtonOK->Visible() && editor->PanelButtons->Visible();
            EXPECT_EQ(editor->ButtonOK->Caption(), QStringLiteral("OK"));
            EXPECT_TRUE(editor->ButtonOK->Default());
            // The bottom edge of the group must lie no lower than the top of the button bar.
            EXPECT_LE(editor->GroupBox1->Top() + editor->GroupBox1->Height(), editor->PanelButtons->Top())
                << "the button's bar covers none of the controls";
            if (c.ok)
                editor->ButtonOK->Click();
            else
                editor->Close();
        });
        EXPECT_EQ(TGDIPlusEditor::ModalShow(nullptr, &component), c.ok);
        EXPECT_TRUE(shown) << "the button shows";
    }
    // The same editor shown without ModalShow counts as embedded, and its whole button bar stays
    // hidden.
    const auto embedded = Open(&component);
    EXPECT_FALSE(embedded->PanelButtons->Visible());
}

}  // namespace gdipluseditortest

// The shape and the text-shape editors: round frames and corners, bevels, children, the
// text with carriage returns and the embedded pages.
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/TextShape.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <vector>

namespace shapeeditortest {
using namespace duz;
using editortest::EditorsFixture;

// Checks the shape form and the text-shape form, which edit a shape in place. Open assigns the
// shape before Show, and the controls then write to it directly. Pages such as pattern, border,
// children and margins hold editors of their own, which come into being when the page is visited
// and have to be bound to the right part of the shape. Much of the checking is therefore about
// pointers and about what happens when the shape or the selected child changes.
class ShapeEditor : public EditorsFixture {
protected:
    std::unique_ptr<TFormDuzShape> Open(TDuzCustomShape* shape)
    {
        auto form = std::make_unique<TFormDuzShape>();
        // Assigned before Show, so that the controls are filled from this shape when the form
        // appears.
        form->TheShape = shape;
        form->Show();
        return form;
    }
    // Brings a page to the front and runs the page-change handler, which is where the embedded
    // editors are made. Setting the page without the call is not relied on to do that.
    void OpenPage(TFormDuzShape* form, ::TTabSheet* page)
    {
        form->PC1->SetActivePage(page);
        form->PC1Change(form->PC1);
    }
    // A member, so it outlives the forms that the tests hold in local variables and that point to
    // it.
    TDuzCustomShape shape_;
};

TEST_F(ShapeEditor, RoundFrameEnablesTheCornersAndTheSize)
{
    // Set explicitly, so the box starts unchecked and the one click below has to turn the frame
    // round and release the corner controls.
    shape_.SetShapeStyle(fosRectangle);
    auto form = Open(&shape_);
    EXPECT_FALSE(form->CBRound->Checked());
    EXPECT_FALSE(form->GroupCorners->Enabled());
    EXPECT_FALSE(form->ERoundSize->Enabled());
    form->CBRound->Click();
    EXPECT_EQ(shape_.ShapeStyle(), fosRoundRectangle);
    EXPECT_TRUE(form->GroupCorners->Enabled());
    EXPECT_TRUE(form->ERoundSize->Enabled());
    // The combo's lines follow the corner style values, hence the cast from the style to the
    // index.
    form->CBLeftTop->SelectByUser(int(cosBevel));
    EXPECT_EQ(shape_.Corners()->LeftTop()->Style(), cosBevel);
    form->UDRoundSize->SetPosition(14);
    EXPECT_EQ(shape_.RoundSize(), 14);
}

// The corner combos show a shape's stored corner styles; a shape without corner settings
// shows none, also after a shape with other corner styles was shown, and stores none.
TEST_F(ShapeEditor, CornerCombosShowNoStyleWhenTheShapeHasNoCorners)
{
    TDuzCustomShape bevelled;
    bevelled.SetShapeStyle(fosRoundRectangle);
    bevelled.Corners()->LeftTop()->SetStyle(cosBevel);
    bevelled.Corners()->RightBottom()->SetStyle(cosNone);
    shape_.SetShapeStyle(fosRoundRectangle);
    // Asked through HasCorners() and not through Corners(), which hands out corner settings even
    // for a new shape, as the lines for the other shape show. The test needs a shape that has
    // none.
    ASSERT_FALSE(shape_.HasCorners());

    auto form = Open(&shape_);
    const auto styles = [&] {
        return std::vector<int>{form->CBLeftTop->ItemIndex(), form->CBRightTop->ItemIndex(),
                                form->CBLeftBottom->ItemIndex(), form->CBRightBottom->ItemIndex()};
    };
    // Index -1 is a combo with nothing chosen, one for each of the four corners.
    const std::vector<int> none(4, -1);
    EXPECT_EQ(styles(), none);
    form->RefreshControls(&bevelled);
    // Just two corners were set, left top and right bottom. The other two show cosRound, the style
    // that corner settings start with.
    EXPECT_EQ(styles(), (std::vector<int>{int(cosBevel), int(cosRound), int(cosRound), int(cosNone)}));
    form->RefreshControls(&shape_);
    EXPECT_EQ(styles(), none);
    // Showing the shape twice must not have created corner settings as a side effect of reading
    // them.
    EXPECT_FALSE(shape_.HasCorners());
}

TEST_F(ShapeEditor, BevelNoneDisablesItsWidth)
{
    auto form = Open(&shape_);
    const struct {
        int bevel;
        bool width;
    } cases[] = {{int(duz::bvRaised), true}, {int(duz::bvNone), false}, {int(duz::bvLowered), true}};
    for (const auto& c : cases) {
        form->RGBevel->SetItemIndex(c.bevel);
        // The radio group's handler is run by hand after the index was set; it stores the bevel
        // and switches the edit and its up-down together.
        form->RGBevelClick();
        EXPECT_EQ(int(shape_.Bevel()), c.bevel);
        EXPECT_EQ(form->EBevWidth->Enabled(), c.width) << c.bevel;
        EXPECT_EQ(form->UDBevW->Enabled(), c.width) << c.bevel;
    }
}

TEST_F(ShapeEditor, TheFormatControlsWriteTheShape)
{
    auto form = Open(&shape_);
    form->TBTransp->SetPosition(35);
    EXPECT_EQ(shape_.Transparency(), 35);
    EXPECT_EQ(form->LTransp->Caption(), QStringLiteral("35"));
    form->CBTransparent->Click();
    // Both boxes are compared with the shape after a click, so the test holds whichever state a
    // new shape starts in.
    EXPECT_EQ(shape_.Transparent(), form->CBTransparent->Checked());
    form->CBVisible->Click();
    EXPECT_EQ(shape_.Visible(), form->CBVisible->Checked());
}

TEST_F(ShapeEditor, ThePagesEmbedTheEditorsOfTheShapesParts)
{
    auto form = Open(&shape_);
    OpenPage(form.get(), form->TabPattern);
    ASSERT_NE(form->FBrushEditor, nullptr);
    // Compares addresses: the embedded editor works on the shape's own brush, so its changes need
    // no copying back. The pen below is the same.
    EXPECT_EQ(form->FBrushEditor->TheBrush, shape_.Brush());
    OpenPage(form.get(), form->TabBorder);
    ASSERT_NE(form->FBorderEditor, nullptr);
    EXPECT_EQ(form->FBorderEditor->ThePen, shape_.Pen());
}

TEST_F(ShapeEditor, DeletingTheLastOfThreeChildrenSelectsTheNewLast)
{
    for (int i = 0; i < 3; ++i)
        shape_.Children()->Add();
    auto form = Open(&shape_);
    OpenPage(form.get(), form->TabChildren);
    ASSERT_EQ(form->LBChildren->Items()->Count(), 3);
    EXPECT_EQ(form->LBChildren->ItemIndex(), 0);
    ASSERT_NE(form->IChildEditor, nullptr);
    EXPECT_NE(dynamic_cast<TFormDuzShape*>(form->IChildEditor), nullptr)
        << "without registered editors a plain shape form";
    // Selects the third child and runs the click handler, which moves the child editor on to it.
    form->LBChildren->SetItemIndex(2);
    form->LBChildrenClick();
    // The answer to the confirmation has to be ready before the click, since the message is asked
    // while BDelete runs.
    answers_.messageAnswers = {mrYes};
    form->BDelete->Click();
    EXPECT_EQ(shape_.Children()->Count(), 2);
    EXPECT_EQ(form->LBChildren->Items()->Count(), 2);
    // Index 2 no longer exists after the deletion, so the selection steps back to 1, the new last
    // child.
    EXPECT_EQ(form->LBChildren->ItemIndex(), 1);
    ASSERT_NE(form->IChildEditor, nullptr);
    // The child editor carries its shape as a tag. It has to change along with the selection, or
    // it would go on editing the deleted child.
    EXPECT_EQ(form->IChildEditor->Tag(), ObjectToTag(shape_.Children()->Items(1)->Shape()));

    answers_.messageAnswers = {mrNo};
    form->BDelete->Click();
    EXPECT_EQ(shape_.Children()->Count(), 2) << "No keeps the child";
    form->BAdd->Click();
    EXPECT_EQ(shape_.Children()->Count(), 3);
    // Adding selects the new child at the end of the list, index 2 of three.
    EXPECT_EQ(form->LBChildren->ItemIndex(), 2);
}

TEST_F(ShapeEditor, BindingAnotherShapeShowsItsOwnChildren)
{
    // Rebinding with the Children page open and with it closed: the list and the child
    // editor follow the new shape, and "-" deletes the new shape's child.
    for (const bool pageOpen : {true, false}) {
        SCOPED_TRACE(pageOpen ? "children page open" : "children page closed");
        TDuzCustomShape first;
        TDuzCustomShape second;
        for (int i = 0; i < 3; ++i)
            first.Children()->Add();
        second.Children()->Add();
        auto form = Open(&first);
        OpenPage(form.get(), form->TabChildren);
        ASSERT_EQ(form->LBChildren->Items()->Count(), 3);
        // The third child is chosen on purpose: the second shape has a single child, so an index
        // of 2 carried over would lie outside its list.
        form->LBChildren->SetItemIndex(2);
        form->LBChildrenClick();
        if (!pageOpen)
            OpenPage(form.get(), form->TabFormat);

        // Binds the other shape to the open form. With the page closed the child editor must be
        // gone, and visiting the page makes a new one; with the page open the list and the editor
        // change at once.
        form->RefreshControls(&second);
        if (!pageOpen) {
            EXPECT_EQ(form->IChildEditor, nullptr);
            OpenPage(form.get(), form->TabChildren);
        }
        ASSERT_EQ(form->LBChildren->Items()->Count(), 1);
        EXPECT_EQ(form->LBChildren->ItemIndex(), 0);
        ASSERT_NE(form->IChildEditor, nullptr);
        EXPECT_EQ(form->IChildEditor->Tag(), ObjectToTag(second.Children()->Items(0)->Shape()));

        answers_.messageAnswers = {mrYes};
        form->BDelete->Click();
        EXPECT_EQ(second.Children()->Count(), 0);
        EXPECT_EQ(first.Children()->Count(), 3) << "the shape bound before keeps its children";
        // Without children there is nothing to delete, so the button is disabled.
        EXPECT_FALSE(form->BDelete->Enabled());
    }
}

// Opens the text-shape form in the same way: Shape is set before Show, and shape_ outlives the
// form.
class TextShapeEditor : public EditorsFixture {
protected:
    std::unique_ptr<TTextShapeEditor> Open(TCustomTextShape* shape)
    {
        auto editor = std::make_unique<TTextShapeEditor>();
        editor->Shape = shape;
        editor->Show();
        return editor;
    }
    TCustomTextShape shape_;
};

TEST_F(TextShapeEditor, TwoLinesAreStoredWithACarriageReturnOnly)
{
    auto editor = Open(&shape_);
    // The memo separates lines with a line feed, the shape with a carriage return, so the handler
    // has to replace one by the other. A leftover line feed would fail the comparison; the single
    // line after it checks that no separator is added at the end.
    editor->MemoText->SetText(QStringLiteral("first\nsecond"));
    EXPECT_EQ(shape_.Text(), QStringLiteral("first\rsecond"));
    editor->MemoText->SetText(QStringLiteral("alone"));
    EXPECT_EQ(shape_.Text(), QStringLiteral("alone"));
}

TEST_F(TextShapeEditor, TheOptionsWriteTheShapeAndShowItAgain)
{
    // Set to false first, so that one click must give true. The text with a carriage return has to
    // arrive in the memo as two lines, the reverse of the conversion above.
    shape_.SetClipText(false);
    shape_.SetText(QStringLiteral("a\rb"));
    auto editor = Open(&shape_);
    EXPECT_FALSE(editor->CBClip->Checked());
    EXPECT_EQ(editor->MemoText->Lines()->Count(), 2);
    editor->CBClip->Click();
    EXPECT_TRUE(shape_.ClipText());
    editor->TBAngle->SetPosition(90);
    EXPECT_EQ(shape_.Angle(), 90);
    editor->RGFormat->SetItemIndex(1);
    editor->RGFormat->Click();
    EXPECT_EQ(int(shape_.TextFormat()), 1);
}

TEST_F(TextShapeEditor, TheMarginsAndFormatPagesAreMadeOnFirstVisit)
{
    auto editor = Open(&shape_);
    // Nothing is made for a page nobody visited; the handler makes the margins form at the first
    // visit and binds it to the shape's own margins.
    EXPECT_EQ(editor->MarginsForm, nullptr);
    editor->PageControl1->SetActivePage(editor->TabMargins);
    editor->PageControl1Change();
    ASSERT_NE(editor->MarginsForm, nullptr);
    EXPECT_EQ(editor->MarginsForm->Margins, shape_.Margins());
    editor->PageControl1->SetActivePage(editor->TabFormat);
    editor->PageControl1Change();
    ASSERT_NE(editor->ShapeForm, nullptr);
    // The embedded shape form edits the text shape itself, so both forms work on one object.
    EXPECT_EQ(editor->ShapeForm->TheShape, &shape_);
    EXPECT_GT(editor->PageFormat->PageCount(), 0) << "the shape pages moved into the text editor";
}

}  // namespace shapeeditortest

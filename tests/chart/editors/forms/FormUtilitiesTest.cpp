// The editor form utilities: embedding a form into a sheet or panel, file sizes, moving
// list items, the yes/no question and the form size memory.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/EditorsFixture.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace formutilitiestest {
using namespace duz;
using editortest::EditorsFixture;

// Exercises the free helper functions that the chart editors share, mostly by building real forms
// and controls in the test body, calling one helper and reading the resulting properties back.
// Tests that would open a dialog get their replies from the fixture's answers_: the reply is
// queued first, the helper runs, and the recorded request is then inspected. A reply has to be
// queued before the helper is called, and tables that reuse the recorder clear it between cases so
// that entry 0 belongs to the current case. The size tests go through the stored options instead,
// writing and reading integers under the same keys as the helpers.
class FormUtilities : public EditorsFixture {};

// The cases sit in pairs on both sides of a switch, and the last is the largest 32-bit value.
// Units are cut off, not rounded: 1073741823 / 1024 is just under 1048576 and gives 1048575 KB.
// Sizes under a megabyte stay in bytes, so kilobyte figures start at 1024.
TEST_F(FormUtilities, FileSizesSwitchUnitAtTheMegabyteAndTheGigabyte)
{
    const struct {
        std::uint32_t size;
        QString text;
    } cases[] = {
        {0, QStringLiteral("0 bytes")},
        {1048575, QStringLiteral("1048575 bytes")},
        {1048576, QStringLiteral("1024 KB")},
        {1073741823, QStringLiteral("1048575 KB")},
        {1073741824, QStringLiteral("1024 MB")},
        {4294967295u, QStringLiteral("4095 MB")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeToStr(c.size), c.text) << c.size;
}

// A small form whose OnShow counts and notes the edited object it found in its Tag.
class CountingForm : public ::TForm {
public:
    explicit CountingForm(::TComponent* Owner) : ::TForm(Owner)
    {
        // Tag is copied at the moment of showing, so a test can tell whether it was set before the
        // handler ran or only afterwards.
        OnShow = [this](::TObject*) {
            ++shows;
            tagAtShow = Tag();
        };
    }
    int shows = 0;
    std::intptr_t tagAtShow = 0;
};

TEST_F(FormUtilities, AddFormToCentresByClientHeightsButNeverBelowFourPixels)
{
    ::TForm host;
    auto* panel = MakeCtl<::TPanel>(&host, &host, "Panel", 0, 0, 300, 100);
    const struct {
        int formHeight;
        // The expected top is half the height left over, but at most 4. A height of 94 leaves 6 of
        // 100 and gives 3; 60 leaves 40, whose half of 20 is cut to 4. A form of 120 is taller
        // than the panel and also lands on 4 instead of -10.
        int top;
    } cases[] = {{120, 4}, {94, 3}, {100, 0}, {60, 4}};
    for (const auto& c : cases) {
        auto* form = new CountingForm(&host);
        form->SetClientHeight(c.formHeight);
        AddFormTo(form, panel, std::intptr_t(7));
        EXPECT_EQ(form->Top(), c.top) << c.formHeight;
        EXPECT_EQ(form->Left(), 4);
        EXPECT_EQ(form->Tag(), 7);
        EXPECT_EQ(form->Parent(), panel);
        EXPECT_EQ(form->BorderStyle(), ::bsNone);
        // Removed before the next round, so that each height is tried on an empty panel.
        delete form;
    }
}

TEST_F(FormUtilities, AnAlignedFormKeepsItsPlace)
{
    ::TForm host;
    auto* panel = MakeCtl<::TPanel>(&host, &host, "Panel", 0, 0, 300, 100);
    auto* form = new CountingForm(&host);
    // The alignment must be set before the call: it is what keeps the form at 0, 0 instead of the
    // left offset of 4 that an unaligned form gets.
    form->SetAlign(alClient);
    AddFormTo(form, panel);
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->Width(), panel->ClientWidth());
}

TEST_F(FormUtilities, AFormOnAHiddenSheetIsShownAndTheSheetStaysHidden)
{
    ::TForm host;
    auto* pages = MakeCtl<::TPageControl>(&host, &host, "Pages", 0, 0, 300, 200);
    auto* first = MakeCtl<::TTabSheet>(&host, pages, "First", 0, 0, 0, 0);
    auto* second = MakeCtl<::TTabSheet>(&host, pages, "Second", 0, 0, 0, 0);
    // The host has to be showing for the page control to have a front sheet; the two assertions
    // after this make sure the second sheet really is hidden before the form goes onto it.
    host.Show();
    ASSERT_EQ(pages->ActivePage(), first);
    ASSERT_FALSE(second->Visible());
    auto* form = new CountingForm(&host);
    AddFormTo(form, second, std::intptr_t(42));
    EXPECT_EQ(form->shows, 1);
    // The tag is already in place when OnShow fires, so a form's handler can rely on it to find
    // what it edits.
    EXPECT_EQ(form->tagAtShow, 42);
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(Screen->ActiveForm(), &host) << "an embedded form never becomes the active window";
    // Each time the sheet comes to the front the form shows again.
    pages->SelectPageByUser(second);
    EXPECT_EQ(form->shows, 2);
    // Going back to the first sheet adds nothing to the count; only the return to the second one
    // raises it from 2 to 3.
    pages->SelectPageByUser(first);
    pages->SelectPageByUser(second);
    EXPECT_EQ(form->shows, 3);
}

TEST_F(FormUtilities, AFormOfAnotherDensityIsScaledToItsHost)
{
    ::TForm host;
    host.SetPixelsPerInch(120);
    auto* panel = MakeCtl<::TPanel>(&host, &host, "Panel", 0, 0, 300, 200);
    auto* form = new CountingForm(&host);
    form->SetPixelsPerInch(96);
    form->SetBounds(0, 0, 200, 80);
    auto* label = MakeCtl<::TLabel>(form, form, "Label", 8, 16, 40, 13);
    AddFormTo(form, panel);
    // The factor is 120 / 96 = 1.25, applied to the form and to the controls on it: width 200
    // becomes 250, and the label moves from 8, 16 to 10, 20.
    EXPECT_EQ(form->PixelsPerInch(), 120);
    EXPECT_EQ(form->Width(), 250);
    EXPECT_EQ(label->Left(), 10);
    EXPECT_EQ(label->Top(), 20);
}

// A dialog is centred on its owner's form whenever it has an owner, also one that is no
// control (the toolkit then takes the main window); without an owner on the screen.
TEST_F(FormUtilities, ADialogWithAnOwnerIsCentredOnItsOwnersForm)
{
    ::TForm window;
    ::TComponent component(nullptr);
    const struct {
        ::TComponent* owner;
        ::TPosition position;
    } cases[] = {{&window, poOwnerFormCenter}, {&component, poOwnerFormCenter}, {nullptr, poScreenCenter}};
    for (const auto& c : cases) {
        std::unique_ptr<::TForm> form(DuzCreateForm<::TForm>(c.owner));
        // The unique_ptr deletes the form, so it is taken off its owner's list first; otherwise
        // both would hold it. The position checked next was set at creation and outlasts the
        // removal.
        if (c.owner)
            c.owner->RemoveComponent(form.get());
        EXPECT_EQ(form->Position(), c.position) << (c.owner == &window ? "window" : c.owner ? "component" : "none");
        EXPECT_EQ(form->BorderStyle(), ::bsSizeable);
    }
}

TEST_F(FormUtilities, MovingSelectedItemsKeepsTheirOrderAndObjects)
{
    ::TForm host;
    auto* from = MakeCtl<::TListBox>(&host, &host, "From", 0, 0, 100, 100);
    auto* to = MakeCtl<::TListBox>(&host, &host, "To", 0, 0, 100, 100);
    // Multiple selection comes first, since three items are to be selected at once.
    from->SetMultiSelect(true);
    ::TForm objects[5];
    for (int i = 0; i < 5; ++i)
        from->Items()->AddObject(QStringLiteral("Item %1").arg(i), &objects[i]);
    // Items 1 and 2 are neighbours on purpose: taking out item 1 shifts item 2 into its place,
    // where a plain forward walk would skip it.
    for (int i : {1, 2, 4})
        from->SetSelected(i, true);
    MoveList(from, to);
    ASSERT_EQ(to->Items()->Count(), 3);
    EXPECT_EQ(to->Items()->ToStringList(), (QStringList{"Item 1", "Item 2", "Item 4"}));
    EXPECT_EQ(to->Items()->Objects(2), &objects[4]);
    EXPECT_EQ(from->Items()->ToStringList(), (QStringList{"Item 0", "Item 3"}));
    EXPECT_FALSE(from->Selected(0));
    // Index 1 was selected before the move and now holds "Item 3", which must not inherit the
    // selection.
    EXPECT_FALSE(from->Selected(1)) << "the selection left with the moved items";

    MoveListAll(to->Items(), from->Items());
    EXPECT_EQ(to->Items()->Count(), 0);
    EXPECT_EQ(from->Items()->Count(), 5);
}

TEST_F(FormUtilities, DeletingAsksWithTheNameAndTakesOnlyYes)
{
    // The replies are used up in order: the first question gets Yes, the second No.
    answers_.messageAnswers = {mrYes, mrNo};
    EXPECT_TRUE(DuzYesNoDelete(QStringLiteral("Series1")));
    EXPECT_FALSE(DuzYesNoDelete(QStringLiteral("Series1")));
    ASSERT_EQ(answers_.messages().size(), 2u);
    EXPECT_EQ(answers_.messages()[0].text, QStringLiteral("Delete Series1 ?"));
    EXPECT_EQ(answers_.messages()[0].buttons, Dialogs::mbYesNo);
}

// The save dialog offers the registered formats of the picture's own class, all of them
// first; a picture is written only when the dialog is confirmed.
TEST_F(FormUtilities, SavingAPictureOffersTheFormatsOfItsClass)
{
    TBitmap bitmap(2, 2);
    TJPEGImage jpeg;
    TPngImage png;
    const struct {
        TGraphic* graphic;
        // The leading entry joins the patterns with semicolons and each extension then has an
        // entry of its own, so JPEG with two extensions yields three entries and the others two.
        QString filter;
    } cases[] = {
        {&bitmap, QStringLiteral("All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp")},
        {&jpeg, QStringLiteral("All (*.jpeg;*.jpg)|*.jpeg;*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
                               "JPEG Image File (*.jpg)|*.jpg")},
        {&png, QStringLiteral("All (*.png)|*.png|Portable Network Graphics (*.png)|*.png")},
    };
    for (const auto& c : cases) {
        answers_.asked.clear();
        answers_.fileAnswers = {Dialogs::FileAnswer{}};
        DuzSavePictureDialog(nullptr, c.graphic);
        ASSERT_EQ(answers_.asked.size(), 1u);
        const Dialogs::FileRequest& asked = answers_.asked[0].file;
        EXPECT_TRUE(asked.save);
        EXPECT_TRUE(asked.overwritePrompt);
        EXPECT_EQ(asked.filter, c.filter);
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.bmp"));
    Dialogs::FileAnswer yes;
    yes.accepted = true;
    yes.fileName = file;
    answers_.fileAnswers = {yes};
    DuzSavePictureDialog(nullptr, &bitmap);
    // QFileInfo reports size 0 for a missing file, so this one check covers both that the file
    // exists and that it has content.
    EXPECT_GT(QFileInfo(file).size(), 0);
}

TEST_F(FormUtilities, AQuestionOpensNearTheControlThatAsks)
{
    ::TForm form;
    auto* button = new ::TButton(&form);
    button->SetParent(&form);
    const struct {
        const char* name;
        ::TControl* owner;
        // Only mrYes counts as consent; closing the question arrives as mrCancel and must give
        // false just like No.
        int answer;
        bool yes;
    } cases[] = {
        {"no owner, Yes", nullptr, mrYes, true},
        {"no owner, No", nullptr, mrNo, false},
        {"an owner, Yes", button, mrYes, true},
        {"an owner, closed", button, mrCancel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers_.asked.clear();
        answers_.messageAnswers = {c.answer};
        EXPECT_EQ(DuzYesNo(QStringLiteral("Sure?"), c.owner), c.yes);
        ASSERT_EQ(answers_.messages().size(), 1u);
        const Dialogs::MessageRequest& asked = answers_.messages()[0];
        EXPECT_EQ(asked.type, Dialogs::mtConfirmation);
        EXPECT_EQ(asked.owner, c.owner);
        // The offset is checked only where there is a control to place the question by.
        if (c.owner) {
            EXPECT_EQ(asked.offset, QPoint(20, 30));
        }
    }
}

TEST_F(FormUtilities, AStoredSizeBelowAHundredIsRaised)
{
    // The key is the name given to the helper followed by Width or Height. The stored 40 is raised
    // to 100 while 333 is used as it is, and the form's position stays untouched.
    DuzSaveIntegerOption(QStringLiteral("GalleryWidth"), 40);
    DuzSaveIntegerOption(QStringLiteral("GalleryHeight"), 333);
    ::TForm form;
    form.SetBounds(10, 20, 500, 400);
    DuzLoadFormSize(&form, QStringLiteral("Gallery"));
    EXPECT_EQ(form.Width(), 100);
    EXPECT_EQ(form.Height(), 333);
    EXPECT_EQ(form.Left(), 10);
    ::TForm other;
    other.SetBounds(0, 0, 321, 123);
    DuzLoadFormSize(&other, QStringLiteral("Nothing"));
    EXPECT_EQ(other.Width(), 321) << "a missing value keeps the designed size";
    DuzSaveFormSize(&other, QStringLiteral("Other"));
    // The default of 0 differs from the saved width, so a value that was never written would fail
    // here.
    EXPECT_EQ(DuzReadIntegerOption(QStringLiteral("OtherWidth"), 0), 321);
}

TEST_F(FormUtilities, TheArrowGlyphsComeFromTheArtwork)
{
    TPicture up, down;
    DuzLoadArrowBitmaps(&up, &down);
    ASSERT_NE(up.Graphic(), nullptr);
    ASSERT_NE(down.Graphic(), nullptr);
    EXPECT_EQ(up.Width(), 16);
    const QImage u = up.Graphic()->ToImage(), d = down.Graphic()->ToImage();
    EXPECT_EQ(qGray(u.pixel(8, 5)), 0) << "the up arrow's point is at the top";
    // In a glyph of 16 rows, row 10 mirrors row 5 (15 - 5), so the down arrow has its black point
    // where the up arrow's would be if flipped.
    EXPECT_EQ(qGray(d.pixel(8, 10)), 0);
    EXPECT_NE(u, d);
}

}  // namespace formutilitiestest

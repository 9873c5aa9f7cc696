// The gradient editor headless: what its visibility and direction enable, the colour
// stops on the strip, the middle colour, the presets and Cancel.
#include "chart/canvas/DuzGradient.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/GradientEditor.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace gradienteditortest {
using namespace duz;
using editortest::EditorsFixture;

// Opens the gradient editor on a gradient and checks that its controls change the gradient
// directly, while Cancel brings the old values back. Colour stops are selected, dragged and added
// by calling the strip's mouse handlers in the order down, move, up, at points taken from the
// marker and strip rectangles. The selected stop's index is kept in the colour button's Tag, -1
// meaning none. The galleries fill their cells when their page is changed to. The button that
// shows a gradient as a swatch is tested partly on its own, by reading the pixels of its image.
class GradientEditor : public EditorsFixture {
protected:
    // The factory returns a plain pointer that the unique_ptr takes over. With onlyStart the
    // editor is limited to a single colour and hides the end button and the Same-as-End box.
    std::unique_ptr<TDuzGradientEditor> Open(TCustomDuzGradient* gradient, bool onlyStart = false)
    {
        std::unique_ptr<TDuzGradientEditor> editor(CreateGradientEditor(nullptr, gradient, onlyStart));
        editor->Show();
        return editor;
    }
    // The middle of a stop's marker below the strip.
    static std::pair<int, int> MarkerAt(TDuzGradientEditor* editor, int index)
    {
        // The index must be that of an existing stop. Markers move with their stops, so the tests
        // ask again after a stop was added or moved.
        const ::TRect r = editor->MarkerRect(index);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Declared before the gradient, whose handler increments it: members are built in this order
    // and destroyed in reverse, so the counter exists whenever the handler can run.
    int changes_ = 0;
    TDuzGradient gradient_{[this](duz::TObject*) { ++changes_; }};
};

TEST_F(GradientEditor, TheTrackBarsHaveTheirDesignedRangesAndSteps)
{
    TDuzGradient gradient;
    auto editor = Open(&gradient);
    const struct {
        const char* name;
        ::TTrackBar* bar;
        int min, max, frequency, lineSize;
    } cases[] = {
        {"stop transparency", editor->TrackTransp, 0, 100, 5, 10},
        {"balance", editor->TBBalance, 0, 100, 5, 1},
        {"radial x", editor->TrackBar1, -300, 300, 50, 1},
        {"radial y", editor->TrackBar2, -300, 300, 50, 1},
        {"angle", editor->TBAngle, 0, 360, 20, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bar->Min(), c.min) << c.name;
        EXPECT_EQ(c.bar->Max(), c.max) << c.name;
        EXPECT_EQ(c.bar->Frequency(), c.frequency) << c.name;
        EXPECT_EQ(c.bar->LineSize(), c.lineSize) << c.name;
    }
    // The direction list: a flat drop-down list of its ten lines.
    EXPECT_TRUE(editor->CBDirection->Flat());
    EXPECT_EQ(editor->CBDirection->Style(), csDropDownList);
    EXPECT_EQ(editor->CBDirection->DropDownCount(), 10);
    EXPECT_EQ(editor->CBDirection->Items()->Count(), 10);
    EXPECT_EQ(editor->CBDirection->Items()->Strings(9), QStringLiteral("Diagonal Down"));
}

TEST_F(GradientEditor, AnInvisibleGradientDisablesTheColoursUnlessSingleColour)
{
    // An invisible gradient disables the colours, except in the single-colour case, where they
    // stay enabled. The strip needs both a visible gradient and more than one colour.
    const struct {
        bool visible;
        bool onlyStart;
        bool enabled;
        bool strip;
    } cases[] = {{false, false, false, false}, {true, false, true, true}, {false, true, true, false}};
    for (const auto& c : cases) {
        TDuzGradient gradient;
        gradient.SetVisible(c.visible);
        auto editor = Open(&gradient, c.onlyStart);
        for (::TControl* control : std::initializer_list<::TControl*>{editor->CBDirection, editor->BStart,
                                                                     editor->BEnd, editor->BSwap, editor->Gallery})
            EXPECT_EQ(control->Enabled(), c.enabled) << qPrintable(control->Name()) << " visible " << c.visible;
        EXPECT_EQ(editor->Draw3D1->Visible(), c.strip);
        EXPECT_EQ(editor->BEnd->Visible(), !c.onlyStart);
        EXPECT_EQ(editor->CBSameAsEnd->Visible(), !c.onlyStart);
    }
    TDuzGradient gradient;
    auto editor = Open(&gradient);
    // A new gradient is invisible, so this click turns it on, and the controls follow without the
    // editor being opened again.
    editor->CBVisible->Click();
    EXPECT_TRUE(gradient.Visible());
    EXPECT_TRUE(editor->BStart->Enabled());
    EXPECT_TRUE(editor->Draw3D1->Visible());
}

// Binding fills the Same-as-End box and then enables the colours by the visibility, which
// has the last word on the start button; the box itself disables it while checked.
TEST_F(GradientEditor, TheStartButtonFollowsVisibilityOnBindingAndSameAsEndWhenClicked)
{
    // The first case is the telling one: the box is checked, yet the start button is enabled,
    // because the visibility is applied after the box was filled.
    const struct {
        bool visible;
        bool startIsEnd;
        bool enabled;
    } cases[] = {{true, true, true}, {false, false, false}, {true, false, true}};
    for (const auto& c : cases) {
        TDuzGradient gradient;
        gradient.SetVisible(c.visible);
        gradient.SetStartIsEnd(c.startIsEnd);
        auto editor = Open(&gradient);
        EXPECT_EQ(editor->CBSameAsEnd->Checked(), c.startIsEnd);
        EXPECT_EQ(editor->BStart->Enabled(), c.enabled) << c.visible << c.startIsEnd;
    }
    gradient_.SetVisible(true);
    auto editor = Open(&gradient_);
    editor->CBSameAsEnd->Click();
    EXPECT_TRUE(gradient_.StartIsEnd());
    EXPECT_FALSE(editor->BStart->Enabled());
    editor->CBSameAsEnd->Click();
    EXPECT_TRUE(editor->BStart->Enabled());
}

TEST_F(GradientEditor, RadialOffsetsOnlyForRadialAndNoMiddleForCentredDirections)
{
    gradient_.SetVisible(true);
    auto editor = Open(&gradient_);
    const struct {
        TGradientDirection direction;
        bool radial;
        bool middle;
    } cases[] = {
        {gdTopBottom, false, true}, {gdRadial, true, false}, {gdFromCenter, false, false},
        {gdFromTopLeft, false, false}, {gdLeftRight, false, true},
    };
    for (const auto& c : cases) {
        // The list has its lines in the order of the enumeration, so the direction's value serves
        // as the line number.
        editor->CBDirection->SelectByUser(int(c.direction));
        EXPECT_EQ(gradient_.Direction(), c.direction);
        EXPECT_EQ(editor->TrackBar1->Enabled(), c.radial) << int(c.direction);
        EXPECT_EQ(editor->TrackBar2->Enabled(), c.radial) << int(c.direction);
        EXPECT_EQ(editor->BMid->Enabled(), c.middle) << int(c.direction);
        EXPECT_EQ(TDuzGradientEditor::IsRectGradient(int(c.direction)),
                  c.direction == gdTopBottom || c.direction == gdLeftRight);
    }
}

TEST_F(GradientEditor, OfThreeStopsOnlyTheMiddleOneCanBeDeleted)
{
    gradient_.SetVisible(true);
    // A middle colour is a stop of its own, so the gradient now has three: start, middle and end.
    gradient_.SetMidColor(0x00FF00);
    auto editor = Open(&gradient_);
    ASSERT_EQ(gradient_.Colors()->Count(), 3);
    for (int i : {0, 2}) {
        // Selects the stop with this index, as a press on its marker would, and updates the
        // buttons that act on it.
        editor->CheckButtonColor(i);
        EXPECT_FALSE(editor->BDeleteColor->Visible()) << i;
    }
    editor->CheckButtonColor(1);
    EXPECT_TRUE(editor->BDeleteColor->Visible());
    EXPECT_TRUE(editor->BColor->Visible());
    editor->BDeleteColor->Click();
    EXPECT_EQ(gradient_.Colors()->Count(), 2);
    // With two stops left there is no middle one, and the gradient reports that as clNone.
    EXPECT_EQ(gradient_.MidColor(), clNone);
    EXPECT_FALSE(editor->BColor->Visible()) << "no stop selected after a deletion";

    gradient_.SetMidColor(0x00FF00);
    // The fourth stop is added behind the editor's back, straight on the gradient. The next
    // selection has to count the stops afresh to offer the deletion of an outer one.
    gradient_.Colors()->Add(0.75, 0x0000FF, 0);
    ASSERT_EQ(gradient_.Colors()->Count(), 4);
    editor->CheckButtonColor(0);
    EXPECT_TRUE(editor->BDeleteColor->Visible()) << "with four stops any one goes";
    editor->BDeleteColor->Click();
    EXPECT_EQ(gradient_.Colors()->Count(), 3);
}

TEST_F(GradientEditor, TheDeleteButtonIsABoldRedMinus)
{
    auto editor = Open(&gradient_);
    EXPECT_EQ(editor->BDeleteColor->Caption(), QStringLiteral("-"));
    EXPECT_EQ(editor->BDeleteColor->Font().Color, clRed);
    EXPECT_EQ(editor->BDeleteColor->Font().Style, ::fsBold);
}

TEST_F(GradientEditor, StopsAreSelectedDraggedAndAddedOnTheStrip)
{
    gradient_.SetVisible(true);
    gradient_.SetMidColor(0x00FF00);
    auto editor = Open(&gradient_);
    const ::TRect strip = editor->StripRect();
    // The strip is at most 334 pixels wide and gives way in a narrow box, leaving 24 pixels of its
    // width free.
    EXPECT_EQ(strip.Width(), std::min(334, editor->Draw3D1->Width() - 24));

    // The first and the last stop stay where they are.
    for (int index : {0, 2}) {
        const auto [x, y] = MarkerAt(editor.get(), index);
        // The press alone starts the drag, also for an outer stop. It is the move that must leave
        // offsets 0 and 1 untouched.
        editor->StripMouseDown(x, y);
        EXPECT_EQ(editor->IDragging, index);
        editor->StripMouseMove(strip.Left + strip.Width() / 3, y);
        editor->StripMouseUp(strip.Left + strip.Width() / 3, y);
        EXPECT_DOUBLE_EQ(gradient_.Colors()->Item(index)->Offset(), index == 0 ? 0.0 : 1.0);
    }
    // The middle one follows the mouse.
    const auto [x, y] = MarkerAt(editor.get(), 1);
    editor->StripMouseDown(x, y);
    EXPECT_EQ(editor->BColor->Tag(), 1);
    editor->StripMouseMove(strip.Left + strip.Width() / 4, y);
    editor->StripMouseUp(strip.Left + strip.Width() / 4, y);
    // A tolerance is needed since the mouse moves in whole pixels: on a strip of 334, a quarter is
    // pixel 83, which is an offset of about 0.2485.
    EXPECT_NEAR(gradient_.Colors()->Item(1)->Offset(), 0.25, 0.01);
    EXPECT_EQ(gradient_.Colors()->Count(), 3) << "ending a drag adds no stop";

    // A click on the strip itself adds a green stop there and selects it.
    editor->StripMouseDown(strip.Left + strip.Width() / 2, strip.Top + 5);
    editor->StripMouseUp(strip.Left + strip.Width() / 2, strip.Top + 5);
    ASSERT_EQ(gradient_.Colors()->Count(), 4);
    // Stops are ordered by offset. The new one at 0.5 falls between those at 0.25 and 1, so it
    // gets index 2 and the last stop moves on to index 3.
    EXPECT_EQ(gradient_.Colors()->Item(2)->Color(), 0x008000);
    EXPECT_NEAR(gradient_.Colors()->Item(2)->Offset(), 0.5, 0.01);
    EXPECT_EQ(editor->BColor->Tag(), 2);
    // The transparency bar works on the selected stop, which is the one just added.
    editor->TrackTransp->SetPosition(40);
    EXPECT_EQ(gradient_.Colors()->Item(2)->Transparency(), 40);
    EXPECT_EQ(editor->LColorTransp->Caption(), QStringLiteral("40 %"));

    // The hand shows over a marker only; a press away from the markers drops the selection.
    const auto [mx, my] = MarkerAt(editor.get(), 2);
    editor->StripMouseMove(mx, my);
    EXPECT_EQ(editor->Draw3D1->Cursor(), crHandPoint);
    // Twenty pixels below the strip lies outside both the strip and the markers, so the cursor
    // falls back to the default and a press there selects nothing.
    editor->StripMouseMove(strip.Left + 2, strip.Bottom + 20);
    EXPECT_EQ(editor->Draw3D1->Cursor(), crDefault);
    editor->StripMouseDown(strip.Left + 2, strip.Bottom + 20);
    editor->StripMouseUp(strip.Left + 2, strip.Bottom + 20);
    EXPECT_EQ(editor->BColor->Tag(), -1);
    EXPECT_FALSE(editor->BColor->Visible());
    EXPECT_FALSE(editor->BDeleteColor->Visible());
    EXPECT_EQ(gradient_.Colors()->Count(), 4) << "nothing added outside the strip";
}

// The strip is a control of its own over the box with the markers: a press on it keeps
// the selected stop and adds a stop where the button comes up, also off the strip; a press
// beside it adds none wherever it ends. The strip shows a cross, also while pressed.
TEST_F(GradientEditor, AStopIsAddedByAPressThatBeganOnTheStrip)
{
    gradient_.SetVisible(true);
    gradient_.SetMidColor(0x00FF00);
    auto editor = Open(&gradient_);
    const ::TRect strip = editor->StripRect();
    const int x = strip.Left + strip.Width() / 4, inside = strip.Top + 5, below = strip.Bottom + 20;
    // What decides is where the button goes down, not where it comes up: the second case ends
    // below the strip and still adds a stop, the third ends on it and adds none.
    const struct {
        int downY, upY;
        bool added;
    } cases[] = {{inside, inside, true}, {inside, below, true}, {below, inside, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed " << (c.downY == inside ? "on" : "beside") << " the strip, released "
                                        << (c.upY == inside ? "on" : "beside") << " it");
        // Selects the stop at index 1 first, so that a press on the strip has a selection to keep.
        // Pressing and releasing on a marker adds nothing.
        const auto [mx, my] = MarkerAt(editor.get(), 1);
        editor->StripMouseDown(mx, my);
        editor->StripMouseUp(mx, my);
        ASSERT_EQ(editor->BColor->Tag(), 1);
        // Counted anew in each pass, because the stops added by earlier passes stay in the
        // gradient.
        const int count = gradient_.Colors()->Count();
        editor->StripMouseDown(x, c.downY);
        if (c.downY == inside)
            EXPECT_EQ(editor->BColor->Tag(), 1) << "a press on the strip keeps the selection";
        editor->StripMouseMove(x, c.upY);
        // While the button is held the strip keeps its cross, even with the mouse already below
        // it.
        if (c.downY == inside)
            EXPECT_EQ(editor->Draw3D1->Cursor(), crCross);
        editor->StripMouseUp(x, c.upY);
        ASSERT_EQ(gradient_.Colors()->Count(), count + (c.added ? 1 : 0));
        if (c.added) {
            // The new stop is looked up through the Tag, since adding selects it. Its offset comes
            // from the horizontal position alone, x being a quarter of the width.
            EXPECT_NEAR(gradient_.Colors()->Item(int(editor->BColor->Tag()))->Offset(), 0.25, 0.01);
            EXPECT_EQ(gradient_.Colors()->Item(int(editor->BColor->Tag()))->Color(), 0x008000);
        }
    }
    editor->StripMouseMove(x, below);
    EXPECT_EQ(editor->Draw3D1->Cursor(), crDefault);
    editor->StripMouseMove(x, inside);
    EXPECT_EQ(editor->Draw3D1->Cursor(), crCross) << "the strip's cursor";
}

// Below the strip each stop has an outline only, red for the selected stop.
TEST_F(GradientEditor, StopMarkersAreOutlinedRedWhenSelected)
{
    gradient_.SetVisible(true);
    // Both stops are green, so a red pixel can come from the selection's outline and not from a
    // stop's own colour.
    gradient_.SetStartColor(0x00FF00);
    gradient_.SetEndColor(0x00FF00);
    auto editor = Open(&gradient_);
    editor->CheckButtonColor(1);
    QImage picture(editor->Draw3D1->Width(), editor->Draw3D1->Height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the pixels are
        // read.
        QPainter painter(&picture);
        editor->Draw3D1->OnPaint(nullptr, &painter);
    }
    const struct {
        int stop;
        QRgb outline;
    } cases[] = {{0, qRgb(0, 0, 0)}, {1, qRgb(0xFF, 0, 0)}};
    for (const auto& c : cases) {
        const ::TRect m = editor->MarkerRect(c.stop);
        // An end marker may reach beyond the box, so the column to probe is kept within the
        // picture.
        const int x = std::clamp(m.Left + 3, 0, picture.width() - 1);
        // The top row of a marker belongs to its outline, and three rows further down the white
        // ground must still show. The mask drops the alpha byte, which does not matter here.
        EXPECT_EQ(picture.pixel(x, m.Top) & 0xFFFFFF, c.outline & 0xFFFFFF) << "stop " << c.stop;
        EXPECT_EQ(picture.pixel(x, m.Top + 3) & 0xFFFFFF, 0xFFFFFFu) << "stop " << c.stop << " is filled";
    }
}

TEST_F(GradientEditor, UncheckingNoMiddleGivesAWhiteMiddle)
{
    gradient_.SetVisible(true);
    gradient_.SetMidColor(clNone);
    auto editor = Open(&gradient_);
    EXPECT_TRUE(editor->CBMid->Checked());
    // The box says "no middle", so unchecking it has to supply a colour, white; checking it again
    // takes the middle away.
    editor->CBMid->Click();
    EXPECT_EQ(gradient_.MidColor(), 0xFFFFFF);
    editor->CBMid->Click();
    EXPECT_EQ(gradient_.MidColor(), clNone);
}

TEST_F(GradientEditor, SwapPresetsAndTheDirectionsGallery)
{
    gradient_.SetVisible(true);
    gradient_.SetStartColor(0x111111);
    gradient_.SetEndColor(0x222222);
    auto editor = Open(&gradient_);
    editor->BSwap->Click();
    EXPECT_EQ(gradient_.StartColor(), 0x222222);
    EXPECT_EQ(gradient_.EndColor(), 0x111111);

    editor->PageControl1->SetActivePage(editor->TabGallery);
    // The page's change handler is called explicitly after the page is set from code, since it is
    // what fills the gallery; without it there might be no cells to count.
    editor->PageControl1Change();
    ASSERT_EQ(editor->Gallery->ChartCount(), 18);
    EXPECT_EQ(editor->Gallery->NumCols(), 4);
    // Sixteen of the eighteen presets fit into the visible grid, so the last two lie beyond it.
    EXPECT_EQ(editor->Gallery->NumRows(), 4) << "four rows of four, not as many as the presets need";
    EXPECT_EQ(editor->Directions->NumCols(), 5);
    int told = 0;
    editor->OnChangedGradient = [&](::TObject*) { ++told; };
    editor->Gallery->SelectChart(editor->Gallery->GetChart(3));
    // A preset sets colours, balance and direction in one go, yet listeners must hear of a single
    // change.
    EXPECT_EQ(told, 1) << "a preset tells its change once";
    EXPECT_EQ(gradient_.StartColor(), 0x000000);
    EXPECT_EQ(gradient_.MidColor(), 0xFF8080);
    EXPECT_EQ(gradient_.Balance(), 74);
    EXPECT_EQ(gradient_.Direction(), gdBottomTop);
    EXPECT_EQ(editor->TBBalance->Position(), 74);

    editor->PageControl1->SetActivePage(editor->TabDirections);
    editor->PageControl1Change();
    ASSERT_EQ(editor->Directions->ChartCount(), 10);
    // The cell's index is the direction's value, and the selected one is the direction the preset
    // has just set.
    EXPECT_EQ(editor->Directions->SelectedChart(), editor->Directions->GetChart(int(gdBottomTop)));
    editor->Directions->SelectChart(editor->Directions->GetChart(int(gdLeftRight)));
    EXPECT_EQ(gradient_.Direction(), gdLeftRight);
    EXPECT_EQ(editor->CBDirection->ItemIndex(), int(gdLeftRight));
    EXPECT_EQ(gradient_.StartColor(), 0x000000) << "choosing a direction keeps the colours";

    TDuzGradient untouched;
    untouched.SetStartColor(0x123456);
    // Presets are numbered from 0 to 17, so 18 is the first number past the end and must leave the
    // gradient alone.
    TDuzGradientEditor::DefaultGradient(&untouched, true, 18);
    EXPECT_EQ(untouched.StartColor(), 0x123456) << "no preset past the last";
}

// Both galleries draw flat cells although their panels are 3D, while a cell added to
// any other panel still takes the panel's setting.
TEST_F(GradientEditor, GalleryCellsAreFlatWithTheirMargins)
{
    gradient_.SetVisible(true);
    auto editor = Open(&gradient_);
    ASSERT_TRUE(editor->Gallery->View3D());
    ASSERT_TRUE(editor->Directions->View3D());
    for (auto [page, panel] : {std::pair{editor->TabGallery, editor->Gallery},
                               std::pair{editor->TabDirections, editor->Directions}}) {
        // The cells of a page are made when it is changed to, so each page is activated before its
        // panel is looked at.
        editor->PageControl1->SetActivePage(page);
        editor->PageControl1Change();
        ASSERT_GT(panel->ChartCount(), 0) << panel->Name().toStdString();
        for (int i = 0; i < panel->ChartCount(); ++i) {
            SCOPED_TRACE(panel->Name().toStdString() + " cell " + std::to_string(i));
            TGalleryChart* cell = panel->GetChart(i);
            EXPECT_FALSE(cell->View3D());
            EXPECT_FALSE(cell->Axes().Visible());
            EXPECT_TRUE(cell->Title()->Lines().isEmpty());
            EXPECT_EQ(cell->MarginLeft(), 16);
            EXPECT_EQ(cell->MarginTop(), 22);
            EXPECT_EQ(cell->MarginRight(), 16);
            EXPECT_EQ(cell->MarginBottom(), 22);
        }
    }
    // Selecting a cell leaves it flat.
    editor->Directions->SelectChart(editor->Directions->GetChart(int(gdRadial)));
    EXPECT_FALSE(editor->Directions->GetChart(int(gdRadial))->View3D());

    TChartGalleryPanel other(nullptr);
    auto plain = std::make_unique<TGalleryChart>();
    plain->SetView3D(false);
    // The cell was flat when handed over, and the panel's 3D setting overrides that. FinishAdd
    // takes ownership of the cell and returns it for the check.
    EXPECT_TRUE(other.FinishAdd(std::move(plain), false)->View3D());
}

TEST_F(GradientEditor, CancelWithoutChangesFiresNothing)
{
    gradient_.SetVisible(true);
    auto editor = Open(&gradient_);
    // Making the gradient visible has already raised the counter, so it starts from zero for the
    // Cancel.
    changes_ = 0;
    int told = 0;
    editor->OnChangedGradient = [&](::TObject*) { ++told; };
    editor->BCancel->Click();
    EXPECT_EQ(editor->ModalResult(), mrCancel);
    // Cancel must notice that nothing was edited: writing the old values back regardless could
    // tell a change that never took place.
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(told, 0);
}

TEST_F(GradientEditor, CancelRestoresEveryChange)
{
    // Each case makes one kind of edit, and afterwards the same full set of properties is
    // compared. An edit that also touches another property is thereby caught if Cancel restores
    // just the obvious one.
    const struct {
        const char* what;
        std::function<void(TDuzGradientEditor*)> change;
    } cases[] = {
        {"same as end", [](TDuzGradientEditor* e) { e->CBSameAsEnd->Click(); }},
        {"sub-gradient visible", [](TDuzGradientEditor* e) { e->CBSubVisible->Click(); }},
        {"sub-gradient transparency", [](TDuzGradientEditor* e) { e->SBTransp->SetPosition(60); }},
        {"balance", [](TDuzGradientEditor* e) { e->TBBalance->SetPosition(20); }},
        {"direction", [](TDuzGradientEditor* e) { e->CBDirection->SelectByUser(int(gdRadial)); }},
        {"radial", [](TDuzGradientEditor* e) { e->TrackBar1->SetPosition(30); }},
        {"swap", [](TDuzGradientEditor* e) { e->BSwap->Click(); }},
        {"visible", [](TDuzGradientEditor* e) { e->CBVisible->Click(); }},
    };
    for (const auto& c : cases) {
        TDuzGradient gradient;
        gradient.SetVisible(true);
        gradient.SetStartColor(0x0000AA);
        gradient.SetEndColor(0x00AA00);
        gradient.SetBalance(50);
        // Read from the new gradient and not assumed, so the test holds whatever the sub-gradient
        // starts with.
        const int subTransparency = gradient.SubGradient()->Transparency();
        auto editor = Open(&gradient);
        c.change(editor.get());
        // Each edit has to raise this flag, which tells a Cancel after changes from one without.
        EXPECT_TRUE(editor->IModified) << c.what;
        editor->BCancel->Click();
        EXPECT_TRUE(gradient.Visible()) << c.what;
        EXPECT_FALSE(gradient.StartIsEnd()) << c.what;
        // In the "swap" case the start is 0x00AA00 before the Cancel and has to become 0x0000AA
        // again, with the end the other way round.
        EXPECT_EQ(gradient.StartColor(), 0x0000AA) << c.what;
        EXPECT_EQ(gradient.EndColor(), 0x00AA00) << c.what;
        EXPECT_EQ(gradient.Balance(), 50) << c.what;
        EXPECT_EQ(gradient.Direction(), gdTopBottom) << c.what;
        EXPECT_EQ(gradient.RadialX(), 0) << c.what;
        EXPECT_FALSE(gradient.SubGradient()->Visible()) << c.what;
        EXPECT_EQ(gradient.SubGradient()->Transparency(), subTransparency) << c.what;
    }
}

// The button's swatch is the gradient as the chart paints it, whatever its direction or
// sub-gradient; red is the start colour, blue the end colour.
TEST_F(GradientEditor, TheButtonSwatchIsTheGradientAsDrawn)
{
    // The probed points lie near the ends of the gradient, not exactly on them, so one channel
    // merely has to lead by more than 60. The pixel must also be opaque.
    const auto reddish = [](QRgb c) { return qAlpha(c) == 255 && qRed(c) > qBlue(c) + 60; };
    const auto bluish = [](QRgb c) { return qAlpha(c) == 255 && qBlue(c) > qRed(c) + 60; };
    const int w = 60, h = 20;  // the swatch of an 80 x 40 button without caption
    const struct {
        const char* what;
        std::function<void(TDuzGradient&)> setup;
        // Points where the start and the end colour are expected. They keep one pixel away from
        // the edge, because the edge itself is the outline.
        QPoint startLike, endLike;
    } cases[] = {
        {"radial", [](TDuzGradient& g) { g.SetDirection(gdRadial); }, {w / 2, h / 2}, {1, 1}},
        {"diagonal up", [](TDuzGradient& g) { g.SetDirection(gdDiagonalUp); }, {1, h - 2}, {w - 2, 1}},
        {"diagonal down", [](TDuzGradient& g) { g.SetDirection(gdDiagonalDown); }, {1, 1}, {w - 2, h - 2}},
        {"opaque sub-gradient over a red one",
         [](TDuzGradient& g) {
             // The main gradient becomes red at both ends, so blue can come from the sub-gradient
             // alone, which at transparency 0 covers it fully. Under gdLeftRight the start colour
             // is expected at the right side.
             g.SetEndColor(0x0000FF);
             g.SubGradient()->SetVisible(true);
             g.SubGradient()->SetTransparency(0);
             g.SubGradient()->SetDirection(gdLeftRight);
             g.SubGradient()->SetStartColor(0x0000FF);
             g.SubGradient()->SetEndColor(0xFF0000);
         },
         {w - 2, h / 2}, {1, h / 2}},
    };
    for (const auto& c : cases) {
        TDuzGradient g;
        g.SetVisible(true);
        // These colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue, the
        // reverse of the order in qRgb.
        g.SetStartColor(0x0000FF);
        g.SetEndColor(0xFF0000);
        c.setup(g);
        TButtonGradient button;
        // The button gets its size before the gradient is linked, as the swatch is drawn to fit:
        // 80 x 40 leaves 60 x 20.
        button.SetBounds(0, 0, 80, 40);
        button.LinkGradient(&g);
        ASSERT_TRUE(button.GlyphImage()) << c.what;
        const QImage& swatch = *button.GlyphImage();
        ASSERT_EQ(swatch.size(), QSize(w, h)) << c.what;
        EXPECT_TRUE(reddish(swatch.pixel(c.startLike))) << c.what << std::hex << " " << swatch.pixel(c.startLike);
        EXPECT_TRUE(bluish(swatch.pixel(c.endLike))) << c.what << std::hex << " " << swatch.pixel(c.endLike);
        // Outlined black while the gradient is visible.
        EXPECT_EQ(swatch.pixel(0, 0), qRgb(0, 0, 0)) << c.what;
        EXPECT_EQ(swatch.pixel(w - 1, h - 1), qRgb(0, 0, 0)) << c.what;
    }
}

TEST_F(GradientEditor, TheButtonSwatchOnlyWhenEnabledAndLinked)
{
    // Counts the pixels that are not fully transparent; a button without any image counts as zero,
    // so "no image" and "empty image" pass alike.
    const auto painted = [](const TButtonGradient& b) {
        if (!b.GlyphImage())
            return 0;
        int n = 0;
        for (int y = 0; y < b.GlyphImage()->height(); ++y)
            for (int x = 0; x < b.GlyphImage()->width(); ++x)
                n += qAlpha(b.GlyphImage()->pixel(x, y)) != 0;
        return n;
    };
    TDuzGradient g;
    g.SetVisible(true);
    g.SetDirection(gdRadial);
    TButtonGradient button;
    button.SetBounds(0, 0, 80, 40);
    EXPECT_EQ(painted(button), 0) << "unlinked";
    button.LinkGradient(&g);
    // A visible gradient covers the whole swatch, 1200 pixels, outline included.
    EXPECT_EQ(painted(button), 60 * 20) << "linked";
    button.SetEnabled(false);
    EXPECT_EQ(painted(button), 0) << "disabled";
    button.SetEnabled(true);
    // A hidden gradient leaves the swatch empty inside a grey outline.
    g.SetVisible(false);
    // Linked again after the gradient was hidden, so that the swatch is drawn from its new state.
    button.LinkGradient(&g);
    ASSERT_TRUE(button.GlyphImage());
    const QImage& swatch = *button.GlyphImage();
    EXPECT_EQ(swatch.pixel(0, 0), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(swatch.pixel(59, 19), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(qAlpha(swatch.pixel(30, 10)), 0);
    // The outline alone: two full rows of 60 and two columns over the 18 rows between them, 156
    // pixels, with the corners counted once.
    EXPECT_EQ(painted(button), 2 * 60 + 2 * 18);
}

TEST_F(GradientEditor, TheSubGradientSwatchFollowsItsVisibleBox)
{
    gradient_.SetVisible(true);
    auto editor = Open(&gradient_);
    ASSERT_TRUE(editor->BSubEdit->GlyphImage());
    // The corner pixel belongs to the outline and tells the state: grey for a hidden gradient,
    // black for a visible one. The main gradient is visible here, so the grey comes from the
    // sub-gradient's own setting.
    EXPECT_EQ(editor->BSubEdit->GlyphImage()->pixel(0, 0), qRgb(0x80, 0x80, 0x80));
    editor->CBSubVisible->Click();
    ASSERT_TRUE(gradient_.SubGradient()->Visible());
    EXPECT_EQ(editor->BSubEdit->GlyphImage()->pixel(0, 0), qRgb(0, 0, 0));
    editor->CBSubVisible->Click();
    EXPECT_EQ(editor->BSubEdit->GlyphImage()->pixel(0, 0), qRgb(0x80, 0x80, 0x80));
}

}  // namespace gradienteditortest

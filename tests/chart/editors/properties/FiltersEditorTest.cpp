// The filters gallery and the filters editor: readable names, the proportional preview,
// channel counts and the histogram, deleting and moving filters, the option controls the
// form creator makes, and the gallery's pages.
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/Filters.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <algorithm>

namespace filterseditortest {
using namespace duz;
using editortest::EditorsFixture;

// Opens the filters editor on a bitmap and a list of filters, works its buttons, boxes and bars as
// a user would, and checks what reaches the list and the filters. Most tests fill filters_ first,
// then call Open, which hands picture and list to the editor before showing it. From there the
// editor selects a filter, its form creator makes option controls for that filter's properties,
// and a change of a control writes the filter. Picture and list are declared ahead of the editor,
// so they outlive it. The gallery is tested alone and also as the modal step behind the Add
// button.
class FiltersEditor : public EditorsFixture {
protected:
    // Picture and list are set before Show, because showing already selects a filter and builds
    // its options. The picture may be null, which leaves the Preview combo disabled. The caller
    // keeps both objects alive for as long as the returned editor.
    std::unique_ptr<TFiltersEditor> Open(TGraphic* picture, TFilterItems* filters)
    {
        auto editor = std::make_unique<TFiltersEditor>();
        editor->Picture = picture;
        editor->FilterItems = filters;
        editor->Show();
        return editor;
    }
    TFilterItems filters_{nullptr};
    TBitmap picture_{8, 4};
};

TEST_F(FiltersEditor, IdentifiersBecomeReadable)
{
    // The pairs agree with a simple rule: a lower-case prefix before the first capital is dropped,
    // and a space goes before later capitals except one that ends the name. So "cmLumA" loses "cm"
    // and stays "LumA", and "fmRGB" becomes "R GB". A name without capitals is kept whole, not
    // taken for one long prefix.
    const struct {
        const char* identifier;
        const char* readable;
    } cases[] = {
        {"gdTopBottom", "Top Bottom"}, {"psDashDotDot", "Dash Dot Dot"}, {"cmLumA", "LumA"},
        {"Plain", "Plain"},            {"lowercase", "lowercase"},       {"fmRGB", "R GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetReadableEnum(QString::fromLatin1(c.identifier)), QString::fromLatin1(c.readable)) << c.identifier;
}

TEST_F(FiltersEditor, TheProportionalPreviewFitsThePictureIntoThePanel)
{
    // The smaller of the two scales wins and the result starts at the corner, not centred. 200 x
    // 100 in 300 x 300 gives min(1.5, 3) = 1.5, hence 300 x 150; 300 x 300 in 200 x 100 is limited
    // by the height to 100 x 100. A picture of zero width gives an empty rectangle instead of a
    // division by zero.
    const struct {
        int w, h, W, H;
        duz::TRect expected;
    } cases[] = {
        {200, 100, 300, 300, {0, 0, 300, 150}},
        {100, 200, 300, 300, {0, 0, 150, 300}},
        {300, 300, 200, 100, {0, 0, 100, 100}},
        {0, 10, 300, 300, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFiltersEditor::BestFit(c.w, c.h, c.W, c.H), c.expected) << c.w << "x" << c.h;
}

TEST_F(FiltersEditor, ChannelCountsCountEveryPixelOnce)
{
    TBitmap bitmap(2, 2);
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    // The last two pixels are half and fully transparent, yet their colour bytes must count
    // unscaled like those of opaque pixels. That is why red 0 and green 10 are both expected
    // twice.
    image.setPixel(0, 1, qRgba(0, 10, 20, 128));
    image.setPixel(1, 1, qRgba(0, 10, 30, 0));
    bitmap.SetImage(image);
    TChannelCounts counts;
    DuzChannelCounts(&bitmap, counts);
    // The first index is the channel (red, green, blue, alpha), the second the byte value. Red has
    // two pixels at 255 and two at 0, which accounts for the four pixels.
    EXPECT_EQ(counts[0][255], 2);
    EXPECT_EQ(counts[0][0], 2);
    EXPECT_EQ(counts[1][10], 2);
    EXPECT_EQ(counts[2][20], 1);
    EXPECT_EQ(counts[2][30], 1);
    EXPECT_EQ(counts[3][255], 0) << "no alpha byte below 32 bits per pixel";
    // Only the pixel format changes here. The alpha channel is now counted, and it reads 255 four
    // times although the source image had alphas of 128 and 0.
    bitmap.SetPixelFormat(pf32bit);
    DuzChannelCounts(&bitmap, counts);
    EXPECT_EQ(counts[3][255], 4) << "bitmaps hold opaque pixels";
    // The counts still hold the previous result, with red 255 counted twice, so a zero afterwards
    // shows that a null bitmap clears them and does not leave them as they were.
    DuzChannelCounts(nullptr, counts);
    EXPECT_EQ(counts[0][255], 0);
}

TEST_F(FiltersEditor, TheAlphaSeriesShowsOnlyForThirtyTwoBitPictures)
{
    const struct {
        TPixelFormat format;
        bool alpha;
    } cases[] = {{pf24bit, false}, {pf32bit, true}};
    // The histogram is the filtered picture's: with a filter in the list.
    filters_.Add(TInvertFilter::StaticClassInfo());
    for (const auto& c : cases) {
        // Declared before the editor so that it is destroyed after it; the editor holds a pointer
        // to it.
        TBitmap picture(4, 4);
        picture.SetPixelFormat(c.format);
        auto editor = Open(&picture, &filters_);
        editor->CalcHistogram();
        EXPECT_EQ(editor->Chart1->Series(3)->Active(), c.alpha) << int(c.format);
        // One point for each possible byte value, 0 to 255, whatever the picture's size.
        EXPECT_EQ(editor->Chart1->Series(0)->Count(), 256);
        EXPECT_TRUE(editor->HistogramReady);
    }
}

TEST_F(FiltersEditor, DeletingTheOnlyFilterHidesTheOptionsAndDisablesTheButtons)
{
    filters_.Add(TGrayScaleFilter::StaticClassInfo());
    auto editor = Open(&picture_, &filters_);
    // The state before the deletion is checked too, so that the expectations below prove a change
    // and not a state the editor was in from the start.
    EXPECT_TRUE(editor->PageProps->Visible());
    EXPECT_TRUE(editor->BDelete->Enabled());
    editor->BDelete->Click();
    EXPECT_EQ(filters_.Count(), 0);
    EXPECT_EQ(editor->Filters->Items()->Count(), 0);
    EXPECT_FALSE(editor->PageProps->Visible());
    EXPECT_FALSE(editor->BDelete->Enabled());
    EXPECT_FALSE(editor->BMoveUp->Enabled());
    EXPECT_FALSE(editor->BMoveDown->Enabled());
}

// Deleting one of several filters binds the option controls to the filter now selected,
// never to the freed one.
TEST_F(FiltersEditor, DeletingAFilterBindsTheOptionsToTheNextOne)
{
    filters_.Add(TBrightnessFilter::StaticClassInfo());
    // The second filter is kept by address, because after the deletion it moves from index 1 to
    // index 0 and an index alone could not tell which of the two is left.
    TDuzFilter* second = filters_.Add(TInvertFilter::StaticClassInfo());
    auto editor = Open(&picture_, &filters_);
    // Opening selected the first filter, so this removes the brightness filter.
    editor->BDelete->Click();
    ASSERT_EQ(filters_.Count(), 1);
    EXPECT_EQ(editor->Filters->ItemIndex(), 0);
    EXPECT_EQ(editor->Creator->Instance, second);
    EXPECT_TRUE(editor->PageProps->Visible());
}

// A list without filters shows no preview as the editor opens: nothing is drawn and no
// change is told; with a filter the preview is drawn.
TEST_F(FiltersEditor, OnlyAListWithFiltersIsPreviewedAsItOpens)
{
    for (const bool withFilter : {false, true}) {
        SCOPED_TRACE(withFilter);
        TFilterItems filters(nullptr);
        if (withFilter)
            filters.Add(TGrayScaleFilter::StaticClassInfo());
        // Built by hand and not through Open, because Changed must be in place before Show for
        // changes told during the opening to be counted.
        TFiltersEditor editor;
        editor.Picture = &picture_;
        editor.FilterItems = &filters;
        int changes = 0;
        editor.Changed = [&](::TObject*) { ++changes; };
        editor.Show();
        // The preview area gets a real size after showing, so a missing bitmap for the empty list
        // cannot be put down to an area without room.
        editor.Image->SetBounds(0, 0, 300, 200);
        EXPECT_EQ(changes > 0, withFilter);
        EXPECT_EQ(editor.PageProps->Visible(), withFilter);
        EXPECT_EQ(editor.IBitmap != nullptr, withFilter) << "a laid-out panel paints no first preview";
    }
}

// Every change reaches the picture that holds the graphic through the graphic's own change
// event; the Preview combo follows the picture only as the editor opens.
TEST_F(FiltersEditor, ChangesTellTheGraphicAndTheComboFollowsThePictureAtShowing)
{
    filters_.Add(TInvertFilter::StaticClassInfo());
    int changes = 0;
    picture_.OnChange = [&](duz::TObject*) { ++changes; };
    auto editor = Open(&picture_, &filters_);
    // Opening with a filter may itself tell changes; they are dropped here so that only the click
    // on the check counts.
    changes = 0;
    editor->Filters->SetChecked(0, false);
    // The handler is called explicitly after the check is set from code, standing in for the
    // user's click.
    editor->FiltersClickCheck();
    EXPECT_GT(changes, 0);
    // The handler refers to a local variable while the picture belongs to the fixture and outlives
    // the test body, so it is taken off before that variable goes.
    picture_.OnChange = nullptr;

    auto empty = Open(nullptr, &filters_);
    EXPECT_FALSE(empty->CBPreview->Enabled());
    // Giving a picture to an editor already shown stores it but does not enable the combo, which
    // was set up at showing.
    empty->SetPicture(&picture_);
    EXPECT_EQ(empty->Picture, &picture_);
    EXPECT_FALSE(empty->CBPreview->Enabled());
}

TEST_F(FiltersEditor, MovingTheFirstFilterDownMakesItSecondInBothLists)
{
    // Both filters are followed by address, so the test sees the objects themselves change places
    // and not merely their descriptions.
    TDuzFilter* first = filters_.Add(TGrayScaleFilter::StaticClassInfo());
    TDuzFilter* second = filters_.Add(TInvertFilter::StaticClassInfo());
    auto editor = Open(&picture_, &filters_);
    EXPECT_FALSE(editor->BMoveUp->Enabled());
    EXPECT_TRUE(editor->BMoveDown->Enabled());
    editor->BMoveDown->Click();
    EXPECT_EQ(filters_.Item(0), second);
    EXPECT_EQ(filters_.Item(1), first);
    EXPECT_EQ(editor->Filters->Items()->Strings(1), first->Description());
    // The selection travels with the moved filter. It is now the last one, so the two move buttons
    // swap their states.
    EXPECT_EQ(editor->Filters->ItemIndex(), 1);
    EXPECT_TRUE(editor->BMoveUp->Enabled());
    EXPECT_FALSE(editor->BMoveDown->Enabled());
}

TEST_F(FiltersEditor, TheCheckEnablesAndTheOptionsWriteTheFilter)
{
    auto* brightness = static_cast<TBrightnessFilter*>(filters_.Add(TBrightnessFilter::StaticClassInfo()));
    int changes = 0;
    auto editor = Open(&picture_, &filters_);
    // Connected after opening, so the count starts with the user's first edit.
    editor->Changed = [&](::TObject*) { ++changes; };
    EXPECT_TRUE(editor->Filters->Checked(0));
    editor->Filters->SetChecked(0, false);
    editor->FiltersClickCheck();
    EXPECT_FALSE(brightness->Enabled());
    EXPECT_GT(changes, 0);

    ASSERT_FALSE(editor->Creator->Controls().empty());
    ::TScrollBar* scroll = nullptr;
    // Takes the first scroll bar among the created controls; the check boxes and labels around it
    // are passed over.
    for (::TControl* control : editor->Creator->Controls())
        if (!scroll)
            scroll = dynamic_cast<::TScrollBar*>(control);
    ASSERT_NE(scroll, nullptr) << "the amount is a scroll bar";
    scroll->SetPosition(40);
    EXPECT_EQ(brightness->Amount(), 40);
}

// Each Add operation gives the control it made for the property: a change of that control
// is what writes the property.
TEST_F(FiltersEditor, EachAddGivesTheControlBoundToItsProperty)
{
    // Three kinds of filter, because together they have a Boolean, a colour, a real number, an
    // integer and an enumeration to bind.
    TFilterItems filters{nullptr};
    auto* rotate = static_cast<TRotateFilter*>(filters.Add(TRotateFilter::StaticClassInfo()));
    auto* crop = static_cast<TCropFilter*>(filters.Add(TCropFilter::StaticClassInfo()));
    auto* mirror = static_cast<TMirrorFilter*>(filters.Add(TMirrorFilter::StaticClassInfo()));
    ::TForm host;
    auto* page = new ::TPanel(&host);
    page->SetParent(&host);
    page->SetWidth(200);
    TFormCreator creator(page);
    // Turns the handle an Add operation returns into the real control and checks that the creator
    // lists it. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    const auto made = [&](IFormControl* handle) {
        ::TControl* control = TFormCreator::ControlOf(handle);
        const auto& all = creator.Controls();
        EXPECT_NE(std::find(all.begin(), all.end(), control), all.end()) << "one of the creator's own controls";
        return control;
    };

    // The creator finds a property by name on its Instance, so the instance is set before the Add
    // calls and changed again for the crop and mirror filters below.
    creator.Instance = rotate;
    auto* box = dynamic_cast<::TCheckBox*>(made(creator.AddCheckBox(QStringLiteral("AutoSize"), QStringLiteral("Auto"), nullptr)));
    ASSERT_NE(box, nullptr);
    box->SetChecked(false);
    EXPECT_FALSE(rotate->AutoSize);
    auto* colour = dynamic_cast<TButtonColor*>(made(creator.AddColor(QStringLiteral("BackColor"), QStringLiteral("Back"))));
    ASSERT_NE(colour, nullptr);
    colour->SetSymbolColor(0x123456);
    EXPECT_EQ(rotate->BackColor, 0x123456);
    // The handle is kept as well as the bar, since the range is changed through the handle and
    // must arrive at the bar.
    IFormScroll* scrollHandle = creator.AddScroll(QStringLiteral("Angle"), 0, 360);
    auto* scroll = dynamic_cast<::TScrollBar*>(made(scrollHandle));
    ASSERT_NE(scroll, nullptr);
    scroll->SetPosition(30);
    EXPECT_DOUBLE_EQ(rotate->Angle, 30);
    scrollHandle->SetRange(0, 90);
    EXPECT_EQ(scroll->Max(), 90);

    creator.Instance = crop;
    auto* edit = dynamic_cast<::TEdit*>(made(creator.AddInteger(QStringLiteral("Left"), QString(), 0, 100)));
    ASSERT_NE(edit, nullptr) << "the edit, not its label or up-down";
    edit->SetText(QStringLiteral("7"));
    EXPECT_EQ(crop->Left, 7);

    creator.Instance = mirror;
    auto* combo = dynamic_cast<TComboFlat*>(made(creator.AddCombo(QStringLiteral("Direction"))));
    ASSERT_NE(combo, nullptr);
    // Item 2 of the list stands for mdRight, so the list position is what becomes the
    // enumeration's value.
    combo->SelectByUser(2);
    EXPECT_EQ(mirror->Direction, mdRight);
}

TEST_F(FiltersEditor, TheCreatorsControlsSpanTheOptionsPage)
{
    // A scroll bar spans the page less 8 pixels; an enumeration is a flat drop-down list.
    struct Case {
        const TClassInfo* filter;
        bool scroll;
    };
    for (const Case& c : {Case{&TBrightnessFilter::StaticClassInfo(), true},
                          Case{&TGrayScaleFilter::StaticClassInfo(), false}}) {
        SCOPED_TRACE(c.filter->ClassName().toStdString());
        TFilterItems filters{nullptr};
        filters.Add(*c.filter);
        auto editor = Open(&picture_, &filters);
        ::TControl* found = nullptr;
        // Looks for any combo box first; the cast to the flat kind comes later, so that a plain
        // combo fails with its own message and not as a control that was not found.
        for (::TControl* control : editor->Creator->Controls())
            if (!found && (c.scroll ? dynamic_cast<::TScrollBar*>(control) != nullptr
                                    : dynamic_cast<::TComboBox*>(control) != nullptr))
                found = control;
        ASSERT_NE(found, nullptr);
        if (c.scroll) {
            EXPECT_EQ(found->Width(), editor->Properties->Width() - 8);
        } else {
            auto* combo = dynamic_cast<TComboFlat*>(found);
            ASSERT_NE(combo, nullptr) << "a flat combo";
            EXPECT_EQ(combo->Style(), csDropDownList);
            EXPECT_GT(combo->Items()->Count(), 1);
        }
    }
}

// Zoom and rotation are set by real numbers: their bars show them rounded and write them.
TEST_F(FiltersEditor, RealSettingsHaveWorkingScrollBars)
{
    // The value the bar shows for a newly added filter, and the one it is moved to.
    struct Case {
        const TClassInfo* filter;
        double before, moved;
    };
    for (const Case& c : {Case{&TZoomFilter::StaticClassInfo(), 10, 60},
                          Case{&TRotateFilter::StaticClassInfo(), 0, 45}}) {
        SCOPED_TRACE(c.filter->ClassName().toStdString());
        TFilterItems filters{nullptr};
        TDuzFilter* filter = filters.Add(*c.filter);
        // Declared outside the assertion, whose statement has a scope of its own; an editor
        // declared inside it would be gone on the next line.
        std::unique_ptr<TFiltersEditor> editor;
        ASSERT_NO_THROW(editor = Open(&picture_, &filters));
        ::TScrollBar* scroll = nullptr;
        for (::TControl* control : editor->Creator->Controls())
            if (!scroll)
                scroll = dynamic_cast<::TScrollBar*>(control);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->Position(), int(c.before));
        scroll->SetPosition(int(c.moved));
        // One of the two casts succeeds in each pass, so the value is compared on the property
        // that belongs to the filter at hand.
        if (auto* zoom = dynamic_cast<TZoomFilter*>(filter))
            EXPECT_DOUBLE_EQ(zoom->Percent, c.moved);
        if (auto* rotate = dynamic_cast<TRotateFilter*>(filter))
            EXPECT_DOUBLE_EQ(rotate->Angle, c.moved);
    }
}

// The Amount bar offers a percentage or an absolute amount, as the Percent box says.
TEST_F(FiltersEditor, ThePercentBoxSetsTheAmountRange)
{
    auto* brightness = static_cast<TBrightnessFilter*>(filters_.Add(TBrightnessFilter::StaticClassInfo()));
    auto editor = Open(&picture_, &filters_);
    ::TScrollBar* scroll = nullptr;
    ::TCheckBox* percent = nullptr;
    for (::TControl* control : editor->Creator->Controls()) {
        if (!scroll)
            scroll = dynamic_cast<::TScrollBar*>(control);
        if (!percent)
            percent = dynamic_cast<::TCheckBox*>(control);
    }
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(percent, nullptr);
    // The filter starts with Percent on, hence the range of a percentage; switching it off widens
    // the bar to a whole colour byte in both directions.
    EXPECT_EQ(scroll->Min(), -100);
    EXPECT_EQ(scroll->Max(), 100);
    percent->SetChecked(false);
    EXPECT_FALSE(brightness->Percent());
    EXPECT_EQ(scroll->Min(), -255);
    EXPECT_EQ(scroll->Max(), 255);
    // 200 is possible in the absolute range alone. Going back to percent then has to bring the
    // amount down to 100, in the filter and not just on the bar.
    scroll->SetPosition(200);
    EXPECT_EQ(brightness->Amount(), 200);
    percent->SetChecked(true);
    EXPECT_EQ(scroll->Max(), 100);
    EXPECT_EQ(brightness->Amount(), 100) << "the amount stays within the bar";
}

TEST_F(FiltersEditor, TheOptionsAreBuiltOnceMoreAfterShowing)
{
    filters_.Add(TBrightnessFilter::StaticClassInfo());
    auto editor = Open(&picture_, &filters_);
    ASSERT_TRUE(editor->Timer1->Enabled()) << "a one-shot refresh follows the showing";
    // Fire answers whether the timer was running. The first call rebuilds the options and stops
    // the timer, so the second finds nothing to do.
    EXPECT_TRUE(editor->Timer1->Fire());
    EXPECT_FALSE(editor->Timer1->Enabled());
    EXPECT_FALSE(editor->Timer1->Fire()) << "only once";
    EXPECT_FALSE(editor->Creator->Controls().empty());
    EXPECT_EQ(editor->Filters->ItemIndex(), 0);
}

TEST_F(FiltersEditor, ARegionFilterShowsTheRegionPage)
{
    filters_.Add(TGrayScaleFilter::StaticClassInfo());
    TDuzFilter* filter = filters_.Item(0);
    // The rectangle is given by its edges, left 2, top 3, right 10 and bottom 20, while the page
    // edits a width: 10 - 2 = 8.
    filter->Region()->SetRectangle({2, 3, 10, 20});
    auto editor = Open(&picture_, &filters_);
    EXPECT_EQ(editor->TabRegion->TabVisible(), filter->AllowRegion);
    // Whether a region applies is the filter's own say. Without it the hidden tab is all there is
    // to check.
    if (filter->AllowRegion) {
        EXPECT_EQ(editor->UDLeft->Position(), 2);
        EXPECT_EQ(editor->UDWidth->Position(), 8);
        editor->UDTop->SetPosition(5);
        EXPECT_EQ(filter->Region()->Top, 5);
    }
}

TEST_F(FiltersEditor, TheGalleryShowsSeventeenFiltersOnItsFirstPage)
{
    ASSERT_NE(DuzFilterClasses(), nullptr);
    const int registered = int(DuzFilterClasses()->size());
    // More than seventeen are needed for the second page, "Extended", to exist at all.
    ASSERT_GT(registered, 17);
    TFilterGallery gallery;
    gallery.Sample = &picture_;
    gallery.Show();
    ASSERT_GE(gallery.Panels.size(), 2u);
    EXPECT_EQ(gallery.Panels[0]->ChartCount(), 17);
    // The pages together must hold as many cells as there are registered classes, so that none is
    // dropped where the first page ends.
    int total = 0;
    for (TChartGalleryPanel* panel : gallery.Panels)
        total += panel->ChartCount();
    EXPECT_EQ(total, registered);
    EXPECT_EQ(gallery.PageControl1->Pages(1)->Caption(), QStringLiteral("Extended"));

    EXPECT_FALSE(gallery.BOK->Enabled());
    // Cells stand in the order of registration: cell 1 of the first page is the class at index 1.
    gallery.Panels[0]->SelectChart(gallery.Panels[0]->GetChart(1));
    EXPECT_TRUE(gallery.BOK->Enabled());
    gallery.BOK->Click();
    ASSERT_NE(gallery.SelectedFilter, nullptr);
    EXPECT_EQ(gallery.SelectedFilter->ClassName(), DuzFilterClasses()->at(1));
    EXPECT_EQ(gallery.ModalResult(), mrOk);
}

TEST_F(FiltersEditor, AddingGoesThroughTheGallery)
{
    auto editor = Open(&picture_, &filters_);
    // Set up before the click, because the gallery opens modally and the click does not return
    // until it is answered.
    DriveModal([](::TForm* form) {
        auto* gallery = dynamic_cast<TFilterGallery*>(form);
        ASSERT_NE(gallery, nullptr);
        gallery->Panels[0]->SelectChart(gallery->Panels[0]->GetChart(0));
        gallery->ChooseSelected();
    });
    editor->BAdd->Click();
    ASSERT_EQ(filters_.Count(), 1);
    EXPECT_EQ(filters_.Item(0)->ClassInfo().ClassName(), DuzFilterClasses()->at(0));
    EXPECT_EQ(editor->Filters->Items()->Count(), 1);
    EXPECT_EQ(editor->Filters->ItemIndex(), 0);
    // The first registered filter may have no options of its own, in which case a hidden page is
    // right as well.
    EXPECT_TRUE(editor->PageProps->Visible() || editor->Creator->Controls().empty());
}

}  // namespace filterseditortest

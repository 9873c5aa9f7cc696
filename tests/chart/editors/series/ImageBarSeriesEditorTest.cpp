// The image bar series editor, embedded as on the series page.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/series/ImageBarSeriesEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/points/ImageBar.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

#include <QFile>
#include <QImage>

namespace imagebarserieseditortest {
using namespace duz;

using ImageBarSeriesEditor = editortest::SeriesEditorsFixture;

// Checks the picture button, the preview and the bar page of the image bar editor. One button has
// two roles, and its caption tells which: without a picture it browses for one, with a picture it
// clears it, and the tiling box is enabled only while there is one. Tests prepare the file answer
// before clicking, as the click opens the dialog. The first test builds the editor with no series,
// so its caption is the form's own and not one set from a series.
TEST_F(ImageBarSeriesEditor, TheBrowseButtonIsCaptionedBeforeAnySeries)
{
    TImageBarSeriesEditor editor(nullptr);
    EXPECT_EQ(editor.BBrowse->Caption(), QStringLiteral("&Browse..."));
}

TEST_F(ImageBarSeriesEditor, BrowseLoadsThenClearsThePicture)
{
    answers_.defaultMessageAnswer = mrOk;
    auto* series = AddSeries<TImageBarSeries>();
    // Removes any picture the new series may start with, before the editor reads it, so the button
    // begins in its browsing role.
    series->Image()->SetGraphic(nullptr);
    auto* editor = host_.Embed<TImageBarSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->BBrowse->Caption(), DuzMsg_BrowseImage);
    EXPECT_FALSE(editor->CBTiled->Enabled());

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString file = home_.file(QStringLiteral("bar.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));
    answers_.fileAnswers = {{true, file}};
    editor->BBrowse->Click();
    ASSERT_NE(series->Image()->Graphic(), nullptr);
    EXPECT_EQ(editor->BBrowse->Caption(), DuzMsg_ClearImage);
    EXPECT_TRUE(editor->CBTiled->Enabled());
    ASSERT_NE(editor->Image1->Picture(), nullptr);
    // Width and height differ, so exchanged sides would be noticed in the preview.
    EXPECT_EQ(editor->Image1->Picture()->size(), QSize(4, 3));
    editor->CBTiled->SetChecked(true);
    EXPECT_TRUE(series->ImageTiled());
    editor->CBTransp->SetChecked(true);
    EXPECT_TRUE(series->ImageTransparent());

    // The same button again, with no new file answer given: clearing needs no dialog.
    editor->BBrowse->Click();
    EXPECT_EQ(series->Image()->Graphic(), nullptr) << "the second click clears";
    EXPECT_EQ(editor->BBrowse->Caption(), DuzMsg_BrowseImage);

}

// A file that is no picture is the toolkit's error to report, not the editor's; nothing
// is loaded and the button still offers to browse.
TEST_F(ImageBarSeriesEditor, AFileThatIsNoPictureRaisesAndLoadsNothing)
{
    auto* series = AddSeries<TImageBarSeries>();
    series->Image()->SetGraphic(nullptr);
    auto* editor = host_.Embed<TImageBarSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    const QString bad = home_.file(QStringLiteral("bad.bmp"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("no picture");
    // Closed so that the bytes are on disk before the editor tries to read the file.
    out.close();
    answers_.fileAnswers = {{true, bad}};
    // The exception leaves Click, so code calling it has to expect EDuzError. The checks after it
    // show that the failed load left the series, caption and tiling box as they were.
    EXPECT_THROW(editor->BBrowse->Click(), EDuzError);
    EXPECT_TRUE(answers_.messages().empty()) << "the editor shows no message of its own";
    EXPECT_EQ(series->Image()->Graphic(), nullptr);
    EXPECT_EQ(editor->BBrowse->Caption(), DuzMsg_BrowseImage);
    EXPECT_FALSE(editor->CBTiled->Enabled());
}

TEST_F(ImageBarSeriesEditor, BarPageWithoutStyleChoice)
{
    auto* series = AddSeries<TImageBarSeries>();
    auto* editor = host_.Embed<TImageBarSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    TTabSheet* page = host_.Page(QStringLiteral("Bar"));
    ASSERT_NE(page, nullptr);
    auto* bar = dynamic_cast<TBarSeriesEditor*>(page->Controls(0));
    ASSERT_NE(bar, nullptr);
    // Image bars offer no choice of bar style, so both the list and its label are hidden.
    EXPECT_FALSE(bar->CBBarStyle->Visible());
    EXPECT_FALSE(bar->LStyle->Visible());
    // Fired by hand instead of waiting. The timer works once: its handler leaves the image page
    // active, and the timer is off afterwards.
    ASSERT_TRUE(editor->Timer1->Fire());
    EXPECT_EQ(host_.Pages->ActivePage(), host_.Format) << "the image page stays in front";
    EXPECT_FALSE(editor->Timer1->Enabled());
}

TEST_F(ImageBarSeriesEditor, BarPageComesSecondAndThePreviewHasItsHelpTopic)
{
    auto* series = AddSeries<TImageBarSeries>();
    auto* editor = host_.Embed<TImageBarSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    // Asserted first, since the next lines read pages 0 and 1.
    ASSERT_GE(host_.Pages->PageCount(), 2);
    EXPECT_EQ(host_.Pages->Pages(0), host_.Format);
    EXPECT_EQ(host_.Pages->Pages(1), host_.Page(QStringLiteral("Bar")));
    EXPECT_EQ(HelpContexts::Of(editor->Image1), 1934);
    EXPECT_EQ(HelpContexts::Effective(editor->CBTiled), 0) << "the topic is the preview's alone";
}

}  // namespace imagebarserieseditortest

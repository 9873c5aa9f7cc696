// The older series gallery: its page list, the list of a page's series types and the
// sub-styles of the chosen type.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/shell/GalleryForm.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesGroups.h"
#include "platform/ui/StdControls.h"

#include <QSet>

namespace galleryformtest {
using namespace duz;

// The fixture adds one helper, which counts sub-styles straight from a series so that the gallery
// panel's own chart count can be checked against it.
class GalleryForm : public editortest::EditorsFixture {
protected:
    // The rows of the list whose series' sub-gallery has Count captions.
    static int SubStyles(TChartSeries* Series)
    {
        int n = 0;
        // The callback ignores the caption text and adds one per call, so n stays 0 for a series
        // that reports no sub-styles.
        Series->CreateSubGallery([&n](const QString&) { ++n; });
        return n;
    }
};

TEST_F(GalleryForm, PagesComeOnceWithAllFirstAndNoFunctionPages)
{
    TDuzGalleryForm form;
    ASSERT_GT(form.CBPage->Items()->Count(), 2);
    EXPECT_EQ(form.CBPage->Items()->Strings(0), DuzMsg_All);
    EXPECT_EQ(form.CBPage->Items()->Strings(form.CBPage->ItemIndex()), DuzMsg_GalleryStandard);
    QSet<QString> seriesPages, seen;
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // Function types are skipped, yet a page shared by functions and series still gets in through
    // its series types. A null GalleryPage is skipped before it can be dereferenced.
    for (int i = 0; i < types.Count(); ++i)
        if (!types[i]->FunctionClass && types[i]->GalleryPage)
            seriesPages.insert(*types[i]->GalleryPage);
    // Starts at 1 because entry 0 is the "all" entry, which is no type's page. Repeats must be
    // caught here, as the set comparison below would hide them.
    for (int i = 1; i < form.CBPage->Items()->Count(); ++i) {
        const QString page = form.CBPage->Items()->Strings(i);
        EXPECT_FALSE(seen.contains(page)) << page.toStdString() << " twice";
        seen.insert(page);
    }
    EXPECT_EQ(seen, seriesPages) << "every page of a series type, none of functions alone";
    EXPECT_EQ(form.CBSmooth->Checked(), TChartGalleryPanel::DefaultSmooth());
    EXPECT_TRUE(form.CB3D->Checked());
    EXPECT_EQ(form.Caption(), QStringLiteral("RadUvudo Pro Gallery"));
    EXPECT_EQ(form.ChartListBox1->Width(), 113);
    EXPECT_EQ(form.ChartListBox1->ItemHeight(), 24);
    EXPECT_TRUE(form.ChartListBox1->Sorted());
}

TEST_F(GalleryForm, EachPageListsItsSeriesTypesAndTheirSubStyles)
{
    TDuzGalleryForm form;
    form.FormShow();
    const int standard = form.ChartListBox1->Items()->Count();
    ASSERT_GT(standard, 0);
    for (int row = 0; row < standard; ++row)
        EXPECT_FALSE(form.ChartListBox1->Series(row)->Title().contains(DuzLineSeparator));
    form.CBPage->SelectByUser(0);
    const int all = form.ChartListBox1->Items()->Count();
    EXPECT_GT(all, standard) << "the first entry lists every page";
    int plainTypes = 0;
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // Each bool adds 0 or 1. Only types with SubIndex 0 count, so further variants of a series
    // class expect no row of their own.
    for (int i = 0; i < types.Count(); ++i)
        plainTypes += !types[i]->FunctionClass && types[i]->SubIndex == 0 && types[i]->SeriesClass;
    EXPECT_EQ(all, plainTypes);
    // One series per row: series left over from the page listed before would make this count too
    // high.
    EXPECT_EQ(form.OwnChart()->SeriesCount(), all);

    // A type with few sub-styles keeps 3 rows, one with more than 3 rows' worth gets more.
    int few = -1, many = -1;
    // Keeps the first match of each kind. With 4 columns the limit is 12: a type with 12
    // sub-styles is "few", one with 13 is "many".
    for (int row = 0; row < all; ++row) {
        const int n = SubStyles(form.ChartListBox1->Series(row));
        if (n > 0 && n <= 3 * form.ChartGalleryPanel1->NumCols() && few < 0)
            few = row;
        if (n > 3 * form.ChartGalleryPanel1->NumCols() && many < 0)
            many = row;
    }
    ASSERT_GE(few, 0);
    form.ChartListBox1->SetItemIndex(few);
    form.ListClick();
    EXPECT_EQ(form.OldSeriesClass(), &form.ChartListBox1->Series(few)->ClassInfo());
    EXPECT_EQ(form.ChartGalleryPanel1->ChartCount(), SubStyles(form.ChartListBox1->Series(few)));
    EXPECT_EQ(form.ChartGalleryPanel1->NumRows(), 3);
    // Unlike few, many is optional: if no listed type exceeds three rows, this part is skipped.
    if (many >= 0) {
        form.ChartListBox1->SetItemIndex(many);
        form.ListClick();
        const int n = SubStyles(form.ChartListBox1->Series(many));
        // Integer division plus one, so a full last row is still followed by a spare one: with 4
        // columns, 13 sub-styles give 4 rows and 16 give 5.
        EXPECT_EQ(form.ChartGalleryPanel1->NumRows(), n / form.ChartGalleryPanel1->NumCols() + 1);
    }
    // The box starts checked, so one click turns 3D off and the panel has to follow.
    form.CB3D->Click();
    EXPECT_FALSE(form.ChartGalleryPanel1->View3D());
}

class GalleryFormPicture : public editortest::PeersFixture, protected editortest::EditorLook {};

TEST_F(GalleryFormPicture, OnScreen)
{
    TDuzGalleryForm form;
    ShowWithPeers(&form);
    // An empty list has no row 0 to select; the picture is then taken without a selection.
    if (form.ChartListBox1->Items()->Count() > 0) {
        form.ChartListBox1->SetItemIndex(0);
        form.ListClick();
    }
    Look(&form, QStringLiteral("gallery-form"));
    form.Hide();
}

}  // namespace galleryformtest

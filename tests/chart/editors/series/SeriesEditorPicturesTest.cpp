// The series editors on screen (offscreen platform), embedded as on the series page and
// looked at tab by tab: no blank button, no caption wider than its control, and a
// picture of each tab saved beside the test for a person to look at.
#include "chart/editors/series/AreaSeriesEditor.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/series/CustomSeriesEditor.h"
#include "chart/editors/series/FastLineEditor.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/series/HistogramEditor.h"
#include "chart/editors/series/SurfaceEditor.h"
#include "chart/editors/series/PieSeriesEditor.h"
#include "chart/editors/series/StackBarEditor.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Chart.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/Surface.h"
#include "chart/series/HistogramSeries.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace serieseditorpicturestest {
using namespace duz;

// Walks series editors tab by tab in a shown host and hands each view to Look under a name of its
// own. The tests make a series on the shared chart, fill it with sample values, embed its editor
// and call LookAtAll, which steps through the host's pages and the editor's inner tabs. Views that
// LookAtAll does not reach, such as tabs of a nested page control, are selected by hand
// afterwards, going from the outer page control to the inner one.
class SeriesEditorPictures : public editortest::PeersFixture, public editortest::EditorLook {
protected:
    SeriesEditorPictures() { Prefix = QStringLiteral("serieseditor-"); }
    // Every tab of the host and of the editor's own page control, as the user clicks them.
    void LookAtAll(editortest::SeriesEditorHost& Host, ::TPageControl* Own, const QString& Name)
    {
        ShowWithPeers(Host.Host());
        for (int h = 0; h < Host.Pages->PageCount(); ++h) {
            Host.Pages->SelectPageByUser(Host.Pages->Pages(h));
            // The editor's own page control is taken to sit on host page 0. Later host pages get
            // one look each, named like "bar-page1". Page 0 is split into its inner tabs, named
            // like "bar-0", unless Own is null, when it too gets a single look.
            if (h > 0 || !Own) {
                Look(Host.Host(), QStringLiteral("%1-page%2").arg(Name).arg(h));
                continue;
            }
            for (int i = 0; i < Own->PageCount(); ++i) {
                // A hidden tab is skipped but still counted, so the names can have gaps: with tab
                // 2 hidden, "bar-1" is followed by "bar-3".
                if (!Own->Pages(i)->TabVisible())
                    continue;
                Own->SelectPageByUser(Own->Pages(i));
                Look(Host.Host(), QStringLiteral("%1-%2").arg(Name).arg(i));
            }
        }
    }

    // The chart that the series of a test are put on. The test framework builds a new fixture for
    // each test, so no series is carried over to the next one.
    TChart chart_;
};

TEST_F(SeriesEditorPictures, Histogram)
{
    auto* series = new THistogramSeries(&chart_);
    series->SetParentChart(&chart_);
    series->FillSampleValues(8);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<THistogramSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    LookAtAll(host, editor->PageControl1, QStringLiteral("histogram"));
    // The Lines tab shows the pen editor of the dividing lines.
    editor->PageControl1->SelectPageByUser(editor->TabLines);
    // LookAtAll has already been through the visible tabs, so a count of exactly one also guards
    // against another pen editor being added on a repeated visit.
    EXPECT_EQ(editor->TabLines->ControlCount(), 1);
}

TEST_F(SeriesEditorPictures, BarAndStack)
{
    // The horizontal bar series is edited by the same editor class as the bar series,
    // TBarSeriesEditor.
    auto* bar = new THorizBarSeries(&chart_);
    bar->SetParentChart(&chart_);
    bar->FillSampleValues(5);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TBarSeriesEditor>(bar);
    ASSERT_NE(editor, nullptr);
    auto* stack = dynamic_cast<TStackBarSeriesEditor*>(host.Page(QStringLiteral("Stack"))->Controls(0));
    ASSERT_NE(stack, nullptr);
    // The timer is fired by hand, so its work is done before the pictures are taken and the test
    // need not wait for it.
    stack->Timer1->Fire();
    LookAtAll(host, editor->PageControl1, QStringLiteral("bar"));
}

TEST_F(SeriesEditorPictures, LineAreaAndFastLine)
{
    auto* line = new TLineSeries(&chart_);
    auto* area = new TAreaSeries(&chart_);
    auto* fast = new TFastLineSeries(&chart_);
    // The list type is spelled out because the three pointers have different types, and a plain
    // braced list could not be deduced to one common element type.
    for (TChartSeries* s : std::initializer_list<TChartSeries*>{line, area, fast}) {
        s->SetParentChart(&chart_);
        s->FillSampleValues(8);
    }
    {
        // The block ends the life of this host before the next one is made, so the three editors
        // are never shown together.
        editortest::SeriesEditorHost host;
        auto* editor = host.Embed<TCustomSeriesEditor>(line);
        ASSERT_NE(editor, nullptr);
        LookAtAll(host, editor->PageControl1, QStringLiteral("line"));
    }
    {
        editortest::SeriesEditorHost host;
        auto* editor = host.Embed<TAreaSeriesEditor>(area);
        ASSERT_NE(editor, nullptr);
        LookAtAll(host, editor->PageControl1, QStringLiteral("area"));
    }
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TFastLineSeriesEditor>(fast);
    ASSERT_NE(editor, nullptr);
    LookAtAll(host, editor->PageControl1, QStringLiteral("fastline"));
}

TEST_F(SeriesEditorPictures, PieAndCircled)
{
    auto* pie = new TPieSeries(&chart_);
    pie->SetParentChart(&chart_);
    pie->FillSampleValues(6);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TPieSeriesEditor>(pie);
    ASSERT_NE(editor, nullptr);
    LookAtAll(host, editor->PageControl1, QStringLiteral("pie"));
    // LookAtAll ends on the last host page, so the way back starts outside: the Format page first,
    // then the group tab, then the legend tab inside it.
    host.Pages->SelectPageByUser(host.Format);
    editor->PageControl1->SelectPageByUser(editor->TabGroup);
    // PageControl3 is nested within the editor, and LookAtAll walks only the host's pages and the
    // one page control it is given.
    editor->PageControl3->SelectPageByUser(editor->TabLegend);
    Look(host.Host(), QStringLiteral("pie-otherlegend"));
}

TEST_F(SeriesEditorPictures, SurfaceAndPalette)
{
    auto* surface = new TSurfaceSeries(&chart_);
    surface->SetParentChart(&chart_);
    surface->FillSampleValues(8);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TSurfaceSeriesEditor>(surface);
    ASSERT_NE(editor, nullptr);
    LookAtAll(host, editor->PageControl1, QStringLiteral("surface"));
    // The palette editor sits on a host page of its own, found by its caption. LookAtAll gave that
    // page a single look, so its inner tabs are visited separately below.
    auto* palette = dynamic_cast<TGrid3DSeriesEditor*>(host.Page(QStringLiteral("Grid 3D"))->Controls(0));
    ASSERT_NE(palette, nullptr);
    host.Pages->SelectPageByUser(host.Page(QStringLiteral("Grid 3D")));
    for (::TTabSheet* page : {palette->TabSingle, palette->TabRange, palette->TabPalette}) {
        palette->PageControl1->SelectPageByUser(page);
        // The caption becomes part of the picture's name, so renaming a tab also renames its
        // picture.
        Look(host.Host(), QStringLiteral("palette-%1").arg(page->Caption()));
    }
    palette->PageControl2->SelectPageByUser(palette->TabGrid);
    Look(host.Host(), QStringLiteral("palette-grid"));
}

}  // namespace serieseditorpicturestest

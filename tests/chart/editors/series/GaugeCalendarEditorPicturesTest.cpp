// The gauge, calendar and tag cloud editors on screen (offscreen platform), embedded as on
// the series page: each tab looked at for blank buttons and cut texts, and saved as a
// picture for a person to look at.
#include "chart/editors/tools/AnnToolEdit.h"
#include "chart/editors/series/CalendarEditor.h"
#include "chart/editors/series/GaugeEditors.h"
#include "chart/editors/series/GaugeSeriesEditor.h"
#include "chart/editors/SeriesEditorPictures.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/series/TagCloudEditor.h"
#include "chart/engine/Chart.h"
#include "chart/diagrams/DuzCalendar.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/gauges/DuzKnobGauge.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace gaugecalendareditorpicturestest {
using namespace duz;

using GaugeCalendarEditorPictures = editortest::SeriesEditorPictures;

TEST_F(GaugeCalendarEditorPictures, CalendarAndTagCloud)
{
    LookAtEditor<TCalendarSeries, TCalendarSeriesEditor>(QStringLiteral("calendar"),
                                                         [](TCalendarSeriesEditor* e) { return e->PageControl1; });
    LookAtEditor<TTagCloudSeries, TTagCloudEditor>(QStringLiteral("tagcloud"),
                                                   [](TTagCloudEditor* e) { return e->PageControl1; });
}

TEST_F(GaugeCalendarEditorPictures, ClassicGauge)
{
    LookAtEditor<TGaugeSeries, TGaugeSeriesEditor>(QStringLiteral("gauge"),
                                                   [](TGaugeSeriesEditor* e) { return e->PageControl1; });
}

TEST_F(GaugeCalendarEditorPictures, NewerGauges)
{
    LookAtEditor<TNumericGauge, TNumericGaugeEditor>(QStringLiteral("numericgauge"),
                                                     [](TNumericGaugeEditor* e) { return e->PageControl1; });
    LookAtEditor<TLinearGauge, TLinearGaugeEditor>(
        QStringLiteral("lineargauge"), [](TLinearGaugeEditor* e) { return e->PageControl1; },
        [](TLinearGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageOptions, e->PageAxis}; });
    LookAtEditor<TCircularGauge, TCircularGaugeEditor>(
        QStringLiteral("circulargauge"), [](TCircularGaugeEditor* e) { return e->PageControl1; },
        [](TCircularGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageOptions}; });
    LookAtEditor<TClockGauge, TCircularGaugeEditor>(QStringLiteral("clockgauge"),
                                                    [](TCircularGaugeEditor* e) { return e->PageControl1; });
    LookAtEditor<TKnobGauge, TKnobGaugeEditor>(
        QStringLiteral("knobgauge"), [](TKnobGaugeEditor* e) { return e->PageControl1; },
        [](TKnobGaugeEditor* e) { return std::vector<::TPageControl*>{e->PageKnob}; });
}

namespace {

// Inside a page that scrolls (its bars showing) under Root: reached by scrolling.
bool Scrolled(const QWidget* W, const QWidget* Root)
{
    for (const QWidget* p = W->parentWidget(); p && p != Root; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p))
            if (area->horizontalScrollBar()->isVisibleTo(area) || area->verticalScrollBar()->isVisibleTo(area))
                return true;
    return false;
}

// The visible widgets under Root that reach past the right or bottom edge of the widget
// they sit in, or of Root, but for those on a page that scrolls.
QStringList CutOff(QWidget* Root)
{
    QStringList cut;
    for (QWidget* w : Root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Root) || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            Scrolled(w, Root))
            continue;
        const QRect inParent = w->geometry();
        const QPoint corner = w->mapTo(Root, QPoint(w->width(), w->height()));
        const QWidget* parent = w->parentWidget();
        if (inParent.right() >= parent->width() || inParent.bottom() >= parent->height() ||
            corner.x() > Root->width() || corner.y() > Root->height())
            cut << QStringLiteral("%1 (%2, %3 in %4)")
                       .arg(w->objectName())
                       .arg(inParent.right() + 1)
                       .arg(inParent.bottom() + 1)
                       .arg(parent->objectName());
    }
    return cut;
}

// Every page of the page controls under Control, and of those on these pages, Depth levels
// down (as a user clicks them, so that pages made on the first visit are there), each
// checked for cut widgets.
void CheckEveryPage(TWinControl* Control, QWidget* Root, const QString& Path, int Depth)
{
    for (int i = 0; i < Control->ControlCount() && Depth > 0; ++i) {
        auto* child = dynamic_cast<TWinControl*>(Control->Controls(i));
        if (!child)
            continue;
        auto* pages = dynamic_cast<TPageControl*>(child);
        if (!pages) {
            CheckEveryPage(child, Root, Path, Depth);
            continue;
        }
        for (int p = 0; p < pages->PageCount(); ++p) {
            TTabSheet* sheet = pages->Pages(p);
            if (!sheet->TabVisible())
                continue;
            pages->SelectPageByUser(sheet);
            QApplication::processEvents();
            const QString here = Path + QLatin1Char('/') + sheet->Caption();
            const QStringList cut = CutOff(Root);
            EXPECT_TRUE(cut.isEmpty()) << here.toStdString() << ": " << cut.join(QStringLiteral(", ")).toStdString();
            CheckEveryPage(sheet, Root, here, Depth - 1);
        }
    }
}

}  // namespace

// The series page gives the editor its size; the marker's editor must fit beside the list
// in it, on its own pages and on those of its text's editor.
TEST_F(GaugeCalendarEditorPictures, MarkersToolEditorFitsTheSeriesPage)
{
    auto* gauge = new TNumericGauge(&chart_);
    gauge->SetParentChart(&chart_);
    gauge->FillSampleValues(1);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TNumericGaugeEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    ShowWithPeers(host.Host());
    editor->PageControl1->SelectPageByUser(editor->TabMarkers);
    ASSERT_NE(editor->Tools, nullptr);
    ASSERT_NE(editor->Tools->ToolEditor(), nullptr) << "the first marker's editor";
    QWidget* markers = WidgetOf(editor->TabMarkers);
    ASSERT_NE(markers, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(CutOff(markers).isEmpty()) << CutOff(markers).join(QStringLiteral(", ")).toStdString();
    CheckEveryPage(editor->Tools->ToolEditor(), markers, QStringLiteral("Markers"), 2);
    // The narrower list still shows its lines whole (text 22 pixels in, after the picture).
    QWidget* list = WidgetOf(editor->Tools->LBTools);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(editor->Tools->LBTools->Items()->Count(), 0);
    const QString line = editor->Tools->LBTools->Items()->Strings(0);
    EXPECT_LE(22 + list->fontMetrics().horizontalAdvance(line), list->contentsRect().width()) << line.toStdString();
    auto* marker = dynamic_cast<TAnnotationToolEdit*>(editor->Tools->ToolEditor());
    ASSERT_NE(marker, nullptr);
    marker->PageControl1->SelectPageByUser(marker->TabShape);
    ASSERT_NE(marker->IShapeEditor, nullptr);
    marker->IShapeEditor->PageControl1->SelectPageByUser(marker->IShapeEditor->TabText);
    Look(host.Host(), QStringLiteral("numericgauge-markers"));
    SaveSheet(QStringLiteral("numericgauge-markers"));
}

}  // namespace gaugecalendareditorpicturestest

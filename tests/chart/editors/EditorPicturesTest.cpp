// Every editor form on screen (offscreen platform), page by page: no button without a
// caption or picture, no caption wider than its control, and a picture of each page
// saved beside the test for a person to look at.
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/pages/AxisRangeDialogs.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/FormatEditor.h"
#include "chart/editors/properties/FramedBorderEditor.h"
#include "chart/editors/shell/Gallery.h"
#include "chart/editors/pages/GeneralPage.h"
#include "chart/editors/properties/GDIPlusEditor.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/editors/shell/PagingPage.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/forms/SelectList.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/editors/pages/WallsPage.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "chart/series/LineSeries.h"
#include "chart/engine/TextShape.h"
#include "chart/series/Frames.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace editorpicturestest {
using namespace duz;
using editortest::EditorsFixture;

// Puts editor forms on screen with sample objects to edit and has EditorLook check their captions
// and save their pictures. A test sets up an object, hands it to its form by constructor, field or
// tag, and then calls Shoot, or shows the form itself and walks several page controls before
// hiding it. The pictures gather in shots_ until SaveSheet, the last step of each test, joins them
// in one sheet and empties the list. Edited objects are declared before their forms, so that they
// are destroyed after them.
class EditorPictures : public editortest::PeersFixture, protected editortest::EditorLook {};

TEST_F(EditorPictures, ThePropertyEditors)
{
    TDuzPen pen;
    pen.SetColor(0x0000C0);
    pen.SetWidth(2);
    // The dialog comes from a factory function and is owned here, while the pen stays a local that
    // must outlive it.
    auto pens = std::unique_ptr<TPenDialog>(CreatePenDialog(nullptr, &pen));
    Shoot(pens.get(), QStringLiteral("pen"), pens->PageControl1);

    TDuzBrush brush;
    brush.SetColor(0x00A000);
    TBrushDialog brushes;
    // The object has to be in place before Shoot, which shows the form straight away.
    brushes.TheBrush = &brush;
    Shoot(&brushes, QStringLiteral("brush"), brushes.PageControl1);

    TDuzGradient gradient;
    gradient.SetVisible(true);
    gradient.SetMidColor(0xFFFFFF);
    std::unique_ptr<TDuzGradientEditor> gradients(CreateGradientEditor(nullptr, &gradient));
    Shoot(gradients.get(), QStringLiteral("gradient"), gradients->PageControl1);

    TDuzShadow shadow;
    shadow.SetSize(4);
    TDuzShadowEditor shadows;
    // The tag carries the address of the shadow, not a copy, so the shadow must live as long as
    // the form uses it.
    shadows.SetTag(ObjectToTag(&shadow));
    Shoot(&shadows, QStringLiteral("shadow"), shadows.PageControl1);

    TDuzFont font;
    TDuzFontEditor fonts;
    fonts.TheFont = &font;
    Shoot(&fonts, QStringLiteral("font"), fonts.PageControl1);
    SaveSheet(QStringLiteral("properties"));
}

TEST_F(EditorPictures, TheShapeTextPanelAndPictureEditors)
{
    TChart chart;
    TFormDuzPanel panel(nullptr, &chart);
    Shoot(&panel, QStringLiteral("panel"), panel.PageControl1);

    TCustomTextShape shape(&chart);
    // The \r breaks the text in two lines, and the letters go beyond ASCII.
    shape.SetText(QStringLiteral("Pravděpodobnost\rporuchy"));
    TTextShapeEditor texts;
    texts.SetTag(ObjectToTag(&shape));
    // Shoot walks a single page control and then hides the form. This one has two to walk, so it
    // is shown once, walked twice and hidden by hand, with a different name each time to keep the
    // picture files apart.
    ShowWithPeers(&texts);
    LookAtPages(&texts, texts.PageControl1, QStringLiteral("textshape"));
    LookAtPages(&texts, texts.PageFormat, QStringLiteral("shape"));
    texts.Hide();

    TMarginsEditor margins;
    // The margins belong to the shape, so this editor too depends on the shape staying alive.
    margins.SetTag(ObjectToTag(shape.Margins()));
    // With no page control given, Shoot takes one picture of the whole form.
    Shoot(&margins, QStringLiteral("margins"));

    TBackImageEditor pictures;
    pictures.Image = chart.BackImage();
    Shoot(&pictures, QStringLiteral("picture"), pictures.PageControl1);

    TFramedBorder frame;
    TFramedBorderEditor frames;
    frames.Frame = &frame;
    Shoot(&frames, QStringLiteral("frame"), frames.PageControl2);
    SaveSheet(QStringLiteral("shapes"));
}

TEST_F(EditorPictures, TheSmallDialogsAndTheGallery)
{
    TFormatEditor formats;
    formats.Format = QStringLiteral("#,##0.00");
    Shoot(&formats, QStringLiteral("format"));

    TMouseCursorEdit cursors(nullptr);
    cursors.TheCursor = crHandPoint;
    // The dialog serves as its own component to edit, which spares the test another control.
    cursors.TheComponent = &cursors;
    Shoot(&cursors, QStringLiteral("cursor"));

    TStringsEditor strings;
    strings.Memo1->SetText(QStringLiteral("První řádek\r\nSecond line"));
    Shoot(&strings, QStringLiteral("strings"));

    TSelectListForm lists;
    // With no alignment the form keeps its own bounds when shown alone.
    lists.SetAlign(alNone);
    // One entry on each side, so that neither list is empty in the picture.
    lists.FromList->Items()->Add(QStringLiteral("Series1"));
    lists.ToList->Items()->Add(QStringLiteral("Series2"));
    Shoot(&lists, QStringLiteral("selectlist"));

    TBitmap sample(64, 48);
    sample.Canvas()->Brush()->SetColor(0x3080F0);
    // Covers the whole 64 by 48 bitmap, since the shapes drawn next leave much of it bare.
    sample.Canvas()->FillRect({0, 0, 64, 48});
    // Shapes and edges so that the filters visibly differ from one another.
    sample.Canvas()->Brush()->SetColor(0x20C0F0);
    sample.Canvas()->Ellipse(8, 6, 40, 38);
    sample.Canvas()->Brush()->SetColor(0x804020);
    // Starts at x = 34 while the ellipse reaches to x = 40, so it covers part of it and the three
    // colours meet.
    sample.Canvas()->Rectangle(34, 20, 58, 44);
    TFilterItems filters(nullptr);
    TFiltersEditor editor;
    editor.Picture = &sample;
    // The filter list is passed without any filter added to it.
    editor.FilterItems = &filters;
    Shoot(&editor, QStringLiteral("filters"));

    TFilterGallery filterGallery;
    filterGallery.Sample = &sample;
    Shoot(&filterGallery, QStringLiteral("filtergallery"));

    TDuzGallery gallery;
    Shoot(&gallery, QStringLiteral("gallery"), gallery.TabTypes);
    SaveSheet(QStringLiteral("dialogs"));
}

TEST_F(EditorPictures, TheChartPagesAndAxisDialogs)
{
    TChart chart;
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->AddXY(1, 2);
    line->AddXY(2, 3);
    chart.Title()->SetCaption(QStringLiteral("Hustota pravděpodobnosti"));

    TFormDuz3D view3D;
    view3D.SetTag(ObjectToTag(&chart));
    Shoot(&view3D, QStringLiteral("page3d"), view3D.PageControl1);

    TFormDuzWall walls(nullptr, chart.LeftWall());
    Shoot(&walls, QStringLiteral("walls"), walls.PageControl1);

    TFormDuzTitle titles(nullptr, chart.Title(), &chart);
    Shoot(&titles, QStringLiteral("titles"), titles.PageControl1);

    // Two points at one to a page make two pages. This is set after the earlier forms were
    // pictured, so they had the chart unpaged.
    chart.Pages().SetMaxPointsPerPage(1);
    TFormDuzPage paging(nullptr, &chart);
    Shoot(&paging, QStringLiteral("paging"));

    TFormDuzLegend legend(nullptr, chart.Legend());
    Shoot(&legend, QStringLiteral("legend"), legend.PageControl1);

    TGDIPlusCanvas canvas;
    TGDIPlusEditor gdiPlus;
    // Nothing is drawn on the canvas; it is only the object being edited.
    gdiPlus.SetTag(ObjectToTag(&canvas));
    Shoot(&gdiPlus, QStringLiteral("gdiplus"));

    TAxisIncrement increment;
    increment.IsDateTime = true;
    // Read as a date and time, where 1 is a day, this is one day and twelve hours.
    increment.Increment = 1.5;
    Shoot(&increment, QStringLiteral("increment"));

    TAxisMaxMin limit;
    limit.IsDateTime = true;
    // The whole part counts days and the fraction is the time of day: .25 is six in the morning.
    limit.MaxMin = 46000.25;
    Shoot(&limit, QStringLiteral("limit"));
    SaveSheet(QStringLiteral("chartpages"));
}

TEST_F(EditorPictures, TheSeriesPage)
{
    TChart chart;
    auto* line = new TLineSeries(&chart);
    line->SetName(QStringLiteral("Series1"));
    line->SetParentChart(&chart);
    line->AddXY(1, 2, QStringLiteral("a"));
    line->AddXY(2, 3, QStringLiteral("b"));
    TFormDuzSeries page(nullptr);
    // Add returns the index of the new item, and the series is attached to that item as its object
    // value, so the box leads from a name to its series.
    page.CBSeries->Items()->SetObjectValue(page.CBSeries->Items()->Add(line->Name()), ObjectToTag(line));
    page.TheSeries = line;
    ShowWithPeers(&page);
    page.SetCBSeries();
    LookAtPages(&page, page.PageSeries, QStringLiteral("series"));
    // The walk above ends on the last visible page. The tab holding the inner pages must be chosen
    // again first, because Look skips widgets that are not visible.
    page.PageSeries->SelectPageByUser(page.TabGeneral);
    LookAtPages(&page, page.PageControl1, QStringLiteral("series-general"));
    page.PageSeries->SelectPageByUser(page.TabMarks);
    LookAtPages(&page, page.PageControlMarks, QStringLiteral("series-marks"));
    page.PageSeries->SelectPageByUser(page.TabDataSource);
    // Each choice in this box changes what the same tab shows, so every one is pictured by itself
    // under its own name.
    page.CBDataSourcestyle->SelectByUser(1);
    Look(&page, QStringLiteral("series-random"));
    page.CBDataSourcestyle->SelectByUser(2);
    Look(&page, QStringLiteral("series-source"));
    page.CBDataSourcestyle->SelectByUser(3);
    // The third choice is pictured only if it has put a form in place that has a close query;
    // otherwise the sheet is simply one picture shorter.
    if (page.DataSourceStyle && page.DataSourceStyle->OnCloseQuery) {
        // Fired by hand, so the test need not wait for the interval to pass.
        page.Timer1->Fire();
        Look(&page, QStringLiteral("series-function"));
    }
    page.Hide();
    SaveSheet(QStringLiteral("series"));
}

TEST_F(EditorPictures, TheGeneralPage)
{
    TChart chart;
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    TFormDuzGeneral page(nullptr, &chart);
    ShowWithPeers(&page);
    // The number in a picture's name is the page's position, not a running count: if page 2 were
    // hidden, general-1 would be followed by general-3.
    LookAtPages(&page, page.PageControl1, QStringLiteral("general"));
    page.PageControl1->SelectPageByUser(page.TabZoom);
    LookAtPages(&page, page.PageZoom, QStringLiteral("general-zoom"));
    page.Hide();
    SaveSheet(QStringLiteral("general"));
}

TEST_F(EditorPictures, TheAxisPage)
{
    TChart chart;
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->AddXY(1, 2);
    line->AddXY(2, 3);
    TFormDuzAxis page(nullptr, chart.LeftAxis());
    ShowWithPeers(&page);
    LookAtPages(&page, page.PageAxis, QStringLiteral("axis"));
    for (::TPageControl* sub : {page.PageScales, page.PageTitle, page.PageLabels, page.PageTicks, page.PageGrid}) {
        // Each inner page control sits directly on the sheet that has to be opened for it. With
        // another container in between, the cast would give null.
        page.PageAxis->SelectPageByUser(dynamic_cast<::TTabSheet*>(sub->Parent()));
        // The control's name goes into the file name, since all five walks number their pages from
        // 0 and would otherwise overwrite one another.
        LookAtPages(&page, sub, QStringLiteral("axis-") + sub->Name());
    }
    page.Hide();
    SaveSheet(QStringLiteral("axis"));
}

TEST_F(EditorPictures, ThePointerEditor)
{
    TChart chart;
    auto* points = new TPointSeries(&chart);
    points->SetParentChart(&chart);
    TSeriesPointerEditor editor(nullptr);
    // The tag is given the series itself, not its pointer object.
    editor.SetTag(ObjectToTag(points));
    Shoot(&editor, QStringLiteral("pointer"), editor.PageControl1);
    SaveSheet(QStringLiteral("pointer"));
}

}  // namespace editorpicturestest

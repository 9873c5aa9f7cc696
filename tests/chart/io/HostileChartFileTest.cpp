// Chart and theme files that cost too much or ended the program when read and drawn (the
// fixtures in tests/data/hostile, described in its README): each is read as the program
// reads it and drawn, within the bounds each test states.
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/DuzStore.h"
#include "chart/io/ExcelSource.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/financial/DuzEquiVolume.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointFigureSeries.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/ChartThemes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cmath>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hostile_chart_file_test {

using namespace duz;
using namespace duz::iotest;

QString Fixture(const char* Name)
{
    return testsupport::dataPath(QStringLiteral("hostile/") + QString::fromLatin1(Name));
}

TEST(HostileChartFile, PointFigureColumnOverAHugeRangeDrawsAtMostFourBoxesPerPixelOfItsAxis)
{
    // One period whose high lies about 1e15 boxes above its low: every box was drawn, one
    // after another (minutes, for a 2.9 KB file).
    auto chart = NewChart();
    LoadChartFromFile(chart.get(), Fixture("point_figure_tall_column.duz"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* series = dynamic_cast<TPointFigureSeries*>(chart->Series(0));
    ASSERT_NE(series, nullptr);
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();
    const int pixels = series->GetVertAxis()->IAxisSize;
    ASSERT_GT(pixels, 0);
    int boxes = 0;
    for (const charttest::TCanvasCall& call : canvas->Calls)
        boxes += call.Op.startsWith(QLatin1String("Ellipse")) || call.Op == QLatin1String("LineTo");
    // Each period draws at most one column; a circle per down box, two lines per up box.
    EXPECT_LE(boxes, 2 * series->Count() * (4 * pixels + 2));
}

TEST(HostileChartFile, ThemeFileWithAScrollPagerIsApplied)
{
    // A theme chart is copied with its tools; the pager's copy joined the theme chart's
    // tool list while the copy went over it (a use of freed memory).
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->FillSampleValues(10);
    const std::vector<TDuzCustomTool*> tools = chart->Tools().Items();
    ASSERT_NO_THROW(TThemesList::Apply(chart.get(), Fixture("theme_scroll_pager.duz")));
    EXPECT_EQ(chart->Tools().Items(), tools) << "a theme brings no tools";
    EXPECT_NO_THROW(delete chart->DuzCreateBitmap());
}

// The equivolume series registered for one test, as the program registers it; the other
// tests here count on the classes they register alone.
struct EquiVolumeRegistered {
    EquiVolumeRegistered() { RegisterDuzEquiVolumeUnit(); }
    ~EquiVolumeRegistered() { UnRegisterDuzEquiVolumeUnit(); }
};

TEST(HostileChartFile, DatesBeyondTheCalendarDrawTheirAxis)
{
    // An equivolume series whose dates lie far outside years 1 to 9999 on a date axis:
    // rounding its first label to the month threw out of the chart's drawing.
    const EquiVolumeRegistered equiVolume;
    auto chart = NewChart();
    LoadChartFromFile(chart.get(), Fixture("equivolume_dates_beyond_calendar.duz"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* series = dynamic_cast<TEquiVolumeSeries*>(chart->Series(0));
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(series->DateValues()->DateTime());
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    ASSERT_NO_THROW(chart->Draw());
    EXPECT_TRUE(chart->BottomAxis()->IsDateTime());
    // The series and its axes were drawn, not only the background.
    EXPECT_GT(canvas->Calls.size(), 10u);
}

TEST(HostileChartFile, ColorGridBeyondTheIntRangeDrawsInsideTheChart)
{
    // A color grid whose X values reach 4.7e257 (and the axis with them): its visible
    // cells were converted to int outside its range (undefined behaviour, which the
    // sanitizer build of the fuzz targets reports): here the grid draws in its place.
    auto chart = NewChart();
    LoadChartFromFile(chart.get(), Fixture("color_grid_beyond_int_range.duz"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* grid = dynamic_cast<TColorGridSeries*>(chart->Series(0));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->XValues()->MaxValue(), 1e257);
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    ASSERT_NO_THROW(chart->Draw());
    const double reach = 2.0 * std::max(chart->Width(), chart->Height());
    for (const charttest::TCanvasCall& call : canvas->Calls)
        if (!call.Op.startsWith(QLatin1String("Text")) && !call.Op.startsWith(QLatin1String("Font")))
            for (double a : call.Args)
                EXPECT_LE(std::fabs(a), reach) << qPrintable(call.ToString());
    EXPECT_NO_THROW(delete chart->DuzCreateBitmap());
}

TEST(HostileChartFile, AComponentStoredInsideItselfIsRefused)
{
    // A series animation tool whose animation's record names the tool again, with an
    // animation of its own: moving the tool under that animation freed the outer
    // animation while its record was still being read (a use of freed memory, found by
    // the chart file fuzz target). The file is refused and the chart keeps what it had.
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->FillSampleValues(5);
    try {
        LoadChartFromFile(chart.get(), Fixture("tool_inside_itself.duz"));
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Component Tool1 is stored inside itself")))
            << e.Message().toStdString();
    }
    ASSERT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(chart->Series(0), line);
    EXPECT_EQ(chart->Animations().Count(), 0);
    EXPECT_NO_THROW(delete chart->DuzCreateBitmap());
}

TEST(HostileChartFile, ASeriesAmongItsOwnSourcesIsRefused)
{
    // A series listing itself in its sources, alone, with a function, or beside another
    // series, or two series listing each other (a record read again), fed its points round
    // the circle until the stack overflowed. Each is refused as a single source is, in the
    // binary and the text form, and the chart keeps what it had.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"series_lists_itself.duz", "No valid DataSource: S"},
        {"function_series_lists_itself.duz", "No valid DataSource: S"},
        {"series_lists_another_and_itself.duz", "No valid DataSource: S"},
        {"series_list_each_other.duz", "Circular Series dependences are not allowed"},
    };
    const ExtraLibraryScope extra;  // the function's class
    for (const auto& c : cases) {
        QFile file(Fixture(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray binary = file.readAll();
        for (const QByteArray& bytes : {binary, Convert(binary, &ConvertDuzToText)}) {
            auto chart = NewChart();
            auto* line = new TLineSeries(chart.get());
            line->SetParentChart(chart.get());
            line->FillSampleValues(5);
            try {
                LoadBytes(chart.get(), bytes);
                ADD_FAILURE() << c.file << " loaded";
            } catch (const EDuzError& e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String(c.message))) << c.file << ": " << e.Message().toStdString();
            }
            ASSERT_EQ(chart->SeriesCount(), 1) << c.file;
            EXPECT_EQ(chart->Series(0), line) << c.file;
            EXPECT_EQ(line->Count(), 5) << c.file;
        }
    }
}

TEST(HostileChartFile, AChainOfSeriesEachTakingTheOneBeforeIsReadWithItsSources)
{
    // Every series read told every series read before it, which searched the list again,
    // and each source was looked for up the whole chain: 3,000 such series took 21 s. Read
    // as they were stored; a circle closed at the chain's end is still refused.
    const auto chain = [](int N, bool Circle) {
        QByteArray text = "object TChart\r\n";
        for (int i = 0; i < N; ++i) {
            text += "  object S" + QByteArray::number(i) + ": TLineSeries\r\n";
            if (i > 0 || Circle)
                text += "    DataSource = S" + QByteArray::number(i > 0 ? i - 1 : N - 1) + "\r\n";
            text += "  end\r\n";
        }
        return text + "end\r\n";
    };
    auto chart = NewChart();
    LoadBytes(chart.get(), chain(600, false));
    ASSERT_EQ(chart->SeriesCount(), 600);
    EXPECT_EQ(chart->Series(0)->DataSource(), nullptr);
    for (int i = 1; i < 600; ++i)
        ASSERT_EQ(chart->Series(i)->DataSource(), chart->Series(i - 1)) << i;

    auto circled = NewChart();
    try {
        LoadBytes(circled.get(), chain(600, true));
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Circular Series dependences are not allowed")))
            << e.Message().toStdString();
    }
}

TEST(HostileChartFile, AContourBesideACircledSeriesDraws)
{
    // A circled series sizes its circle by the widest mark of the chart, which asked the
    // contour for the mark of every point: a contour's marks are those of its levels, and
    // a point index beyond them threw "List index out of bounds" out of every drawing.
    const ExtraLibraryScope extra;  // the polar series
    auto chart = NewChart();
    LoadChartFromFile(chart.get(), Fixture("contour_beside_polar.duz"));
    ASSERT_EQ(chart->SeriesCount(), 2);
    ASSERT_GT(chart->Series(0)->Count(), 10);
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    EXPECT_NO_THROW(chart->Draw());
    EXPECT_NO_THROW(delete chart->DuzCreateBitmap());
}

TEST(HostileChartFile, PanelBordersBeyondTheIntRangeDrawAtAnySize)
{
    // A chart text whose panel bevel is 2^31 - 1 pixels wide: the width was added up as it
    // was, the chart rectangle wrapped round the int range and its 3D box covered billions
    // of pixels (3.5 s and 2.9 GB at 20 x 20 pixels, then a segmentation fault). Border and
    // bevel widths are not negative, and the chart rectangle's sums
    // saturate: the border pen, the margins, the shadow and the emboss at the int range's
    // ends draw too, at one pixel and at twenty, flat and in 3D.
    QFile file(Fixture("bevel_width_beyond_int_range.duz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sound = file.readAll();
    const QByteArray bevel = "  BevelWidth = 2147483647\r\n";
    ASSERT_TRUE(sound.contains(bevel));
    const char* cases[] = {
        "  BevelWidth = 2147483647\r\n",
        "  BevelInner = bvLowered\r\n  BevelWidth = 2147483647\r\n",
        "  BevelInner = bvLowered\r\n  BevelWidth = -2147483648\r\n",
        "  BorderWidth = 2147483647\r\n",
        "  Border.Visible = True\r\n  Border.Width = 2147483647\r\n  BorderWidth = 2147483647\r\n",
        "  MarginLeft = 2147483647\r\n  MarginTop = -2147483648\r\n  MarginBottom = 2147483647\r\n",
        "  MarginUnits = muPixels\r\n  MarginRight = -2147483648\r\n  MarginTop = 2147483647\r\n",
        "  Shadow.Visible = True\r\n  Shadow.HorizSize = -2147483648\r\n  Shadow.VertSize = 2147483647\r\n",
        "  Emboss.Visible = True\r\n  Emboss.HorizSize = -2147483648\r\n  Emboss.VertSize = 2147483647\r\n",
    };
    for (const char* c : cases) {
        QByteArray text = sound;
        text.replace(bevel, c);
        auto chart = NewChart();
        LoadBytes(chart.get(), text);
        ASSERT_EQ(chart->SeriesCount(), 1) << c;
        EXPECT_GE(chart->BevelWidth(), 0) << c;
        EXPECT_GE(chart->BorderWidth(), 0) << c;
        for (const int side : {1, 20})
            for (const bool view3D : {true, false}) {
                chart->SetView3D(view3D);
                chart->SetBounds(0, 0, side, side);
                EXPECT_NO_THROW(delete chart->DuzCreateBitmap(clWhite, duz::TRect{0, 0, side, side})) << c;
                const duz::TRect& r = chart->ChartRect;
                EXPECT_TRUE(chart->ChartWidth >= 0 && chart->ChartHeight >= 0) << c << side;
                const auto far = [](int v) { return std::abs(std::int64_t(v)) >= 1 << 30; };
                EXPECT_FALSE(far(r.Left) || far(r.Top) || far(r.Right) || far(r.Bottom))
                    << c << side << ": " << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom;
            }
    }
}

TEST(HostileChartFile, CustomAxesBeyondTheirBoundAreRefused)
{
    // 100,000 empty items in the chart's custom axes: each was added to and removed from
    // the list of the chart's axes by a search of it (5.5 s, 329 MB). A file asking for
    // more than a chart may hold is refused saying so; forgiven, the chart keeps as many
    // as it may hold.
    const QString file = Fixture("custom_axes_100000.duz");
    const QString reason = QStringLiteral("A chart or axis holds at most %1 custom axes").arg(TChartCustomAxes::kMaxAxes);
    auto chart = NewChart();
    QStringList asked;
    try {
        LoadChartFromFileCheck(chart.get(), file, [&](const QString& message) {
            asked << message;
            return false;
        });
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_TRUE(e.Message().contains(reason)) << e.Message().toStdString();
    }
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(chart->CustomAxes()->Count(), 0);

    LoadChartFromFile(chart.get(), file);
    EXPECT_EQ(chart->CustomAxes()->Count(), TChartCustomAxes::kMaxAxes);
    EXPECT_EQ(chart->Axes().Count(), 6 + TChartCustomAxes::kMaxAxes);
    EXPECT_EQ(chart->Axes().IndexOf(chart->CustomAxes()->Get(TChartCustomAxes::kMaxAxes - 1)),
              5 + TChartCustomAxes::kMaxAxes);
    chart->CustomAxes()->Delete(0);
    EXPECT_EQ(chart->Axes().Count(), 5 + TChartCustomAxes::kMaxAxes);
    EXPECT_EQ(chart->Axes().IndexOf(chart->CustomAxes()->Get(0)), 6);
    EXPECT_NO_THROW(delete chart->DuzCreateBitmap());
}

TEST(HostileChartFile, APictureInAChartTextIsNeitherDownloadedNorReadWhileDrawing)
{
    // A chart text in HTML named a picture on the web, and drawing the chart fetched it.
    // Drawing reaches no network and no file: the picture's place shows the box of a
    // picture not found. A listening socket of our own stands for the web server; no
    // connection reaches it.
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&at), &length), 0);
    ::fcntl(server, F_SETFL, O_NONBLOCK);

    auto chart = NewChart();
    chart->Title()->SetTextFormat(ttfHtml);
    chart->Title()->SetCaption(QStringLiteral("<IMG SRC=\"http://127.0.0.1:%1/x.bmp\">").arg(ntohs(at.sin_port)));
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();

    const int connection = ::accept(server, nullptr, nullptr);
    EXPECT_LT(connection, 0) << "a connection reached the server";
    if (connection >= 0)
        ::close(connection);
    ::close(server);
    const auto box = std::find_if(canvas->Calls.begin(), canvas->Calls.end(), [](const charttest::TCanvasCall& call) {
        return call.Op == QLatin1String("Rectangle") && call.Args.size() == 4 && call.Args[2] - call.Args[0] == 40 &&
               call.Args[3] - call.Args[1] == 40;
    });
    EXPECT_NE(box, canvas->Calls.end()) << "the box of a picture not found";
}

TEST(HostileChartFile, TextLinesOfManyFieldsAreSplitOnce)
{
    // Each field of a line was found again from the line's start, so the time grew with
    // the square of the fields: 50,000 numbers on a line, or a 2 MB line that opens a
    // quote and never closes it (a million fields), took from seconds to minutes. The
    // line of numbers is a point for each; the other is a line of a label and numbers.
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    auto* source = new TSeriesTextSource(chart.get());
    source->SetSeries(line);

    source->SetFileName(Fixture("text_line_of_50000_fields.txt"));
    source->Load();
    ASSERT_EQ(line->Count(), 50000);
    for (int i : {0, 1, 9, 10, 49999})
        EXPECT_EQ(line->YValues()->GetValue(i), i % 10) << i;

    source->SetFileName(Fixture("text_line_quote_never_closed.txt"));
    source->Load();
    ASSERT_EQ(line->Count(), 1);
    EXPECT_EQ(line->GetXLabel(0), QStringLiteral("\"1"));
    EXPECT_EQ(line->YValues()->GetValue(0), 1);
}

TEST(HostileChartFile, EmptyLinesOfATextAreKeptCheaply)
{
    // A million empty lines between two data lines: each is kept in the text (once 200 ns
    // and 30 bytes apiece; now a few bytes, see the benchmark). The points are those of
    // the text with one empty line there.
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    auto* source = new TSeriesTextSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Fixture("text_of_a_million_blank_lines.txt"));
    source->Load();
    ASSERT_EQ(line->Count(), 2);
    EXPECT_EQ(line->YValues()->GetValue(1), 4);
    const QStringList kept = source->Text();
    ASSERT_EQ(kept.size(), 1000003);
    EXPECT_EQ(kept[1], QStringLiteral("1,2"));
    EXPECT_TRUE(kept[2].isEmpty());
    EXPECT_TRUE(kept[1000001].isEmpty());
    EXPECT_EQ(kept.back(), QStringLiteral("3,4"));

    auto once = NewChart();
    auto* same = new TLineSeries(once.get());
    same->SetParentChart(once.get());
    auto* text = new TSeriesTextSource(once.get());
    text->SetSeries(same);
    QByteArray bytes("x,y\n1,2\n\n3,4\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    text->LoadFromStream(buffer);
    ASSERT_EQ(same->Count(), line->Count());
    for (int i = 0; i < same->Count(); ++i) {
        EXPECT_EQ(same->XValues()->GetValue(i), line->XValues()->GetValue(i)) << i;
        EXPECT_EQ(same->YValues()->GetValue(i), line->YValues()->GetValue(i)) << i;
    }
}

TEST(HostileChartFile, ALabelOfManyThousandLettersIsReadAndDrawn)
{
    // A point whose label is 400,000 letters, from a text file and from a chart file, with
    // the point's mark shown: the mark's smooth shadow, as wide as the label, was rendered
    // whole into an image on every drawing (1 KB of memory a letter). The benchmarks time
    // both; here each is read whole and drawn.
    const QString letters = QStringLiteral("abcdefghij").repeated(40000);
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->Marks()->SetVisible(true);
    auto* source = new TSeriesTextSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Fixture("text_label_of_400000_letters.txt"));
    source->Load();
    ASSERT_EQ(line->Count(), 1);
    EXPECT_EQ(line->YValues()->GetValue(0), 1);
    EXPECT_EQ(line->GetXLabel(0), letters);
    EXPECT_NO_THROW(delete chart->DuzCreateBitmap());

    auto stored = NewChart();
    LoadChartFromFile(stored.get(), Fixture("point_label_of_400000_letters.duz"));
    ASSERT_EQ(stored->SeriesCount(), 1);
    TChartSeries* series = stored->Series(0);
    ASSERT_EQ(series->Count(), 1);
    EXPECT_TRUE(series->Marks()->Visible());
    EXPECT_EQ(series->GetXLabel(0), letters);
    EXPECT_NO_THROW(delete stored->DuzCreateBitmap());
}

TEST(HostileChartFile, AWorkbookBeyondWhatASheetHoldsIsRefusedAndTheSeriesKeepsItsPoints)
{
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->Add(4);
    line->Add(7);
    auto* source = new TDuzExcelSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Fixture("workbook_10_million_cells_named_a1.xlsx"));
    source->SetWorkSheet(QStringLiteral("1"));
    source->SetRangeFrom(QStringLiteral("A1"));
    source->SetRangeTo(QStringLiteral("A2"));
    try {
        source->Load();
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("the cell A1 comes twice"))) << e.Message().toStdString();
    }
    ASSERT_EQ(line->Count(), 2);
    EXPECT_EQ(line->YValues()->GetValue(1), 7);
}

}  // namespace hostile_chart_file_test

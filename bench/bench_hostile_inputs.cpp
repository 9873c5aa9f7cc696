// Inputs from outside that once cost seconds to minutes (tests/data/hostile, README.md
// there): each is read here as the program reads it, and should take well under a second.
#include "BenchSupport.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Metafile.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/io/DuzIO.h"
#include "chart/io/DuzStore.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "platform/office/Spreadsheet.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>

#include <memory>

namespace {

QString Hostile(const char* Name)
{
    return QStringLiteral(ORMETA_HOSTILE_DIR "/") + QLatin1String(Name);
}

QByteArray Bytes(const char* Name)
{
    QFile file(Hostile(Name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_Hostile_Workbook(benchmark::State& State, const char* Name)
{
    const QByteArray data = Bytes(Name);
    for (auto _ : State) {
        std::vector<std::pair<QString, office::SheetCells>> sheets;
        benchmark::DoNotOptimize(office::ReadXlsxSheets(data, sheets));
    }
}
BENCHMARK_CAPTURE(BM_Hostile_Workbook, SheetListed2000Times, "workbook_sheet_listed_2000_times.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, EmptyStrings50Million, "workbook_50_million_empty_strings.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, TextNested5MillionDeep, "workbook_text_nested_5_million_deep.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, CellOf200MB, "workbook_cell_of_200_mb.xlsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_Workbook, CellsNamedA1, "workbook_10_million_cells_named_a1.xlsx")
    ->Unit(benchmark::kMillisecond);

void BM_Hostile_TextLine(benchmark::State& State, const char* Name)
{
    auto chart = std::make_unique<duz::TChart>();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    auto* source = new duz::TSeriesTextSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Hostile(Name));
    for (auto _ : State)
        source->Load();
}
BENCHMARK_CAPTURE(BM_Hostile_TextLine, Fields50000, "text_line_of_50000_fields.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_TextLine, QuoteNeverClosed, "text_line_quote_never_closed.txt")
    ->Unit(benchmark::kMillisecond);

void BM_Hostile_JpegScans(benchmark::State& State)
{
    const QByteArray data = Bytes("jpeg_refinement_scan_3000_times.jpg");
    for (auto _ : State)
        benchmark::DoNotOptimize(duz::DecodeJpeg(data));
}
BENCHMARK(BM_Hostile_JpegScans)->Unit(benchmark::kMillisecond);

void BM_Hostile_TiledMetafile(benchmark::State& State)
{
    auto chart = benchsupport::MakeChart();
    duz::LoadChartFromFile(chart.get(), Hostile("back_image_one_pixel_metafile_tiled.duz"));
    for (auto _ : State)
        delete chart->DuzCreateBitmap();
}
BENCHMARK(BM_Hostile_TiledMetafile)->Unit(benchmark::kMillisecond);

// A picture as the viewer and a chart take it: rendered at its size (within the rendering
// limits), and drawn into a chart's bitmap.
void LoadAndDrawMetafile(benchmark::State& State, const char* Name)
{
    QByteArray data = Bytes(Name);
    duz::TBitmap target(800, 600);
    for (auto _ : State) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        duz::TMetafile picture;
        picture.LoadFromStream(buffer);
        benchmark::DoNotOptimize(picture.ToImage());
        picture.Draw(*target.Canvas(), duz::TRect{0, 0, 800, 600});
    }
}

void BM_Hostile_HatchedFrame(benchmark::State& State)
{
    LoadAndDrawMetafile(State, "hatched_frame_13_times.wmf");
}
BENCHMARK(BM_Hostile_HatchedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// Workbooks crafted against the XML reader and the zip directory: each fixture's refusal
// (or, for the most sheets a workbook may list, its reading), timed, with the process's
// peak memory as a counter (meaningful when one benchmark runs alone, by
// --benchmark_filter).
#include "platform/office/Zip.h"

#include <sys/resource.h>

namespace {

void BM_Hostile_WorkbookBounded(benchmark::State& State, const char* Name)
{
    const QByteArray data = Bytes(Name);
    for (auto _ : State) {
        std::vector<std::pair<QString, office::SheetCells>> sheets;
        benchmark::DoNotOptimize(office::ReadXlsxSheets(data, sheets));
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    State.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, CommentOf5MB, "workbook_comment_of_5_mb.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, AttributeOf200MB, "workbook_attribute_of_200_mb.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, CommentOf200MB, "workbook_comment_of_200_mb.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, CDataOf200MB, "workbook_cdata_of_200_mb.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, CellOf40000Attributes, "workbook_cell_of_40000_attributes.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, EntityUsed40000Times, "workbook_entity_used_40000_times.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, Sheets20000OfOneEntry, "workbook_20000_sheets_of_one_entry.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, Sheets10000OfOneEntryRead, "workbook_10000_sheets_of_one_entry.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, Trailing250MB, "workbook_250_mb_after_its_sheet.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, SheetOf300MB, "workbook_sheet_of_300_mb.xlsx")
    ->Unit(benchmark::kMillisecond);

// The bounds at their worst: a part of nearly 64 MB (all the XML a workbook may hold) of
// items each just within the bound on one item (tags of 1 MB, each with the most
// attributes an element may have), which the reader takes at a few times its length.
void BM_Hostile_WorkbookItemsAtTheirBounds(benchmark::State& State)
{
    QByteArray attributes;
    for (int i = 0; i < 255; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    const QByteArray tag = "<x" + attributes + " z=\"" + QByteArray(1000000 - attributes.size(), '>') + "\"/>";
    QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    while (sheet.size() < 63 * 1024 * 1024)
        sheet += tag;
    sheet += "</sheetData></worksheet>";
    // Stored: deflating 64 MB would take longer than the benchmark.
    const QByteArray book = office::ZipArchive({{QStringLiteral("xl/workbook.xml"), "<workbook/>"},
                                                {QStringLiteral("xl/worksheets/sheet1.xml"), sheet, true}});
    sheet.clear();
    for (auto _ : State) {
        std::vector<std::pair<QString, office::SheetCells>> sheets;
        benchmark::DoNotOptimize(office::ReadXlsxSheets(book, sheets));
    }
}
BENCHMARK(BM_Hostile_WorkbookItemsAtTheirBounds)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Elements of the most attributes an element may have, as many as the workbook's budget of
// attributes lets through (300 of 256).
void BM_Hostile_WorkbookElementsOfMostAttributes(benchmark::State& State)
{
    QByteArray element = "<x";
    for (int i = 0; i < 256; ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    element += "/>";
    const QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
                             element.repeated(300) + "</sheetData></worksheet>";
    const QByteArray book = office::ZipArchive({{QStringLiteral("xl/workbook.xml"), "<workbook/>"},
                                                {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
    for (auto _ : State) {
        std::vector<std::pair<QString, office::SheetCells>> sheets;
        benchmark::DoNotOptimize(office::ReadXlsxSheets(book, sheets));
    }
}
BENCHMARK(BM_Hostile_WorkbookElementsOfMostAttributes)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A label of 400,000 letters read by a text source or stored in a chart file, drawn on the
// bottom axis, in the legend and as the point's mark with its smooth shadow; against it,
// a title of the same length.
void BM_Hostile_LongLabelText(benchmark::State& State)
{
    auto chart = benchsupport::MakeChart();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    auto* source = new duz::TSeriesTextSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Hostile("text_label_of_400000_letters.txt"));
    line->Marks()->SetVisible(true);
    for (auto _ : State) {
        source->Load();
        delete chart->DuzCreateBitmap();
    }
}
BENCHMARK(BM_Hostile_LongLabelText)->Unit(benchmark::kMillisecond);

void BM_Hostile_LongLabelChartFile(benchmark::State& State)
{
    benchsupport::RegisterChartFileClasses();
    for (auto _ : State) {
        auto chart = benchsupport::MakeChart();
        duz::LoadChartFromFile(chart.get(), Hostile("point_label_of_400000_letters.duz"));
        delete chart->DuzCreateBitmap();
    }
}
BENCHMARK(BM_Hostile_LongLabelChartFile)->Unit(benchmark::kMillisecond);

void BM_Hostile_LongTitle(benchmark::State& State)
{
    auto chart = benchsupport::MakeChart();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->Add(1);
    chart->Title()->SetCaption(QString(400000, QLatin1Char('a')));
    for (auto _ : State)
        delete chart->DuzCreateBitmap();
}
BENCHMARK(BM_Hostile_LongTitle)->Unit(benchmark::kMillisecond);

// 20,000 hatched ellipses over a large frame: all but the first few are left out of the
// playback, and should cost next to nothing.
void BM_Hostile_HatchedEllipses(benchmark::State& State)
{
    LoadAndDrawMetafile(State, "hatched_ellipses_20000.wmf");
}
BENCHMARK(BM_Hostile_HatchedEllipses)->Unit(benchmark::kMillisecond);

}  // namespace

// Fourth round: formulas nested deep, workbooks of many namespaces or cells, lines of many
// points in metafiles, a chart file of many custom axes, texts and settings files of many
// lines, a raw-data line of a megabyte. Each fixture as the program reads it.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/AxisPanel.h"
#include "chart/io/ExcelSource.h"
#include "engine/CompiledFormula.h"
#include "engine/Kalkulacka.h"
#include "platform/office/Workbook.h"
#include "platform/profile/IniFile.h"
#include "sources/RawData.h"

#include <QTemporaryDir>

namespace {

// A formula of `depth` nested sin( calls: within the nesting bound it is compiled once and
// evaluated; beyond it, refused before any descent.
void BM_Hostile_NestedFormula(benchmark::State& State)
{
    const int depth = int(State.range(0));
    const QString text = QStringLiteral("sin(").repeated(depth) + QStringLiteral("A") + QStringLiteral(")").repeated(depth);
    const std::array<QString, 2> names{QStringLiteral("A"), QString()};
    const std::array<double, 2> values{0.5, 0};
    for (auto _ : State) {
        const Kalkulacka::CompiledFormula formula(text, names);
        Kalkulacka::State state;
        benchmark::DoNotOptimize(formula.evaluate(values, state));
    }
}
BENCHMARK(BM_Hostile_NestedFormula)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, Namespaces7650InScope, "workbook_namespaces_7650_in_scope.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, NamespacePrefixesOf4000, "workbook_namespace_prefixes_of_4000_letters.xlsx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hostile_WorkbookBounded, EmptyCells990000, "workbook_990000_empty_cells.xlsx")
    ->Unit(benchmark::kMillisecond);

// A workbook of nearly as many number cells as the budget of XML items lets through
// (140,000 rows of one cell, seven items each, as the program writes them) through the
// chart library's workbook source: opened, and the range of all of them loaded into a
// series.
void BM_Hostile_WorkbookCellsThroughTheSource(benchmark::State& State)
{
    constexpr int kCells = 140000;
    office::SheetCells cells;
    for (int r = 1; r <= kCells; ++r)
        cells.Set(r, 1, QString::number(r % 97));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cells.xlsx"));
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(office::XlsxWorkbook(QStringLiteral("S1"), cells));
    }
    auto chart = benchsupport::MakeChart();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    for (auto _ : State) {
        auto* source = new duz::TDuzExcelSource(chart.get());
        source->SetSeries(line);
        source->SetFileName(file);
        source->SetWorkSheet(QStringLiteral("S1"));
        source->SetRangeFrom(QStringLiteral("A1"));
        source->SetRangeTo(QStringLiteral("A%1").arg(kCells));
        source->Load();
        if (line->Count() != kCells)
            State.SkipWithError("the cells were not read");
        delete source;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    State.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Hostile_WorkbookCellsThroughTheSource)->Unit(benchmark::kMillisecond);

void BM_Hostile_PolylineOf300000Points(benchmark::State& State)
{
    LoadAndDrawMetafile(State, "polyline_of_300000_points.emf");
}
BENCHMARK(BM_Hostile_PolylineOf300000Points)->Unit(benchmark::kMillisecond);

void BM_Hostile_PolyPolylineOf100000Lines(benchmark::State& State)
{
    LoadAndDrawMetafile(State, "polypolyline_of_100000_lines.emf");
}
BENCHMARK(BM_Hostile_PolyPolylineOf100000Lines)->Unit(benchmark::kMillisecond);

void BM_Hostile_DashDotPolyline(benchmark::State& State)
{
    LoadAndDrawMetafile(State, "dash_dot_polyline_of_100000_points.emf");
}
BENCHMARK(BM_Hostile_DashDotPolyline)->Unit(benchmark::kMillisecond);

// Each font searched all installed fonts for the letters it lacks.
void BM_Hostile_SyriacLettersIn100Fonts(benchmark::State& State)
{
    LoadAndDrawMetafile(State, "syriac_letters_in_100_fonts.emf");
}
BENCHMARK(BM_Hostile_SyriacLettersIn100Fonts)->Unit(benchmark::kMillisecond);

void BM_Hostile_CustomAxes100000(benchmark::State& State)
{
    benchsupport::RegisterChartFileClasses();
    for (auto _ : State) {
        auto chart = benchsupport::MakeChart();
        duz::LoadChartFromFile(chart.get(), Hostile("custom_axes_100000.duz"));
        benchmark::DoNotOptimize(chart->CustomAxes()->Count());
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    State.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Hostile_CustomAxes100000)->Unit(benchmark::kMillisecond);

// Custom axes added and freed at the most a chart may hold.
void BM_Hostile_CustomAxesAtTheirBound(benchmark::State& State)
{
    for (auto _ : State) {
        auto chart = benchsupport::MakeChart();
        for (int i = 0; i < duz::TChartCustomAxes::kMaxAxes; ++i)
            chart->CustomAxes()->Add();
    }
}
BENCHMARK(BM_Hostile_CustomAxesAtTheirBound)->Unit(benchmark::kMillisecond);

void BM_Hostile_TextOfAMillionBlankLines(benchmark::State& State)
{
    BM_Hostile_TextLine(State, "text_of_a_million_blank_lines.txt");
}
BENCHMARK(BM_Hostile_TextOfAMillionBlankLines)->Unit(benchmark::kMillisecond);

// Ten million empty lines between two data lines, all kept in the source's text: the time
// of a load and the process's peak memory (the budget: under a second and 256 MB).
void BM_Hostile_TextOfTenMillionBlankLines(benchmark::State& State)
{
    QByteArray bytes("x,y\n1,2\n");
    bytes.append(QByteArray(10'000'000, '\n'));
    bytes.append("3,4\n");
    auto chart = std::make_unique<duz::TChart>();
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    auto* source = new duz::TSeriesTextSource(chart.get());
    source->SetSeries(line);
    for (auto _ : State) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        source->LoadFromStream(buffer);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    State.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Hostile_TextOfTenMillionBlankLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// A label of a million digits, read by a text source and drawn in the legend, on the axis
// and as the point's mark, on the canvas charts draw on.
void BM_Hostile_LabelOfAMillionDigitsDrawn(benchmark::State& State)
{
    auto chart = benchsupport::MakeChart();
    chart->SetInternalCanvas(new duz::TGDIPlusCanvas);
    chart->Legend()->SetVisible(true);
    auto* line = new duz::TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->Marks()->SetVisible(true);
    auto* source = new duz::TSeriesTextSource(chart.get());
    source->SetSeries(line);
    source->SetFileName(Hostile("text_label_of_a_million_digits.txt"));
    for (auto _ : State) {
        source->Load();
        delete chart->DuzCreateBitmap();
    }
}
BENCHMARK(BM_Hostile_LabelOfAMillionDigitsDrawn)->Unit(benchmark::kMillisecond);

// Settings files: one of more than the bound (read as empty), one of blank lines just
// within it (read and written), and one of 25,000 sections listed.
void BM_Hostile_SettingsFile(benchmark::State& State)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Ormeta.INI"));
    QByteArray content;
    switch (State.range(0)) {
    case 0: content = Bytes("settings_of_a_million_blank_lines.INI"); break;
    case 1: content = "[s]\r\nk=1\r\n" + QByteArray(256 * 1024 - 10, '\n'); break;
    default:
        for (int i = 0; i < 25000; ++i)
            content += "[s" + QByteArray::number(i) + "]\n";
        break;
    }
    for (auto _ : State) {
        QFile out(file);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(content);
        out.close();
        TIniFile ini(file);
        if (State.range(0) == 2) {
            benchmark::DoNotOptimize(ini.ReadSections());
            continue;
        }
        benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()));
        try {
            ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"));
        } catch (const EIniFileException&) {
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    State.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Hostile_SettingsFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Hostile_RawDataLineOf1MB(benchmark::State& State)
{
    auto values = std::make_unique<tPoleDat>();
    for (auto _ : State)
        benchmark::DoNotOptimize(rawdata::ReadValues(Hostile("raw_data_line_of_1_mb.txt"), *values));
}
BENCHMARK(BM_Hostile_RawDataLineOf1MB)->Unit(benchmark::kMillisecond);

// Chart files whose series lists itself among its sources: refused at once.
void BM_Hostile_SeriesListingItself(benchmark::State& State)
{
    benchsupport::RegisterChartFileClasses();
    for (auto _ : State) {
        auto chart = benchsupport::MakeChart();
        try {
            duz::LoadChartFromFile(chart.get(), Hostile("series_list_each_other.duz"));
        } catch (const duz::EDuzError&) {
        }
    }
}
BENCHMARK(BM_Hostile_SeriesListingItself)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A PNG just within the toolkit's allocation limit, as a chart's picture takes it: refused
// on its header now.
void BM_Hostile_PngOf5600PixelsASide(benchmark::State& State)
{
    for (auto _ : State) {
        duz::TPicture picture;
        try {
            picture.LoadFromFile(Hostile("png_of_5600_pixels_a_side.png"));
        } catch (const duz::EDuzError&) {
        }
    }
}
BENCHMARK(BM_Hostile_PngOf5600PixelsASide)->Unit(benchmark::kMillisecond);

}  // namespace

// A histogram file of a 1 MB identification line and half a million blank lines before its
// classes, read into a variable of the project as the main window's command reads it.
#include "core/FolderPaths.h"
#include "core/HistogramReader.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm34.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace {

void BM_Hostile_HistogramOfLongAndBlankLines(benchmark::State& State)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("start")));
    ResetApplication();
    ResetProjectData();
    Nastav2D3D();
    auto main = std::make_unique<TForm1>(nullptr);
    Form1 = main.get();
    auto combination = std::make_unique<TForm34>(nullptr);
    Form34 = combination.get();
    Form1->StrGrProm->SetRowCount(11);
    Form1->StrGrProm->SetColCount(9);
    SetFolderPaths(home.filePath(QStringLiteral("start")), home.filePath(QStringLiteral("Documents")));
    Dialogs::ScriptedResponder dialogs;
    dialogs.defaultMessageAnswer = mrOk;
    Dialogs::ResponderGuard guard(&dialogs);
    ProjectData& project = Project();
    project.AktRowP = 1;
    project.PoleProm[1][1] = QStringLiteral("F");
    for (auto _ : State) {
        project.FileName1 = Hostile("histogram_of_long_and_blank_lines.dis");
        OpenSoubor();
        if (!project.NeniChybaDat)
            State.SkipWithError("the file was refused");
    }
    Form34 = nullptr;
    Form1 = nullptr;
    combination.reset();
    main.reset();
    ResetApplication();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    State.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Hostile_HistogramOfLongAndBlankLines)->Unit(benchmark::kMillisecond);

}  // namespace

// A contour beside a polar series, loaded and drawn: the polar series sizes its circle by
// every series' marks.
#include "chart/extra/ExtraLibrary.h"

namespace {

void BM_Hostile_ContourBesidePolarDrawn(benchmark::State& State)
{
    benchsupport::RegisterChartFileClasses();
    static const bool extra = [] {
        duz::RegisterDuzExtraLibrary();
        return true;
    }();
    (void)extra;
    for (auto _ : State) {
        auto chart = benchsupport::MakeChart();
        duz::LoadChartFromFile(chart.get(), Hostile("contour_beside_polar.duz"));
        delete chart->DuzCreateBitmap();
    }
}
BENCHMARK(BM_Hostile_ContourBesidePolarDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

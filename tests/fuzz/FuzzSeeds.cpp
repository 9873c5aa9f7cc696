// Writes a seed corpus with the program's own writers: one folder per fuzz target under
// the folder given on the command line.
//   fuzz_seeds <folder>
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "FuzzChart.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/Metafile.h"
#include "chart/editors/pages/GeneralPage.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/ChartSeries.h"
#include "chart/io/DuzStore.h"
#include "chart/io/SeriesExport.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/Surface.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/VideoTool.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/Workbook.h"
#include "platform/office/Zip.h"
#include "core/ProjectData.h"
#include "core/ProjectFile.h"
#include "core/ResultsFile.h"
#include "core/ValueStream.h"
#include "engine/DividedRunFile.h"
#include "platform/metafile/MetafileWriter.h"
#include "platform/profile/IniFile.h"
#include "sources/Combination.h"
#include "sources/RawData.h"
#include "sources/Summation.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <cstdio>
#include <exception>

namespace {

// Builds a corpus of small valid input files, one folder per fuzz target, by filling projects,
// charts and pictures and saving them through the program's own writers; cursors and sounds are
// assembled byte by byte instead. main sets the root folder and fills the global project first,
// since the project, results and divided-run writers read that state. The chart writers follow,
// each building its own charts and getting file paths from Seed. Where a target takes its mode
// from the first byte, that byte is put in front of the file's normal content.
QString root;

// Creates the target's folder if needed and returns the path in it; the file itself is left to the
// caller. root must be set before the first call.
QString Seed(const QString& target, const QString& name)
{
    QDir().mkpath(root + QLatin1Char('/') + target);
    return root + QLatin1Char('/') + target + QLatin1Char('/') + name;
}

// Writes `path` again with `prefix` in front (targets whose first byte chooses a mode).
void Prefixed(const QString& from, const QString& to, char prefix)
{
    // The source is opened first, so when that fails the && stops before the destination is
    // created. The two paths must differ, because opening for writing empties the destination
    // before the source is read.
    QFile in(from);
    QFile out(to);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(QByteArray(1, prefix) + in.readAll());
}

// Fills the global project with the least the file writers need to have something to store: two
// histogram variables, one model that subtracts them, and a result value. It expects a fresh
// project, as it sets only these entries.
void SmallProject()
{
    ProjectData& p = Project();
    for (int v = 1; v <= 2; ++v) {
        p.PoleProm[v][1] = v == 1 ? QStringLiteral("R") : QStringLiteral("E");
        p.PoleProm[v][2] = QStringLiteral("Histogram");
        p.PolePara[v][1] = 3;
        p.PolePara[v][2] = 10 * v;
        p.PolePara[v][3] = 10 * v + 2;
        p.PolePara[v][4] = 2;
        p.PolePara[v][5] = 1;
        p.PolePara[v][6] = 100;
        // The three class values are 1/6, 2/6 and 3/6, which add up to 1 as the probabilities of a
        // histogram should.
        for (int k = 1; k <= 3; ++k)
            p.PoleHist[v][k] = k / 6.0;
    }
    p.CelRowP = 2;
    p.CelRowM = 1;
    p.PoleModel[1][1] = QStringLiteral("Z");
    p.PoleModel[1][2] = QStringLiteral("R-E");
    p.PoleParaVysl[1][1] = 3;
    p.PoleParaVysl[1][5] = 1;
    p.PoleVysl[1][2] = 0.5;
}

// A chart with two series (points, labels, colours), a custom axis and a tool, in both forms.
void ChartSeeds()
{
    // Of the chart writers only this one starts the libraries itself, so it has to run before
    // those that walk the class registries.
    fuzz::StartChartLibrary();
    duz::TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    chart.Title()->SetCaption(QStringLiteral(u"Zatížení"));
    auto* line = new duz::TLineSeries(&chart);
    line->SetName(QStringLiteral("Series1"));
    line->SetParentChart(&chart);
    // One point has a label and a colour and the next has neither, so the file holds both kinds.
    line->AddXY(1, 2, QStringLiteral("a"), 0xFF);
    line->AddXY(2, 5);
    auto* bar = new duz::TBarSeries(&chart);
    bar->SetName(QStringLiteral("Series2"));
    bar->SetParentChart(&chart);
    bar->FillSampleValues(4);
    bar->SetCustomVertAxis(chart.CustomAxes()->Add());
    auto* note = new duz::TAnnotationTool(&chart);
    note->SetName(QStringLiteral("Note"));
    note->SetText(QStringLiteral("Peak"));
    chart.Tools().Add(note);
    duz::SaveChartToFile(&chart, Seed(QStringLiteral("fuzz_chart_file"), QStringLiteral("chart.duz")), true, false);
    duz::SaveChartToFile(&chart, Seed(QStringLiteral("fuzz_chart_file"), QStringLiteral("text.duz")), true, true);
}

// Runs one seed writer; a class that cannot be set up this way is left out with a note.
template <typename F>
void Guarded(const QString& what, F write)
{
    // Only exceptions derived from std::exception are caught. The loop that called goes on with
    // its next class, and files written before the throw stay.
    try {
        write();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s left out: %s\n", qPrintable(what), e.what());
    }
}

// A named line series with points, the source of functions and the series of tools.
duz::TChartSeries* SourceSeries(duz::TChart& chart)
{
    // Goes through the same creation call as the registered classes, so the series is already in
    // the chart when it is returned. Callers use the pointer only while their chart lives.
    duz::TChartSeries* s = duz::CreateNewSeries(&chart, &chart, duz::TLineSeries::StaticClassInfo());
    s->FillSampleValues(8);
    return s;
}

// One chart file per registered series class (and function), tool class and animation
// class, each with sample points.
void RegisteredClassSeeds()
{
    const QString target = QStringLiteral("fuzz_chart_file");
    const duz::TDuzSeriesTypes& types = duz::CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const duz::TDuzSeriesType* type = types[i];
        // A function entry without a series class fills a line series.
        const duz::TClassInfo* seriesClass = type->SeriesClass ? type->SeriesClass : &duz::TLineSeries::StaticClassInfo();
        // The padded index keeps names apart when several entries share a series class, and keeps
        // the files in registry order: entry 7 gives a name that starts with series007_.
        QString name = QStringLiteral("series%1_%2").arg(i, 3, 10, QLatin1Char('0')).arg(seriesClass->ClassName());
        if (type->FunctionClass)
            name += QLatin1Char('_') + type->FunctionClass->ClassName();
        Guarded(name, [&] {
            duz::TChart chart;
            chart.SetBounds(0, 0, 300, 200);
            // Even entries are saved in 3D and odd ones in 2D, so both settings occur in the
            // corpus without doubling the files.
            chart.SetView3D(i % 2 == 0);
            // A function needs another series to calculate from, so its source is made first and
            // comes before the dependent series in the chart. Entries without a function get
            // sample values of their own instead.
            duz::TChartSeries* source = type->FunctionClass ? SourceSeries(chart) : nullptr;
            duz::TChartSeries* s = duz::CreateNewSeries(&chart, &chart, *seriesClass, type->FunctionClass);
            if (source)
                s->SetDataSource(source);
            else
                s->FillSampleValues();
            duz::SaveChartToFile(&chart, Seed(target, name + QStringLiteral(".duz")), true, false);
        });
    }
    const duz::TDuzToolTypes& tools = duz::CheckDuzToolTypes();
    for (int i = 0; i < tools.Count(); ++i) {
        const duz::TClassInfo* cls = tools.Get(i);
        const QString name = QStringLiteral("tool_") + cls->ClassName();
        Guarded(name, [&] {
            duz::TChart chart;
            chart.SetBounds(0, 0, 300, 200);
            duz::TChartSeries* s = SourceSeries(chart);
            // The registry holds class descriptions, so the object is made from its description
            // and then cast. When the cast gives null, the lambda returns and no file is written
            // for that class.
            auto* tool = dynamic_cast<duz::TDuzCustomTool*>(duz::CreateObject(*cls, &chart));
            if (!tool)
                return;
            // Drops the first letter of the class name and adds 1, so a class TFoo gives the
            // component name Foo1.
            tool->SetName(cls->ClassName().mid(1) + QLatin1Char('1'));
            chart.Tools().Add(tool);
            // Tools that work on a series are tied to the sample series before saving, so the file
            // also carries that reference.
            if (auto* seriesTool = dynamic_cast<duz::TDuzCustomToolSeries*>(tool))
                seriesTool->SetSeries(s);
            duz::SaveChartToFile(&chart, Seed(target, name + QStringLiteral(".duz")), true, false);
        });
    }
    const duz::TDuzToolTypes& animations = duz::CheckDuzAnimationTypes();
    for (int i = 0; i < animations.Count(); ++i) {
        const duz::TClassInfo* cls = animations.Get(i);
        const QString name = QStringLiteral("animation_") + cls->ClassName();
        Guarded(name, [&] {
            duz::TChart chart;
            chart.SetBounds(0, 0, 300, 200);
            SourceSeries(chart);
            // AddClass both creates the animation and puts it into the chart's list, so unlike the
            // tools there is no cast or separate Add.
            duz::TDuzCustomAnimation* animation = chart.Animations().AddClass(*cls);
            animation->SetName(cls->ClassName().mid(1) + QLatin1Char('1'));
            // The animation tool plays every kind of animation the editors offer.
            if (auto* holder = dynamic_cast<duz::TDuzAnimationTool*>(animation)) {
                for (const QString& kind : duz::DuzAnimationClasses()) {
                    const duz::TClassInfo* kindClass = duz::FindClass(kind);
                    // A listed name may have no class description, or one without a factory; both
                    // are passed over, as there is nothing to create.
                    if (!kindClass || !kindClass->Factory)
                        continue;
                    duz::TObject* made = kindClass->Factory(&chart);
                    auto* inner = dynamic_cast<duz::TDuzAnimation*>(made);
                    if (!inner) {
                        // An object that turns out not to be an animation is handed to nobody, so
                        // it is deleted here.
                        delete made;
                        continue;
                    }
                    // Attaches the new animation to the holder's animate object, which is how it
                    // gets into the saved file along with the tool.
                    inner->SetAnimate(holder->Animate());
                    // Animations that act on a chart also need to be told which one; the other
                    // kinds are complete after SetAnimate.
                    if (auto* chartAnimation = dynamic_cast<duz::TCustomAnimationChart*>(inner))
                        chartAnimation->SetChart(&chart);
                }
            }
            duz::SaveChartToFile(&chart, Seed(target, name + QStringLiteral(".duz")), true, false);
        });
    }
}

// A small picture with colours, a gradient and transparency, for the picture writers.
QImage SamplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before painting; otherwise the unpainted
    // part would differ from run to run.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, width / 2, height), Qt::red);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::blue);
    gradient.setColorAt(1, Qt::yellow);
    // The width is taken as the rest after the left half, so an odd width leaves no gap. Two rows
    // at the bottom stay unpainted: at 24 x 16 the gradient covers columns 12 to 23 and rows 0 to
    // 13, and rows 14 and 15 keep their transparency except under the diagonal.
    p.fillRect(QRect(width / 2, 0, width - width / 2, height - 2), gradient);
    p.setPen(Qt::black);
    p.drawLine(0, 0, width - 1, height - 1);
    return image;
}

// Replaces an existing file. When the file cannot be opened, nothing is written and nothing is
// reported.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Picture files as the chart library writes them: the picture target's seeds (the first
// byte chooses the extension: bmp, jpg, png, ico, emf, wmf), and charts that hold each
// kind as their background picture.
void PictureSeeds()
{
    const QString target = QStringLiteral("fuzz_picture");
    const QImage image = SamplePicture(24, 16);
    std::vector<std::pair<QString, QByteArray>> files;
    const std::pair<duz::TPixelFormat, const char*> formats[] = {
        {duz::pf1bit, "1"}, {duz::pf4bit, "4"}, {duz::pf8bit, "8"}, {duz::pf15bit, "15"},
        {duz::pf16bit, "16"}, {duz::pf24bit, "24"}, {duz::pf32bit, "32"}};
    // The bit depth goes into the file name, so each pixel format gets its own file, such as
    // bits24.bmp.
    for (const auto& [format, bits] : formats)
        files.emplace_back(QStringLiteral("bits%1.bmp").arg(QLatin1String(bits)), duz::DuzBitmapFileBytes(image, format));
    files.emplace_back(QStringLiteral("a.jpg"), duz::EncodeJpeg(image, 80));
    files.emplace_back(QStringLiteral("grey.jpg"), duz::EncodeJpeg(image.convertToFormat(QImage::Format_Grayscale8), 50));
    for (auto* graphic : {static_cast<duz::TImageGraphic*>(new duz::TPngImage), static_cast<duz::TImageGraphic*>(new duz::TIcon)}) {
        // Both graphics were created before the loop began; each is taken over here and freed at
        // the end of its turn.
        std::unique_ptr<duz::TImageGraphic> owned(graphic);
        graphic->SetImage(image);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        graphic->SaveToStream(buffer);
        files.emplace_back(dynamic_cast<duz::TPngImage*>(graphic) ? QStringLiteral("a.png") : QStringLiteral("a.ico"), bytes);
    }
    {
        duz::TChart chart;
        chart.SetBounds(0, 0, 60, 40);
        SourceSeries(chart);
        // The first argument chooses the form: true gives the enhanced metafile stored as .emf,
        // false the older one stored as .wmf.
        files.emplace_back(QStringLiteral("chart.emf"), chart.DuzCreateMetafile(true, duz::TRect{0, 0, 60, 40}));
        files.emplace_back(QStringLiteral("chart.wmf"), chart.DuzCreateMetafile(false, duz::TRect{0, 0, 60, 40}));
    }
    static const char* const extensions[] = {".bmp", ".jpg", ".png", ".ico", ".emf", ".wmf"};
    for (const auto& [name, bytes] : files) {
        char prefix = 0;
        // The position in the extension list becomes the mode byte, so the order of that list must
        // match the one the target uses. For chart.emf the byte is 4 here, but 2 in the viewer's
        // shorter list below.
        for (char k = 0; k < 6; ++k)
            if (name.endsWith(QLatin1String(extensions[int(k)])))
                prefix = k;
        WriteBytes(Seed(target, name), QByteArray(1, prefix) + bytes);
        // The kinds the picture viewer opens, with its own first byte (bmp, ico, emf, wmf).
        static const char* const viewerExtensions[] = {".bmp", ".ico", ".emf", ".wmf"};
        // Names with .jpg or .png match nothing in this list, so those pictures get no viewer
        // seed.
        for (char k = 0; k < 4; ++k)
            if (name.endsWith(QLatin1String(viewerExtensions[int(k)])))
                WriteBytes(Seed(QStringLiteral("fuzz_viewer"), name), QByteArray(1, k) + bytes);
        // The same picture as a chart's background, as chart and theme files carry pictures.
        Guarded(name, [&, name = name, bytes = bytes] {
            // The picture is loaded through a file with its real extension and without the mode
            // byte, so a.jpg passes through load.jpg.
            const QString path = Seed(target, QStringLiteral("load") + name.mid(name.lastIndexOf(QLatin1Char('.'))));
            WriteBytes(path, bytes);
            duz::TChart chart;
            chart.SetBounds(0, 0, 300, 200);
            SourceSeries(chart);
            chart.BackImage()->LoadFromFile(path);
            // The temporary copy lies in the picture target's folder but lacks the mode byte, so
            // it must not stay there as a seed.
            QFile::remove(path);
            duz::SaveChartToFile(&chart, Seed(QStringLiteral("fuzz_chart_file"), QStringLiteral("picture_") + name + QStringLiteral(".duz")), true, false);
        });
    }
}

// The theme charts the program carries, and a chart in each theme's look.
void ThemeSeeds()
{
    const QString target = QStringLiteral("fuzz_theme");
    duz::TThemesList& themes = duz::ChartThemes();
    for (int i = 0; i < themes.Count(); ++i) {
        const duz::TClassInfo* theme = themes.GetTheme(i);
        Guarded(theme->ClassName(), [&] {
            duz::TChart chart;
            chart.SetBounds(0, 0, 300, 200);
            fuzz::ChartWithSeries(chart);
            // The theme is applied after the series, axis and note exist, so that it has them to
            // restyle before the chart is saved.
            duz::ApplyChartTheme(theme, &chart);
            duz::SaveChartToFile(&chart, Seed(target, theme->ClassName() + QStringLiteral(".duz")), false, false);
        });
    }
    for (const char* name : {"DUZDEFAULTTHEME", "DUZEXCELTHEME", "DUZCLASSICTHEME", "DUZBUSINESSTHEME", "DUZWEBTHEME",
                             "DUZWINDOWSTHEME", "DUZBLUESKYTHEME", "DUZFACTSTHEME", "DUZFLATTHEME", "DUZOPERATHEME",
                             "DUZBLACKISBLACKTHEME", "DUZGRAYSCALETHEME", "DUZSPEEDTHEME", "DUZLOOKOUTTHEME",
                             "DUZANDROSTHEME"}) {
        // A name without a resource gives a null stream and is skipped. The others are copied byte
        // for byte under their lower-case names.
        if (std::unique_ptr<QIODevice> stream = duz::DuzResourceStream(QString::fromLatin1(name)))
            WriteBytes(Seed(target, QString::fromLatin1(name).toLower() + QStringLiteral(".duz")), stream->readAll());
    }
}

// A chart's series as the text and spreadsheet exports write them, for the text and
// workbook sources.
void SourceSeeds()
{
    duz::TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    auto* line = new duz::TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->AddXY(1, 2.5, QStringLiteral("a"));
    // The label holds a blank, which is also one of the delimiters below, so one export has the
    // delimiter inside a field.
    line->AddXY(2, -3, QStringLiteral("b c"));
    line->AddXY(4, 1e5);
    auto* candle = new duz::TCandleSeries(&chart);
    candle->SetParentChart(&chart);
    candle->FillSampleValues(5);

    // Text: the first byte is the text target's settings (see fuzz_text_source).
    int n = 0;
    // Two series, four delimiters and two header settings give 16 files, numbered by n.
    for (duz::TChartSeries* series : {static_cast<duz::TChartSeries*>(line), static_cast<duz::TChartSeries*>(candle)})
        for (const char delimiter : {'\t', ',', ';', ' '})
            for (const bool header : {false, true}) {
                duz::TSeriesDataText text(&chart, series);
                text.TextDelimiter = QLatin1Char(delimiter);
                text.IncludeHeader = header;
                text.IncludeIndex = n % 3 == 0;
                const char separator = delimiter == ',' ? 0 : delimiter == ';' ? 1 : delimiter == '\t' ? 2 : 3;
                // Packs the settings into one byte: bit 0 is the parity of n, bits 1 and 2 the
                // separator, bit 3 the header, 0x20 marks the candle series and 0x40 is set in all
                // files. File 3 is the line series with a comma and a header: 1 | 0 | 8 | 0x40 =
                // 0x49.
                const char mode = char((n % 2) | separator << 1 | (header ? 1 : 0) << 3 |
                                       (series == candle ? 0x20 : 0) | 0x40);
                WriteBytes(Seed(QStringLiteral("fuzz_text_source"), QStringLiteral("text%1.csv").arg(n++)),
                           QByteArray(1, mode) + text.AsString().toUtf8());
            }

    duz::TSeriesDataXLS xls(&chart, nullptr);
    xls.IncludeHeader = true;
    xls.IncludeLabels = true;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        xls.SaveToStream(buffer);
    }
    WriteBytes(Seed(QStringLiteral("fuzz_xls"), QStringLiteral("chart.xls")), bytes);
    office::SheetCells cells;
    // The cells mix plain text, a non-ASCII letter, a decimal and an exponent, and leave gaps such
    // as (2, 3) and (3, 1), so the written sheet is sparse.
    cells.Set(1, 1, QStringLiteral("a"));
    cells.Set(1, 2, QStringLiteral("1.5"));
    cells.Set(2, 1, QStringLiteral(u"č"));
    cells.Set(2, 2, QStringLiteral("-2e3"));
    cells.Set(1, 3, QStringLiteral("7"));
    cells.Set(3, 2, QStringLiteral("x"));
    const QByteArray workbook = office::XlsxWorkbook(QStringLiteral("Loads"), cells);
    WriteBytes(Seed(QStringLiteral("fuzz_workbook"), QStringLiteral("cells.xlsx")), workbook);
    // Its sheet as XML alone, and a sheet with shared strings: fuzz_workbook stores such an
    // input as a workbook's parts, where the XML of its dictionary reaches the XML reader.
    std::vector<office::ZipEntry> parts;
    // The archive just written is unpacked again so that the sheet seed is exactly the XML the
    // workbook writer makes.
    office::UnzipArchive(workbook, parts);
    for (const office::ZipEntry& part : parts)
        if (part.name == QStringLiteral("xl/worksheets/sheet1.xml"))
            WriteBytes(Seed(QStringLiteral("fuzz_workbook"), QStringLiteral("sheet.xml")), part.data);
    // A zero byte separates the sheet from its string table. Cells of type s hold an index into
    // that table: A1 with 0 refers to the text "a & b", and A2 with 1 to the entry made of two
    // runs, "c" and "d", the second as CDATA. C2 carries its text inline instead.
    WriteBytes(Seed(QStringLiteral("fuzz_workbook"), QStringLiteral("shared.xml")),
               QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>2.5</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" s=\"1\"><v>-3</v></c>"
                          "<c r=\"C2\" t=\"inlineStr\"><is><r><t>x</t></r></is></c></row></sheetData></worksheet>") +
                   '\0' +
                   QByteArray("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\">"
                              "<si><t xml:space=\"preserve\">a &amp; b</t></si><si><r><t>c</t></r><r><t><![CDATA[d]]></t></r></si></sst>"));
    // The workbook reader program's answers: sheets with cells, and a reason.
    WriteBytes(Seed(QStringLiteral("fuzz_xls_answer"), QStringLiteral("sheets.txt")),
               office::EncodeSheets({{QStringLiteral("Loads"), cells}, {QStringLiteral("Tab\tand\\"), office::SheetCells()}}, QString()));
    // The failing answer has no sheets and a reason with a line break in it, while the one above
    // has an empty reason and a sheet name with a tab and a backslash.
    WriteBytes(Seed(QStringLiteral("fuzz_xls_answer"), QStringLiteral("reason.txt")),
               office::EncodeSheets({}, QStringLiteral("The workbook cannot be read\n(damaged)")));
}

// A cursor file of one 32-bit picture with its AND mask (the program has no cursor
// writer), plain and as the first frame of an animated cursor.
void CursorSeeds()
{
    QByteArray cur;
    {
        QDataStream out(&cur, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        // A mask row has one bit per pixel, so 16 pixels take 2 bytes, padded to the 4-byte
        // boundary that bitmap rows need.
        const int size = 16, maskRow = 4;
        // The directory gives type 2 for a cursor, one picture and the hotspot (3, 5). The
        // picture's size is 40 + 1024 + 64 = 1128 bytes, and it starts at 22, after the 6-byte
        // header and one 16-byte entry.
        out << quint16(0) << quint16(2) << quint16(1) << quint8(size) << quint8(size) << quint8(0) << quint8(0)
            << quint16(3) << quint16(5) << quint32(40 + size * size * 4 + size * maskRow) << quint32(22);
        // The bitmap header states twice the real height, 32 for 16 rows, because in cursor files
        // it covers the colour rows and the mask rows together.
        out << quint32(40) << qint32(size) << qint32(size * 2) << quint16(1) << quint16(32) << quint32(0)
            << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
        for (int i = 0; i < size * size; ++i)
            out << quint32(i % size < size / 2 ? 0xFFFF0000 : 0xFF0000FF);
        // Zero mask bits mean that no pixel lets the screen show through.
        for (int i = 0; i < size * maskRow; ++i)
            out << quint8(0);
    }
    WriteBytes(Seed(QStringLiteral("fuzz_cursor"), QStringLiteral("a.cur")), cur);
    auto chunk = [](const char* id, const QByteArray& data) {
        QByteArray c(id, 4);
        QByteArray size(4, 0);
        qToLittleEndian<quint32>(quint32(data.size()), size.data());
        c += size + data;
        // RIFF chunks start at even offsets, so odd data gets a padding byte, which the size field
        // written before it does not count.
        if (data.size() % 2)
            c += '\0';
        return c;
    };
    // ACON and fram are the type names that open the data of their RIFF and LIST chunks, so they
    // are joined to the data and counted in its size.
    const QByteArray body = QByteArray("ACON") + chunk("anih", QByteArray(36, '\0')) +
                            chunk("LIST", QByteArray("fram") + chunk("icon", cur) + chunk("icon", cur));
    WriteBytes(Seed(QStringLiteral("fuzz_cursor"), QStringLiteral("a.ani")), chunk("RIFF", body));
}

// Sounds of every form the reader plays (the program has no sound writer).
void WaveSeeds()
{
    auto le = [](quint32 v, int bytes) {
        QByteArray b(bytes, 0);
        // Writes the lowest byte first whatever the machine's own order: 8000 is 0x1F40, so
        // le(8000, 4) gives 40 1F 00 00.
        for (int i = 0; i < bytes; ++i)
            b[i] = char(v >> (8 * i));
        return b;
    };
    for (const int channels : {1, 2})
        for (const int bits : {8, 16}) {
            // Bytes for one moment of sound over all channels: 1 for mono 8-bit, 4 for stereo
            // 16-bit. The byte rate and the sample count below follow from it.
            const int block = channels * bits / 8;
            QByteArray samples;
            for (int i = 0; i < 64 * block; ++i)
                samples += char(i * 37);
            // The format data is 16 bytes long and code 1 means plain PCM. For stereo 16-bit the
            // byte rate is 8000 * 4 = 32000.
            const QByteArray fmt = QByteArray("fmt ") + le(16, 4) + le(1, 2) + le(quint32(channels), 2) +
                                   le(8000, 4) + le(quint32(8000 * block), 4) + le(quint32(block), 2) +
                                   le(quint32(bits), 2);
            const QByteArray data = QByteArray("data") + le(quint32(samples.size()), 4) + samples;
            // A LIST chunk without entries stands between format and samples, so a reader has to
            // step over a chunk to reach the data.
            const QByteArray chunks = fmt + QByteArray("LIST") + le(4, 4) + "INFO" + data;
            // The RIFF size counts the WAVE mark and the chunks but not its own 8 bytes. For
            // c2b16.wav that is 4 + 24 + 12 + 264 = 304.
            WriteBytes(Seed(QStringLiteral("fuzz_wave"), QStringLiteral("c%1b%2.wav").arg(channels).arg(bits)),
                       QByteArray("RIFF") + le(quint32(4 + chunks.size()), 4) + "WAVE" + chunks);
        }
}

// Videos of a small chart as the video tool records them: plain frames and Motion-JPEG.
void VideoSeeds()
{
    for (const bool mjpg : {false, true}) {
        Guarded(QStringLiteral("video"), [&] {
            duz::TChart chart;
            chart.SetBounds(0, 0, 24, 16);
            SourceSeries(chart);
            auto* recorder = new duz::TVideoTool(&chart);
            chart.Tools().Add(recorder);
            // The compression is chosen before recording starts; the plain video keeps the tool's
            // default.
            if (mjpg)
                recorder->SetCompression(QStringLiteral("MJPG"));
            recorder->StartRecording(Seed(QStringLiteral("fuzz_avi"), mjpg ? QStringLiteral("mjpg.avi") : QStringLiteral("plain.avi")));
            for (int frame = 0; frame < 3; ++frame) {
                duz::TBitmap bitmap;
                // The middle frame is mirrored left to right, so consecutive frames differ.
                bitmap.SetImage(SamplePicture(24, 16).mirrored(frame % 2 == 1, false));
                recorder->AddFrame(&bitmap);
            }
            recorder->StopRecording();
        });
    }
}

// Palette files as the 3D palette series and the chart editor save them.
void PaletteSeeds()
{
    duz::TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    auto* surface = new duz::TSurfaceSeries(&chart);
    surface->SetParentChart(&chart);
    surface->FillSampleValues(6);
    surface->SetUsePalette(true);
    for (const duz::TDuzPaletteStyle style : {duz::psPale, duz::psRainbow, duz::psGrayScale}) {
        surface->SetPaletteStyle(style);
        Guarded(QStringLiteral("3D palette"), [&] {
            // The number in the file name is the style's enum value, which keeps the three files
            // apart.
            surface->SavePaletteToFile(Seed(QStringLiteral("fuzz_grid_palette"), QStringLiteral("style%1.txt").arg(int(style))));
        });
    }
    fuzz::ChartWithSeries(chart);
    chart.SetColorPaletteIndex(-2);
    chart.SetColorPalette({0x0000FF, 0x00FF00, 0x808000, 0x102030});
    Guarded(QStringLiteral("chart palette"), [&] {
        // The editor page is created without a parent and only its save method is used, so the
        // file has the form the editor writes.
        duz::TFormDuzGeneral page(nullptr, &chart);
        page.SavePalette(Seed(QStringLiteral("fuzz_chart_palette"), QStringLiteral("custom.txt")));
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is accepted; otherwise the usage line is printed and nothing is
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    fuzz::StartWindows();
    root = QString::fromLocal8Bit(argv[1]);
    // The project is emptied before it is filled, and both must happen before CaptureProject and
    // the project file writers below.
    fuzz::FreshProject();
    SmallProject();

    valuestream::WriteFile(Seed(QStringLiteral("fuzz_value_stream"), QStringLiteral("items.bin")), [](TValueWriter& w) {
        w.WriteInteger(std::int32_t(7));
        w.WriteFloat(-2.5);
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("POPIS DAT"));
        w.WriteString(QStringLiteral(u"Zatížení – č. 1"));
        w.WriteStr(QStringLiteral("short"));
        // 2 to the power 40 does not fit in 32 bits, so this integer needs the wide form, unlike
        // the 7 above.
        w.WriteInteger(std::int64_t(1) << 40);
    });

    const dividedrun::PartDescription d = dividedrun::CaptureProject(2, QStringLiteral("Beam"));
    dividedrun::WritePartDescription(Seed(QStringLiteral("fuzz_part_files"), QStringLiteral("Beam.run")), d);
    dividedrun::PartResult r;
    r.timeText = QStringLiteral("00:00:01 ( Comp.steps : 9 )");
    r.para = {{3, 0, 2, 3, 1, 0, 2}};
    // Three class values that add up to 1, matching the class count of 3 that opens the parameter
    // row.
    r.classes = {{0.25, 0.5, 0.25}};
    // One result is written as a pair of files, so two paths are passed.
    dividedrun::WritePartResult(Seed(QStringLiteral("fuzz_part_files"), QStringLiteral("V01Beam.out")),
                                Seed(QStringLiteral("fuzz_part_files"), QStringLiteral("D01Beam.out")), r);

    {
        TIniFile ini(Seed(QStringLiteral("fuzz_ini"), QStringLiteral("Ormeta.INI")));
        ini.WriteString(QStringLiteral("--  Position  --"), QStringLiteral("Ormeta-Form1.left"), QStringLiteral("120"));
        ini.WriteString(QStringLiteral("--  Setting  --"), QStringLiteral(u"Barevné zvýraznění Ano"), QStringLiteral("1"));
    }

    for (const bool enhanced : {false, true}) {
        // The painter lives in a block of its own because it must have finished on the device
        // before save is called.
        Metafile::MetafileDevice device(40, 30, enhanced);
        {
            QPainter painter(&device);
            painter.fillRect(QRect(0, 0, 40, 30), Qt::yellow);
            painter.drawLine(0, 0, 40, 30);
            painter.drawText(QPointF(2, 20), QStringLiteral("Pf"));
        }
        device.save(Seed(QStringLiteral("fuzz_metafile"), enhanced ? QStringLiteral("a.emf") : QStringLiteral("a.wmf")));
    }

    // The values cover a decimal comma, an integer, an empty entry and a negative number with an
    // exponent.
    rawdata::WriteValues(Seed(QStringLiteral("fuzz_raw_data"), QStringLiteral("raw.txt")),
                         {QStringLiteral("1,5"), QStringLiteral("2"), QString(), QStringLiteral("-3e2")});

    WriteProjectFile(Seed(QStringLiteral("fuzz_project"), QStringLiteral("small.dAN")));
    WriteResultsFile(Seed(QStringLiteral("fuzz_results"), QStringLiteral("small.Vys")));

    const QString kom = Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("raw.kom"));
    const QString sum = Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("raw.sum"));
    WriteKombFile(kom);
    WriteSumaFile(sum);
    // One target reads both kinds of file, so a leading 0 marks the combination and 1 the
    // summation. The plain files serve only as input for this step and are removed below.
    Prefixed(kom, Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("a.kom")), 0);
    Prefixed(sum, Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("a.sum")), 1);
    QFile::remove(kom);
    QFile::remove(sum);

    ChartSeeds();
    RegisteredClassSeeds();
    PictureSeeds();
    ThemeSeeds();
    SourceSeeds();
    CursorSeeds();
    WaveSeeds();
    VideoSeeds();
    PaletteSeeds();
    // Seeds left out by Guarded do not change the exit code; they show only as notes on stderr.
    return 0;
}

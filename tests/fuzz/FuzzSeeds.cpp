// Writes a seed corpus with the program's own writers: one folder per fuzz target under
// the folder given on the command line.
//   fuzz_seeds <folder>
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "FuzzChart.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/io/DuzStore.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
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

#include <QDir>
#include <QFile>
#include <QPainter>

#include <cstdio>

namespace {

QString root;

QString Seed(const QString& target, const QString& name)
{
    QDir().mkpath(root + QLatin1Char('/') + target);
    return root + QLatin1Char('/') + target + QLatin1Char('/') + name;
}

// Writes `path` again with `prefix` in front (targets whose first byte chooses a mode).
void Prefixed(const QString& from, const QString& to, char prefix)
{
    QFile in(from);
    QFile out(to);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(QByteArray(1, prefix) + in.readAll());
}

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
    fuzz::StartChartLibrary();
    duz::TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    chart.Title()->SetCaption(QStringLiteral(u"Zatížení"));
    auto* line = new duz::TLineSeries(&chart);
    line->SetName(QStringLiteral("Series1"));
    line->SetParentChart(&chart);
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    fuzz::StartWindows();
    root = QString::fromLocal8Bit(argv[1]);
    fuzz::FreshProject();
    SmallProject();

    valuestream::WriteFile(Seed(QStringLiteral("fuzz_value_stream"), QStringLiteral("items.bin")), [](TValueWriter& w) {
        w.WriteInteger(std::int32_t(7));
        w.WriteFloat(-2.5);
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("POPIS DAT"));
        w.WriteString(QStringLiteral(u"Zatížení – č. 1"));
        w.WriteStr(QStringLiteral("short"));
        w.WriteInteger(std::int64_t(1) << 40);
    });

    const dividedrun::PartDescription d = dividedrun::CaptureProject(2, QStringLiteral("Beam"));
    dividedrun::WritePartDescription(Seed(QStringLiteral("fuzz_part_files"), QStringLiteral("Beam.run")), d);
    dividedrun::PartResult r;
    r.timeText = QStringLiteral("00:00:01 ( Comp.steps : 9 )");
    r.para = {{3, 0, 2, 3, 1, 0, 2}};
    r.classes = {{0.25, 0.5, 0.25}};
    dividedrun::WritePartResult(Seed(QStringLiteral("fuzz_part_files"), QStringLiteral("V01Beam.out")),
                                Seed(QStringLiteral("fuzz_part_files"), QStringLiteral("D01Beam.out")), r);

    {
        TIniFile ini(Seed(QStringLiteral("fuzz_ini"), QStringLiteral("Ormeta.INI")));
        ini.WriteString(QStringLiteral("--  Position  --"), QStringLiteral("Ormeta-Form1.left"), QStringLiteral("120"));
        ini.WriteString(QStringLiteral("--  Setting  --"), QStringLiteral(u"Barevné zvýraznění Ano"), QStringLiteral("1"));
    }

    for (const bool enhanced : {false, true}) {
        Metafile::MetafileDevice device(40, 30, enhanced);
        {
            QPainter painter(&device);
            painter.fillRect(QRect(0, 0, 40, 30), Qt::yellow);
            painter.drawLine(0, 0, 40, 30);
            painter.drawText(QPointF(2, 20), QStringLiteral("Pf"));
        }
        device.save(Seed(QStringLiteral("fuzz_metafile"), enhanced ? QStringLiteral("a.emf") : QStringLiteral("a.wmf")));
    }

    rawdata::WriteValues(Seed(QStringLiteral("fuzz_raw_data"), QStringLiteral("raw.txt")),
                         {QStringLiteral("1,5"), QStringLiteral("2"), QString(), QStringLiteral("-3e2")});

    WriteProjectFile(Seed(QStringLiteral("fuzz_project"), QStringLiteral("small.dAN")));
    WriteResultsFile(Seed(QStringLiteral("fuzz_results"), QStringLiteral("small.Vys")));

    const QString kom = Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("raw.kom"));
    const QString sum = Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("raw.sum"));
    WriteKombFile(kom);
    WriteSumaFile(sum);
    Prefixed(kom, Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("a.kom")), 0);
    Prefixed(sum, Seed(QStringLiteral("fuzz_combination_files"), QStringLiteral("a.sum")), 1);
    QFile::remove(kom);
    QFile::remove(sum);

    ChartSeeds();
    return 0;
}

// A series source given a web address when the download library cannot be loaded: the
// user is told which library is missing, and the load fails with the download's result.
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/ChartException.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/LineSeries.h"
#include "platform/net/Download.h"
#include "platform/ui/Dialogs.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace web_source_test {

using namespace duz;
using namespace duz::iotest;

// Downloads load a file that is no library while it lives.
struct NoDownloadLibrary {
    NoDownloadLibrary() { net::SetDownloadLibrary(QStringLiteral("libno-such-download-library.so.0")); }
    ~NoDownloadLibrary() { net::SetDownloadLibrary(QString()); }
};

TEST(WebSource, AMissingDownloadLibraryIsNamedToTheUser)
{
    EXPECT_EQ(net::DownloadLibraryName(), QStringLiteral("libcurl.so.4"));
    const auto savedDownload = DuzDownloadURLProc;
    const auto savedMessage = DuzURLErrorMessageProc;
    RegisterSeriesFileSources();
    Dialogs::ScriptedResponder answers;
    answers.defaultMessageAnswer = Dialogs::mrOk;
    Dialogs::ResponderGuard guard(&answers);
    auto chart = NewChart();
    auto* series = new TLineSeries(chart.get());
    series->SetParentChart(chart.get());
    auto* source = new TSeriesTextSource(chart.get());
    source->SetSeries(series);
    const QString url = QStringLiteral("http://127.0.0.1:9/data.txt");
    source->SetFileName(url);
    QString error;
    {
        NoDownloadLibrary missing;
        const QString library = net::DownloadLibraryName();
        try {
            source->Load();
        } catch (const ChartException& e) {
            error = e.Message();
        }
        const auto messages = answers.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Cannot load ") + library + QStringLiteral(" to access RadUvudo URL file: ") + url);
        EXPECT_EQ(messages[0].type, Dialogs::mtError);
    }
    EXPECT_EQ(error, QStringLiteral("Error code: -1 downloading Series data from URL: ") + url + QLatin1Char(' '));
    EXPECT_EQ(series->Count(), 0);
    source->SetSeries(nullptr);
    DuzDownloadURLProc = savedDownload;
    DuzURLErrorMessageProc = savedMessage;
}

}  // namespace web_source_test

// OrmetaXls: reads an old binary workbook (.xls) for the programs.
//   OrmetaXls <workbook>
// Writes the sheets and their cells to the standard output in the form that
// office::DecodeSheets reads (platform/office/Workbook.h) and exits 0; a workbook that
// cannot be read gives its reason in the same form and exit status 1. It runs the
// workbook library in a process of its own, so that a damaged file can end only this
// process.
#include "platform/office/Workbook.h"
#include "platform/office/xls/XlsCells.h"

#include <QCoreApplication>
#include <QStringList>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Damaged workbooks can make the workbook library allocate without end (tens of gigabytes
// from a few kilobytes, until the system kills a process). The reader's address space is
// bounded above what the largest workbook it takes needs (4,194,304 cells), so that the
// library's allocations fail on such a file. The sanitizers reserve terabytes of address space:
// their builds go without the bound.
#if defined(__SANITIZE_ADDRESS__)
#define ORMETAXLS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ORMETAXLS_SANITIZED 1
#endif
#endif

void BoundMemory()
{
#ifndef ORMETAXLS_SANITIZED
    constexpr rlim_t kAddressSpace = rlim_t(512) << 20;
    const rlimit bound{kAddressSpace, kAddressSpace};
    ::setrlimit(RLIMIT_AS, &bound);
#endif
}

// Reading the largest workbook the reader takes costs well under a second of processor
// time; a damaged file can keep the workbook library allocating or looping far longer.
// Past the soft limit the reader answers that the workbook cannot be read and ends; the
// hard limit ends it in any case.
constexpr rlim_t kCpuSeconds = 2;
QByteArray& OvertimeAnswer()
{
    static QByteArray answer;
    return answer;
}

void OnOvertime(int)
{
    const QByteArray& answer = OvertimeAnswer();
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, answer.constData(), std::size_t(answer.size()));
    ::_exit(1);
}

void BoundTime(const QString& FileName)
{
    OvertimeAnswer() = office::EncodeSheets(
        {}, QStringLiteral("The workbook \"%1\" cannot be read (reading it takes longer than any workbook may)")
                .arg(FileName));
    std::signal(SIGXCPU, OnOvertime);
    const rlimit bound{kCpuSeconds, kCpuSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &bound);
}

}  // namespace

int main(int argc, char** argv)
{
    BoundMemory();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: OrmetaXls <workbook>\n", stderr);
        return 2;
    }
    BoundTime(args[1]);
    std::vector<std::pair<QString, office::SheetCells>> sheets;
    const QString error = office::ReadXlsSheets(args[1], sheets);
    const QByteArray out = office::EncodeSheets(sheets, error);
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fflush(stdout);
    return error.isEmpty() ? 0 : 1;
}

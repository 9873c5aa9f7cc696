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

#include <cstdio>

namespace {

// Damaged workbooks can make the workbook library allocate without end (tens of gigabytes
// from a few kilobytes, until the system kills a process). The reader's address space is
// bounded well above what the largest workbook it takes needs (4,194,304 cells), so that
// such a file ends only this process. The sanitizers reserve terabytes of address space:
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
    constexpr rlim_t kAddressSpace = rlim_t(1) << 30;
    const rlimit bound{kAddressSpace, kAddressSpace};
    ::setrlimit(RLIMIT_AS, &bound);
#endif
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
    std::vector<std::pair<QString, office::SheetCells>> sheets;
    const QString error = office::ReadXlsSheets(args[1], sheets);
    const QByteArray out = office::EncodeSheets(sheets, error);
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fflush(stdout);
    return error.isEmpty() ? 0 : 1;
}

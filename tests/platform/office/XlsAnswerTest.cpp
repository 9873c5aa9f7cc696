#include "platform/office/Workbook.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An answer refused part-way leaves none of the sheets it named before the fault: the
// workbook holds sheets only when its reading succeeded.
TEST(XlsAnswer, ARefusedAnswerLeavesNoSheets)
{
    const struct {
        const char* what;
        QByteArray wire;
    } refused[] = {
        // found by the fuzz runs: an escape the answer never holds
        {"unknown escape", "ORMETAXLS 1\nS\tLoads\nC\t1\t1\ta\nC\t2\t1\t\xc4\x8d\\t\\f\nS\tSheet 2\nEND\n"},
        {"row 0", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nC\t0\t1\tb\nEND\n"},
        {"column not a number", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nC\t1\tB\tb\nEND\n"},
        {"three fields", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nC\t1\t1\nEND\n"},
        {"unknown item", "ORMETAXLS 1\nS\tA\nX\t1\nEND\n"},
        {"sheet name with a bad escape", "ORMETAXLS 1\nS\tA\nS\tB\\q\nEND\n"},
        {"error after sheets", "ORMETAXLS 1\nS\tA\nC\t1\t1\ta\nE\tbroken\nEND\n"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        std::vector<std::pair<QString, office::SheetCells>> sheets{{u"stale"_s, office::SheetCells()}};
        QString error;
        EXPECT_FALSE(office::DecodeSheets(r.wire, sheets, &error));
        EXPECT_TRUE(sheets.empty());
    }
}

}  // namespace

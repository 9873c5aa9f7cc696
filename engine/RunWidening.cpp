#include "engine/RunWidening.h"

#include "core/Journal.h"
#include "platform/text/Format.h"

#include <algorithm>

ClassWidening WidenByClasses(int index, int n, double first, double width)
{
    // Both ends are taken from class 1 and the width, so a widening keeps the class width
    // (until the 1024 classes are reached) whatever convention element 3 follows.
    ClassWidening w;
    w.lower = first;
    w.upperEnd = first + n * width;
    if (index < 1) {
        w.lower = first - (1 - index) * width;
        w.count = std::min(n + 1 - index, MaxTridy);
        w.index = 1;
    } else {
        w.upperEnd = first + index * width;
        w.count = std::min(index, MaxTridy);
        w.index = w.count;
    }
    return w;
}

void JournalOutside(const QString& routine, double value, const tPolePP& para)
{
    if (!JournalOn())
        return;
    UlozJournal(Project().StrZaklOkno + QStringLiteral("( ") + routine + QStringLiteral(" ) f(x) ") + FloatToStr(value) +
                QStringLiteral(" mimo <Min=") + FloatToStr(para[2]) + QStringLiteral(",Max=") + FloatToStr(para[3]) +
                QStringLiteral("> !"));
}

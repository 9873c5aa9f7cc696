/*
 * Turns the state of a class combination into text lines of the journal. Three of the functions
 * write a complete block with its own heading, while JournalDependentClass adds one row per call
 * and so relies on being called class by class, starting at 1. Zones and quantities come in as
 * arguments; names, link rows, ranges and the failure value are read from the shared Project() at
 * the moment of the call. Nothing here changes that state.
 */
#include "engine/RunCombinationJournal.h"

#include "core/Journal.h"
#include "core/ProjectData.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <QStringList>

void JournalDependentBlock()
{
    const ProjectData& p_ = Project();
    UlozJournal(QStringLiteral("Vypocet_I : Parametry stat.záv.parametrů "));
    Oddelovac1();
    WriteJournalLine(QString());
    WriteJournalLine(QStringLiteral("       SZP  i-SZP i-Para"));
    WriteJournalLine(QString());
    const int rows = p_.Bol3D ? 3 : 2;
    // The number comes from the link table, so it is checked before it indexes str2D3D; outside
    // 1..3 the letter is left blank and the row is still written.
    auto initial = [&](int d) { return d >= 1 && d <= 3 ? p_.str2D3D[d].left(1) : QString(); };
    for (int k = 1; k <= rows; ++k) {
        const int d = p_.Index2D3D[k][1];
        WriteJournalLine(QStringLiteral("\t") + initial(d) + QStringLiteral("     ") + QString::number(d) +
                         QStringLiteral("     ") + QString::number(p_.Index2D3D[k][2]));
    }
    WriteJournalLine(QString());
    WriteJournalLine(QStringLiteral("       SZP     Min           Max           Rozsah        DInt"));
    WriteJournalLine(QString());
    for (int d = 1; d <= rows; ++d) {
        QString line = QStringLiteral("\t") + initial(d);
        // Columns 1 to 4 must stay in the order of the heading above: minimum, maximum, range,
        // step.
        for (int e = 1; e <= 4; ++e)
            line += QStringLiteral("  ") + StrNaCarku1(p_.MinMax2D3D[d][e]);
        WriteJournalLine(line);
    }
    WriteJournalLine(QString());
}

// Entry 0 of counts and zones is not read. Equal neighbouring zones are joined into runs:
// 1,1,2,2,2,3 gives "(1) * 2, (2) * 3, (3) * 1".
void JournalZones(int levels, const int* counts, const std::uint8_t* const* zones)
{
    const ProjectData& p_ = Project();
    UlozJournal(p_.StrZaklOkno + QStringLiteral("Run  - Tabulka čísel zón v intervalech histogramů proměnných"));
    Oddelovac1();
    WriteJournalLine(QStringLiteral("     Proměnná      (int)    (Zóna)*počet , ..... "));
    Oddelovac1();
    for (int v = 1; v <= levels; ++v) {
        QString line = QStringLiteral("     ") + p_.PoleProm[v][1];
        // Pads to 16 characters; a longer name is not cut and pushes the rest of its line to the
        // right.
        while (line.size() < 5 + 11)
            line += QLatin1Char(' ');
        line += QStringLiteral("   (") + QString::number(counts[v]) + QStringLiteral(")  \t");
        QStringList runs;
        // The inner loop advances i, by at least one class, since z was read from class i itself.
        // A count of 0 leaves the list empty.
        for (int i = 1; i <= counts[v];) {
            const int z = zones[v][i - 1];
            int length = 0;
            while (i <= counts[v] && zones[v][i - 1] == z) {
                ++length;
                ++i;
            }
            runs << QStringLiteral("(%1) * %2").arg(z).arg(length);
        }
        WriteJournalLine(line + runs.join(QStringLiteral(", ")) + QLatin1Char(' '));
    }
    Oddelovac();
}

// The argument only decides whether the header is written. The numbers are whatever
// Index2D3D[d][3] holds now, so the caller must set them for class i first.
void JournalDependentClass(int i)
{
    const ProjectData& p = Project();
    const int dimensions = p.Bol3D ? 3 : 2;
    if (i == 1) {
        WriteJournalLine(p.Bol3D ? QStringLiteral("       SZP  [1]   [2]   [3]") : QStringLiteral("       SZP  [1]   [2]"));
        WriteJournalLine(QString());
    }
    QString line = QStringLiteral("\t");
    for (int d = 1; d <= dimensions; ++d)
        line += StrNaInt1(p.Index2D3D[d][3]);
    WriteJournalLine(line);
}

void JournalQuantities(const ZoneQuantities& q, bool rightToLeft)
{
    UlozJournal(Project().StrZaklOkno + (rightToLeft
                                             ? QStringLiteral("Run  - Velikost Kvantilu (směr  <-------  zprava doleva)")
                                             : QStringLiteral("Run  - Velikost Kvantilu (směr  ------->  zleva doprava)")));
    Oddelovac1();
    WriteJournalLine(QStringLiteral("     Kvantil_od_1  :    ") + FloatToStr(q.fromZone1));
    WriteJournalLine(QStringLiteral("     Kvantil_od_2L :    ") + FloatToStr(q.leftToRight));
    // The total is summed here from the three parts: 0.2, 0.5 and 0.3 give 1.
    if (rightToLeft) {
        WriteJournalLine(QStringLiteral("     Kvantil_od_2P :    ") + FloatToStr(q.rightToLeft));
        WriteJournalLine(QStringLiteral("     Celkem        :    ") + FloatToStr(q.fromZone1 + q.leftToRight + q.rightToLeft));
        WriteJournalLine(QStringLiteral("     HodnotaPoruchy:    ") + FloatToStr(Project().HodnotaPoruchy));
    }
    Oddelovac();
}

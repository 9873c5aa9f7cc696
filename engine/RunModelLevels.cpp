/*
 * Gives each model a level by walking models and variables once in their stored order, then counts
 * each model's variables separately for MaxProm. The level carries over from model to model, so
 * the order of PoleModel and PoleProm affects the result. The journal table at the end only
 * reports what is already stored.
 */
#include "engine/RunModelLevels.h"

#include "core/Journal.h"
#include "core/ProjectData.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>

// The empty test is needed because QString::contains finds an empty string in any text. A name
// also matches inside a longer one: A1 occurs in A10.
bool NameOccurs(const QString& name, const QString& expression)
{
    return !name.isEmpty() && expression.contains(name);
}

void ZjistiPctPromMod()
{
    ProjectData& p = Project();
    const int models = std::clamp(p.CelRowM, 0, MaxModelu);
    const int variables = std::clamp(p.CelRowP, 0, MaxPromennych);
    for (int m = 1; m <= models; ++m)
        p.PoleParaVysl[m][7] = 0;
    int level = 1;
    for (int m = 1; m <= models; ++m) {
        // The scan resumes at the level reached so far, so stored levels never fall from one model
        // to the next. If model 1 names variables 1 and 2, level goes from 1 to 3 and 2 is stored;
        // model 2 then starts at variable 3 and, naming it, stores 3.
        const int first = level;
        for (int j = first; j <= variables; ++j)
            if (NameOccurs(p.PoleProm[j][1], p.PoleModel[m][2]))
                ++level;
        p.PoleParaVysl[m][7] = level - 1;
    }
    // Unlike the levels, this count starts at variable 1 for each model, so variables shared
    // between models count in each.
    int largest = 0;
    for (int m = 1; m <= models; ++m) {
        int count = 0;
        for (int j = 1; j <= variables; ++j)
            count += NameOccurs(p.PoleProm[j][1], p.PoleModel[m][2]) ? 1 : 0;
        largest = std::max(largest, count);
    }
    // A larger value from before the call stays.
    p.MaxProm = std::max(p.MaxProm, largest);

    if (!JournalOn())
        return;
    UlozJournal(p.StrZaklOkno + QStringLiteral("Aritm.výraz modelu vyhodnocovat při řešení v cyklu proměnných"));
    WriteJournalLine(QStringLiteral("     MaxProm : ") + QString::number(largest));
    Oddelovac1();
    WriteJournalLine(QStringLiteral("     | Model  Čís.cyklu  Aritmetický_výraz"));
    Oddelovac1();
    for (int m = 1; m <= models; ++m)
        WriteJournalLine(QStringLiteral("     | ") + StrNa10(p.PoleModel[m][1]) +
                         StrNa5(p.PoleParaVysl[m][7]) + QStringLiteral("      ") + p.PoleModel[m][2]);
    Oddelovac1();
}

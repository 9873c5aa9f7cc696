// The message catalogue: look-ups in both languages, missing numbers, the language
// switch, and the completeness of both tables.
#include "core/Catalogue.h"
#include "core/Language.h"
#include "core/forms/TForm1.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

namespace {

// Every number that has a row. 379 has a Czech row only.
constexpr int kRowNumbers[] = {
    1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
    73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95,
    96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
    115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132,
    133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150,
    151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168,
    169, 170, 171, 172, 174, 175, 176, 177, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189,
    190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207,
    208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225,
    226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243,
    244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261,
    262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279,
    280, 281, 282, 283, 284, 285, 286, 287, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299,
    300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317,
    318, 319, 320, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330, 331, 332, 333, 334, 335,
    336, 337, 338, 339, 340, 341, 342, 343, 344, 345, 346, 350, 351, 352, 353, 354, 355, 359,
    360, 361, 362, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 377,
    378, 379, 380, 381, 382, 383, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395,
    396, 397, 398, 399, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413,
    414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429, 430, 431,
    432, 433, 434, 435, 499, 501, 502, 503, 504, 505, 506, 507, 508, 509
};

// Tells a real text from the reply given for a number without a row, by its opening words. Both
// prefixes are needed: the English reply begins with "Ang", so a test for "TextCis[" at the start
// does not match it.
bool isMissingReply(const QString& text)
{
    return text.startsWith(QStringLiteral("TextCis[")) || text.startsWith(QStringLiteral("AngTextCis["));
}

// Restores the default language after a test that switches it.
class LanguageGuard {
public:
    // The language is noted on construction and put back by the destructor, so it is restored even
    // when a failed ASSERT leaves the test early. Declare the guard before the first switch, or it
    // will note the switched value.
    LanguageGuard() : wasCzech_(IsCzech()) {}
    ~LanguageGuard() { SetDefaultLanguageCzech(wasCzech_); }

private:
    bool wasCzech_;
};

// Must stay above kLookups. Both are initialised at run time in the order of their definition, and
// a table built first would join its texts with a string that does not exist yet.
const QString kRule63(63, QLatin1Char('_'));

// One look-up: the number and language to ask for and the exact text expected. The name appears
// only in the failure trace.
struct LookupCase {
    const char* name;
    int number;
    bool czech;
    QString expected;
};

// Besides ordinary rows, the table holds the cases that are easily broken by editing: tabs, CR LF
// line ends, trailing blanks, quotes and backslashes. It also covers the edges of the numbering:
// 0, a negative number, 510 just above the last row, and gaps such as 8 and 436. Number 379
// appears twice because it gives "Proměnných" in Czech but the missing reply in English. Row 96
// gives the Czech wording in both languages, and that is the expected result.
const LookupCase kLookups[] = {
    {"confirmation title, Czech", 1, true, QStringLiteral(u"P o t v r z e n í")},
    {"confirmation title, English", 1, false, QStringLiteral("C o n f i r m a t i o n")},
    {"warning title, Czech", 4, true, QStringLiteral(u"U p o z o r n ě n í")},
    {"main window, Czech", 5, true, QStringLiteral(u"Základní okno")},
    {"main window, English", 5, false, QStringLiteral("Main window")},
    {"tab and line breaks, English", 11, false,
     QStringLiteral("Required data file of histogram :\t%s\r\n\r\n\t\t does  n o t  e x i s t !")},
    {"tab and line breaks, Czech", 11, true,
     QStringLiteral(u"Požadovaný dat.soubor histogramu :\t%s\r\n\r\n\t\tn e e x i s t u j e  !")},
    {"trailing blank kept", 13, false,
     QStringLiteral("Calculation  is impossible!\r\nNumber of intervals in histogram > %s\r\n\r\nContained:  Number of intervals = ")},
    {"escaped quotes", 38, false,
     QStringLiteral("Separating character \" = \" is missing between model (group) variable name and formula! ")},
    {"backslashes", 499, false,
     QStringLiteral("The selected file is not saved in the allowed directory : \r\n\r\n     %s\\\r\n\r\n\tCalculated\r\n"
                    "\tCross-section variability\r\n\tInitial imperfections\r\n\tLoads\r\n"
                    "\tSolidity and material characterics\r\n\tTests\r\n")},
    {"variable type, Czech", 115, true, QStringLiteral(u"Prvotní data")},
    {"variable type, English", 118, false, QStringLiteral("Summation histogram")},
    {"status text, Czech", 123, true, QStringLiteral(u"spočten")},
    {"default file name, Czech", 229, true, QStringLiteral(u"Tabulka_Kombinací")},
    {"result header, Czech", 184, true, QStringLiteral(u" V Ý S L E D N É   P R A V D Ě P O D O B N O S T I ")},
    {"Czech only row, Czech", 379, true, QStringLiteral(u"Proměnných")},
    {"Czech only row, English", 379, false, QStringLiteral("AngTextCis[379] no exist !")},
    {"same wording in both, Czech", 96, true, QStringLiteral(u"Počet proměnných u FS není v rozsahu (1,2) ! ")},
    {"same wording in both, English", 96, false, QStringLiteral(u"Počet proměnných u FS není v rozsahu (1,2) ! ")},
    {"zero, Czech", 0, true, QStringLiteral("TextCis[0] neexistuje !")},
    {"zero, English", 0, false, QStringLiteral("AngTextCis[0] no exist !")},
    {"negative, Czech", -5, true, QStringLiteral("TextCis[-5] neexistuje !")},
    {"negative, English", -5, false, QStringLiteral("AngTextCis[-5] no exist !")},
    {"above the last row", 510, true, QStringLiteral("TextCis[510] neexistuje !")},
    {"gap 288", 288, true, QStringLiteral("TextCis[288] neexistuje !")},
    {"gap 356", 356, false, QStringLiteral("AngTextCis[356] no exist !")},
    {"gap 436", 436, true, QStringLiteral("TextCis[436] neexistuje !")},
    {"gap 500", 500, false, QStringLiteral("AngTextCis[500] no exist !")},
    {"gap 8", 8, true, QStringLiteral("TextCis[8] neexistuje !")},
    {"last row", 509, false, QStringLiteral("Condition not met ")},
    {"joined text 26, English", 26, false,
     QStringLiteral("  %s   Number of actual Ormeta version \r\n%s   Data file of project was made in version \r\n") + kRule63 +
         QStringLiteral("\r\n\r\n  T h e  r u l e : actual version\r\n\t\t >= version of project archiving, does not operate here !!!")},
    {"joined text 86, Czech", 86, true,
     QStringLiteral(u"%s   číslo verze aktuálního Ormeta\r\n%s   číslo verze Ormeta, ve kterém byl vytvořen dat.soubor výsledků\r\n") +
         kRule63 + QStringLiteral(u"\r\n\r\n  N e p l a t í :\r\n\t\tČís.akt.Ormeta >= Čís.verze Ormeta archivace projektu  !!!")},
};

TEST(Catalogue, LooksUpTextsByNumberAndLanguage)
{
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.name);
        // Each case is asked twice, through the function that takes the language as an argument
        // and through the one fixed to that language. Both must return the same text, so a change
        // to one path alone is noticed.
        EXPECT_EQ(TextCis(c.number, c.czech), c.expected);
        EXPECT_EQ(c.czech ? CesTextCis(c.number) : AngTextCis(c.number), c.expected);
    }
}

TEST(Catalogue, JoinedTextsCarryA63CharacterRule)
{
    // These rows are checked in both languages, while the look-up table spells out only row 26 in
    // English and row 86 in Czech.
    for (int n : {26, 86, 435}) {
        for (bool czech : {true, false}) {
            SCOPED_TRACE(n);
            const QString text = TextCis(n, czech);
            // The rule must fill a line of its own and be followed by an empty line. Since the
            // pattern demands a line break on both sides, the captured group is the whole run of
            // underscores and not part of a longer one. In row 26 it is the run between "made in
            // version \r\n" and "\r\n\r\n  T h e  r u l e".
            const QRegularExpression rule(QStringLiteral("\r\n(_+)\r\n\r\n"));
            const auto match = rule.match(text);
            // Stops here when there is no rule at all, with the text printed, as a captured length
            // would then say nothing useful.
            ASSERT_TRUE(match.hasMatch()) << text.toStdString();
            EXPECT_EQ(match.capturedLength(1), 63);
        }
    }
}

TEST(Catalogue, FollowsTheCurrentLanguageAtEveryCall)
{
    LanguageGuard guard;
    // The one-argument TextCis takes no language, so it has to read the current one at each call.
    // Row 3 changes from "C h y b a" to "E r r o r" between two identical calls.
    SetDefaultLanguageCzech(true);
    EXPECT_EQ(TextCis(3), QStringLiteral("C h y b a"));
    SetDefaultLanguageCzech(false);
    EXPECT_EQ(TextCis(3), QStringLiteral("E r r o r"));
    EXPECT_EQ(TextCis(379), QStringLiteral("AngTextCis[379] no exist !"));
    SetDefaultLanguageCzech(true);
    // After switching back, the Czech text returns although the same number has just given the
    // missing reply, so that reply must not be remembered.
    EXPECT_EQ(TextCis(379), QStringLiteral(u"Proměnných"));
}

TEST(Catalogue, AFileNameAfterATextIsSetApartInBothLanguages)
{
    LanguageGuard guard;
    for (const bool czech : {true, false}) {
        SetDefaultLanguageCzech(czech);
        const QString text = TextCisAndName(88, QStringLiteral("/data/beam.dAN"));
        // Together with the next check this demands exactly one blank before the name: the first
        // fails with none, the second with two or more. A blank already ending the text therefore
        // must not be doubled.
        EXPECT_TRUE(text.endsWith(QStringLiteral(" /data/beam.dAN"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("  /data"))) << text.toStdString();
        // The catalogue text has to survive whole in front of the name, including any blank at its
        // end.
        EXPECT_TRUE(text.startsWith(TextCis(88))) << text.toStdString();
    }
    // With an empty name nothing is appended, not even the separating blank. The loop has left the
    // language at English, and both sides of the comparison use it.
    EXPECT_EQ(TextCisAndName(88, QString()), TextCis(88));
}

TEST(Catalogue, FollowsTheMainWindowsLanguageItem)
{
    LanguageGuard guard;
    // The default is set to Czech on purpose. When IsCzech() later returns false, the answer can
    // only come from the window's menu item, which takes precedence over the default while Form1
    // is set.
    SetDefaultLanguageCzech(true);
    auto main = std::make_unique<TForm1>(nullptr);
    // The window is made directly and not through the application, so the global pointer has to be
    // set by hand.
    Form1 = main.get();
    main->Cestina->SetChecked(false);
    main->Anglictina->SetChecked(true);
    EXPECT_FALSE(IsCzech());
    EXPECT_EQ(TextCis(2), QStringLiteral("I n f o r m a t i o n"));
    // Only the Czech item is checked this time. The radio group has to release the English one for
    // the text to change back.
    main->Cestina->SetChecked(true);
    EXPECT_EQ(TextCis(2), QStringLiteral("I n f o r m a c e"));
    // Locals are destroyed in reverse order, so the window goes before the guard restores the
    // language. Form1 has to be null by then, or it would point to a destroyed window during that
    // call and in later tests.
    Form1 = nullptr;
}

// A row counts as present when its text is neither the missing reply nor empty. Both are checked
// because an empty text would pass the first check unnoticed. A number added to the catalogue must
// be added to kRowNumbers too, otherwise the next test expects it to be missing.
TEST(Catalogue, EveryRowExistsInBothLanguages)
{
    for (int n : kRowNumbers) {
        SCOPED_TRACE(n);
        const QString czech = CesTextCis(n);
        EXPECT_FALSE(isMissingReply(czech));
        EXPECT_FALSE(czech.isEmpty());
        // Row 379 has passed its Czech checks at this point, and only the English half is skipped.
        if (n == 379)
            continue;
        const QString english = AngTextCis(n);
        EXPECT_FALSE(isMissingReply(english));
        EXPECT_FALSE(english.isEmpty());
    }
}

TEST(Catalogue, NumbersWithoutARowGiveTheMissingReply)
{
    // Turns the list into a set so that each number in the range can be looked up in it.
    const std::set<int> rows(std::begin(kRowNumbers), std::end(kRowNumbers));
    // The range starts below the first row, 1, and ends beyond the last, 509, so it meets both
    // ends as well as the gaps between, for example 173, 347 to 349 and 436 to 498.
    for (int n = -2; n <= 520; ++n) {
        if (rows.count(n) != 0)
            continue;
        SCOPED_TRACE(n);
        // The reply contains the number asked for: 8 gives "TextCis[8] neexistuje !" in Czech and
        // "AngTextCis[8] no exist !" in English.
        EXPECT_EQ(CesTextCis(n), QStringLiteral("TextCis[%1] neexistuje !").arg(n));
        EXPECT_EQ(AngTextCis(n), QStringLiteral("AngTextCis[%1] no exist !").arg(n));
    }
}

// Callers fill the placeholders in order; a Czech row with a placeholder too many or
// too few would shift or drop a value.
TEST(Catalogue, BothLanguagesHaveTheSamePlaceholders)
{
    for (int n : kRowNumbers) {
        // The English side of 379 is the missing reply and not a translation, so there is nothing
        // to compare.
        if (n == 379)
            continue;
        SCOPED_TRACE(n);
        // Compares how many "%s" each text has, not where they stand. Row 11 has one in both
        // languages. Since values are filled in by position, a translation that needs them in
        // another order would still pass here.
        EXPECT_EQ(CesTextCis(n).count(QStringLiteral("%s")), AngTextCis(n).count(QStringLiteral("%s")));
    }
}

}  // namespace

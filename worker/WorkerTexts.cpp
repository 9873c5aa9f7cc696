// The worker's own message table.
#include "worker/WorkerTexts.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "platform/tarvolib/Tarvolib.h"

#include <algorithm>
#include <array>

namespace ormetadv {

namespace {

// Shared by the whole worker: the one-argument TextCisDV reads it on each call, so a change
// affects the next text fetched, not strings already returned. English until SetWorkerCzech(true).
bool czechLanguage = false;

// One message in both languages, as null-terminated UTF-16. The position in kTexts is the message
// number, so inserting or reordering entries would change what existing calls show. Entry 0 is
// only a filler that lets numbering start at 1.
struct Text {
    const char16_t* czech;
    const char16_t* english;
};

// clang-format off
const std::array<Text, 26> kTexts = {{
    {u"", u""},
    {u"C h y b a", u"E r r o r"},
    {u"I n f o r m a c e", u"I n f o r m a t i o n"},
    {u"V a r o v á n í", u"W a r n i n g"},
    {u"   Ve výpočtu nelze pokračovat  ! \r\n\r\nSoubor základních parametrů  :    %s.run\r\n\r\n\tn e b y l   v y t v o ř e n !",
     u"   Calculation is not possible to proceeding! \r\n\r\nFile of basic parameters:    %s.run\r\n\r\n\twas not created in  O r m e t a !"},
    {u"Výsledek řešení  b y l  uložen do souboru ! \r\n\r\n\t%s\r\n\r\n\t\t\t\tZ a v ř í t   o k n o  ?",
     u"Result of calculation was saved into the data file! \r\n\r\n\t%s\r\n\r\n\t\t\t\tClose window ?"},
    {u"Nesprávný  p o č e t  p a r a m e t r ů  OrmetaDV (P1,P2,P3,P4) ! \r\n\r\n\tVoláno :  %s",
     u"Invalid parameters number OrmetaDV (P1,P2,P3,P4) ! \r\n\r\n\tOperated :  %s"},
    {u"Nesprávné  č í s l o  č á s t i  OrmetaDV !\r\n\r\n\tVolána část     :  %s\r\n\tMax.počet částí :  %s",
     u"Invalid part number OrmetaDV !\r\n\r\n\tOperated part     :  %s\r\n\tMax. parts number :  %s"},
    {u"Řešení děleného výpočtu  n e b y l o  provedeno ! \r\n\r\n\t%s\r\n\r\n\t\t\tV o l a t   R U N  ?",
     u"Partite calculation was not proceed! \r\n\r\n\t%s\r\n\r\n\t\t\tOperate  R U N  ?"},
    {u"Výsledek řešení  n e b y l  uložen ! \r\n\r\n\tUložit ?",
     u"Result of calculation was not saved! \r\n\r\n\tSave ?"},
    {u"Doba výpočtu bude trvat déle než 24 hodin %s !\r\n\r\nPokračovat ?",
     u"Execute time will be probably longer then 24 hours%s !\r\n\r\nContinue?"},
    {u"",
     u"Interval index of resulting histogram ( index = %s ) is out of range\r\nselected intervals <1,%s> !\r\n\r\n\r\n\t\t\tCalculation is not possible to perform!\r\n\r\n\r\nReason:\r\n\r\n\tRange of model histograms, estimated before partition, is not sufficiency\r\nRanges can not be extendable to histograms in selected calculations like in case of non-partite calculation !\r\n\r\n\r\nRecommendation : \r\n\r\n\tIf index > %s use zonal optimalization, or interval + zonal opt.,\r\nor trend optimalization in addition !"},
    {u"Nebyl nalezen v knihovně DLL odkaz na název : \r\n\r\n%s", u"DLL library was not found!\r\n\r\nName link: %s"},
    {u"DLL - Funkce vyhodnocení aritmetického výrazu neexistuje !",
     u"DLL - Function of arithmetic expression evaluation does not exist !"},
    {u"Chyba v ResRow !", u"Error in ResRow procedure!"},
    {u"D ě l e n í   nulou", u"Division by zero !"},
    {u"P ř e t e č e n í  reálného čísla", u"Real number overflow !"},
    {u"P o d t e č e n í  reálného čísla", u"Real number underflow !"},
    {u"Nedovolená  m a t e m a t i c k á  operace !", u"Forbidden mathematical operation !"},
    {u"N e d e f i n o v a n á  operace v pohyblivé řádové čárce", u"Non defined operation in floating decimal point !"},
    {u"N e d e f i n o v a n á  operace ", u"Non defined operation !"},
    {u"Odhad doby výpočtu", u"Execute time estimation"},
    {u" (hrubý !)", u" (guess !!)"},
    {u"Jméno DLL : ", u"DLL name : "},
    {u"Výp.kroků : ", u"Comp.steps : "},
    {u"Doba výpočtu : ", u"Execute time : "},
}};
// clang-format on

}  // namespace

bool WorkerCzech() { return czechLanguage; }
void SetWorkerCzech(bool czech)
{
    // The flag and the dialog buttons must change together, or a question could appear in one
    // language with buttons in the other.
    czechLanguage = czech;
    // The buttons of the questions speak the worker's language too.
    DodejDoMessage(czech);
}

QString TextCisDV(int n) { return TextCisDV(n, czechLanguage); }

QString TextCisDV(int n, bool czech)
{
    // Valid numbers are 1 to 25. Others give a visible notice naming the number instead of reading
    // outside the table: 26 in English gives "TextCis[26] no exist !".
    if (n < 1 || n >= int(kTexts.size()))
        return czech ? QStringLiteral("TextCis[%1] neexistuje !").arg(n) : QStringLiteral("TextCis[%1] no exist !").arg(n);
    const Text& t = kTexts[std::size_t(n)];
    // Any %s is still in the returned text; nothing is filled in here.
    return QString::fromUtf16(czech ? t.czech : t.english);
}

// Recognises the fault by comparing its wording, not a code, so it must equal exactly what TextCis
// returns at this moment. A text fetched before a change of the catalogue's wording would fall
// through to the general message.
QString EvaluationErrorText(int model, const QString& fault)
{
    // The engine's fault texts 125..130 in the order of the worker's messages 15..20.
    const struct {
        // Pairs are looked up by value, not by position: 128 and 129 cross over, giving 19 and 18.
        int catalogue, own;
    } kinds[] = {{125, 15}, {126, 16}, {127, 17}, {129, 18}, {128, 19}};
    // Text 20, the general undefined operation, stays in place when no pair matches, so 130 needs
    // no entry and an unknown fault still gets a message.
    int own = 20;
    for (const auto& k : kinds)
        if (fault == TextCis(k.catalogue))
            own = k.own;
    const ProjectData& p = Project();
    // Keeps the index within 1..MaxModelu: model 0 is reported as model 1, and a number above the
    // limit as the last model.
    const int m = std::clamp(model, 1, MaxModelu);
    // The model's two cells are joined by " = ", then the reason follows after a blank line. With
    // fault text 125 and the worker in English, the last line reads "Division by zero !".
    return QStringLiteral("\tChyba v modelu : \r\n\r\n") + p.PoleModel[m][1] + QStringLiteral(" = ") + p.PoleModel[m][2] +
           QStringLiteral("\r\n\r\n") + QStringLiteral("       ") + TextCisDV(own);
}

}  // namespace ormetadv

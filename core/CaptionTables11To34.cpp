// Caption tables of windows 11 to 34 (31 and 32 have none). The English texts are the
// program's own; the Czech hints say the same in Czech, in the same "short | long" form.
#include "core/CaptionTable.h"

using namespace captions;

namespace {

// Cell takes the column first, then the row, so this header goes to column 2 of row 0 and
// StrGrOdhad needs at least 3 columns; on a narrower grid apply leaves the cell out. The same grid
// also has a Hint entry: one control name may stand in several entries, each with its own
// CaptionProp. The ampersand in the ExitProgram captions marks the keyboard letter, C in English
// and P in Czech. The limits <3..1024> are plain text in both languages, so they do not follow a
// limit changed in code.
const CaptionEntry kWindow11[] = {
    Title(u"  Ormeta : evaluation of Min, Max and interval numbers in model",
          u"  Ormeta : Odhady Min, Max a počtu intervalů modelů"),
    Cell("StrGrOdhad", 2, 0, u"  Arithmetic expression", u"   Aritmetický výraz"),
    Cap("Label1", u"Note : It is possible Number of intervals in table reedit  <3..1024>",
        u"Poznámka : počet intervalů v tabulce lze reeditovat <3..1024>"),
    Hint("StrGrOdhad",
         u"Table of Min and Max limit evaluations | Contain evaluations of calculated model histogram limits. Table can be disable using CheckBox in main desktop.",
         u"Tabulka odhadů mezí Min a Max | Obsahuje odhady mezí počítaných histogramů modelů. Tabulku lze vypnout zaškrtávacím polem v základním okně."),
    Cap("ExitProgram", u"&Continue RUN", u"&Pokračovat v RUN"),
    Hint("ExitProgram",
         u"Close window ? |Table evaluation of Min, Max will be closed and return to main desktop.",
         u"Zavřít okno ? |Tabulka odhadů Min, Max se zavře a program se vrátí do základního okna."),
};

// There is no Title entry, so the window keeps the title it already has. The cells are scattered
// over two grids: the highest indexes are column 3 and row 2 in StringGrid1, and column 1 and row
// 2 in StringGrid2, which asks for at least 4 columns by 3 rows and 2 columns by 3 rows. Cells
// without an entry, such as (1,1) in StringGrid1, are not touched, so values put there survive a
// change of language. No cell is named twice, so the order of the entries is free.
const CaptionEntry kWindow12[] = {
    Cell("StringGrid1", 0, 1, u"Start", u"Začátek"),
    Cell("StringGrid1", 0, 2, u"Start + execute time", u"Začátek + doba výpočtu"),
    Cell("StringGrid1", 2, 0, u"Estimated execute time", u"Odhad doby výpočtu "),
    Cell("StringGrid1", 2, 1, u"Execute time", u"Doba výpočtu"),
    Cell("StringGrid1", 2, 2, u"Remains", u"Zbývá ještě"),
    Cell("StringGrid1", 3, 0, u"Time", u"čas"),
    Cell("StringGrid1", 3, 2, u"Be missing", u"chybí"),
    Cell("StringGrid1", 1, 2, u"in total", u"celkem"),
    Cell("StringGrid2", 0, 0, u"The total number of computational steps",
         u"Celkový počet výpočetních kroků"),
    Cell("StringGrid2", 0, 1, u"from that with frequency > 0", u"z toho s četností > 0"),
    Cell("StringGrid2", 0, 2, u"Proceeded", u"Provedeno"),
    Cell("StringGrid2", 1, 0, u"number", u"počet"),
    Cap("GroupBox1", u"  Indication of execute time", u"  Časové údaje  "),
    Cap("GroupBox2", u"  Computational steps  ", u"  Výpočetní kroky  "),
    Cap("BPrerus", u"&Break", u"&Přerušení"),
    Hint("BPrerus", u"Break calculation ? | Break of resulting histogram calculation",
         u"Přerušit výpočet ? | Přerušení výpočtu výsledného histogramu"),
};

// Only the title and the hint of ListBox1 are set; the lines in the list have no Item entries and
// stay as they are when the table is applied. The hint tells the user that a click closes the
// window, so its wording has to change together with what a click on the list does. The spaces at
// both ends of the title are part of the literal and reach SetCaption unchanged, because nothing
// on the way trims the text.
const CaptionEntry kWindow13[] = {
    Title(u"  Ormeta :   List of histogram ", u"  Ormeta :   Výpis histogramu "),
    Hint("ListBox1",
         u"Table of histogram description.|Table of histogram description. Click on table to exit.",
         u"Tabulka popisu histogramu.|Tabulka popisu histogramu. Kliknutím do tabulky se okno zavře."),
};

// A table of one entry is still an array, so the span made from it has length 1 and the loops over
// it need no special case. The file name in the title is fixed text in both languages and would
// not follow a file of another name.
const CaptionEntry kWindow14[] = {
    Title(u"  Ormeta :   Initial file - Ormeta.INI", u"  Ormeta :   Inicializační soubor - Ormeta.INI"),
};

// The hints quote working values as text: the defaults Eps=0.001, step 4, 64 and 1024, the ranges
// 4 .. 256 and 256 .. 1024, and the preset 0. A changed default or range therefore has to be
// entered here twice, in English and in Czech. The EdOPTz hint quotes the field's content as YES
// or ANO, which fits only if the field is filled in the same language. The header " Ni-zad" has no
// Czech text and is shown as it stands in both. The column numbers in the TabOptimalizace hint
// depend on the grid's column order.
const CaptionEntry kWindow15[] = {
    Title(u"  Ormeta :    Interval and Zonal optimalization ",
          u"  Ormeta :    Intervalová a zonální optimalizace "),
    Cell("TabOptimalizace", 2, 0, u" Ni-zad"),
    Cap("Label1", u"Calculation according : ", u"Výpočet dle : "),
    Cap("Label3", u"Project : ", u"Projekt : "),
    Cap("Label6", u"Time of calculation:", u"Doba výpočtu :"),
    Cap("GroupBox1", u"  Parameters of interval optimalization  ",
        u"  Parametry interval.optimalizace  "),
    Cap("CheBoPorZleva", u"Deriduradad of failure from the left", u"Porucha zleva"),
    Cap("HodPosudku", u"x of failure", u"x - poruchy "),
    Cap("Label5", u"Epsilon [ deviation: 1 - Epsilon ]", u"Epsilon [ odchylka : 1 - Epsilon ]"),
    Cap("Label8", u"Min interval number of test variable", u"Min  intervalů test.proměnné"),
    Cap("Label4", u"Max inter.number of result.histogram", u"Max intervalů výsled.histogramu"),
    Hint("GrafHistOptAn",
         u"Histogram of selected variable | Display histogram of selected table line, if exists.",
         u"Histogram vybrané proměnné | Zobrazí histogram vybraného řádku tabulky, pokud existuje."),
    Hint("ListBox1",
         u"Temporary list of optimalization| Temporary list of optimalization - according MENU --> Set Up --> Detailed analysis optimalization (detailed or simplified).",
         u"Průběžný výpis optimalizace| Průběžný výpis optimalizace - podle MENU --> Nastavení --> Podrobná analýza optimalizace (podrobný nebo zjednodušený)."),
    Hint("TabOptimalizace",
         u"Table of optimalization| Table of optimalization. Columns: 2nd-click/chart of histogram 3rd-click/chart of fractiles and deviations 4th-click/editation (changes). ",
         u"Tabulka optimalizace| Tabulka optimalizace. Sloupce: 2. klik/graf histogramu 3. klik/graf kvantilů a odchylek 4. klik/editace (změny). "),
    Hint("IntervOptim",
         u"Interval optimalization | Proceed to calculation of variable histogram with the view of optimal characteristics.",
         u"Intervalová optimalizace | Provede výpočet histogramů proměnných s ohledem na optimální charakteristiky."),
    Hint("ZonovOptim",
         u"Zonal optimalization | Proceed to calculation of variable histogram with the view of optimal characteristics.",
         u"Zonální optimalizace | Provede výpočet histogramů proměnných s ohledem na optimální charakteristiky."),
    Hint("SaveOptim",
         u"Save temporary list of optimalization ?| Save result of optimalization to the data file. Click right mouse button on save icon to select saving type in advance!",
         u"Uložit průběžný výpis optimalizace ?| Uloží výsledek optimalizace do datového souboru. Typ ukládání předem vyberte pravým tlačítkem myši na ikoně uložení!"),
    Hint("OptimDef",
         u"Set up default values ? | Set up default values to objects ( Eps=0.001, step=4, Int_Variable=64, Int_Histogram=1024 )",
         u"Nastavit předvolené hodnoty ? | Nastaví předvolené hodnoty objektů ( Eps=0.001, krok=4, Int_Proměnné=64, Int_Histogramu=1024 )"),
    Hint("RunOpt",
         u"Calculation after optimalization | Calculation after interval optimalization using N-optimal values, after zonal optimalization using calculated zones and trend optimalization.",
         u"Výpočet po optimalizaci | Výpočet po intervalové optimalizaci s N-optimálními hodnotami, po zonální optimalizaci s vypočtenými zónami a trendovou optimalizací."),
    Hint("BBZavri", u"Close window ? | Optimalization exit and return to the main desktop",
         u"Zavřít okno ? | Ukončení optimalizace a návrat do základního okna"),
    Hint("BPrerus", u"Calculation break ? | Terminate calculation of optimalization",
         u"Přerušit výpočet ? | Ukončí výpočet optimalizace"),
    Hint("EdMin", u"Min value quantity| Min value quantity of resulting histogram",
         u"Hodnota Min| Hodnota Min výsledného histogramu"),
    Hint("EdMax", u"Max value quantity| Max value quantity of resulting histogram",
         u"Hodnota Max| Hodnota Max výsledného histogramu"),
    Hint("EdOPTz",
         u"Window of registration| Window of registration with note if the zonal optimalization passed or not ( OPTz : YES ).",
         u"Okno záznamu| Okno záznamu s poznámkou, zda zonální optimalizace proběhla ( OPTz : ANO )."),
    Hint("EdPosudek",
         u"Deriduradad of failure quantity| Deriduradad of failure quantity in range of interval < Min , Max > of resulting histogram ( preset 0 ). Key TAB or ENTER to exit editation!",
         u"Hodnota poruchy| Hodnota poruchy v rozsahu intervalu < Min , Max > výsledného histogramu ( předvoleno 0 ). Editaci ukončíte klávesou TAB nebo ENTER!"),
    Hint("EdD",
         u"Fractile limit for calculation| Value D [%] in range of interval (Max-Min) represents fractile limit for calculation. Key TAB or ENTER to exit editation!",
         u"Mez kvantilu pro výpočet| Hodnota D [%] z rozsahu intervalu (Max-Min) představuje mez kvantilu pro výpočet. Editaci ukončíte klávesou TAB nebo ENTER!"),
    Hint("EdEpsilon",
         u"relative error criterion| Epsilon : Value represents allowed accuracy ( 1 - Epsilon ) for relative error criterion of i-th fractile. Key TAB or ENTER to exit editation!",
         u"kritérium relativní chyby| Epsilon : Hodnota představuje dovolenou přesnost ( 1 - Epsilon ) pro kritérium relativní chyby i-tého kvantilu. Editaci ukončíte klávesou TAB nebo ENTER!"),
    Hint("SpEdMinIntTestH",
         u"MinN-lower limit| MinN : Input optoin of lower limit of minimal number of histogram intervals ( range : 4 .. 256 )",
         u"MinN-dolní mez| MinN : Volba dolní meze minimálního počtu intervalů histogramu ( rozsah : 4 .. 256 )"),
    Hint("SpEdVysledku",
         u"MaxV-Optoin number of interval| Optoin for interval number of resulting histogram ( range 256 .. 1024 )",
         u"MaxV-Volba počtu intervalů| Volba počtu intervalů výsledného histogramu ( rozsah 256 .. 1024 )"),
};

// Names such as Edit1 and Label1 may occur on other forms as well. That does no harm, because the
// lookup goes through the form passed in, as long as this table is applied to window 16 only.
// Edit1 gets just a hint, so applying the table does not write to the constant typed into it. Both
// halves of the hint name the ENTER key, which ties them to the key handling of the field.
const CaptionEntry kWindow16[] = {
    Title(u"Ormeta: Parameter - constant", u"Ormeta : Parametr - konstanta"),
    Hint("Edit1", u"Constant editation| Constant editation - press ENTER to entry exit!",
         u"Zadání konstanty| Zadání konstanty - zadání ukončíte klávesou ENTER!"),
    Cap("Label1", u"Editation Constant", u"Zadání konstanty"),
};

// The hint of Chart2 starts with the bar, which leaves its short half empty and puts the whole
// text in the long half; under the usual VCL rule that means no pop-up text, only the longer one.
// The bar has to stay: without it the sentence would count as the short and the long text at once.
// A hint is written through TControl, while axis titles need a TChartSlot, and this chart has no
// axis entries here.
const CaptionEntry kWindow17[] = {
    Title(u"  Ormeta : Deriduradad of failure progress during interval optimalization",
          u"  Ormeta : Průběh poruch intervalové optimalizace"),
    Hint("ExitBtn",
         u"Close window ?| Closing table of Deriduradad of failure progress during interval optimalization. Program becomes to optimalization desktop.",
         u"Zavřít okno ?| Zavření tabulky průběhu poruch během intervalové optimalizace. Program se vrátí do okna optimalizace."),
    Hint("Chart2",
         u"| Graphic interpretation of probability of failure progress during interval optimalization for selected variable.",
         u"| Grafické znázornění průběhu pravděpodobnosti poruchy během intervalové optimalizace pro vybranou proměnnou."),
};

// The name EdDY and its text do not use the same letter: the field carries the hint for the Z
// direction in both languages, while EdDX carries the one for X. Go by the text and not by the
// last letter of the name when moving either of them. The two check boxes share the short half
// "Draw chart ?" and can be told apart only by the long half, one for the failure area and the
// other for the reliability function.
const CaptionEntry kWindow18[] = {
    Title(u"  Ormeta : Chart of the reliability function (3D)",
          u"  Ormeta : Graf funkce spolehlivosti (3D)"),
    Cap("Label1", u"Chart:", u"Graf :"),
    Hint("Chart1", u"3D chart of the reliability function| 3D chart of the reliability function",
         u"3D graf funkce spolehlivosti| 3D graf funkce spolehlivosti"),
    Hint("BitBtn2",
         u"Orientation of the X,Y,Z axes | Orientation of X,Y,Z axes in the reliability function chart",
         u"Orientace os X,Y,Z | Orientace os X,Y,Z v grafu funkce spolehlivosti"),
    Hint("EdDX",
         u"Net quantity in X direction | Net quantity in X axe direction. Option of function interval diference quantity",
         u"Hustota sítě ve směru X | Hustota sítě ve směru osy X. Volba velikosti kroku intervalů funkce"),
    Hint("EdDY",
         u"Net quantity in Z direction | Net quantity in Z axe direction. Option of function interval diference quantity",
         u"Hustota sítě ve směru Z | Hustota sítě ve směru osy Z. Volba velikosti kroku intervalů funkce"),
    Hint("CheBoPorucha", u"Draw chart ?| Draw the chart of the probability of failure area",
         u"Kreslit graf ?| Nakreslí graf oblasti pravděpodobnosti poruchy"),
    Hint("CheBoGraf_FS", u"Draw chart ?| Draw the chart of the reliability function",
         u"Kreslit graf ?| Nakreslí graf funkce spolehlivosti"),
};

// Only the header of column 8 is set, so StrGrSumaProm needs at least 9 columns, and the other
// headers keep what they hold. The grid's hint counts columns the way the index does, from 0: its
// "8th" is the weight, the very column that the Cell entry labels at index 8. Inserting a column
// before it therefore means changing the index here and the numbers in both languages. The limits
// in the hints, at most 16 histograms and at least 2 lines, and the extension *.sum are fixed text
// too.
const CaptionEntry kWindow19[] = {
    Title(u"  Ormeta :  Table of histograms for Summation histogram",
          u"  Ormeta :  Tabulka histogramů pro sumární histogram"),
    Cell("StrGrSumaProm", 8, 0, u" Weight", u" Váha"),
    Cap("Label1", u"Name of variable:", u"Název proměnné :"),
    Cap("Label16", u"Max. of intervals :", u"Max.intervalů :"),
    Hint("OtevriSum",
         u"Open the table | Opening the data file ( *.sum ) with description of summation histograms and reload table.",
         u"Otevřít tabulku | Otevře datový soubor ( *.sum ) s popisem sumárních histogramů a načte tabulku."),
    Hint("VypocetSuma",
         u"Summation histogram calculation | Calculation of summation histogram ( min 2 lines ) and becoming to the main desktop",
         u"Výpočet sumárního histogramu | Výpočet sumárního histogramu ( min. 2 řádky ) a návrat do základního okna"),
    Hint("SaveSuma",
         u"Save the table of summation histogram | Save the summation histogram table to the data file ( *.sum )",
         u"Uložit tabulku sumárního histogramu | Uloží tabulku sumárního histogramu do datového souboru ( *.sum )"),
    Hint("ExitForm19",
         u"Close window ? | Close the summation histogram table (without calculation) and return to the main desktop.",
         u"Zavřít okno ? | Zavře tabulku sumárního histogramu (bez výpočtu) a vrátí se do základního okna."),
    Hint("StrGrSumaProm",
         u"Table of histograms (max 16) | Columns: 1st-click/multiple editation, 2nd-click/histogram input, 6th-chart, 7th-click/editation of remark, 8th-click/editation of weight",
         u"Tabulka histogramů (max 16) | Sloupce: 1. klik/editace násobku, 2. klik/zadání histogramu, 6. graf, 7. klik/editace poznámky, 8. klik/editace váhy"),
    Hint("GrafHistSuma",
         u"Chart of the selected variables histogram | Shows histogram of the selected table line, if exists. ",
         u"Graf histogramu vybrané proměnné | Zobrazí histogram vybraného řádku tabulky, pokud existuje. "),
    Hint("OtevHistSuma",
         u"Open histogram of selected variable | Opens histogram of selected variable ( data file includes parameters of histogram ). ",
         u"Otevřít histogram vybrané proměnné | Otevře histogram vybrané proměnné ( datový soubor obsahuje parametry histogramu ). "),
};

// Label30 and Label29 carry one phrase between them, and the languages split it differently:
// English has "Angle of marks" and "rotation", Czech "Úhel natočení" and "popisků". Taken alone,
// the two texts of one entry are not translations of each other, so change both labels together.
// The leading spaces in Label29 push its word to the right and belong to the text. The Czech title
// is likewise worded on its own and does not follow the English one word for word.
const CaptionEntry kWindow20[] = {
    Title(u"  Ormeta : Chart of the reliability function failure area",
          u"  Ormeta : Graf poruchy histogramu"),
    Cell("StringGrid3", 0, 0, u" Number of intervals Failures / Hist",
         u" Počet intervalů Poruchy / Hist"),
    Cap("Label5", u"Deriduradad of Failures", u"Pravděpodobnost poruchy"),
    Hint("TabVys",
         u"Failure description | Display the table of frequency and probability descriptions of the displayed failure area chart. Click on the table to exit.",
         u"Popis poruchy| Zobrazí tabulku popisu četností a pravděpodobností zobrazeného histogramu poruchy Uzavření klikem na prvek tabulky."),
    Hint("UlozHist",
         u"Save the failure area histogram | Save the failure area histogram description to the data file <.dis>",
         u"Uložit histogram oblasti poruchy | Uloží popis histogramu oblasti poruchy do datového souboru <.dis>"),
    Hint("UlozVysl",
         u"Save resulting probabilities | Save the results (frequency, probability) to the data file. Click right mouse button on save icon to select saving type in advance!",
         u"Uložit výsledné pravděpodobnosti | Uloží výsledky (četnosti, pravděpodobnosti) do datového souboru. Typ ukládání předem vyberte pravým tlačítkem myši na ikoně uložení!"),
    Hint("ExitBtn",
         u"Close window ?| Close the table of failure area chart and return to the window of histogram chart",
         u"Uzavření okna ?| Uzavře tabulku grafu poruchy a program přejde do okna grafu histogramu"),
    Cap("Label29", u"     rotation", u"     popisků"),
    Cap("Label30", u"Angle of marks", u"Úhel natočení"),
    Cap("CheckBox1", u"Marks of data", u"Popisky dat"),
};

// The hint of KontTisk repeats one sentence on both sides of the bar, so the short and the long
// form read the same; a change of wording has to be made in both halves of both languages, four
// places in all. StringGrid1 gets a hint but no cells, so its headers and figures are left alone
// by this table. The single quotes round the window name in the ExitBtn hint are ordinary
// characters and need no escape inside the literal.
const CaptionEntry kWindow21[] = {
    Title(u"  Ormeta : Description ", u"  Ormeta : Popis "),
    Hint("StringGrid1",
         u"Table of histogram list| Table of histogram list (frequency and probability). Click on table to exit.",
         u"Tabulka výpisu histogramu| Tabulka výpisu histogramu (četností a pravděpodobností). Uzavření klikem na prvek tabulky."),
    Hint("KontTisk",
         u"Save description of the selected histogram to the WorkSheeps of the Excel application|Save description of the selected histogram to the WorkSheeps of the Excel application",
         u"Popis zobrazeného histogramu se uloží do tabulky aplikace Excel|Popis zobrazeného histogramu se uloží do tabulky aplikace Excel"),
    Hint("ExitBtn", u"Close window ? | Close the window ' Partite Description ' ",
         u"Uzavření okna ?| Uzavře tabulku popisu histogramu a program přejde do okna grafu histogramu"),
};

// Two labels and nothing else: the window title and the hints stay as they are on the form. Any
// other text that is to follow the language on this window needs an entry here, because applying a
// table visits its entries and does not walk over the controls.
const CaptionEntry kWindow22[] = {
    Cap("Label1", u"Interval optimalization proceeds", u"Probíhá intervalová optimalizace"),
    Cap("Label2", u"Variables :", u"Proměnné :"),
};

// Two sources of text meet here. Item 1 of CBValInd and the left axis title of Chart1L come from
// the catalogue by the numbers 416 and 417, so their wording is changed there; the rest are
// literals. Item 1 needs a list that already holds something: with exactly one item it is
// appended, with two or more it replaces, with none it is skipped. Chart1L is looked up twice,
// once as a TChartSlot for its axis and once as a control for its hint, so it has to pass both
// casts.
const CaptionEntry kWindow23[] = {
    Title(u"  Ormeta : Distribution function chart ", u"  Ormeta   :   Graf distribuční funkce"),
    ItemText("CBValInd", 1, 416),
    LeftAxisText("Chart1L", 417),
    Hint("Chart1L", u"Graph of distribution function| Graphics area of distribution function",
         u"Graf distribuční funkce| Grafická plocha distribuční funkce"),
    Hint("StringGrid2",
         u"Description of distribution function chart | Table of the displayed distribution function chart. ",
         u"Popis distribuční funkce| Tabulka popisu  zobrazené distribuční funkce. "),
    Hint("ExitBtn",
         u"Close window ? | Close the table of distribution function chart. Program becomes to the histogram chart desktop.",
         u"Uzavření okna ?| Uzavře tabulku grafu distribuční funkce a program přejde do okna grafu histogramu"),
};

// The short name of the function changes with the language, RF in English and FS in Czech, and is
// used in the title, in Label2 and in the hints, so renaming it means going through all of them.
// In Label2 the words are spaced out letter by letter, which a text search for the plain word will
// not find. Graf is the name of a control here as well as the Czech word for chart; the first
// argument is not translated, since the lookup needs the same name in both languages.
const CaptionEntry kWindow24[] = {
    Title(u"Ormeta : Calculation RF - 1st part", u"Ormeta : Výpočet FS - 1.část"),
    Cap("Label1", u"Calculation passed successful!", u"Výpočet úspěšně ukončen !"),
    Cap("Label2", u"Continue in  R E L I A B I L I T Y   F U N C T I O N  ( RF ) calculation",
        u"Pokračujte  ve  výpočtu   F u n k c e   s p o l e h l i v o s t i   ( FS )"),
    Hint("Graf",
         u"Chart | Chart of the optimalization result after model parameters optimalization ( RF - 1st part )",
         u"Graf| Graf výsledku optimalizace po optimalizaci parametrů modelů ( FS - 1.část )"),
    Hint("RunFunSpo",
         u"RF - 2nd part calculation | Start up the reliability function calculation with model parameters optimalization.",
         u"Výpočet FS - 2.část| Provede se výpočet funkce spolehlivosti s optimalizovanými parametry modelů."),
    Hint("Panel3",
         u"| Arithmetic expression of model parameters optimalization ( RF - 1st part )",
         u"| Aritmetický výraz optimalizace parametrů modelů ( FS - 1.část )"),
};

// Several fields here have near twins in window 15, with a P added to the name: EdMinP beside
// EdMin, EdPosudekP beside EdPosudek. The texts are separate literals, so wording shared by the
// two windows must be changed in both tables. They are not plain copies: the hints of these fields
// begin with the bar and have only the long half, while window 15 gives the short one too.
// IntervOptim has the same name in both windows but another text, which works because each table
// goes to its own form.
const CaptionEntry kWindow25[] = {
    Title(u"  Ormeta :   I n f o r m a t i o n  -  Optimalization calculation",
          u"  Ormeta :   I n f o r m a c e  -  Výpočet optimalizace"),
    Cap("Label2", u"Calculation was   b r o k e n!", u"Výpočet   p ř e r u š e n  !"),
    Cap("Label3",
        u"( result of calculation after interval optimalization will be with probability of failure = 0 )",
        u"( výsledek výpočtu po interv.optimalizaci bude s nulovou pravděpodobností poruchy )"),
    Cap("Label4", u"Increased reliability level", u"Z v ý š e n á    s p o l e h l i v o s t"),
    Cap("Label5",
        u"Continue in calculation using interval optimalization with proposed values below -->",
        u"Chcete-li pokračovat ve výpočtu interv.optimalizace s níže navrženými hodnotami -->"),
    Cap("GroupBox1", u"Proposition", u"Návrh"),
    Cap("HodPosudkuP", u"x of failure", u"x - poruchy "),
    Hint("EdMinP", u"| Min value quantity of resulting histogram",
         u"| Hodnota Min výsledného histogramu"),
    Hint("EdMaxP", u"| Max value quantity of resulting histogram",
         u"| Hodnota Max výsledného histogramu"),
    Hint("EdDP", u"| Value D [%] in range (Max-Min) represents limit of fractile calculation.",
         u"| Hodnota D [%] z rozsahu (Max-Min) představuje mez výpočtu kvantilu."),
    Hint("EdPosudekP",
         u"| Deriduradad of failure value quantity in interval range < Min , Max > of resulting histogramu ( preset=0 ). Press key ENTER or TAB to editation exit!",
         u"| Hodnota poruchy v rozsahu intervalu < Min , Max > výsledného histogramu ( předvoleno=0 ). Editaci ukončíte klávesou ENTER nebo TAB!"),
    Hint("IntervOptim",
         u"Continue using interval optimalization ? | Continue in calculation of optimal histogram variables characteristics according to new criterions.",
         u"Pokračovat intervalovou optimalizací ? | Pokračovat ve výpočtu optimálních charakteristik histogramů proměnných podle nových kritérií."),
    Hint("ZavriKonec", u"Close windows ? | Exit and return to the optimalization desktop",
         u"Zavřít okno ? | Konec a návrat do okna optimalizace"),
};

// The items set in CBTypRozdeleni are 0, 12, 13, 14 and 20, so the list must already hold the ones
// between. With 21 items or more all five replace; with only 12, entries 12 to 14 are appended in
// turn, Count becomes 15 and index 20 is left out. The catalogue numbers do not run with the
// index: item 12 takes 324, item 20 takes 323. The bar in the GBParametry caption is a plain
// character, as only hints are divided at it. Label1 and Label2 share a split phrase, as in window
// 20.
const CaptionEntry kWindow26[] = {
    Title(u"  Ormeta :   Parametric distribution", u"  Ormeta :   Parametrické rozdělení"),
    ItemText("CBTypRozdeleni", 0, 322),
    ItemText("CBTypRozdeleni", 12, 324),
    ItemText("CBTypRozdeleni", 13, 325),
    ItemText("CBTypRozdeleni", 14, 326),
    ItemText("CBTypRozdeleni", 20, 323),
    Cap("GBTypRozd", u"  Distribution  ", u"  Rozdělení  "),
    Hint("GBTypRozd", u"| Parametric distribution histogram", u"| Histogram parametrického rozdělení"),
    Cap("GBParametry", u"Param. of frequncy function:  F(x|?,?)",
        u"Param.frekvenční funkce : F (x|?,?)"),
    Hint("GBParametry", u"| Frequency function parameters input. Click icon RUN in next!",
         u"| Zadání parametrů frekvenční funkce. Potom klikněte na ikonu RUN!"),
    Cap("Label4", u"Intervals", u"Intervalů"),
    Cap("Label6", u"Eps for P(Xmin)", u"Eps pro P(Xmin) "),
    Cap("Label11", u"Type", u"Typ"),
    Hint("EdPocetIntervalu",
         u"Interval number value change.| Interval number input in range ( 3 .. 1024 ). Press key ENTER or TAB to exit!",
         u"Změna počtu intervalů.| Zadání počtu intervalů v rozsahu ( 3 .. 1024 ). Zadání ukončíte klávesou ENTER nebo TAB!"),
    Hint("EdEps",
         u"Min f(x) value change.| Minimal displayed probability value for P(Xmin) or P(Xmax) of the chart (for cutting of parametric distribution histogram - for limit calculation)",
         u"Změna hodnoty Min f(x).| Minimální zobrazená hodnota pravděpodobnosti P(Xmin) nebo P(Xmax) grafu (pro oříznutí histogramu parametrického rozdělení - pro výpočet mezí)"),
    Hint("CBTypRozdeleni",
         u"Type of parametric distribution| Type of parametric distribution ( Normal, LogNormal, Gumbel, ...., Beta, Gama, Snedecorov )",
         u"Typ parametrického rozdělení| Typ parametrického rozdělení ( Normální, LogNormální, Gumbelovo, ...., Beta, Gama, Snedecorovo )"),
    Hint("EdPara1",
         u"1st parameter value input.| 1st parameter value input. Press key ENTER or TAB to exit!",
         u"Zadání hodnoty 1. parametru.| Zadání hodnoty 1. parametru. Zadání ukončíte klávesou ENTER nebo TAB!"),
    Hint("EdPara2",
         u"2nd parameter value input.| 2nd parameter value input. Press key ENTER or TAB to exit!",
         u"Zadání hodnoty 2. parametru.| Zadání hodnoty 2. parametru. Zadání ukončíte klávesou ENTER nebo TAB!"),
    Hint("EdPara3",
         u"3rd parameter value input.| 3rd parameter value input. Press key ENTER or TAB to exit!",
         u"Zadání hodnoty 3. parametru.| Zadání hodnoty 3. parametru. Zadání ukončíte klávesou ENTER nebo TAB!"),
    Hint("EdPara4",
         u"4th parameter value input.| 4th parameter value input. Press key ENTER or TAB to exit!",
         u"Zadání hodnoty 4. parametru.| Zadání hodnoty 4. parametru. Zadání ukončíte klávesou ENTER nebo TAB!"),
    Hint("EdMin", u"Xmin value change.| Xmin value change. Press key ENTER or TAB to exit.",
         u"Změna hodnoty Xmin.| Změna hodnoty Xmin. Zadání ukončíte klávesou ENTER nebo TAB."),
    Hint("EdMax", u"Xmax value change.| Xmax value change. Press key ENTER or TAB to exit.",
         u"Změna hodnoty Xmax.| Změna hodnoty Xmax. Zadání ukončíte klávesou ENTER nebo TAB."),
    Hint("Chart1L",
         u"Graphic area of -histogram| Graphic area for displaying probabilities of parametric distribution histogram",
         u"Grafická plocha histogramu| Grafická plocha pro zobrazení pravděpodobností histogramu parametrického rozdělení"),
    Hint("SpeedPanel", u"| Panel of functional keys", u"| Panel funkčních tlačítek"),
    Hint("UlozGraf",
         u"Save chart| Save chart. Click right mouse button on save icon to select saving type in advance!",
         u"Uložit graf| Uložit graf. Typ ukládání předem vyberte pravým tlačítkem myši na ikoně uložení!"),
    Hint("SpeedButton1", u"Save desktop| Save active window to clipboard",
         u"Uložit plochu| Uložit aktivní okno do schránky"),
    Hint("ChB_TypHist",
         u" Type of histogram ? ( Pure discrete / Discrete ) | Editing type of displayed histogram for its correct saving and displaying.",
         u" Typ histogramu ? ( Čistě diskrétní / Diskrétní ) | Volba typu zobrazeného histogramu pro jeho správné uložení a zobrazení."),
    Hint("StringGrid1",
         u"Basic characteristics of histogram | Base characteristics  of the selected parametric distrubution histogram",
         u"Základní charakteristiky histogramu | Základní charakteristiky vybraného histogramu parametrického rozdělení"),
    Hint("StringGrid2",
         u"Table descriptions of histogram|Frequency and probability descriptions table of histogram",
         u"Tabulka popisu histogramu|Tabulka četností a pravděpodobností histogramu"),
    Hint("Vlozit",
         u"Save histogram to the table of variables | Save created parametric distribution histogram to the model variables table",
         u"Uložit histogram do tabulky proměnných | Uloží vytvořený histogram parametrického rozdělení do tabulky proměnných modelu"),
    Hint("VypocetParaRoz",
         u"Frequency function calculation | Proceed to calculation of frequency function of parametric distribution ",
         u"Výpočet frekvenční funkce | Provede výpočet frekvenční funkce parametrického rozdělení "),
    Hint("BitBtn1",
         u"Close window? | Close the table Parametric distribution. Program becomes to the histogram chart desktop.",
         u"Zavřít okno? | Zavře tabulku Parametrické rozdělení. Program se vrátí do okna grafu histogramu."),
    Cap("CheckBox1", u"Marks of data", u"Popisky dat"),
    Cap("Label1", u"Angle of marks", u"Úhel natočení"),
    Cap("Label2", u"     rotation", u"     popisků"),
};

// A single hint and no title, so the window name is whatever the form already carries. StringGrid1
// gets no cells from here either; whoever fills the grid also has to take care of the language of
// its headers. The second half of the hint promises that a click closes the window and must stay
// true to the grid's click handling.
const CaptionEntry kWindow27[] = {
    Hint("StringGrid1", u"Table of description.| Table of description. Click on table to exit.",
         u"Tabulka popisu.| Tabulka popisu. Kliknutím do tabulky se okno zavře."),
};

// Row labels go into column 0 of four grids, so each grid needs as many rows as it has entries: 4
// in StringGrid3, 1 in StringGrid4 and in StringGrid5, 3 in StringGrid6. The EdEps hint states Min
// f(x) = Eps * Max f(x): with Eps 0.001 and a highest value of 0.4 the limit is 0.0004. The
// interval range 3 .. 1024 is quoted here and again in window 26, so the two have to be kept equal
// by hand. The split phrase for the angle of the marks sits on Label3 and Label2 in this window.
const CaptionEntry kWindow28[] = {
    Title(u"  Ormeta : Raw data", u"  Ormeta :   Prvotní data"),
    Cell("StringGrid3", 0, 0, u"Number of values", u"Počet dat"),
    Cell("StringGrid3", 0, 1, u"Average", u"Střední hodnota"),
    Cell("StringGrid3", 0, 2, u"Stand.deviation", u"Směr.odchylka"),
    Cell("StringGrid3", 0, 3, u"Skewness", u"Šikmost"),
    Cell("StringGrid4", 0, 0, u"Closeness", u"Těsnost"),
    Cell("StringGrid5", 0, 0, u"Number of values", u"Počet dat"),
    Cell("StringGrid6", 0, 0, u"Average", u"Střední hodnota"),
    Cell("StringGrid6", 0, 1, u"Stand.deviation", u"Směr.odchylka"),
    Cell("StringGrid6", 0, 2, u"Skewness", u"Šikmost"),
    Cap("GroupBox2", u"  Data file  ", u"  Datový soubor  "),
    Hint("GroupBox2", u"| Data file", u"| Datový soubor"),
    Cap("GroupBox5", u"  Raw data  ", u"  Prvotní data  "),
    Hint("GroupBox5", u"| Raw data", u"| Prvotní data"),
    Cap("GroupBox6", u" Parametric histogram ", u" Parametrický histogram "),
    Hint("GroupBox6", u"| Parametric histogram", u"| Parametrický histogram"),
    Cap("Label1", u"Data file name", u"Název souboru"),
    Cap("Label11", u"Type (according to closeness)", u"Typ ( podle těsnosti )"),
    Cap("Label4", u"Intervals", u"Intervalů"),
    Cap("ChBAll", u"All", u"Vše"),
    Cap("ChBPosunu", u"Shift", u"Posun"),
    Cap("Button2", u"NotParam", u"NeParam"),
    Hint("Button2",
         u"Creating a histogram of the non-parametric probability distribution| Display chart of non-parametric distribution histogram created from raw datas",
         u"Vytvoření histogramu neparametrického rozdělení pravděpodobnosti| Zobrazí graf histogramu neparametrického rozdělení vytvořeného z prvotních dat"),
    Hint("BNovy", u"Create raw data table| Create raw data table and save description in file ( *.txt )",
         u"Vytvořit tabulku prvotních dat| Vytvoří tabulku prvotních dat a uloží popis do souboru ( *.txt )"),
    Hint("SpeedPanel", u"| Panel of functional keys", u"| Panel funkčních tlačítek"),
    Hint("OpenData",
         u"Open data file | Open data file with measurement values and create parametric distribution histogram",
         u"Otevřít datový soubor | Otevře datový soubor s naměřenými hodnotami a vytvoří histogram parametrického rozdělení"),
    Hint("UlozGraf",
         u"Save chart| Save chart. Click right mouse button on save icon to select saving type in advance!",
         u"Uložit graf| Uložit graf. Typ ukládání předem vyberte pravým tlačítkem myši na ikoně uložení!"),
    Hint("SpeedButton1", u"Save desktop| Save active window to clipboard",
         u"Uložit plochu| Uložit aktivní okno do schránky"),
    Hint("MemoDat", u"Description data file| Description data file for control ( *.txt )",
         u"Popis datového souboru| Popis datového souboru pro kontrolu ( *.txt )"),
    Hint("EdNazev", u"Data file name| Data file name ( *.txt ) ",
         u"Název datového souboru| Název datového souboru ( *.txt ) "),
    Hint("EdEps",
         u"Min f(x) value change| Minimal displayed probability value ( Min f(x) = Eps * Max f(x) ) for f(Xmin) or f(Xmax) of the chart (for cutting of parametric distribution histogram - for limit calculation) ",
         u"Změna hodnoty Min f(x)| Minimální zobrazená hodnota pravděpodobnosti ( Min f(x) = Eps * Max f(x) ) pro f(Xmin) nebo f(Xmax) grafu (pro oříznutí histogramu parametrického rozdělení - pro výpočet mezí) "),
    Hint("StringGrid4",
         u"Correlation coefficient of determination| Correlation coefficient of determination ( closeness )",
         u"Korelační koeficient determinace| Korelační koeficient determinace ( těsnost )"),
    Hint("CBTypPara",
         u"Type of parametric distribution| Type of parametric distribution according to closeness ( Normal, LogNormal, Gumbel, ...., Beta, Gama, Snedecorov )",
         u"Typ parametrického rozdělení| Typ parametrického rozdělení podle těsnosti ( Normální, LogNormální, Gumbelovo, ...., Beta, Gama, Snedecorovo )"),
    Hint("BuParam",
         u"Creating a histogram of the parametric probability distribution| Display chart of the parametric distribution histogram according to selected type in window TYPE",
         u"Vytvoření histogramu parametrického rozdělení pravděpodobnosti| Zobrazí graf histogramu parametrického rozdělení podle typu vybraného v okně TYP"),
    Hint("EdPocetIntervalu",
         u"Interval number value change.| Input of interval number ( range 3 .. 1024 ). Press key ENTER or TAB to exit. Then select HISTOGRAM or PARAM!",
         u"Změna počtu intervalů.| Zadání počtu intervalů ( rozsah 3 .. 1024 ). Zadání ukončíte klávesou ENTER nebo TAB. Potom zvolte HISTOGRAM nebo PARAM!"),
    Hint("EdMin",
         u"Min-data value change.| Min-data value change. Press key ENTER or TAB to exit. Then select HISTOGRAM or PARAM!",
         u"Změna hodnoty Min dat.| Změna hodnoty Min dat. Zadání ukončíte klávesou ENTER nebo TAB. Potom zvolte HISTOGRAM nebo PARAM!"),
    Hint("EdMax",
         u"Max-data value change.| Max-data value change. Press key ENTER or TAB to exit. Then select HISTOGRAM or PARAM!",
         u"Změna hodnoty Max dat.| Změna hodnoty Max dat. Zadání ukončíte klávesou ENTER nebo TAB. Potom zvolte HISTOGRAM nebo PARAM!"),
    Hint("Chart1L",
         u"Graph of histogram| Graphic area for displaying probabilities of parametric distribution histogram",
         u"Graf histogramu| Grafická plocha pro zobrazení pravděpodobností histogramu parametrického rozdělení"),
    Hint("ProgressBar1", u"|ProgressBar", u"|Průběh"),
    Hint("StringGrid1",
         u"Basic characteristics of histogram | Parameters of displayed parametric histogram ",
         u"Základní charakteristiky histogramu | Parametry zobrazeného parametrického histogramu "),
    Hint("StringGrid2",
         u"Descriptions table of histogram|Frequency and probability descriptions table of histogram",
         u"Tabulka popisu histogramu|Tabulka četností a pravděpodobností histogramu"),
    Hint("StringGrid3",
         u"Parameters, calculation from the raw datas|Parameters, calculation from the raw datas",
         u"Parametry vypočtené z prvotních dat|Parametry vypočtené z prvotních dat"),
    Hint("StringGrid5",
         u"Number of datas, Index of the element data table| Number of datas (read only). Index of the element data table",
         u"Počet dat, index prvku tabulky dat| Počet dat (jen ke čtení). Index prvku tabulky dat"),
    Hint("StringGrid6",
         u"Characteristics of histogram | Parameters of displayed parametric histogram ",
         u"Charakteristiky histogramu | Parametry zobrazeného parametrického histogramu "),
    Hint("Memo1", u"Display table of raw data.| Display table of raw data.",
         u"Zobrazení tabulky prvotních dat.| Zobrazení tabulky prvotních dat."),
    Hint("BTabChar",
         u"Table of applicable histograms with parametric probability distribution| Table of applicable histograms with parametric probability distribution with closeness <= 1.",
         u"Tabulka vhodných histogramů s parametrickým rozdělením pravděpodobnosti| Tabulka vhodných histogramů s parametrickým rozdělením pravděpodobnosti s těsností <= 1."),
    Hint("BitBtn2",
         u"Close window? | Close the table raw data. Program becomes to the histogram chart desktop.",
         u"Zavřít okno? | Zavře tabulku prvotních dat. Program se vrátí do okna grafu histogramu."),
    Hint("Vlozit",
         u"Save histogram to variable table | Save created parametric distribution histogram to the model variable table",
         u"Uložit histogram do tabulky proměnných | Uloží vytvořený histogram parametrického rozdělení do tabulky proměnných modelu"),
    Cap("CheckBox1", u"Marks of data", u"Popisky dat"),
    Cap("Label3", u"Angle of marks", u"Úhel natočení"),
    Cap("Label2", u"     rotation", u"     popisků"),
};

// Some texts quote others. The hint of BitBtn1 sends the user to ' Data files of partial results
// ', the opening words of the GroupBox1 caption, and the ExitProgram hint repeats the window name
// from the title; rename one and the quote must follow, in both languages. The runs of spaces and
// dashes in the GroupBox1 caption set the distance to the words "from" and "to", so its look
// depends on the font. The range 2 to 10 for the number of parts is written in both halves of the
// PocetDeleni hint.
const CaptionEntry kWindow29[] = {
    Title(u" Ormeta : Partite calculation", u" Ormeta :   Dělený výpočet"),
    Cell("StringGrid1", 0, 0, u"Project", u"Projekt"),
    Cell("StringGrid1", 0, 1, u"Description data", u"Data popisu"),
    Cell("StringGrid1", 0, 2, u"Number of intervals 1. model variable", u"Intervalů 1.proměnné modelu"),
    Cap("Label2", u"Number of parts", u"Počet dělení "),
    Cap("GroupBox1",
        u"   Data files of partial results  ------------------------------  from  ----------  to",
        u"   Soubory dílčích výsledků  --------------------------------  od  ----------  do"),
    Hint("RunModelu",
         u"Summarization of all calculated parts | Start up of all part programs RUN - calculations ( 1, 2, ... number of parts )",
         u"Souhrn všech počítaných částí | Spuštění všech dílčích programů RUN - výpočtů ( 1, 2, ... počet dělení )"),
    Hint("BitBtn1",
         u"Calculation of selected part RUN | Start up of selected part program RUN - calculations. Select part ( in component : ' Data files of partial results ' ) in advance",
         u"Výpočet vybrané části RUN | Spuštění vybraného dílčího programu RUN - výpočtu. Část předem vyberte ( v seznamu : ' Soubory dílčích výsledků ' )"),
    Hint("ExitProgram", u"Close window ? | Close the window ' Partite calculation ' ",
         u"Zavřít okno ? | Zavře okno ' Dělený výpočet ' "),
    Hint("PocetDeleni",
         u"Number of parts of all calculation ( 2, 3, ... 10 )| Number of parts of all calculation ( 2, 3, ... 10 )",
         u"Počet dělení celého výpočtu ( 2, 3, ... 10 )| Počet dělení celého výpočtu ( 2, 3, ... 10 )"),
    Hint("StringGrid1",
         u"Number of intervals of 1st model variable| Number of intervals of 1st model variable ( 1st cycle RUN )",
         u"Počet intervalů 1. proměnné modelu| Počet intervalů 1. proměnné modelu ( 1. cyklus RUN )"),
    Hint("LBVysledky",
         u"List of resulting calculation data files| List of resulting calculation data files for partite calculation RUN ( extension *.out )",
         u"Seznam datových souborů výsledků výpočtu| Seznam datových souborů výsledků děleného výpočtu RUN ( přípona *.out )"),
    Hint("LBOdDo",
         u"Range of 1st cycle variable intervals| Range of 1st cycle variable intervals RUN - each parts ( IntPoc - IntKon )",
         u"Rozsah intervalů proměnné 1. cyklu| Rozsah intervalů proměnné 1. cyklu RUN - jednotlivé části ( IntPoc - IntKon )"),
};

// Label1 holds a whole message in one caption: the \r\n pairs are line breaks, a doubled pair
// gives an empty line, and the row of dashes underlines the heading above it. The breaks are
// passed on as they are, so the label must be able to show several lines. The text ends with a
// colon in both languages and contains no address. The CheckBox1 caption quotes the answer in the
// user's language, YES or ANO, and promises that the window will not be shown again once it is
// given.
const CaptionEntry kWindow30[] = {
    Title(u"  Ormeta :   Information ", u"  Ormeta :   Informace "),
    Cap("Label1",
        u"Help of Ormeta program is not possible to perform in operating system Windows_Vista.\r\nHelp was created in operating system Windows_XP !\r\n\r\nRecommendation  :\r\n---------------------------------\r\n     Help functions are able to perform using program WinHlp32.exe for operating system Windows Vista - see web page : ",
        u"Help programu Ormeta  n e l z e  spustit v operačním systému Windows_Vista\r\nHelp je vypracován v systému Windows_XP !\r\n\r\nDoporučení  :\r\n------------\r\n     Funkci Helpu obnovíte stažením programu WinHlp32.exe pro systém Windows Vista na webu :"),
    Cap("CheckBox1",
        u"Is WinHlp32.exe instaled?  ( YES - Help will be loaded and window will be shown no more!)",
        u"WinHlp32.exe je už nainstalován ?  ( při ANO se vyvolá Help a okno se již víckrát nezobrazí !)"),
};

// The sort list CBTypVyberu and the headers of SGCharPD run in step: item i names the same
// quantity as column i + 1, from item 1 and column 2 (Closeness) to item 9 and column 10
// (Kurtosis). Add or move a quantity in both. Item 0 has no entry and must already exist, or item
// 1 would lie past the end and items 1 to 9 would all be dropped. SGCharPD needs 11 columns and
// SGCharPDZ 4, while SGChar gets a hint only. The BKonec hint quotes the name of window 28.
const CaptionEntry kWindow33[] = {
    Title(u"  Ormeta : Table of applicable histograms with parametric probability distribution",
          u"  Ormeta : Tabulka vhodných histogramů s parametrickým rozdělením pravděpodobnosti"),
    Cell("SGCharPDZ", 1, 0, u" Average", u" Střední hodnota"),
    Cell("SGCharPDZ", 2, 0, u" Standard deviation", u" Směrodatná odchylka"),
    Cell("SGCharPDZ", 3, 0, u" Skewness", u" Šikmost"),
    Cell("SGCharPD", 0, 0, u" i"),
    Cell("SGCharPD", 1, 0, u" Type", u" Typ"),
    Cell("SGCharPD", 2, 0, u" Closeness", u" Těsnost"),
    Cell("SGCharPD", 3, 0, u" Median"),
    Cell("SGCharPD", 4, 0, u" Mode"),
    Cell("SGCharPD", 5, 0, u" Average", u" Střední hodnota"),
    Cell("SGCharPD", 6, 0, u" Standard deviation", u" Směrodatná odchylka"),
    Cell("SGCharPD", 7, 0, u" Dispersion", u" Rozptyl"),
    Cell("SGCharPD", 8, 0, u" Variation [%]", u" Variační koeficient [%]"),
    Cell("SGCharPD", 9, 0, u" Skewness", u" Šikmost"),
    Cell("SGCharPD", 10, 0, u" Kurtosis", u" Špičatost"),
    Item("CBVyber", 0, u"Raw data", u"Prvotní data"),
    Item("CBVyber", 1, u"Histograms of RawData", u"Histogram prvotních dat"),
    Item("CBTypVyberu", 1, u"Closeness", u"Těsnost"),
    Item("CBTypVyberu", 2, u"Median"),
    Item("CBTypVyberu", 3, u"Mode"),
    Item("CBTypVyberu", 4, u"Average", u"Střední hodnota"),
    Item("CBTypVyberu", 5, u"Standard deviation", u"Směrodatná odchylka"),
    Item("CBTypVyberu", 6, u"Dispersion", u"Rozptyl"),
    Item("CBTypVyberu", 7, u"Variation [%]", u"Variační koeficient [%]"),
    Item("CBTypVyberu", 8, u"Skewness", u"Šikmost"),
    Item("CBTypVyberu", 9, u"Kurtosis", u"Špičatost"),
    Cap("Label1",
        u"Statistical moments and other characteristics of the histogram with non-parametric probability distribution",
        u"Statistické momenty a ostatní charakteristiky histogramu s neparametrickým rozdělením pravděpodobnosti"),
    Cap("Label2",
        u"Statistical moments and other characteristics of the histograms with parametric probability distribution",
        u"Statistické momenty a ostatní charakteristiky histogramů s parametrickým rozdělením pravděpodobnosti"),
    Cap("Label3", u"Sort at : ", u"Seřadit podle : "),
    Cap("Label4", u"Statistical moments of raw data", u"Statistické momenty prvotních dat"),
    Hint("SGCharPDZ",
         u"Table : Statistical moments of raw data| Table : Statistical moments of raw data",
         u"Tabulka : Statistické momenty prvotních dat| Tabulka : Statistické momenty prvotních dat"),
    Hint("SGCharPD",
         u"Table : Statistical moments and other characteristics of the histogram with non-parametric probability distribution| Table : Statistical moments and other characteristics of the histogram with non-parametric probability distribution",
         u"Tabulka : Statistické momenty a ostatní charakteristiky histogramu s neparametrickým rozdělením pravděpodobnosti| Tabulka : Statistické momenty a ostatní charakteristiky histogramu s neparametrickým rozdělením pravděpodobnosti"),
    Hint("SGChar",
         u"Table : Statistical moments and other characteristics of the histograms with parametric probability distribution| Table : Statistical moments and other characteristics of the histograms with parametric probability distribution with closeness <= 1.",
         u"Tabulka : Statistické momenty a ostatní charakteristiky histogramů s parametrickým rozdělením pravděpodobnosti| Tabulka : Statistické momenty a ostatní charakteristiky histogramů s parametrickým rozdělením pravděpodobnosti s těsností <= 1."),
    Hint("CBTypVyberu",
         u"Sort table at selected keyword.| Sort table at selected keyword. (closeness, median, mode, .... )",
         u"Seřadit tabulku podle vybraného klíče.| Seřadit tabulku podle vybraného klíče. (těsnost, medián, modus, .... )"),
    Hint("BKonec", u"Quit | Exit to window \"Raw data\"", u"Konec | Návrat do okna \"Prvotní data\""),
    Cap("ChBVymazRadkuTab", u"Eliminate ?", u"Odstranit ?"),
    Hint("ChBVymazRadkuTab",
         u"Elimination of unaccepted ( colour marked ) parametric histograms ?|Elimination of unaccepted ( colour marked ) parametric histograms ?",
         u"Odstranit nevyhovující ( barevně označené ) parametrické histogramy ?|Odstranit nevyhovující ( barevně označené ) parametrické histogramy ?"),
};

// Both entries replace a text as a whole and add nothing to what was there, so applying the table
// again, or switching to the other language and back, gives the same result as applying it once.
// There are no Item entries, so names offered for selection on this window are not translated from
// here.
const CaptionEntry kWindow34[] = {
    Title(u"  Ormeta : Selection parameter name", u"  Ormeta : Výběr názvu parametru"),
    Cap("Label1", u"Selection of statistically dependent variables",
        u"Výběr statisticky závislé veličiny"),
};

}  // namespace

// Each array turns into a span of pointer and length, so entries can be added without keeping a
// count. The span only views the array: nothing is copied, and the arrays have static storage, so
// a caller may keep the span for as long as the program runs. The builders are constexpr and get
// literals, so the arrays are ready before any code runs and can be read even while other sources
// are being initialised. The array names are local to this source, which makes this function the
// way to reach them.
std::span<const CaptionEntry> CaptionTable11To34(int n)
{
    // The numbers are the window numbers that CaptionTable receives, passed on without an offset.
    // A new window needs both its array and a case here: without the case its number falls to the
    // default and the array is not applied.
    switch (n) {
    case 11:
        return kWindow11;
    case 12:
        return kWindow12;
    case 13:
        return kWindow13;
    case 14:
        return kWindow14;
    case 15:
        return kWindow15;
    case 16:
        return kWindow16;
    case 17:
        return kWindow17;
    case 18:
        return kWindow18;
    case 19:
        return kWindow19;
    case 20:
        return kWindow20;
    case 21:
        return kWindow21;
    case 22:
        return kWindow22;
    case 23:
        return kWindow23;
    case 24:
        return kWindow24;
    case 25:
        return kWindow25;
    case 26:
        return kWindow26;
    case 27:
        return kWindow27;
    case 28:
        return kWindow28;
    case 29:
        return kWindow29;
    case 30:
        return kWindow30;
    case 33:
        return kWindow33;
    case 34:
        return kWindow34;
    // Taken by 31 and 32, and by a number outside 11 to 34 if one is passed directly.
    // ApplyCaptionTable then loops over nothing and leaves the form as it is, even its title, and
    // MissingCaptionTargets returns an empty list, the same answer as for a table that fits. An
    // empty list there is thus no proof that the window has a table.
    default:
        return {};
    }
}

/*
 * Loads the program's settings from one ini file into the windows and shared variables, and writes
 * them back. OpenConfig creates the shared ini object; Napln then reads the main window, colours
 * and separators and passes them on to dependent controls, while Ulozit collects the current state
 * and saves it. Both return without effect unless the ini object and Form1 exist. The tables of
 * settings near the top drive reading as well as writing, so a key and its control are paired in
 * one place. Secondary windows use a separate table of position keys and can save their bounds
 * when they close.
 */
#include "core/Config.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/RecentFiles.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"
#include "platform/text/Format.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <memory>

namespace {

// Null before OpenConfig and after CloseConfig, so users of Config() have to test the pointer.
std::unique_ptr<TIniFile> g_config;

// A Boolean setting of the main window: a menu item or a check box.
struct BoolSetting {
    // Held by reference, so the section string must outlive the row; the rows below refer to the
    // ConfigSection strings.
    const QString& section;
    const char16_t* key;
    bool def;
    // Each row of boolSettings fills either item or box and leaves the other null. get and set
    // look at item first, and with neither set get returns false and set does nothing.
    TMenuItem* item;
    TCheckBox* box;

    bool get() const { return item ? item->Checked() : box && box->Checked(); }
    void set(bool on) const
    {
        if (item)
            item->SetChecked(on);
        else if (box)
            box->SetChecked(on);
    }
};

// In the order the file lists them.
std::vector<BoolSetting> boolSettings(TForm1* F)
{
    using namespace ConfigSection;
    return {
        {Nastaveni, u"Form1 OdhadMinMax", true, F->OdhadMinMax1, nullptr},
        {Nastaveni, u"Form1 Prikazova radka", true, F->PrikazRadek, nullptr},
        {Nastaveni, u"Form1 Kontrola DLL", true, F->KontrolaDLL1, nullptr},
        {Nastaveni, u"Form1 Podrobna analyza", false, F->PrubehIntOpt, nullptr},
        {Nastaveni, u"Form1 Trendova analyza", true, F->TrendOpt1, nullptr},
        {Nastaveni, u"Form1 Run deleni", false, nullptr, F->ChBRunRozdeleni},
        {Nastaveni, u"Form1 Run spojeni", false, nullptr, F->ChBRunSpojeni},
        {Nastaveni, u"Form1 Protokol", false, F->Journal, nullptr},
        {Nastaveni, u"Form1 TypInterpolace", false, F->TypInterpolace, nullptr},
        {Nastaveni, u"Form1 TypRun", true, F->TypRun, nullptr},
        {Nastaveni, u"Form1 DLL-Delphi", true, F->Delphi1, nullptr},
        {Nastaveni, u"Form1 DLL-C++", false, F->C1, nullptr},
        {Nastaveni, u"Form1 DLL-Fortran", false, F->Fortran1, nullptr},
        {Nastaveni, u"Form1 Jazyk - cestina", false, F->Cestina, nullptr},
        {Nastaveni, u"Form1 Jazyk - anglictina", true, F->Anglictina, nullptr},
        {Nastaveni, u"Form1 Help-HTML", true, F->HTML1, nullptr},
        {Nastaveni, u"Form1 HELP WIN", false, F->WIN1, nullptr},
        {Nastaveni, u"Form1 BolFsZon1", false, F->BolFxZon1, nullptr},
        {Nastaveni, u"Form1 RunDelSpu", true, F->RunDelSpu, nullptr},
        {Component, u"FORM1 Index Ano", false, F->index1, nullptr},
        {Component, u"FORM1 Index Ne", true, F->NonIndex, nullptr},
    };
}

// Colours of controls of the main window.
struct ControlColour {
    const char16_t* key;
    // Held in the form the file uses, where a top byte of FF marks a system colour. It has to pass
    // through ColorFromConfig before a control can take it.
    TColor def;
    TControl* control;
    bool font;  // the font colour rather than the control's colour
};

std::vector<ControlColour> controlColours(TForm1* F)
{
    const TColor btnFace = TColor(0xFF00000F);  // the stored form of the button-face colour
    // Some rows name one sample control for a whole group: StrGrModel stands for the tables and
    // RadButModel for the panel texts. NaplnOstatni later copies the sample's colour to the rest,
    // so only the sample is stored.
    return {
        {u"Color- FORM1 pozadi", btnFace, F, false},
        {u"Color- FORM1 SpeedPanel", btnFace, F->SpeedPanel, false},
        {u"Color- FORM1 StatusBar", btnFace, F->StatusBar1, false},
        {u"Color- FORM1 Panel", btnFace, F->Panel1, false},
        {u"Color- FORM1 Zahlavi", btnFace, F->GrBoxZad, false},
        {u"Color- FORM1 Texty - zahlavi", 0xFF0000, F->GrBoxZad, true},
        {u"Color- FORM1 Texty - vnitrnich zahlavi", 0xFF0000, F->GrBoxTlacA1, true},
        {u"Color- FORM1 Texty - tabulek", 0, F->StrGrModel, true},
        {u"Color- FORM1 Texty - panelu", 0, F->RadButModel, true},
        {u"Color- FORM1 Texty - editacnich oken", 0, F->Nazev, true},
        {u"Color- FORM1 Pozadi - editacnich oken", 0xFFFFFF, F->Nazev, false},
    };
}

struct LayoutWidth {
    const char16_t* key;
    int def;
};
// Splitter layout of the model and variable group boxes (two keys end in a blank).
constexpr LayoutWidth kGroupModelWidth{u"Color- FORM1 GroupModel.Width ", 405};
constexpr LayoutWidth kGroupPromLeft{u"Color- FORM1 GroupPROM.Left ", 410};
constexpr LayoutWidth kGroupPromWidth{u"Color- FORM1 GroupPROM.Width", 375};

// Chart colours kept in the colour variables.
struct ColourVariable {
    const char16_t* key;
    TColor def;
    // A pointer to member keeps the table constant and independent of the project object; readers
    // and writers apply it as P.*c.variable.
    TColor ProjectData::*variable;
};
const ColourVariable kColourVariables[] = {
    {u"Color- pozadi", 0xFFFFFF, &ProjectData::ColorPozadi},
    {u"Color- histogram", 0x00FFFF, &ProjectData::ColorChart},
    {u"Color- Histogram KTZ", 0xC0DCC0, &ProjectData::ColorKTZ},
    {u"Color- Histogram PR", 0xF0CAA6, &ProjectData::ColorPR},
    {u"Color- Histogram OPT", 0x00FFFF, &ProjectData::ColorChartOpt},
    {u"Color- Histogram model", 0xF0CAA6, &ProjectData::ColorChartVysl},
    {u"Color- Histogram porucha", 0x0000FF, &ProjectData::ColorFceVysl},
    {u"Color- Histogram detailu poruchy", 0x0000FF, &ProjectData::ColorPor},
    {u"Color- FORM2 Graf - text - zahlavi", 0xFF0000, &ProjectData::ColorNadpis},
};

// The quantile colour is read under one key and written under another, so the colour
// read back is always the default.
constexpr const char16_t* kQuantileReadKey = u"Color- velikost kvantilu P";
constexpr const char16_t* kQuantileWrittenKey = u"Color- velikost kvantilu Qp";

QString key(const char16_t* k) { return QString::fromUtf16(k); }

void applyColour(const ControlColour& c, TColor colour)
{
    if (!c.control)
        return;
    if (c.font)
        c.control->SetFontColor(colour);
    else
        c.control->SetColor(colour);
}

TColor currentColour(const ControlColour& c)
{
    // Without a control there is nothing to ask, so the default is returned and the file still
    // receives a value under this key.
    if (!c.control)
        return ColorFromConfig(c.def);
    return c.font ? c.control->Font().Color : c.control->Color();
}

// Compares the key texts, not the literal pointers, which may differ for equal strings. The key
// must be present in the list, because the result of the search is dereferenced directly. The
// returned reference points into `all` and is valid only as long as that vector.
const BoolSetting& find(const std::vector<BoolSetting>& all, const char16_t* k)
{
    const QString wanted = key(k);
    return *std::find_if(all.begin(), all.end(),
                         [&](const BoolSetting& s) { return key(s.key) == wanted; });
}

// Date and time separators the menus offer; anything else read from the file falls back
// to the default.
QChar dateSeparatorFrom(int code)
{
    // The file holds the character code: 45 gives '-', while 44, a comma, is not offered and
    // becomes '.'.
    return code == '.' || code == '-' || code == '/' ? QChar(code) : QChar('.');
}
QChar timeSeparatorFrom(int code) { return code == '.' || code == ':' ? QChar(code) : QChar(':'); }

void readMainWindow(TIniFile& ini, TForm1* F)
{
    using namespace ConfigSection;
    ProjectData& P = Project();

    int left = ini.ReadInteger(Position, QStringLiteral("Ormeta-Form1.left"), 0);
    int top = ini.ReadInteger(Position, QStringLiteral("Ormeta-Form1.top"), 0);
    // Without a stored size the window opens at 800 x 600, where its controls are laid out
    // (the screen's limits still apply).
    int width = ini.ReadInteger(Position, QStringLiteral("Ormeta-Form1.width"), 800);
    int height = ini.ReadInteger(Position, QStringLiteral("Ormeta-Form1.height"), 600);
    // The stored bounds may come from a larger screen, so they are fitted to the present one
    // before the window takes them.
    ClampToScreen(left, top, width, height);
    F->SetBounds(left, top, width, height);

    // Kept in a named vector because the references returned by find below point into it.
    const std::vector<BoolSetting> flags = boolSettings(F);
    for (const BoolSetting& s : flags)
        s.set(ini.ReadBool(s.section, key(s.key), s.def));
    // The Czech key decides the language; the English item is held opposite to it: with
    // both items ticked (or neither) the language commands, which do nothing when their
    // item is already ticked, could never switch.
    const BoolSetting& czech = find(flags, u"Form1 Jazyk - cestina");
    const bool inCzech = ini.ReadBool(czech.section, key(czech.key), czech.def);
    czech.set(inCzech);
    find(flags, u"Form1 Jazyk - anglictina").set(!inCzech);
    // Not kept between runs: the item starts ticked.
    F->VypocetGrup->SetChecked(true);

    P.BolInstHlp32 = ini.ReadBool(Setting, QStringLiteral("Form16- instalace WinHlp32.exe"), true);
    // The default is in stored form and is converted first; ReadColor expects a real colour and
    // converts it back for the ini look-up.
    for (const ControlColour& c : controlColours(F))
        applyColour(c, ReadColor(ini, Setting, key(c.key), ColorFromConfig(c.def)));
    const auto layout = [&](const LayoutWidth& w) { return ini.ReadInteger(Setting, key(w.key), w.def); };
    F->GroupModel->SetWidth(layout(kGroupModelWidth));
    F->PlaceVariablePanel(layout(kGroupPromLeft), layout(kGroupPromWidth));
    for (const ColourVariable& c : kColourVariables)
        P.*c.variable = ReadColor(ini, Setting, key(c.key), ColorFromConfig(c.def));
    P.ColorKvantil = ReadColor(ini, Setting, key(kQuantileReadKey), 0xFF0000);

    F->Ano1->SetChecked(ini.ReadBool(Setting, QStringLiteral("Barevné zvýraznění Ano"), true));
    F->Ne1->SetChecked(ini.ReadBool(Setting, QStringLiteral("Barevné zvýraznění Ne"), false));
    // The two items exclude each other. If the file has both ticked or both clear, Ano1 wins; a
    // valid pair is left as read.
    if (F->Ano1->Checked() == F->Ne1->Checked()) {
        F->Ano1->SetChecked(true);
        F->Ne1->SetChecked(false);
    }

    TFormatSettings& fs = FormatSettings();
    // 46 and 58 are the codes of '.' and ':', the same values the two filters fall back to.
    fs.DateSeparator = dateSeparatorFrom(ini.ReadInteger(Setting, QStringLiteral("DateSeparator"), 46));
    fs.TimeSeparator = timeSeparatorFrom(ini.ReadInteger(Setting, QStringLiteral("TimeSeparator"), 58));
}

void writeMainWindow(TIniFile& ini, TForm1* F)
{
    using namespace ConfigSection;
    ProjectData& P = Project();

    ini.WriteInteger(Position, QStringLiteral("Ormeta-Form1.left"), F->Left());
    ini.WriteInteger(Position, QStringLiteral("Ormeta-Form1.top"), F->Top());
    ini.WriteInteger(Position, QStringLiteral("Ormeta-Form1.width"), F->Width());
    ini.WriteInteger(Position, QStringLiteral("Ormeta-Form1.height"), F->Height());

    for (const BoolSetting& s : boolSettings(F))
        ini.WriteBool(s.section, key(s.key), s.get());
    ini.WriteBool(Nastaveni, QStringLiteral("Form1 VypocetGrup"), F->VypocetGrup->Checked());

    ini.WriteBool(Setting, QStringLiteral("Form16- instalace WinHlp32.exe"), P.BolInstHlp32);
    const std::vector<ControlColour> colours = controlColours(F);
    for (const ControlColour& c : colours)
        WriteColor(ini, Setting, key(c.key), currentColour(c));
    ini.WriteInteger(Setting, key(kGroupModelWidth.key), F->GroupModel->Width());
    ini.WriteInteger(Setting, key(kGroupPromLeft.key), F->GroupPROM->Left());
    ini.WriteInteger(Setting, key(kGroupPromWidth.key), F->GroupPROM->Width());
    for (const ColourVariable& c : kColourVariables)
        WriteColor(ini, Setting, key(c.key), P.*c.variable);
    WriteColor(ini, Setting, key(kQuantileWrittenKey), P.ColorKvantil);
    ini.WriteBool(Setting, QStringLiteral("Barevné zvýraznění Ano"), F->Ano1->Checked());
    ini.WriteBool(Setting, QStringLiteral("Barevné zvýraznění Ne"), F->Ne1->Checked());
    // Stored as a character code, matching the integer that readMainWindow passes to the separator
    // filters.
    ini.WriteInteger(Setting, QStringLiteral("DateSeparator"), FormatSettings().DateSeparator.unicode());
    ini.WriteInteger(Setting, QStringLiteral("TimeSeparator"), FormatSettings().TimeSeparator.unicode());

    // Colours the histogram and chart windows share with the main window, as their
    // controls show them now: a window that read its colour at its start keeps it here
    // even when the colour dialog was not used in this run.
    const WindowColours& w = ConfigWindowColours();
    const TColor panelText = F->RadButModel->Font().Color;
    // Prefers the colour of the live control. If the window or its control does not exist, the
    // value in WindowColours is used, so a window that was not created in this run does not blank
    // its key.
    const auto shown = [](const TControl* control, TColor otherwise) {
        return control ? control->Color() : otherwise;
    };
    // Several keys share one source: ColorFceVysl and ColorKvantil each go out under two names
    // here, so changing either variable changes both entries.
    const struct {
        const char16_t* key;
        TColor colour;
    } written[] = {
        {u"Color- FORM2 Graf - panely", w.Form2Panely},
        {u"Color- FORM2 Graf - text - panelu", panelText},
        {u"Color- FORM2 Graf - Hodnota x", P.ColorFceVysl},
        {u"Color- FORM2 Graf - Velikost kvantilu Qp", P.ColorKvantil},
        {u"Color- FORM2 Posudek - pozadi", shown(Form2 ? Form2->Edit1 : nullptr, w.Form2PosudekPozadi)},
        {u"Color- FORM2 x - pozadi", shown(Form2 ? Form2->EditXY : nullptr, w.Form2XPozadi)},
        {u"Color- FORM2 Graf - histogram - promennych,grupy", P.ColorChart},
        {u"Color- FORM2 Graf - modelu", P.ColorChartVysl},
        {u"Color- FORM2 Graf - modelu  x", P.ColorFceVysl},
        {u"Color- FORM2 Graf - kvantilu P", P.ColorKvantil},
        {u"Color- Histogram OPT (pozadi)", shown(Form17 ? Form17->Chart2 : nullptr, w.HistogramOptPozadi)},
        {u"Color- Histogram KTZ (pozadi)", shown(Form23 ? Form23->Chart1L : nullptr, w.HistogramKtzPozadi)},
        {u"Color- Histogram PR  (pozadi)", shown(Form26 ? Form26->Chart1L : nullptr, w.HistogramPrPozadi)},
        {u"Color- Histogram DP  (pozadi)", shown(Form20 ? Form20->Chart1 : nullptr, w.HistogramDpPozadi)},
    };
    for (const auto& c : written)
        WriteColor(ini, Setting, key(c.key), c.colour);

    // The optimisation window's limits as its controls hold them.
    if (const TForm15* O = Form15) {
        if (O->SpEdMinIntTestH)
            ini.WriteInteger(Setting, QStringLiteral("ParaOpt - FORM15 MinIntTestH"), O->SpEdMinIntTestH->Value());
        if (O->SpEdVysledku)
            ini.WriteInteger(Setting, QStringLiteral("ParaOpt - FORM15 MaxIntVysl"), O->SpEdVysledku->Value());
        if (O->EdEpsilon)
            ini.WriteString(Setting, QStringLiteral("ParaOpt - FORM15 Epsilon"), O->EdEpsilon->Text());
    }
}

// The colours the histogram and optimisation windows read when they are made, under the
// names these windows give them. Ulozit writes them under other names, which are never
// read back.
void readWindowColours(const TIniFile& ini)
{
    using namespace ConfigSection;
    WindowColours& w = ConfigWindowColours();
    // The defaults come from a fresh object rather than from w, so a second Napln falls back to
    // the built-in colours and not to values left by the first.
    const WindowColours defaults;
    const auto read = [&](const char16_t* readKey, TColor def) { return ReadColor(ini, Setting, key(readKey), def); };
    w.Form2PosudekPozadi = read(u"Histogram-Form2.Color- FORM2 Posudek - pozadí", defaults.Form2PosudekPozadi);
    w.Form2XPozadi = read(u"Histogram-Form2.Color- FORM2 x - pozadí", defaults.Form2XPozadi);
    // This one default is converted because the struct may hold it in stored form; the other
    // defaults are passed on as they are.
    w.Form2Panely = read(u"Histogram-Form2.Color- FORM2 Graf - panely", ColorFromConfig(int(defaults.Form2Panely)));
    w.Form2PanelText = read(u"Histogram-Form2.Color- FORM2 Graf - text - panelu", defaults.Form2PanelText);
    w.HistogramOptPozadi = read(u"Color- Histogram OPT (pozadí)", defaults.HistogramOptPozadi);
}

void writeLastProject(TIniFile& ini, TForm1* F)
{
    // Cell (1, 0) supplies the project name. When it is empty the function returns early, so an
    // earlier entry is not overwritten with nothing. ShowVysl picks which of the two keys gets the
    // name, and the other is not touched.
    const QString name = F->StringGrid3->Cells(1, 0);
    if (name.isEmpty())
        return;
    const QString k = Project().ShowVysl ? QStringLiteral("Vysledkovy projekt")
                                             : QStringLiteral("Projekt zadani");
    ini.WriteString(ConfigSection::Projekt, k, name);
}

}  // namespace

TIniFile* Config() { return g_config.get(); }

// The new object is built before the old one is destroyed. Pointers obtained earlier from Config()
// are invalid afterwards.
void OpenConfig(const QString& fileName) { g_config = std::make_unique<TIniFile>(fileName); }

void CloseConfig() { g_config.reset(); }

// Stored 0xFF00000F has FF in its top byte, so it becomes clSystemColor combined with index 0x0F;
// the two middle bytes are ignored. An ordinary colour such as 0x00FFFF passes through unchanged.
TColor ColorFromConfig(int stored)
{
    const auto bits = std::uint32_t(stored);
    if ((bits & 0xFF000000u) == 0xFF000000u)
        return clSystemColor | TColor(bits & 0xFFu);
    return TColor(stored);
}

// The reverse of ColorFromConfig for system colours. 0x8000000F has the top bit set and the next
// seven clear, so it is stored as 0xFF00000F. clNone and clDefault are special values rather than
// palette indexes and are stored unchanged, as are ordinary colours.
int ColorToConfig(TColor color)
{
    const auto bits = std::uint32_t(color);
    if (color != clNone && color != clDefault && (bits & 0x80000000u) && !(bits & 0x7F000000u))
        return int(0xFF000000u | (bits & 0xFFu));
    return int(color);
}

// The default is turned into stored form before the look-up, so a value found in the file and the
// fallback go through the same conversion.
TColor ReadColor(const TIniFile& ini, const QString& section, const QString& key, TColor def)
{
    return ColorFromConfig(ini.ReadInteger(section, key, ColorToConfig(def)));
}

void WriteColor(TIniFile& ini, const QString& section, const QString& key, TColor color)
{
    ini.WriteInteger(section, key, ColorToConfig(color));
}

// Created with the struct's defaults on first use, so callers get usable colours even before Napln
// has read the file.
WindowColours& ConfigWindowColours()
{
    static WindowColours colours;
    return colours;
}

void Napln()
{
    TIniFile* ini = Config();
    if (!ini || !Form1)
        return;
    // The order matters. readMainWindow sets the separators that OpravSeparatory turns into
    // formats and menu ticks, and it colours the sample controls that NaplnOstatni copies from.
    // Run earlier, those two would spread the previous values.
    readMainWindow(*ini, Form1);
    readWindowColours(*ini);
    OpravSeparatory();
    NaplnOstatni();
    NactiReOpen(*ini);
}

void Ulozit()
{
    TIniFile* ini = Config();
    if (!ini || !Form1)
        return;
    if (Project().ShowVysl)
        UlozReOpenVysl();
    else
        UlozReOpen();
    // Only ini file errors are handled here; any other exception passes on to the caller.
    try {
        // Written to the file once, when every key is in.
        TIniFileUpdate save(*ini);
        writeMainWindow(*ini, Form1);
        UlozReOpenKonfig(*ini);
        writeLastProject(*ini, Form1);
    } catch (const EIniFileException& e) {
        // The settings are lost, nothing else: say so and let the shut-down go on.
        DefMessageDlg(TextCis(3), e.Message(), 1, Dialogs::mbOK, 1);
    }
}

void OpravSeparatory()
{
    TForm1* F = Form1;
    TFormatSettings& fs = FormatSettings();
    const QChar d = fs.DateSeparator;
    const QChar t = fs.TimeSeparator;
    // Without the main window the menu ticks are skipped, but the formats below are still rebuilt.
    if (F) {
        F->tecka1->SetChecked(d == '.');
        F->minus1->SetChecked(d == '-');
        F->lomitko1->SetChecked(d == '/');
        F->tecka2->SetChecked(t == '.');
        F->dvojtecka1->SetChecked(t == ':');
    }
    // With '.' and ':' the formats become "d.m.yyyy" and "hh:mm:ss". They embed the separators, so
    // this function has to run again after either one changes.
    fs.ShortDateFormat = QStringLiteral("d") + d + QStringLiteral("m") + d + QStringLiteral("yyyy");
    fs.ShortTimeFormat = QStringLiteral("hh") + t + QStringLiteral("mm") + t + QStringLiteral("ss");
}

// Spreads the colours of a few sample controls over the others of their kind. The samples must
// already have their colours, from the file or from a later change. Some samples also appear in
// the target lists, which does no harm because each colour is taken before the loop that uses it.
void NaplnOstatni()
{
    TForm1* F = Form1;
    if (!F)
        return;
    F->Panel3->SetColor(F->SpeedPanel->Color());

    const TColor boxColour = F->GrBoxZad->Color();
    const TColor headerText = F->GrBoxZad->Font().Color;
    const TColor innerHeaderText = F->GrBoxTlacA1->Font().Color;
    const TColor panelText = F->RadButModel->Font().Color;
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it; the controls are of different classes.
    for (TControl* box : {static_cast<TControl*>(F->GroupModel), static_cast<TControl*>(F->GroupPROM)}) {
        box->SetColor(boxColour);
        box->SetFontColor(headerText);
    }
    for (TControl* box : {static_cast<TControl*>(F->GrBoxTlacA1), static_cast<TControl*>(F->GroupBox1)}) {
        box->SetColor(boxColour);
        box->SetFontColor(innerHeaderText);
    }
    // These four radio buttons take the box colour as background here and the panel text colour
    // further down.
    for (TControl* radio : {static_cast<TControl*>(F->RBDLLAno1), static_cast<TControl*>(F->RBDLLNe1),
                            static_cast<TControl*>(F->RadButDegre1),
                            static_cast<TControl*>(F->RadButRadian2)}) {
        radio->SetColor(boxColour);
    }

    const TColor tableText = F->StrGrModel->Font().Color;
    for (TStringGrid* grid : {F->StrGrProm, F->StrGrModel, F->StrGrGrupy, F->StrGrFunSpo,
                              F->StrGrFunSpoProm, F->StrGrReOpen, F->StrGrReOpenVysl, F->StringGrid3})
        grid->SetFontColor(tableText);

    for (TControl* radio : {static_cast<TControl*>(F->RadButModel), static_cast<TControl*>(F->RadButPro),
                            static_cast<TControl*>(F->RadButGrup), static_cast<TControl*>(F->RadButProGrupy),
                            static_cast<TControl*>(F->RBDLLAno1), static_cast<TControl*>(F->RBDLLNe1),
                            static_cast<TControl*>(F->RadButDegre1),
                            static_cast<TControl*>(F->RadButRadian2)})
        radio->SetFontColor(panelText);

    // Nazev is the sample for edit fields, both for background and for text.
    const TColor editBack = F->Nazev->Color();
    const TColor editText = F->Nazev->Font().Color;
    for (TControl* edit : {static_cast<TControl*>(F->EditVstupu1), static_cast<TControl*>(F->MaxIntervalu)}) {
        edit->SetColor(editBack);
        edit->SetFontColor(editText);
    }
}

// ---- Secondary windows ------------------------------------------------------------------

namespace {

// Builds one row from a key prefix, the default bounds and the four key endings. With the default
// endings, "Histogram-Form2" gives the keys "Histogram-Form2.left" and "Histogram-Form2.Width";
// rows whose keys are spelled differently pass their own endings.
FormPositionKeys positionKeys(int form, const char* prefix, int l, int t, int w, int h,
                              const char* sl = ".left", const char* st = ".top",
                              const char* sw = ".Width", const char* sh = ".Height")
{
    return {form, QString::fromLatin1(prefix), QString::fromLatin1(sl), QString::fromLatin1(st),
            QString::fromLatin1(sw), QString::fromLatin1(sh), l, t, w, h};
}

const std::vector<FormPositionKeys>& allPositionKeys()
{
    // The first number identifies the window and need not match the one in the prefix: row 6 uses
    // "TabProfilu-Form11", which stays distinct from row 11's "TabOdhadu-Form11". There is no row
    // for 1, whose bounds are handled with the main window, nor for 31. A width of -1 in row 33
    // means the full screen width.
    static const std::vector<FormPositionKeys> keys = {
        positionKeys(2, "Histogram-Form2", 0, 0, 750, 470),
        positionKeys(3, "TabVypisu-Form3", 0, 0, 575, 384),
        positionKeys(4, "Logo-Form4", 0, 0, 342, 539),
        positionKeys(5, "MustrDLL-Form5", 0, 0, 610, 600),
        positionKeys(6, "TabProfilu-Form11", 0, 0, 900, 600),
        positionKeys(7, "ZmenaIntervalu-Form7", 0, 0, 820, 131),
        positionKeys(8, "TabGrupy-Form8", 0, 0, 914, 325),
        positionKeys(9, "TabColor-Form9", 0, 0, 590, 425),
        positionKeys(10, "Kombinace-Form10", 0, 0, 750, 345),
        positionKeys(11, "TabOdhadu-Form11", 0, 0, 720, 310),
        positionKeys(12, "TabCasu-Form12", 426, 157, 450, 245),
        positionKeys(13, "VypHist-Form13", 0, 0, 400, 600),
        positionKeys(14, "TabVypisIni-Form14", 0, 0, 500, 355),
        positionKeys(15, "PodrOptim-Form15", 0, 0, 805, 600),
        positionKeys(16, "Konstanta-Form16", 0, 0, 300, 80),
        positionKeys(17, "GrafPoruch-Form17", 0, 0, 800, 399),
        positionKeys(18, "Graf_FS_3D-Form18", 0, 0, 696, 475),
        positionKeys(19, "SumarniHistogram-Form19", 0, 0, 790, 463),
        positionKeys(20, "DetailPoruchy-Form20", 0, 0, 820, 644),
        positionKeys(21, "TabVypisuDis-Form21", 0, 0, 565, 600),
        positionKeys(22, "Casovac-Form22", 0, 0, 337, 99),
        positionKeys(23, "KrivkaTrvani-Form23", 0, 0, 683, 400, ".lleft", ".ltop", ".lWidth", ".lHeight"),
        positionKeys(24, "Zprava-Form24", 0, 0, 450, 170),
        positionKeys(25, "OptPokrac-Form25", 0, 0, 560, 265),
        positionKeys(26, "ParamRozdel-Form26", 0, 0, 886, 600, ".left", ".top", ".width", ".height"),
        positionKeys(27, "TabVypisuKT-Form27", 0, 0, 200, 384),
        positionKeys(28, "PrvotniData-Form28", 0, 0, 1000, 590, ".left", ".top", ".width", ".height"),
        positionKeys(29, "DeleneRUN-Form29", 0, 0, 415, 345, ".left", ".top", ".width", ".height"),
        positionKeys(30, "VistaHlp-Form30", 0, 0, 605, 205, ".left", ".top", ".width", ".height"),
        positionKeys(32, "Teplomer-Form32", 50, 100, 345, 87, ".left", ".top", ".width", ".height"),
        positionKeys(33, "TabChar-Form33", 0, 0, -1, 600, ".left", ".top", ".width", ".height"),
        positionKeys(34, "OptPokrac-Form34", 0, 0, 350, 150),
    };
    return keys;
}

void screenSize(int& width, int& height)
{
    width = Screen ? Screen->Width() : 1024;
    height = Screen ? Screen->Height() : 768;
    // These lower limits exceed the minimum window size in ClampToScreen. std::clamp requires its
    // lower bound not to exceed the upper one, which a tiny screen size would break.
    width = std::max(width, 320);
    height = std::max(height, 200);
}

}  // namespace

// The pointer refers to a static table and stays valid; an unknown window number gives null.
const FormPositionKeys* FormPosition(int form)
{
    const auto& keys = allPositionKeys();
    const auto it = std::find_if(keys.begin(), keys.end(),
                                 [form](const FormPositionKeys& k) { return k.form == form; });
    return it == keys.end() ? nullptr : &*it;
}

void ClampToScreen(int& left, int& top, int& width, int& height)
{
    constexpr int minWidth = 100;
    constexpr int minHeight = 50;
    int sw = 0, sh = 0;
    screenSize(sw, sh);
    // The size is limited before the position, because the room left for the position depends on
    // the final size. On a 1024 x 768 screen, left 900 with width 800 moves to 224, and a width of
    // 2000 shrinks to 1024 with left 0.
    width = std::clamp(width, minWidth, sw);
    height = std::clamp(height, minHeight, sh);
    left = std::clamp(left, 0, sw - width);
    top = std::clamp(top, 0, sh - height);
}

void ReadFormPosition(const TIniFile& ini, int form, TForm* target)
{
    const FormPositionKeys* k = FormPosition(form);
    if (!k || !target)
        return;
    int sw = 0, sh = 0;
    screenSize(sw, sh);
    const QString& s = ConfigSection::Position;
    int left = ini.ReadInteger(s, k->prefix + k->left, k->defLeft);
    int top = ini.ReadInteger(s, k->prefix + k->top, k->defTop);
    // A negative default stands for the screen width and applies only when the file has no value.
    int width = ini.ReadInteger(s, k->prefix + k->width, k->defWidth < 0 ? sw : k->defWidth);
    int height = ini.ReadInteger(s, k->prefix + k->height, k->defHeight);
    ClampToScreen(left, top, width, height);
    target->SetBounds(left, top, width, height);
}

void WriteFormPosition(TIniFile& ini, int form, const TForm* source)
{
    const FormPositionKeys* k = FormPosition(form);
    if (!k || !source)
        return;
    const QString& s = ConfigSection::Position;
    // Groups the four writes into one update, as Ulozit does for the whole set of settings.
    TIniFileUpdate save(ini);
    ini.WriteInteger(s, k->prefix + k->left, source->Left());
    ini.WriteInteger(s, k->prefix + k->top, source->Top());
    ini.WriteInteger(s, k->prefix + k->width, source->Width());
    ini.WriteInteger(s, k->prefix + k->height, source->Height());
}

// Wraps the form's present OnClose handler, so it has to be called after that handler is assigned;
// a later assignment would discard the saving. Calling it twice for one form nests the wrappers
// and writes the position twice. A window number without a row leaves the form unchanged.
void WritePositionWhenClosed(TForm* form, int n)
{
    if (!form || !FormPosition(n))
        return;
    form->OnClose = [form, n, own = std::move(form->OnClose)](TObject* sender, TCloseAction& action) {
        // The form's own handler runs first because it may set the action to caNone and keep the
        // window open; in that case nothing is saved.
        if (own)
            own(sender, action);
        if (action == caNone)
            return;
        // The ini object is looked up at closing time rather than captured, so closing a window
        // after CloseConfig simply skips the write.
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, n, form);
    };
}

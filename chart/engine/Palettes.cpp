/*
 * Keeps a process-wide list of named colour sets and hands them to charts. The first call of
 * ColorPalettes creates the list and fills it with the built-in sets; later calls return the same
 * object until FreeColorPalettes drops it. A palette is addressed by its position in the list, so
 * the order of registration is part of the contract. Applying one looks up the colours by index,
 * stores them in the chart and then notifies it. The theme base class and the selector hook at the
 * end do not use the list.
 */
#include "chart/engine/Palettes.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/Chart.h"

#include <memory>

namespace duz {

DUZ_IMPLEMENT_CLASS(TColorPalettes, TObject)
DUZ_IMPLEMENT_CLASS(TChartTheme, TPersistent)

namespace {

// These arrays are vectors filled during static initialisation, so the registry must first be
// asked for after that. Registration copies them, which leaves the constants unchanged when
// CopyPalette alters a registered palette. Lengths differ, from 4 colours in OnBlackPalette to 25
// in RainbowPalette, and a colour may occur twice, as 0xFFCCCC does in PastelsPalette.
const TColorArray ExcelPalette{0xFF9999, 0x663399, 0xCCFFFF, 0xFFFFCC, 0x660066, 0x8080FF, 0xCC6600, 0xFFCCCC,
                               0x800000, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0x800080, 0x000080, 0x808000, 0xFF0000,
                               0xFFCC00, 0xFFFFCC, 0xCCFFCC, 0x00FFFF, 0xFFCC99, 0xCC99FF};
const TColorArray VictorianPalette{0xA1A55D, 0x3153C4, 0x0996E7, 0x4AE8F6, 0xA7A2B1, 0x84A7C9,
                                   0x51798C, 0xB7CDD8, 0x536508, 0x7BD8F7, 0x846401};
const TColorArray PastelsPalette{0xFFFFCC, 0xCCFFFF, 0xFFCCCC, 0xCCCC00, 0xCCCCCC, 0x999900, 0x999999,
                                 0xCCCCFF, 0x66CCFF, 0xFFCCCC, 0x9999FF, 0x99FFFF, 0xFFCC99, 0xCCFFCC};
const TColorArray SolidPalette{0xFF0000, 0x0000FF, 0x00FF00, 0x00CCFF, 0x404040, 0x00FFFF, 0xC000FF, 0xFFFFFF};
const TColorArray ClassicPalette{0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
                                 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080};
const TColorArray WebPalette{0x00A5FF, 0xCE0000, 0x00CE00, 0x40FFFF, 0xFFFF40, 0xFF40FF, 0x0040FF, 0xA58080, 0x408080};
const TColorArray ModernPalette{0x6699FF, 0x6666FF, 0xFFCC99, 0x669966, 0x99CCCC, 0xCC6699, 0x6666CC,
                                0x99CCFF, 0xFF6699, 0xCCCCCC, 0xCCFF66, 0xFF9966, 0x996699, 0xFFCCCC};
const TColorArray RainbowPalette{0x000099, 0x0000C3, 0x0000EE, 0x001AFF, 0x0046FF, 0x0073FF, 0x009FFF,
                                 0x00CBFF, 0x00F7FF, 0x08F4E3, 0x11E7C3, 0x1BDAA3, 0x25CD83, 0x2EC063,
                                 0x38B342, 0x42A622, 0x4B9A02, 0x6A870C, 0x8A751A, 0xAA6328, 0xCB5036,
                                 0xEB3E44, 0xFF2A61, 0xFF1596, 0xFF00CC};
const TColorArray WindowsXPPalette{0xFE9B82, 0x24D1FC, 0x0DBC7C, 0x2F85FD, 0xFCFEFD, 0x214EE2, 0xD63829,
                                   0x0094B7, 0x00865A, 0x0046D2, 0xFAE5D3, 0xD8D8D8, 0x7B715F};
const TColorArray MacOSPalette{0xFFFFFF, 0x05F3FC, 0x0264FF, 0x0608DD, 0x8408F2, 0xA50046, 0xD40000, 0xEAAB02,
                               0x14B71F, 0x116400, 0x052C56, 0x3A7190, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
const TColorArray WindowsVistaPalette{0xD21F00, 0x0102E0, 0x02661E, 0x7ECDE8, 0xACABAF, 0xD9D0A4, 0x3C3B3D, 0x31DD95,
                                      0x01009E, 0x74F7DC, 0xFDFD45, 0x748ED1, 0x91D8A0, 0x657AD5, 0xD99596};
// Each entry is 0x101010 below the one before it, giving 15 greys from 0xF0F0F0 down to 0x101010,
// without pure white or black.
const TColorArray GrayScalePalette{0xF0F0F0, 0xE0E0E0, 0xD0D0D0, 0xC0C0C0, 0xB0B0B0, 0xA0A0A0, 0x909090, 0x808080,
                                   0x707070, 0x606060, 0x505050, 0x404040, 0x303030, 0x202020, 0x101010};
const TColorArray OperaPalette{0xA36644, 0x359CF3, 0x144CF1, 0xA8974E, 0x6B402B, 0x637B1D,
                               0x0E08B3, 0x5DC0F2, 0x9EB75D, 0x707070, 0x8DEAF3, 0xB4B4B4};
// Five of these eight values also stand in OperaPalette, and so do five of CoolPalette. They are
// written out separately, so a change in one array does not reach the others.
const TColorArray WarmPalette{0x8DEAF3, 0x5DC0F2, 0x359CF3, 0x1C81F5, 0x156BF3, 0x144CF1, 0x0A18E6, 0x0E08B3};
const TColorArray CoolPalette{0x6B402B, 0x8C543B, 0xA36644, 0xA8974E, 0x9EB75D, 0x8AA041, 0x7D922B, 0x637B1D};
const TColorArray OnBlackPalette{0x5AE6C8, 0xDC965A, 0x285AE6, 0x0FA0E6};
const TColorArray MetroPalette{0xFF00A2, 0x9700FF, 0xA9AB00, 0x26BF8C, 0x0050A0,
                               0xB871E6, 0x0996F0, 0xE2A11B, 0x0014E5, 0x339933};
const TColorArray iOSPalette{0xFDCC48, 0x4DCD86, 0x9A9A9A, 0x84D2F7, 0x985F46, 0x415FA6,
                             0x487B9C, 0xD2618C, 0xAC8E75, 0x0489FF, 0x3E39E2, 0x97D1B5};
const TColorArray AndroidPalette{0xE5B533, 0xCC66AA, 0x00CC99, 0x33BBFF, 0x4444FF, 0xCC9900, 0xCC3399, 0x009966,
                                 0x0088FF, 0x0000CC, 0xE5C488, 0xDEB1CF, 0x00FFCC, 0x91ECFF, 0xBBBBFF};
const TColorArray LookoutPalette{0xD69977, 0x68CFFF, 0x477FFF, 0xDBCA81, 0x9E735E, 0x96AE50,
                                 0x413BE6, 0x90F3FF, 0xD1EA90, 0xA3A3A3, 0xC0FFFF, 0xE7E7E7};
const TColorArray SeawashPalette{0x055CDC, 0x00ACFF, 0xB8C56E, 0xA9D0E8, 0x7D8B97, 0xA7BAC7,
                                 0xD6DAC1, 0x9FC9FF, 0xE9D1AC, 0x9B926D, 0x97E3D3, 0xC3F5FF};

// Returns the pointer itself by reference, so that ColorPalettes can fill it and FreeColorPalettes
// can empty it. As a local static it is constructed on the first call.
std::unique_ptr<TColorPalettes>& Registry()
{
    static std::unique_ptr<TColorPalettes> registry;
    return registry;
}

// The order of these calls fixes the indexes 0 to 21. Append new built-in palettes at the end,
// because an insertion shifts every later index, including those charts have recorded.
void RegisterBuiltInPalettes(TColorPalettes& P)
{
    P.AddNamedBy(DuzMsg_ThemeRadUvudo, {});  // the chart then uses the library-wide palette
    P.AddNamedBy(DuzMsg_ThemeExcel, ExcelPalette);
    P.AddNamedBy(DuzMsg_ThemeVictorian, VictorianPalette);
    P.AddNamedBy(DuzMsg_ThemePastels, PastelsPalette);
    P.AddNamedBy(DuzMsg_ThemeSolid, SolidPalette);
    P.AddNamedBy(DuzMsg_ThemeClassic, ClassicPalette);
    P.AddNamedBy(DuzMsg_ThemeWeb, WebPalette);
    P.AddNamedBy(DuzMsg_ThemeModern, ModernPalette);
    P.AddNamedBy(DuzMsg_ThemeRainbow, RainbowPalette);
    P.AddNamedBy(DuzMsg_ThemeWinXP, WindowsXPPalette);
    P.AddNamedBy(DuzMsg_ThemeMacOS, MacOSPalette);
    P.AddNamedBy(DuzMsg_ThemeWinVista, WindowsVistaPalette);
    P.AddNamedBy(DuzMsg_ThemeGrayScale, GrayScalePalette);
    // Thirteen calls come before this one, so it gets index 13, the value of
    // DuzDefaultPaletteIndex. Moving it means changing that constant too.
    P.AddNamedBy(DuzMsg_ThemeOpera, OperaPalette);
    P.AddNamedBy(DuzMsg_ThemeWarm, WarmPalette);
    P.AddNamedBy(DuzMsg_ThemeCool, CoolPalette);
    P.AddNamedBy(DuzMsg_ThemeBlack, OnBlackPalette);
    P.AddNamedBy(DuzMsg_Metro, MetroPalette);
    P.AddNamedBy(DuzMsg_iOSPalette, iOSPalette);
    P.AddNamedBy(DuzMsg_AndroidPalette, AndroidPalette);
    P.AddNamedBy(DuzMsg_LookoutPalette, LookoutPalette);
    P.AddNamedBy(DuzMsg_SeawashPalette, SeawashPalette);
}

}  // namespace

// An existing palette keeps its index and the spelling of its name. With just the 22 built-in
// palettes present, an unknown name is appended at index 22.
void TColorPalettes::RegisterPalette(const QString& AName, const TColorArray& APalette)
{
    const int index = IndexOf(AName);
    if (index < 0)
        Add(AName, APalette);
    else
        CopyPalette(index, APalette);
}

// Does not look for an equal name. After a duplicate, IndexOf still finds the earlier entry, and
// the new one is reachable by index.
void TColorPalettes::Add(const QString& AName, const TColorArray& APalette)
{
    IPalettes.push_back({AName, APalette});
}

void TColorPalettes::AddNamedBy(const QString& AMessage, const TColorArray& APalette)
{
    // Stores the address of the text, not a copy, so AMessage must outlive the entry; a temporary
    // string must not be passed here.
    IPalettes.push_back({QString(), APalette, &AMessage});
}

// Index must lie in 0 to Count() - 1, since it is not checked here, in SetName or in CopyPalette.
// The message takes precedence over the stored name.
QString TColorPalettes::Name(int Index) const
{
    const TColorPalette& palette = IPalettes[std::size_t(Index)];
    return palette.Message ? *palette.Message : palette.Name;
}

void TColorPalettes::SetName(int Index, const QString& Value)
{
    TColorPalette& palette = IPalettes[std::size_t(Index)];
    palette.Name = Value;
    // Without this, Name would go on returning the message text and ignore the new name. From here
    // on the name no longer follows the language.
    palette.Message = nullptr;
}

void TColorPalettes::CopyPalette(int Index, const TColorArray& APalette)
{
    IPalettes[std::size_t(Index)].Colors = APalette;
}

// Compares with what Name returns at this moment, so a built-in palette is found by its text in
// the current language. Of several equal names the first wins.
int TColorPalettes::IndexOf(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Name(i).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Appends without clearing Items. Starting from an empty list, the default entry shifts the
// positions by one: palette 13 is then item 14, so a caller must subtract one to get the palette
// index back.
void TColorPalettes::AddTo(QStringList& Items, bool AddDefault) const
{
    if (AddDefault)
        Items.append(DuzMsg_Default);
    for (int i = 0; i < Count(); ++i)
        Items.append(Name(i));
}

// The range check lets a caller pass on the -1 of a failed IndexOf; applying the empty result puts
// the chart on the library's palette.
TColorArray TColorPalettes::GetPalette(int Index) const
{
    if (Index < 0 || Index >= Count())
        return {};
    return IPalettes[std::size_t(Index)].Colors;
}

void TColorPalettes::ApplyPalette(TCustomAxisPanel* AChart, int Index) const
{
    if (!AChart)
        return;
    // A panel that is not a TCustomChart gets the colours without a recorded index. The index is
    // written before the colours are applied, so both are new when ColorPaletteChanged runs. An
    // index outside the list is recorded as given.
    if (auto* chart = dynamic_cast<TCustomChart*>(AChart))
        chart->FColorPaletteIndex = Index;
    ApplyPalette(AChart, GetPalette(Index));
}

// Needs no registry, so it also serves colours that were not registered. It leaves the index
// recorded in a chart as it was. The colours are set before the notification, which would
// otherwise run with the old ones.
void TColorPalettes::ApplyPalette(TCustomAxisPanel* AChart, const TColorArray& APalette)
{
    if (!AChart)
        return;
    AChart->SetColorPalette(APalette);
    AChart->ColorPaletteChanged();
}

TColorPalettes& ColorPalettes()
{
    auto& registry = Registry();
    // True on the first call and again after FreeColorPalettes. The built-in palettes go in before
    // the caller gets the reference, so palettes added by callers follow them.
    if (!registry) {
        registry = std::make_unique<TColorPalettes>();
        RegisterBuiltInPalettes(*registry);
    }
    return *registry;
}

// Palettes added or changed by callers are lost, and references obtained from ColorPalettes become
// invalid. Does nothing when no registry exists.
void FreeColorPalettes()
{
    Registry().reset();
}

QString TChartTheme::Description() const
{
    return DuzMsg_ThemeDefault;
}

// Stays null until a selector is installed, so test it before calling. The null is a constant
// initialiser, set before dynamic initialisation starts, and so cannot overwrite a value that
// start-up code assigns.
TThemeSelectorProc DuzThemeSelectorHook = nullptr;

}  // namespace duz

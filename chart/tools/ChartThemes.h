// Chart themes: a whole look (panel, legend, titles, walls, axes, palette, series format)
// copied in one step from a theme chart the program carries, a user's theme file or the
// application palette; one font name, a font size step or a colour scheme for all texts
// and parts of a chart.
#pragma once

#include "chart/canvas/Graphics.h"
#include "chart/engine/Palettes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace duz {

class TCustomChart;

using TChartThemeClass = const TClassInfo*;
using TColorScheme = std::vector<TColor>;

// The theme classes in the selector's order.
class TThemesList {
public:
    int Count() const { return int(FItems.size()); }
    TChartThemeClass GetTheme(int Index) const { return FItems[std::size_t(Index)]; }
    int IndexOf(TChartThemeClass Theme) const;
    void Add(TChartThemeClass Theme);
    void Clear() { FItems.clear(); }
    // A new theme of that class for Chart.
    static std::unique_ptr<TChartTheme> Create(TChartThemeClass Theme, TCustomChart* Chart);

    // The look of the theme chart stored as program resource ResourceName; a missing
    // resource raises ChartException naming it.
    static void ApplyFromResource(TCustomChart* Chart, const QString& ResourceName);
    // The look of a chart file.
    static void Apply(TCustomChart* Chart, const QString& FileName);
    // Copies Origin's look into Dest (no texts, data, series or tools).
    static void Apply(TCustomChart* Dest, TCustomChart* Origin);
    static void ApplyFont(TCustomChart* Chart, const QString& Name);
    static void ApplyFontSizeDelta(TCustomChart* Chart, double Delta);
    static void ApplyColors(TCustomChart* Chart, const TColorScheme& Scheme, int Start);
    // The user's theme files folder ("VCLThemesPath"), empty when it does not exist.
    static QString ThemesPath();

private:
    std::vector<TChartThemeClass> FItems;
};

TThemesList& ChartThemes();
// The ten colour schemes (a scheme changed by the user stays changed until the end).
std::vector<TColorScheme>& DuzColorSchemes();

// Runs a theme of class Theme on Chart; PaletteIndex other than -1 then selects a palette.
void ApplyChartTheme(TChartThemeClass Theme, TCustomChart* Chart, int PaletteIndex = -1);

// A theme chart resource applied, as each theme does it.
class TResourceTheme : public TChartTheme {
    DUZ_CLASS(TResourceTheme)
public:
    using TChartTheme::TChartTheme;

protected:
    void ApplyResource(const char* Name);
    // Every series' marks.
    void EachMarks(const std::function<void(class TSeriesMarks*, class TChartSeries*)>& Change);
};

#define DUZ_THEME(Name, Base)              \
    class Name : public Base {             \
        DUZ_CLASS(Name)                    \
    public:                                \
        using Base::Base;                  \
        void Apply() override;             \
        QString Description() const override; \
    };

DUZ_THEME(TDefaultTheme, TResourceTheme)
DUZ_THEME(TExcelTheme, TResourceTheme)
DUZ_THEME(TClassicTheme, TResourceTheme)
DUZ_THEME(TBusinessTheme, TDefaultTheme)
DUZ_THEME(TWebTheme, TDefaultTheme)
DUZ_THEME(TWindowsXPTheme, TBusinessTheme)
DUZ_THEME(TBlueSkyTheme, TResourceTheme)
DUZ_THEME(TFactsTheme, TResourceTheme)
DUZ_THEME(TFlatTheme, TResourceTheme)
DUZ_THEME(TOperaTheme, TResourceTheme)
DUZ_THEME(TBlackIsBackTheme, TResourceTheme)
DUZ_THEME(TGrayscaleTheme, TResourceTheme)
DUZ_THEME(TSpeedTheme, TResourceTheme)
#undef DUZ_THEME

// Two themes that also switch to 2D and plain drawing.
class TLookoutTheme : public TResourceTheme {
    DUZ_CLASS(TLookoutTheme)
public:
    using TResourceTheme::TResourceTheme;
    void Apply() override;
    QString Description() const override;
    void SetDefaultValues() override;
};

class TAndrosTheme : public TResourceTheme {
    DUZ_CLASS(TAndrosTheme)
public:
    using TResourceTheme::TResourceTheme;
    void Apply() override;
    QString Description() const override;
    void SetDefaultValues() override;
};

// Fonts, backgrounds and border from the application palette.
class TSystemTheme : public TChartTheme {
    DUZ_CLASS(TSystemTheme)
public:
    using TChartTheme::TChartTheme;
    void Apply() override;
    QString Description() const override;
    // Font, panel and border colours; an empty style name is the application palette,
    // any other (desktop style files do not exist here) leaves the chart as it is.
    static void ApplyStyle(TCustomChart* Chart, const QString& Style = {});
    static QString StylesPath() { return {}; }
    static QString StyleExtension() { return QStringLiteral(".vsf"); }
    static QStringList SystemStyles(const QString& Path) { return {}; }
};

// No desktop style file is valid here.
inline bool IsValidStyleFile(const QString&) { return false; }

// The sixteen themes in order and the colour schemes (start-up); both emptied again.
void RegisterChartThemes();
void UnRegisterChartThemes();

}  // namespace duz

// Named colour palettes a chart can take its automatic series colours from, and the
// base class of chart themes.
#pragma once

#include "chart/canvas/Persistent.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace duz {

class TCustomChart;
class TCustomAxisPanel;

using TColorArray = std::vector<TColor>;

struct TColorPalette {
    QString Name;
    TColorArray Colors;
    // A built-in palette is named by its message, read when the name is asked for, so the
    // name follows the language of the message table.
    const QString* Message = nullptr;
};

// Index of the palette every new chart starts with ("Opera").
constexpr int DuzDefaultPaletteIndex = 13;

class TColorPalettes : public TObject {
    DUZ_CLASS(TColorPalettes)
public:
    int Count() const { return int(IPalettes.size()); }
    // Replaces the colours of a palette of that name (any case), else appends one.
    void RegisterPalette(const QString& AName, const TColorArray& APalette);
    void Add(const QString& AName, const TColorArray& APalette);
    void CopyPalette(int Index, const TColorArray& APalette);
    int IndexOf(const QString& AName) const;  // case-insensitive; -1 when none
    QString Name(int Index) const;
    void SetName(int Index, const QString& Value);
    void AddTo(QStringList& Items, bool AddDefault) const;
    // A copy of the colours; empty for an index outside the registry.
    TColorArray GetPalette(int Index) const;
    // Gives the chart the colours of palette Index (a chart also records the index).
    void ApplyPalette(TCustomAxisPanel* AChart, int Index) const;
    // Gives the chart a copy of APalette; an empty one leaves it on the library's palette.
    static void ApplyPalette(TCustomAxisPanel* AChart, const TColorArray& APalette);

    // A palette named by the message table's text AMessage.
    void AddNamedBy(const QString& AMessage, const TColorArray& APalette);

private:
    std::vector<TColorPalette> IPalettes;
};

// The registry, created with its built-in palettes on first use.
TColorPalettes& ColorPalettes();
// Frees the registry (the next call of ColorPalettes builds it again).
void FreeColorPalettes();

// Base of the themes that give a chart a whole look.
class TChartTheme : public TPersistent {
    DUZ_CLASS(TChartTheme)
public:
    explicit TChartTheme(TCustomChart* AChart = nullptr) : Chart(AChart) {}
    virtual void Apply() {}
    virtual QString Description() const;
    virtual void SetDefaultValues() {}

    TCustomChart* Chart;
};

// Shows the theme selector for a chart and answers the chosen theme class (none when the
// user cancelled); the editor library sets it at start-up, empty without that library.
using TThemeSelectorProc = const TClassInfo* (*)(TCustomChart* Chart);
extern TThemeSelectorProc DuzThemeSelectorHook;

}  // namespace duz

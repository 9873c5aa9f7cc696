// The caption tables of the windows: for each window the texts that the language fills
// put on it (title, captions, hints, grid header cells, list items, chart axis titles),
// English and Czech side by side. The fills apply them by the controls' field names.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

class TForm;

enum class CaptionProp { Title, Caption, Hint, Cell, Item, LeftAxisTitle, BottomAxisTitle };

struct CaptionEntry {
    const char* control;  // field name of the control, menu item or chart (none for Title)
    CaptionProp prop;
    const char16_t* en;   // English text
    const char16_t* cs;   // Czech text (nullptr: the same as the English one)
    int col = 0;          // grid cell column, or list item index
    int row = 0;          // grid cell row
    int text = 0;         // when not 0: this catalogue text in the fill's language instead
};

namespace captions {

constexpr CaptionEntry Title(const char16_t* en, const char16_t* cs)
{
    return {nullptr, CaptionProp::Title, en, cs};
}
constexpr CaptionEntry Cap(const char* control, const char16_t* en, const char16_t* cs = nullptr)
{
    return {control, CaptionProp::Caption, en, cs};
}
constexpr CaptionEntry Hint(const char* control, const char16_t* en, const char16_t* cs)
{
    return {control, CaptionProp::Hint, en, cs};
}
constexpr CaptionEntry Cell(const char* grid, int col, int row, const char16_t* en,
                            const char16_t* cs = nullptr)
{
    return {grid, CaptionProp::Cell, en, cs, col, row};
}
constexpr CaptionEntry CellText(const char* grid, int col, int row, int text)
{
    return {grid, CaptionProp::Cell, nullptr, nullptr, col, row, text};
}
constexpr CaptionEntry Item(const char* list, int index, const char16_t* en,
                            const char16_t* cs = nullptr)
{
    return {list, CaptionProp::Item, en, cs, index};
}
constexpr CaptionEntry ItemText(const char* list, int index, int text)
{
    return {list, CaptionProp::Item, nullptr, nullptr, index, 0, text};
}
constexpr CaptionEntry LeftAxisText(const char* chart, int text)
{
    return {chart, CaptionProp::LeftAxisTitle, nullptr, nullptr, 0, 0, text};
}
constexpr CaptionEntry BottomAxisText(const char* chart, int text)
{
    return {chart, CaptionProp::BottomAxisTitle, nullptr, nullptr, 0, 0, text};
}

}  // namespace captions

// The table of window n (1 to 34); empty for a window without one.
std::span<const CaptionEntry> CaptionTable(int n);

// The tables by part of the program (defined in their own sources).
std::span<const CaptionEntry> CaptionTableMain();
std::span<const CaptionEntry> CaptionTable2To10(int n);
std::span<const CaptionEntry> CaptionTable11To34(int n);

// The text of an entry in the given language.
QString CaptionText(const CaptionEntry& e, bool czech);

// Writes the table of window n onto `form`. A list item one past the end is appended.
void ApplyCaptionTable(TForm* form, int n, bool czech);

// Entries of window n's table that name no control of `form`, or a grid cell or list
// item outside it ("name" or "name(col,row)"); empty when the table fits the window.
QStringList MissingCaptionTargets(const TForm* form, int n);

// Steel-profile tables (window 6): section values of rolled profiles read from the
// ".iPR" (Czech) or ".iPRa" (English) files of the "Profile" folder, one value picked in a
// chosen length unit and inserted into the formula line.
#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The 15 families in the order of the family box.
const QStringList& ProfileFamilies();
// The three units of the unit box ("    mm", "    cm", "     m").
const QStringList& ProfileUnits();
// The table file of a family in the profile folder, by interface language.
QString ProfileFileName(const QString& folder, const QString& family, bool czech);

// A table as read: C columns, R rows, cells row by row (row 0 headers, row 1 units).
struct ProfileTable {
    int cols = 0;
    int rows = 0;
    QStringList cells;
    QString at(int c, int r) const { return cells.value(r * cols + c); }
};
// Throws EStreamError when the file is not a table.
ProfileTable ReadProfileTable(const QString& path);

// The value of column `col` of a family's table in unit index `unit` (0 mm, 1 cm, 2 m),
// from the cell text (decimal comma or point; read as far as it is a number). No value
// for a column that holds nothing insertable.
std::optional<double> ConvertProfileValue(const QString& family, int unit, int col,
                                          const QString& cellText);
// The value as fixed-point text: rounded to 15 significant digits, 13 decimals, thousands
// never grouped, in `locale`'s digits and decimal separator; where that separator is a
// comma, trailing zeros (and then a bare comma) are removed.
QString ProfileValueText(double value, const QLocale& locale = QLocale());
// The same text as the formula takes it: the user's locale's text with a decimal point.
QString ProfileFormulaText(double value);

// The window's caption for a family: the caption up to the marker "  -    " (all of it
// when it has none), the marker, the family and its first and last designation.
QString ProfileCaption(const QString& caption, const QString& family, const QString& first,
                       const QString& last);
// Sets window 6's caption for the chosen family and the table shown.
void ShowProfileCaption();

// Gives window 6 its behaviour. Needs Form6.
void WireForm6();
void Napln_Tab();
void StrGrProfClick(int col, int row);
void VlozitProfClick();

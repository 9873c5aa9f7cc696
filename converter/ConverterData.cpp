/*
 * Grid cell access that tolerates positions outside the stored rows, and the reset that keeps the
 * tables' memory.
 */
#include "converter/ConverterData.h"

QString GridCells::cell(int col, int row) const
{
    if (row < 0 || row >= int(cells.size()))
        return QString();
    return cells[std::size_t(row)].value(col);
}

void GridCells::set(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        return;
    if (row >= int(cells.size()))
        cells.resize(std::size_t(row) + 1);
    QStringList& line = cells[std::size_t(row)];
    // Fills the gap with empty texts: column 2 of an empty row makes three cells.
    while (line.size() <= col)
        line << QString();
    line[col] = text;
}

void ResetConverterData(ConverterData& data)
{
    // Taken out first, because the assignment below replaces every member of data.
    std::unique_ptr<ProjectData> tables = std::move(data.tables);
    if (tables)
        ResetProjectData(*tables);
    else
        tables = std::make_unique<ProjectData>();
    data = ConverterData(std::move(tables));
}

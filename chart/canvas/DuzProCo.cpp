/*
 * Reads one table of texts three times under different macros: to define the strings, to fill them
 * and to empty them.
 */
#include "chart/canvas/DuzProCo.h"

namespace duz {


#define DUZ_TEXT(Name, ...) QString Name;
#include "chart/canvas/DuzProCoTexts.inc"

void DuzSetProConstants()
{
#define DUZ_TEXT(Name, Text) Name = QStringLiteral(Text);
#define DUZ_LINES(Name, First, Second) Name = QStringLiteral(First) + NewLine + QStringLiteral(Second);
// Joined when this runs, so DuzMsg_DuzExtension must be set beforehand.
#define DUZ_FILE_TEXT(Name, Before, After) \
    Name = QStringLiteral(Before) + DuzMsg_DuzExtension + QStringLiteral(After);
#define DUZ_OVERRIDE(Name, Text) Name = QStringLiteral(Text);
#include "chart/canvas/DuzProCoTexts.inc"
}

void DuzFreeProConstants()
{
#define DUZ_TEXT(Name, ...) Name.clear();
#include "chart/canvas/DuzProCoTexts.inc"
}

}  // namespace duz

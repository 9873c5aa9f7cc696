/*
 * Defines the message variables and fills or clears them by including one table under different
 * macros. DuzInitConstants must set NewLine before DuzSetConstants runs, because two-line texts
 * copy it in.
 */
#include "chart/canvas/DuzConst.h"

namespace duz {


QString NewLine;
QString DuzMsg_DuzExtension = QStringLiteral("duz");
bool DuzLanguageCanUpper = true;

#define DUZ_TEXT(Name, ...) QString Name;
#include "chart/canvas/DuzConstTexts.inc"

void DuzSetConstants()
{
#define DUZ_TEXT(Name, Text) Name = QStringLiteral(Text);
#define DUZ_LINES(Name, First, Second) Name = QStringLiteral(First) + NewLine + QStringLiteral(Second);
// The extension is copied in too, so changing it later needs another DuzSetConstants.
#define DUZ_FILE_TEXT(Name, Before, After) \
    Name = QStringLiteral(Before) + DuzMsg_DuzExtension + QStringLiteral(After);
#include "chart/canvas/DuzConstTexts.inc"
}

void DuzInitConstants()
{
    NewLine = QStringLiteral("\r");
    DuzSetConstants();
}

void DuzFreeConstants()
{
#define DUZ_TEXT(Name, ...) Name.clear();
#include "chart/canvas/DuzConstTexts.inc"
    DuzMsg_DuzExtension.clear();
}

}  // namespace duz

/*
 * Makes the item Nastaven2 under the popup's root first, because the four export entries are then
 * added to it; Nastaven2 and Schranka get no caption here.
 */
#include "core/forms/ChartExportMenu.h"

#include "core/forms/MakeControl.h"

using namespace Qt::Literals::StringLiterals;

void ChartExportMenu::MakeExportMenu(TComponent* owner, TPopupMenu* popup)
{
    Nastaven2 = MakeMenuItem(owner, popup->Items(), "Nastaven2");
    Bitmapa = MakeMenuItem(owner, Nastaven2, "Bitmapa");
    Bitmapa->SetCaption(u"Bitmap"_s);
    Metafile = MakeMenuItem(owner, Nastaven2, "Metafile");
    Metafile->SetCaption(u"Metafile"_s);
    JPGFile = MakeMenuItem(owner, Nastaven2, "JPGFile");
    JPGFile->SetCaption(u"JPEG"_s);
    Schranka = MakeMenuItem(owner, Nastaven2, "Schranka");
}

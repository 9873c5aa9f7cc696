// Cursor files (".cur", and the first frame of an animated ".ani"), as the chart editor's
// cursor page loads them: the picture and hot spot, then the cursor the window shows.
#include "FuzzSupport.h"

#include "platform/cursor/CursorPictures.h"

#include <QCursor>
#include <QPixmap>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    const std::optional<TCursorPicture> cursor = LoadCursorFile(fuzz::InputFile(data, size, QStringLiteral(".cur")));
    if (cursor && !cursor->image.isNull())
        (void)QCursor(QPixmap::fromImage(cursor->image), cursor->hotX, cursor->hotY);
    return 0;
}

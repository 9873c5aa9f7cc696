// The mouse-cursor picker ("Mouse Cursor Editor") and the routines the editors use to list
// cursor names, to turn names into cursors and back and to preview a cursor. Names are
// shown without their "cr" prefix; the library's own hand cursor is "crDuzHand" (2020).
#pragma once

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorButtons.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QString>

namespace duz {

class TPicture;

// "crDuzHand" gives 2020; other names come from the standard cursor table.
bool DuzIdentToCursor(const QString& AIdent, TCursor& ACursor);
bool DuzCursorToIdent(TCursor ACursor, QString& AIdent);
QString DeleteCursorPrefix(const QString& AName);
// The cursor named "cr" + AName, or ADefault when no cursor has that name.
TCursor DuzSetCursor(TCursor ADefault, const QString& AName);
// The cursor names (standard ones in table order, then DuzHand) with ACursor selected.
void DuzFillCursors(::TComboBox* ACombo, TCursor ACursor);
// Draws the cursor into the picture; empties it for a cursor without a picture.
void DuzPreviewCursor(TCursor ACursor, TPicture* APicture);
// The first number from 2021 on that no cursor uses yet.
TCursor DuzFreeCursorNumber();

class TMouseCursorEdit : public ::TForm {
public:
    explicit TMouseCursorEdit(::TComponent* AOwner = nullptr);

    // The cursor chosen, starting at ACursor (the dialog has no Cancel).
    static TCursor Choose(::TComponent* AOwner, TCursor ACursor);
    static void SetComboCursor(::TComboBox* ACombo, TCursor ACursor);

    void FormShow();
    void CBCursorChange();
    void ChangeCursor(TCursor Value);
    // Draws TheCursor into the preview.
    void PreviewCursor();
    // Loads a cursor file under a free number; false when none was chosen or read.
    bool LoadCursor(const QString& FileName);
    void BLoadClick();

    TCursor TheCursor = crDefault;
    ::TComponent* TheComponent = nullptr;
    ::TNotifyEvent OnChange;

    ::TLabel* Label6 = nullptr;
    TComboFlat* CBCursor = nullptr;
    ::TGroupBox* GroupPreview = nullptr;
    ::TImage* ImageCursor = nullptr;
    ::TButton* BLoad = nullptr;
};

}  // namespace duz

/*
 * Turns cursor numbers into names and back, draws a cursor as a picture, and builds a small dialog
 * on those routines. A choice in the combo box goes from name to number through DuzSetCursor and
 * on to ChangeCursor, which stores it in TheCursor, redraws the preview and calls OnChange. A
 * cursor file ends in the same step once it is registered under a free number. TheCursor carries
 * both the starting value and the result.
 */
#include "chart/editors/properties/MouseCursor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "platform/cursor/CursorPictures.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>
#include <QPainter>

namespace duz {

namespace {
const QString kDuzHand = QStringLiteral("crDuzHand");
}

bool DuzIdentToCursor(const QString& AIdent, TCursor& ACursor)
{
    // The library's own hand is tested first, in any letter case; other names go to the platform's
    // lookup, which then decides the result.
    if (AIdent.compare(kDuzHand, Qt::CaseInsensitive) == 0) {
        ACursor = crDuzHand;
        return true;
    }
    return IdentToCursor(AIdent, ACursor);
}

bool DuzCursorToIdent(TCursor ACursor, QString& AIdent)
{
    AIdent.clear();
    if (ACursor == crDuzHand) {
        AIdent = kDuzHand;
        return true;
    }
    return CursorToIdent(ACursor, AIdent);
}

QString DeleteCursorPrefix(const QString& AName)
{
    // Cuts only a leading lower-case "cr": "crDuzHand" gives "DuzHand", and a name without it
    // comes back whole. DuzSetCursor puts the prefix back before its lookup.
    return AName.startsWith(QLatin1String("cr")) ? AName.mid(2) : AName;
}

TCursor DuzSetCursor(TCursor ADefault, const QString& AName)
{
    TCursor cursor = ADefault;
    return DuzIdentToCursor(QStringLiteral("cr") + AName, cursor) ? cursor : ADefault;
}

void TMouseCursorEdit::SetComboCursor(::TComboBox* ACombo, TCursor ACursor)
{
    QString ident;
    if (!DuzCursorToIdent(ACursor, ident)) {
        ACombo->SetItemIndex(-1);
        return;
    }
    // Searched by name rather than by table position because the dialog's combo box is sorted. A
    // name that is not in the list gives -1, which clears the selection, as for a cursor without a
    // name.
    ACombo->SetItemIndex(ACombo->Items()->IndexOf(DeleteCursorPrefix(ident)));
}

void DuzFillCursors(::TComboBox* ACombo, TCursor ACursor)
{
    ACombo->Items()->BeginUpdate();
    ACombo->Clear();
    for (const auto& [cursor, name] : StandardCursors())
        ACombo->Items()->Add(DeleteCursorPrefix(name));
    ACombo->Items()->Add(DeleteCursorPrefix(kDuzHand));
    ACombo->Items()->EndUpdate();
    TMouseCursorEdit::SetComboCursor(ACombo, ACursor);
}

void DuzPreviewCursor(TCursor ACursor, TPicture* APicture)
{
    if (!APicture)
        return;
    QImage image;
    // A registered cursor comes before the standard pictures. It brings its own image or, through
    // alias, the standard cursor to draw in its place.
    if (const TScreenCursor* own = ScreenCursor(ACursor))
        image = own->image ? *own->image : StandardCursorPicture(own->alias, SystemCursorSize());
    else
        image = StandardCursorPicture(ACursor, SystemCursorSize());
    if (image.isNull()) {
        APicture->SetGraphic(nullptr);
        return;
    }
    // A fresh picture of the desktop's cursor size (white, as a new bitmap is) takes the
    // cursor, stretched to that size from its top left corner, over its own see-through parts.
    const int size = SystemCursorSize();
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    QImage canvas = bitmap.ToImage().convertToFormat(QImage::Format_ARGB32);
    {
        QPainter painter(&canvas);
        painter.drawImage(QRect(0, 0, size, size), image);
    }
    bitmap.SetImage(canvas);
    APicture->SetGraphic(&bitmap);
}

TCursor DuzFreeCursorNumber()
{
    // With 2021 and 2022 taken the answer is 2023. Nothing is reserved here, so a caller must
    // register the number before asking for another.
    TCursor n = 2021;
    while (ScreenCursorAssigned(n))
        ++n;
    return n;
}

// --- TMouseCursorEdit ---------------------------------------------------------------------

TMouseCursorEdit::TMouseCursorEdit(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("MouseCursorEdit"));
    SetCaption(QStringLiteral("Mouse Cursor Editor"));
    SetBorderStyle(::bsDialog);
    SetClientWidth(250);
    SetClientHeight(150);
    Label6 = MakeCtl<::TLabel>(this, this, "Label6", 8, 12, 50, 13, QStringLiteral("&Cursor:"));
    CBCursor = MakeCtl<TComboFlat>(this, this, "CBCursor", 64, 8, 170, 21);
    CBCursor->SetStyle(csDropDownList);
    CBCursor->SetSorted(true);
    CBCursor->OnChange = [this](::TObject*) { CBCursorChange(); };
    Label6->SetFocusControl(CBCursor);
    GroupPreview = MakeCtl<::TGroupBox>(this, this, "GroupPreview", 8, 38, 100, 100, QStringLiteral("Preview:"));
    ImageCursor = MakeCtl<::TImage>(this, GroupPreview, "ImageCursor", 18, 24, 64, 64);
    ImageCursor->SetCenter(true);
    ImageCursor->SetTransparent(true);
    BLoad = MakeCtl<::TButton>(this, this, "BLoad", 124, 46, 110, 25, QStringLiteral("&Load..."));
    BLoad->OnClick = [this](::TObject*) { BLoadClick(); };
    SetActiveControl(CBCursor);
    OnShow = [this](::TObject*) { FormShow(); };
}

TCursor TMouseCursorEdit::Choose(::TComponent* AOwner, TCursor ACursor)
{
    TMouseCursorEdit dialog(nullptr);
    // Both fields are set before ShowModal because FormShow reads them, TheComponent to decide
    // whether the Load button is visible. The modal result is not looked at, so closing the dialog
    // in any way returns the current cursor.
    dialog.TheCursor = ACursor;
    dialog.TheComponent = AOwner;
    PositionToCenter(&dialog);
    dialog.ShowModal();
    return dialog.TheCursor;
}

void TMouseCursorEdit::FormShow()
{
    DuzFillCursors(CBCursor, TheCursor);
    PreviewCursor();
    DuzTranslateControl(this, {CBCursor});
    BLoad->SetVisible(TheComponent != nullptr);
}

void TMouseCursorEdit::CBCursorChange()
{
    if (CBCursor->ItemIndex() >= 0)
        ChangeCursor(DuzSetCursor(TheCursor, CBCursor->Items()->Strings(CBCursor->ItemIndex())));
}

void TMouseCursorEdit::ChangeCursor(TCursor Value)
{
    TheCursor = Value;
    PreviewCursor();
    if (OnChange)
        OnChange(this);
}

void TMouseCursorEdit::PreviewCursor()
{
    TPicture picture;
    DuzPreviewCursor(TheCursor, &picture);
    if (const TGraphic* graphic = picture.Graphic()) {
        QImage shown = graphic->ToImage().convertToFormat(QImage::Format_ARGB32);
        // A transparent image lets the form show through the bitmap's transparent colour.
        const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
        if (ImageCursor->Transparent() && bitmap) {
            const TColor key = bitmap->TransparentColor();
            // TColor holds red in its lowest byte and blue in its third, the reverse of QRgb:
            // 0x00FF8040 becomes red 0x40, green 0x80, blue 0xFF.
            const QRgb keyRgb = qRgb(int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF));
            for (int y = 0; y < shown.height(); ++y) {
                // The pixels can be handled as QRgb because shown was converted to ARGB32. The
                // comparison leaves out alpha, and a match becomes fully transparent.
                auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
                for (int x = 0; x < shown.width(); ++x)
                    if ((line[x] & 0xFFFFFFu) == (keyRgb & 0xFFFFFFu))
                        line[x] = 0;
            }
        }
        ImageCursor->SetPicture(std::make_shared<const QImage>(shown));
    } else
        ImageCursor->ClearPicture();
}

bool TMouseCursorEdit::LoadCursor(const QString& FileName)
{
    const std::optional<TCursorPicture> loaded = LoadCursorFile(FileName);
    if (!loaded)
        return false;
    // Taken only once the file has been read, and registered before ChangeCursor, whose preview
    // looks the cursor up by this number.
    const TCursor number = DuzFreeCursorNumber();
    SetScreenCursorImage(number, std::make_shared<const QImage>(loaded->image), loaded->hotX, loaded->hotY);
    ChangeCursor(number);
    // A loaded cursor has no entry in the list. CBCursorChange ignores -1, so clearing the
    // selection cannot undo the choice.
    CBCursor->SetItemIndex(-1);
    return true;
}

void TMouseCursorEdit::BLoadClick()
{
    Dialogs::FileRequest request;
    request.filter = QStringLiteral("Cursor files (*.cur)|*.cur|Animated Cursor files (*.ani)|*.ani");
    request.fileMustExist = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (answer.accepted)
        LoadCursor(answer.fileName);
}

}  // namespace duz

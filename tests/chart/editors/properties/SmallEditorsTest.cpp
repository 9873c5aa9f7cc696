// The picture editor, the mouse cursor picker, the text editor, the visuals editor and
// the framed-border editor, driven headless.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/Metafile.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/FramedBorderEditor.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/series/Frames.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

namespace smalleditorstest {
using namespace duz;
using editortest::EditorsFixture;

// Holds the way these tests open the editor without a screen. Each test owns its picture and gets
// the editor from Open, then reads controls or changes them and looks at the picture.
class BackImageEditor : public EditorsFixture {
protected:
    // The editor keeps the raw pointer given here, so declare the picture before the editor in a
    // test: locals die in reverse order and the picture then outlives it. Image is set before
    // Show, because the controls checked right after opening already reflect the picture.
    std::unique_ptr<TBackImageEditor> Open(TDuzPicture* picture)
    {
        auto editor = std::make_unique<TBackImageEditor>();
        editor->Image = picture;
        editor->Show();
        return editor;
    }
};

TEST_F(BackImageEditor, AnEmptyPictureDisablesStyleAndTransparencyAndHidesItsFacts)
{
    // No graphic is set, so there is nothing to tile or make transparent. The same picture with a
    // 30 by 20 bitmap enables the style group and shows the size label in a later test.
    TBackImage back;
    auto editor = Open(&back);
    EXPECT_FALSE(editor->RGBitmap->Enabled());
    EXPECT_FALSE(editor->CBTransp->Enabled());
    for (::TControl* label : std::initializer_list<::TControl*>{editor->LabelSize, editor->LabelExt, editor->LabelFileSize})
        EXPECT_FALSE(label->Visible()) << qPrintable(label->Name());
    EXPECT_EQ(editor->BBrowse->Caption(), QStringLiteral("B&rowse..."));
    // The bounds page depends on the kind of picture and not on its content: a TBackImage without
    // a graphic still has it, while a plain TDuzPicture does not.
    EXPECT_TRUE(editor->TabBounds->TabVisible());
}

TEST_F(BackImageEditor, APlainPictureHasNoBoundsAndNoQuality)
{
    TDuzPicture picture;
    auto editor = Open(&picture);
    EXPECT_FALSE(editor->TabBounds->TabVisible());
    EXPECT_FALSE(editor->CBQuality->Visible());
    EXPECT_FALSE(editor->LQuality->Visible());
}

TEST_F(BackImageEditor, ThePositionOnlyForCustomAndTheModeWritten)
{
    TBackImage back;
    TBitmap bitmap(30, 20);
    back.SetGraphic(&bitmap);
    auto editor = Open(&back);
    EXPECT_TRUE(editor->RGBitmap->Enabled());
    EXPECT_TRUE(editor->LabelSize->Visible());
    EXPECT_EQ(editor->LabelSize->Caption(), QStringLiteral("30x20"));
    // One button has two jobs. Its caption is the browse text while the picture is empty and the
    // clear text once there is a graphic, and the click at the end of this test relies on that
    // second state.
    EXPECT_EQ(editor->BBrowse->Caption(), DuzMsg_ClearImage);
    EXPECT_FALSE(editor->GBPosition->Enabled());
    const struct {
        TDuzBackImageMode mode;
        bool position;
    } cases[] = {{pbmTile, false}, {pbmCustom, true}, {pbmCenter, false}};
    // The group's item index is the numeric value of the mode, so the order of the radio items has
    // to match the enum. RGBitmapClick is called by name, which keeps the test independent of
    // whether setting the index raises the click by itself.
    for (const auto& c : cases) {
        editor->RGBitmap->SetItemIndex(int(c.mode));
        editor->RGBitmapClick();
        EXPECT_EQ(back.Mode(), c.mode);
        EXPECT_EQ(editor->GBPosition->Enabled(), c.position) << int(c.mode);
    }
    // The loop ends on pbmCenter, which disables the position group, so custom mode is chosen
    // again before the left bound is edited.
    editor->RGBitmap->SetItemIndex(int(pbmCustom));
    editor->RGBitmapClick();
    editor->UDLeft->SetPosition(12);
    EXPECT_EQ(back.Left(), 12);
    // With a graphic present this click clears it instead of asking for a file, and the editor
    // falls back to its disabled state without being shown again.
    editor->BBrowse->Click();
    EXPECT_EQ(back.Graphic(), nullptr) << "Clear";
    EXPECT_FALSE(editor->RGBitmap->Enabled());
}

// Each bound edit writes its own side: a side beyond the up-downs' 0..100 stays as it is
// when another side is edited.
TEST_F(BackImageEditor, EachBoundEditWritesItsOwnSide)
{
    TBackImage back;
    TBitmap bitmap(30, 20);
    back.SetGraphic(&bitmap);
    back.SetMode(pbmCustom);
    back.SetLeft(5);
    back.SetTop(6);
    // 150 and 160 lie above the up-downs' upper limit of 100. An editor that wrote all four sides
    // on any edit would replace them with whatever its controls can hold.
    back.SetRight(150);
    back.SetBottom(160);
    auto editor = Open(&back);
    // The rows build on each other, because the picture is not reset between them. Starting from
    // 5, 6, 150, 160, the first edit gives 12, 6, 150, 160, the second 12, 12, 150, 160, and only
    // the last row has all four sides at 12. Reordering the rows means recomputing the expected
    // values.
    const struct {
        ::TUpDown* upDown;
        int left, top, right, bottom;
    } cases[] = {{editor->UDLeft, 12, 6, 150, 160}, {editor->UDTop, 12, 12, 150, 160},
                 {editor->UDRight, 12, 12, 12, 160}, {editor->UDBottom, 12, 12, 12, 12}};
    for (const auto& c : cases) {
        c.upDown->SetPosition(12);
        EXPECT_EQ(back.Left(), c.left) << qPrintable(c.upDown->Name());
        EXPECT_EQ(back.Top(), c.top) << qPrintable(c.upDown->Name());
        EXPECT_EQ(back.Right(), c.right) << qPrintable(c.upDown->Name());
        EXPECT_EQ(back.Bottom(), c.bottom) << qPrintable(c.upDown->Name());
    }
}

TEST_F(BackImageEditor, ATextureFromTheGalleryReplacesThePictureAndThePreview)
{
    TBackImage back;
    auto editor = Open(&back);
    // The filters page is opened before any texture is chosen, so that a filters editor already
    // exists with no picture. The later check then proves that it is pointed at the new graphic,
    // not merely created with it.
    editor->PageControl1->SetActivePage(editor->TabFilters);
    editor->PageControl1Change();
    ASSERT_NE(editor->IFilters, nullptr);
    EXPECT_EQ(editor->IFilters->Picture, nullptr);
    editor->PageControl1->SetActivePage(editor->TabGallery);
    // The active page is set and the change handler called by name. The pages' inner editors,
    // IFilters and ITextures, are looked at only after that handler has run.
    editor->PageControl1Change();
    ASSERT_NE(editor->ITextures, nullptr);
    TChartGalleryPanel* textures = editor->ITextures->TextureGallery;
    ASSERT_EQ(textures->ChartCount(), 11);
    // Selecting the chart is all that is needed to put a graphic into the picture; no button
    // confirms the choice.
    textures->SelectChart(textures->GetChart(3));
    ASSERT_NE(back.Graphic(), nullptr);
    EXPECT_EQ(editor->IFilters->Picture, back.Graphic());
    EXPECT_TRUE(editor->RGBitmap->Enabled());
}

// The facts name the kind of the graphic by its class's file extension.
TEST_F(BackImageEditor, TheExtensionLabelNamesTheGraphicsKind)
{
    TBitmap bitmap(30, 20);
    TMetafile metafile;
    metafile.SetWidth(30);
    metafile.SetHeight(20);
    const struct {
        TGraphic* graphic;
        const char* extension;
    } cases[] = {{&bitmap, "bmp"}, {&metafile, "emf"}};
    for (const auto& c : cases) {
        // A new picture and editor for each graphic, so the label cannot be left over from the
        // case before.
        TBackImage back;
        back.SetGraphic(c.graphic);
        auto editor = Open(&back);
        EXPECT_EQ(editor->LabelExt->Caption(), QString::fromLatin1(c.extension));
    }
}

// Making the graphic transparent tells the picture once, through the graphic's own change.
TEST_F(BackImageEditor, TheTransparentBoxChangesThePictureOnce)
{
    TBackImage back;
    TBitmap bitmap(30, 20);
    back.SetGraphic(&bitmap);
    auto editor = Open(&back);
    int changes = 0;
    // The counter is attached after the graphic is set and the editor is open, so only the click
    // on the box is counted. A count of 2 would mean that the editor reports the change on top of
    // the graphic's own report.
    back.OnChange = [&](duz::TObject*) { ++changes; };
    editor->CBTransp->SetChecked(true);
    EXPECT_TRUE(back.Graphic()->Transparent());
    EXPECT_EQ(changes, 1);
}

// On the screen the preview stretches the picture over its whole box, whatever its
// proportions: a wide picture leaves no background above or below it.
class BackImageEditorOnScreen : public editortest::PeersFixture {};

TEST_F(BackImageEditorOnScreen, ThePreviewStretchesThePictureOverItsWholeBox)
{
    // Four times as wide as high, so a preview that kept the proportions would leave bands in a
    // box of another shape, and the corner points below would fall on them.
    TBitmap wide(40, 10);
    wide.Canvas()->Brush()->SetColor(clRed);
    wide.Canvas()->FillRect(duz::TRect{0, 0, 40, 10});
    TBackImage back;
    back.SetGraphic(&wide);
    TBackImageEditor editor;
    editor.Image = &back;
    editor.Show();
    QWidget* widget = WidgetOf(editor.Image1);
    ASSERT_TRUE(widget);
    const QImage shot = widget->grab().toImage();
    // Both sides must exceed 10 pixels, so that the points taken two pixels in from the edges are
    // distinct and inside the image.
    ASSERT_GT(shot.width(), 10);
    ASSERT_GT(shot.height(), 10);
    // Two pixels in from the far edges, matching the 2 used at the near ones: in a shot 100 wide
    // the last column is 99 and this gives 97. The outermost pixels are not judged.
    const int right = shot.width() - 3, bottom = shot.height() - 3;
    // The mask drops the alpha byte, leaving red, green and blue. Red is 0xFF0000 in a QImage
    // pixel, whatever byte order the canvas colour constant uses.
    for (const QPoint at : {QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom),
                            QPoint(shot.width() / 2, shot.height() / 2)})
        EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, 0xFF0000u) << at.x() << ", " << at.y();
}

// A cursor file of one 16 x 16 picture with its hot spot at (3, 5).
QByteArray CursorFile()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, while the cursor format is little-endian, so this
    // must come before the first value is written.
    out.setByteOrder(QDataStream::LittleEndian);
    const int size = 16;
    // Header, colour pixels and mask together: 40 + 16 * 16 * 4 + 16 * 4 = 40 + 1024 + 64 = 1128
    // bytes. It must agree with what the loops below write. A mask row needs 16 bits, which is 2
    // bytes, padded to 4.
    const quint32 image = 40 + size * size * 4 + size * 4;
    out << quint16(0) << quint16(2) << quint16(1);                        // header: cursor, one entry
    out << quint8(size) << quint8(size) << quint8(0) << quint8(0);        // entry
    // The picture starts at byte 22, after 6 bytes of header and 16 of entry. In a cursor entry
    // the two 16-bit fields before the size hold the hot spot.
    out << quint16(3) << quint16(5) << image << quint32(22);              // hot spot, size, offset
    // The height is given doubled, 32 for 16 rows, because the format counts the colour rows and
    // the mask rows together.
    out << quint32(40) << qint32(size) << qint32(size * 2) << quint16(1)  // bitmap header
        << quint16(32) << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    // Opaque pixels throughout. With an even row length, even columns are black and odd ones
    // white.
    for (int i = 0; i < size * size; ++i)
        out << quint32(0xFF000000 | (i % 2 ? 0xFFFFFF : 0));
    for (int i = 0; i < size; ++i)
        out << quint32(0);  // and-mask rows
    return bytes;
}

class EditorRoutines : public EditorsFixture {};

TEST_F(EditorRoutines, EnablingAndRemovingControlsAndTheScreensCursor)
{
    ::TForm form;
    auto* page = new ::TPanel(&form);
    page->SetParent(&form);
    auto* button = new ::TButton(&form);
    button->SetParent(page);
    auto* edit = new ::TEdit(&form);
    edit->SetParent(page);

    // The null between the two controls must be skipped without stopping the walk, since the edit
    // after it has to be disabled too.
    EnableControls(false, {button, nullptr, edit});
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(edit->Enabled());
    EnableControls(true, {button});
    EXPECT_TRUE(button->Enabled());
    EXPECT_FALSE(edit->Enabled()) << "only the controls given";

    // The form owns the page and both children, whereas the page is only their parent. Counting
    // the form's components therefore tells freeing from mere unparenting: the button and the edit
    // go and the page stays. Their pointers must not be used after this.
    const int owned = form.ComponentCount();
    RemoveControls(page);
    EXPECT_EQ(page->ControlCount(), 0);
    EXPECT_EQ(form.ComponentCount(), owned - 2) << "the controls are freed, not only taken off the page";
    RemoveControls(nullptr);

    ASSERT_NE(::Screen, nullptr);
    // Without a control the routine changes the cursor of the whole screen. The second call puts
    // the default back, so nothing carries over to later tests.
    DuzChangeCursor(nullptr, crHourGlass);
    EXPECT_EQ(::Screen->Cursor(), crHourGlass);
    DuzChangeCursor(nullptr, crDefault);
    EXPECT_EQ(::Screen->Cursor(), crDefault);
}

// Cursor numbers are state shared by the whole process, so they are prepared and reset around each
// test. Two tests expect the first free number to be 2021, which holds only if no cursor loaded by
// another test is still registered.
class MouseCursor : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        SetScreenCursorAlias(crDuzHand, crHandPoint);
    }
    void TearDown() override
    {
        ResetScreenCursors();
        EditorsFixture::TearDown();
    }
};

TEST_F(MouseCursor, NamesAndNumbers)
{
    EXPECT_EQ(DuzSetCursor(crDefault, QStringLiteral("DuzHand")), crDuzHand);
    EXPECT_EQ(DuzSetCursor(crDefault, QStringLiteral("HandPoint")), crHandPoint);
    // The first argument is the fallback: an unknown name returns it unchanged, here crCross.
    EXPECT_EQ(DuzSetCursor(crCross, QStringLiteral("NoSuchCursor")), crCross);
    QString ident;
    // Identifiers carry the "cr" prefix, unlike the names given to DuzSetCursor above.
    EXPECT_TRUE(DuzCursorToIdent(crDuzHand, ident));
    EXPECT_EQ(ident, QStringLiteral("crDuzHand"));
    // A number without a name fails and also empties the string, so the "crDuzHand" from the call
    // before does not survive.
    EXPECT_FALSE(DuzCursorToIdent(2345, ident));
    EXPECT_TRUE(ident.isEmpty());
    TCursor cursor = crDefault;
    // The lower-case spelling is deliberate: identifiers are matched without regard to case.
    EXPECT_TRUE(DuzIdentToCursor(QStringLiteral("crduzhand"), cursor));
    EXPECT_EQ(cursor, crDuzHand);
    EXPECT_EQ(DeleteCursorPrefix(QStringLiteral("crArrow")), QStringLiteral("Arrow"));
    EXPECT_EQ(DeleteCursorPrefix(QStringLiteral("Arrow")), QStringLiteral("Arrow"));
    EXPECT_EQ(DuzFreeCursorNumber(), 2021);
}

TEST_F(MouseCursor, TheComboSelectsTheCursorsName)
{
    ::TForm form;
    auto* combo = new ::TComboBox(&form);
    combo->SetParent(&form);
    DuzFillCursors(combo, crDuzHand);
    ASSERT_GE(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Items()->Strings(combo->ItemIndex()), QStringLiteral("DuzHand"));
    EXPECT_GE(combo->Items()->IndexOf(QStringLiteral("Arrow")), 0);
    // 2345 has no name to select, and the combo must drop the selection made by the first fill
    // instead of keeping it.
    DuzFillCursors(combo, 2345);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

// Showing previews the cursor given and tells nobody; choosing one tells the host.
TEST_F(MouseCursor, OnlyAChoiceTellsTheHost)
{
    TMouseCursorEdit edit;
    // Set before Show, which must display this value without treating it as a choice; the counter
    // is still 0 afterwards.
    edit.TheCursor = crCross;
    int changes = 0;
    edit.OnChange = [&](::TObject*) { ++changes; };
    edit.Show();
    EXPECT_EQ(changes, 0);
    EXPECT_NE(edit.ImageCursor->Picture(), nullptr);
    edit.CBCursor->SelectByUser(edit.CBCursor->Items()->IndexOf(QStringLiteral("Arrow")));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit.TheCursor, crArrow);
}

TEST_F(MouseCursor, ChoosingANameSetsTheCursor)
{
    // DriveModal takes the steps first, because Choose blocks until the form closes. The steps run
    // on the open form and end it by setting the modal result.
    DriveModal([](::TForm* form) {
        auto* edit = dynamic_cast<TMouseCursorEdit*>(form);
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->BLoad->Visible()) << "no component to own a loaded cursor";
        edit->CBCursor->SelectByUser(edit->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
        form->SetModalResult(mrOk);
    });
    EXPECT_EQ(TMouseCursorEdit::Choose(nullptr, crDefault), crCross);
}

TEST_F(MouseCursor, ALoadedCursorGetsTheNextFreeNumberAndNoName)
{
    const QString file = home_.file(QStringLiteral("pointer.cur"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(CursorFile());
    }
    ::TForm owner;
    // An owner is passed to Choose this time, which is what makes the load button visible.
    DriveModal([&](::TForm* form) {
        auto* edit = static_cast<TMouseCursorEdit*>(form);
        EXPECT_TRUE(edit->BLoad->Visible());
        answers_.fileAnswers = {{true, file}};
        edit->BLoad->Click();
        // A cursor loaded from a file has a number but no name in the list, so nothing is selected
        // although the preview has a picture.
        EXPECT_EQ(edit->CBCursor->ItemIndex(), -1);
        EXPECT_NE(edit->ImageCursor->Picture(), nullptr);
        form->SetModalResult(mrOk);
    });
    const TCursor loaded = TMouseCursorEdit::Choose(&owner, crDefault);
    EXPECT_EQ(loaded, 2021);
    const TScreenCursor* cursor = ScreenCursor(loaded);
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(cursor->image, nullptr);
    EXPECT_EQ(cursor->image->width(), 16);
    // The hot spot comes from the file's entry and must survive loading: 3 across, 5 down.
    EXPECT_EQ(cursor->hotX, 3);
    EXPECT_EQ(cursor->hotY, 5);
    // The loaded cursor has taken 2021, so the next free number moves on by one.
    EXPECT_EQ(DuzFreeCursorNumber(), 2022);
    TMouseCursorEdit edit;
    EXPECT_FALSE(edit.LoadCursor(home_.file(QStringLiteral("missing.cur"))));
}

TEST_F(MouseCursor, ThePreviewHasTheDesktopsCursorSizeAndShowsTheFormThroughTheCursor)
{
    // A 16 x 16 cursor, red above and see-through below, fills the preview picture from its
    // top left corner; its see-through part is the picture's white, its transparent colour.
    const TCursor number = DuzFreeCursorNumber();
    QImage cursor(16, 16, QImage::Format_ARGB32);
    cursor.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            cursor.setPixel(x, y, qRgb(255, 0, 0));
    SetScreenCursorImage(number, std::make_shared<const QImage>(cursor), 0, 0);
    // The variable belongs to the whole process, so its state is kept and restored at the end. A
    // separate flag records whether it was set, because an empty value and an unset variable
    // differ.
    const QByteArray saved = qgetenv("XCURSOR_SIZE");
    const bool wasSet = qEnvironmentVariableIsSet("XCURSOR_SIZE");
    const struct {
        const char* env;
        // A positive number is taken as the size. Unset, text that is not a number, and a negative
        // number all give 32.
        int size;
    } cases[] = {{nullptr, 32}, {"48", 48}, {"24", 24}, {"none", 32}, {"-5", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "unset");
        if (c.env)
            qputenv("XCURSOR_SIZE", c.env);
        else
            qunsetenv("XCURSOR_SIZE");
        TPicture picture;
        DuzPreviewCursor(number, &picture);
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_FALSE(picture.Graphic()->Transparent()) << "the preview image makes it see-through";
        const QImage shown = picture.Graphic()->ToImage();
        EXPECT_EQ(shown.size(), QSize(c.size, c.size));
        // The cursor's upper 8 of 16 rows are red, so the upper half of the preview must be. At
        // size 48 this reads column 47, row 23, the last red row; a 16-pixel cursor padded out to
        // 48 would have no red there.
        EXPECT_EQ(QColor(shown.pixel(c.size - 1, c.size / 2 - 1)), QColor(255, 0, 0)) << "stretched, not padded";
        EXPECT_EQ(QColor(shown.pixel(0, c.size - 1)), QColor(Qt::white));
    }
    if (wasSet)
        qputenv("XCURSOR_SIZE", saved);
    else
        qunsetenv("XCURSOR_SIZE");

    TMouseCursorEdit edit;
    edit.ChangeCursor(number);
    ASSERT_NE(edit.ImageCursor->Picture(), nullptr);
    const QImage& preview = *edit.ImageCursor->Picture();
    // The same bottom left corner is opaque white in the picture made above and fully transparent
    // here, since the editor's image treats white as see-through.
    EXPECT_EQ(qAlpha(preview.pixel(0, preview.height() - 1)), 0) << "the form shows through";
    EXPECT_EQ(preview.pixel(0, 0), qRgb(255, 0, 0));

    // The number after the registered one has no cursor.
    TPicture none;
    DuzPreviewCursor(number + 1, &none);
    EXPECT_EQ(none.Graphic(), nullptr) << "a number without a cursor empties the picture";
}

class TextEditor : public EditorsFixture {};

TEST_F(TextEditor, OkWritesTheLinesUnlessReadOnly)
{
    // The return value only tells OK from Cancel. Read-only with OK still returns true, yet the
    // caller's lines stay as they were.
    const struct {
        bool readOnly;
        int result;
        bool returned;
        const char* lines;
    } cases[] = {
        {false, mrOk, true, "one|changed"},
        {true, mrOk, true, "one|two"},
        {false, mrCancel, false, "one|two"},
    };
    for (const auto& c : cases) {
        ::TStringList lines;
        lines.Add(QStringLiteral("one"));
        lines.Add(QStringLiteral("two"));
        DriveModal([&](::TForm* form) {
            auto* editor = dynamic_cast<TStringsEditor*>(form);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->Memo1->ReadOnly(), c.readOnly);
            // Set from code, so the text changes even when the memo is read-only. That is why the
            // second case can show that OK does not write it back.
            editor->Memo1->Lines()->SetStrings(1, QStringLiteral("changed"));
            form->SetModalResult(c.result);
        });
        EXPECT_EQ(DuzEditStrings(nullptr, &lines, c.readOnly), c.returned);
        // Brings the lines into the form of the table: the end break is trimmed, line feeds become
        // bars and carriage returns go, so "one\r\nchanged\r\n" reads "one|changed".
        EXPECT_EQ(lines.Text().trimmed().split(QLatin1Char('\n')).join(QLatin1Char('|')).remove(QLatin1Char('\r')),
                  QString::fromLatin1(c.lines))
            << c.readOnly << " " << c.result;
    }
}

TEST_F(TextEditor, TheEditorBelongsToItsOpenerAndIsCentredOnIt)
{
    // A window of its own centres both editors over it; a page inside a window (it has an
    // owner) leaves the list editor where it was designed, the one-text editor centred.
    ::TForm window;
    ::TForm page(&window);
    const struct {
        ::TComponent* opener;
        bool oneText;
        ::TPosition position;
    } cases[] = {
        {&window, false, poOwnerFormCenter},
        {&page, false, poScreenCenter},
        {&window, true, poOwnerFormCenter},
        {&page, true, poOwnerFormCenter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.opener == &window ? "window" : "page") << (c.oneText ? " text" : " lines"));
        DriveModal([&](::TForm* form) {
            EXPECT_EQ(form->Owner(), c.opener);
            EXPECT_EQ(form->Position(), c.position);
            form->SetModalResult(mrCancel);
        });
        ::TStringList lines;
        QString text;
        if (c.oneText)
            DuzEditStrings(c.opener, text, false);
        else
            DuzEditStrings(c.opener, &lines, false);
        // The window already owns the page, so its count is 1 with no editor left; the page owns
        // nothing.
        EXPECT_EQ(c.opener->ComponentCount(), c.opener == &window ? 1 : 0) << "the editor is gone with its call";
    }
}

// On screen the lines have the keys when the editor opens: a typed line and Return go
// into the memo, and the editor stays open until OK takes the lines back.
class TextEditorOnScreen : public editortest::PeersFixture {};

TEST_F(TextEditorOnScreen, TheLinesTakeTheKeysFromTheStart)
{
    ::TStringList lines;
    lines.Add(QStringLiteral("one"));
    bool looked = false;
    // Queued before the modal call, this runs from the editor's own event loop. Events are
    // processed first, so that the window is shown and focus has settled before anything is
    // checked.
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        TStringsEditor* editor = nullptr;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* e = dynamic_cast<TStringsEditor*>(Screen->Forms(i)); e && e->Visible())
                editor = e;
        if (!editor)
            return;
        looked = true;
        QWidget* memo = WidgetOf(editor->Memo1);
        // Focus is asked of the memo's window and not of the application, so the answer does not
        // depend on which window the desktop has made active.
        QWidget* keys = memo ? memo->window()->focusWidget() : nullptr;
        EXPECT_EQ(keys, memo) << "the keys go elsewhere";
        if (keys == memo) {
            // End puts the caret behind "one", Return starts a second line and t goes into it.
            // Without End, a caret at the start would leave an empty line followed by "tone".
            for (const auto& [key, text] : {std::pair{Qt::Key_End, QString()}, std::pair{Qt::Key_Return, QStringLiteral("\r")},
                                            std::pair{Qt::Key_T, QStringLiteral("t")}}) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                QCoreApplication::sendEvent(keys, &press);
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
                QCoreApplication::sendEvent(keys, &release);
            }
            QApplication::processEvents();
        }
        EXPECT_TRUE(editor->Visible()) << "Return closed the editor";
        // If Return has already closed the editor, there is no open dialog left to answer.
        if (editor->Visible())
            editor->SetModalResult(mrOk);
    });
    EXPECT_TRUE(DuzEditStrings(nullptr, &lines, false));
    EXPECT_TRUE(looked) << "the editor did not open";
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Strings(0), QStringLiteral("one"));
    EXPECT_EQ(lines.Strings(1), QStringLiteral("t"));
}

TEST_F(TextEditor, LoadAndSaveGoThroughTextFiles)
{
    const QString file = home_.file(QStringLiteral("notes.txt"));
    TStringsEditor editor;
    editor.Memo1->SetText(QStringLiteral("alpha\nbeta"));
    // The answer must be in place before the click, as the file dialog takes it from there.
    // Button5 saves and Button4 loads, which the titles checked below confirm.
    answers_.fileAnswers = {{true, file}};
    editor.Button5Click();
    // The memo is emptied between the two, so the lines found afterwards can only come from the
    // file.
    editor.Memo1->SetText(QString());
    answers_.fileAnswers = {{true, file}};
    editor.Button4Click();
    EXPECT_EQ(editor.Memo1->Lines()->Count(), 2);
    EXPECT_EQ(editor.Memo1->Lines()->Strings(1), QStringLiteral("beta"));
    const auto asked = answers_.asked;
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].file.save);
    EXPECT_EQ(asked[0].file.title, DuzMsg_SaveTextFile);
    EXPECT_EQ(asked[1].file.title, DuzMsg_SelectTextFile);
}

TEST_F(TextEditor, CopyTakesTheSelectionOrElseTheWholeText)
{
    if (!Clipboard::Available())
        GTEST_SKIP() << "no clipboard";
    TStringsEditor editor;
    editor.Memo1->SetText(QStringLiteral("alpha\nbeta gamma"));
    editor.Button3Click();
    EXPECT_EQ(Clipboard::Text(), QStringLiteral("alpha\r\nbeta gamma"));
    // Reports a selection the way the on-screen control would, since there is none here to select
    // in. Copying must then take this text and not the whole memo.
    editor.Memo1->SelectionChangedByPeer(QStringLiteral("ha\r\nbeta"));
    editor.Button3Click();
    EXPECT_EQ(Clipboard::Text(), QStringLiteral("ha\r\nbeta"));
    editor.Memo1->SetText(QStringLiteral("other"));
    editor.Button3Click();
    EXPECT_EQ(Clipboard::Text(), QStringLiteral("other")) << "a new text has no selection";
}

// A visual block that draws nothing.
class PlainBlock : public TVisualBlock {
public:
    using TVisualBlock::TVisualBlock;
    void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor, int) override {}
    void Repaint() override {}
};

// The page that the factory in DuzVisualEditorClass creates, so that the editor has something to
// keep in IEditor once there is a template.
class BlockPage : public TVisualBlockEditor {
public:
    using TVisualBlockEditor::TVisualBlockEditor;
    void RefreshBlock(TVisualBlock* ABlock) override { block = ABlock; }
    TVisualBlock* block = nullptr;
};

class VisualsEditor : public EditorsFixture {
protected:
    void TearDown() override
    {
        // Both hooks are global, and the test's change hook captures its locals by reference. They
        // are cleared so that no later test calls into variables that are gone.
        DuzVisualEditorClass = nullptr;
        DuzOnChangeVisual = nullptr;
        EditorsFixture::TearDown();
    }
};

TEST_F(VisualsEditor, WithoutATemplateOnlyChooseAndClearingRemovesTheBlockEditor)
{
    // Declared first and therefore destroyed last: the blocks made by the hook are given this
    // owner, and the list and editor that refer to them go before it.
    duz::TComponent blocks(nullptr);
    TVisualsList visuals(nullptr);
    DuzVisualEditorClass = [](::TComponent* owner) { return new BlockPage(owner); };
    DuzOnChangeVisual = [&](::TForm*, TChartSeries*, TVisualBlock*) -> TVisualBlock* { return new PlainBlock(&blocks); };
    TVisualsEditor editor;
    // The editor finds its list through the tag, which holds the address as an integer, so it has
    // to be set before Show.
    editor.SetTag(std::intptr_t(&visuals));
    int changes = 0;
    editor.OnChangedVisual = [&](::TObject*) { ++changes; };
    editor.Show();
    EXPECT_TRUE(editor.Button3->Enabled());
    EXPECT_FALSE(editor.BClearVisual->Enabled());
    EXPECT_EQ(editor.IEditor, nullptr);

    // The click asks the DuzOnChangeVisual hook for a block, which becomes the list's template.
    // That enables clearing, brings in the block editor and reports one change.
    editor.Button3->Click();
    ASSERT_NE(visuals.Template(), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(editor.BClearVisual->Enabled());
    ASSERT_NE(editor.IEditor, nullptr);

    editor.BClearVisual->Click();
    EXPECT_EQ(visuals.Template(), nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(editor.BClearVisual->Enabled());
    EXPECT_EQ(editor.IEditor, nullptr);
}

// Shown on its own the editor closes with "OK" (the answer true) or by its close box (false);
// embedded it has no button of its own.
TEST_F(VisualsEditor, TheDialogOnItsOwnHasAnOKButton)
{
    TVisualsList visuals(nullptr);
    const struct {
        const char* how;
        bool ok;
    } cases[] = {{"OK", true}, {"the close box", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        bool shown = false;
        DriveModal([&](::TForm* f) {
            auto* editor = dynamic_cast<TVisualsEditor*>(f);
            ASSERT_NE(editor, nullptr);
            // Visibility is noted while the dialog is open and checked after it closes. As shown
            // starts false, the check also fails if the steps never ran.
            shown = editor->ButtonOK->Visible() && editor->PanelButtons->Visible();
            EXPECT_EQ(editor->ButtonOK->Caption(), QStringLiteral("OK"));
            EXPECT_TRUE(editor->ButtonOK->Default());
            if (c.ok)
                editor->ButtonOK->Click();
            else
                editor->Close();
        });
        EXPECT_EQ(TVisualsEditor::ModalShow(nullptr, &visuals), c.ok);
        EXPECT_TRUE(shown) << "the button shows";
    }
    TVisualsEditor embedded;
    embedded.SetTag(std::intptr_t(&visuals));
    embedded.Show();
    EXPECT_FALSE(embedded.PanelButtons->Visible());
}

class FramedBorderEditor : public EditorsFixture {};

TEST_F(FramedBorderEditor, AFrameWithoutItsOwnBrushHasNoPatternTab)
{
    const struct {
        bool noBrush;
        bool pattern;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        TFramedBorder frame;
        // Set before the editor is given the frame and shown, as the tab's visibility is read
        // straight after Show.
        frame.INoBrush = c.noBrush;
        TFramedBorderEditor editor;
        editor.Frame = &frame;
        editor.Show();
        EXPECT_EQ(editor.TabPattern->TabVisible(), c.pattern);
    }
}

TEST_F(FramedBorderEditor, TheGeneralControlsWriteTheFrame)
{
    TFramedBorder frame;
    frame.SetCircled(false);
    TFramedBorderEditor editor;
    editor.Frame = &frame;
    editor.Show();
    // Item 0 stands for a circled frame and item 1 for one that is not, the reverse of the
    // boolean's numeric value.
    EXPECT_EQ(editor.RGStyle->ItemIndex(), 1);
    editor.RGStyle->SetItemIndex(0);
    editor.RGStyleClick();
    EXPECT_TRUE(frame.Circled());
    editor.UDWidth->SetPosition(9);
    EXPECT_EQ(frame.Width(), 9);
    editor.CBFrameVisible->Click();
    // Compared with the box rather than a fixed value, so the check holds whichever state the
    // frame starts in.
    EXPECT_EQ(frame.Visible(), editor.CBFrameVisible->Checked());
    editor.PageControl2->SetActivePage(editor.TabPattern);
    // The brush editor is reached through this page change, and it must edit the frame's own
    // brush, not a copy.
    editor.PageControl2Change();
    ASSERT_NE(editor.IPattern, nullptr);
    EXPECT_EQ(editor.IPattern->TheBrush, frame.Brush());
}

}  // namespace smalleditorstest

// The open dialog's filter conversion and the responder that puts the picture
// dialog in front of the program's questions.
#include "viewer/PictureFile.h"
#include "apps/lumenar/PictureOpenDialog.h"

#include <gtest/gtest.h>

// Checks the conversion of a toolkit filter string to Qt name filters, and the responder that
// wraps another one. The string is read as pairs of description and masks split by "|", so
// "Pictures|*.bmp;*.ico" becomes "Pictures (*.bmp *.ico)".
TEST(PictureDialog, ToolkitFilterBecomesQtNameFilters)
{
    const struct {
        const char* name;
        QString filter;
        QStringList expected;
    } cases[] = {
        {"the viewer's own filter", PictureFilter(),
         {"All (*.bmp *.ico *.emf *.wmf)", "Bitmaps (*.bmp)", "Icons (*.ico)",
          "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}},
        {"descriptions without masks", "Pictures|*.bmp;*.ico|Everything|*.*",
         {"Pictures (*.bmp *.ico)", "Everything (*.*)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureNameFilters(c.filter), c.expected) << c.name;
}

TEST(PictureDialog, ResponderPassesOtherQuestionsToTheOneItWraps)
{
    Dialogs::ScriptedResponder inner;
    inner.messageAnswers.push_back(Dialogs::mrYes);
    inner.fileAnswers.push_back({true, QStringLiteral("/tmp/out.bmp"), {}, 1});
    PictureDialogResponder responder(&inner);
    // While the guard lives, the static dialog calls reach the wrapping responder first.
    const Dialogs::ResponderGuard guard(&responder);

    EXPECT_EQ(Dialogs::MessageDlg(QStringLiteral("Lumenar"), QStringLiteral("Sure?"),
                                  Dialogs::mtConfirmation, Dialogs::mbYesNo, Dialogs::mrYes),
              Dialogs::mrYes);
    Dialogs::FileRequest save;
    // A save request is not the picture dialog's business, so it must come back with the inner
    // script's file name.
    save.save = true;
    EXPECT_EQ(Dialogs::FileDialog(save).fileName, QStringLiteral("/tmp/out.bmp"));
    // Both questions have to be recorded by the inner responder, in the order asked.
    ASSERT_EQ(inner.asked.size(), 2u);
    EXPECT_EQ(inner.asked[0].message.text, QStringLiteral("Sure?"));
    EXPECT_TRUE(inner.asked[1].file.save);
}

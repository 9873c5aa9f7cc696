// The animation editor tests' look: the editors shown through the Qt peers, and a picture
// of a form kept for a person to look at.
#pragma once

#include "chart/editors/EditorsFixture.h"
#include "support/Pictures.h"

#include <QApplication>
#include <QWidget>

namespace editortest {

class AnimationEditorLook : public PeersFixture {
protected:
    // Shows the form, keeps its picture and hides it again.
    void Look(::TForm* Form, const QString& Name)
    {
        Form->Show();
        QApplication::processEvents();
        QWidget* window = WidgetOf(Form);
        ASSERT_NE(window, nullptr);
        testsupport::savePicture(window->grab().toImage(), QStringLiteral("animation-editor-") + Name);
        Form->Hide();
    }
};

}  // namespace editortest

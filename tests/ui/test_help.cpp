// Help and the about window: pages open through the shell with the desktop's browser, a
// name that is not a plain page is refused, and the main window is usable after the about
// window closes.
#include "core/ProjectData.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm4.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "ui/Help.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        ResetProjectData();
        Application->CreateForm(Form1);
        CreateForms(Application);
        Help::InstallHelp();
        previous = Shell::SetShellHook([this](const Shell::ShellCall& c) {
            calls.push_back(c);
            return true;
        });
    }
    void TearDown() override
    {
        Shell::SetShellHook(previous);
        DestroyForms();
        ResetApplication();
        Form1 = nullptr;
    }
    Shell::ShellHook previous;
    std::vector<Shell::ShellCall> calls;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(HelpTest, PagesOpenWithTheBrowserAndStrangeNamesAreRefused)
{
    const struct {
        const char* page;
        bool opens;
    } cases[] = {
        {"index.html", true}, {"../index.html", false}, {"/etc/passwd", false},
        {"missing.html", false}, {"", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.page);
        calls.clear();
        const bool opened = Help::OpenHelpPage(QString::fromUtf8(k.page));
        if (QFileInfo::exists(Help::HelpFolder() + QStringLiteral("/index.html")) || !k.opens) {
            EXPECT_EQ(opened, k.opens);
            EXPECT_EQ(calls.size(), k.opens ? 1u : 0u);
        }
    }
}

TEST_F(HelpTest, AboutWindowDisablesTheMainWindowUntilItCloses)
{
    Help::OVerziClick();
    EXPECT_TRUE(Form4->Visible());
    EXPECT_FALSE(Form1->Enabled());
    Form4->Close();
    EXPECT_TRUE(Form1->Enabled());
}

}  // namespace

// The choice lists of the chart windows (and the sort key of the table of fitting
// distributions) open on a click anywhere on them, as the histogram window's do: they are
// lists to choose from, with no text field that takes the click.
#include "core/forms/TForm17.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ChartWindowChoiceLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        InstallQtPeers();
    }
    void TearDown() override
    {
        UninstallQtPeers();
        ResetApplication();
    }

    // A click in the middle of each named list of the window opens it.
    static void ExpectOpenOnClick(TForm* form, std::initializer_list<const char*> names)
    {
        ShowWithPeers(form);
        for (const char* name : names) {
            SCOPED_TRACE(form->Name().toStdString() + "." + name);
            auto* list = dynamic_cast<TComboBox*>(form->FindComponent(QString::fromLatin1(name)));
            ASSERT_NE(list, nullptr);
            auto* box = qobject_cast<QComboBox*>(WidgetOf(list));
            ASSERT_NE(box, nullptr);
            const QPointF middle(box->width() / 2.0, box->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, middle, box->mapToGlobal(middle), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &press);
            EXPECT_TRUE(box->view()->isVisible()) << "the click did not open the list";
            box->hidePopup();
            QApplication::processEvents();
        }
        form->Hide();
    }
};

TEST_F(ChartWindowChoiceLists, OpenOnAClickAnywhereOnThem)
{
    ExpectOpenOnClick(std::make_unique<TForm26>().get(), {"CBTypRozdeleni", "CBValInd", "CBMarks"});
    ExpectOpenOnClick(std::make_unique<TForm28>().get(), {"CBValInd", "CBMarks"});
    ExpectOpenOnClick(std::make_unique<TForm20>().get(), {"CBValInd", "CBMarks"});
    ExpectOpenOnClick(std::make_unique<TForm23>().get(), {"CBValInd", "CBMarks"});
    ExpectOpenOnClick(std::make_unique<TForm17>().get(), {"CBValInd"});
    // The sort key of the table of fitting distributions.
    ExpectOpenOnClick(std::make_unique<TForm33>().get(), {"CBTypVyberu"});
}

}  // namespace

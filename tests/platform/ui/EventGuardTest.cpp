#include "platform/ui/EventGuard.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Index 2000 is outside 1 .. 1024");
        return QObject::event(e);
    }
};

// An exception escaping an event handler is shown as an error with its text, and the
// event loop carries on with the next event.
TEST(EventGuard, AnEscapedExceptionIsShownAndTheProgramGoesOn)
{
    Dialogs::ScriptedResponder dialogs;
    dialogs.defaultMessageAnswer = mrOk;
    Dialogs::ResponderGuard guard(&dialogs);

    Throwing target;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));

    bool later = false;
    QTimer::singleShot(0, [] { throw std::logic_error("handler fault"); });
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);

    EXPECT_TRUE(EventGuard::Dispatch([] { return true; }));
    EXPECT_FALSE(EventGuard::Dispatch([]() -> bool { throw 42; }));

    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Index 2000 is outside 1 .. 1024"));
    EXPECT_EQ(messages[0].type, Dialogs::mtError);
    EXPECT_EQ(messages[1].text, QStringLiteral("handler fault"));
    EXPECT_FALSE(messages[2].text.isEmpty());
}

// With nobody to answer, the text still goes somewhere and nothing throws further.
TEST(EventGuard, ReportingWithoutAResponderDoesNotThrow)
{
    Dialogs::ResponderGuard guard(nullptr);
    EXPECT_NO_THROW(EventGuard::ReportEscaped(QStringLiteral("lost")));
}

}  // namespace

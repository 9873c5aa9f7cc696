// Plain number reading, its error dialog, and the library's dialog, version and
// placement routines.
#include "platform/tarvolib/Tarvolib.h"

#include <gtest/gtest.h>

namespace {

// Puts a scripted responder in place of real dialogs, so that each test can look at what the
// number reading asked. The guard holds the responder's address, so the responder is declared
// first and destroyed last.
struct Reading : ::testing::Test {
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
    void SetUp() override
    {
        responder.defaultMessageAnswer = Dialogs::mrOk;
        // False selects the language whose error caption is "Error", true the one with "Chyba".
        // The setting is changed by a free function and so outlives the fixture.
        DodejDoMessage(false);
    }
    // Sets true whatever a test did in between, so the language does not leak into tests that run
    // later.
    void TearDown() override { DodejDoMessage(true); }
};

TEST_F(Reading, AcceptedRealTexts)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},       {"-2e3", -2000},   {"  +0.25  ", 0.25}, {".5", 0.5},
        {"5.", 5},          {"1E-5", 1e-5},    {"\t42\t", 42},      {"-0", 0},
        {"1e-400", 0},  // underflow reads as zero, silently
        {"    -1.00000E+15", -1e15},
    };
    for (const Case& c : cases) {
        // None of the expected values is -1, so a call that returns true without storing its
        // result is caught.
        double out = -1;
        EXPECT_TRUE(prevod_doub(QString::fromUtf8(c.text), out, QStringLiteral("bad"))) << c.text;
        EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
    EXPECT_TRUE(responder.asked.empty());
}

TEST_F(Reading, RefusedRealTextsShowTheErrorTextAndKeepTheValue)
{
    // The point is the decimal sign whatever the locale, and digits outside ASCII are refused.
    // Overflow such as 1e400 is an error, whereas the underflow 1e-400 above is accepted as zero.
    const char* refused[] = {"1,5", "abc", "", "   ", "1.5.2", "e5", "1e", "1e+", "0x10",
                             "inf", "nan", "1e400", "1 000", "--1", "1.5x", "+-1", ".", "١٢"};
    for (const char* text : refused) {
        // Without this the messages of earlier texts would pile up and the count of one below
        // would fail from the second text on.
        responder.asked.clear();
        double out = 7;
        const QString error = QStringLiteral("Chyba převodu\r\n\r\nString převodu : ") + QString::fromUtf8(text);
        EXPECT_FALSE(prevod_doub(QString::fromUtf8(text), out, error)) << text;
        EXPECT_EQ(out, 7) << text;
        const auto asked = responder.messages();
        ASSERT_EQ(asked.size(), 1u) << text;
        EXPECT_EQ(asked[0].text, error);
        EXPECT_EQ(asked[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(asked[0].type, Dialogs::mtError);
        EXPECT_EQ(asked[0].buttons, Dialogs::mbOK);
    }
}

TEST_F(Reading, ErrorCaptionFollowsTheLibraryLanguage)
{
    // Overrides the false from SetUp.
    DodejDoMessage(true);
    double out = 0;
    EXPECT_FALSE(prevod_doub(QStringLiteral("x"), out, QStringLiteral("t")));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].caption, QStringLiteral("Chyba"));
}

TEST_F(Reading, IntegerTexts)
{
    struct Case {
        const char* text;
        bool ok;
        long long value;
    };
    // The twenty nines exceed 64 bits and are refused, while 3000000000 exceeds 32 bits but still
    // fits a long long. A real number is refused even when its value is whole, as with 4.0 and
    // 1e3.
    const Case cases[] = {
        {"42", true, 42},     {" -7 ", true, -7},       {"+3", true, 3},
        {"4.0", false, 0},    {"1e3", false, 0},        {"", false, 0},
        {"12a", false, 0},    {"99999999999999999999", false, 0},
        {"3000000000", true, 3000000000LL},
    };
    for (const Case& c : cases) {
        long long out = -1;
        EXPECT_EQ(prevod_long(QString::fromUtf8(c.text), out, QStringLiteral("bad")), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
    // The int version refuses what does not fit instead of wrapping round.
    int small = 5;
    EXPECT_FALSE(prevod_long(QStringLiteral("3000000000"), small, QStringLiteral("too big")));
    EXPECT_EQ(small, 5);
    EXPECT_TRUE(prevod_long(QStringLiteral("-2147483648"), small, QStringLiteral("bad")));
    // Written as a subtraction because the literal 2147483648 does not fit an int and would take a
    // wider type.
    EXPECT_EQ(small, -2147483647 - 1);
}

TEST(DefMessageDlg, AsksThroughTheDialogSeamAndReturnsTheAnswer)
{
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard(&responder);
    // The answers are handed out in order, the first call getting No and the second Yes.
    responder.messageAnswers = {Dialogs::mrNo, Dialogs::mrYes};
    EXPECT_EQ(DefMessageDlg(QStringLiteral("Potvrzení"), QStringLiteral("\tUložit ?\r\nAno"), 3,
                            Dialogs::mbYesNo, 6, 0),
              Dialogs::mrNo);
    EXPECT_EQ(DefMessageDlg(QStringLiteral("c"), QStringLiteral("t"), 3, Dialogs::mbYesNo, 6, 0),
              Dialogs::mrYes);
    const auto asked = responder.messages();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(asked[0].text, QStringLiteral("\tUložit ?\r\nAno"));
    // The plain numbers of the call arrive as named values: type 3 is the confirmation and default
    // 6 is the Yes answer.
    EXPECT_EQ(asked[0].type, Dialogs::mtConfirmation);
    EXPECT_EQ(asked[0].buttons, Dialogs::mbYesNo);
    EXPECT_EQ(asked[0].defaultResult, Dialogs::mrYes);
}

TEST(Verze, OwnProgramsReportTheirVersionOthersZero)
{
    struct Case {
        const char* file;
        QString version;
    };
    // A path is judged by its file name, with either kind of slash, and the extension counts too:
    // the .INI file gets zeros although its base name is that of a program.
    const Case cases[] = {
        {"Ormeta", ProductVersion()},
        {"/opt/ormeta/bin/OrmetaDV", ProductVersion()},
        {"lumenar", ProductVersion()},
        {"C:\\Program Files\\Ormeta\\Trasnel.exe", QStringLiteral("1.1.37.0")},
        {"/bin/ls", QStringLiteral("0.0.0.0")},
        {"", QStringLiteral("0.0.0.0")},
        {"Ormeta.INI", QStringLiteral("0.0.0.0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Verze(QString::fromUtf8(c.file)), c.version) << c.file;

    // Four numbers joined by points; the minor and release parts are what results files
    // are compared by, and the main program must not claim less than 5.04.
    const QStringList parts = ProductVersion().split(QLatin1Char('.'));
    ASSERT_EQ(parts.size(), 4);
    // Minor 5 with release 4 gives 5 * 100 + 4 = 504, the smallest pair that passes.
    EXPECT_GE(parts[1].toInt() * 100 + parts[2].toInt(), 504);
}

TEST(OperSystem, NamesTheSystem)
{
    EXPECT_FALSE(OperSystem().trimmed().isEmpty());
}

// Stands in for a real label. Centr accepts it because it has the Width and SetLeft members used
// for placement, and left starts at -1 so that an untouched label is recognisable.
struct FakeLabel {
    int width = 100;
    int left = -1;
    int Width() const { return width; }
    void SetLeft(int l) { left = l; }
};

TEST(Centr, PlacesTheLabelInTheMiddleOfTheBand)
{
    FakeLabel label;
    Centr(&label, 210, 360);
    EXPECT_EQ(label.left, 340);  // 210 + (360 - 100) / 2
    label.width = 500;           // wider than the band: overhangs both sides equally
    Centr(&label, 5, 330);
    // 5 + (330 - 500) / 2 = 5 - 85 = -80.
    EXPECT_EQ(label.left, -80);
    // The cast gives the null pointer a label type, which a bare nullptr would not have.
    Centr(static_cast<FakeLabel*>(nullptr), 0, 10);  // no label: nothing happens
}

}  // namespace

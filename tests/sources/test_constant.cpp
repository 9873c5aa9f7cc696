// The constant-parameter window: what closing it stores for each kind of entry.
#include "test_combination_fixture.h"

#include "core/Catalogue.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One table row per entry. `value` is compared only when `stored` is true, so the zeros in the
// refused rows are placeholders. `stored` and `message` are separate because a refusal can be
// silent.
struct ConstantCase {
    const char* name;
    const char* entry;
    bool stored;
    double value;
    bool message;      // text 394 shown
};

class ConstantEntry : public CombinationWindowsTest, public ::testing::WithParamInterface<ConstantCase> {};

TEST_P(ConstantEntry, ClosingStoresOrRefuses)
{
    const ConstantCase& c = GetParam();
    ProjectData& P = Project();
    Form1->StrGrProm->SetCells(1, 1, u"q"_s);
    Form1->StrGrProm->SetCells(2, 1, u"Const"_s);
    // A marker in class 2: storing the constant must write class 1 and leave this 0.5 alone.
    P.PoleHist[1][2] = 0.5;
    Form16->Show();
    Form16->Edit1->SetText(QString::fromUtf8(c.entry));
    Form16->Close();
    EXPECT_FALSE(Form16->Visible()) << "every entry closes the window";
    EXPECT_TRUE(Form16->Edit1->Text().isEmpty());
    EXPECT_EQ(messageTexts().contains(TextCis(394)), c.message);
    // The count catches any additional message, which the check for text 394 alone would let
    // through.
    EXPECT_EQ(messageTexts().size(), c.message ? 1 : 0);
    // Refused entries, announced or silent, must leave the class count at 0 and grid column 3
    // empty.
    if (!c.stored) {
        EXPECT_EQ(P.PolePara[1][1], 0.0);
        EXPECT_TRUE(Form1->StrGrProm->Cells(3, 1).isEmpty());
        return;
    }
    EXPECT_EQ(P.PoleHist[1][2], 0.5) << "only class 1 is written";
    EXPECT_EQ(P.PolePara[1][1], 1.0);
    // A constant is a single class with equal lower and upper bounds. Element 5 is the value times
    // 1e-10 and keeps its sign: 2.5 gives 2.5e-10, -3 gives -3e-10.
    EXPECT_EQ(P.PolePara[1][2], c.value);
    EXPECT_EQ(P.PolePara[1][3], c.value);
    EXPECT_DOUBLE_EQ(P.PolePara[1][5], c.value * 1e-10);
    EXPECT_EQ(P.PolePara[1][6], 1.0);
    EXPECT_EQ(P.PoleHist[1][1], 1.0);
    EXPECT_EQ(P.PoleProm[1][2], TextCis(378));
    EXPECT_EQ(P.PoleProm[1][9], u"-1"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(6, 1), u"1"_s);
    EXPECT_TRUE(Form16->Edit1->Text().isEmpty());
}

// "4E1x" is read up to the x, so 4E1 stores 40. The name of each case becomes part of the test
// name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Constant, ConstantEntry,
    ::testing::Values(ConstantCase{"Positive", "2.5", true, 2.5, false},
                      ConstantCase{"Negative", "-3", true, -3, false},
                      ConstantCase{"ReadAsFarAsANumber", "4E1x", true, 40, false},
                      ConstantCase{"Zero", "0", false, 0, true},
                      ConstantCase{"Empty", "", false, 0, true},
                      // Converts to 0 without being "0": nothing stored, nothing said.
                      ConstantCase{"ZeroInAnotherSpelling", "0.0", false, 0, false},
                      ConstantCase{"NoNumberAtAll", "-", false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConstantKeys, NumberCharactersPassAndOthersBeep)
{
    // A null `inserted` means the key is swallowed. Enter (13) is swallowed without a beep, while
    // refused characters also beep.
    struct Key {
        QChar typed;
        QChar inserted;
        bool beep;
    } const keys[] = {{u'7', u'7', false}, {u'-', u'-', false}, {u'.', u'.', false}, {u',', u'.', false},
                      {u'e', u'E', false}, {u'E', u'E', false}, {QChar(8), QChar(8), false},
                      {QChar(13), QChar(), false}, {u'a', QChar(), true}, {u'+', QChar(), true},
                      {u' ', QChar(), true}};
    for (const Key& k : keys) {
        // Reset for every key, so a beep from one key cannot carry over to the next.
        bool beep = false;
        EXPECT_EQ(FilterConstantKey(k.typed, beep), k.inserted) << int(k.typed.unicode());
        EXPECT_EQ(beep, k.beep) << int(k.typed.unicode());
    }
}

TEST_F(CombinationWindowsTest, EnterClosesTheConstantWindowAndStores)
{
    Form1->StrGrProm->SetCells(1, 1, u"q"_s);
    Form16->Show();
    Form16->Edit1->SetText(u"2.5"_s);
    // Stops the test here if no handler is wired, since the next step calls it directly.
    ASSERT_TRUE(Form16->Edit1->OnKeyDown);
    TKey enter = 13;
    Form16->Edit1->OnKeyDown(Form16->Edit1, enter, 0);
    EXPECT_FALSE(Form16->Visible());
    EXPECT_EQ(Project().PolePara[1][2], 2.5);
}

TEST_F(CombinationWindowsTest, ConstantOfAReliabilityFunctionVariable)
{
    ProjectData& P = Project();
    // These flags and row 2 send the constant to the FS tables. The close handler is called
    // directly, without showing the window, and must clear OpenFS2 and VyslHistFS.
    P.OpenFS2 = true;
    P.AktRowFS = 2;
    P.BolKonst = true;
    P.VyslHistFS = true;
    Form16->Edit1->SetText(u"7"_s);
    Form16Close();
    EXPECT_EQ(P.PoleParaFS[2][2], 7.0);
    EXPECT_EQ(P.PoleHistFS[2][1], 1.0);
    EXPECT_EQ(P.PolePara[1][1], 0.0) << "the variable table is untouched";
    EXPECT_FALSE(P.OpenFS2);
    EXPECT_FALSE(P.VyslHistFS);
}

}  // namespace

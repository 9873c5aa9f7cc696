/*
 * Checks the conversion between Unicode strings and a single-byte Central European code page whose
 * byte values are those of Windows-1250. Round trips show that nothing is lost, and a table of
 * known bytes shows that the mapping is the right one, which a round trip alone could not prove.
 */
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

namespace {

const QString kCzechSlovakLetters =
    QStringLiteral("áäčďéěíĺľňóôŕřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽ");

TEST(CodePage, CzechAndSlovakLettersRoundTrip)
{
    const QByteArray bytes = CodePage::FromUnicode(kCzechSlovakLetters);
    // Equal sizes mean one byte per letter. The check for '?' is separate because a replaced
    // letter would also take one byte.
    ASSERT_EQ(bytes.size(), kCzechSlovakLetters.size());
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(CodePage::ToUnicode(bytes), kCzechSlovakLetters);
}

TEST(CodePage, KnownBytes)
{
    struct Case {
        const char16_t character;
        unsigned char byte;
    } const cases[] = {
        {u'A', 0x41},   {u'č', 0xE8},   {u'ř', 0xF8},   {u'Ž', 0x8E},   {u'ž', 0x9E},
        {u'ů', 0xF9},   {u'ľ', 0xBE},   {u'Ľ', 0xBC},   {u'ŕ', 0xE0},   {u'ß', 0xDF},
        {u'€', 0x80},   {u'„', 0x84},   {u'“', 0x93},   {u'–', 0x96},   {u'™', 0x99},
        {u'\u00A0', 0xA0}, {u'˙', 0xFF}, {u'°', 0xB0},   {u'§', 0xA7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(static_cast<unsigned char>(CodePage::FromUnicodeChar(QChar(c.character))), c.byte);
        EXPECT_EQ(CodePage::ToUnicodeChar(c.byte), QChar(c.character));
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // The array includes the zero byte, so the conversion must go by the length and not stop at a
    // terminator.
    const QString text = CodePage::ToUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(CodePage::FromUnicode(text), all);
    // The bytes the code page leaves undefined keep their control character.
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(text.at(0x98), QChar(0x0098));
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(CodePage::FromUnicodeChar(QChar(u'漢')), '?');
    EXPECT_EQ(CodePage::FromUnicodeChar(QChar(u'à')), '?');  // 0xE0 is ŕ here
    EXPECT_EQ(CodePage::FromUnicodeChar(QChar(0x0080)), '?');  // the byte 0x80 is the euro sign
    // IsMappable tells beforehand whether a character would turn into a question mark.
    EXPECT_FALSE(CodePage::IsMappable(QChar(u'ø')));
    EXPECT_TRUE(CodePage::IsMappable(QChar(u'ő')));
    // A character outside the basic plane is one question mark, not two.
    EXPECT_EQ(CodePage::FromUnicode(QStringLiteral("a漢\U0001F600b")), QByteArray("a??b"));
}

}  // namespace

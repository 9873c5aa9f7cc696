// The per-user settings store: keys, typed values, read-only access and failures.
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
class Registry : public ::testing::Test {
protected:
    testsupport::TempHome home;
    // The store's file name is process-wide, so each test points it at a file in its own temporary
    // home. TearDown clears it while that folder still exists, because the fixture's members are
    // destroyed only afterwards.
    void SetUp() override { SetRegistryFileName(home.file(QStringLiteral("cfg/Registry.ini"))); }
    void TearDown() override { SetRegistryFileName(QString()); }
};
const QString kKey = QStringLiteral("SOFTWARE\\Maker\\Product\\Editor");
}  // namespace

TEST_F(Registry, ValuesKeepTheirKind)
{
    TRegistry w;
    ASSERT_TRUE(w.OpenKey(kKey, true));
    // The text looks like a typed number on purpose: it must come back as a string, so the kind
    // may not be guessed from the content.
    w.WriteString(QStringLiteral("Name"), QStringLiteral("dword:not a number"));
    w.WriteInteger(QStringLiteral("Count"), -5);
    w.WriteBool(QStringLiteral("On"), true);
    w.CloseKey();

    TRegistry r;
    ASSERT_TRUE(r.OpenKeyReadOnly(kKey));
    EXPECT_EQ(r.ReadString(QStringLiteral("Name")), QStringLiteral("dword:not a number"));
    EXPECT_EQ(r.ReadInteger(QStringLiteral("Count")), -5);
    EXPECT_TRUE(r.ReadBool(QStringLiteral("On")));
    // Asking for the wrong kind throws instead of converting, and so does a name that was never
    // written.
    EXPECT_THROW(r.ReadInteger(QStringLiteral("Name")), ERegistryException);
    EXPECT_THROW(r.ReadString(QStringLiteral("Count")), ERegistryException);
    EXPECT_THROW(r.ReadString(QStringLiteral("Missing")), ERegistryException);
    // Names come back in the order they were written; sorted, Count would be first.
    EXPECT_EQ(r.GetValueNames(), QStringList({"Name", "Count", "On"}));
}

TEST_F(Registry, KeysAreFoundByPathWhateverTheSpelling)
{
    TRegistry w;
    ASSERT_TRUE(w.OpenKey(kKey, true));
    w.WriteInteger(QStringLiteral("Left"), 10);
    TRegistry r;
    // Case and the outer backslashes do not matter. The writer still has its key open, so its
    // value is visible to others before CloseKey.
    EXPECT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\software\\maker\\product\\editor\\")));
    EXPECT_TRUE(r.ValueExists(QStringLiteral("left")));
    EXPECT_FALSE(r.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Nobody")));
    // Left exists under the key opened before, so this also shows that a failed open does not
    // leave the earlier key current.
    EXPECT_FALSE(r.ValueExists(QStringLiteral("Left")));
}

TEST_F(Registry, ReadOnlyKeysAreNotWritten)
{
    {
        TRegistry w;
        ASSERT_TRUE(w.OpenKey(kKey, true));
        w.WriteInteger(QStringLiteral("Width"), 400);
    }
    TRegistry r;
    ASSERT_TRUE(r.OpenKeyReadOnly(kKey));
    EXPECT_THROW(r.WriteInteger(QStringLiteral("Width"), 1), ERegistryException);
    // A refused write throws, but a refused delete only returns false; the value read next proves
    // neither took effect.
    EXPECT_FALSE(r.DeleteValue(QStringLiteral("Width")));
    EXPECT_EQ(r.ReadInteger(QStringLiteral("Width")), 400);
    TRegistry closed;
    EXPECT_THROW(closed.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);
}

TEST_F(Registry, TheFileLivesUnderTheUsersConfigurationFolder)
{
    SetRegistryFileName(QString());
    EXPECT_TRUE(RegistryFileName().endsWith(QStringLiteral("/Ormeta/Registry.ini")));
}

TEST_F(Registry, DeletingValuesAndKeys)
{
    TRegistry w;
    ASSERT_TRUE(w.OpenKey(kKey, true));
    w.WriteInteger(QStringLiteral("A"), 1);
    w.WriteInteger(QStringLiteral("B"), 2);
    EXPECT_TRUE(w.DeleteValue(QStringLiteral("A")));
    EXPECT_FALSE(w.ValueExists(QStringLiteral("A")));
    EXPECT_TRUE(w.KeyExists(kKey));
    // The key goes although B is still in it and the same object has it open.
    EXPECT_TRUE(w.DeleteKey(kKey));
    EXPECT_FALSE(w.KeyExists(kKey));
}

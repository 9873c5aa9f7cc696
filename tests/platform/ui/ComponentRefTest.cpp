// References to components that must not outlive them.
#include "platform/ui/ComponentRef.h"

#include "platform/ui/Grid.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ComponentRef, TurnsNullWithItsComponentAndFollowsCopiesAndReassignment)
{
    auto a = std::make_unique<TStringGrid>(nullptr);
    auto b = std::make_unique<TStringGrid>(nullptr);
    TComponentRef<TStringGrid> ref = a.get();
    TComponentRef<TStringGrid> copy = ref;
    EXPECT_EQ(ref.get(), a.get());
    EXPECT_EQ(copy.get(), a.get());

    ref = b.get();  // the old component is no longer watched by this one
    a.reset();
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(ref.get(), b.get());

    b.reset();
    EXPECT_FALSE(ref);
}

TEST(ComponentRef, AReferenceThatGoesFirstLeavesTheComponentWhole)
{
    TStringGrid grid(nullptr);
    {
        TComponentRef<TStringGrid> ref = &grid;
        EXPECT_TRUE(ref);
    }
    // Destroying the grid now tells nobody: no watcher is left dangling.
}

TEST(WhenDestroyed, RunsOnceWhenTheComponentGoes)
{
    int runs = 0;
    auto grid = std::make_unique<TStringGrid>(nullptr);
    WhenDestroyed(grid.get(), [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    grid.reset();
    EXPECT_EQ(runs, 1);
}

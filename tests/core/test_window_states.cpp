// The windows' own states: one reset returns every one of them to its first value.
#include "core/WindowStates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Freed {
    explicit Freed(int& count) : count(count) {}
    ~Freed() { ++count; }
    int& count;
};

struct ListingWindow {
    int row = 3;
    std::string file = "none";
    std::unique_ptr<Freed> series;
};

struct OtherWindow {
    int row = 0;
};

TEST(WindowStates, OneResetReturnsEveryStateToItsFirstValueInPlace)
{
    int freed = 0;
    ListingWindow& listing = WindowState<ListingWindow>();
    OtherWindow& other = WindowState<OtherWindow>();
    EXPECT_EQ(listing.row, 3) << "made with its first value";
    listing.row = 7;
    listing.file = "a.dis";
    listing.series = std::make_unique<Freed>(freed);
    other.row = 5;
    EXPECT_EQ(WindowState<OtherWindow>().row, 5);
    EXPECT_EQ(listing.row, 7) << "each window type has a state of its own";

    ResetWindowStates();
    EXPECT_EQ(freed, 1) << "what the state held is freed";
    // A name bound to a part of a state (a reference at file scope) stays valid.
    EXPECT_EQ(&WindowState<ListingWindow>(), &listing);
    EXPECT_EQ(listing.row, 3);
    EXPECT_EQ(listing.file, "none");
    EXPECT_FALSE(listing.series);
    EXPECT_EQ(other.row, 0);
}

}  // namespace

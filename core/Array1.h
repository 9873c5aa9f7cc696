// Fixed-size tables indexed the way the program's data model counts them: from 1 (or
// from a stated lower bound), never past their declared size. Out-of-range access throws
// instead of corrupting a neighbouring table.
#pragma once
#include <array>
#include <cstddef>

namespace tables_detail {
[[noreturn]] void ThrowIndexOutOfRange(int index, int low, int high);
}

template <class T, int Lo, int Hi>
class ArrayRange {
    static_assert(Hi >= Lo, "empty table");

public:
    using value_type = T;
    static constexpr int Low = Lo;
    static constexpr int High = Hi;
    static constexpr int Count = Hi - Lo + 1;

    T& operator[](int i)
    {
        check(i);
        return a_[std::size_t(i - Lo)];
    }
    const T& operator[](int i) const
    {
        check(i);
        return a_[std::size_t(i - Lo)];
    }

    // Raw access for hot loops: data()[0] is element Lo.
    T* data() { return a_.data(); }
    const T* data() const { return a_.data(); }
    static constexpr int size() { return Count; }

    auto begin() { return a_.begin(); }
    auto end() { return a_.end(); }
    auto begin() const { return a_.begin(); }
    auto end() const { return a_.end(); }

    // Every leaf element back to zero / empty, nested tables included, without building
    // a temporary of the whole table (some tables are megabytes).
    void clear()
    {
        for (T& e : a_) {
            if constexpr (requires { T::Count; })
                e.clear();  // a nested table
            else
                e = T{};
        }
    }

    void fill(const T& v) { a_.fill(v); }

    friend bool operator==(const ArrayRange&, const ArrayRange&) = default;

private:
    static void check(int i)
    {
        if (i < Lo || i > Hi) [[unlikely]]
            tables_detail::ThrowIndexOutOfRange(i, Lo, Hi);
    }
    std::array<T, Count> a_{};
};

// The common case: elements 1..N.
template <class T, int N>
using Array1 = ArrayRange<T, 1, N>;

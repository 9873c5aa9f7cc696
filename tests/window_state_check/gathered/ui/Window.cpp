// What may stay: constants, functions, types, and names for parts of a gathered state.
#include "core/WindowStates.h"

#include <QString>
#include <functional>

namespace {

constexpr int kRows = 3;
const QString kKey = QStringLiteral("Window.Key");
const char* const kNames[] = {"a", "b"};

struct WindowRows {
    int row = 0;
    std::function<void()> redraw;
};
// The reference holds no state of its own: reading or assigning row works on the gathered
// WindowRows, so WindowState must hand back an lvalue that outlives it.
int& row = WindowState<WindowRows>().row;

static int Twice(int x) { return 2 * x; }
inline int Thrice(int x) { return 3 * x; }
static inline int Half(int x) { return x / 2; }
inline constexpr int kColumns = 4;
constinit const int kFirst = 1;
int One() { static constexpr int one = 1; return one; }

void Declared(int a,
              int b = kRows);

}  // namespace

struct Counter {
    static int Make(int start);
    int value = 0;
};

int Rows()
{
    static const QString caption = QStringLiteral("Rows");
    static constexpr int limit = 10;
    // The result follows the shared row: with row at 3 it is 6 + 10 + 4 = 20, the 4 being the
    // length of "Rows".
    int local = Twice(row);
    return local + limit + int(caption.size());
}

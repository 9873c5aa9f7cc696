// Widening a result histogram on the spot, when a value falls outside it. A model's result
// grows by whole classes of its width, up to 1024; a group's result and the reliability
// function's keep their class count, and the bound on the value's side moves to the value.
#pragma once
#include "core/ProjectData.h"

#include <QString>

// A model's result of n classes (class 1 at `first`, width `width`) that value class
// `index` (below 1 or above n) fell outside of: class count, lower value, upper end
// (one width past the last class) and the class the value goes into.
struct ClassWidening {
    int count = 0;
    double lower = 0;
    double upperEnd = 0;
    int index = 1;
};
ClassWidening WidenByClasses(int index, int n, double first, double width);

// A result of n classes with parameters `para` that `value` (class `index`, below 1 or above
// n) fell outside of, widened keeping its class count: the journal line of `routine`, the
// twins `before`/`paramsBefore` := the present state, and, when n > 1, the re-division
// redivide(lower, upper) onto n classes whose first and last class values are the new
// bounds. Returns the class the value goes into. `journal` false: no journal line (a
// worker thread of the RUN).
template <class Tables, class Params, class Redivide>
int WidenKeepingCount(const QString& routine, double value, int index, int n, const tPolePP& para,
                      const Tables& classes, Tables& before, const Params& params, Params& paramsBefore,
                      Redivide redivide, bool journal = true);

// The journal line of a value outside its result.
void JournalOutside(const QString& routine, double value, const tPolePP& para);

template <class Tables, class Params, class Redivide>
int WidenKeepingCount(const QString& routine, double value, int index, int n, const tPolePP& para,
                      const Tables& classes, Tables& before, const Params& params, Params& paramsBefore,
                      Redivide redivide, bool journal)
{
    if (journal)
        JournalOutside(routine, value, para);
    double lower = para[2];
    double upper = para[3];
    if (index < 1) {
        index = 1;
        lower = value;
    } else {
        index = n > 1 ? n : 1;
        upper = value;
    }
    before = classes;
    paramsBefore = params;
    if (n > 1)
        redivide(lower, upper);
    return index;
}

// One parametric distribution type as one row: its names, the parameter box, the density
// and what the generation does with it. Adding a type is adding a row to the table in
// ParamTypes.cpp and a number to paramdist::Type.
#pragma once

namespace paramdist {

struct Density;
struct Range;
class Generation;

struct Distribution {
    int catalogueText;              // the name in both languages, 0: the fixed names below
    const char16_t* windowName;     // the item of the parametric window's type list
    const char16_t* fitName;        // the list text and the raw-data fitting's name
    const char16_t* captionSuffix;  // after catalogue text 401 in the parameter box
    const char16_t* labels[4];      // the labels of parameter slots 1..4
    unsigned visibleSlots;          // bit k-1: the edit of slot k is shown
    unsigned positiveSlots;         // bit k-1: slot k must be positive
    // The range is given by the parameters a < b: no Eps, default texts 0, 20, 5, and
    // the raw-data fitting does not try the type.
    bool spanByParams;
    // Whether the Eps edit is shown for slot 1 and 2 values (null: always).
    bool (*epsShown)(double p1, double p2);

    // Derives the density's constants from the parameters (null: none).
    void (*prepare)(Density& f);
    // The density at x.
    long double (*density)(const Density& f, long double x);

    // Conditions on the parameters beyond their signs (null: none), and on the derived
    // constants (null: none); false refuses the type.
    bool (*checkParams)(Generation& g);
    bool (*checkConstants)(Generation& g);
    // Estimates the parameters from the raw data's statistics (null: the type cannot
    // represent measured data).
    bool (*estimate)(Generation& g);
    // Sets the search step and finds the x range into r; `kept` tells that the range the
    // prologue set (or the parameters) stays as it is.
    bool (*range)(Generation& g, Range& r, bool& kept);
    // Checks or corrects the range once it is known (null: none).
    bool (*afterRange)(Generation& g, bool kept);
};

// The row of a type; nullptr outside 0..TypeCount-1.
const Distribution* DistributionOf(int type);

}  // namespace paramdist

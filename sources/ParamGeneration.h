// The state of one generation, shared by the generation's steps (VypParaRoz.cpp) and the
// types' own steps in the distribution table (ParamTypes.cpp).
#pragma once
#include "sources/ParamDensity.h"
#include "sources/ParamRequest.h"

#include <array>

struct ProjectData;

namespace paramdist {

class Generation {
public:
    explicit Generation(const GenerationRequest& q);
    GenerationResult Run();

    // Refuses the type: no histogram. The message (error box, catalogue title 3 unless
    // told otherwise) is shown only in window mode.
    bool Refuse(const QString& text = {}, int focus = 0, int type = 1 /* mtError */,
                int title = 3);
    // Refuses the type with a message shown whenever the fitting is not running, the
    // window hidden or not; the focus stays where it is.
    bool RefuseUnlessFitting(const QString& text, int type = 1 /* mtError */);
    // Takes a search's result into the range; false once the generation has failed.
    bool Apply(SearchEnd end, const Range& r);
    // Widens the fitted range to the raw data's where the mode lies in the lower half.
    void OpravMinMax();

    const GenerationRequest& q;
    ProjectData& P;
    GenerationResult res;
    Density f;
    std::array<long double, 4> p{};  // the generation's copies of the parameters
    long double krok = 0.1L;          // the search step
    double minRaw = 0;                // sampling starts at minRaw once minRawSet
    bool minRawSet = false;
    long double m = 0, s = 0, g = 0;  // raw mean, deviation, skewness (fitting)

private:
    void Message(const QString& text, int focus, int type, int title);
    // Parses the four texts; for k = 1 or 2 checks that slot k is positive.
    bool TestNa0(int k);
    bool ChecksAndRange();
    void Sample();

    std::array<double, 4> parsed_{};  // the parameters as the texts read
    bool failed_ = false;
};

}  // namespace paramdist

// The generation in its fitting mode: parameters estimated from the data's statistics,
// the types that cannot represent measured data refused silently, the closeness range.
#include "core/ProjectData.h"
#include "platform/ui/Dialogs.h"
#include "sources/ParamTypes.h"
#include "sources/VypParaRoz.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;
// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_param_fitting {
using namespace paramdist;

namespace {

class Fitting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        dialogs.defaultMessageAnswer = 1;
        guard = std::make_unique<Dialogs::ResponderGuard>(&dialogs);
    }

    // Data with mean 10, deviation 2, skewness 0.5 on [4, 17], median and mode 9.8.
    GenerationRequest Request(int type) const
    {
        GenerationRequest q;
        q.type = type;
        q.nx2 = 64;
        q.windowMode = false;
        q.fitting = true;
        q.texts = {u"10"_s, u"1"_s, u"1.1"_s, u"1.9"_s};
        q.meanText = u"10"_s;
        q.sigmaText = u"2"_s;
        q.skewText = u"0.5"_s;
        q.minPD = 4;
        q.maxPD = 17;
        q.medPD = 9.8;
        q.modePD = 9.8;
        q.kWeib = 2;
        q.rawMin = 3.9;
        q.rawMax = 17.1;
        return q;
    }

    Dialogs::ScriptedResponder dialogs;
    std::unique_ptr<Dialogs::ResponderGuard> guard;
};

TEST_F(Fitting, TypesThatCannotRepresentDataAreRefusedSilently)
{
    for (int t : {tCauchy, tLevy, tPareto, tUniform, tTriangular}) {
        const GenerationResult r = Generate(Request(t));
        EXPECT_FALSE(r.ok) << t;
        EXPECT_FALSE(Project().VarExit) << t;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Fitting, GumbelSideFollowsTheMedian)
{
    // Median 9.8 lies below the middle of [4, 17] (10.5): Gumbel I fits, Gumbel II not.
    EXPECT_TRUE(Generate(Request(tGumbelI)).ok);
    EXPECT_FALSE(Generate(Request(tGumbelII)).ok);
    GenerationRequest q = Request(tGumbelI);
    q.medPD = 12;
    EXPECT_FALSE(Generate(q).ok);
    q.type = tGumbelII;
    EXPECT_TRUE(Generate(q).ok);
}

TEST_F(Fitting, EstimatedParametersAreWrittenWithFiveDecimals)
{
    GenerationResult r = Generate(Request(tWeibull));
    ASSERT_TRUE(r.ok);
    // lambda = m / Gamma(1 + 1/k) = 10 / 0.886226925452758 (python3 math.gamma(1.5)).
    EXPECT_EQ(r.texts[0], u"2.00000"_s);
    EXPECT_EQ(r.texts[1], u"11.28379"_s);
    EXPECT_EQ(*r.chartTitle, u"k=2.00000, Lambda=11.28379)"_s);

    r = Generate(Request(tNormal));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.texts[0], u"10"_s);  // the statistics grid's texts as shown
    EXPECT_EQ(*r.chartTitle, u"Mi=10,Sigma=2)"_s);

    // The general beta takes the data's range as its interval.
    r = Generate(Request(tBetaGeneral));
    EXPECT_EQ(r.texts[2], u"4.00000"_s);
    EXPECT_EQ(r.texts[3], u"17.00000"_s);
    EXPECT_TRUE(r.ok);
    EXPECT_GE(Project().MinX2, 4.0);
    EXPECT_LE(Project().MaxX2, 17.0);

    // The Laplace names its own parameters in the chart title.
    r = Generate(Request(tLaplace));
    ASSERT_TRUE(r.chartTitle.has_value());
    EXPECT_TRUE(r.chartTitle->startsWith(u"Mi=10,b="_s));
}

TEST_F(Fitting, ClosenessModeUsesTheRawDataBounds)
{
    GenerationRequest q = Request(tRayleigh);
    q.closeness = true;
    ASSERT_TRUE(Generate(q).ok);
    EXPECT_DOUBLE_EQ(Project().MinX2, 3.9);
    EXPECT_DOUBLE_EQ(Project().MaxX2, 17.1);
    double sum = 0;
    for (int i = 1; i <= 64; ++i)
        sum += Project().PoleA2[i];
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // The raised cosine keeps its own fixed range.
    q.type = tRaisedCosine;
    ASSERT_TRUE(Generate(q).ok);
    EXPECT_NEAR(Project().MaxX2 - Project().MinX2, 2 * std::sqrt(4 / 0.1306909660486577904638), 1e-4);
}

TEST_F(Fitting, StudentNeedsMoreThanUnitVariance)
{
    GenerationRequest q = Request(tStudent);
    q.sigmaText = u"0.9"_s;  // n = 2s²/(s² - 1) < 0
    EXPECT_FALSE(Generate(q).ok);
    q.sigmaText = u"2"_s;    // n = 8/3
    EXPECT_TRUE(Generate(q).ok);
}

}  // namespace

}  // namespace test_param_fitting

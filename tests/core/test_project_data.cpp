// The data model: table bounds, 1-based access and the reset to the start state.
#include "core/ProjectData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Each table takes its declared size as its last index, so a cell such as PoleHist[11][1024] must
// hold a value like the others.
TEST(ProjectTables, IndexesRunFromOneToTheDeclaredSize)
{
    ResetProjectData();
    ProjectData& P = Project();
    // The last row/class of each family is usable: the reserved slots.
    P.PoleHist[11][1024] = 0.25;          // reliability-function slot, last class
    P.PoleModel[31][2] = "x+y";           // formula row after 30 models
    P.PoleOpt[11][257] = 3;               // count of calculations
    P.PolePromSuma[11][17][8] = "note";   // last summation input of the slot row
    P.TypStr[0] = "Normal";               // type tables start at 0
    P.TypStr[23] = "LogNormal_3P";
    EXPECT_EQ(P.PoleHist[11][1024], 0.25);
    // data() hands out the bare storage, so class 1024 sits at offset 1023; code that mixes the
    // two forms has to subtract 1.
    EXPECT_EQ(P.PoleHist[11].data()[1023], 0.25);  // raw access is 0-based
    EXPECT_EQ(P.PoleModel[31][2], "x+y");
}

TEST(ProjectTables, IndexOutsideATableThrowsInsteadOfTouchingItsNeighbour)
{
    ProjectData& P = Project();
    struct Case {
        const char* what;
        std::function<void()> access;
    };
    // The accesses are wrapped in lambdas so that each throw happens inside EXPECT_THROW and not
    // while this array is built. They step just past one end of a table: classes run 1 to 1024, so
    // 0 and 1025 are tried, while TypStr runs 0 to 23, so -1 and 24 are.
    const Case cases[] = {
        {"class 0", [&] { (void)P.PoleHist[1][0]; }},
        {"class 1025", [&] { (void)P.PoleHist[1][1025]; }},
        {"row 12", [&] { (void)P.PolePara[12][1]; }},
        {"param 8", [&] { (void)P.PolePara[1][8]; }},
        {"model row 32", [&] { (void)P.PoleModel[32][1]; }},
        {"evaluator 63", [&] { (void)P.PoleE[63]; }},
        {"type -1", [&] { (void)P.TypStr[-1]; }},
        {"type 24", [&] { (void)P.TypStr[24]; }},
        {"recent 31", [&] { (void)P.PoleReOpen[31][1]; }},
    };
    for (const Case& c : cases)
        EXPECT_THROW(c.access(), std::out_of_range) << c.what;
}

TEST(ProjectTables, ResetReturnsEveryFamilyToTheStartState)
{
    ProjectData& P = Project();  // held across the reset: must stay valid
    PrvotniDataState& R = PrvotniDataVars();
    P.PoleHist[3][7] = 0.5;
    P.PoleHistZal[3][7] = 0.5;
    P.PoleParaVyslZal[31][7] = 2;
    P.PoleVyslB1Zal[11][1024] = 1;
    P.PoleProm[11][9] = "-1";
    P.PolePromZal[2][1] = "A";
    P.PolePromGrupy[11][11][10] = "g";
    P.PoleParRozGP[4][5][22] = "x";
    P.PoleInd[11][1024] = 3;
    P.PolePluMin[1][1] = 7;
    P.PoleOpt[257][1024] = 1;
    P.PoleReOpenVysl[30][5] = "7";
    P.Index2D3D[3][3] = 2;
    // Three rows by four columns make (2, 3) the last cell; after the reset the surface has no
    // rows at all.
    P.Pole3D.SetLength(3, 4);
    P.Pole3D(2, 3) = -0.5f;
    P.SkutPocSim = 1LL << 40;
    P.CelRowP = 10;
    P.BylaZmenaProjektu = true;
    P.ColorChart = clYellow;
    P.MyNazevDLL = "/x/libm.so";
    // The pointer aims at a member of the same object, so the reset has to null it as well as
    // empty the text.
    P.NazevDLL = &P.MyNazevDLL;
    // These working variables live in a separate object, yet the one ResetProjectData call must
    // clear them too.
    R.PoleSetr[MaxDat] = 9;
    R.Mi = 4;

    ResetProjectData();

    EXPECT_EQ(&P, &Project());
    EXPECT_EQ(P.PoleHist[3][7], 0.0);
    EXPECT_EQ(P.PoleHistZal[3][7], 0.0);
    EXPECT_EQ(P.PoleParaVyslZal[31][7], 0.0);
    EXPECT_EQ(P.PoleVyslB1Zal[11][1024], 0.0);
    EXPECT_TRUE(P.PoleProm[11][9].isEmpty());
    EXPECT_TRUE(P.PolePromZal[2][1].isEmpty());
    EXPECT_TRUE(P.PolePromGrupy[11][11][10].isEmpty());
    EXPECT_TRUE(P.PoleParRozGP[4][5][22].isEmpty());
    EXPECT_EQ(P.PoleInd[11][1024], 0);
    EXPECT_EQ(P.PolePluMin[1][1], 0);
    EXPECT_EQ(P.PoleOpt[257][1024], 0.0);
    EXPECT_TRUE(P.PoleReOpenVysl[30][5].isEmpty());
    EXPECT_EQ(P.Index2D3D[3][3], 0);
    EXPECT_EQ(P.Pole3D.Rows(), 0);
    EXPECT_EQ(P.SkutPocSim, 0);
    EXPECT_EQ(P.CelRowP, 0);
    EXPECT_FALSE(P.BylaZmenaProjektu);
    EXPECT_EQ(P.ColorChart, 0);
    EXPECT_TRUE(P.MyNazevDLL.isEmpty());
    EXPECT_EQ(P.NazevDLL, nullptr);
    EXPECT_EQ(R.PoleSetr[MaxDat], 0.0);
    EXPECT_EQ(R.Mi, 0.0L);
}

TEST(ProjectTables, ClearEmptiesNestedTablesInPlace)
{
    ResetProjectData();
    ProjectData& P = Project();
    P.PolePromSuma[5][17][8] = "x";
    P.PoleParaGrupy[11][11][7] = 3;
    P.PolePromSuma.clear();
    P.PoleParaGrupy.clear();
    // Reading the same cell again also shows that clear() keeps the dimensions, since a shrunken
    // table would throw here.
    EXPECT_TRUE(P.PolePromSuma[5][17][8].isEmpty());
    EXPECT_EQ(P.PoleParaGrupy[11][11][7], 0.0);
}

TEST(ProjectTables, SurfaceIsSizedByItsWriterAndChecksBothIndexes)
{
    TPole3D s;
    s.SetLength(4, 3);  // N1 + 1 rows, N2 + 1 columns
    s(3, 2) = 0.125f;
    EXPECT_EQ(s(3, 2), 0.125f);
    EXPECT_EQ(s(0, 0), 0.0f);
    EXPECT_THROW(s(4, 0), std::out_of_range);
    // Each index needs its own check: in a row-by-row layout (0, 3) would be offset 3 of 12, a
    // valid cell belonging to row 1.
    EXPECT_THROW(s(0, 3), std::out_of_range);
    s.SetLength(1, 1);
    EXPECT_EQ(s(0, 0), 0.0f);
}

TEST(ProjectTables, ClassCountOfAParameterRowIsRoundedAndBounded)
{
    struct Case {
        double stored;
        int expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Negative and NaN values
    // count as 0, and the limit of 1024 must apply before the conversion to int, because 1e300
    // does not fit in one.
    const Case cases[] = {
        {0, 0}, {-3, 0}, {std::nan(""), 0}, {2.5, 2}, {3.5, 4}, {7.0000001, 7},
        {1024, 1024}, {1e300, 1024}, {5000, 1024},
    };
    for (const Case& c : cases) {
        tPolePP p;
        p[1] = c.stored;
        EXPECT_EQ(PocetTrid(p), c.expected) << c.stored;
    }
}

// Organisation charts and tree maps drawn whole and compared with pictures kept in
// tests/data/pictures, so that work on their drawing speed cannot change what they draw:
// boxes with soft shadows, texts of one and two lines, connectors, nested tiles. Every
// pixel must match, at the first drawing and at the next one (which meets the texts'
// measurements and the shadows' images kept from the first).
#include "chart/canvas/DuzConst.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/hierarchy/DuzTreeMapSeries.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/ChartPictures.h"
#include "support/PictureCompare.h"

#include <QImage>

#include <functional>
#include <random>

namespace org_tree_map_pictures_test {
using namespace duz;
using namespace duz::charttest;

// A random tree of N nodes: a few roots, every other node under a random earlier one of
// depth below 4; every seventh text has a second line.
template <class Add>
void RandomTree(int N, Add&& AddNode)
{
    std::mt19937 random(11);
    std::vector<int> depth, open;
    for (int i = 0; i < N; ++i) {
        int superior = -1;
        if (!open.empty() && i % 25 != 0)
            superior = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        const int d = superior < 0 ? 0 : depth[std::size_t(superior)] + 1;
        depth.push_back(d);
        if (d < 3)
            open.push_back(i);
        QString text = QStringLiteral("N%1").arg(i);
        if (i % 7 == 3)
            text += DuzLineSeparator + QStringLiteral("line two");
        AddNode(text, superior, 1.0 + std::uniform_int_distribution<int>(0, 99)(random));
    }
}

const PictureCase kPictures[] = {
    {"org_chart_nodes",
     [](TChart& C) {
         auto* s = new TOrgSeries(&C);
         s->SetParentChart(&C);
         RandomTree(45, [&](const QString& text, int superior, double) { s->Add(text, superior); });
     }},
    {"tree_map_nodes",
     [](TChart& C) {
         auto* s = new TTreeMapSeries(&C);
         s->SetParentChart(&C);
         RandomTree(120, [&](const QString& text, int superior, double value) {
             s->Add(text, superior, clDuzColor, value);
         });
     }},
};

using OrgTreeMapPictures = PictureCaseTest<ExtraSeriesTest>;

TEST_P(OrgTreeMapPictures, DrawAsBefore)
{
    const PictureCase& c = GetParam();
    c.Build(*chart);
    for (const char* drawing : {"first", "second"}) {
        const CaseDrawing drawn = DrawAndCompare([](QRgb, QRgb) { return true; });
        if (drawn.Written)
            GTEST_SKIP() << "written " << c.Name;
        const auto& compared = drawn.Compared;
        ASSERT_TRUE(compared.has_value()) << c.Name;
        EXPECT_EQ(compared->differing, 0)
            << c.Name << ", " << drawing << " drawing: first at " << compared->first.x() << "," << compared->first.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, OrgTreeMapPictures, ::testing::ValuesIn(kPictures), PictureCaseName);

}  // namespace org_tree_map_pictures_test

// Anchored controls on a window larger than designed: both sides of an axis grow, the far side alone moves.
#include "app/ui/Anchors.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace gondar;
using Edges = app::Anchors::Edges;
using app::Anchors;

namespace {

// One row of the table: the edges passed to anchor(), the growth passed to apply(), and the
// geometry that must result from kDesigned.
struct AnchorCase {
    const char* name;
    Edges edges;
    QSize extra;
    QRect expected;
};

const QRect kDesigned(10, 20, 100, 50);

// With 30 more in width and 40 in height, Right alone moves x from 10 to 40, Left with Right
// widens 100 to 130, and Bottom alone moves y from 20 to 60. Negative growth leaves the designed
// geometry.
const AnchorCase kCases[] = {
    {"TopLeftKeepsItsPlace", Anchors::Left | Anchors::Top, {30, 40}, kDesigned},
    {"NoEdgeKeepsItsPlace", {}, {30, 40}, kDesigned},
    {"RightMoves", Anchors::Right, {30, 40}, {40, 20, 100, 50}},
    {"LeftAndRightWiden", Anchors::Left | Anchors::Right, {30, 40}, {10, 20, 130, 50}},
    {"BottomMovesDown", Anchors::Bottom, {30, 40}, {10, 60, 100, 50}},
    {"TopAndBottomGrow", Anchors::Top | Anchors::Bottom, {30, 40}, {10, 20, 100, 90}},
    {"AllFourGrow", Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom, {30, 40}, {10, 20, 130, 90}},
    {"RightAndBottomMove", Anchors::Right | Anchors::Bottom, {30, 40}, {40, 60, 100, 50}},
    {"SmallerThanDesignedKeepsTheDesign",
     Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom,
     {-30, -40},
     kDesigned},
};

class AnchoredControl : public ::testing::TestWithParam<AnchorCase> {};

} // namespace

TEST_P(AnchoredControl, TakesItsShareOfTheExtraRoom) {
    QWidget parent;
    auto* control = new QWidget(&parent);
    control->setGeometry(kDesigned);
    Anchors anchors;
    anchors.anchor(control, GetParam().edges);
    anchors.apply(GetParam().extra);
    EXPECT_EQ(control->geometry(), GetParam().expected);
    // Returning exactly to the design shows that growth is counted from it and not added to the
    // last result.
    anchors.apply({}); // back to the designed size
    EXPECT_EQ(control->geometry(), kDesigned);
}

// The case name becomes part of the test name, so it must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Window, AnchoredControl, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Anchors, AnchoringAgainChangesTheEdgesAndKeepsTheDesignedPlace) {
    QWidget parent;
    auto* control = new QWidget(&parent);
    control->setGeometry(kDesigned);
    Anchors anchors;
    anchors.anchor(control, Anchors::Bottom);
    anchors.apply({30, 40});
    // The control stands at y 60 by now. Were that taken as its designed place, the next apply
    // would give 60 + 40 = 100 instead of 60.
    anchors.anchor(control, Anchors::Left | Anchors::Right | Anchors::Bottom);
    anchors.apply({30, 40});
    EXPECT_EQ(control->geometry(), QRect(10, 60, 130, 50));
}

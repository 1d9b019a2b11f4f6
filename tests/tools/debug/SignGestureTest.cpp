/*
 * Feeds drawn polylines to the gesture recogniser one point per step and checks which figures it
 * reports and in which sense. Polyline turns a list of corner angles into sampled points, and Draw
 * plays them as a press, a movement and a release. The verdict has to wait for the release,
 * because a figure with one corner too many must stay silent. An empty optional means that nothing
 * was said, while false means a figure drawn counter-clockwise.
 */
#include "tools/debug/SignGesture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr float kStroke = 300;
constexpr int32_t kSamplesPerStroke = 10;
/// The turn at each point of a five-pointed star.
constexpr float kStarTurn = 144;

/// A stroke of straight lines from the origin, each turning by the next of `turns` (degrees; positive is clockwise
/// with y up), sampled as a finger moves.
std::vector<Vector2> Polyline(const std::vector<float>& turns) {
    std::vector<Vector2> points{{500, 500}};
    float heading = 0;
    // The loop runs once more than there are turns, since n corners join n + 1 strokes: a star's
    // four turns give five strokes and 1 + 5 * 10 = 51 points.
    for (size_t stroke = 0; stroke <= turns.size(); ++stroke) {
        if (stroke > 0) heading -= turns[stroke - 1];
        const Vector2 dir(std::cos(glm::radians(heading)), std::sin(glm::radians(heading)));
        const Vector2 start = points.back();
        for (int32_t sample = 1; sample <= kSamplesPerStroke; ++sample)
            points.push_back(start + dir * (kStroke * static_cast<float>(sample) / kSamplesPerStroke));
    }
    return points;
}

class SignGestureTest : public testing::Test {
protected:
    /// Presses, moves through the points one a frame, and releases. Gives what the sign said, if anything.
    std::optional<bool> Draw(const std::vector<Vector2>& points) {
        heard.reset();
        for (const Vector2& point : points) star->Step(true, false, point);
        star->Step(false, true, points.back());
        return heard;
    }

    std::optional<bool> heard;
    // The callback writes to heard, so heard is declared first and outlives the sign.
    Ref<SignGesture> star = SignGesture::ForFigure(5, 36, [this](bool clockwise) { heard = clockwise; });
};

TEST_F(SignGestureTest, TakesItsToleranceFromTheFigure) {
    // Five strokes meet at four corners, and a point of 36 degrees means a turn of 180 - 36 = 144.
    EXPECT_EQ(star->m_HitCount, 4);
    EXPECT_FLOAT_EQ(star->m_TurnAngle, 144);
    EXPECT_FLOAT_EQ(star->m_FaultTolerantAngle, 144 * 0.32f);
    EXPECT_GT(star->m_FaultTolerantDist, 0);
}

TEST_F(SignGestureTest, RecognisesExactlyTheCornersOfTheFigure) {
    struct Case {
        const char* what;
        std::vector<float> turns;
        std::optional<bool> heard;
    };
    // The tolerance is 144 * 0.32 = 46.08 degrees, so the smallest turn accepted is 97.92; these
    // two are 98.92 and 96.92.
    const float within = kStarTurn - 0.32f * kStarTurn + 1;
    const float outside = kStarTurn - 0.32f * kStarTurn - 1;
    const std::vector<Case> cases{
        {"a star drawn clockwise", {kStarTurn, kStarTurn, kStarTurn, kStarTurn}, true},
        {"a star drawn the other way", {-kStarTurn, -kStarTurn, -kStarTurn, -kStarTurn}, false},
        {"one corner fewer", {kStarTurn, kStarTurn, kStarTurn}, std::nullopt},
        {"one corner more", {kStarTurn, kStarTurn, kStarTurn, kStarTurn, kStarTurn}, std::nullopt},
        {"a corner just within the tolerance", {kStarTurn, within, kStarTurn, kStarTurn}, true},
        {"a corner just outside it spoils the figure",
         {kStarTurn, outside, kStarTurn, kStarTurn, kStarTurn},
         std::nullopt},
        {"a corner of the other sense is passed over", {kStarTurn, -kStarTurn, kStarTurn, kStarTurn, kStarTurn}, true},
    };
    for (const Case& test : cases) EXPECT_EQ(Draw(Polyline(test.turns)), test.heard) << test.what;
}

TEST_F(SignGestureTest, AFailedFigureCountsNothingUntilTheRelease) {
    const std::vector<Vector2> points = Polyline({kStarTurn, 90, kStarTurn, kStarTurn, kStarTurn});
    for (const Vector2& point : points) star->Step(true, false, point);
    EXPECT_TRUE(star->m_BadMode) << "a right angle is no star's point";
    // The first corner did match, so a count of 0 shows that the bad corner discards the hits
    // before it too.
    EXPECT_EQ(star->m_CurHitCount, 0) << "the corners after it are not counted";
    star->Step(false, true, points.back());
    EXPECT_FALSE(heard);
    EXPECT_FALSE(star->m_BadMode);
    EXPECT_EQ(Draw(Polyline({kStarTurn, kStarTurn, kStarTurn, kStarTurn})), true) << "the next figure counts again";
}

TEST_F(SignGestureTest, MovementsBelowTheShortestDistanceAreNotCounted) {
    const float step = star->m_FaultTolerantDist;
    star->Step(true, false, {500, 500});
    star->Step(true, false, {500 + step * 0.99f, 500});
    // A short movement leaves m_PrevPos where it was, so the next distance is measured from the
    // same point.
    EXPECT_EQ(star->m_PrevPos, Vector2(500, 500));
    star->Step(true, false, {500 + step * 2, 500});
    EXPECT_EQ(star->m_PrevPos, Vector2(500 + step * 2, 500));
}

}  // namespace

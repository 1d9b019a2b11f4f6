/*
 * Plans routes across five small maps and compares the stops and the total cost. The fixture loads
 * the maps, links and transmit points as text, and the planner then fills route and distance for a
 * start and a goal. CalcPos2Pos answers whether the transmit is the better way, CalcPos2PosEx
 * gives 1 when the route uses it and 0 when it does not. The planner reads camp, level and cart
 * from the own player's NPC, so tests change those between calls.
 */
#include "base/Text.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "support/engine/SceneTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

/// Maps 1, 2 and 3 lie in a row, and 1 has a short cut to 3 through 4, which is above the player's level. Nothing
/// leads to 5. The camp's transmit point is on 2.
class RoutePlanner : public SceneTest {
protected:
    RoutePlanner() {
        Load("maplist", "TemplateId~MapLevel~MapType\n-\n1~1~field\n2~1~field\n3~1~field\n4~50~field\n5~1~field\n");
        // Each row leads from a spot on one map to a spot on another. The fly row stays on map 1
        // and carries the player from (0,1) to (90,0).
        Load("transmit",
             "Type~FromMapId~FromPosX~FromPosY~ToMapId~ToPosX~ToPosY\n"
             "trap~1~100~0~2~0~0\ntrap~2~100~0~3~0~0\ntrap~1~0~5~4~0~0\ntrap~4~0~5~3~0~0\nfly~1~0~1~1~90~0\n");
        Load("mapid_camp", "MapClass~Camp_1\nfield~5,3,2\n");
        Load("chuansongfu", "nCampId~nMapId~nX~nY\n1~2~90~0\n");
        LevelManager::Instance().currentMapId = 1;
        Player::me()->npc = me;
        me->level = 10;
    }

    // The tilde stands for a tab, since the camp table needs commas inside a field.
    static void Load(std::string_view table, std::string_view text) {
        MapManager::Instance().OnLoadConfig(table, AsBytes(Text::Replace(text, "~", "\t")));
    }

    static MapPos At(int32_t mapId, float x, float y) { return MapPos().SetValue(mapId, x, y); }

    std::vector<std::string> Stops() const {
        std::vector<std::string> stops;
        for (const MapPos& stop : route) stops.push_back(Format("{0}:{1},{2}", stop.mapId, stop.posX, stop.posY));
        return stops;
    }

    AutoPathManager& planner = AutoPathManager::Instance();
    Ref<Npc> me = New<Npc>();
    AutoPathManager::Route route;
    float distance = 0;
};

TEST_F(RoutePlanner, TakesTheCheapestLinksThatTheLevelAllows) {
    // On a single map the route is just the goal, and its cost the straight line: 3 and 4 give 5.
    EXPECT_FALSE(planner.CalcPos2Pos(At(1, 0, 0), At(1, 3, -4), route, distance));
    EXPECT_THAT(Stops(), ElementsAre("1:3,-4"));
    EXPECT_EQ(distance, 5);

    planner.CalcPos2Pos(At(1, 0, 0), At(3, 7, 0), route, distance);
    EXPECT_THAT(Stops(), ElementsAre("1:0,1", "1:100,0", "2:100,0", "3:7,0"));
    // Walk 1 to the flight, 10 for the flight, walk 10 to the trap, 300 for the trap, walk 100,
    // 300 again, walk 7: 728. Walking the first map would cost 100 instead of 21.
    EXPECT_EQ(distance, 1 + 10 + 10 + 300 + 100 + 300 + 7);

    planner.CalcPos2Pos(At(1, 0, 0), At(4, 0, 0), route, distance);
    // A link to a map above the player's level costs 20000 more but is not closed, so such a map
    // can still be a goal.
    EXPECT_EQ(distance, 5 + 20300);

    // At level 50 the short cut costs 5 + 300 + 5 + 300 + 7 = 617 and beats 728.
    me->level = 50;
    planner.CalcPos2Pos(At(1, 0, 0), At(3, 7, 0), route, distance);
    EXPECT_THAT(Stops(), ElementsAre("1:0,5", "4:0,5", "3:7,0"));
}

TEST_F(RoutePlanner, AMapWithNoWayToItHasNoRouteOfEitherKind) {
    // Neither way is longer, so the answer is that of the transmit, with no route; callers go by the route.
    for (const int32_t camp : {1, 0}) {
        me->camp = camp;
        EXPECT_TRUE(planner.CalcPos2Pos(At(1, 0, 0), At(5, 1, 1), route, distance)) << "camp " << camp;
        EXPECT_TRUE(route.IsEmpty() && std::isinf(distance));
    }
    // Camp 0 has no transmit point in the table, so only the way on foot is left.
    me->camp = 0;
    EXPECT_FALSE(planner.CalcPos2Pos(At(1, 0, 0), At(3, 7, 0), route, distance)) << "without transmit points";
    EXPECT_FALSE(route.IsEmpty());

    me->camp = 1;
    EXPECT_EQ(planner.CalcPos2PosEx(At(1, 0, 0), At(5, 1, 1), route, distance), 0);
    EXPECT_TRUE(route.IsEmpty() && std::isinf(distance));
}

TEST_F(RoutePlanner, TransmitsWhenAskedToOrWhenItIsCheaperButNeverWithACart) {
    me->camp = 1;
    MapPos goal = At(3, 7, 0);
    EXPECT_TRUE(planner.CalcPos2Pos(At(1, 0, 0), goal, route, distance));
    // From the transmit point at (90,0) on map 2: walk 10, trap 300, walk 7. The transmit itself
    // is not counted here.
    EXPECT_EQ(distance, 10 + 300 + 7);

    EXPECT_EQ(planner.CalcPos2PosEx(At(1, 0, 0), goal, route, distance), 1);
    EXPECT_THAT(Stops(), ElementsAre("3:7,0"));

    // Without this flag the costs decide, and the transmit now counts 300: 617 in all against 728
    // on foot.
    goal.TransferFirst = false;
    EXPECT_EQ(planner.CalcPos2PosEx(At(1, 0, 0), goal, route, distance), 1);
    EXPECT_THAT(Stops(), ElementsAre("2:100,0", "3:7,0"));
    EXPECT_EQ(distance, 300 + 10 + 300 + 7);

    goal.SetValue(2, 1, 0);
    // From (99,0) the way on foot costs 1 + 300 + 1 = 302, the transmit 300 + 89 = 389.
    EXPECT_EQ(planner.CalcPos2PosEx(At(1, 99, 0), goal, route, distance), 0);

    // The same kind of request gave 1 above; a cart that has been called rules the transmit out.
    me->mBiaoCheData.CallBiaoCheId = me->mBiaoCheData.BiaoCheState = 1;
    EXPECT_EQ(planner.CalcPos2PosEx(At(1, 0, 0), At(3, 7, 0), route, distance), 0);
}

TEST_F(RoutePlanner, PicksTheNearestMapOfAKind) {
    // The camp's list reads 5, 3, 2, so the choice goes by the way there and not by the order. A
    // number is returned as it is, even for a map that does not exist, and an unknown kind gives
    // 0.
    EXPECT_EQ(planner.GetMapId("field", 1), 2);
    EXPECT_EQ(planner.GetMapId("77", 1), 77);
    EXPECT_EQ(planner.GetMapId("cave", 1), 0);
}

TEST_F(RoutePlanner, OnlyCarriagesAreAtTheSamePlaceOnDifferentMaps) {
    EXPECT_FALSE(planner.IsSamePos({}, {}));
    EXPECT_TRUE(planner.IsSamePos(At(1, 0, 0), At(1, 0.4f, 0)));
    EXPECT_FALSE(planner.IsSamePos(At(1, 0, 0), At(1, 0.5f, 0)));
    const MapPos carriage = MapPos().SetValue(2, 0, 0, 0, MapPosType::emCheFu);
    EXPECT_FALSE(planner.IsSamePos(At(1, 0, 0), carriage));
    // Asking for the carriage type drops the comparison of the maps, and the equal coordinates are
    // enough.
    EXPECT_TRUE(planner.IsSamePos(At(1, 0, 0), carriage, MapPosType::emCheFu));
}

}  // namespace

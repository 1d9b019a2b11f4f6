/*
 * Feeds small text tables to the map manager and checks what it makes of complete, partial and
 * malformed rows. The tables name columns in their first line and have a row of "-" or data after
 * it; columns left out take defaults. Queries are then made by map id, map type or npc id, and
 * most have to cope with keys that aren't there. Several tables depend on the map list, which ties
 * an id to its type and info folder, so the tests load that first.
 */
#include "map/MapManager.h"

#include "base/Text.h"
#include "core/ServerTime.h"
#include "support/engine/SceneTest.h"

namespace {

using testing::ElementsAre;

class MapTables : public SceneTest {
protected:
    /// Cells are parted by '~' here.
    void Load(std::string_view table, std::string_view text) {
        // Tabs would be invisible in the literals. No cell in these tables may hold a '~' of its
        // own.
        maps.OnLoadConfig(table, AsBytes(Text::Replace(text, "~", "\t")));
    }

    MapManager& maps = MapManager::Instance();
};

TEST_F(MapTables, ReadsTheMapList) {
    // The second row for map 1 throws, but the rows before it stay loaded. Id 0 is skipped, and
    // map 3 is not reached, so its name falls back to the default.
    EXPECT_THROW(
        Load("maplist",
             "TemplateId~InfoFile~CameraLookAngle~enterAni~sameMapObj~CSTrigger~ShowTaskTypes~HideLayer~lightColor\n-\n"
             "1\n0~skipped\n"
             "2~Town~90~abc~5_3~a_(1,2,3)#b_(0,0,0)_(2,2,2)#c~3,x,5~Animal|Npc~(255,0,51)\n"
             "1\n3\n"),
        KeyError);
    EXPECT_THAT(maps.dicMapList.Keys(), ElementsAre(1, 2));
    EXPECT_EQ(maps.GetWorldNameFromID(3), "Unkwon MapName");

    // Row 1 holds nothing but its id, so these are the defaults for absent cells.
    const MapSettingInfo& bare = *maps.GetMapSettingInfo(1);
    EXPECT_EQ(bare.cameraCullDistance, 150);
    EXPECT_EQ(bare.lightColor, Color::Clear());
    EXPECT_EQ(bare.shadowDirection, Vector3(0, -1, 1));
    EXPECT_TRUE(bare.layerInfo.IsEmpty());
    EXPECT_FALSE(maps.IsShowTaskTrace(7, 1));

    const MapSettingInfo& full = *maps.GetMapSettingInfo(2);
    // The folder name is put in lower case, so "Town" can match "town" in asset paths.
    EXPECT_EQ(full.infoFileName, "town");
    EXPECT_EQ(full.fixCameraRot, Vector3(33, 90, 0));
    // "abc" is no number and gives id 0 with count -1, while "5_3" splits into id 5 and count 3.
    EXPECT_EQ(std::tuple(full.enterAniId, full.enterAniCount, full.sameMapAniId, full.sameMapAniCount),
              std::tuple(0, -1, 5, 3));
    // Three entries are parted by '#', but "c" has no position and is dropped. "a" has no scale
    // and gets 1.
    ASSERT_EQ(full.mCutScenes.Count(), 2);
    EXPECT_EQ(full.mCutScenes[0].pos, Vector3(1, 2, 3));
    EXPECT_EQ(full.mCutScenes[0].scale, Vector3(1));
    EXPECT_EQ(full.mCutScenes[1].scale, Vector3(2));
    // The unreadable "x" is left out and its neighbours are kept.
    EXPECT_THAT(full.showTaskTypes, ElementsAre(3, 5));
    EXPECT_THAT(full.layerInfo, ElementsAre(23, 9));
    // 255, 0, 51 is FF, 00, 33 in hex, and the alpha not given becomes FF.
    EXPECT_EQ(full.lightColor.ToRgba(), 0xFF0033FFu);
}

TEST_F(MapTables, RulesFollowTheMapsType) {
    Load("maplist", "TemplateId~MapType\n-\n1~cave\n2~field\n");
    // The type cave has two rows; its mission flag, jump ban and forbidden items stand in the
    // second. The type field has none, which forbids jumping there but no item.
    Load("forbiddenitem_mapstate",
         "MapType~CanCallIn~ForbitJump~IsMissionMap~ForbiddenUse\n-\ncave~1~0~0\ncave~~1~1~rope|kite\n");
    EXPECT_TRUE(maps.IsDngMap(1));
    EXPECT_FALSE(maps.IsDngMap(2) || maps.IsDngMap(9));
    EXPECT_FALSE(maps.CheckCanCallIn("cave") || maps.CheckCanJump("cave") || maps.CheckCanJump("field"));
    EXPECT_TRUE(maps.CheckCanBattleFirst("cave"));
    EXPECT_FALSE(maps.ItemCallUseAtMap("kite", "cave"));
    EXPECT_TRUE(maps.ItemCallUseAtMap("potion", "cave") && maps.ItemCallUseAtMap("kite", "field"));
}

TEST_F(MapTables, NumbersLinksAndListsCamps) {
    Load("transmit", "Type~FromMapId~FromPosX~FromPosY~ToMapId~ToPosX\ntrap~1~10~20~2~5\nboat~1\nchefu~2\nfly~1\n");
    const MapManager::Links& links = *maps.GetMapTrans(1);
    // Three rows start from map 1, but only two become links. Their keys are 1 and 3, so keys can
    // have gaps within a map and must not be used as positions in a list.
    EXPECT_THAT(links.Keys(), ElementsAre(1, 3));
    EXPECT_EQ(links[1].fromPos.ToString(), "serverId:0 areaMask:0 mapId:1 posX:10 posY:20 MapPosType:emTrap");
    EXPECT_EQ(links[1].toPos.ToString(), "serverId:0 areaMask:0 mapId:2 posX:5 posY:0 MapPosType:emNone");
    // Asking again gives the same object, not a new copy.
    EXPECT_EQ(&links, &*maps.GetMapTrans(1));
    EXPECT_FALSE(maps.GetMapTrans(3));
    EXPECT_TRUE(MapPos::IsNullOrEmpty(MapPos()));
    // A place set to zeros is not empty: being set is kept apart from the values.
    EXPECT_FALSE(MapPos::IsNullOrEmpty(MapPos().SetValue(0, 0, 0)));

    Load("mapid_camp", "MapClass~Camp_1\ncity~;4,5;\ncity~6\n");
    // Both city rows add to one list, and the empty pieces around ';' are ignored. A camp without
    // a column gives an empty list, but camp 11 or an unknown class gives none at all.
    EXPECT_THAT(*maps.GetCampMap("city", 1), ElementsAre(4, 5, 6));
    EXPECT_TRUE(maps.GetCampMap("city", 4)->IsEmpty());
    EXPECT_FALSE(maps.GetCampMap("city", 11) || maps.GetCampMap("port", 1));
}

TEST_F(MapTables, AToolbarOptionShowsByTheTimeOfDay) {
    Load("maplist", "TemplateId~MapType\n-\n1~cave\n");
    Load("map_toolbar",
         "MapType~option2~showtimeBegin2~showtimeEnd2~option3~showtimeBegin3~showtimeEnd3\n-\n"
         "cave~race~10:30~12:15~shop~10:30~late\n");
    const List<MapToolbar::Option>& options = maps.GetMapToolbar(1)->options;
    ASSERT_EQ(options.Count(), 2);
    // Both ends belong to the span, to the minute. 11:20 guards against comparing hours and
    // minutes separately, since 20 is less than the 30 of 10:30. The other option ends at "late",
    // which is no time, so it shows throughout.
    for (const auto& [hour, minute, isShown] :
         {std::tuple(10, 29, false), {10, 30, true}, {11, 20, true}, {12, 15, true}, {12, 16, false}}) {
        // The zone's offset is taken off so that the clock reads the wanted hour in whatever zone
        // the test runs.
        ServerTime::Init(DateTime(2024, 1, 1, hour, minute).UnixSeconds() - Time::ZoneOffsetSeconds());
        EXPECT_EQ(options[0].IsShowTime(), isShown) << hour << ':' << minute;
        EXPECT_TRUE(options[1].IsShowTime());
    }
}

TEST_F(MapTables, FindsNpcs) {
    Load("maplist", "TemplateId~InfoFile\n-\n1~Town\n");
    // The row with id -3 is to be ignored, as is other.txt, which would otherwise double the count
    // of npc 7. An info file with just a header still makes its folder known.
    const Bytes town = ToBytes("Id\tPosX\tPosY\tName\n-3\t1\t1\n7\t1280\t1280\tsmith\n7\t2560\t0\n");
    maps.LoadMapInfo({{"map_info/town/sinfo.txt", town},
                      {"map_info/town/other.txt", town},
                      {"map_info/moor/sinfo.txt", ToBytes("Id\n")}});

    EXPECT_EQ(maps.GetNpcsPos(1, 7).Count(), 2);
    EXPECT_TRUE(maps.GetNpcsPos(1, -3).IsEmpty());
    EXPECT_EQ(maps.GetNpcPos(1, 7).name, "smith");
    EXPECT_EQ(maps.GetNearestNpcPos(1, 7, 19, 1).posX, 20);
    // Places 10, 10 and 20, 0 are equally far from 15, 5, and the first in the table wins.
    EXPECT_EQ(maps.GetNearestNpcPos(1, 7, 15, 5).posX, 10);
    EXPECT_EQ(maps.GetNearestNpcPos(9, 7, 15, 5).posX, 0);
    // The place at 20, 0 is exactly 3 away, and the radius doesn't include its edge. What is found
    // keeps the table's units, 2560, whereas the nearest place above is in world steps.
    EXPECT_TRUE(maps.GetInRegonNpcPos(1, 7, 20, 3, 3).IsEmpty());
    EXPECT_EQ(maps.GetInRegonNpcPos(1, 7, 20, 3, 3.1f).First().posX, 2560);
    EXPECT_THAT(maps.GetNpcPoss(7).Keys(), ElementsAre("town", "moor"));
}

}  // namespace

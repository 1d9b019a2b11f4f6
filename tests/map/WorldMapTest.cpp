/*
 * Drives the world map window over a small made-up map and checks what it marks, lists and places.
 * The fixture registers the map and its people before it opens the window; a test then calls
 * InitWorldMap on the page and reads markers, rows and positions back. Where data comes from Lua,
 * the test first defines the script's globals and then has the page or window read them. The
 * managers are shared singletons, so a changed map row or current map has to be in place before
 * the call that reads it.
 */
#include "base/Text.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/windows/UIMapWrold.h"
#include "map/windows/UINationalWarModelMap.h"
#include "map/windows/UIRealWorldMap.h"
#include "map/windows/UIWorldMap.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "ui/UIBaseWindow.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/Markup.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using Kind = eWorldMapNpcShowType;

/// A map whose picture shows one world unit as one picture unit, with its offsets, and a few people on it.
constexpr int32_t kPlainMap = 90;
// Id 8 has two rows, so its entries are told apart by index, 0 and 1. ShowType decides the look on
// the picture: 1 is only listed, 2 shows a name alone, 3 a sprite alone, 4 a sprite with a label.
constexpr std::string_view kPeople =
    "Id\tName\tPosX\tPosY\tLevel\tShowType\tDesc\tIcon\n"
    "7\t老李\t1280\t1280\t20\t1\t鐵匠\t\n"
    "8\t狼\t2560\t2560\t4\t2\t\t\n"
    "8\t狼\t3840\t2560\t4\t2\t\t\n"
    "9\t狼王\t2560\t3840\t9\t3\t\t\n"
    "900\t往村口\t128\t128\t1\t4\t\t\n";

// Leaves the window open with no current map, so a test that needs the people must call
// InitWorldMap(kPlainMap) itself.
class WorldMapTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        const Ref<MapSettingInfo> plain = New<MapSettingInfo>();
        plain->nMapId = kPlainMap;
        plain->name = "平原";
        plain->infoFileName = "plain";
        plain->miniMapRes = "village";
        // Both offsets are taken off a world position: x loses 3 + 5 = 8 and z loses 4 + 6 = 10,
        // so world (8, 10) falls on the picture's corner.
        plain->offsetX = 3;
        plain->offsetY = 4;
        plain->mapOffset = {5, 6, 0};
        plain->mapSizeX = static_cast<float>(WorldMapPicture::MapSize);
        plain->mapSizeY = static_cast<float>(WorldMapPicture::MapSize);
        // The list holds a reference to this row, so a test can change the map later through
        // dicMapList[kPlainMap].
        MapManager::Instance().dicMapList.Set(kPlainMap, plain);
        MapManager::Instance().LoadNpcInfo("plain", AsBytes(kPeople));
        Open("UIWorldMap");
        page = UIWorldMap::Opened()->mMapWorld;
    }

    /// The side list's rows that are shown.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Rows that are switched off still count as children, hence the check below. In a name
        // such as npcItem_8_1, 8 is the id and 1 the index among that id's entries.
        for (const Ref<SceneObject>& row : page->mNpcGrid->Owner()->Children())
            if (row->Active())
                rows.push_back(row->Name() + " " + row->GetComponent<UIMainGeneralItem>()->Description->Text());
        return rows;
    }

    Ref<DovNetAgent> agent;
    Ref<UIMapWrold> page;
};

}  // namespace

TEST_F(WorldMapTest, AMapWithoutARowShowsNothingAndTheCurrentMapIsNone) {
    EXPECT_FALSE(page->curMapInfo) << "no map is current without a login";
    EXPECT_TRUE(page->mClientNpc.IsEmpty());
    page->GotoNpc(8, 0);
    page->TryGoToPos();
    EXPECT_FALSE(AutoPathManager::Instance().isAutoPath);

    // A row that names no entry of the map's list is not read past the list's ends.
    page->InitWorldMap(kPlainMap);
    // Id 8 has entries 0 and 1, so -1 lies before its list and 2 just past it; id 6 has no entries
    // at all.
    for (const auto& [tempId, index] : {std::pair{8, -1}, {8, 2}, {6, 0}})
        EXPECT_NO_THROW(page->GotoNpc(tempId, index)) << tempId << " " << index;
}

TEST_F(WorldMapTest, MapsTheWorldOntoThePictureFromItsLowerLeftCorner) {
    page->InitWorldMap(kPlainMap);
    EXPECT_EQ(page->GetWorldToUIPos({8, 99, 10}), Vector3(-512, -512, 0));
    EXPECT_EQ(page->GetWorldToUIPos({108, 0, 60}), Vector3(-412, -462, 0));
    // The template's clip of 860 by 620 leaves the picture this much room to either side.
    EXPECT_EQ(page->OffsetLimit({500, -500, 3}), Vector3(82, -202, 3));
    // The room is half of what the picture has over the clip: (1024 - 860) / 2 = 82 and (1024 -
    // 620) / 2 = 202. An offset within it comes back unchanged.
    EXPECT_EQ(page->OffsetLimit({-20, 30, 0}), Vector3(-20, 30, 0));
}

TEST_F(WorldMapTest, DotsFallEveryTwentyUnitsAndACloseCornerTakesThePlaceOfTheDotBeforeIt) {
    page->InitWorldMap(kPlainMap);
    const auto xs = [&](Vector3 start, const List<Vector3>& corners) {
        std::vector<float> dots;
        // Adding back the half width of 512 and the x shift of 8 turns a picture position into
        // world x, so the numbers below read in world units.
        for (const Vector3& dot : page->GenerateDisplayPath(start, corners)) dots.push_back(dot.x + 512 + 8);
        return dots;
    };
    EXPECT_THAT(xs({}, {{45, 0, 0}}), testing::ElementsAre(20, 40, 45));
    // The corner at 44 is 4 from the dot at 40 and overwrites it, while 45 above is 5 away and
    // leaves 40 standing.
    EXPECT_THAT(xs({}, {{44, 0, 0}}), testing::ElementsAre(20, 44));
    // A leg without length still yields the dot of its corner.
    EXPECT_THAT(xs({10, 0, 0}, {{10, 0, 0}}), testing::ElementsAre(10));
    // The corner at 30 is 10 past the dot at 20 and gets its own dot; 32 is then only 2 away and
    // takes that dot's place.
    EXPECT_THAT(xs({}, {{30, 0, 0}, {32, 0, 0}}), testing::ElementsAre(20, 32))
        << "the second corner replaces the first";
}

TEST_F(WorldMapTest, APictureWithoutWidthPutsOneDotOnEachCornerAndNeverLoops) {
    MapManager::Instance().dicMapList[kPlainMap]->mapSizeX = 0;
    page->InitWorldMap(kPlainMap);
    // No leg is divided here: at full width the first one alone would give dots at 20, 40 and 45.
    EXPECT_EQ(page->GenerateDisplayPath({}, {{45, 0, 0}, {90, 0, 30}}).Count(), 2);
}

TEST_F(WorldMapTest, MarksMonstersBossesAndTheGateAndListsOneKindAtATime) {
    page->InitWorldMap(kPlainMap);
    EXPECT_EQ(TextOf("CurMap/Head/Name"), "平原");
    // Markers are found by id and then by index in the order of the rows, so the second wolf is
    // [8][1].
    const Ref<WorldMapShowInfo> gate = page->mClientNpc[900][0];
    EXPECT_EQ(gate->spr->SpriteName(), "dt_13");
    EXPECT_EQ(gate->label->Text(), "[783615]往村口[-]");
    EXPECT_EQ(gate->label->GetTransform()->LocalPosition(),
              gate->spr->GetTransform()->LocalPosition() - Vector3(0, 30, 0));
    EXPECT_EQ(page->mClientNpc[9][0]->spr->SpriteName(), "dt_23");
    EXPECT_FALSE(page->mClientNpc[9][0]->label);
    EXPECT_FALSE(page->mClientNpc[8][1]->spr) << "a monster is only its name";
    // The label starts with its colour code, so reading at position 0 yields the ink the name is
    // drawn in.
    const MarkupCode ink = ReadMarkupCode(page->mClientNpc[8][1]->label->Text(), 0);
    EXPECT_EQ(ink.kind, MarkupCode::Kind::Color);
    EXPECT_EQ(ink.color.a, 1) << "the name is drawn, not hidden in clear ink";
    EXPECT_TRUE(ShowsText("狼"));
    EXPECT_FALSE(page->mClientNpc[7][0]->spr) << "people are listed, not marked";

    // People are the kind listed at first, with their Desc in brackets; monsters show their level
    // there instead.
    EXPECT_THAT(Rows(), testing::ElementsAre("npcItem_7_0 老李[00ffff](鐵匠)[-]"));
    Tap("MonsterBtn");
    EXPECT_THAT(Rows(), testing::ElementsAre("npcItem_8_0 狼 (4級)", "npcItem_8_1 狼 (4級)"));
    EXPECT_TRUE(page->mMonsterBtn->ExtSpr->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(page->mNpcBtn->ExtSpr->Owner()->ActiveInHierarchy());

    // A second tap on the kind that is shown leaves the list as it is.
    Get("npcItem_8_1")->SetName("kept");
    // Rebuilding the list would give the row its usual name again, so a surviving "kept" proves
    // that the rows were not touched.
    Tap("MonsterBtn");
    EXPECT_THAT(Rows(), testing::ElementsAre("npcItem_8_0 狼 (4級)", "kept 狼 (4級)"));
}

// Each answer is the whole set of officials, not a change to it: those it names are added or
// moved, the others are removed.
TEST_F(WorldMapTest, CampOfficialsMissingFromAnUpdateLeaveThePicture) {
    page->InitWorldMap(kPlainMap);
    const auto officials = [&](std::string_view entries) {
        // An entry holds x, z, the number that picks the campPlayer_ sprite, and the id that keys
        // the marker.
        RunScript("officials = " + std::string(entries));
        page->OnSyncCampPlayerInfo(LuaScriptMgr::GetLuaMember<LuaTable>("officials"));
        std::vector<uint32_t> ids;
        for (const auto& [id, marker] : page->mServerNpc)
            if (marker->type == Kind::campOfficial) ids.push_back(id);
        return ids;
    };
    EXPECT_THAT(officials("{{10, 20, 1, 501}, {30, 40, 2, 502}, {50, 60, 3, 503}}"),
                testing::ElementsAre(501, 502, 503));
    EXPECT_EQ(page->mServerNpc[502]->spr->SpriteName(), "campPlayer_2");
    EXPECT_THAT(officials("{{11, 21, 1, 501}}"), testing::ElementsAre(501));
    EXPECT_EQ(page->mServerNpc[501]->campPlayerPos, Vector3(11, 0, 21));
    EXPECT_THAT(officials("{}"), testing::IsEmpty());
}

TEST_F(WorldMapTest, ACampWithoutARowListsNothingAndCitiesShowTheirMapsAndLevels) {
    const Ref<UIRealWorldMap> cities = UIWorldMap::Opened()->mReallyWorldMap;
    // Without a map there is no camp to show at first.
    UIWorldMap::Opened()->BaseWindow->SelectTab("WorldMap");
    // -1 stands for no chosen camp; the tab must open with it and build no city entries until Init
    // names a camp.
    EXPECT_EQ(cities->nSelectCamp, -1);
    EXPECT_FALSE(Find("City_1_1"));
    cities->Init(1);
    EXPECT_TRUE(Find("City_1_1"));
    EXPECT_EQ(TextOf("City_1_2/Name"), "黑松林");
    EXPECT_EQ(Get<WidgetLabel>("City_1_2/Level")->Text(), "[FF0000](3級)[-]");
    EXPECT_EQ(TextOf("WorldMap/Head/Name"), "青嵐");
    EXPECT_EQ(TextOf("City_1_1/Owner"), "非爭奪城池") << "no family holds what the scripts do not know";
}

// Only a bracket after some text is cut, since cutting "(試煉)之地" at its opening bracket would leave
// no name.
TEST_F(WorldMapTest, TheCurrentMapsNameLosesOnlyASuffixInBrackets) {
    const Ref<MapSettingInfo> map = New<MapSettingInfo>();
    LevelManager::Instance().loadMapInfo = map;
    for (const auto& [name, shown] :
         {std::pair{"黑松林(二)", "黑松林"}, {"(試煉)之地", "(試煉)之地"}, {"平原", "平原"}}) {
        map->name = name;
        EXPECT_EQ(City::GetCurMapName(), shown);
    }
    // The name can be asked for while no map is loaded, so the null reference must be handled.
    LevelManager::Instance().loadMapInfo = nullptr;
    EXPECT_EQ(City::GetCurMapName(), "");
}

TEST_F(WorldMapTest, WarBossesShowTheirLifeAndASecondAnswerReplacesTheFirst) {
    page->InitWorldMap(kPlainMap);
    // Boss 3 has a position but no battle info, and must still get an item: three are expected
    // below.
    RunScript(
        "NationalWarMgr.tbWarInfo = {tbBattleInfo = {[1] = {llCurLife = 50, llMaxLife = 200, nState = 1},"
        "  [2] = {llCurLife = 0, llMaxLife = 100, nState = 1}}} "
        "function NationalWarMgr:GetWarBossBloodPos(mapType) return {"
        "  {nBossId = 1, nPosX = 1280, nPosY = 1280}, {nBossId = 2, nPosX = 2560, nPosY = 1280},"
        "  {nBossId = 3, nPosX = 3840, nPosY = 1280}} end");
    page->RefreshBloodInfo();
    page->RefreshBloodInfo();
    ASSERT_EQ(page->listBloodItem.Count(), 3);
    // Taken after the second refresh, because that one replaces the items of the first.
    const Ref<UIMainGeneralItem> alive = page->listBloodItem[0], fallen = page->listBloodItem[1];
    // Script positions count 128 to a world unit and then gain the map's offsets: 1280 / 128 = 10,
    // plus 3 is 13 and plus 4 is 14.
    EXPECT_EQ(alive->GetTransform()->LocalPosition(), page->GetWorldToUIPos({13, 0, 14}));
    EXPECT_FALSE(alive->ExtObj->Active());
    EXPECT_TRUE(alive->mExtendObj[0]->Active());
    // A camp that does not attack sees its first state on the one bar, filled by the share of life left.
    EXPECT_TRUE(alive->Icon->Owner()->Active());
    EXPECT_FALSE(alive->ExtSpr->Owner()->Active());
    // 50 of 200 life left fills a quarter of the bar.
    EXPECT_FLOAT_EQ(alive->Icon->FillAmount(), 0.25f);
    EXPECT_TRUE(fallen->ExtObj->Active());
    EXPECT_FALSE(fallen->mExtendObj[0]->Active());
}

TEST_F(WorldMapTest, TheWarMapShowsTheSideOfThePlayersCampOnTheWarsMaps) {
    // The sample draws no picture of either side.
    ExpectError("minimap/village_");
    LevelManager::Instance().currentMapId = kPlainMap;
    const Ref<MapSettingInfo> plain = MapManager::Instance().dicMapList[kPlainMap];
    for (const auto& [type, script, picture] : {std::tuple{"city", "return true", "village_gong"},
                                                {"city", "return false", "village_shou"},
                                                {"bianjing", "return true", "village_gong"},
                                                {"plain", "return true", "village"}}) {
        // Type and script answers are set before the window opens, as no later call asks it to
        // choose again. The defending answer stays true throughout, so the attacking one decides
        // between the sides, and "plain" ignores both.
        plain->mapType = type;
        RunScript(
            Format("function NationalWarMgr:IsAttackCamp(camp) {0} end "
                   "function NationalWarMgr:IsDeffendCamp(camp) return true end",
                   script));
        const Ref<UINationalWarModelMap> war =
            Open("UINationalWarMap")->Owner()->GetComponentInChildren<UINationalWarModelMap>();
        EXPECT_EQ(war->PictureName(), picture) << type << " " << script;
        // Closed in every round, so that the next Open chooses its picture from the new type and
        // answers.
        UIManager::Instance().CloseUI("UINationalWarMap");
        RunFrames();
    }
}

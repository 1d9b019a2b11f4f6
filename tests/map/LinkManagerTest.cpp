/*
 * Follows the text links of chat and tasks from raw text to the action they cause. A text is first
 * cut into a flag and its contents, the contents are parsed into the parts of that kind of link,
 * and a click then walks, shows a tip, calls a script or asks the player to travel. The tests go
 * through these stages in that order, with a bare manager at first, then with scripts, and last
 * with a player on a map. Links that can't be followed must answer false rather than throw.
 */
#include "map/links/LinkManager.h"

#include "core/Messenger.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathCallBack.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/links/AskAwardLink.h"
#include "map/links/NpcPosExLink.h"
#include "map/links/NpcPosLink.h"
#include "map/links/OpenFuncLink.h"
#include "map/links/PosLink.h"
#include "map/links/ShortCutLink.h"
#include "map/links/UseItemLink.h"
#include "support/engine/SceneTest.h"
#include "support/game/ScriptTest.h"
#include "support/game/WorldTest.h"
#include "ui/UIEvents.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LinkManagerTest : public SceneTest {
protected:
    LinkManagerTest() { links.InitMgr(); }

    LinkManager links;
};

// What cutting a text should give. A missing info means that no complete contents were found,
// which is not the same as empty contents.
struct Cut {
    std::string text;
    std::string flag;
    std::optional<std::string> info;
    bool logged;
};

TEST_F(LinkManagerTest, CutsTheFirstLinkOfAText) {
    // The last two cases are broken links. "[pos" ends before its '=', so not even the flag is
    // known; "[pos=1,2" has a flag but no closing bracket, so only its contents are missing. Text
    // without any bracket is not an error and logs nothing.
    const Cut cases[] = {
        {"[pos= ,0,1,10,20]", "pos", " ,0,1,10,20", false},
        {"<pos= ,0,1,10,20>", "pos", " ,0,1,10,20", false},
        {"去找<npcpos=陳伯,0,1,1>談話", "npcpos", "陳伯,0,1,1", false},
        {"[note=a][pos=b]", "note", "a", false},
        {"no link here", "", std::nullopt, false},
        {"", "", std::nullopt, false},
        {"[pos", "", std::nullopt, true},
        {"[pos=1,2", "pos", std::nullopt, true},
    };
    for (const Cut& cut : cases) {
        const LinkInfo link = LinkManager::GetLinkInfo(cut.text);
        // The original text is kept in its square-bracket form, so "<pos=...>" comes back as
        // "[pos=...]".
        EXPECT_EQ(link.szOrig, LinkManager::ParsePathFormat(cut.text));
        EXPECT_EQ(link.szFlag, cut.flag) << cut.text;
        EXPECT_EQ(link.szInfo, cut.info) << cut.text;
        // Taken in every round, so that the second broken link finds its own message and not the
        // first one's as well.
        const std::vector<std::string> errors = log.Take();
        EXPECT_EQ(!errors.empty(), cut.logged) << cut.text;
        if (cut.logged) EXPECT_THAT(errors, ElementsAre(HasSubstr("link content:" + cut.text + "\n")));
    }
    // The change of brackets covers the whole text, unlike the cut, which stops at the first link.
    EXPECT_EQ(LinkManager::ParsePathFormat("<a><b>"), "[a][b]");
}

TEST_F(LinkManagerTest, ReadsThePartsOfEachKind) {
    // The parts are description, camp, map, x and y, then optionally a fight flag, what to gather,
    // and a server. Parts left off the end read as false or 0.
    const PosInfo plain = PosLink::ParseLink(" ,0,village,1280,2560");
    EXPECT_EQ(plain.varMap, "village");
    EXPECT_EQ(plain.campType, LinkCampType::emNone);
    EXPECT_EQ(plain.posX, 1280);
    EXPECT_EQ(plain.posY, 2560);
    EXPECT_FALSE(plain.autoFight);
    EXPECT_EQ(plain.autoCollect, 0);
    EXPECT_TRUE(PosLink::ParseLink(" ,0,v,1,2,1").autoFight);
    // Camp 3 is the other camp. The sixth part is 0, so there is no fight; the seventh gives 5 to
    // gather and the eighth server 8.
    const PosInfo gather = PosLink::ParseLink(" ,3,v,1,2,0,5,8");
    EXPECT_FALSE(gather.autoFight);
    EXPECT_EQ(gather.autoCollect, 5);
    EXPECT_EQ(gather.serverId, 8);
    EXPECT_EQ(gather.campType, LinkCampType::emOtherCamp);

    // An npc link has the npc's id where a place link has its coordinates: 7 is the npc and 4 the
    // server. The extended kind below carries coordinates as well, and its npc comes last.
    const NpcPosInfo npc = NpcPosLink::ParseLink("陳伯,1,2,7,4");
    EXPECT_EQ(npc.desc, "陳伯");
    EXPECT_EQ(npc.campType, LinkCampType::emSelfCamp);
    EXPECT_EQ(npc.npcTempId, 7);
    EXPECT_EQ(npc.serverId, 4);
    EXPECT_EQ(NpcPosExLink::ParseLink("d,0,2,5,6,9").npcTemplateId, 9);
    EXPECT_EQ(UseItemLink::ParseLink("d,1,2,10,20,345").mItemIndex, (ItemIndex{20, 1, 345, 1}));
    EXPECT_EQ(AskAwardLink::ParseLink("3,4").referId, 4);
    // A missing parameter stays distinct from an empty one, which matters to the scripts. Of
    // "12,a,b" only the first part after the id is kept.
    EXPECT_EQ(OpenFuncLink::ParseLink("12").param, std::nullopt);
    EXPECT_EQ(OpenFuncLink::ParseLink("12,a,b").param, "a");
    EXPECT_EQ(ShortCutLink::ParseLink("7,9").shortCutNo, 7u);
}

TEST_F(LinkManagerTest, ALinkThatCannotBeFollowedAnswersFalseAndStopsNoCaller) {
    // An unknown kind, plain text and empty contents are turned down quietly. The log is not taken
    // here, so a warning from this loop would upset the first check of the next one.
    for (const char* text : {"[walk=1,2]", "plain text", "[pos=]", "[npcpos=]", "[note=]"})
        EXPECT_FALSE(links.ProcessLinkClick(text)) << text;
    // These have contents that can't be read: a word for a number, too few parts, or a negative
    // shortcut number. Each gives false and exactly one warning that quotes the link.
    for (const char* text : {"[pos= ,0,1,ten,20]", "[npcpos=a,0]", "[askaward=3]", "[shortcut=-1]"}) {
        EXPECT_FALSE(links.ProcessLinkClick(text)) << text;
        EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(HasSubstr(text))) << text;
    }
}

TEST_F(LinkManagerTest, ANoteIsShownAsATip) {
    std::vector<std::string> tips;
    Subscriptions subscriptions;
    subscriptions.Add<std::string>(MessengerKeyDefine::Key_PushScreenTips,
                                   [&](const std::string& tip) { tips.push_back(tip); });
    EXPECT_TRUE(links.ProcessLinkClick("<note=Hello>"));
    EXPECT_THAT(tips, ElementsAre("Hello"));
}

TEST_F(LinkManagerTest, AnotherCampOnAMapWithoutOneSendsThePlayerToTravelFirst) {
    std::vector<std::string> asked;
    Subscriptions subscriptions;
    subscriptions.Add<std::string>(MessengerKeyDefine::BZShowGoCamp,
                                   [&](const std::string& link) { asked.push_back(link); });
    // Camp 3 asks for the other camp's map, and no camp table is loaded, so the player is asked to
    // travel first. The request carries the link, in square brackets, to be followed later.
    EXPECT_FALSE(links.ProcessLinkClick("<pos= ,3,1,10,20>"));
    EXPECT_THAT(asked, ElementsAre("[pos= ,3,1,10,20]"));
    // With an empty link there is nothing to follow later, so the lookup gives 0 and the list of
    // requests stays at one.
    EXPECT_EQ(links.GetCampMapId("1", LinkCampType::emOtherCamp, ""), 0);
    EXPECT_THAT(asked, ElementsAre("[pos= ,3,1,10,20]"));
    // A camp number outside the known ones gives 0 as well.
    EXPECT_EQ(links.GetCampMapId("1", static_cast<LinkCampType>(9), "x"), 0);
}

/// The links whose actions the scripts carry out.
class ScriptedLinks : public ScriptTest {
protected:
    // The preload script has to be written before the script manager starts. The Lua table then
    // stands in for the game's own and records each call in a global. In Lua an empty string
    // counts as true, so "or" replaces a missing parameter but leaves an empty one.
    ScriptedLinks() {
        WriteScript("preload", "tbLoadScript = {} function Init() end");
        StartManager();
        Run("AutoPathManager = {} "
            "function AutoPathManager:CBOpenFunc(id, param) opened = id .. ' ' .. (param or 'without a parameter') "
            "end");
        links.InitMgr();
    }

    LinkManager links;
};

TEST_F(ScriptedLinks, AFunctionLinkWithoutAParameterGivesTheScriptsNone) {
    // The trailing comma in "12," makes the difference: the script gets an empty parameter instead
    // of none.
    for (const auto& [text, opened] : {std::pair{"[openfun=12]", "12 without a parameter"},
                                       {"[openfun=12,a,b]", "12 a"},
                                       {"[openfun=12,]", "12 "}}) {
        EXPECT_TRUE(links.ProcessLinkClick(text)) << text;
        EXPECT_EQ(Run("return opened"), opened) << text;
    }
}

/// The links of a task on the village, where the own player stands in the square, and whose people the map places.
class VillageLinks : public WorldTest {
protected:
    // The map id is set before any link is clicked, and npc 1 is given two places. The table's
    // units are 128 to a step of the world: 4672 / 128 = 36.5 and 5248 / 128 = 41 for the first
    // place, 60 and 20 for the second.
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        LevelManager::Instance().currentMapId = kVillage;
        links.InitMgr();
        MapManager::Instance().LoadMapInfo({{"map_info/village/sinfo.txt", ToBytes("Id\tPosX\tPosY\tName\n"
                                                                                   "1\t4672\t5248\t陳伯\n"
                                                                                   "1\t7680\t2560\t陳伯\n")}});
    }

    static constexpr int32_t kVillage = 1;
    LinkManager links;
    AutoPathManager& paths = AutoPathManager::Instance();
};

TEST_F(VillageLinks, AnNpcLinkWalksToTheNearestPlaceOfItsNpcAndNeverToOneThatTheMapDoesNotPlace) {
    // Npc 9999 has no row in the table. The map is named once by id and once by its folder name,
    // as both forms are accepted.
    for (const char* text : {"[npcpos=無名,0,1,9999]", "<npcpos=無名,0,village,9999>"}) {
        EXPECT_FALSE(links.ProcessLinkClick(text)) << text;
        EXPECT_FALSE(paths.isAutoPath) << text;
        EXPECT_TRUE(paths.gotoPos().IsEmpty()) << text << ": not even to the map's corner";
    }

    EXPECT_TRUE(links.ProcessLinkClick("<npcpos=陳伯,0,village,1>"));
    EXPECT_EQ(paths.gotoPos().mapId, kVillage);
    EXPECT_NEAR(paths.gotoPos().posX, 36.5, 0.01) << "the nearer of his two places";
    EXPECT_NEAR(paths.gotoPos().posY, 41, 0.01);
}

TEST_F(VillageLinks, APlaceLinkMayFightOrGatherOnArrival) {
    // The callback and parameter that a link should leave behind for the moment of arrival.
    struct Case {
        const char* text;
        Callback<int32_t> arrival;
        int32_t parameter;
    };
    // A sixth part of 1 means a fight, which takes no parameter. With 0 there, a seventh part of 5
    // means gathering, and the 5 is handed on to the callback.
    const Case cases[] = {{"[pos= ,0,1,1408,2560,1]", &AutoPathManager::CBFight, 0},
                          {"[pos= ,0,1,1536,2560,0,5]", &AutoPathManager::CBCollect, 5}};
    EXPECT_TRUE(links.ProcessLinkClick("[pos= ,0,1,1280,2560]"));
    // 1280 / 128 = 10, and 2560 / 128 = 20.
    EXPECT_NEAR(paths.gotoPos().posX, 10, 0.01);
    EXPECT_NEAR(paths.gotoPos().posY, 20, 0.01);
    EXPECT_FALSE(paths.FinishCallBack()) << "nothing to do there";
    for (const Case& one : cases) {
        EXPECT_TRUE(links.ProcessLinkClick(one.text)) << one.text;
        ASSERT_TRUE(paths.FinishCallBack()) << one.text;
        EXPECT_EQ(paths.FinishCallBack()->callback, one.arrival) << one.text;
        EXPECT_EQ(paths.FinishCallBack()->objParamCache, one.parameter) << one.text;
    }

    // A note stops the walk.
    ASSERT_TRUE(paths.isAutoPath);
    EXPECT_TRUE(links.ProcessLinkClick("[note=Hello]"));
    EXPECT_FALSE(paths.isAutoPath);
}

TEST_F(VillageLinks, AnNpcLinkForTheCallersCampWalksThereOnFootWhateverCampItNames) {
    // The caller's camp chooses the map, so an enemy camp in the link sends nobody to the carriage.
    EXPECT_TRUE(links.ProcessLinkClick("[npcpos=陳伯,4,1,1]", 0));
    EXPECT_EQ(paths.gotoPos().mapId, kVillage);
    // An ordinary walk: the 0 passed as the caller's camp overrides the link's 4, so the target is
    // a plain place on the map the player is already on.
    EXPECT_EQ(paths.gotoPos().type, MapPosType::emNone);
    EXPECT_NEAR(paths.gotoPos().posX, 36.5, 0.01);
}

}  // namespace

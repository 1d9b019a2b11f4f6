#include "tasks/tips/UplevelShowData.h"

#include "support/engine/SceneTest.h"
#include "tasks/tips/OpenSysTipsManager.h"
#include "tasks/tips/c_showskilltips.h"
#include "tasks/tips/c_showuiactiviytips.h"
#include "tasks/tips/c_showuitips.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> NamesOf(const List<Ref<UplevelShowData>>& tips) {
    std::vector<std::string> names;
    for (const Ref<UplevelShowData>& tip : tips) names.push_back(tip->Name);
    return names;
}

class UplevelShowDataTest : public SceneTest {};

TEST_F(UplevelShowDataTest, SkillTipsComeForTheOwnFactionAtTheirLevelInTableOrder) {
    // Without an entity the own player is of faction 1.
    c_showskilltips::Instance().OnLoadConfig(
        "c_showskilltips", AsBytes("Name\treqlevel\tshow\tfaction\tskillid\tszIconPath\tduringtime\n-\n"
                                   "hidden\t5\t0\t1\t10\t\t\n"
                                   "first\t5\t1\t1\t11\tUISkill/Slot1\t2.5\n"
                                   "other\t5\t1\t2\t12\t\t\n"
                                   "second\t5\t1\t1\t13\t\t\n"
                                   "later\t6\t1\t1\t14\t\t\n"));
    const List<Ref<UplevelShowData>> tips = c_showskilltips::Instance().GetShowDataByLevel(5);
    EXPECT_THAT(NamesOf(tips), ElementsAre("first", "second"));
    EXPECT_EQ(tips[0]->type, enUplevelShowData::en_skill);
    EXPECT_EQ(tips[0]->skillIconPath, "UISkill/Slot1");
    EXPECT_EQ(tips[0]->duringtime, 2.5f);
    EXPECT_TRUE(c_showskilltips::Instance().GetShowDataByLevel(9).IsEmpty());
}

TEST_F(UplevelShowDataTest, WindowAndActivityTipsAreFoundBySystemAndByLevel) {
    c_showuitips::Instance().OnLoadConfig("c_showuitips", AsBytes("Name\tId\tSysId\tshow\n-\n"
                                                                  "bag\t1\t3\t1\n"
                                                                  "off\t2\t3\t0\n"
                                                                  "bag2\t3\t3\t1\n"
                                                                  "forge\t4\t4\t1\n"));
    EXPECT_THAT(NamesOf(c_showuitips::Instance().GetShowDataBySysId(3)), ElementsAre("bag", "bag2"));
    EXPECT_EQ(c_showuitips::Instance().GetShowDataBySysId(4)[0]->type, enUplevelShowData::en_ui);
    c_showuiactiviytips::Instance().OnLoadConfig(
        "c_showuiactiviytips", AsBytes("Name\tId\treqlevel\tshow\tSysname\n-\nboss\t1\t10\t1\tWorldBoss\n"));
    const List<Ref<UplevelShowData>> activities = c_showuiactiviytips::Instance().GetShowDataByLevel(10);
    EXPECT_EQ(activities[0]->Sysname, "WorldBoss");
    EXPECT_EQ(activities[0]->type, enUplevelShowData::en_activity);
}

TEST_F(UplevelShowDataTest, TipsSortByLevelAndCannotCompareWithNothing) {
    List<Ref<UplevelShowData>> tips;
    for (const auto& [name, level] : {std::pair{"c", 12}, {"a", 10}, {"b", 11}, {"a2", 10}}) {
        tips.Add(New<UplevelShowData>());
        tips.Last()->Name = name;
        tips.Last()->reqlevel = level;
    }
    tips.Sort([](const auto& a, const auto& b) { return a->CompareTo(b) < 0; });
    EXPECT_THAT(NamesOf(tips), ElementsAre("a", "a2", "b", "c"));
    EXPECT_EQ(tips[0]->CompareTo(tips[1]), 0);
    EXPECT_THROW(tips[0]->CompareTo(nullptr), ArgumentError);
}

TEST_F(UplevelShowDataTest, LevelTipsWaitForTheLoginAndQueueInLevelOrder) {
    c_showskilltips::Instance().OnLoadConfig("c_showskilltips",
                                             AsBytes("Name\treqlevel\tshow\tfaction\n-\nslash\t3\t1\t1\n"));
    c_showuiactiviytips::Instance().OnLoadConfig("c_showuiactiviytips",
                                                 AsBytes("Name\treqlevel\tshow\n-\nhunt\t3\t1\nfair\t2\t1\n"));
    OpenSysTipsManager tips;
    tips.OnLevelUp(3);
    EXPECT_TRUE(tips.ShowList().IsEmpty()) << "before the login ends";
    tips.OnLoginEnd();
    tips.OnLevelUp(3);
    tips.OnLevelUp(2);
    EXPECT_THAT(NamesOf(tips.ShowList()), ElementsAre("fair", "slash", "hunt"));
    EXPECT_TRUE(tips.IsAnimationPlaying());
    EXPECT_FALSE(tips.getsubUITrans("UISkill")) << "no main window is open";
    tips.OnLogout();
    EXPECT_TRUE(tips.ShowList().IsEmpty());
}

}  // namespace

/*
 * Covers what floats above characters and drops: pooled widgets, names, task signs, titles and
 * jumping numbers. Most tests build a few nodes by hand and call the widget directly, while others
 * open a real window and go through messages. An atlas lends widgets and takes them back, and a
 * HeadItem carries the target that a name or sign reads when it is set up. Loads and removals
 * finish in later frames, so the tests run frames before they count children. The player, the task
 * manager and the tables are shared state that the tests set up first.
 */
#include "activities/titles/PlayerTitle.h"
#include "activities/titles/windows/TitleShowItem.h"
#include "assets/InstancePool.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "hud/jumpword/JumpWord.h"
#include "hud/jumpword/c_jumpwordtext.h"
#include "hud/plates/Atlas.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/HeadItem.h"
#include "hud/plates/HostWidgets.h"
#include "hud/plates/PlainWidgets.h"
#include "hud/plates/UIHeadInfo.h"
#include "proto/kprotocol.pb.h"
#include "support/game/WindowTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using PlatesTest = WindowTest;

TEST_F(PlatesTest, AnAtlasGrowsInBatchesAndResetsWhatComesBack) {
    const Ref<SceneObject> holder = SceneObject::Create("Texts");
    const Ref<WidgetLabel> original = SceneObject::Create("Text")->AddComponent<WidgetLabel>();
    const auto atlas = New<HeadInfo::Atlas>();
    // The atlas makes 10 widgets at the first request, then 5 at a time, and stops at 20. So the
    // 11th loan brings the number made to 15 and the 16th brings it to 20.
    atlas->Init({.Panel = holder->AddComponent<Panel>(),
                 .Widget = original,
                 .InitNum = 20,
                 .FirstCreateNum = 10,
                 .DeltaCreateNum = 5});
    List<Ref<Widget>> lent;
    for (const auto& [lends, made] : {std::pair{1, 10}, {10, 10}, {11, 15}, {16, 20}, {20, 20}}) {
        while (lent.Count() < lends) lent.Add(atlas->GetWidget());
        EXPECT_EQ(holder->Children().Count(), made) << lends;
    }
    // With 20 lent and 20 made there is nothing to give, and a request gets null instead of a
    // widget beyond the limit.
    EXPECT_FALSE(atlas->HasIdleWidget(1));
    EXPECT_FALSE(atlas->GetWidget());

    const Ref<WidgetLabel> title = lent.First().As<WidgetLabel>();
    title->SetGradient(true);
    title->SetEffect(LabelEffect::Outline);
    atlas->ReturnWidget(title);
    // The other 19 are still out, so the atlas does not count as idle.
    EXPECT_EQ(atlas->AtlasIdleTime(), 0);
    // The widget just returned is lent again, with its gradient and outline taken off, so the next
    // user does not inherit the look of the last.
    EXPECT_TRUE(atlas->GetWidget() == title);
    EXPECT_FALSE(title->Gradient());
    EXPECT_EQ(title->Effect(), LabelEffect::None);

    for (const Ref<Widget>& widget : lent) atlas->ReturnWidget(widget);
    EXPECT_GT(atlas->AtlasIdleTime(), 0);
    atlas->Clear();
    // The children are checked after a frame has run, when the removal has taken effect.
    RunFrames();
    EXPECT_TRUE(holder->Children().IsEmpty());
    // Idle here also covers what may still be made: the cleared atlas holds no widget, yet can
    // supply 20 again.
    EXPECT_TRUE(atlas->HasIdleWidget(20));
}

TEST_F(PlatesTest, ARefusedWidgetGoesBackToItsAtlasWhichIsClearedWhenIdle) {
    const Ref<SceneObject> icons = Open("UIHeadInfo")->Owner()->Find("Icons");
    SceneObject::Create("Camera")->AddComponent<Camera>()->Owner()->SetTag("MainCamera");
    const Ref<Transform> drop = SceneObject::Create("Drop")->GetTransform();
    HeadInfo::HeadInfoEventProcess::AddDropItem(drop);
    ExpectError("you need add widget info before set");
    // The drop has no widget info for this type, so the request is refused with the error. A
    // widget that stayed on loan would keep the atlas from ever being idle, and the icons would
    // not be cleared below.
    HeadInfo::HeadItem::RequestUIFunc(drop->InstanceId(), HeadInfo::eHeadInfoType::CampPosition);
    RunSeconds(59);
    // After 59 s the made icons are still there and after 81 s they are gone, so the clearing
    // falls between the two.
    EXPECT_GT(icons->Children().Count(), 1);
    RunSeconds(22);
    EXPECT_EQ(icons->Children().Count(), 1) << "the one that it clones";
}

TEST_F(PlatesTest, ANameIsRedOutsidePeaceForAnEnemyOrAForeignCamp) {
    const Ref<Npc> me = Player::me()->npc = New<Npc>();
    // The player's own camp is 1 and his alliance's is 2. In Camp mode neither is foreign, and
    // camp 0 is not either; camp 3 is foreign, but Peace keeps its name plain.
    me->currentCamp = 1;
    me->curAllianceCamp = 2;
    const auto other = New<Npc>();
    other->name = "柳如煙";
    other->defenseState = 1;  // so that the relations never make it an enemy
    const auto item = New<HeadInfo::HeadItem>();
    item->Init(1, SceneObject::Create("Head")->GetTransform(), {}, false, other);
    const Ref<WidgetLabel> label = SceneObject::Create("Name")->AddComponent<WidgetLabel>();
    const auto name = New<HeadInfo::NameWidget>();

    const struct {
        FightModeType mode;
        int32_t camp;
        const char* text;
    } cases[] = {
        {FightModeType::Peace, 3, "柳如煙"}, {FightModeType::Unknown, 3, "[ff0000]柳如煙[-]"},
        {FightModeType::Camp, 2, "柳如煙"},  {FightModeType::Camp, 1, "柳如煙"},
        {FightModeType::Camp, 0, "柳如煙"},
    };
    for (const auto& [mode, camp, text] : cases) {
        me->fightModeType = mode;
        other->currentCamp = camp;
        name->Init(item, HeadInfo::eHeadInfoType::Name, {label});
        EXPECT_EQ(label->Text(), text) << Underlying(mode) << " against camp " << camp;
        // The same widget and label serve the next case, so what this one set is cleared first.
        name->ClearAllData();
    }

    const Ref<SceneObject> drop = SceneObject::Create("獸牙");
    // The name depends on what the target is: for a transform it is the name of its scene object,
    // and for null it is an empty text and an error.
    item->TargetVal = drop->GetTransform();
    name->Init(item, HeadInfo::eHeadInfoType::Name, {label});
    EXPECT_EQ(label->Text(), "獸牙");
    name->ClearAllData();
    item->TargetVal = nullptr;
    ExpectError("the npc is null!");
    name->Init(item, HeadInfo::eHeadInfoType::Name, {label});
    EXPECT_EQ(label->Text(), "");
}

TEST_F(PlatesTest, ATaskSignTellsAMainLineFromAnotherAndATaskToTakeFromOneToHandBack) {
    constexpr int32_t kGiver = 6;
    constexpr int32_t kTask = 40;
    constexpr int32_t kRefer = 7;
    constexpr int32_t kGroup = 1003;
    Open("UIHeadInfo");
    Player::me()->npc = New<Npc>();
    TaskManager& tasks = TaskManager::Instance();
    ReferData refer;
    refer.referId = kRefer;
    refer.referIdx = 1;
    refer.taskId = kTask;
    refer.subTaskId = 70;
    // One character both gives the task and takes it back, so a single head can show either sign.
    refer.acceptNpcId = kGiver;
    refer.replyNpcId = kGiver;
    tasks.dicReferDatas.Set(kRefer, refer);
    tasks.dicSubTaskDatas.Set(70, SubTaskData{70, "", "", "", {}});
    // The sub-task has one step, so that holding the task at no step differs from being in the
    // middle of it.
    tasks.dicSubTaskDatas[70].lstSteps.Add({"", {}});

    const auto giver = New<Npc>();
    giver->kind = NpcKind::Dialoger;
    giver->tempID = kGiver;
    const auto item = New<HeadInfo::HeadItem>();
    item->Init(1, SceneObject::Create("Head")->GetTransform(), {}, false, giver);
    const Ref<Widget> host = SceneObject::Create("Host")->AddComponent<Widget>();
    const auto sign = New<HeadInfo::SpecialWidget>();
    sign->Init(item, HeadInfo::eHeadInfoType::Special, {host});
    // Gives the name of the host's first child once loads have settled, or an empty string if
    // there is none. It also checks that the UI camera can see the layer of each particle system
    // in the mark, since a sign on another layer would exist but not show.
    const auto shown = [&] {
        SettleWindows();
        RunFrames(2);
        const List<Ref<SceneObject>>& marks = host->Owner()->Children();
        if (marks.IsEmpty()) return std::string();
        for (const Ref<ParticleSystem>& system : marks.First()->GetComponentsInChildren<ParticleSystem>())
            EXPECT_TRUE(UIManager::Instance().UICamera->SeesLayer(system->Owner()->Layer())) << marks.First()->Name();
        return marks.First()->Name();
    };

    // The glyph tells a task to take from one to hand back, the tint of the sign and of its glints a main-line task
    // from another.
    using Look = std::tuple<std::string, uint32_t, uint32_t>;
    // Takes for granted that a sign is there, so it is called after shown has waited for the load.
    const auto look = [&] {
        const Ref<SceneObject> mark = host->Owner()->Children().First();
        const Ref<ParticleSystem> glyph = mark->Find("Sign")->GetComponent<ParticleSystem>();
        const Ref<ParticleSystem> glints = mark->Find("Glints")->GetComponent<ParticleSystem>();
        return Look{glyph->SharedMaterial()->MainTexture()->Name(), glyph->startColor.ToRgba(),
                    glints->startColor.ToRgba()};
    };
    // The colors are packed as red, green, blue and alpha from the highest byte down: in
    // 0xFFD84AFF red is FF, green D8, blue 4A and alpha FF.
    constexpr uint32_t gold = 0xFFD84AFF, paleGold = 0xFFF3B0FF;
    constexpr uint32_t blue = 0x7FC8FFFF, paleBlue = 0xDDF1FFFF;

    const struct {
        const char* type;
        bool held;
        const char* sign;
        Look look;
    } cases[] = {
        {"1", false, "NPC_zhu_renwu2", {"TaskSign", gold, paleGold}},
        {"2", true, "NPC_zhu_renwu1", {"HandInSign", gold, paleGold}},
        {"3", false, "NPC_guo_renwu2", {"TaskSign", blue, paleBlue}},
        {"5", true, "NPC_guo_renwu1", {"HandInSign", blue, paleBlue}},
    };
    // Types 1 and 2 give the gold sign of the main line, 3 and 5 the blue one. A name that ends in
    // 2 is an offer, and one that ends in 1 a task to hand back.
    for (const auto& [type, held, expected, expectedLook] : cases) {
        TaskData task{kTask, "任務", "", 0, {}, {}};
        task.attributes.Set("TaskType", type);
        task.referIds.Set(1, kRefer);
        tasks.dicTaskDatas.Set(kTask, task);
        // Held with no step of its sub-task, the stage waits to be handed back to him.
        if (held) tasks.OnRefresh(kTask, kRefer, kGroup);
        sign->UpdateWidgetState();
        EXPECT_EQ(shown(), expected) << "type " << type << (held ? ", held" : ", on offer");
        EXPECT_EQ(look(), expectedLook) << expected;
        // A group of 0 takes the task away again, so the next case starts without it.
        if (held) tasks.OnRefresh(kTask, kRefer, 0);
    }

    // A state stands beside the sign.
    sign->UpdateWidgetState();
    ASSERT_EQ(shown(), "NPC_guo_renwu2");
    const Ref<SceneObject> stun = SceneObject::Create("Stun");
    sign->UpdateWidgetValue(Any(stun));
    // The children stand in a row about the middle in the order they came. The sign came first, so
    // the state is on the right at 20.
    EXPECT_EQ(stun->GetTransform()->LocalPosition().x, 20);
    // A sign that turns into another leaves the state alone in the middle until the new one has come.
    tasks.OnRefresh(kTask, kRefer, kGroup);
    sign->UpdateWidgetState();
    // The old sign is gone at once, while the new one is still loading.
    EXPECT_EQ(host->Owner()->Children().Count(), 1);
    EXPECT_EQ(stun->GetTransform()->LocalPosition().x, 0);
    EXPECT_EQ(shown(), "Stun");
    EXPECT_EQ(host->Owner()->Children().Last()->Name(), "NPC_guo_renwu1");
    // The state is now the older child, so the new sign joins behind it and pushes it to the left,
    // at -20.
    EXPECT_EQ(stun->GetTransform()->LocalPosition().x, -20);
    // Once the sign goes, the state closes up to the middle.
    tasks.OnRefresh(kTask, kRefer, 0);
    // With the stage marked as finished the giver has nothing to offer. Without this the task, no
    // longer held, would be on offer again and bring its sign back.
    Player::me()->SetTaskValue(TaskManager::kFinishedReferGroup, kTask, kRefer);
    sign->UpdateWidgetState();
    EXPECT_EQ(shown(), "Stun") << "nothing is left for the player there";
    EXPECT_EQ(host->Owner()->Children().Count(), 1);
    EXPECT_EQ(stun->GetTransform()->LocalPosition().x, 0);
}

TEST_F(PlatesTest, TitlesAreFoundByIdAndActiveOnesAddUp) {
    // The id packs three numbers, one to a byte: 3 * 65536 + 7 * 256 + 2 = 198402. The checked
    // form gives 0 because the tables have no such title.
    EXPECT_EQ(TitleSetting::MakeCategoryId(3, 7, 2), 198402);
    EXPECT_EQ(TitleSetting::MakeAndCheckTitleId(3, 7, 2), 0);
    EXPECT_EQ(TitleSetting::GetTitleLevelAttrById(0x10201)->szTitleName, "山林遊俠");
    EXPECT_EQ(TitleSetting::TitleMaxNum(), 3);

    PlayerTitle& titles = *Player::me()->mTitle;
    for (const uint8_t detail : {1, 2}) titles.AddTitle(1, detail, 1, 0, 0, 0);
    titles.ChangeTitleState(titles.GetTitleById(0x10101), 1);
    // Both titles are counted as owned, though the state of just one has been changed so far.
    EXPECT_EQ(TitleSetting::GetCurTitleNum(), 2);
    EXPECT_EQ(TitleSetting::GetTotalCultivationAdd(), 10);
    titles.ChangeTitleState(titles.GetTitleById(0x10201), 2);
    const List<MagicAttrib> sums = TitleSetting::GetTotalAttr();
    ASSERT_EQ(sums.Count(), 2);
    EXPECT_EQ(sums[0].attribType, MAGIC_ATTRIB::magic_lifemax_v);
    EXPECT_EQ(sums[0].value[0], 170);

    // A row with id 0 is passed over. In row 9 the table has no second and third value, and these
    // read as -1.
    TitleSetting::LoadTitleMagic("titlemagic", ToBytes("Id\tMagicName\tValue1\n0\tlifemax_v\t1\n9\tlifemax_v\t4\n"));
    EXPECT_TRUE(TitleSetting::GetTitleMagicAttrb(0).IsEmpty());
    EXPECT_EQ(TitleSetting::GetTitleMagicAttrb(9).First().value, (std::array{4, -1, -1}));
    EXPECT_THROW(TitleSetting::LoadTitleConfig("titleconfig", ToBytes("Genre\tBgcolor\n-\t-\n5\tFFFFFF\n")),
                 ArgumentError);
}

TEST_F(PlatesTest, ATitleInAWindowHasOrnamentsOnlyWhenItsRowNamesThem) {
    const auto item = SceneObject::Create("Title", Open("UIHeadInfo")->Owner())->AddComponent<TitleShowItem>();
    // An attribute record that names no title is refused, and the caller learns it from the
    // result.
    EXPECT_FALSE(item->SetHudTitle(New<TitleSetting::TitleLevelAttr>()));
    ASSERT_TRUE(item->SetHudTitle(TitleSetting::GetTitleLevelAttr(1, 2, 1)));
    const int32_t width = item->titleName->Width();
    EXPECT_TRUE(item->titleBgSide->HasSprite());
    EXPECT_EQ(item->titleBgSide->Width(), width + 5);
    // The halving is done in whole numbers: a name 101 wide gives a back 106 wide and puts the
    // left ornament at -65.
    EXPECT_EQ(item->titleLeftSide->GetTransform()->LocalPosition().x, -((width + 30) / 2));

    ASSERT_TRUE(item->SetHudTitle(TitleSetting::GetTitleLevelAttr(1, 1, 1)));
    EXPECT_EQ(item->titleName->Text(), "初出茅廬");
    // The same item showed ornaments a moment ago, so a title without them has to switch them off.
    EXPECT_FALSE(item->titleRightSide->Owner()->Active());
}

TEST_F(PlatesTest, ATitlesEffectIsReplacedWhenEitherNameDiffersAndOutlastsAHandOver) {
    const Ref<SceneObject> window = Open("UIHeadInfo")->Owner();
    const auto first = SceneObject::Create("First", window)->AddComponent<TitleShowItem>();
    const auto second = SceneObject::Create("Second", window)->AddComponent<TitleShowItem>();
    first->LoadTitleEffect("ui/titleglint");
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(first->titleEffectObj); }));
    const Ref<SceneObject> glint = first->titleEffectObj;
    first->LoadTitleEffect("ui/titleglint");
    // Asking for the effect that is already shown keeps the object. The test for glint keeps two
    // nulls from passing as equal.
    EXPECT_TRUE(glint && first->titleEffectObj == glint);

    // The pool hands the same holder on within the frame.
    first->ReleaseTitleEffect();
    second->LoadTitleEffect("ui/titleglint");
    RunFrames(3);
    // The release by the first item must not take the effect from the second, which asked for it
    // in the same frame.
    EXPECT_TRUE(second->titleEffectObj);

    ExpectError("not find assetbundle:elsewhere/titleglint");
    second->LoadTitleEffect("elsewhere/titleglint");
    // The old effect goes even though the new one cannot be loaded, and the holder still takes the
    // new name.
    EXPECT_FALSE(second->titleEffectObj);
    EXPECT_EQ(second->titleEffectHolder->AssetBundleName, "elsewhere/titleglint");
}

TEST_F(PlatesTest, AFloatingTextWithoutAClipIsGivenBack) {
    const auto texts = Open("UINoticeAndMessage")->Owner()->GetComponentInChildren<JumpWord>();
    // The texts are made from this template, so each of them now lacks an animation.
    texts->JumpwordTempItem->jumpWordAnimation = nullptr;
    const int32_t before = texts->Owner()->Children().Count();
    ExpectError("showItem find Animation");
    for (int32_t text = 0; text < 3; ++text)
        Messenger<Vector3, Kprotocol::KNPC_SYNC_FLYCHAR>::Broadcast(MessengerKeyDefine::Key_JumpwordFlyChar, {}, {});
    // Three messages leave one new child: the first text is given back when its animation is
    // missing, and the later ones use it again.
    EXPECT_EQ(texts->Owner()->Children().Count(), before + 1);
}

TEST_F(PlatesTest, AFloatingTextFollowsItsRow) {
    // The style is a pattern in which a quote makes the brace after it plain text, so this row
    // shows a lone brace and no number.
    c_jumpwordtext::OnLoadConfig("c_jumpwordtext", ToBytes("type\tfontszie\tstyle\nBRACE\t20\t'{\n"));
    const Ref<WidgetLabel> label = SceneObject::Create("Text")->AddComponent<WidgetLabel>();
    // HURT_NORMAL still finds its style after that load and puts a minus before 1234; a type with
    // no row shows the bare number.
    for (const auto& [type, text] : {std::pair{"HURT_NORMAL", "-1234"}, {"BRACE", "{"}, {"UNLISTED", "1234"}}) {
        c_jumpwordtext::SetJumpwordLabel(type, 1234, label);
        EXPECT_EQ(label->Text(), text);
    }
    EXPECT_THROW(c_jumpwordtext::OnLoadConfig("c_jumpwordtext", ToBytes("type\tstyle\nBARE\t\n")), ArgumentError);
}

}  // namespace

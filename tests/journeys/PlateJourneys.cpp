/*
 * Plays the game against the sandbox's server and checks the plates over entities' heads: which
 * parts they show, where these stand, and when they go away. The last parts of the chain are
 * reached too, with the titles window and plates that must follow a moving camera. Many steps
 * change a record on the server, broadcast it and wait for the client's copy, so they cover the
 * message path as well as the drawing. Where the sample has no data for a case, the client's side
 * is changed directly.
 */
#include "activities/ActivityEvents.h"
#include "activities/titles/PlayerTitle.h"
#include "assets/InstancePool.h"
#include "core/defines/GameEvents.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "hud/jumpword/JumpWord.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "hud/plates/UIHeadInfo.h"
#include "hud/plates/WidgetInfo.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "lua/LuaScriptMgr.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Characters.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Loot.h"
#include "sandbox/features/Notices.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Relations.h"
#include "support/game/ClientTest.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using Kind = HeadInfo::eHeadInfoType;
using Events = HeadInfo::HeadInfoEventProcess;
using sandbox::Breed;

constexpr uint32_t kVillage = sandbox::Role::kFirstMap;
/// Server units to a world unit.
constexpr int32_t kUnit = 128;

// The world member is the server's side of an entity, while the static helpers read the client's.
// WidgetOf gives an empty reference for a part that a plate lacks, but the entity itself must
// already have a head item.
class PlateJourney : public ClientTest {
protected:
    // Returns the client's copy once it has a head item; the three further frames give the plate
    // time to be filled and placed before a caller reads it.
    Ref<Npc> Spawn(Breed breed, Vector2 place) {
        const uint32_t id = world.AddEntity(sandbox::MakeEntity(breed, kVillage, place)).sync.id();
        Await("the new entity", [&] { return Events::ItemOf(NpcManager::Instance().GetNpc(id)) != nullptr; });
        RunFrames(3);
        return NpcManager::Instance().GetNpc(id);
    }

    static Ref<Widget> WidgetOf(const Ref<Npc>& npc, Kind kind) { return Events::ItemOf(npc)->GetWidget(kind); }
    static Vector3 PlaceOf(const Ref<Npc>& npc, Kind kind) {
        return WidgetOf(npc, kind)->GetTransform()->LocalPosition();
    }
    // A hidden plate is told by its place: a name at a local x of 1000 or more counts as moved out
    // of sight.
    static bool IsOnScreen(const Ref<Npc>& npc) { return PlaceOf(npc, Kind::Name).x < 1000; }

    /// How far a name stands, in the plates' own units, from where the camera sees the head in this frame.
    static float Drift(const Ref<Npc>& npc) {
        const Ref<HeadInfo::HeadItem> item = Events::ItemOf(npc);
        // The head goes to the screen through the scene's camera and from there through the UI
        // camera into the plates' local space, so that both points are compared in the same units.
        const Vector3 seen = Camera::Main()->WorldToScreenPoint(item->SceneTrans->Position() + item->Offset);
        const Vector3 head = UIHeadInfo::Instance()->GetTransform()->InverseTransformPoint(
            UIManager::Instance().UICamera->ScreenToWorldPoint(seen));
        const Ref<HeadInfo::WidgetInfo> name = item->GetWidgetInfo(Kind::Name);
        // Taking off the plates' shared offset, and below it the one that the layout gave the
        // name, leaves the point from which the plate hangs.
        const Vector3 plate = name->DisplayUI->GetTransform()->LocalPosition() - HeadInfo::HeadItem::ScreenPosOffset;
        return glm::distance(Vector2(head), Vector2(plate) - name->Offset);
    }

    // Sends only the text, to the whole map. It lowers no life, so a blow that the bar should show
    // needs the record changed as well.
    void Fly(const Ref<Npc>& npc, NPC_FLYCHAR_TYPE type, int64_t value) {
        Kprotocol::KNPC_SYNC_FLYCHAR text;
        text.set_npc_id(npc->id);
        text.set_type(Underlying(type));
        text.set_value(value);
        world.Broadcast(kVillage, S2CProto::s2c_npc_flychar, text);
    }

    // Only items in play count, as one that has finished may still be among the children.
    static int64_t FlyingTexts() {
        const auto items =
            UIManager::Instance().GetUIByName("UINoticeAndMessage")->Owner()->GetComponentsInChildren<JumpWordItem>();
        return std::ranges::count_if(items.Span(), [](const Ref<JumpWordItem>& item) { return item->playing; });
    }

    sandbox::World& world = servers.game.TheWorld();
};

JOURNEY(PlateJourney, Plates) {
    EnterWorld();
    // Or the guide's automatic play would pick the drop up; no player's tap pauses it.
    NewbieGuideManager::Instance().IsPauseAuto = true;
    for (const char* text : {"流螢", "陳伯", "柳如煙", "山林遊俠", "初出茅廬"}) ASSERT_TRUE(WaitFor(text));
    const Ref<Npc> traveller = NpcManager::Instance().GetNpcByName("柳如煙", NpcKind::Player);
    Kprotocol::PLAYER_SYNC& look = *world.FindEntity(traveller->id)->player;
    look.set_medal_id(2);
    world.Broadcast(kVillage, S2CProto::s2c_syncplayer, look);
    const int32_t drop =
        sandbox::DropLoot(world, kVillage, 38 * kUnit, 37 * kUnit, sandbox::LootKind::Item, "獸牙").sync.id();
    RunSeconds(11);
    EXPECT_GT(PlaceOf(traveller, Kind::Medal).x, PlaceOf(traveller, Kind::Name).x);
    EXPECT_GT(PlaceOf(traveller, Kind::HudTitle).y, PlaceOf(traveller, Kind::Name).y);
    EXPECT_LT(PlaceOf(traveller, Kind::HudTitleLeftBg).x, PlaceOf(traveller, Kind::HudTitle).x);
    EXPECT_EQ(WidgetOf(traveller, Kind::HudTitleBg)->Size(), (WidgetSize{85, 30}));
    EXPECT_FALSE(WidgetOf(Player::me()->npc, Kind::Blood));

    // A monster's plate waits for the first blow.
    const Ref<Npc> bandit = Spawn(Breed::Bandit, {42.5f, 38});
    EXPECT_FALSE(IsOnScreen(bandit));
    // A quarter, rounded down: of 102 it is 25, which leaves 77, or 0.755 of the bar. The
    // tolerance of 0.02 below takes up that rounding.
    const int64_t blow = bandit->currentLifeMax / 4;
    world.FindEntity(bandit->id)->sync.set_current_life(bandit->currentLifeMax - blow);
    Fly(bandit, NPC_FLYCHAR_TYPE::HIT_NORMAL, blow);
    Fly(bandit, NPC_FLYCHAR_TYPE::HIT_DEADLY, 128);
    Fly(Player::me()->npc, NPC_FLYCHAR_TYPE::HURT_NORMAL, 7);
    ASSERT_TRUE(WaitFor("-7"));
    RunSeconds(0.4);
    TakePicture("plates-1-blow");
    EXPECT_TRUE(IsShown("暴擊 128"));
    EXPECT_TRUE(IsOnScreen(bandit));
    const Ref<WidgetSprite> bar = WidgetOf(bandit, Kind::Blood).As<WidgetSprite>();
    EXPECT_EQ(bar->SpriteName(), "redblood");
    EXPECT_NEAR(bar->FillAmount(), 0.75, 0.02);
    EXPECT_LT(PlaceOf(bandit, Kind::Blood).y, PlaceOf(bandit, Kind::Name).y);
    sandbox::Entity& onServer = *world.FindEntity(bandit->id);
    // The current life stays above zero, so the bar gets a share of a maximum of zero. It has to
    // read empty, not carry the result of that division.
    onServer.sync.set_current_life_max(0);
    world.Broadcast(kVillage, S2CProto::s2c_syncnpcmin2, sandbox::UpdateOf(onServer.sync));
    Await(
        "no maximum", [&] { return bandit->currentLifeMax == 0; }, 2);
    EXPECT_EQ(bar->FillAmount(), 0);
    RunSeconds(11);
    EXPECT_FALSE(IsOnScreen(bandit));
    EXPECT_EQ(FlyingTexts(), 0);

    // All 25 are sent together, and 20 is the most that play at once.
    for (int32_t text = 0; text < 25; ++text) Fly(bandit, NPC_FLYCHAR_TYPE::HIT_MISS, 0);
    RunSeconds(0.3);
    EXPECT_EQ(FlyingTexts(), 20);

    // A drop that nobody took loses its plate too.
    EXPECT_TRUE(IsShown("獸牙"));
    world.RemoveObject(drop);
    EXPECT_TRUE(WaitUntilGone("獸牙", 5));
}

// Plates are limited in number and go to the entities nearest to the player, so the far elder
// loses its widgets to a crowd that stands closer and gets them back when the crowd leaves.
JOURNEY(PlateJourney, PlatesGoToTheNearest) {
    EnterWorld();
    const Ref<Npc> near = Spawn(Breed::Elder, {40, 38});
    const Ref<Npc> far = Spawn(Breed::Elder, {40, 52});
    EXPECT_TRUE(WidgetOf(far, Kind::Name));
    // A crowd between the two, which makes more entities in view than there are plates for.
    std::vector<uint32_t> crowd;
    // Rows of six, 1.5 apart: place 8 is column 2 of row 1, at {39, 43.5}. The crowd alone equals
    // the limit, and the two elders come on top of it.
    for (int32_t place = 0; place < UIHeadInfo::Instance()->MaxHeadItemCount; ++place)
        crowd.push_back(
            Spawn(Breed::Elder, {36 + 1.5f * static_cast<float>(place % 6), 42 + 1.5f * static_cast<float>(place / 6)})
                ->id);
    RunFrames(2);
    EXPECT_TRUE(WidgetOf(near, Kind::Name));
    // The far elder still has its head item, through which this asks; only the widgets are gone.
    EXPECT_FALSE(WidgetOf(far, Kind::Name));
    for (const uint32_t id : crowd) world.RemoveEntity(id);
    Await(
        "the crowd gone", [&] { return static_cast<bool>(WidgetOf(far, Kind::Name)); }, 2);

    // No entity of the sample goes without a name plate, as a template can have it: the far one is made one here.
    far->kind = NpcKind::SilencerNoname;
    Events::RemoveHeadItem(far);
    Events::AddNpc(far);
    // No record changes an entity's kind, which is its template's; a change of sides renews its plate.
    sandbox::Entity& farEntity = *world.FindEntity(far->id);
    // One more than the present side is sure to differ from it. The renewed plate must still come
    // without a name.
    farEntity.sync.set_current_camp(farEntity.sync.current_camp() + 1);
    world.Broadcast(kVillage, S2CProto::s2c_syncnpcmin2, sandbox::UpdateOf(farEntity.sync));
    Await(
        "the change of sides", [&] { return far->currentCamp == static_cast<int32_t>(farEntity.sync.current_camp()); },
        2);
    RunFrames(2);
    EXPECT_FALSE(WidgetOf(far, Kind::Name));

    // A window that fills the screen hides the names until it closes.
    AwaitEntryEnd();
    // The button may exist and yet be out of reach, so finding it is not enough.
    const auto reachable = [&] {
        const Ref<SceneObject> shown = Find("工坊");
        return shown && CanTouch(shown);
    };
    if (!reachable()) Tap("功能");
    Await("the workshop's button", reachable, 2);
    Tap("工坊");
    ASSERT_TRUE(WaitFor("UIWorkshop/Frame/Close"));
    EXPECT_FALSE(IsShown("陳伯"));
    Tap("UIWorkshop/Frame/Close");
    Await(
        "the names again", [&] { return IsShown("陳伯"); }, 2);

    // Both gains are sent together but shown in turn: after 0.1 seconds only the first is there,
    // and by 0.5 seconds the second has come.
    for (const int32_t gain : {5, 6}) sandbox::GrantTitlePoints(session(), gain);
    RunSeconds(0.1);
    EXPECT_TRUE(ShowsText(" +5"));
    EXPECT_FALSE(ShowsText(" +6"));
    RunSeconds(0.4);
    EXPECT_TRUE(ShowsText(" +6"));
}

// Follows what a plate carries besides its own texts: loaded effects, marks put over the head, and
// a widget drawn by Lua, each of which has to be let go when the plate drops it.
JOURNEY(PlateJourney, PlatesCarryEffectsAndWhatScriptsDraw) {
    EnterWorld();
    const Ref<Npc> main = Player::me()->npc;
    const Ref<Npc> elder = Spawn(Breed::Elder, {42, 38});

    // A title with a picture shows nothing else, and a sworn title goes before it.
    Kprotocol::PLAYER_SYNC& look = *world.EntityOf(session()).player;
    look.set_cur_player_title_genre(1);
    look.set_cur_player_title_detail_type(3);
    look.set_cur_player_title_level(1);
    world.Broadcast(kVillage, S2CProto::s2c_syncplayer, look);
    Await("the title's effect", [&] {
        return WidgetOf(main, Kind::HudTitleImg) && !WidgetOf(main, Kind::HudTitleImg)->Owner()->Children().IsEmpty();
    });
    const Ref<SceneObject> glint = WidgetOf(main, Kind::HudTitleImg)->Owner()->Children().First();
    EXPECT_FALSE(WidgetOf(main, Kind::HudTitle));
    RunSeconds(0.5);
    TakePicture("plates-2-picture-title");
    // The other sworn brother comes first.
    sandbox::SwearBrotherhood(servers.game, {sandbox::FindTraveller(servers.game, "柳如煙")->id, session().role->id},
                              "青山");
    Await(
        "the sworn title", [&] { return static_cast<bool>(WidgetOf(main, Kind::SwornIcon)); }, 2);
    RunFrames(2);
    EXPECT_FALSE(WidgetOf(main, Kind::HudTitleImg));
    // The role's id stood second in the list of brothers, hence the icon with the 2.
    EXPECT_EQ(WidgetOf(main, Kind::SwornIcon).As<WidgetSprite>()->SpriteName(), "brother_2");
    // Dropping the widget does not destroy the effect: it is still there, switched off and at a
    // scale of 300.
    EXPECT_FALSE(glint->Active());
    EXPECT_EQ(glint->GetTransform()->LocalScale(), Vector3(300));

    // No state of the sample shows its effect over the head, and no script of it draws a part of a plate: what the
    // states and the scripts would do is done here.
    // The elder's task sign, for a new role, stands first in the row.
    Await("the task sign", [&] { return !WidgetOf(elder, Kind::Special)->Owner()->Children().IsEmpty(); });
    const Ref<SceneObject> sign = WidgetOf(elder, Kind::Special)->Owner()->Children().First();
    const List<Ref<SceneObject>> marks{SceneObject::Create("Stun"), SceneObject::Create("Burn")};
    for (const Ref<SceneObject>& mark : marks) GameEvents::NpcHeadUIEffectChangeEventCall(elder, mark);
    // Three children share the row, centred and 40 apart, so they stand at -40, 0 and 40. A new
    // mark therefore moves those already there.
    EXPECT_EQ(sign->GetTransform()->LocalPosition().x, -40);
    EXPECT_EQ(marks[0]->GetTransform()->LocalPosition().x, 0);
    EXPECT_EQ(marks[1]->GetTransform()->LocalPosition().x, 40);

    // Doubled braces come out of Format as single ones, and the numbered one becomes the head
    // item's id. The script logs its calls in Calls, and registers the kind and both layouts
    // before it adds the widget, so that the widget has a handler and a place from the start.
    LuaScriptMgr::GloablLuaEnv()->DoString(Format(R"(
        Calls = ""
        HeadInfoWidget = {{
            UpdateWidgetState = function(_, id, kind, info)
                Calls = Calls .. "state " .. id .. " " .. kind .. " " .. info.Container:TargetNpc().name
            end,
            UpdateWidgetValue = function(_, id) Calls = Calls .. ", value " .. id end,
            ClearAllData = function(_, id) Calls = Calls .. ", clear " .. id end,
            GetHeight = function() return 40 end,
            GetWidth = function() return 60 end,
        }}
        local Kind, Item = Host.HeadInfo.eHeadInfoType, Host.HeadInfo.HeadItem
        Item.RegisterProcess(Kind.Reserve1, Host.HeadInfo.eWidgetProcessType.Lua)
        Item.SetWidgetHeightLayout(0, {{Kind.Reserve1}})
        Item.SetWidgetWidthLayout(0, {{Kind.Name, Kind.Reserve1}})
        Host.UIHeadInfo.Instance():GetHeadItem({0}):AddWidgetInfo(Kind.Reserve1))",
                                                  Events::ItemOf(elder)->Id));
    RunFrames(2);
    EXPECT_EQ(Events::ItemOf(elder)->GetWidgetInfo(Kind::Reserve1)->Offset.y, 15);
    // The script's widget is 60 wide and shares the name's row. In a centred row of n + 60 the
    // name's middle is at -(n + 60) / 2 + n / 2 = -30, whatever its width n.
    EXPECT_EQ(Events::ItemOf(elder)->GetWidgetInfo(Kind::Name)->Offset.x, -30);
    Events::RemoveHeadItem(elder);
    // The state comes before the value, neither is repeated over the two frames, and the removal
    // adds a single clear. 18 is the number of Reserve1.
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<std::string>("Calls"), "state 1 18 陳伯, value 1, clear 1");
    // The mark goes back to the pool instead of ending with the plate.
    EXPECT_EQ(marks[0]->Parent(), InstancePool::Instance().Owner());
}

JOURNEY(PlateJourney, TitlesAndFramesInAWindow) {
    EnterWorld();
    // The server gives the role two titles, and the second is worn.
    for (const auto& [detail, status] :
         {std::pair{1, KE_TITLE_STATUS::emTITLE_UNACTIVE}, {2, KE_TITLE_STATUS::emTITLE_CURRENT}}) {
        Kprotocol::KTITLE_CORE_DATA_ID_PROTOCOL title;
        title.set_npc_id(own()->id);
        title.set_title_genre(1);
        title.set_title_detailtype(detail);
        title.set_title_level(1);
        title.set_title_status(Underlying(status));
        session().Send(S2CProto::s2c_playertitle_extend, {KE_TITLE_SUBPROTOCOL::emTITLE_SUBPROTOCOL_S2C_ADD_TITLE},
                       title);
    }
    Await("the titles", [] {
        const PlayerTitle& titles = *Player::me()->mTitle;
        return titles.HaveTitle(1, 1, 1, 0) && titles.HaveTitle(1, 2, 1, 0);
    });
    Tap("功能");
    RunSeconds(1);
    Tap("名號");
    AwaitShown("UITitles/Portrait/GoldFrame");
    EXPECT_TRUE(IsShown("初出茅廬/New") && !IsShown("初出茅廬/Worn"));
    EXPECT_TRUE(IsShown("山林遊俠/Worn") && !IsShown("山林遊俠/New"));
    // A title that the player does not have keeps its row, tinted black.
    EXPECT_EQ(Get<WidgetSprite>("Rows/武林盟主")->GetColor(), Color::Black());
    AwaitShown("武林盟主/Title/titleIcon");

    // The frame that is tried on stays, whichever the player wears.
    Tap("試戴邊框");
    AwaitShown("UITitles/Portrait/JadeFrame");
    // The server tells of a change of the worn frame, and of one back.
    for (const int32_t worn : {2, HeadPortraitMgr::DefaultHeadFrameId}) {
        // The loop ends on the default frame, so a window that followed the worn frame would no
        // longer show the jade one at the check below.
        sandbox::SetTaskValue(session(), HeadPortraitMgr::GroupId, HeadPortraitMgr::HeadFrameTaskId, worn);
        Await(
            "the worn frame", [&] { return HeadPortraitMgr::Instance().MyHeadFrameId() == worn; }, 2);
    }
    RunFrames(2);
    EXPECT_TRUE(IsShown("UITitles/Portrait/JadeFrame"));

    // The emote plays, rests, and plays again.
    EXPECT_TRUE(WaitUntilGone("Emote/Bubble", 2));
    // The bubble has been seen to go, so this is a second run of it. The sprite reached 0.35
    // seconds later shows that its pictures advance.
    AwaitShown("Emote/Bubble", 3);
    RunSeconds(0.35);
    EXPECT_EQ(Get<WidgetSprite>("Emote/Bubble")->SpriteName(), "hop_3");
    TakePicture("titles");
}

// The drift is taken in each frame, because a plate placed before the camera's move would lag only
// during the movement and stand right again at rest.
JOURNEY(PlateJourney, PlatesKeepToTheirHeadsWhileTheCameraFollows) {
    EnterWorld();
    RunSeconds(1);
    const Ref<Npc> runner = Player::me()->npc;
    // He is not the one who is steered, so his plate shows what the camera's movement does, while
    // the runner's has his own movement in it too.
    const Ref<Npc> bystander = NpcManager::Instance().GetNpcByName("柳如煙", NpcKind::Player);
    float drift = 0;
    const auto watch = [&](double seconds) {
        for (int64_t frame = 0; frame < std::lround(seconds / kFrameSeconds); ++frame) {
            RunFrames();
            drift = std::max({drift, Drift(runner), Drift(bystander)});
        }
    };
    // The camera moves after the player, and goes on until it has caught up.
    Input::Inject(InputEvent::KeyChange{Key::D, true});
    watch(1);
    TakePicture("plates-3-running");
    Input::Inject(InputEvent::KeyChange{Key::D, false});
    watch(0.5);
    // Proves that he did run; without movement the limit on the drift would say nothing.
    EXPECT_GT(runner->GetPosition().x, 44);
    EXPECT_LT(drift, 2);
}

}  // namespace

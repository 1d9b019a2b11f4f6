/*
 * Builds the list of managers that `GameManagers` starts out with. The default constructor names
 * the manager types, a template turns them into references to their single instances, and the list
 * goes on to another constructor of the same class. The order of the types is the order of the
 * list and also the order in which the instances are asked for, so moving a name can change which
 * manager is made first.
 */
#include "activities/AdventureManager.h"
#include "activities/CampManager.h"
#include "activities/achievements/AchieveManager.h"
#include "activities/cards/CardMgr.h"
#include "activities/cards/CardShopMgr.h"
#include "actors/PreloadManager.h"
#include "actors/flicker/ModelFlickerwMgr.h"
#include "actors/makeup/MakeUpManager.h"
#include "actors/mounts/MutiPlayerMount.h"
#include "app/SettingManager.h"
#include "app/role/ChooseRoleManager.h"
#include "app/session/ReconnectManager.h"
#include "assets/BalanceTaskManager.h"
#include "chat/ChatManager.h"
#include "combat/missiles/MissileManager.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/FightSkillShortCut.h"
#include "combat/skills/enchantments/SkillEnhantManager.h"
#include "combat/states/SpecialStateMgr.h"
#include "combat/states/StateEffectManager.h"
#include "core/managers/GameManagers.h"
#include "items/trade/AuctionManager.h"
#include "items/trade/ExchangeMgr.h"
#include "items/trade/IBShopServerDataMgr.h"
#include "items/trade/IBShopSettingDataMgr.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/audio/AudioManager.h"
#include "map/autoplay/AutoCollectManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoHuBiaoManager.h"
#include "map/autoplay/AutoMedicineManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoProtectManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "map/camera/GameCameraMgr.h"
#include "map/links/LinkManager.h"
#include "map/weather/WeatherManager.h"
#include "social/MailManager.h"
#include "social/RelationsManager.h"
#include "social/family/FamilyBountyManager.h"
#include "social/family/FamilySettingMgr.h"
#include "social/team/TeamFollowBattle.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskPlotManager.h"
#include "tasks/daily/DailyTaskManager.h"
#include "tasks/tips/OpenSysTipsManager.h"
#include "ui/ColorManager.h"
#include "ui/notices/PushMsgManager.h"
#include "world/npc/NpcCtrlManager.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerManager.h"

namespace {

// Turns a list of types into a list of their instances: for types A and B the result is the pair
// `&A::Instance()`, `&B::Instance()`. Each type needs a static `Instance` that returns a
// reference, and must be usable as a `ManagerBasic`.
template <class... Managers>
List<Ref<ManagerBasic>> InstancesOf() {
    // Braces evaluate their elements from left to right, which function arguments would not
    // guarantee; this is what makes the instances come up in the listed order.
    return {&Managers::Instance()...};
}

}  // namespace

// A new manager needs its header above and its name in this list. `SettingManager` shows why the
// call matters: its `Instance` makes the manager on first use and takes over the values of any
// plain settings store that was there before.
GameManagers::GameManagers()
    : GameManagers(
          InstancesOf<ColorManager, BalanceTaskManager, PreloadManager, AudioManager, GameCameraMgr, SettingManager,
                      ReconnectManager, MakeUpManager, ChooseRoleManager, LevelManager, MapManager, NpcCtrlManager,
                      NpcManager, PlayerManager, PlayerController, FightSkillManager, MissileManager, AutoPathManager,
                      AutoFightManager, AutoTaskManager, AutoCollectManager, AutoMedicineManager, AutoProtectManager,
                      StateEffectManager, SpecialStateMgr, CampManager, IBShopServerDataMgr, IBShopSettingDataMgr,
                      FamilySettingMgr, FightSkillShortCut, OpenSystemManager, OpenSysTipsManager, PushMsgManager,
                      WeatherManager, AdventureManager, SkillEnhantManager, FamilyBountyManager, TaskManager,
                      DailyTaskManager, LinkManager, ChatManager, ObjManager, TaskPlotManager,
                      Relations::RelationsManager, MailManager, Card::CardMgr, Card::CardShopMgr, AutoHuBiaoManager,
                      AuctionManager, TeamFollowBattle, ExchangeMgr, AchieveManager, ModelFlickerwMgr,
                      MutiPlayerMount>()) {}

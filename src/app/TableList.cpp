// Every table, in the order in which it is handed out. Later handlers rely on what earlier ones have read.

#include "activities/ActivityMgr.h"
#include "activities/CampManager.h"
#include "activities/achievements/AchieveSetting.h"
#include "activities/cards/CardMgr.h"
#include "activities/pets/PetsSetting.h"
#include "activities/quiz/GuessGameSetting.h"
#include "activities/ranks/RankSetting.h"
#include "activities/titles/AbilityTitleMgr.h"
#include "activities/titles/TitleSetting.h"
#include "activities/tower/LockMonsterTowerSetting.h"
#include "actors/PreloadManager.h"
#include "actors/flicker/ModelFlickerwMgr.h"
#include "app/screens/SLTipsDataMgr.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatExpressionMgr.h"
#include "chat/ChatManager.h"
#include "chat/RedPacketMgr.h"
#include "chat/TextFilterManager.h"
#include "combat/attributes/MagicDesc.h"
#include "combat/missiles/MissileManager.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/enchantments/SkillEnhantManager.h"
#include "combat/states/SpecialStateMgr.h"
#include "combat/states/StateEffectManager.h"
#include "core/defines/ClientConfig.h"
#include "data/FactionSetting.h"
#include "data/PlayerRandName.h"
#include "data/StringsMgr.h"
#include "data/TableMgr.h"
#include "hud/jumpword/c_jumpwordtext.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "items/CurrencyMgr.h"
#include "items/bags/BagInfo.h"
#include "items/bags/DepotMgr.h"
#include "items/bags/QuicklyUseItemMgr.h"
#include "items/crafting/RecipeManager.h"
#include "items/equipment/FamousgeneralSetting.h"
#include "items/equipment/SuitManager.h"
#include "items/tables/ItemSetting.h"
#include "items/trade/AuctionSetting.h"
#include "items/trade/ExchangeMgr.h"
#include "items/trade/IAPManager.h"
#include "items/trade/IBShopSettingDataMgr.h"
#include "items/trade/PointShopSettingMgr.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "map/ConstDefineMgr.h"
#include "map/LevelManager.h"
#include "map/MapChangeTipToggle.h"
#include "map/MapManager.h"
#include "map/audio/AudioManager.h"
#include "map/autoplay/AutoFightSkillDataMgr.h"
#include "map/autoplay/AutoMedicineManager.h"
#include "social/family/FamilyBossRankSetting.h"
#include "social/family/FamilyBountySetting.h"
#include "social/family/FamilySettingMgr.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamSetting.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskPlotManager.h"
#include "tasks/TaskSectionSetting.h"
#include "tasks/TaskTypeSetting.h"
#include "tasks/daily/DailyTaskManager.h"
#include "tasks/tips/c_showskilltips.h"
#include "tasks/tips/c_showuiactiviytips.h"
#include "tasks/tips/c_showuitips.h"
#include "ui/ColorManager.h"
#include "ui/UIManager.h"
#include "ui/models/UIModelCameraInfoSetting.h"
#include "ui/notices/PushMsgManager.h"
#include "world/npc/NpcCtrlManager.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"
#include "world/player/PlayerProfileSettingMgr.h"
#include "world/player/PlayerSetting.h"

namespace {

// Chooses the table of loading tips for this edition. An edition and its IOS counterpart share one
// table, and an edition without a case here gets "slTips". The name is chosen when the table is
// registered, so `sdkType` must have its final value before `TableMgr::Initialize` runs.
std::string_view LoadingTipsTable() {
    switch (EditionSettings::sdkType) {
        case SdkType::Pelto:
        case SdkType::PeltoIOS: return "slTips_pelto";
        case SdkType::Marvesk:
        case SdkType::MarveskIOS: return "slTips_marvesk";
        case SdkType::Tolbran:
        case SdkType::TolbranIOS: return "slTips_tolbran";
        default: return "slTips";
    }
}

// The tables of the foreground group, registered before any background table. Each line binds a
// handler, fixed at compile time, to the names of the tables that it receives. The names are plain
// strings that the compiler does not check, so they must be kept exactly as the tables are named,
// odd spellings and capitals included.
void AddForegroundTables(TableRegistrar foreground) {
    // `UIManager` gets a further table, "uimutex", in the background group through this same
    // handler, which therefore has to cope with all three names.
    foreground.Add<&UIManager::OnLoadConfig>({"systemopen", "systemtab"});
    // The gateway's handlers take their refusals and connect tips from `StringsMgr`, so these
    // texts are needed as early as the login.
    foreground.Add<&StringsMgr::OnLoadConfig>({"stringtable"});
    foreground.Add<&ConstDefineMgr::OnLoadConfig>({"constDefine_c"});
    // The first of three registrations for this handler: "worldmap" and its companions follow
    // further down in this group, and "chuansongnpc" opens the background group. The handler has
    // to tell its tables apart.
    foreground.Add<&MapManager::OnLoadConfig>(
        {"mapid_camp", "transmit", "maplist", "revivepos", "forbiddenitem_mapstate", "chuansongfu", "worldMap_Camp"});
    foreground.Add<&TextFilterManager::LoadFilter>({"chatfilter"});
    foreground.Add<&ChatManager::OnLoadConfig>({"robotname"});
    foreground.Add<&MapManager::OnLoadConfig>({"worldmap", "MapOwnerMap", "mapobj"});
    // The two faction tables have a handler each, so unlike the map tables neither handler needs
    // to distinguish names.
    foreground.Add<&FactionSetting::LoadFactionData>({"faction"});
    foreground.Add<&FactionSetting::LoadFaction2SexData>({"faction2sex"});
    foreground.Add<&AudioManager::OnLoadConfig>({"audio"});
    foreground.Add<&PlayerRandName::OnLoadConfig>(
        {"randname", "firstname_1", "firstname_2", "lastname_1", "lastname_2", "midname_1", "midname_2"});
    // Only the table from resource names to ids is registered this early; the item tables
    // themselves come with the character tables, by which time this one has been handed out.
    foreground.Add<&ItemSetting::LoadResNameToId>({"resnameid"});
    // What the wardrobe needs for its items comes here. Its remaining two tables, "wbmagic" and
    // "wardrobeskillshow", go to the same handler at the end of the character tables.
    foreground.Add<&WardrobeSetting::OnLoadConfig>({"wbclothes", "wbhair",           "wbhorse",     "wbweapon",
                                                    "wbback",    "wbmask",           "wbhead",      "wbboat",
                                                    "wing",      "wingenhant",       "godweapon",   "godweaponenhant",
                                                    "godride",   "godrideenhant",    "wbmaskcheck", "wbmaskcheckpoor",
                                                    "ShowZone",  "ShowZoneWashCost", "godrobot",    "godrobotenhant"});
    foreground.Add<&CurrencyMgr::OnLoadConfig>({"currency"});
    // The only name in the list that is not fixed: it depends on the edition.
    foreground.Add<&SLTipsDataMgr::OnLoadConfig>({LoadingTipsTable()});
}

// The first of the three background groups. The split into functions only keeps the list readable;
// across the groups the order is that of the calls in `Initialize`, so moving a line from one
// function to another also moves it in the order.
void AddWorldTables(TableRegistrar background) {
    background.Add<&MapManager::OnLoadConfig>({"chuansongnpc"});
    // The activity tables go to separate handlers of one manager, starting with the main types and
    // then the activities themselves. A new activity table belongs after those whose data its
    // handler looks up.
    background.Add<&ActivityMgr::LoadActivityTitle>({"activitymaintype"});
    background.Add<&ActivityMgr::LoadActivity>({"activity"});
    background.Add<&ActivityMgr::LoadActivityBaseInfo>({"schedule"});
    background.Add<&ActivityMgr::LoadActivityValue>({"activityawards"});
    background.Add<&ActivityMgr::LoadWeekCalendar>({"weekcalendar"});
    background.Add<&LockMonsterTowerSetting::LoadDailyConfig>({"lockmonstertoweraward"});
    background.Add<&LockMonsterTowerSetting::LoadMonsterDefine>({"lockmonsterdefine"});
    background.Add<&LockMonsterTowerSetting::LoadMissionConfig>({"lockmonstertowerroom"});
    // Registered apart from the other activity tables, behind those of the tower; keep that
    // position unless the handlers have been checked for what they read.
    background.Add<&ActivityMgr::LoadActivityNotice>({"expactivestatistics"});
    background.Add<&AbilityTitleMgr::OnLoadConfig>({"abilitytitle"});
    background.Add<&AbilityTitleMgr::LoadMagic>({"abilitymagic"});
    // One handler serves all four tables, so an addition for `NpcManager` needs a name here and a
    // branch for it in the handler. The controllers come next, after the NPCs.
    background.Add<&NpcManager::OnLoadConfig>({"npc", "npcrestype", "npcgold", "attrib"});
    background.Add<&NpcCtrlManager::OnLoadConfig>({"npccontroller"});
    // Skills come before the missiles, state effects and special states below, so the handlers of
    // those can count on the skill tables.
    background.Add<&FightSkillManager::OnLoadConfig>({"skill", "skillsetting", "SkillGrowCost", "skillorder"});
    // Brings the task definitions. The files of the single tasks take another way, through the
    // bundle queue in `Initialize`, and the display settings of the models follow in the feature
    // group.
    background.Add<&TaskManager::OnLoadConfig>({"task_def"});
    background.Add<&TaskSectionSetting::LoadEx>({"sectionprogress"});
    background.Add<&MissileManager::OnConfigLoad>({"missile"});
    background.Add<&StateEffectManager::OnLoadConfig>({"stateeffect"});
    background.Add<&SpecialStateMgr::OnLoadConfig>({"specialstate"});
    // This handler is called `OnConfigLoad`, as is that of the missiles, while most others are
    // `OnLoadConfig`; the name has no meaning to the registrar, which is given the function
    // itself.
    background.Add<&Card::CardMgr::OnConfigLoad>({"card_camp", "card_job", "cardmagics", "cards", "cardshopinfo",
                                                  "cardshoprefreshtime", "cardsolder", "SolderSection"});
    background.Add<&PushMsgManager::OnLoadConfig>({"pushmsg"});
    background.Add<&PreloadManager::OnLoadConfig>({"preload"});
    // All the family's building tables share this handler. The rankings of the family boss and the
    // bounty tasks have setting classes of their own and come with the feature tables.
    background.Add<&FamilySettingMgr::OnLoadConfig>(
        {"ShopLevel", "NewTavernLevel", "TavernLevel", "MilitaryHouseLevel", "BankLevel", "HallLevel", "familyactivity",
         "BankBonus", "familybuilding", "HallMaintain", "HallMember", "MilitaryHouseCultivate",
         "MilitaryHouseSkillSetting", "familyTrasmitExperience", "familybattleawardshow", "family_wine"});
    background.Add<&DailyTaskManager::OnLoadConfig>({"dailytask", "levelgroup", "taskgroup", "tasktarget",
                                                     "dailytaskaward", "dailykillmonster", "dailykillmonsteronestep",
                                                     "dailykillmonsterdefine"});
    // One handler takes the camps, their relations to NPCs and players, and the tables for
    // positions, transport, donations and cities. The relation tables come in sets, one name for
    // each kind of relation, so a new kind needs a table for NPCs and one for players.
    background.Add<&CampManager::OnLoadConfig>(
        {"camp", "CampRelation", "SelfNpcRelation", "NeutralNpcRelation", "HostileNpcRelation", "AlliedNpcRelation",
         "SelfPlayerRelation", "NeutralPlayerRelation", "HostilePlayerRelation", "AlliedPlayerRelation",
         "PositionConfig", "GroupTransportMapConfig", "GroupTransportAwardConfig", "DonateConfig", "cityconfig",
         "Civilization", "Policy", "Technology"});
    background.Add<&ObjManager::OnLoadConfig>({"objdata"});
    background.Add<&ColorManager::OnLoadConfig>({"adjustcolor"});
}

// The second background group. It can build on the foreground and the world tables, which are
// registered before it.
void AddCharacterTables(TableRegistrar background) {
    // A single handler receives every item table, from weapons to enhancement costs. A new kind of
    // item needs its table named here as well as support in `ItemSetting`; a name missing from
    // this list means that the table is not registered with the handler.
    background.Add<&ItemSetting::OnLoadConfig>({"scriptitem",
                                                "meleeweapon",
                                                "armor",
                                                "amulet",
                                                "ring",
                                                "belt",
                                                "boots",
                                                "cuff",
                                                "helm",
                                                "necklace",
                                                "pendant",
                                                "token",
                                                "book",
                                                "zhen",
                                                "signet",
                                                "gemuplevelcost",
                                                "mask",
                                                "attribgrow",
                                                "chop",
                                                "mantle",
                                                "horse",
                                                "enhanceinfo",
                                                "levelenhanceinfo",
                                                "gem",
                                                "skillitem",
                                                "taskquest",
                                                "medicine",
                                                "SpecialEnhance",
                                                "cdtype",
                                                "warpitemshow",
                                                "wuhunitemshow",
                                                "itemshow",
                                                "succinctinfo",
                                                "levelattribgrow",
                                                "equipcompose",
                                                "equipupstage",
                                                "rangeweapon",
                                                "washpool",
                                                "additionalbasemagic"});
    background.Add<&c_jumpwordtext::OnLoadConfig>({"c_jumpwordtext"});
    background.Add<&BagInfo::OnLoadConfig>({"BagSort", "BagSelectKind"});
    // A separate handler of the same class, registered after the bag's sorting tables. The depot's
    // tips below belong to `DepotMgr`.
    background.Add<&BagInfo::LoadDepotData>({"bagextend"});
    background.Add<&DepotMgr::LoadDepotTipsData>({"BagAndDepot"});
    background.Add<&TaskTypeSetting::LoadTaskType>({"task_type"});
    background.Add<&TaskPlotManager::LoadPlotAudio>({"taskplotaudio"});
    background.Add<&TitleSetting::OnLoadConfig>({"titlemagic", "titleconfig", "titletype"});
    // The suffixes run from 0 to 5 and then jump to 10. They are listed one by one, not counted
    // through, so a further level table has to be added by name.
    background.Add<&PlayerSetting::LoadAttribLevel>({"attrib_level_0", "attrib_level_1", "attrib_level_2",
                                                     "attrib_level_3", "attrib_level_4", "attrib_level_5",
                                                     "attrib_level_10"});
    // Registered after the level tables and with its own handler in the same class.
    background.Add<&PlayerSetting::LoadRouteSetting>({"attrib_route"});
    // The achievements come first, then their awards and weights, so the later handlers can refer
    // to achievements that are already known.
    background.Add<&AchieveSetting::LoadAchievement>({"achievement"});
    background.Add<&AchieveSetting::LoadAchievementaward>({"achievementaward"});
    background.Add<&AchieveSetting::LoadAchievementaward_ex>({"achievementaward_ex"});
    background.Add<&AchieveSetting::LoadAchieveSonWeight>({"achievesonweight"});
    background.Add<&AchieveSetting::LoadAchieveWeight>({"achieveweight"});
    background.Add<&UIModelCameraInfoSetting::LoadModelCameraInfo>({"uimodelcamerainfo"});
    background.Add<&UIModelCameraInfoSetting::LoadModelTransformInfo>({"uimodeltransformInfo"});
    background.Add<&HeadPortraitMgr::LoadHeadFrameSetting>({"headframe"});
    background.Add<&QuicklyUseItemMgr::LoadQuickUseItemData>({"quickuseitemontips"});
    // Called directly and not registered, so the pets' loading is started while this list is still
    // being put together. It therefore has no place in the order of the tables, and no handler
    // here should count on pet data being ready.
    PetsSetting::Instance().StartLoad();
    // The second part of the wardrobe, passed to the handler that got the clothes, mounts and
    // weapons in the foreground group.
    background.Add<&WardrobeSetting::OnLoadConfig>({"wbmagic", "wardrobeskillshow"});
}

// The last background group. A table whose handler needs data from several other tables fits best
// here, after the ones it reads.
void AddFeatureTables(TableRegistrar background) {
    // The four suit tables go from the definitions to the details: base information, level data,
    // magic attributes, costs. Each has a handler of its own.
    background.Add<&SuitManager::LoadGroupBaseInfoTable>({"suitedefine"});
    background.Add<&SuitManager::LoadGroupLevelDataTable>({"suiteinfo"});
    background.Add<&SuitManager::LoadMagicAttribInfo>({"suitemagic"});
    background.Add<&SuitManager::LoadSuitCost>({"suitecost"});
    // Two loaders, one for the general attributes and one for those of ride equipment, so entries
    // of the two tables need not be told apart by name.
    background.Add<&MagicDesc::MagicAttLoader>({"magicattrib"});
    background.Add<&MagicDesc::MagicAttLoader_RideEquip>({"magicattrib_rideequip"});
    background.Add<&TeamSetting::LoadTargetSetting>({"teamtarget"});
    background.Add<&TeamFollowBattle::LoadFile>({"teamfollow2mission"});
    background.Add<&SkillEnhantManager::LoadConfig>({"skillenchant"});
    background.Add<&RankSetting::LoadRankMenu>({"rank_menu"});
    background.Add<&RankSetting::LoadRankType>({"ranktype"});
    background.Add<&RankSetting::LoadRanakAward>({"Rank_Award"});
    background.Add<&IBShopSettingDataMgr::OnLoadConfig>({"MallStructure", "warelist", "vipcount"});
    // The systems are registered before the target rewards, which the same manager reads with a
    // second handler.
    background.Add<&OpenSystemManager::OnLoadConfig>({"opensystem"});
    background.Add<&OpenSystemManager::LoadTargetRewardData>({"targetrewards"});
    background.Add<&MapChangeTipToggle::OnLoadConfig>({"MapChangeTipConfig"});
    background.Add<&AutoMedicineManager::OnLoadConfig>({"automedicine"});
    // The second registration of `UIManager`, whose other tables are in the foreground group.
    background.Add<&UIManager::OnLoadConfig>({"uimutex"});
    background.Add<&ChatExpressionMgr::OnLoadConfig>({"expressionname"});
    background.Add<&ChatExpressionMgr::LoadExpressionData>({"expressionlist"});
    background.Add<&PlayerProfileSettingMgr::OnLoadConfig>({"playerProfile"});
    background.Add<&RedPacketMgr::OnLoadConfig>({"redpacket"});
    background.Add<&RecipeManager::OnLoadConfig>(
        {"skills_compose", "recipe", "recipekinddesc", "notice", "Energy", "skills_compose_exp", "serverLv"});
    background.Add<&IAPManager::OnLoadConfig>({"rechargereturn"});
    background.Add<&GuessGameSetting::OnLoadConfig>({"guessgame_question"});
    // Each of these three classes reads the one table that bears its name.
    background.Add<&c_showskilltips::OnLoadConfig>({"c_showskilltips"});
    background.Add<&c_showuitips::OnLoadConfig>({"c_showuitips"});
    background.Add<&c_showuiactiviytips::OnLoadConfig>({"c_showuiactiviytips"});
    background.Add<&AuctionSetting::OnLoadConfig>({"autiongoods", "autionkind"});
    background.Add<&PointShopSettingMgr::OnLoadConfig>({"pointshopStructure"});
    background.Add<&FamilyBossRankSetting::OnLoadConfig>({"FamilyRank", "PersonalRank"});
    background.Add<&FamilyBountySetting::OnLoadConfig>({"taskpool", "FinishedReward"});
    // The exchange is read in three steps with separate handlers: category descriptions, then
    // commodities, then the base definitions.
    background.Add<&ExchangeMgr::LoadCategoryDes>({"exchangecategorydes"});
    background.Add<&ExchangeMgr::LoadCommodityData>({"commodities"});
    background.Add<&ExchangeMgr::LoadCommodityBaseInfo>({"exchangebasedefine"});
    // A different handler of `TaskManager` from the one that took "task_def" in the world group,
    // and later in the order, so the definitions come first.
    background.Add<&TaskManager::LoadTaskModelDisplaySetting>({"task_modeldisplay"});
    background.Add<&LevelManager::OnLoadConfig>({"smallmap"});
    background.Add<&ChatBubbleMgr::LoadChatBubbleSetting>({"chatBubble"});
    background.Add<&AutoFightSkillDataMgr::OnLoadConfig>({"autofightskilldata"});
    background.Add<&ModelFlickerwMgr::OnLoadConfig>({"modelflickerw"});
    // The base table comes before the suit, magic and cost tables, which have a handler each in
    // the same class.
    background.Add<&FamousgeneralSetting::LoadFamousgeneral>({"famousgeneral"});
    background.Add<&FamousgeneralSetting::LoadFamousgeneralsuit>({"famousgeneralsuit"});
    background.Add<&FamousgeneralSetting::LoadFamousgeneralmagic>({"famousgeneralmagic"});
    background.Add<&FamousgeneralSetting::LoadFamousgeneralcost>({"famousgeneralcost"});
}

}  // namespace

// Fills the queue of bundles and registers all the named tables. Nothing is read here except that
// the pets start loading, so the order of these calls only sets the order in which the tables are
// later handed out.
void TableMgr::Initialize() {
    // These sets come as whole folders of files, given by bundle, path and pattern, so single
    // files need not be named. The callback receives the set and asks for the manager only when it
    // runs, not while the queue is being filled. The tasks are queued ahead of the maps.
    mExtTableList.Enqueue({"task_publish.bundle", "Assets/BuildRes/task_publish/", "*.xml",
                           [](const TableSet& set) { TaskManager::Instance().LoadTaskConfig(set); }});
    mExtTableList.Enqueue({"map_publish.bundle", "Assets/BuildRes/map_publish/map_info/", "*.txt",
                           [](const TableSet& set) { MapManager::Instance().LoadMapInfo(set); }});

    // Registered first, ahead of all background tables, as these are the ones that the background
    // handlers may rely on.
    AddForegroundTables({*this, /*background=*/false});
    // One registrar serves the three groups, so all their tables get the same background mark and
    // follow one another in the order of the calls.
    const TableRegistrar background{*this, /*background=*/true};
    AddWorldTables(background);
    AddCharacterTables(background);
    AddFeatureTables(background);
}

/*
 * Stores what the server reports about a player and announces it through Messenger. Each setter
 * that broadcasts writes first, so a listener that reads the record back finds the new value.
 * Several figures, such as VIP time, charm and anger, are not fields here but are read from
 * mTaskValue by id on demand, while level, camp, faction, sex and name come from npc, with
 * fallbacks while there is none. The constructor makes the parts once, and ClearAllData empties
 * them in place rather than replacing them.
 */
#include "world/player/Player.h"

#include "activities/cards/PlayerCard.h"
#include "activities/pets/PlayerPets.h"
#include "activities/titles/PlayerTitle.h"
#include "activities/titles/TitleSetting.h"
#include "core/Messenger.h"
#include "core/defines/GameDefine.h"
#include "core/values/CostData.h"
#include "items/CurrencyMgr.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/crafting/PlayerRecipe.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "lua/LuaScriptMgr.h"
#include "proto/kprotocol.pb.h"
#include "social/KRelationList.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/PlayerAnger.h"
#include "world/player/PlayerTaskValue.h"

namespace Event = MessengerKeyDefine;

namespace {

/// How an item room grows.
struct RoomGrowth {
    ITEM_ROOM room;
    int32_t baseCells;
    // At 5 cells each, the bag grows to at most 120 + 5 * 10 = 170 cells and the warehouse to 5 +
    // 5 * 17 = 90.
    uint32_t maxExtensions;

    // The cast turns a negative count into a huge one, so a single comparison refuses both ends:
    // -1 becomes 4294967295.
    bool Allows(int32_t extensions) const { return static_cast<uint32_t>(extensions) <= maxExtensions; }

    // Sets the size from the whole count, not from an increase, so repeating a call adds no cells.
    // Without such a room it does nothing.
    void Extend(int32_t extensions) const {
        constexpr int32_t kCellsPerExtension = 5;
        if (const Ref<ItemRoom> cells = PlayerItem::GetRoom(room))
            cells->SetCanUseNum(baseCells + kCellsPerExtension * extensions);
    }
};

constexpr RoomGrowth kBag{ITEM_ROOM::MAINBAG, 120, 10};
constexpr RoomGrowth kWarehouse{ITEM_ROOM::REPOSITORY, 5, 17};

int32_t AskScripts(std::string_view path) {
    return LuaScriptMgr::GetLuaMemberInPath<LuaFunction>(path)->Call<int32_t>();
}

}  // namespace

Player::Player()
    : mTaskValue(New<PlayerTaskValue>()),
      mTitle(New<PlayerTitle>()),
      mWardrobe(New<PlayerWardrobe>()),
      mPets(New<PlayerPets>()),
      mCard(New<PlayerCard>()),
      mAnger(New<PlayerAnger>()),
      mRecipe(New<PlayerRecipe>()) {}

// Writes the slot directly: going through me() while it is empty would call this again without
// end.
void Player::MakeMe() { Immortal<Ref<Player>, Player>() = New<Player>(); }

void Player::ClearAllData() {
    // Resets just the inherited fields; the parts are Player's own members and have to be emptied
    // one by one.
    PlayerRecord::operator=({});
    mTaskValue->Clear();
    mTitle->Clear();
    mWardrobe->Clear();
    mPets->Clear();
    mCard->Clear();
    mAnger->Clear();
    mRecipe->RemoveAllSkill();
    mRecipe->RemoveAllRecipe();
}

void Player::Release() {
    goldMoney = vipLevel = protectNPC = 0;
    mAngerTime = kUsualAngerSeconds;
    mStrength = mDexterity = mVitality = mEnergy = 0;
    mCurStrength = mCurDexterity = mCurVitality = mCurEnergy = 0;
}

int32_t Player::GetLevel() const { return npc ? static_cast<int32_t>(npc->level) : 1; }
int32_t Player::GetCamp() const { return npc ? npc->camp : 0; }
int32_t Player::GetFactionId() const { return npc ? static_cast<int32_t>(npc->factionId) : 1; }
int32_t Player::GetSex() const { return npc ? npc->sex : 0; }
std::string Player::GetPlayerName() const { return npc ? npc->name : "PlayerName"; }

std::string Player::GetCoupleName() const {
    const auto couples =
        Relations::KRelationList::Instance().GetRelationByType(KEPLAYERRELATION_TYPE::emKPLAYERRELATION_TYPE_COUPLE);
    return couples.IsEmpty() ? "" : couples.First()->info->szRelation;
}

int32_t Player::GetCoupleState() const { return AskScripts("Relations.GetCoupleState"); }
int32_t Player::GetCoupleTime() const { return AskScripts("Relations.GetCoupleTime"); }

int32_t Player::GetTaskValue(int32_t group, int32_t number) const { return mTaskValue->GetTaskValue(group, number); }
int32_t Player::GetTaskValueEx(uint32_t taskId) const { return mTaskValue->GetTaskValueEx(taskId); }
void Player::SetTaskValueEx(uint32_t taskId, int32_t value, bool sync) {
    mTaskValue->SetTaskValueEx(taskId, value, sync);
}
void Player::ClearTaskGroup(int32_t group) { mTaskValue->ClearTaskGroup(group); }

void Player::SetTaskValue(int32_t group, int32_t number, int32_t value) {
    mTaskValue->SetTaskValue(group, number, value, PlayerTaskValue::kSynchronised);
}

bool Player::StoreTaskValue(uint32_t taskId, int32_t value) {
    // Compared before the write, since afterwards the two are equal. A stored 5 that gets 5 again
    // gives false, and the callers then skip the announcement.
    const bool isNew = GetTaskValueEx(taskId) != value;
    // Not synchronised, as the value has just come from the server.
    SetTaskValueEx(taskId, value, false);
    return isNew;
}

int32_t Player::vipTime() const { return GetTaskValueEx(GameDefine::TASKVALUE_VIPTIME); }
int32_t Player::vipTimeLimitLevel() const { return GetTaskValueEx(GameDefine::TASKVALUE_VIPTIMELIMITLEVEL); }
int32_t Player::offlineLiveTime() const { return GetTaskValueEx(GameDefine::TASKVALUE_OFFLINETIME); }
int32_t Player::totalRecharge() const { return GetTaskValueEx(GameDefine::TASKVALUE_TOTALRECHARGE); }
int32_t Player::daysRecharge() const { return GetTaskValueEx(GameDefine::TASKVALUE_DAYSRECHARGE); }
int32_t Player::GetCharmValue() const { return GetTaskValueEx(GameDefine::TASKVALUE_CHARMVALUE); }
int32_t Player::GetCharmLevel() const { return GetTaskValueEx(GameDefine::TASKVALUE_CHARMLEVEL); }
int32_t Player::GetRideBattleStatus() const { return GetTaskValueEx(GameDefine::TASKVALUE_RIDEBATTLESTATUS); }
int32_t Player::GetAnger() const { return GetTaskValueEx(GameDefine::KD_TSK_ANGERVALUE); }

bool Player::IsShowPlayerCamp() const {
    // This id is group 0, number 135. Its value is a set of bits, and the one below hides the camp
    // when set, so a value of 0 shows it.
    constexpr uint32_t kDisplayOptions = 135;
    constexpr int32_t kHideCamp = 1 << 17;
    return (GetTaskValueEx(kDisplayOptions) & kHideCamp) == 0;
}

int32_t Player::GetMyECNum(eCurrencyType type) const {
    // Real money is never what the player lacks.
    if (type == eCurrencyType::EC_TYPE_RENMINBI) return 1;
    if (type == eCurrencyType::EC_TYPE_YUANBAO) return goldMoney;
    // An id below 1 means that no task value holds this currency, so the amount is 0.
    const int32_t taskId = CurrencyMgr::Instance().GetCurrencyGroupTaskId(type);
    return taskId < 1 ? 0 : GetTaskValueEx(taskId);
}

void Player::S2CSetExp(const Kprotocol::KPLAYER_EXP_SYNC& sync) {
    mExp = sync.exp();
    // mExp is stored in any case, but only a gain is announced, so a listener cannot follow losses
    // through this event.
    if (sync.total_change_exp() > 0)
        Messenger<int64_t, int32_t>::Broadcast(Event::Key_PlayerExpChange, sync.total_change_exp(),
                                               sync.enhance_percent());
}

void Player::S2CSyncMakePoint(const Kprotocol::PLAYER_SNYC_SIMPLE_INFO& sync) {
    mMakePoint = At(sync.uint_info(), 0);
    Messenger<>::Broadcast(Event::Key_PlayerMkpChange);
}

void Player::S2CSyncMakePointEx(const Kprotocol::PLAYER_SNYC_SIMPLE_INFO& sync) {
    // The limit is stored first, because S2CSyncMakePoint broadcasts and its listeners should find
    // both figures up to date.
    mMakePointMax = At(sync.uint_info(), 1);
    S2CSyncMakePoint(sync);
}

void Player::SetSyncPlayerValue(const Kprotocol::KSYNC_PLAYER_VALUE& sync) {
    const auto kind = static_cast<emSYNC_PLAYER_VALUE>(sync.child_type());
    if (kind == emSYNC_PLAYER_VALUE::SPV_VIP_LEVEL) OnVipLevelChange(sync.value());
    if (kind == emSYNC_PLAYER_VALUE::SPV_VIP_EXP) OnVipExpChange(sync.value());
}

void Player::OnChangeGoldMoney(int32_t change, int32_t total) {
    constexpr eCurrencyType kGold = eCurrencyType::EC_TYPE_YUANBAO;
    // From 100 gold, a change of -30 gives 70 if the total is 0, while a total of 500 gives 500
    // whatever the change. A total of 0 thus counts as not given.
    goldMoney = total > 0 ? total : goldMoney + change;
    Messenger<eCurrencyType>::Broadcast(Event::Key_PlayerMoneyChange, kGold);
    Messenger<int32_t, int32_t, int32_t>::Broadcast(Event::Key_OnECNumChange, Underlying(kGold), goldMoney, change);
}

void Player::OnVipLevelChange(int32_t value) {
    vipLevel = value;
    Messenger<int32_t>::Broadcast(Event::Key_VIPLevelChange, value);
}

void Player::OnVipExpChange(int32_t value) {
    vipExp = value;
    Messenger<int32_t>::Broadcast(Event::Key_VIPExpChange, value);
}

void Player::ChangeBattlePoint(int32_t change, bool broadcast) {
    curBattlePoint += change;
    // The event carries the change, not the new sum.
    if (broadcast) Messenger<int32_t>::Broadcast(Event::Key_BattlePointChange, change);
}

void Player::SetBagExtendCount(int32_t itemExtendCount, int32_t vipExtendCount) {
    // The limit holds for both sources together: for the bag, 6 and 4 pass, while 6 and 5 leave
    // everything as it was.
    if (!kBag.Allows(itemExtendCount + vipExtendCount)) return;
    mBagItemExtendCount = itemExtendCount;
    mBagVipExtendCount = vipExtendCount;
    mBagExtendCount = itemExtendCount + vipExtendCount;
    // Comes before the event, so that listeners find the new cells usable.
    kBag.Extend(mBagExtendCount);
    Messenger<>::Broadcast("Key_OnBagExtended");
}

void Player::SetRepExtendCount(int32_t itemExtendCount, int32_t vipExtendCount) {
    if (!kWarehouse.Allows(itemExtendCount + vipExtendCount)) return;
    mRepItemExtendCount = itemExtendCount;
    mRepVipExtendCount = vipExtendCount;
    mRepExtendCount = itemExtendCount + vipExtendCount;
    kWarehouse.Extend(mRepExtendCount);
}

void Player::SetCurTitle(uint8_t byGenre, uint8_t byDetail, uint8_t byLevel, uint32_t dwParam) {
    // npc must be set before this call, unlike for the getters above.
    npc->hudTitleId = TitleSetting::MakeAndCheckTitleId(byGenre, byDetail, byLevel);
    // For any other player just the title on the entity changes; mTitle and the player window
    // concern the main player alone.
    if (npc->IsMainPlayer()) {
        mTitle->SetCurTitle(byGenre, byDetail, byLevel, dwParam);
        Messenger<>::Broadcast("ChangeUIPlayerInfo");
    }
    Messenger<Ref<Npc>>::Broadcast(Event::Key_PlayerHudTitleChange, npc);
}

void Player::SetRemainSkillPoint(int32_t point) {
    _mRemainFightSkillPoint = point;
    Messenger<>::Broadcast(Event::Key_RemainFightSkillPoint);
}

void Player::ChangeAngerTime(int32_t change) {
    mAngerTime += change;
    // An end of 0 means that no transformation is running, and adding to it would make one seem to
    // run. An end at 100 with a change of 5 moves to 105.
    if (mAnger->AngerEndTime != 0) mAnger->AngerEndTime += static_cast<float>(change);
}

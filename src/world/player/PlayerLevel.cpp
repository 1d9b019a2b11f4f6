/*
 * Keeps the own player's level and attributes and carries their effect onto the entity's sheet.
 * Everything is applied as a difference: a base attribute changes the current one, which the
 * faction's ratios turn into damage, resistance, life and the like. ChangeLevel adds the
 * difference between two level rows, LevelUp builds on it with refills and reports, and
 * S2CSyncCurPlayer rebuilds the sheet from level 0. For this to add up, `mSheetLevel` must name
 * the level whose values the sheet contains.
 */
#include <nlohmann/json.hpp>

#include "activities/UIHelperCamps.h"
#include "core/Messenger.h"
#include "core/defines/ClientHooks.h"
#include "core/defines/ServerInfo.h"
#include "core/sdk/NtModule.h"
#include "host/HostServices.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "map/audio/AudioManager.h"
#include "proto/kprotocol.pb.h"
#include "ui/UIHelper.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerSetting.h"

namespace {

constexpr int32_t kLevelUpSound = 207;

/// Changes a base attribute, never to below 0, and gives the change that it made.
int32_t ChangeBase(int32_t& base, int32_t change) {
    // From a base of 5, a change of -8 is cut to -5. Returning -5 lets the current attribute fall
    // by what the base really lost.
    change = std::max(change, -base);
    base += change;
    return change;
}

/// A change of a current attribute, which is made at once, and what it is worth on the entity's sheet.
class AttributeChange {
public:
    // Creating the object is what changes the attribute, through the reference. Worth then only
    // compares the two remembered values.
    AttributeChange(const Npc& npc, int32_t& current, int32_t change)
        : mRatios(PlayerSetting::GetRouteRatio(static_cast<uint8_t>(npc.factionId), kRoute)), mOld(current) {
        // Cut at 0, and the sheet follows the cut value: from 3, a change of -5 counts as -3.
        mNew = current = std::max(current + change, 0);
    }

    /// Each side is cut by itself, so that changes which undo each other leave nothing behind.
    int32_t Worth(float ROUTE_SETTING::*ratio) const {
        // At a ratio of 0.4, going from 3 to 8 is worth ToInt(3.2) - ToInt(1.2) = 2. Five single
        // steps back take away the same 2, whereas 0.4 converted on its own would give 0 each
        // time.
        return ToInt(mRatios.*ratio * static_cast<float>(mNew)) - ToInt(mRatios.*ratio * static_cast<float>(mOld));
    }

private:
    static constexpr uint8_t kRoute = 1;

    ROUTE_SETTING mRatios;
    int32_t mOld;
    int32_t mNew;
};

}  // namespace

// These four pass on the change as ChangeBase cut it, and a change cut to 0 ends in the next
// method without touching the sheet.
void Player::ChangeStrength(int32_t valueChange) { ChangeCurStrength(ChangeBase(mStrength, valueChange)); }
void Player::ChangeDexterity(int32_t valueChange) { ChangeCurDexterity(ChangeBase(mDexterity, valueChange)); }
void Player::ChangeVitality(int32_t valueChange) { ChangeCurVitality(ChangeBase(mVitality, valueChange)); }
void Player::ChangeEnergy(int32_t valueChange) { ChangeCurEnergy(ChangeBase(mEnergy, valueChange)); }

void Player::ChangeCurStrength(int32_t valueChange) {
    if (valueChange == 0) return;
    const AttributeChange change(*npc, mCurStrength, valueChange);
    npc->currentAddPhysicsDamage += change.Worth(&ROUTE_SETTING::fStrength2DamagePhysics);
    npc->basePhysicsResist += change.Worth(&ROUTE_SETTING::fStrength2DamagePhysicsResist);
}

void Player::ChangeCurDexterity(int32_t valueChange) {
    if (valueChange == 0) return;
    const AttributeChange change(*npc, mCurDexterity, valueChange);
    // Worked out once, because entries 0 and 2 must both grow by the same amount.
    const int32_t damage = change.Worth(&ROUTE_SETTING::fDexterity2MagicAttack);
    npc->magicDamage.value[0] += damage;
    npc->magicDamage.value[2] += damage;
    npc->baseMagicResist += change.Worth(&ROUTE_SETTING::fDexterity2MagicResist);
}

void Player::ChangeCurVitality(int32_t valueChange) {
    if (valueChange == 0) return;
    const AttributeChange change(*npc, mCurVitality, valueChange);
    npc->baselifeMax += change.Worth(&ROUTE_SETTING::fVitality2Life);
}

void Player::ChangeCurEnergy(int32_t valueChange) {
    if (valueChange == 0) return;
    const AttributeChange change(*npc, mCurEnergy, valueChange);
    npc->baseDefend += change.Worth(&ROUTE_SETTING::fEnergy2Defense);
    npc->baseAttackRating += change.Worth(&ROUTE_SETTING::fEnergy2AttackRate);
}

bool Player::AssignPotential(int16_t nStrengthAssign, int16_t nDexterityAssign, int16_t nVitalityAssign,
                             int16_t nEnergyAssign, bool /*bNegativePermit*/) {
    // Shares of 3, 2, 0 and 1 take 6 points. The sum is not compared with what remains, so the
    // caller has to know that it fits.
    mRemainPotential -= nStrengthAssign + nDexterityAssign + nVitalityAssign + nEnergyAssign;
    ChangeStrength(nStrengthAssign);
    ChangeDexterity(nDexterityAssign);
    ChangeVitality(nVitalityAssign);
    ChangeEnergy(nEnergyAssign);
    return true;
}

bool Player::ChangeLevel(int32_t levelChange, bool force) {
    if (levelChange == 0) return true;
    const auto oldLevel = static_cast<int32_t>(npc->level);
    int32_t newLevel = std::max(oldLevel + levelChange, 0);
    // `force` lifts only the upper limit. With a maximum of 100, level 98 plus 5 gives 100, or 103
    // when forced, while 0 stays the lower limit in both cases.
    if (!force) newLevel = std::min(newLevel, PlayerSetting::GetMaxPlayerLevel());

    npc->level = newLevel;
    ApplyLevelDifference(oldLevel, newLevel);
    RecalculateSheet();
    Messenger<>::Broadcast("UpdateRoleAtt");
    return true;
}

// Works in both directions, as each gain is the new row minus the old one. Where level 9 grants 40
// potential and level 10 grants 45, going up adds 5 and going down takes 5 away.
void Player::ApplyLevelDifference(int32_t oldLevel, int32_t newLevel) {
    const int32_t faction = GetFactionId();
    const LevelData from = PlayerSetting::Level(oldLevel, faction);
    const LevelData to = PlayerSetting::Level(newLevel, faction);
    const auto gain = [&](int32_t LevelData::*member) { return to.*member - from.*member; };

    // Noted for S2CSyncCurPlayer, which uses it to take exactly these values off again.
    mSheetLevel = newLevel;
    mNextLevelExp = to.nExp;
    mRemainPotential += gain(&LevelData::dwPotential);
    SetRemainSkillPoint(GetRemainSkillPoint() + gain(&LevelData::dwFightSkillPoint));
    ChangeStrength(gain(&LevelData::dwStrength));
    ChangeDexterity(gain(&LevelData::dwDexterity));
    ChangeVitality(gain(&LevelData::dwVitality));
    ChangeEnergy(gain(&LevelData::dwEnergy));
    npc->ChangeManaMax(gain(&LevelData::nMana), 0, 0);
    npc->ChangeStaminaMax(gain(&LevelData::nStamina), 0, 0);
    ChangeMaxMakePoint(gain(&LevelData::dwMakePoint));

    npc->ChangeRunSpeed(gain(&LevelData::nSpeedRun), 0, 0);
    // The gain is in percentage points of the run speed: at a `runSpeed` of 200, a gain of 5 adds
    // 10.
    npc->currentRunSpeed += npc->runSpeed * gain(&LevelData::nMoveSpeedAddP) / 100;
    npc->attackSpeed += gain(&LevelData::nAttackSpeed);
    npc->currentAttackSpeed += gain(&LevelData::nAttackSpeed);
    npc->currentAddPhysicsDamage += gain(&LevelData::nDamagePhysics);
    npc->ChangeMagicDamage(gain(&LevelData::nDamageMagic));

    using enum SERIES_TYPE;
    for (const SERIES_TYPE series : {series_metal, series_wood, series_water, series_fire, series_earth}) {
        // The resistance depends on the faction and the entity's own series as well, so both
        // levels are looked up with the same two and only the difference is added.
        const auto resistAt = [&](int32_t level) {
            return PlayerSetting::GetLevelResist(series, level, faction, npc->series);
        };
        npc->AddResist(PlayerSetting::GetDamageType(series), resistAt(newLevel) - resistAt(oldLevel));
    }
}

// Belongs after the changes, since these add to base values such as `baseDefend` and
// `baselifeMax`. ChangeLevel and S2CSyncCurPlayer both keep to that order.
void Player::RecalculateSheet() {
    npc->CalcAttackRating();
    npc->CalcDefend();
    npc->CalcLifeMax();
    npc->CalcMagicResist();
    npc->CalcPhysicsResist();
}

bool Player::LevelUp(int32_t nNewLevel) {
    const auto level = static_cast<int32_t>(npc->level);
    // At the maximum level nothing is touched, not even the experience.
    if (level >= PlayerSetting::GetMaxPlayerLevel()) return false;

    mExp = 0;
    // Comes before the refills, which copy the maximums of the new level.
    ChangeLevel(nNewLevel - level, false);
    npc->SetCurrentLife(npc->currentLifeMax);
    npc->currentStamina = npc->currentStaminaMax;
    npc->currentMana = npc->currentManaMax;
    AudioManager::Instance().Play(kLevelUpSound, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_PlayerUpdateLevel, nNewLevel);

    // Reported only once the login is over and the role has both an id and a name.
    if (Hooks().hasLoginEnded() && RoleId > 0 && !npc->name.empty()) ReportLevelUp();
    return true;
}

void Player::ReportLevelUp() const {
    constexpr int32_t kRoleGroup = 2, kCreationTime = 2;
    const Ref<ServerInfo> server = Hooks().currentServer();
    // Shared by both reports. What differs is added to each: the event gets the numeric role id
    // and the camp's name, the analytics get the guid and the camp's value.
    const std::map<std::string, std::string> texts{
        {"roleName", npc->name},
        {"roleLevel", ToText(npc->level)},
        {"roleGoldMoney", ToText(goldMoney)},
        {"roleVipLevel", ToText(vipLevel)},
        {"roleGuildName", npc->FamilyName},
        {"zoneName", server->InternalName},
        {"zoneId", ToText(server->MergeServerId)},
        {"roleCTime", ToText(GetTaskValue(kRoleGroup, kCreationTime))},
    };

    nlohmann::json event = texts;
    event["step"] = "LevelUp";
    event["roleId"] = ToText(RoleId);
    event["fightPower"] = curBattlePoint;
    event["Camp"] = UIHelper::GetCampName(npc->camp).value_or("");
    // With `replace`, bytes in a name that are not valid UTF-8 become replacement characters,
    // where the default handler would throw.
    NtModule::OnGameEvent(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));

    AnalyticsProperties properties(texts.begin(), texts.end());
    properties.insert({{"roleId", mGuidString}, {"Camp", npc->camp}});
    HostServices::analytics->Track("level_up", properties);
    HostServices::analytics->SetUserProperties({
        {"roleVipLevel", vipLevel},
        {"BattlePoint", curBattlePoint},
        {"roleName", npc->name},
        {"Camp", ToText(npc->camp)},
        {"Job", GetFactionId()},
        {"Sex", npc->sex},
        {"roleId", mGuidString},
        {"roleLevel", ToText(npc->level)},
    });
}

void Player::S2CSyncCurPlayer(const Kprotocol::CURPLAYER_SYNC& info) {
    if (!npc) return;
    // The wardrobe's attributes are out of effect while the sheet is rebuilt and return only after
    // the final recalculation.
    mWardrobe->SetAttributesInEffect(false);
    // After a reconnection the sheet still holds its level values, which must not count twice.
    if (mSheetLevel != 0) ApplyLevelDifference(mSheetLevel, 0);

    // Setting the level to 0 lets ChangeLevel apply the whole row: for level 30 it goes from 0 to
    // 30. A level above the maximum is cut to it.
    const auto level = static_cast<int32_t>(std::exchange(npc->level, 0));
    // The level's gains are added to these, so they must start from nothing.
    npc->lifeMax = npc->currentLifeMax = 0;
    npc->manaMax = npc->currentManaMax = npc->staminaMax = npc->currentStaminaMax = npc->currentRunSpeed = 0;
    npc->sex = info.sex();
    ChangeLevel(level, false);

    // The server sends totals, of which the level has already supplied a part. With 30 in place
    // and 42 sent, only 12 is added.
    ChangeStrength(info.strength() - mStrength);
    ChangeDexterity(info.dexterity() - mDexterity);
    ChangeVitality(info.vitality() - mVitality);
    ChangeEnergy(info.energy() - mEnergy);
    RecalculateSheet();
    mWardrobe->SetAttributesInEffect(true);

    mServerId = info.server_id();
    mGuidString = info.guid();
    // Has to follow ChangeLevel, which adds the level's own points to this counter and to the
    // skill points. The server's totals then replace both.
    mRemainPotential = info.remain_potential();
    SetRemainSkillPoint(info.remain_skill_point());
    mExp = info.exp();
    SetBagExtendCount(info.bag_extend_count(), info.bag_vip_extend_count());
    SetRepExtendCount(info.rep_extend_count(), info.rep_vip_extend_count());
    mMakePoint = info.make_point();
}

int64_t Player::GetBaseAwardExp() const { return PlayerSetting::GetLevelBaseExp(GetLevel(), GetFactionId()); }

// The limit itself is enough, and it is that of the own player, whichever object is asked.
bool Player::CheckPlayerMakePoint(int32_t rMakePoint) const {
    return rMakePoint >= PlayerSetting::GetLevelMakePoint(me()->GetLevel(), me()->GetFactionId());
}

#pragma once

#include <algorithm>
#include <string>

#include "base/Marks.h"
#include "base/Ref.h"
#include "proto/WorldEnums.h"

class Npc;

/// All the plain data of a `Player`. It goes back to these values as a whole, so that a pooled record carries nothing
/// over to its next use.
struct REFLECTED PlayerRecord : Object {
    static constexpr int32_t kUsualAngerSeconds = 15;

    Ref<Npc> npc;
    int32_t id = 0;
    int64_t RoleId = 0;  // the scripts set it
    std::string mGuidString;
    int32_t mServerId = 0;

    int64_t mExp = 0;           // within the level
    int64_t mNextLevelExp = 0;  // what the level needs
    int32_t mRemainPotential = 0;
    int32_t curBattlePoint = 0;

    /// From the level and the assigned potential; the current ones add the magic attributes.
    int32_t mStrength = 0, mDexterity = 0, mVitality = 0, mEnergy = 0;
    int32_t mCurStrength = 0, mCurDexterity = 0, mCurVitality = 0, mCurEnergy = 0;

    int32_t cashMoney = 0, saveMoney = 0, goldMoney = 0;
    int32_t vipExp = 0, vipLevel = 0;
    int32_t mMakePoint = 0, mMakePointMax = 0;

    /// Extensions of the bag and the warehouse: in all, by items and by VIP level.
    int32_t mBagExtendCount = 0, mBagItemExtendCount = 0, mBagVipExtendCount = 0;
    int32_t mRepExtendCount = 0, mRepItemExtendCount = 0, mRepVipExtendCount = 0;

    int32_t mAngerTime = kUsualAngerSeconds;
    int32_t mAngerDelta = 6;
    int32_t mReplenishAnger = 8;

    int32_t protectNPC = 0;  // whom a task has it guard
    /// Logic ticks.
    uint32_t lastAskCheckDeathFrame = 0, lastCheckSafeAreaFrame = 0;

    int32_t strength() const { return mStrength; }
    int32_t dexterity() const { return mDexterity; }
    int32_t vitality() const { return mVitality; }
    int32_t energy() const { return mEnergy; }
    int32_t curStrength() const { return mCurStrength; }
    int32_t curDexterity() const { return mCurDexterity; }
    int32_t curVitality() const { return mCurVitality; }
    int32_t curEnergy() const { return mCurEnergy; }

    int64_t GetExp() const { return mExp; }
    int64_t GetNextLevelExp() const { return mNextLevelExp; }
    int32_t GetRemainPotential() const { return mRemainPotential; }
    int32_t GetRemainSkillPoint() const { return _mRemainFightSkillPoint; }
    int32_t GetCurMakePoint() const { return mMakePoint; }
    int32_t GetMaxMakePoint() const { return mMakePointMax; }
    int32_t GetmBagExtendCount() const { return mBagExtendCount; }
    int32_t GetBagItemExtendCount() const { return mBagItemExtendCount; }
    int32_t GetBagVipExtendCount() const { return mBagVipExtendCount; }
    int32_t GetRepExtendCount() const { return mRepExtendCount; }
    int32_t GetRepItemExtendCount() const { return mRepItemExtendCount; }
    int32_t GetRepVIpExtendCount() const { return mRepVipExtendCount; }
    int32_t GetServerId() const { return mServerId; }
    const std::string& GetGuidString() const { return mGuidString; }
    int32_t GetAngerTime() const { return mAngerTime; }
    int32_t GetAngerDelta() const { return mAngerDelta; }
    int32_t GetReplenishAnger() const { return mReplenishAnger; }

    void SetPlayerId(int32_t playerId) { id = playerId; }
    void SetRoleId(int64_t roleId) { RoleId = roleId; }
    void SetProtectNPC(int32_t npcId) { protectNPC = npcId; }
    void SerRemainPotential(int32_t remain) { mRemainPotential = remain; }
    void ChangeAngerDelta(int32_t change) { mAngerDelta += change; }
    void ChangeReplenishAnger(int32_t change) { mReplenishAnger += change; }

    /// Both give the new value, and keep the points between 0 and their maximum.
    int32_t ChangeCurMakePoint(int32_t delta) {
        return mMakePoint = std::max(std::min(mMakePoint + delta, mMakePointMax), 0);
    }
    int32_t ChangeMaxMakePoint(int32_t delta) {
        mMakePointMax = std::max(mMakePointMax + delta, 0);
        mMakePoint = std::min(mMakePoint, mMakePointMax);
        return mMakePointMax;
    }

protected:
    int32_t _mRemainFightSkillPoint = 0;
    /// The level whose table values the entity's sheet holds.
    int32_t mSheetLevel = 0;
};

/// Another player, as the scripts' interaction menu offers it.
struct REFLECTED PlayerInteractInfo final : Object {
    int32_t nPlayerId = 0;
    std::string szPlayerName;
    int32_t nFaction = 0, nLevel = 0, nSex = 0, nCamp = 0;
    uint32_t nFamilyId = 0;
    std::string szFamilyStr;
    int32_t nAbLevel = 0;
    enumPLAYER_TEAM_STATE nTeamState{};
    int32_t nInteractCallUI = 0;
};

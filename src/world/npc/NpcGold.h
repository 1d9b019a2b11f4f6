#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Ref.h"
#include "core/values/ItemDefine.h"

/// One row of "npcgold": an elite variant of a monster.
struct REFLECTED NpcGoldTemplateInfo final : Object {
    std::string mName;
    PropQuality mColor = PropQuality::Normal;
    int32_t mExp = 0, mTreasure = 0, mGouHuoDrop = 0, mBloodType = 0;
    int32_t mLife = 0, mLifeReplenish = 1, mAttackRating = 1, mDefense = 1, mMinDamage = 1, mMaxDamage = 1;
    int32_t mWalkSpeed = 0, mRunSpeed = 0, mAttackSpeed = 0, mCastSpeed = 0;
    int32_t mSkill5ID = 0, mSkill5Level = 0;
    int32_t mFireResist = 0, mColdResist = 0, mLightingResist = 0, mPoisonResist = 0, mPhycicsResist = 0;
};

/// The elite type of one entity; 0 is ordinary.
class REFLECTED NpcGold final : public Object {
public:
    void Init(uint32_t nId) {
        mNpcId = nId;
        mGoldType = 0;
    }

    /// Exchanges the speed bonus too. A type without a row is ignored, so an elite never turns ordinary again.
    void SetGoldType(int32_t type);
    int32_t GetGoldType() const { return mGoldType; }
    Ref<NpcGoldTemplateInfo> GetGoldTypeInfo() const;

private:
    uint32_t mNpcId = 0;
    int32_t mGoldType = 0;
};

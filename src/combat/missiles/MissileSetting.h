#pragma once

#include <array>
#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"

namespace MissileDefine {

/// Template ids are below it.
inline constexpr int32_t MAX_MISSILESTYLE = 3000;
inline constexpr int32_t FOLLOWMISSILE_GUIDETIME_PRETIME = 8;

enum class eMissileStatus : int32_t { MS_DoWait, MS_DoFly, MS_DoVanish, MS_DoCollision, MS_Count };
inline constexpr size_t kStageCount = static_cast<size_t>(eMissileStatus::MS_Count);

/// The client flies every moving kind in a straight line.
enum class eMissileMoveKind : int32_t {
    MISSILE_MMK_Stand,
    MISSILE_MMK_Line,
    MISSILE_MMK_Random,
    MISSILE_MMK_Circle,
    MISSILE_MMK_Helix,
    MISSILE_MMK_Follow,
    MISSILE_MMK_Motion,
    MISSILE_MMK_Parabola,
    MISSILE_MMK_SingleLine,
    MISSILE_MMK_RollBack = 100,
    MISSILE_MMK_Toss,
};

}  // namespace MissileDefine

/// What a missile shows and sounds like in one of its stages.
struct MissileRes {
    std::string EffectAssetBundleName;
    std::string EffectName;
    int32_t AudioId = 0;
};

/// One row of the missile table. Times count logic ticks.
struct MissileTemplate final : Object {
    std::string szName;
    MissileDefine::eMissileMoveKind eMoveKind{};
    int32_t nDmgInterval = 0;
    int32_t nLifeTime = 0;
    int32_t nSpeed = 0;         // server units to the tick
    int32_t nCollidRange = 0;   // the edge of its box, in world units
    int32_t nCollidVanish = 0;  // 1: the first enemy ends it
    int32_t nDamageRange = 0;
    int32_t nHitEffectId = 0;  // a state effect
    bool m_bCanReapetDamage = false;
    int32_t nShakeCnt = 0;
    float fShakeRange = 0, fShakeDuration = 0;
    std::array<MissileRes, MissileDefine::kStageCount> arrMissileRes;
};

/// The missile table.
class MissileSetting final : public Object {
public:
    /// A repeated id fails the table.
    void Load(ByteView bytes);
    Ref<MissileTemplate> GetMissileTemplate(int32_t id) const { return mTemplates.GetOr(id); }

private:
    Dictionary<int32_t, Ref<MissileTemplate>> mTemplates;
};

#include "combat/missiles/MissileSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

Ref<MissileTemplate> ReadRow(const TabRow& row) {
    const Ref<MissileTemplate> missile = New<MissileTemplate>();
    missile->szName = row.String("Name");
    missile->eMoveKind = MissileDefine::eMissileMoveKind{row.Int("MoveKind")};
    missile->nDmgInterval = row.Int("DmgInterval");
    missile->nLifeTime = row.Int("LifeTime");
    missile->nSpeed = row.Int("Speed");
    missile->nCollidRange = row.Int("CollidRange");
    missile->nCollidVanish = row.Int("ColVanish");
    missile->m_bCanReapetDamage = row.Int("CanRepeatDamage") != 0;
    missile->nShakeCnt = row.Int("ShakeCount");
    missile->fShakeRange = row.Float("ShakeRange");
    missile->fShakeDuration = row.Float("ShakeDuration");
    missile->nHitEffectId = row.Int("HitEffect");
    missile->arrMissileRes = {{
        {row.String("HoldEffectAssetBundleName"), row.String("HoldEffectName"), row.Int("HoldSnd")},
        {row.String("FlyEffectAssetBundleName"), row.String("FlyEffectName"), row.Int("FlySnd")},
        {row.String("AttackEffectName"), row.String("AttackEffectName")},
        {row.String("MissAssetBundleName"), row.String("MissEffectName")},
    }};
    return missile;
}

}  // namespace

void MissileSetting::Load(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn missileIdColumn = table.Column("MissileId");
    mTemplates.Clear();
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(missileIdColumn);
        if (id < 1 || id > MissileDefine::MAX_MISSILESTYLE)
            Log::Error("nMissileTemplateId <=0");
        else
            mTemplates.Add(id, ReadRow(row));
    }
}

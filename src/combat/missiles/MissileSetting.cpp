#include "combat/missiles/MissileSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

/// The columns of the table of missiles, found once for the table.
struct MissileColumns {
    explicit MissileColumns(const TabFileEx& table)
        : name(table.Column("Name")),
          moveKind(table.Column("MoveKind")),
          dmgInterval(table.Column("DmgInterval")),
          lifeTime(table.Column("LifeTime")),
          speed(table.Column("Speed")),
          collidRange(table.Column("CollidRange")),
          colVanish(table.Column("ColVanish")),
          canRepeatDamage(table.Column("CanRepeatDamage")),
          shakeCount(table.Column("ShakeCount")),
          shakeRange(table.Column("ShakeRange")),
          shakeDuration(table.Column("ShakeDuration")),
          hitEffect(table.Column("HitEffect")),
          holdEffectAssetBundleName(table.Column("HoldEffectAssetBundleName")),
          holdEffectName(table.Column("HoldEffectName")),
          holdSnd(table.Column("HoldSnd")),
          flyEffectAssetBundleName(table.Column("FlyEffectAssetBundleName")),
          flyEffectName(table.Column("FlyEffectName")),
          flySnd(table.Column("FlySnd")),
          attackEffectName(table.Column("AttackEffectName")),
          missAssetBundleName(table.Column("MissAssetBundleName")),
          missEffectName(table.Column("MissEffectName")) {}

    TabColumn name, moveKind, dmgInterval, lifeTime, speed, collidRange, colVanish, canRepeatDamage, shakeCount,
        shakeRange, shakeDuration, hitEffect, holdEffectAssetBundleName, holdEffectName, holdSnd,
        flyEffectAssetBundleName, flyEffectName, flySnd, attackEffectName, missAssetBundleName, missEffectName;
};

Ref<MissileTemplate> ReadRow(const TabRow& row, const MissileColumns& columns) {
    const Ref<MissileTemplate> missile = New<MissileTemplate>();
    missile->szName = row.String(columns.name);
    missile->eMoveKind = MissileDefine::eMissileMoveKind{row.Int(columns.moveKind)};
    missile->nDmgInterval = row.Int(columns.dmgInterval);
    missile->nLifeTime = row.Int(columns.lifeTime);
    missile->nSpeed = row.Int(columns.speed);
    missile->nCollidRange = row.Int(columns.collidRange);
    missile->nCollidVanish = row.Int(columns.colVanish);
    missile->m_bCanReapetDamage = row.Int(columns.canRepeatDamage) != 0;
    missile->nShakeCnt = row.Int(columns.shakeCount);
    missile->fShakeRange = row.Float(columns.shakeRange);
    missile->fShakeDuration = row.Float(columns.shakeDuration);
    missile->nHitEffectId = row.Int(columns.hitEffect);
    missile->arrMissileRes = {{
        {row.String(columns.holdEffectAssetBundleName), row.String(columns.holdEffectName), row.Int(columns.holdSnd)},
        {row.String(columns.flyEffectAssetBundleName), row.String(columns.flyEffectName), row.Int(columns.flySnd)},
        {row.String(columns.attackEffectName), row.String(columns.attackEffectName)},
        {row.String(columns.missAssetBundleName), row.String(columns.missEffectName)},
    }};
    return missile;
}

}  // namespace

void MissileSetting::Load(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn missileIdColumn = table.Column("MissileId");
    const MissileColumns columns(table);
    mTemplates.Clear();
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(missileIdColumn);
        if (id < 1 || id > MissileDefine::MAX_MISSILESTYLE)
            Log::Error("nMissileTemplateId <=0");
        else
            mTemplates.Add(id, ReadRow(row, columns));
    }
}

/*
 * Reads the missile table into templates, keyed by id. `Load` finds the columns by name once, then
 * `ReadRow` uses them for each row, so names are not searched again. Plain numbers are described
 * by the two field lists, while the name, the move kind, the flag and the stages' resources are
 * read by hand.
 */
#include "combat/missiles/MissileSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"

namespace {

// Pairs a column with the member it fills. A further whole number needs only an entry here, as
// both the search and the reading follow the list.
constexpr TabField<MissileTemplate, int32_t> kNumbers[] = {
    {"DmgInterval", &MissileTemplate::nDmgInterval},
    {"LifeTime", &MissileTemplate::nLifeTime},
    {"Speed", &MissileTemplate::nSpeed},
    {"CollidRange", &MissileTemplate::nCollidRange},
    {"ColVanish", &MissileTemplate::nCollidVanish},
    {"ShakeCount", &MissileTemplate::nShakeCnt},
    {"HitEffect", &MissileTemplate::nHitEffectId},
};

constexpr TabField<MissileTemplate, float> kReals[] = {
    {"ShakeRange", &MissileTemplate::fShakeRange},
    {"ShakeDuration", &MissileTemplate::fShakeDuration},
};

/// The columns of the table of missiles, found once for the table.
struct MissileColumns : TabColumns {
    using TabColumns::TabColumns;

    // Both lists are searched while the struct is constructed, so the table must be open by then.
    FoundColumnsOf<kNumbers> numbers = Find(kNumbers);
    FoundColumnsOf<kReals> reals = Find(kReals);
    TabColumn name = Find("Name"), moveKind = Find("MoveKind"), canRepeatDamage = Find("CanRepeatDamage"),
              holdEffectAssetBundleName = Find("HoldEffectAssetBundleName"), holdEffectName = Find("HoldEffectName"),
              holdSnd = Find("HoldSnd"), flyEffectAssetBundleName = Find("FlyEffectAssetBundleName"),
              flyEffectName = Find("FlyEffectName"), flySnd = Find("FlySnd"),
              attackEffectName = Find("AttackEffectName"), missAssetBundleName = Find("MissAssetBundleName"),
              missEffectName = Find("MissEffectName");
};

Ref<MissileTemplate> ReadRow(const TabRow& row, const MissileColumns& columns) {
    const Ref<MissileTemplate> missile = New<MissileTemplate>();
    missile->szName = row.String(columns.name);
    // The number is taken over unchecked; 0 is the standing kind.
    missile->eMoveKind = MissileDefine::eMissileMoveKind{row.Int(columns.moveKind)};
    ReadColumns(row, *missile, columns.numbers);
    ReadColumns(row, *missile, columns.reals);
    missile->m_bCanReapetDamage = row.Int(columns.canRepeatDamage) != 0;
    // The order must be that of `eMissileStatus`, because `Missile::GetRes` uses the status as the
    // index: waiting is 0, flying 1, vanishing 2 and collision 3. The last two give no sound, so
    // their `AudioId` stays 0 and `PlayStage` plays none for them.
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
    // A second load replaces the table instead of adding to it.
    mTemplates.Clear();
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(missileIdColumn);
        // A row with a bad id is logged and skipped, and the rest still load. Zero cannot be an
        // id, as `Missile::Init` refuses it.
        if (id < 1 || id > MissileDefine::MAX_MISSILESTYLE)
            Log::Error("nMissileTemplateId <=0");
        else
            mTemplates.Add(id, ReadRow(row, columns));
    }
}

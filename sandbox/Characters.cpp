/*
 * Fills the protocol records that describe a character. EntityOf turns a stored role into an
 * entity whose KNPC_SYNC record then holds its state. UpdateOf and PoolsOf read that record and
 * not the role, so they report later changes made to it. SheetOf works from the session and the
 * role it points to.
 */
#include "sandbox/Characters.h"

namespace sandbox {

namespace {

constexpr uint32_t kPlayerKind = 1;
constexpr uint32_t kStanding = 1;
constexpr int64_t kLife = 1000;
constexpr int32_t kMana = 300;
constexpr uint32_t kStamina = 100;
constexpr uint32_t kBaseAttribute = 20;
/// Server units to the tick: about 6 world units a second.
constexpr uint32_t kRunSpeed = 43;

// The two share fields have different scales: a full life pool is sent as 1000000, a full mana
// pool as 10000.
constexpr int64_t kFullLife = 1000000;
constexpr int64_t kFullMana = 10000;

// Multiplies before dividing, to keep the fraction: 250 of 1000 on a scale of 1000000 gives
// 250000. A maximum of zero or less gives 0 and avoids the division.
uint32_t ShareOf(int64_t value, int64_t maximum, int64_t full) {
    return static_cast<uint32_t>(maximum > 0 ? value * full / maximum : 0);
}

Kprotocol::PLAYER_SYNC LookOf(const Role& role) {
    Kprotocol::PLAYER_SYNC look;
    look.set_role_id(role.id);
    // A role's choices count from 1; the table "resnameid" has a hundred ids for each series of models.
    constexpr uint32_t kSeries = 100, kHeads = 2 * kSeries;
    // Sex 0 selects the ids from 100 and sex 1 those from 200.
    const uint32_t ownSex = kSeries * (role.sex + 1);
    // An armor of 0 is raised to 1, so sex 0 without armor gets id 101.
    look.set_armor_res_id(ownSex + std::max<uint16_t>(role.armor, 1));
    look.set_base_hair_id(ownSex + role.hair);
    // Helms start two series further on: 301 for sex 0 and 401 for sex 1.
    look.set_helm_resid(kHeads + ownSex + 1);
    // Weapons do not depend on sex; each takes the first id of its own series, so weapon 2 gives
    // 201.
    look.set_weapon_res_id(kSeries * role.weapon + 1);
    for (const uint16_t feature : role.face) look.add_feature_res_id(feature);
    return look;
}

}  // namespace

Entity EntityOf(const Role& role) {
    Entity entity{.mapId = role.mapId, .player = LookOf(role)};
    // A reference into the entity, so the setters below fill the record that is returned.
    Kprotocol::KNPC_SYNC& sync = entity.sync;
    sync.set_id(role.id);
    sync.set_owner_id(static_cast<int32_t>(role.id));
    sync.set_kind(kPlayerKind);
    sync.set_template_id(TemplateOf(role));
    sync.set_name(role.name);
    sync.set_level(role.level);
    sync.set_faction_id(role.faction);
    sync.set_camp(role.camp);
    sync.set_current_camp(role.camp);
    sync.set_doing(kStanding);
    // Both pools start at their maximum, so a first UpdateOf reports full shares.
    sync.set_current_life(kLife);
    sync.set_current_life_max(kLife);
    sync.set_current_mana(kMana);
    sync.set_current_mana_max(kMana);
    sync.set_current_run_speed(kRunSpeed);
    sync.set_mpsx(role.x);
    sync.set_mpsy(role.y);
    return entity;
}

Kprotocol::NPC_NORMAL_SYNC UpdateOf(const Kprotocol::KNPC_SYNC& sync) {
    Kprotocol::NPC_NORMAL_SYNC state;
    Kprotocol::NPC_NORMAL_SYNC_MINI& mini = *state.mutable_sync_mini();
    mini.set_id(sync.id());
    // Takes the current camp, which is a separate field from the camp that EntityOf also sets.
    mini.set_camp(sync.current_camp());
    mini.set_doing(sync.doing());
    mini.set_mapx(sync.mpsx());
    mini.set_mapy(sync.mpsy());
    mini.set_dir(sync.dir());
    mini.set_sync_level(1);
    state.set_current_run_speed(sync.current_run_speed());
    state.set_current_max_life(sync.current_life_max());
    state.set_current_life_percent(ShareOf(sync.current_life(), sync.current_life_max(), kFullLife));
    state.set_current_mana_percent(ShareOf(sync.current_mana(), sync.current_mana_max(), kFullMana));
    return state;
}

// The session must already have its role and entity id, as Attach arranges before it calls this.
Kprotocol::CURPLAYER_SYNC SheetOf(const Session& session) {
    Kprotocol::CURPLAYER_SYNC sheet;
    sheet.set_id(session.entityId);
    sheet.set_server_id(session.serverId);
    sheet.set_guid(session.role->Guid());
    sheet.set_sex(session.role->sex);
    sheet.set_faction_id(session.role->faction);
    sheet.set_strength(kBaseAttribute);
    sheet.set_dexterity(kBaseAttribute);
    sheet.set_vitality(kBaseAttribute);
    sheet.set_energy(kBaseAttribute);
    return sheet;
}

// Sends absolute amounts, unlike the shares in UpdateOf. Stamina is a constant and does not come
// from the entity.
Kprotocol::CURPLAYER_NORMAL_SYNC PoolsOf(const Entity& entity) {
    Kprotocol::CURPLAYER_NORMAL_SYNC pools;
    pools.set_life(entity.sync.current_life());
    pools.set_mana(entity.sync.current_mana());
    pools.set_stamina(kStamina);
    return pools;
}

}  // namespace sandbox

#include "world/npc/NpcManager.h"

#include "base/Log.h"
#include "world/npc/NpcRelation.h"

Ref<Npc> NpcManager::Add(uint32_t, uint32_t, NpcKind, SERIES_TYPE, uint32_t, uint32_t, int32_t, Vector3) {
    Unbuilt("NpcManager::Add");
    return {};
}

void NpcManager::Remove(uint32_t) { Unbuilt("NpcManager::Remove"); }

void NpcManager::RemoveAll(bool) { Unbuilt("NpcManager::RemoveAll"); }

Ref<Npc> NpcManager::GetNpcByName(std::string_view, NpcKind) const {
    Unbuilt("NpcManager::GetNpcByName");
    return {};
}

Ref<Npc> NpcManager::GetNpcByTemplateId(int32_t) const {
    Unbuilt("NpcManager::GetNpcByTemplateId");
    return {};
}

List<Ref<Npc>> NpcManager::GetNearNpcs(Vector3, float, int32_t, NpcKind) const {
    Unbuilt("NpcManager::GetNearNpcs");
    return {};
}

List<Ref<Npc>> NpcManager::GetNearNpcs(Vector3, float, int32_t, bool) const {
    Unbuilt("NpcManager::GetNearNpcs");
    return {};
}

bool NpcManager::CheckPetFightMode(int32_t) {
    Unbuilt("NpcManager::CheckPetFightMode");
    return {};
}

void NpcManager::InsertNpcRequest(uint32_t) { Unbuilt("NpcManager::InsertNpcRequest"); }

bool NpcManager::IsNpcRequestExist(uint32_t) {
    Unbuilt("NpcManager::IsNpcRequestExist");
    return {};
}

void NpcManager::BossDeathSpeedbreaker(float, float) { Unbuilt("NpcManager::BossDeathSpeedbreaker"); }

void NpcGold::SetGoldType(int32_t) { Unbuilt("NpcGold::SetGoldType"); }

Ref<NpcGoldTemplateInfo> NpcGold::GetGoldTypeInfo() const {
    Unbuilt("NpcGold::GetGoldTypeInfo");
    return {};
}

bool NpcRelation::ParseRelationSet(std::string_view, KNPC_RELATION_SET&) {
    Unbuilt("NpcRelation::ParseRelationSet");
    return {};
}

KNPC_RELATION_SET NpcRelation::ParseRelationSet(std::string_view) {
    Unbuilt("NpcRelation::ParseRelationSet");
    return {};
}

KNPC_RELATION_SET NpcRelation::ConvertOldRelation(NPC_RELATION) {
    Unbuilt("NpcRelation::ConvertOldRelation");
    return {};
}

bool NpcRelation::CheckRelationSet(const Ref<Npc>&, const Ref<Npc>&, const KNPC_RELATION_SET&) {
    Unbuilt("NpcRelation::CheckRelationSet");
    return {};
}

bool NpcRelation::CheckRelation(const Ref<Npc>&, const Ref<Npc>&, int32_t, Mode) {
    Unbuilt("NpcRelation::CheckRelation");
    return {};
}

bool NpcRelation::IsEnemy(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::IsEnemy");
    return {};
}

bool NpcRelation::IsSelf(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::IsSelf");
    return {};
}

bool NpcRelation::IsObj(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::IsObj");
    return {};
}

bool NpcRelation::fnNpc(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::fnNpc");
    return {};
}

bool NpcRelation::fnPartner(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::fnPartner");
    return {};
}

bool NpcRelation::fnPlayer(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::fnPlayer");
    return {};
}

bool NpcRelation::fnFreeze(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::fnFreeze");
    return {};
}

bool NpcRelation::fnDead(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::fnDead");
    return {};
}

bool NpcRelation::fnTeam(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::fnTeam");
    return {};
}

bool NpcRelation::fnCamp(const Ref<Npc>&, const Ref<Npc>&) {
    Unbuilt("NpcRelation::fnCamp");
    return {};
}

/*
 * Switches an entity's elite type and keeps its run speed in step with the type's row.
 */
#include "world/npc/NpcGold.h"

#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

void NpcGold::SetGoldType(int32_t type) {
    const NpcManager& npcs = NpcManager::Instance();
    const Ref<Npc> npc = npcs.GetNpc(mNpcId);
    const Ref<NpcGoldTemplateInfo> info = npcs.npcSetting->GetNpcGoldTemplateInfo(type);
    if (!npc || !info || type == mGoldType) return;
    // The old bonus comes off first: going from a row of 2 to one of 5 adds 3.
    if (const Ref<NpcGoldTemplateInfo> old = GetGoldTypeInfo()) npc->currentRunSpeed -= old->mRunSpeed;
    npc->currentRunSpeed += info->mRunSpeed;
    mGoldType = type;
}

Ref<NpcGoldTemplateInfo> NpcGold::GetGoldTypeInfo() const {
    return NpcManager::Instance().npcSetting->GetNpcGoldTemplateInfo(mGoldType);
}

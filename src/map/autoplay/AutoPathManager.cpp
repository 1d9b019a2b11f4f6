#include "map/autoplay/AutoPathManager.h"

#include "world/npc/NpcManager.h"

float AutoPathManager::GetMinNpcDistance(uint32_t id) const {
    constexpr float kUsualTalkDistance = 2;
    NpcManager& npcs = NpcManager::Instance();
    const Ref<NpcTemplate> npc = npcs.GetNpcTemplate(id, SERIES_TYPE::series_none, 0);
    const auto model = npc ? npcs.npcSetting->GetNpcResTypeInfo(npc->res) : nullptr;
    return model ? model->TalkDistance : kUsualTalkDistance;
}

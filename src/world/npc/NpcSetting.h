#pragma once

#include <array>
#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/Math.h"
#include "world/npc/NpcGold.h"
#include "world/npc/NpcTemplate.h"

class Npc;

/// The tables behind every entity, reached as `NpcManager::Instance().npcSetting`.
class REFLECTED NpcSetting final : public Object {
public:
    /// One row of "npcrestype": how a model is built and behaves.
    struct REFLECTED NpcResTypeInfo final : Object {
        std::string resName;
        float scaleX = 1, scaleY = 1, scaleZ = 1;
        Vector3 camPos, camRot;  // of its portrait
        float camField = 0;
        Vector3 npcNameOffest;
        std::string bindBoneName;
        std::string actionName;
        std::array<std::string, 4> subActionName;  // for the seats from 2 on
        float flyDeadDistance = 0, flyDeadHeight = 0, flyDeadDuration = 0, flyDeadAnimatorScale = 1;
        float DeadTimescale = -1;    // above 0, its death slows the game down
        float RecoverTimescale = 0;  // for this many real seconds
        float TalkDistance = 0;
    };

    struct REFLECTED PlayerBaseAttrib {
        int32_t deadFrameForFake = 0;
    };

    NOT_REFLECTED Dictionary<uint32_t, Ref<NpcTemplate>> npcTemplates;
    NOT_REFLECTED Dictionary<std::string, Ref<NpcResTypeInfo>> npcResTypeInfo;
    NOT_REFLECTED Dictionary<int32_t, Ref<NpcGoldTemplateInfo>> npcGoldTemplateInfo;
    PlayerBaseAttrib baseAttrib;

    NOT_REFLECTED void LoadNpcData(ByteView bytes);
    NOT_REFLECTED void LoadResTypeInfo(ByteView bytes);
    NOT_REFLECTED void LoadNpcGoldTemplate(ByteView bytes);
    NOT_REFLECTED void LoadPlayerBaseAttribData(ByteView bytes);

    /// The look-ups give nothing for a row that is not there.
    Ref<NpcTemplate> LoadNpcTemplateData(uint32_t templateId) const { return npcTemplates.GetOr(templateId); }
    bool IsContainTemplateId(uint32_t id) const { return npcTemplates.ContainsKey(id); }
    Ref<NpcResTypeInfo> GetNpcResTypeInfo(std::string_view npcType) const { return npcResTypeInfo.GetOr(npcType); }
    Ref<NpcGoldTemplateInfo> GetNpcGoldTemplateInfo(int32_t type) const { return npcGoldTemplateInfo.GetOr(type); }
    Ref<NpcGoldTemplateInfo> GetNpcGoldTemplateInfo(const Ref<NpcGold>& gold) const {
        return gold ? GetNpcGoldTemplateInfo(gold->GetGoldType()) : nullptr;
    }

    /// Every name is white.
    std::string GetNpcNameColor(const Ref<Npc>& /*target*/, bool /*isFight*/) const { return "[ffffff]"; }
    std::string GetNpcNameColor(const Ref<Npc>& /*self*/, const Ref<Npc>& target, bool isFight) const {
        return GetNpcNameColor(target, isFight);
    }
};

#pragma once

#include <array>
#include <limits>
#include <optional>

#include "app/ManagerBasic.h"
#include "base/Math.h"
#include "world/npc/NpcEnums.h"
#include "world/npc/NpcSetting.h"

class Npc;
class NpcDetailBudget;
class NpcTargetPicker;
enum class eLevelLoadState : int32_t;

/// The registry of the entities that the server has announced, and the one place that steps them.
class REFLECTED NpcManager final : public Manager<NpcManager> {
public:
    struct NpcMapTemplateKey {
        uint16_t wTemplateId = 0;
        uint8_t bySeries = 0;
        uint16_t wLevel = 0;

        bool operator==(const NpcMapTemplateKey&) const = default;
        size_t Hash() const { return HashOf(wTemplateId, bySeries, wLevel); }
    };

    Ref<NpcSetting> npcSetting = New<NpcSetting>();

    void OnLogout() override { RemoveAll(true); }
    /// Runs on the table thread.
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView data);

    /// The caller announces the entity, once it has filled it in.
    Ref<Npc> Add(uint32_t id, uint32_t factionID, NpcKind kind, SERIES_TYPE eSeries, uint32_t nTemplateId,
                 uint32_t nLevel, int32_t mapId, Vector3 pos);
    void Remove(uint32_t id);
    void RemoveAll(bool removeMainPlayer);

    Ref<Npc> GetNpc(uint32_t id) const { return mDictNpcs.GetOr(id); }
    /// In the order of their arrival.
    const Dictionary<uint32_t, Ref<Npc>>& Npcs() const { return mDictNpcs; }
    Ref<Npc> GetNpcByName(std::string_view targetName, NpcKind kind) const;
    Ref<Npc> GetNpcByTemplateId(int32_t nTemplateId) const;
    /// At most `numNpc`, but one at least; height does not count.
    List<Ref<Npc>> GetNearNpcs(Vector3 vecCenter, float radius, int32_t numNpc, NpcKind eKind) const;
    /// The same for the own player's living enemies, or for those who are not; never a pet.
    List<Ref<Npc>> GetNearNpcs(Vector3 vecCenter, float radius, int32_t numNpc, bool isEnemy) const;
    /// Announces that the player's pet has changed sides with it; false when it has none.
    bool CheckPetFightMode(int32_t playerId);

    /// The entities that the server has been asked for. A request lapses when it is not answered.
    void InsertNpcRequest(uint32_t npcId);
    bool IsNpcRequestExist(uint32_t npcId);
    void RemoveNpcRequest(uint32_t npcId) { mDictRequestNpc.Remove(npcId); }

    /// Level 0 is the table's own row, which all series share.
    Ref<NpcTemplate> GetNpcTemplate(uint32_t nTemplateId, SERIES_TYPE eSeries, uint32_t nLevel);
    /// With other script parameters, of which at least one must be given.
    Ref<NpcTemplate> GetSpTemplate(uint32_t nTemplateId, SERIES_TYPE eSeries, uint32_t nLevel,
                                   const std::string& szAIParam, const std::string& szSkillParam,
                                   const std::string& szPropParam);

    /// Slows the game down for `seconds` of real time.
    void BossDeathSpeedbreaker(float timescale, float seconds);

private:
    static constexpr float kNever = std::numeric_limits<float>::max();

    Dictionary<uint32_t, Ref<Npc>> mDictNpcs;
    Dictionary<uint32_t, float> mDictRequestNpc;
    Dictionary<NpcMapTemplateKey, Ref<NpcTemplate>> mDictTemplate;
    Dictionary<NpcMapTemplateKey, Dictionary<std::string, Ref<NpcTemplate>>> mDictSpTemplate;
    float recoverTime = kNever;
};

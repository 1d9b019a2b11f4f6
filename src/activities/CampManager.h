#pragma once

#include <array>

#include "actors/CharacterRelation.h"
#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "world/npc/NpcEnums.h"

class LuaTable;
class Npc;

/// Reads the words for how two camps stand to each other.
class REFLECTED CampRelation final : public Singleton<CampRelation> {
public:
    enum class CampRelatonType : int32_t { Unknown = -1, None, Self, Hostile, Neutral, Allied, Count };

    CampRelatonType ParseCampRelationType(std::string_view word) const;
};

/// One office of a camp.
struct REFLECTED CampPositionSet final : Object {
    std::string szName;
    std::string mPosTitleIcon;
    std::string mEffectAbName;
    float mPosTitleScale = 1;
};

/// The camps, and the tables that say who may attack whom.
class REFLECTED CampManager final : public Manager<CampManager> {
public:
    enum class CampType : int32_t { Unknown = -1, System, Normal, Activity };

    struct REFLECTED CampBaseData {
        int32_t id = 0;
        std::string name;
        CampType campType = CampType::System;
    };

    /// As the scripts give them.
    Dictionary<int32_t, std::string> mDicCampName;

    NOT_REFLECTED void OnLoadConfig(std::string_view name, ByteView bytes);
    /// A bad row is logged and ends the table, which gives false; the rows before it stay.
    NOT_REFLECTED bool LoadNpcRelationConfig(ByteView bytes, CampRelation::CampRelatonType relation);
    NOT_REFLECTED bool LoadPlayerRelationConfig(ByteView bytes, CampRelation::CampRelatonType relation);

    /// `Unknown` when a camp is not listed, and `None` when their types have no relation.
    CampRelation::CampRelatonType DetermineCampRelation(const Ref<Npc>& selfNpc, const Ref<Npc>& targetNpc) const;
    /// Towards a player, a pet stands as its owner does.
    CharacterRelation::RelationType DetermineCharacterRelation(const Ref<Npc>& selfNpc,
                                                               const Ref<Npc>& targetNpc) const;

    /// An empty record for a camp that is not listed.
    CampBaseData GetCampBaseData(int32_t campId) const { return mDicCampBaseData.GetOr(campId); }
    const List<int32_t>& GetNormalCampList() const { return mNormalCampList; }

    static int32_t MakeKey(int32_t left, int32_t right) { return left << 16 | right; }
    /// These give `Unknown` for any word that the tables do not use.
    static CampType ParseCampType(std::string_view word);
    static NpcKind ParseNpcKind(std::string_view word);
    static FightModeType ParseFightModeType(std::string_view word);

    /// The scripts' record of the city on that map, with "OwnerFamilyId" (0 while no family holds it) and
    /// "OwnerFamilyName"; none for a map that is no city, or a city they know nothing of.
    static Ref<LuaTable> GetCityDataByMapId(int32_t mapId);

    Ref<CampPositionSet> GetCampPosSet(int32_t /*pos*/) const {
        Unbuilt("CampManager::GetCampPosSet");
        return nullptr;
    }

private:
    /// By the relation of the camps, then by the side that acts, then by its target. All start neutral.
    template <auto kCount>
    using RelationTables =
        std::array<std::array<std::array<CharacterRelation::RelationType, static_cast<size_t>(kCount)>,
                              static_cast<size_t>(kCount)>,
                   static_cast<size_t>(CampRelation::CampRelatonType::Count)>;

    bool LoadCampConfig(ByteView bytes);
    bool LoadCampRelationConfig(ByteView bytes);

    List<int32_t> mNormalCampList;
    Dictionary<int32_t, CampBaseData> mDicCampBaseData;
    Dictionary<int32_t, CampRelation::CampRelatonType> mDicCampRelation;  // by the `MakeKey` of two camp types
    RelationTables<NpcKind::kind_num> mDicNpcRelation{};
    RelationTables<FightModeType::Count> mDicPlayerRelation{};
};

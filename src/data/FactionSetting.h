#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "core/Singleton.h"
#include "core/values/ItemIndex.h"
#include "proto/WorldEnums.h"

namespace pugi {
class xml_node;
}

/// The factions, which are the player classes, with the routes that each offers and the skills of each route.
class REFLECTED FactionSetting final : public Singleton<FactionSetting> {
public:
    static constexpr int32_t KD_MAX_FACTION = 12;
    static constexpr int32_t KD_FACTION_NONE = 0;
    static constexpr int32_t KD_FACTION_MAX_ROUTE = 3;
    static constexpr int32_t KD_FACTION_ROUTE_MAX_SKILL = 20;
    static constexpr int32_t KD_FACTION_ROUTE_NONE = 0;

    /// A number for each skill id.
    using SkillValues = Dictionary<int32_t, int32_t>;

    struct ResetData {
        ItemIndex index;
        int32_t cost = 0;
    };

    void LoadFactionData(std::string_view config, ByteView data);
    void LoadFaction2SexData(std::string_view config, ByteView data);
    bool LoadClearPotentialCost(ByteView data);

    /// Route 0 of any faction is the common route: that of faction 0.
    List<int32_t> GetRouteSkill(uint32_t fationId, int32_t routeId) const;
    /// These know nothing of route 0.
    std::optional<SkillValues> GetRouteSkillWeight(int32_t factionId, int32_t routeId) const;
    std::optional<SkillValues> GetRouteSkillBooK(int32_t factionId, int32_t routeId) const;
    bool IsHaveSkill(int32_t factionId, int32_t routeId, int32_t skillId) const;
    bool IsHaveSkill(int32_t factionId, int32_t skillId) const;

    /// The highest route number.
    int32_t GetRouteCount(int32_t factionId) const;
    /// -1 when the faction is tied to none.
    int32_t Faction2Sex(int32_t factionId) const { return mFaction2Sex.GetOr(factionId, -1); }
    std::string GetFactionName(uint8_t faction) const;
    std::string GetFactionDesc(int32_t faction) const;
    static std::string GetFactionSpriteName(uint8_t faction) { return Format("job_{0}", faction); }
    bool GetResetPotentialData(List<ResetData>& dataList) const;

private:
    struct Route {
        std::string name;
        std::string desc;
        List<int32_t> arySkills;
        SkillValues aryWeight;
        SkillValues aryBooks;
    };

    struct FactionAttribute {
        SERIES_TYPE series = SERIES_TYPE::series_none;
        std::string name;
        std::array<std::optional<Route>, KD_FACTION_MAX_ROUTE + 1> aryRoute;
        int32_t routeCnt = 0;
        int32_t sexLimit = 0;
    };

    void ReadFaction(const pugi::xml_node& element);
    static Route ReadRoute(const pugi::xml_node& element);
    /// A route from 1 on of a real faction, or null.
    const Route* FindRoute(int64_t factionId, int32_t routeId) const;

    std::array<FactionAttribute, KD_MAX_FACTION + 1> mAttributes;
    Dictionary<int32_t, int32_t> mFaction2Sex;
    List<ResetData> _mTabData;
};

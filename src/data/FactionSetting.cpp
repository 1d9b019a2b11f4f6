/*
 * Fills the faction, sex and reset-cost tables from configuration bytes and answers queries from
 * them. Faction and route numbers index fixed arrays directly, with slot 0 kept for "none", whose
 * own route 0 is the common route. Lookups of a numbered route go through FindRoute, which gives
 * null for a route that was not loaded, and each query turns that null into its own empty answer.
 * Loading has to come first, since queries on unfilled tables just find nothing.
 */
#include "data/FactionSetting.h"

#include <pugixml.hpp>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

namespace {

constexpr int32_t kHighestSkillId = 65534;

int32_t NumberOf(const pugi::xml_node& element, const char* name) {
    // An element with no attributes at all is an error, while one that merely lacks this attribute
    // counts as 0. A skill without a weight is therefore read with weight 0.
    if (!element.first_attribute()) throw FormatError(Format("The element {0} has no attributes", element.name()));
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? Parse<int32_t>(attribute.value()) : 0;
}

List<pugi::xml_node> RequiredChildren(const pugi::xml_node& element) {
    // A faction without routes ends the whole load through this exception.
    if (!element.first_child()) throw FormatError(Format("The element {0} is empty", element.name()));
    return List<pugi::xml_node>::From(element.children());
}

}  // namespace

void FactionSetting::LoadFactionData(std::string_view, ByteView data) {
    pugi::xml_document document;
    // parse_default drops comments and whitespace-only text, so neither turns up among the
    // children walked below.
    const pugi::xml_parse_result parsed =
        document.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) throw FormatError(Format("{0} at byte {1}", parsed.description(), parsed.offset));
    // Factions are stored one by one, so an exception partway leaves the earlier ones in place.
    for (const pugi::xml_node& faction : RequiredChildren(document.document_element())) ReadFaction(faction);
}

void FactionSetting::ReadFaction(const pugi::xml_node& element) {
    const int32_t id = NumberOf(element, "id");
    // The array has slots 0 to 12. A higher id is logged and skipped, and the load goes on with
    // the next faction.
    if (id > KD_MAX_FACTION) return Log::Error("id > KD_MAX_FACTION");

    FactionAttribute& faction = At(mAttributes, id);
    faction.name = element.attribute("name").value();
    faction.series = static_cast<SERIES_TYPE>(NumberOf(element, "series"));
    faction.aryRoute = {};
    for (const pugi::xml_node& route : RequiredChildren(element)) {
        const int32_t routeId = NumberOf(route, "id");
        if (routeId > KD_FACTION_MAX_ROUTE) {
            Log::Error("rid > KD_FACTION_MAX_ROUTE");
            continue;
        }
        // Routes may come in any order, hence the maximum. Routes 1 and 3 give 3, with slot 2 left
        // empty.
        faction.routeCnt = std::max(faction.routeCnt, routeId);
        At(faction.aryRoute, routeId) = ReadRoute(route);
    }
}

FactionSetting::Route FactionSetting::ReadRoute(const pugi::xml_node& element) {
    Route route{element.attribute("name").value(), element.attribute("desc").value()};
    for (const pugi::xml_node& skill : element.children()) {
        const int32_t id = NumberOf(skill, "id");
        // The count is tested before adding, so the twentieth skill still fits and the
        // twenty-first is logged and skipped.
        if (id < 1 || id > kHighestSkillId || route.arySkills.Count() >= KD_FACTION_ROUTE_MAX_SKILL) {
            Log::Error("Invalid skill");
            continue;
        }
        route.arySkills.Add(id);
        // Every accepted skill gets an entry in both dictionaries, 0 where the attribute is
        // absent, so their keys are the ids in arySkills.
        route.aryWeight.Set(id, NumberOf(skill, "weight"));
        route.aryBooks.Set(id, NumberOf(skill, "book"));
    }
    return route;
}

void FactionSetting::LoadFaction2SexData(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn faction = table.Column("FactionId"), sex = table.Column("Sex");
    for (const TabRow& row : table.Rows(3)) mFaction2Sex.Add(row.Int(faction), row.Int(sex));
}

bool FactionSetting::LoadClearPotentialCost(ByteView data) {
    const TabFileEx table(data);
    const TabColumn item = table.Column("CostItem"), count = table.Column("nCount");
    for (const TabRow& row : table.Rows()) {
        // The cell holds the four numbers of an ItemIndex: "18,1,2,3" gives genre 18, detail type
        // 1, particular 2 and level 3.
        const List<std::string> pieces = Text::Split(row.String(item), ',');
        const auto number = [&](int32_t index) { return Parse<int32_t>(pieces[index]); };
        _mTabData.Add({{number(0), number(1), number(2), number(3)}, row.Int(count)});
    }
    return true;
}

const FactionSetting::Route* FactionSetting::FindRoute(int64_t factionId, int32_t routeId) const {
    // The 64-bit parameter holds both signed and unsigned ids unchanged, so an unsigned 4294967295
    // is refused here as too large and does not wrap to -1.
    if (factionId > KD_MAX_FACTION || factionId == KD_FACTION_NONE || routeId == KD_FACTION_ROUTE_NONE) return nullptr;
    const FactionAttribute& faction = At(mAttributes, factionId);
    // routeCnt is at most KD_FACTION_MAX_ROUTE, so this also keeps the index below within the
    // array's upper end.
    if (routeId > faction.routeCnt) return nullptr;
    const std::optional<Route>& route = At(faction.aryRoute, routeId);
    // The pointer leads into mAttributes and holds only until that faction is read again.
    return route ? &*route : nullptr;
}

List<int32_t> FactionSetting::GetRouteSkill(uint32_t fationId, int32_t routeId) const {
    const std::optional<Route>& common = mAttributes[KD_FACTION_NONE].aryRoute[KD_FACTION_ROUTE_NONE];
    // Route 0 of faction 5, say, gives the skills of faction 0. If no common route was loaded,
    // FindRoute refuses route 0 and the list is empty.
    if (routeId == KD_FACTION_ROUTE_NONE && fationId <= KD_MAX_FACTION && common) return common->arySkills;
    const Route* route = FindRoute(fationId, routeId);
    return route ? route->arySkills : List<int32_t>();
}

std::optional<FactionSetting::SkillValues> FactionSetting::GetRouteSkillWeight(int32_t factionId,
                                                                               int32_t routeId) const {
    const Route* route = FindRoute(factionId, routeId);
    // No value means no such route; an empty dictionary means a route without skills.
    return route ? std::optional(route->aryWeight) : std::nullopt;
}

std::optional<FactionSetting::SkillValues> FactionSetting::GetRouteSkillBooK(int32_t factionId, int32_t routeId) const {
    const Route* route = FindRoute(factionId, routeId);
    return route ? std::optional(route->aryBooks) : std::nullopt;
}

bool FactionSetting::IsHaveSkill(int32_t factionId, int32_t routeId, int32_t skillId) const {
    const Route* route = FindRoute(factionId, routeId);
    return route && route->arySkills.Contains(skillId);
}

bool FactionSetting::IsHaveSkill(int32_t factionId, int32_t skillId) const {
    // Starting at 1 leaves out the skills of the common route. A faction above the maximum has a
    // count of 0, so the loop does not run.
    for (int32_t routeId = 1, last = GetRouteCount(factionId); routeId <= last; ++routeId)
        if (IsHaveSkill(factionId, routeId, skillId)) return true;
    return false;
}

int32_t FactionSetting::GetRouteCount(int32_t factionId) const {
    if (factionId <= KD_MAX_FACTION) return At(mAttributes, factionId).routeCnt;
    Log::Error("factionId > KD_MAX_FACTION");
    return 0;
}

std::string FactionSetting::GetFactionName(uint8_t faction) const {
    if (faction > KD_MAX_FACTION) throw ArgumentError(Format("{0} is out of range", "faction"));
    return mAttributes[faction].name;
}

std::string FactionSetting::GetFactionDesc(int32_t faction) const {
    if (faction > KD_MAX_FACTION) throw ArgumentError(Format("{0} is out of range", "GetFactionDesc"));
    // A faction has no description of its own: that of route 1 stands for it.
    const std::optional<Route>& first = At(mAttributes, faction).aryRoute[1];
    return first ? first->desc : "";
}

bool FactionSetting::GetResetPotentialData(List<ResetData>& dataList) const {
    // The caller's list is replaced by a copy, even when there is nothing to give and the result
    // is false.
    dataList = _mTabData;
    return !dataList.IsEmpty();
}

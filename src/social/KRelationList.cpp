/*
 * Keeps the player's relations in two levels of dictionary, by type and then by role id, with a
 * list of entries at the end. Server records are converted by Parse_RoleRelation and merged by
 * AddRelation. RelationRule asks this store by partner name whether a new relation is excluded or
 * lacks one it needs.
 */
#include "social/KRelationList.h"

#include "proto/kprotocol.pb.h"

namespace Relations {

namespace {

using enum KEPLAYERRELATION_TYPE;
using Mode = RelationRule::RuleMode;

// Reads info without a null test, so each stored entry must have one; AddRelation sets it before
// an entry joins the list.
bool HoldsName(const KRelationList::RoleRelations& relations, const std::string& name) {
    for (const Ref<RoleRelation>& relation : relations)
        if (relation->info->szRelation == name) return true;
    return false;
}

// Tests the lowest bit: modes 1 and 3 pass, mode 2 does not.
bool HasOwnSide(Mode mode) { return (static_cast<int32_t>(mode) & static_cast<int32_t>(Mode::emKMASK_POSSIDE)) != 0; }

}  // namespace

void KRelationList::Parse_RoleRelation(const Kprotocol::KRELATION_INFO& info, Ref<KRelationInfo>& outinfo) {
    // A new record is made on every call, so whatever outinfo held before is let go, not
    // overwritten.
    outinfo = New<KRelationInfo>();
    KRelationInfo& out = *outinfo;
    // The narrow fields keep the low bits, as the server's own fields do.
    out.nOnline = static_cast<uint8_t>(info.online());
    out.szRelation = info.relation_name();
    out.byGroupId = static_cast<uint8_t>(info.group_id());
    out.dwRoleId = info.role_id();
    out.nCommonFlag = info.common_flag();
    out.nLastLogoutTime = info.last_logout_time();
    out.byTargetEndLv = static_cast<uint8_t>(info.target_end_lv());
    out.byTargetStartLv = static_cast<uint8_t>(info.target_start_lv());
    out.byMasterAwardValue = static_cast<uint8_t>(info.master_award_value());
    out.byTargetAwardValue = static_cast<uint8_t>(info.target_award_value());
    out.szKinName = info.kin_name();
    out.byFaction = static_cast<uint8_t>(info.faction());
    // Keeps the low 16 bits: 70000 would become 4464.
    out.wLevel = static_cast<uint16_t>(info.level());
    out.byTitle = static_cast<uint8_t>(info.title());
    out.nFavor = info.favor();
    out.nCampId = info.camp_id();
    out.Sex = info.sex();
    out.nBattlePoint = info.battlepoint();
}

void KRelationList::AddRelation(KEPLAYERRELATION_TYPE type, int32_t nRole, const Kprotocol::KRELATION_INFO& info) {
    // Creates the missing levels on the way, so the reference is valid even for the first relation
    // of a type.
    RoleRelations& relations = _relations.GetOrAdd(type).GetOrAdd(info.role_id());
    Ref<KRelationInfo> parsed;
    Parse_RoleRelation(info, parsed);
    bool matched = false;
    for (const Ref<RoleRelation>& relation : relations) {
        // Role and name must both match. The same partner under another role or a changed name
        // gets an entry of their own.
        if (relation->nRole != nRole || relation->info->szRelation != info.relation_name()) continue;
        relation->info = parsed;
        // The loop goes on after a match, so duplicates are all refreshed, and they then share one
        // info record.
        matched = true;
    }
    if (matched) return;
    const Ref<RoleRelation> added = New<RoleRelation>();
    added->nRole = nRole;
    added->info = parsed;
    relations.Add(added);
}

KRelationList::RoleRelations* KRelationList::GetRelation(KEPLAYERRELATION_TYPE type, uint32_t roleId) {
    auto* byRole = _relations.Find(type);
    // The pointer leads into the store itself; it must not be used after DelRelation for that id
    // or after Clear.
    return byRole ? byRole->Find(roleId) : nullptr;
}

void KRelationList::DelRelation(KEPLAYERRELATION_TYPE type, uint32_t roleId) {
    // Drops every entry under the id, whatever its role. An unknown type or id changes nothing.
    if (auto* byRole = _relations.Find(type)) byRole->Remove(roleId);
}

bool KRelationList::HasRelation(KEPLAYERRELATION_TYPE type, const std::string& szRelation) const {
    const auto* byRole = _relations.Find(type);
    if (!byRole) return false;
    // The store is keyed by id, not by name, so a name has to be searched for through all the
    // lists of the type.
    for (const auto& [roleId, relations] : *byRole)
        if (HoldsName(relations, szRelation)) return true;
    return false;
}

KEPLAYERRELATION_TYPE KRelationList::GetRelation(const std::string& szRelation) const {
    for (const auto& [type, byRole] : _relations)
        for (const auto& [roleId, relations] : byRole)
            if (HoldsName(relations, szRelation)) return type;
    return emKPLAYERRELATION_TYPE_COUNT;
}

bool KRelationList::HasRelation(uint32_t roleId) const {
    for (const auto& [type, byRole] : _relations)
        if (byRole.ContainsKey(roleId)) return true;
    return false;
}

KRelationList::RoleRelations KRelationList::GetRelationByType(KEPLAYERRELATION_TYPE type) const {
    RoleRelations all;
    if (const auto* byRole = _relations.Find(type))
        for (const auto& [roleId, relations] : *byRole) all.AddRange(relations.Span());
    return all;
}

RelationRule::RelationRule() {
    // A bound friend may be neither blacklisted nor an enemy, and a blacklisted player may not be
    // a bound friend. Types without an entry here are excluded by nothing.
    _createRepugnace.Add(emKPLAYERRELATION_TYPE_BINDFRIEND, {{Mode::emKMASK_POSSIDE, emKPLAYERRELATION_TYPE_BLACKLIST},
                                                             {Mode::emKMASK_POSSIDE, emKPLAYERRELATION_TYPE_ENEMEY}});
    _createRepugnace.Add(emKPLAYERRELATION_TYPE_BLACKLIST,
                         {{Mode::emKMASK_POSSIDE, emKPLAYERRELATION_TYPE_BINDFRIEND}});
}

bool RelationRule::CheckCreateRepugnace(KEPLAYERRELATION_TYPE type, const std::string& szRelation) const {
    const List<Rule>* rules = _createRepugnace.Find(type);
    if (!rules) return true;
    // One broken rule is enough to refuse. Rules without the own-side bit are passed over, since
    // the store is asked only about the player's own relations.
    for (const Rule& rule : *rules)
        if (HasOwnSide(rule.mode) && KRelationList::Instance().HasRelation(rule.type, szRelation)) return false;
    return true;
}

bool RelationRule::CheckCreateDependence(KEPLAYERRELATION_TYPE type, const std::string& szRelation) const {
    const List<Rule>* rules = _createDependence.Find(type);
    if (!rules) return true;
    // All own-side rules must be met, the reverse of the exclusion check: here a missing relation
    // refuses.
    for (const Rule& rule : *rules)
        if (HasOwnSide(rule.mode) && !KRelationList::Instance().HasRelation(rule.type, szRelation)) return false;
    return true;
}

}  // namespace Relations

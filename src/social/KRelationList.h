#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "proto/SocialEnums.h"

namespace Kprotocol {
class KRELATION_INFO;
}

namespace Relations {

/// One relation partner, as the server describes them.
struct REFLECTED KRelationInfo final : Object {
    uint8_t nOnline = 0;
    std::string szRelation;  // the partner's name
    uint8_t byGroupId = 0;
    uint32_t dwRoleId = 0;
    int32_t nCommonFlag = 0;
    int32_t nLastLogoutTime = 0;
    uint8_t byTargetEndLv = 0;
    uint8_t byTargetStartLv = 0;
    uint8_t byMasterAwardValue = 0;
    uint8_t byTargetAwardValue = 0;
    std::string szKinName;
    uint8_t byFaction = 0;
    uint16_t wLevel = 0;
    uint8_t byTitle = 0;
    int32_t nFavor = 0;
    int32_t nCampId = 0;
    int32_t Sex = 0;
    uint32_t nBattlePoint = 0;
};

/// A partner, and which side of the relation the player holds.
struct REFLECTED RoleRelation final : Object {
    Ref<KRelationInfo> info;
    int32_t nRole = 0;
};

/// The player's relations as the server last reported them: by type, then by the partner's role id. Names compare
/// exactly.
class REFLECTED KRelationList final : public Singleton<KRelationList> {
public:
    using RoleRelations = List<Ref<RoleRelation>>;

    static KRelationList& Instance() { return Singleton<KRelationList>::Instance(); }

    void Clear() { _relations.Clear(); }

    NOT_REFLECTED static void Parse_RoleRelation(const Kprotocol::KRELATION_INFO& info, Ref<KRelationInfo>& outinfo);
    /// Replaces the info of every entry of that role and name, or adds one.
    NOT_REFLECTED void AddRelation(KEPLAYERRELATION_TYPE type, int32_t nRole, const Kprotocol::KRELATION_INFO& info);

    /// The store's own list, or null when either key is absent.
    NOT_REFLECTED RoleRelations* GetRelation(KEPLAYERRELATION_TYPE type, uint32_t roleId);
    void DelRelation(KEPLAYERRELATION_TYPE type, uint32_t roleId);

    /// Asked for every chat line, so it allocates nothing.
    bool HasRelation(KEPLAYERRELATION_TYPE type, const std::string& szRelation) const;
    bool HasRelationType(KEPLAYERRELATION_TYPE type, const std::string& szRelation) const {
        return HasRelation(type, szRelation);
    }
    /// The first type, in the order types were first seen, that holds the name; COUNT when none does.
    KEPLAYERRELATION_TYPE GetRelation(const std::string& szRelation) const;
    /// An empty list under the id counts.
    bool HasRelation(uint32_t roleId) const;

    /// A new list of the store's own entries, role id by role id.
    RoleRelations GetRelationByType(KEPLAYERRELATION_TYPE type) const;
    RoleRelations GetRelationByType(int32_t typeId) const {
        return GetRelationByType(static_cast<KEPLAYERRELATION_TYPE>(typeId));
    }

private:
    Dictionary<KEPLAYERRELATION_TYPE, Dictionary<uint32_t, RoleRelations>> _relations;
};

/// Which relations exclude or require which, checked before a request goes to the server.
class REFLECTED RelationRule final : public Singleton<RelationRule> {
public:
    enum class RuleMode : int32_t { emKMASK_POSSIDE = 1, emKMASK_REVSIDE = 2, emKMASK_ALLSIDE = 3 };

    struct Rule {
        RuleMode mode = RuleMode::emKMASK_POSSIDE;
        KEPLAYERRELATION_TYPE type = KEPLAYERRELATION_TYPE::emKPLAYERRELATION_TYPE_COUNT;
    };

    static RelationRule& Instance() { return Singleton<RelationRule>::Instance(); }

    RelationRule();

    /// False when the player holds a relation that excludes a new one of `type` with that name.
    bool CheckCreateRepugnace(KEPLAYERRELATION_TYPE type, const std::string& szRelation) const;
    /// False when a relation that a new one of `type` needs is missing.
    bool CheckCreateDependence(KEPLAYERRELATION_TYPE type, const std::string& szRelation) const;

private:
    Dictionary<KEPLAYERRELATION_TYPE, List<Rule>> _createDependence;
    Dictionary<KEPLAYERRELATION_TYPE, List<Rule>> _createRepugnace;
};

}  // namespace Relations

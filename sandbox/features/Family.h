#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/values/ItemIndex.h"
#include "proto/SocialEnums.h"

namespace sandbox {

class GameServer;
class Roles;

/// One member of a family, as the sandbox keeps it.
struct FamilyMemberRecord {
    uint32_t roleId = 0;
    /// The role's id.
    int32_t memberId = 0;
    FamilyPosition position = FamilyPosition::Regular;
    /// 1 to 4; 0 for none.
    int32_t group = 0;
    int32_t joinTime = 0;
    int32_t weeklyContribution = 0;
};

/// The family a role is in, 0 for none.
uint32_t FamilyOfRole(GameServer& game, uint32_t roleId);
/// The name of a family, empty for one that does not exist.
std::string FamilyName(GameServer& game, uint32_t familyId);
/// The members of a family, empty for one that does not exist.
std::vector<FamilyMemberRecord> FamilyMembers(GameServer& game, uint32_t familyId);
/// For journeys: founds a family with the role as its captain, and tells the role when it is in the world.
uint32_t FoundFamily(GameServer& game, Roles& roles, uint32_t roleId, const std::string& name);
/// For journeys: puts the role in the family as a plain member, and tells the role when it is in the world.
void JoinFamily(GameServer& game, Roles& roles, uint32_t roleId, uint32_t familyId);
/// For journeys: a donated piece of that template in the family's warehouse.
void PutInWarehouse(GameServer& game, uint32_t familyId, const ItemIndex& index);
/// For journeys: gives a member another position, and tells him.
void SetFamilyPosition(GameServer& game, Roles& roles, uint32_t roleId, FamilyPosition position);
/// For journeys: an application from a role, which needs no session.
void ApplyToFamily(GameServer& game, uint32_t roleId, uint32_t familyId);
/// For journeys: the family's funds and wood.
void SetFamilyFunds(GameServer& game, uint32_t familyId, int32_t money, int32_t wood);

}  // namespace sandbox

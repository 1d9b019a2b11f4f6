/*
 * Holds the own family's members twice, by id in a dictionary for lookup and as a list of ids that
 * keeps the order of joining the list. Adding, deleting and resetting change both together,
 * because the loops over the id list look each id up in the dictionary without checking that it is
 * there. The sums and the search by name walk the dictionary alone.
 */
#include "social/family/Family.h"

#include "world/npc/Npc.h"
#include "world/player/Player.h"

void Family::SetName(std::string name) {
    mName = std::move(name);
    // Without a character in the world only the family's own copy of the name changes.
    if (const Ref<Npc>& npc = Player::me()->npc) npc->FamilyName = mName;
}

std::array<int32_t, Family::kViceCaptainSlots> Family::ViceCaptain() const {
    std::array<int32_t, kViceCaptainSlots> ids{};
    size_t filled = 0;
    for (const int32_t id : mAllMemberIdLst) {
        if (filled == ids.size()) break;
        // One vice captain with id 7 gives {7, 0}.
        if (mAllMember[id]->Position == FamilyPosition::ViceCaptain) ids[filled++] = id;
    }
    return ids;
}

void Family::Reset() {
    ResetMember();
    Id = 0;
    FamilyMoney = 0;
    FamilyWood = 0;
    SelfMoney = 0;
    DataVersion = -1;
    GroupTitles = {};
    GroupTitleSuffixs = {};
    // A new object holds 0 here, so Level() reads 1 only after a reset or once levels are filled
    // in.
    BuildingLv.fill(1);
}

void Family::ResetMember() {
    mAllMember.Clear();
    mAllMemberIdLst.Clear();
    GroupLeaders = {};
}

Ref<FamilyMember> Family::AddMember(int32_t nMemberId) {
    // A known id keeps its member and data, and is not listed a second time.
    if (const Ref<FamilyMember>* member = mAllMember.Find(nMemberId)) return *member;
    mAllMemberIdLst.Add(nMemberId);
    return mAllMember.Add(nMemberId, New<FamilyMember>(nMemberId));
}

bool Family::DelMember(int32_t nMemberId) {
    if (!mAllMember.Remove(nMemberId)) return false;
    mAllMemberIdLst.Remove(nMemberId);
    return true;
}

Ref<FamilyMember> Family::GetMemberByName(const std::string& memeberName) const {
    for (const auto& [id, member] : mAllMember)
        if (member->Name == memeberName) return member;
    return nullptr;
}

int32_t Family::GetWeeklyContribution() const {
    int32_t sum = 0;
    for (const auto& [id, member] : mAllMember) sum += member->WeeklyContribution;
    return sum;
}

int32_t Family::GetWeeklyContributionSum() const {
    int32_t sum = 0;
    for (const auto& [id, member] : mAllMember) sum += member->WeeklyContributionSum;
    return sum;
}

List<Ref<FamilyMember>> Family::GetGroupMembers(int32_t groupIndex) const {
    List<Ref<FamilyMember>> members;
    // Index 0 gathers the members without a group.
    for (const int32_t id : mAllMemberIdLst)
        if (const Ref<FamilyMember>& member = mAllMember[id]; member->GroupIdx == groupIndex) members.Add(member);
    return members;
}

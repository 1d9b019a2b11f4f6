#include <benchmark/benchmark.h>

#include "Figure.h"
#include "assets/AssetBundleManager.h"
#include "base/Format.h"
#include "engine/scene/SceneObject.h"
#include "lua/LuaScriptMgr.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyMemberSort.h"

namespace {

constexpr int32_t kMembers = 200;
/// The rights that the member list asks of the own member each time it refreshes.
constexpr FamilyRights kPageRights[] = {FamilyRights::ExpelPeople, FamilyRights::AppointViceCaptain,
                                        FamilyRights::AppointGroupLeader, FamilyRights::LookMemberList};

/// A family of 200 members of every position, online and not, the own member its captain.
void FillFamily() {
    FamilyManager& families = FamilyManager::Instance();
    const Ref<Family>& family = families.SelfFamily;
    for (int32_t id = 1; id <= kMembers; ++id) {
        const Ref<FamilyMember> member = family->AddMember(id);
        member->Name = Format("族人{0}", id);
        member->Position = static_cast<FamilyPosition>(1 + id * 7 % 5);
        member->Online = id % 3 == 0 ? 1 : 0;
        member->Level = 10 + id * 13 % 50;
        member->WeeklyContribution = id * 37 % 100;
    }
    family->GetMember(1)->Position = FamilyPosition::Captain;
    families.FamilyMemberId = 1;
    families.SelfMember = family->GetMember(1);
}

/// The rows that the member list shows, in the family's order.
List<Ref<FamilyMember>> Rows() {
    const Ref<Family>& family = FamilyManager::Instance().SelfFamily;
    List<Ref<FamilyMember>> rows;
    for (const int32_t id : family->GetMemberIdLst()) rows.Add(family->GetMember(id));
    return rows;
}

/// Refreshing the member list: its rights, each asked of the scripts, and its rows sorted by position, online state,
/// contribution and level; against the same rows sorted by their level alone.
const Figure kSort("family.sort", 5, [] {
    // The scripts' own files are not needed, only their environment.
    AssetBundleManager::IsSimulateEditorMode = true;
    const Ref<LuaScriptMgr> scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
    scripts->DoString(R"(
        Family = {}
        local officers = {[1] = true, [2] = true}
        function Family:CheckFamilyMemberRight(position, right) return officers[position] == true end)");
    FillFamily();
    if (!FamilyManager::CheckSelfMemberRight(FamilyRights::ExpelPeople))
        throw std::runtime_error("The scripts were not asked");
    const TempSortClass::FamilyMemberSortByFigure byFigure(TempSortClass::ClientSortBase::SortOrder::Down);
    return TimeRatio(
        [&] {
            for (const FamilyRights right : kPageRights)
                benchmark::DoNotOptimize(FamilyManager::CheckSelfMemberRight(right));
            List<Ref<FamilyMember>> rows = Rows();
            rows.Sort([&](const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) { return byFigure.Before(x, y); });
            benchmark::DoNotOptimize(rows);
        },
        [&] {
            List<Ref<FamilyMember>> rows = Rows();
            rows.Sort([](const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) { return x->Level > y->Level; });
            benchmark::DoNotOptimize(rows);
        });
});

}  // namespace

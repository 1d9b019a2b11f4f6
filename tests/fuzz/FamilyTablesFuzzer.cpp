#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyProxy.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to everything that reads the family scripts'
/// tables: as family data (the own family's and another's), applications, invitations, a cultivation report, a
/// history and a lord, and as the warehouse's history and catalogue.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    // Each input starts from no family, as after a logout.
    FamilyManager& families = FamilyManager::Instance();
    families.Reset();
    FamilyProxy::OnLogout();
    FamilyWareHouseMgr::Instance().Release();
    Attempt([&] { families.ProcessFamily(table, New<Family>()); });
    Attempt([&] { families.ProcessFamily(table, families.SelfFamily); });
    Attempt([&] { families.ProcessFamilyBase(table); });
    for (const int32_t id : families.SelfFamily->GetMemberIdLst()) (void)families.SelfFamily->GetMember(id)->Name;
    Attempt([&] { FamilyProxy::ShowApplications(table); });
    Attempt([&] { FamilyProxy::ShowInvite(table); });
    Attempt([&] { FamilyProxy::OnShowCultivateInfo(table); });
    Attempt([&] { FamilyProxy::ShowHistory(table); });
    Attempt([&] { FamilyProxy::ShowLordInfoS2c(table); });
    Attempt([&] { FamilyWareHouseMgr::Instance().ApplyDonateRecord(table, table); });
    Attempt([&] { FamilyWareHouseMgr::Instance().ApplyDonateRecord(table, table->Get<LuaTable>(1)); });
}

const Fuzzer kFuzzer("FamilyTables", Feed);

}  // namespace

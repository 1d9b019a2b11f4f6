#include "fuzz/Fuzzer.h"
#include "lua/LuaCodec.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyProxy.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to everything that reads the family scripts'
/// tables: as family data (the own family's and another's), applications, invitations, a cultivation report, a
/// history and a lord, and as the warehouse's history and catalogue.
void Feed(ByteView input) {
    static const Ref<LuaEnv> env = New<LuaEnv>();
    env->Protected([&](lua_State* state) {
        LuaCodec(state).LoadBuffer2Lua(input, 0, static_cast<int32_t>(input.size()));
        lua_setglobal(state, "fuzzed");
    });
    const Ref<LuaTable> table = env->Global()->Get<LuaTable>("fuzzed");
    if (!table) return;
    FamilyManager& families = FamilyManager::Instance();
    const auto attempt = [](auto reply) {
        try {
            reply();
        } catch (const Error&) {
            // The next reply is still worth reading.
        }
    };
    attempt([&] { families.ProcessFamily(table, New<Family>()); });
    attempt([&] { families.ProcessFamily(table, families.SelfFamily); });
    attempt([&] { families.ProcessFamilyBase(table); });
    for (const int32_t id : families.SelfFamily->GetMemberIdLst()) (void)families.SelfFamily->GetMember(id)->Name;
    attempt([&] { FamilyProxy::ShowApplications(table); });
    attempt([&] { FamilyProxy::ShowInvite(table); });
    attempt([&] { FamilyProxy::OnShowCultivateInfo(table); });
    attempt([&] { FamilyProxy::ShowHistory(table); });
    attempt([&] { FamilyProxy::ShowLordInfoS2c(table); });
    attempt([&] { FamilyWareHouseMgr::Instance().ApplyDonateRecord(table, table); });
    attempt([&] { FamilyWareHouseMgr::Instance().ApplyDonateRecord(table, table->Get<LuaTable>(1)); });
}

const Fuzzer kFuzzer("FamilyTables", Feed);

}  // namespace

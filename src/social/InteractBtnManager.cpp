/*
 * Passes requests for the interaction menu on to the script manager, and turns the server's answer
 * about a player into a script table for it. Each public call fetches the manager through
 * LuaInstance first and does nothing while there is none.
 */
#include "social/InteractBtnManager.h"

#include "lua/LuaScriptMgr.h"
#include "proto/kprotocol.pb.h"
#include "world/npc/Npc.h"

namespace {

// Without a NUL, find gives npos and the whole text is kept; "Ann" followed by two NULs gives
// "Ann".
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

void IInteractBtnManager::OpenNpcInteractUI(const Ref<Npc>& npc, int32_t interactCallUI) const {
    // __func__ is this method's own name, so renaming the method changes the name handed to Call.
    Call(__func__, npc, interactCallUI);
}

Ref<IInteractBtnManager> InteractBtnManager::LuaInstance() {
    // Only a successful lookup is kept. A null result leaves the member empty, so the next call
    // tries again.
    if (!mLuaInstance) mLuaInstance = LuaScriptMgr::GetLuaMemberInPath<IInteractBtnManager>("InteractBtnManager");
    return mLuaInstance;
}

void InteractBtnManager::OpenPlayerInteractUI(const std::string& playerName, int32_t nInteractCallUI) {
    if (const Ref<IInteractBtnManager> menu = LuaInstance()) menu->OpenPlayerInteractUI(playerName, nInteractCallUI);
}

void InteractBtnManager::OpenNpcInteractUI(const Ref<Npc>& npc, int32_t nInteractCallUI) {
    if (const Ref<IInteractBtnManager> menu = LuaInstance()) menu->OpenNpcInteractUI(npc, nInteractCallUI);
}

void InteractBtnManager::PushInteractInfo(const Kprotocol::KQueryInteractionInfoResult& result) {
    const Ref<IInteractBtnManager> menu = LuaInstance();
    if (!menu) return;
    // Unsigned fields reach the scripts reinterpreted as signed ones.
    const auto number = [](auto value) { return static_cast<int32_t>(value); };
    const Ref<LuaTable> table = LuaScriptMgr::GloablLuaEnv()->NewTable();
    table->Set("nPlayerId", number(result.player_id()));
    table->Set("szPlayerName", UpToNul(result.target_player()));
    table->Set("nFaction", number(result.faction_id()));
    table->Set("nLevel", number(result.level()));
    table->Set("nSex", number(result.sex()));
    table->Set("nCamp", number(result.camp_id()));
    table->Set("nFamilyId", number(result.family_id()));
    table->Set("szFamilyStr", UpToNul(result.family_name()));
    table->Set("nAbLevel", number(result.ability_title()));
    // Only 0 and 2 are ever sent, so a captain is not told apart from a member: team id 0 gives 0,
    // team id 57 gives 2.
    table->Set("nTeamState", result.team_id() < 1 ? 0 : 2);
    table->Set("nCampPos", number(result.camp_position()));
    table->Set("nRoleId", number(result.role_id()));
    table->Set("nVipLevel", number(result.vip_level()));
    menu->PushInteractInfo(table);
}

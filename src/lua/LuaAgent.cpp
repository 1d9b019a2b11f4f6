/*
 * Passes the life of a scene object on to its own copy of a script class. OnCreate copies the
 * class table, looks the copy up by its path and hands it the binding table. The later hooks reach
 * the script only while that copy is held and the Lua environment lives.
 */
#include "lua/LuaAgent.h"

#include "base/Log.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Transform.h"
#include "lua/LuaHelper.h"
#include "lua/LuaScriptMgr.h"

bool LuaAgent::HasScript() const { return mLuaAgent && !LuaScriptMgr::IsLuaEnvDisposed(); }

void LuaAgent::CreateLuaAgent() {
    if (!mLuaTableName.empty()) mLuaAgent = LuaScriptMgr::GetLuaMemberInPath<ILuaAgent>(mLuaTableName);
}

void LuaAgent::SetSafeAreaAnchor() {
    Hooks().setSafeAreaAnchor(SpecialScreenLeft, SpecialScreenRight, mCurScreenOrentation);
}

void LuaAgent::OnCreate() {
    mLuaTableName = LuaScriptMgr::CopyTable(LuaClassName);
    CreateLuaAgent();
    if (!mLuaAgent) return;
    mBindTable = LuaHelper::BindAgent(this, ObjBindList, ArrayBindList);
    mLuaAgent->OnCreate(mBindTable);
}

void LuaAgent::OnActivate() {
    if (HasScript()) mLuaAgent->OnActivate();
}

void LuaAgent::OnStart() {
    if (HasScript()) mLuaAgent->OnStart();
}

void LuaAgent::OnDeactivate() {
    if (HasScript()) mLuaAgent->OnDeactivate();
}

void LuaAgent::OnDispose() {
    if (HasScript()) Guarded(LuaClassName, [&] { mLuaAgent->OnDispose(); });
    // Both references go before the copied table is destroyed. Exchanging the path for an empty
    // one keeps a second call from destroying it again.
    mLuaAgent = nullptr;
    mBindTable = nullptr;
    if (!mLuaTableName.empty()) LuaScriptMgr::DestroyCopyedTable(std::exchange(mLuaTableName, {}));
}

void LuaAgent::OnAssetLoaded(const Ref<AssetHolder>& holder) {
    if (HasScript()) mLuaAgent->OnAssetLoaded(holder);
}

void LuaAgent::OnInstanceRequestBack(const Ref<InstanceHolder>& holder) {
    if (HasScript()) mLuaAgent->OnInstanceRequestBack(holder);
}

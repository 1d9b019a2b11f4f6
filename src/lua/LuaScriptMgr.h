#pragma once

#include "base/Bytes.h"
#include "base/Log.h"
#include "core/Singleton.h"

/// The Lua environment.
class LuaScriptMgr final : public Singleton<LuaScriptMgr> {
public:
    void OnConfigLoad(std::string_view, ByteView) { Unbuilt("LuaScriptMgr::OnConfigLoad"); }
};

#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The skills that automatic battle may use.
class AutoFightSkillDataMgr final : public Singleton<AutoFightSkillDataMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("AutoFightSkillDataMgr::OnLoadConfig"); }
};

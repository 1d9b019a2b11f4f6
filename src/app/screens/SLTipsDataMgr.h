#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tips of the loading screen.
class SLTipsDataMgr final : public Singleton<SLTipsDataMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("SLTipsDataMgr::OnLoadConfig"); }
};

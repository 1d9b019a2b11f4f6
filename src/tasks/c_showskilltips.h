#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tips that announce new skills.
class c_showskilltips final : public Singleton<c_showskilltips> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("c_showskilltips::OnLoadConfig"); }
};

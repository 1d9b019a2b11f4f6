#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tips that announce new activities.
class c_showuiactiviytips final : public Singleton<c_showuiactiviytips> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("c_showuiactiviytips::OnLoadConfig"); }
};

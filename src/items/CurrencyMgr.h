#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The currency table.
class CurrencyMgr final : public Singleton<CurrencyMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("CurrencyMgr::OnLoadConfig"); }
};

#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// Recharging with real money.
class IAPManager final : public Singleton<IAPManager> {
public:
    void GetProductList() { Unbuilt("IAPManager::GetProductList"); }
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("IAPManager::OnLoadConfig"); }
};

#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// Opens, orders and closes the windows.
class UIManager final : public Singleton<UIManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("UIManager::OnLoadConfig"); }
};

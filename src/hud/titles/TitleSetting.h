#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The title tables.
class TitleSetting final : public Singleton<TitleSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("TitleSetting::OnLoadConfig"); }
};

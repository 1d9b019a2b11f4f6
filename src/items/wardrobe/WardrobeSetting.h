#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The wardrobe's catalogue.
class WardrobeSetting final : public Singleton<WardrobeSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("WardrobeSetting::OnLoadConfig"); }
};

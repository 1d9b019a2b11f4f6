#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The life-skill recipes.
class RecipeManager final : public Singleton<RecipeManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("RecipeManager::OnLoadConfig"); }
    /// The body of a life-skill record.
    void ProtocolProcess(ByteView) { Unbuilt("RecipeManager::ProtocolProcess"); }
};

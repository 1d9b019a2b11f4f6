/*
 * Answers both of its calls by passing the call's own name to Unbuilt, and uses none of the
 * arguments.
 */
#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// Keeps often used assets loaded.
class PreloadManager final : public Manager<PreloadManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("PreloadManager::OnLoadConfig"); }

    void UseLoadedSkillHolder(int32_t) { Unbuilt("PreloadManager::UseLoadedSkillHolder"); }
};

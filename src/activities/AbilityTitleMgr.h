/*
 * Answers questions about ability titles with fixed values: no level has a title, and the icon's
 * name is empty. Both loaders ignore their bytes, and every method first passes its name to
 * Unbuilt.
 */
#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The titles that are earned by ability, and their attributes.
class AbilityTitleMgr final : public Singleton<AbilityTitleMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("AbilityTitleMgr::OnLoadConfig"); }
    void LoadMagic(std::string_view, ByteView) { Unbuilt("AbilityTitleMgr::LoadMagic"); }

    bool HasAbTitle(int32_t /*abLevel*/) const {
        Unbuilt("AbilityTitleMgr::HasAbTitle");
        return false;
    }
    std::string GetAbTitleIcon(int32_t /*abLevel*/) const {
        Unbuilt("AbilityTitleMgr::GetAbTitleIcon");
        return "";
    }
};

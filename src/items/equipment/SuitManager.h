#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// Equipment suits and runes.
class SuitManager final : public Singleton<SuitManager> {
public:
    void LoadGroupBaseInfoTable(std::string_view, ByteView) { Unbuilt("SuitManager::LoadGroupBaseInfoTable"); }
    void LoadGroupLevelDataTable(std::string_view, ByteView) { Unbuilt("SuitManager::LoadGroupLevelDataTable"); }
    void LoadMagicAttribInfo(std::string_view, ByteView) { Unbuilt("SuitManager::LoadMagicAttribInfo"); }
    void LoadSuitCost(std::string_view, ByteView) { Unbuilt("SuitManager::LoadSuitCost"); }
};

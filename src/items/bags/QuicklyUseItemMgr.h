#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The items that are offered for quick use.
class QuicklyUseItemMgr final : public Singleton<QuicklyUseItemMgr> {
public:
    void LoadQuickUseItemData(std::string_view, ByteView) { Unbuilt("QuicklyUseItemMgr::LoadQuickUseItemData"); }
};

#pragma once

#include "base/Log.h"
#include "base/Math.h"
#include "core/Singleton.h"

class Transform;
class UIBase;
class UIPropItem;

/// Lends item cells to windows.
class UIPropItemMgr final : public Singleton<UIPropItemMgr> {
public:
    Ref<UIPropItem> GetPropItem(const Ref<UIBase>& /*request*/, const Ref<Transform>& /*parent*/, Vector3 /*locPos*/,
                                const std::string& /*Name*/, int32_t /*slayer*/, bool /*update*/) {
        Unbuilt("UIPropItemMgr::GetPropItem");
        return nullptr;
    }
};

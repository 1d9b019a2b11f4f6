#pragma once

#include <string>

#include "assets/ResourceManager.h"
#include "engine/scene/Component.h"

/// The handle of one pooled instance of a template.
class REFLECTED InstanceHolder final : public Object {};

/// Hands out instances of templates, and keeps those that come back.
class InstancePool final : public Component {
public:
    static Ref<InstancePool> Instance() {
        Unbuilt("InstancePool::Instance");
        return nullptr;
    }

    Ref<InstanceHolder> Request(const std::string&, const std::string&, Callback<Ref<InstanceHolder>>,
                                eAssetLoadQueue) {
        Unbuilt("InstancePool::Request");
        return nullptr;
    }
};

#pragma once

#include <string>

#include "base/Log.h"
#include "engine/scene/Component.h"

class AssetHolder;
class InstanceHolder;

/// A window whose logic is a private copy of a script class.
class UILuaAgent : public Component {
public:
    const std::string& LuaTableName() const { return mLuaTableName; }
    void OnAssetLoaded(const Ref<AssetHolder>&) { Unbuilt("UILuaAgent::OnAssetLoaded"); }
    void OnInstanceRequestBack(const Ref<InstanceHolder>&) { Unbuilt("UILuaAgent::OnInstanceRequestBack"); }

private:
    std::string mLuaTableName;
};

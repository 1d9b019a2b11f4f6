#pragma once

#include <string>

#include "assets/ResourceManager.h"
#include "base/Marks.h"

/// The handle of one loaded asset.
class REFLECTED AssetHolder final : public Object {};

using AssetLoadCallBack = Callback<Ref<AssetHolder>>;

/// Loads single assets into handles.
class REFLECTED AssetLoadTool {
public:
    static Ref<AssetHolder> LoadAsset(const std::string&, const std::string&, AssetLoadCallBack, eAssetLoadQueue) {
        Unbuilt("AssetLoadTool::LoadAsset");
        return nullptr;
    }
};

#pragma once

#include "base/Log.h"
#include "core/Singleton.h"

/// Fetches the app store's asset packs.
class GooglePlayAssetPackDownload final : public Singleton<GooglePlayAssetPackDownload> {
public:
    void LoadAabInfoTable() { Unbuilt("GooglePlayAssetPackDownload::LoadAabInfoTable"); }
};

#pragma once

#include "base/Log.h"
#include "core/Singleton.h"

/// Fetches the bundles that the installed client lacks.
class SubPackageDownloadProxy final : public Singleton<SubPackageDownloadProxy> {
public:
    void LoadSubPackageTable() { Unbuilt("SubPackageDownloadProxy::LoadSubPackageTable"); }
};

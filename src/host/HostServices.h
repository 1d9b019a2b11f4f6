#pragma once

#include "host/Analytics.h"
#include "host/AppStore.h"
#include "host/HostDevice.h"

/// The outside services of this process, put in place at start-up (see `DesktopHost`).
/// The host's SDK is the class `kSdkClass`, found with `HostObject::FindClass`.
struct HostServices {
    static constexpr const char* kSdkClass = "com.vorn.NtModule";

    static inline Ref<HostDevice> device;
    static inline Ref<Analytics> analytics;
    static inline Ref<AssetPacks> assetPacks;
    static inline Ref<ExpansionFiles> expansionFiles;
};

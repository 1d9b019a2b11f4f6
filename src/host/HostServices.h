#pragma once

#include "host/Analytics.h"
#include "host/AppStore.h"
#include "host/FileDialogs.h"
#include "host/HostDevice.h"
#include "host/InstantMessaging.h"
#include "host/VoiceSdk.h"

/// The outside services of this process, put in place at start-up (see `DesktopHost`).
/// The host's SDK is the class `kSdkClass`, found with `HostObject::FindClass`.
struct HostServices {
    static constexpr const char* kSdkClass = "com.vorn.NtModule";

    [[clang::no_destroy]] static inline Ref<HostDevice> device;
    [[clang::no_destroy]] static inline Ref<Analytics> analytics;
    [[clang::no_destroy]] static inline Ref<AssetPacks> assetPacks;
    [[clang::no_destroy]] static inline Ref<ExpansionFiles> expansionFiles;
    [[clang::no_destroy]] static inline Ref<InstantMessaging> messaging;
    [[clang::no_destroy]] static inline Ref<FileDialogs> fileDialogs;
    [[clang::no_destroy]] static inline Ref<VoiceSdk> voice;
};

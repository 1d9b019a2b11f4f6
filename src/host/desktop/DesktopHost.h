#pragma once

#include <string>

#include "host/desktop/DesktopDevice.h"
#include "host/desktop/DesktopLog.h"
#include "host/desktop/DesktopSdk.h"
#include "host/desktop/FolderStore.h"
#include "host/desktop/LocalAnalytics.h"
#include "host/desktop/LoopbackMessaging.h"
#include "host/desktop/LoopbackVoice.h"

/// The host application and the outside services as a desktop has them. Making one puts them into `HostServices`
/// and starts the log's file; the engine must be running, since the installation's id is a preference.
struct DesktopHost {
    /// `storeFolder` stands in for the app store; by default it is "store" in the data folder.
    explicit DesktopHost(std::string storeFolder = "");

    /// First, so that it has all that the others log.
    DesktopLog log;
    Ref<DesktopDevice> device;
    Ref<DesktopSdk> sdk;
    Ref<LocalAnalytics> analytics;
    Ref<LoopbackMessaging> messaging;
    Ref<LoopbackVoice> voice;
};

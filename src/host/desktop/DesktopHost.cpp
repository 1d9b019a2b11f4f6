/*
 * Builds the desktop's services and publishes them in `HostServices`, where the rest of the
 * program finds them. The members are made in the order of their declaration, so the device exists
 * before the SDK takes its id.
 */
#include "host/desktop/DesktopHost.h"

#include "engine/platform/Application.h"
#include "host/HostServices.h"
#include "host/desktop/DesktopFileDialogs.h"

DesktopHost::DesktopHost(std::string storeFolder)
    : log(Application::DataPath()),
      device(New<DesktopDevice>()),
      sdk(New<DesktopSdk>(device->UniqueId())),
      analytics(New<LocalAnalytics>()),
      messaging(New<LoopbackMessaging>()),
      voice(New<LoopbackVoice>()) {
    // Set before the packs and the expansion files, which share this folder.
    if (storeFolder.empty()) storeFolder = Application::DataPath() + "/store";
    HostObject::RegisterClass(sdk);
    HostServices::device = device;
    HostServices::analytics = analytics;
    HostServices::messaging = messaging;
    HostServices::voice = voice;
    HostServices::assetPacks = New<FolderAssetPacks>(storeFolder);
    HostServices::expansionFiles = New<FolderExpansionFiles>(storeFolder);
    HostServices::fileDialogs = New<DesktopFileDialogs>();
}

/*
 * Connects the hook table, which lower layers call, to the managers that hold the answers. Most
 * entries are small lambdas that look up their manager when the hook is called, not when the table
 * is filled, so filling does not need those managers to be ready. Answers therefore reflect the
 * state at the time of the call. Two further callbacks go to `DesktopSdk` instead of the table.
 */
#include "app/FillHooks.h"

#include <nlohmann/json.hpp>

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/StateManager.h"
#include "app/download/GooglePlayAssetPackDownload.h"
#include "app/download/SubPackageDownloadProxy.h"
#include "app/login/ServerLstMgr.h"
#include "app/scripting/LuaMessenger.h"
#include "app/scripting/SystemEntry.h"
#include "app/session/ReconnectManager.h"
#include "base/Numbers.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "core/Messenger.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/ClientHooks.h"
#include "core/sdk/NtModule.h"
#include "engine/render/Camera.h"
#include "host/desktop/DesktopSdk.h"
#include "items/Item.h"
#include "items/cells/windows/UIPropItem.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/audio/AudioManager.h"
#include "tasks/OpenSystemManager.h"
#include "ui/UIManager.h"
#include "ui/windows/UIFileChooser.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

void FillClientHooks() {
    ClientHooks& hooks = Hooks();
    hooks.macAddress = &GameClient::GetMacAddress;
    hooks.deviceInfo = &GameClient::GetDeviceInfo;
    hooks.allowReconnect = [] { ReconnectManager::Instance().SetCanReconnect(true); };
    hooks.tableToScripts = &LuaScriptMgr::OnConfigLoad;
    hooks.releaseScriptListeners = [] { LuaMessenger::Instance().Release(); };
    hooks.forwardToScriptEntry = &ForwardToScriptEntry;
    // Needs a living `GameInit`. `InitManyPath` fills only addresses that are still empty, so the
    // values read here do not replace those from the edition settings.
    hooks.readWebAddresses = [](const nlohmann::json& version) { GameInit::Instance()->InitManyPath(version); };
    hooks.reportToHost = &NtModule::OnGameEvent;
    hooks.isSmallMap = [](std::string_view abName) { return LevelManager::Instance().IsSmallMap(abName); };
    hooks.keepsSmallMap = [](std::string_view abName) { return LevelManager::Instance().IsCacheSmallMap(abName); };
    // This is no either-or: each downloader that exists is handed the name and the callback. If
    // neither exists, nothing is requested and `arrived` is not called from here.
    hooks.fetchOptionalBundle = [](std::string_view abName, const Callback<>& arrived) {
        if (SubPackageDownloadProxy::Exists()) SubPackageDownloadProxy::Instance().DownloadFile(abName, arrived);
        if (GooglePlayAssetPackDownload::Exists())
            GooglePlayAssetPackDownload::Instance().DownloadFile(abName, arrived);
    };
    // The sub-package is asked first and the asset pack only if that finds nothing. The
    // sub-package call is given no `offset`, so on that route the caller's own starting value
    // stays in place.
    hooks.findOptionalBundle = [](std::string_view abName, std::string& path, uint64_t& offset) {
        if (SubPackageDownloadProxy::Exists() &&
            SubPackageDownloadProxy::Instance().GetSubpackagePathAndVerify(abName, path))
            return true;
        return GooglePlayAssetPackDownload::Exists() &&
               GooglePlayAssetPackDownload::Instance().TryGetValue(abName, path, offset);
    };
    // With the asset pack present and `UseGoogleAab` on, its answer is final, even when it has no
    // record. Otherwise the sub-package is asked, and without one the result is null.
    hooks.optionalBundleRecord = [](std::string_view abName) -> Ref<ZebPack::ResInfo> {
        if (GooglePlayAssetPackDownload::Exists() && EditionSettings::UseGoogleAab)
            return GooglePlayAssetPackDownload::Instance().GetAabFile(abName);
        return SubPackageDownloadProxy::Exists() ? SubPackageDownloadProxy::Instance().GetResInfo(abName) : nullptr;
    };

    hooks.startUp = []() -> Ref<Component> { return GameInit::Instance(); };
    // Null while no `GameInit` is registered, which happens partway through its `OnCreate`. The
    // camera is read afresh on each call.
    hooks.mainCamera = []() -> Ref<Camera> {
        const Ref<GameInit> startUp = GameInit::Instance();
        return startUp ? startUp->mainCamera : nullptr;
    };
    hooks.hostBridge = []() -> Ref<NtModule> {
        const Ref<GameInit> startUp = GameInit::Instance();
        return startUp ? startUp->ntModule : nullptr;
    };
    hooks.root = []() -> Ref<Component> { return GameClient::Instance(); };
    hooks.hasLoginEnded = &GameClient::HasLoginEnded;
    // False both when there is no client and when no login has ended since the last logout.
    hooks.isUIMainInit = [] {
        const Ref<GameClient> client = GameClient::Instance();
        return client && client->IsUIMainInit();
    };
    // `remembered` is passed on by reference, so the new orientation is written into the caller's
    // own variable and the next call can compare against it.
    hooks.setSafeAreaAnchor = [](const List<Ref<Widget>>& left, const List<Ref<Widget>>& right,
                                 ScreenOrientation& remembered) {
        GameClient::Instance()->SetSafeAreaAnchor(left, right, remembered);
    };
    // Takes the immediate way back, without the quit message and the short wait of
    // `BackToSelectServer`. Without a client it does nothing.
    hooks.backToServerList = [] {
        if (const Ref<GameClient> client = GameClient::Instance()) client->OnBackToSelectSever();
    };
    hooks.enterWorldState = [] { StateManager::Instance()->ChangeState("InGameState"); };

    // These four read the server list's fields on each call, so addresses that `InitManyPath`
    // fills in later are seen without filling the hooks again.
    hooks.currentServer = [] { return ServerLstMgr::Instance().mCurServerInfo; };
    hooks.serverListId = [] { return ServerLstMgr::Instance().mServerLstId; };
    hooks.httpUrl = [] { return ServerLstMgr::Instance().mhttpUrl; };
    hooks.permissionPath = [] { return ServerLstMgr::Instance().mPermissionPath; };

    DesktopSdk::askToLeave = &GameClient::AskToLeave;
    // Offers a file choice in a game window. The two functions are moved into the window's data
    // because the window uses them after this call has returned.
    DesktopSdk::chooseInGame = [](const FileDialog& dialog, std::function<std::vector<std::string>(size_t)> list,
                                  std::function<void(const std::string& path)> choose) {
        const Ref<UIFileChooserData> offer = New<UIFileChooserData>();
        offer->folder = dialog.initialFolder;
        offer->list = std::move(list);
        offer->choose = std::move(choose);
        UIManager::Instance().OpenUI("UIFileChooser", offer);
    };

    hooks.isReconnecting = [] { return ReconnectManager::Instance().isReconnect; };
    hooks.reconnectEnd = [] { ReconnectManager::Instance().ReconnectEnd(); };

    hooks.isSystemOpen = [](const std::string& uiClassName) {
        return OpenSystemManager::Instance().IsOpened(uiClassName);
    };
    // Either sign is enough: a map that is loading, or the flag `playerNewWorld`.
    hooks.isChangingMap = [] {
        const LevelManager& levels = LevelManager::Instance();
        return levels.isLoadingMap() || levels.playerNewWorld;
    };
    hooks.ownBattlePoint = [] { return Player::me()->curBattlePoint; };
    // The subscription goes into the caller's own holder, so the caller decides when listening
    // ends.
    hooks.listenBattlePoint = [](Subscriptions& subscriptions, const Callback<int32_t>& changed) {
        subscriptions.Add<int32_t>(MessengerKeyDefine::Key_BattlePointChange, changed);
    };
    hooks.addSystemChat = [](const std::string& text) {
        ChatManager::Instance().AddChat(Underlying(Chat::eChatChannel::System), text, false);
    };
    hooks.playUISound = [](int32_t soundId) {
        AudioManager::Instance().Play(soundId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_UI);
    };
    hooks.showItemIcon = [](const ItemIndex& index, const Ref<WidgetSprite>& icon, const Ref<WidgetSprite>& frame) {
        const Ref<Item> item = Item::CreateItem(index);
        // An index that yields no item returns false before either sprite is touched, so the
        // caller's icon and frame keep what they showed.
        if (!item) return false;
        UIPropItem::SetIcon(icon, item->info, nullptr);
        UIPropItem::SetIconBg(frame, item->info, /*pixelPerfect=*/true);
        return true;
    };
}

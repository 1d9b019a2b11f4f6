#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Delegate.h"
#include "base/List.h"
#include "base/Ref.h"

class Camera;
class Component;
class ILuaSystemEntry;
struct ItemIndex;
class NtModule;
struct ServerInfo;
class Subscriptions;
class Widget;
class WidgetSprite;
enum class ScreenOrientation : int32_t;
namespace ZebPack {
class ResInfo;
}

/// What the foundation and the features ask of the client above them. app fills these at the start of each program
/// that runs the client, its tests too, before anything calls them (`FillClientHooks`).
struct ClientHooks {
    // The attach to the game server describes the device.
    std::function<std::string()> macAddress;
    std::function<std::string()> deviceInfo;
    /// Told when the game server is reached: from then on a lost connection may be taken up again.
    std::function<void()> allowReconnect;

    // The scripts' side of the client.
    /// Hands on a table that a script asked for.
    std::function<void(std::string_view name, ByteView data)> tableToScripts;
    /// Takes every script's listener off the event bus, as the scripts end.
    std::function<void()> releaseScriptListeners;
    /// Hands the scripts' entry table the features' events that every script hears, for as long as `subscriptions`
    /// holds them.
    std::function<void(Subscriptions& subscriptions, const Ref<ILuaSystemEntry>& entry)> forwardToScriptEntry;

    // The updater hands on what it read of the edition, and tells the host of its steps.
    /// Fills those web addresses that are still empty from the local version file.
    std::function<void(const nlohmann::json& version)> readWebAddresses;
    std::function<void(const std::string& json)> reportToHost;

    // The bundles that the package lacks come from the edition's optional downloads, sub-packages or asset packs.
    /// Fetches a bundle that a download lists, calling `arrived` once it is in place; one that none lists is left.
    std::function<void(std::string_view abName, const Callback<>& arrived)> fetchOptionalBundle;
    /// Whether a download lists the bundle. Its path is empty until it has been fetched.
    std::function<bool(std::string_view abName, std::string& path, uint64_t& offset)> findOptionalBundle;
    /// The download's record of a bundle, which a repair fetches again; empty when none lists it.
    std::function<Ref<ZebPack::ResInfo>(std::string_view abName)> optionalBundleRecord;

    // A scene load asks the level which maps are small, and which of those it keeps.
    std::function<bool(std::string_view abName)> isSmallMap;
    std::function<bool(std::string_view abName)> keepsSmallMap;

    // What the features ask of the running client. Each answers as the client stands at that moment, with empty or
    // false before the part that it asks about exists.
    /// The start-up component, which lives from the first scene on and hosts routines, with the world's camera and
    /// the host's bridge.
    std::function<Ref<Component>()> startUp;
    std::function<Ref<Camera>()> mainCamera;
    std::function<Ref<NtModule>()> hostBridge;
    /// The persistent root of the client, from the end of the resource update on. Routines and objects that must
    /// outlast every window and scene live on it.
    std::function<Ref<Component>()> root;
    /// In the world, and neither switching servers nor reconnecting.
    std::function<bool()> hasLoginEnded;
    /// A login has ended since the last logout.
    std::function<bool()> isUIMainInit;
    /// Moves the widgets on the notch's side in, and those on the other side back. `remembered` is the caller's
    /// memory of the last move. Throws `NullError` before there is a root.
    std::function<void(const List<Ref<Widget>>& left, const List<Ref<Widget>>& right, ScreenOrientation& remembered)>
        setSafeAreaAnchor;
    /// Leaves the world for the server list at once.
    std::function<void()> backToServerList;
    /// Enters the world's state without a server, as a replay of recorded traffic does.
    std::function<void()> enterWorldState;

    // The chosen server, and the addresses that came with the list.
    /// Empty when the list held none.
    std::function<Ref<ServerInfo>()> currentServer;
    /// 0 for none.
    std::function<int32_t()> serverListId;
    /// The first address of the game's web service, and the base address of the payment service.
    std::function<std::string()> httpUrl;
    std::function<std::string()> permissionPath;

    /// The next login end is that of a reconnection.
    std::function<bool()> isReconnecting;
    /// The server has finished the attach of a reconnection.
    std::function<void()> reconnectEnd;

    // What the window framework, which lies beneath the features, asks of them. These too answer as the client stands,
    // with false or 0 before the part that it asks about exists.
    /// The system that the window or tab of this class belongs to has been opened to the player.
    std::function<bool(const std::string& uiClassName)> isSystemOpen;
    /// A map is loading, or the player has entered a new world and its map is yet to come.
    std::function<bool()> isChangingMap;
    /// The own player's battle points, and the order to hear of each change of them for as long as `subscriptions`
    /// holds it.
    std::function<int32_t()> ownBattlePoint;
    std::function<void(Subscriptions& subscriptions, const Callback<int32_t>& changed)> listenBattlePoint;
    /// Writes a line of the system's own to the chat's system channel, as a marquee that is kept there does.
    std::function<void(const std::string& text)> addSystemChat;
    /// Plays a sound of the windows' own, such as a button's click.
    std::function<void(int32_t soundId)> playUISound;
    /// Shows the icon of the item of the tables at `index` on `icon` and its quality's frame, as large as its picture,
    /// on `frame`; false, leaving both as they were, when the tables have no such item.
    std::function<bool(const ItemIndex& index, const Ref<WidgetSprite>& icon, const Ref<WidgetSprite>& frame)>
        showItemIcon;
};

ClientHooks& Hooks();

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/List.h"
#include "host/FileDialogs.h"
#include "host/HostObject.h"

/// The host's SDK class on a desktop. It signs in a local account and answers by `HostMessages`; the game's events go
/// no further than `gameEvents`. Its payment charges nothing: it completes an order, telling the order's notification
/// address as a payment service would, or refuses it without a word, as `payments` says. Photos are chosen with the
/// file dialogs of `HostServices`, or in `chooseInGame` where those cannot be shown, from the user's pictures folder,
/// and saved into it.
class DesktopSdk final : public HostObject {
public:
    explicit DesktopSdk(const std::string& installationId);

    /// The account that a login signs in; at first one of this installation's own.
    std::string userId;
    /// The latest that the game has reported, as JSON.
    List<std::string> gameEvents;

    enum class Payments { Complete, Refuse };
    Payments payments = Payments::Complete;
    /// The product ids of the last product list, apart by "|".
    std::string products;
    /// The payments handed over, as JSON.
    List<std::string> purchases;

    /// Asks the player in the game's own box whether to leave the game, and calls `leave` on a yes. It answers false
    /// while the game cannot ask yet; the system's box asks then.
    static inline std::function<bool(std::function<void()> leave)> askToLeave;
    /// The photo that a choice takes without asking, where there is no screen to ask on; empty asks the file dialog.
    std::string photoFile;
    /// The most photos that a choice lists of the pictures folder, the newest, for the file dialog and the game's own
    /// chooser.
    static constexpr size_t kMostPhotosOffered = 50;
    /// The game's own chooser, for when the file dialog cannot be shown: it offers the files of the dialog's folder
    /// that `list` names, which it runs on a worker with the most that it shows, and calls `choose` with the path of
    /// the one chosen, or not at all.
    static inline std::function<void(const FileDialog& dialog,
                                     std::function<std::vector<std::string>(size_t most)> list,
                                     std::function<void(const std::string& path)> choose)>
        chooseInGame;

private:
    void DefineAccounts();
    void DefineDevice();
    void DefineDialogs();
    void DefinePayments();
    void DefinePhotos();
    /// Calls `chosen` with the path of the photo chosen, at once or later; not when the choice was cancelled or the
    /// file is no photo.
    void ChoosePhoto(const std::function<void(const std::string& path)>& chosen) const;
    void DefineAction(const std::string& name, std::function<void(const HostArguments&)> action);
};

#pragma once

#include "core/Singleton.h"
#include "lua/LuaValues.h"

class Npc;

namespace Kprotocol {
class KQueryInteractionInfoResult;
}

/// The window that asks for the menu of what can be done with another player.
enum class REFLECTED eInteractCallUI : int32_t { None, Main, Team, Chat, Rank, Family, Relations, Num };

/// The scripts' menu of what can be done with another player: the global "InteractBtnManager".
class IInteractBtnManager final : public LuaInterface {
public:
    void OpenPlayerInteractUI(const std::string& playerName, int32_t interactCallUI) const {
        Call(__func__, playerName, interactCallUI);
    }
    void OpenNpcInteractUI(const Ref<Npc>& npc, int32_t interactCallUI) const;
    void PushInteractInfo(const Ref<LuaTable>& info) const { Call(__func__, info); }
};

/// Where windows ask for the interaction menu, which the scripts draw; without the scripts' manager nothing happens.
class REFLECTED InteractBtnManager final : public Singleton<InteractBtnManager> {
public:
    void OpenPlayerInteractUI(const std::string& playerName, int32_t nInteractCallUI);
    void OpenNpcInteractUI(const Ref<Npc>& npc, int32_t nInteractCallUI);
    /// Hands the server's answer about a player to the menu, as a script table.
    NOT_REFLECTED void PushInteractInfo(const Kprotocol::KQueryInteractionInfoResult& result);

    /// Looked up until it is found.
    Ref<IInteractBtnManager> LuaInstance();

private:
    Ref<IInteractBtnManager> mLuaInstance;
};

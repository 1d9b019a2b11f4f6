#pragma once

#include "base/Math.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "world/player/PlayerDataMonitor.h"

class Npc;
class Player;
enum class KE_PLAYER_PROTOCOL : uint8_t;

/// Keeps a record for each player in view, and names the own player's. It also stops the automatic modes when the
/// player acts, and tells the shaders where the players stand.
class REFLECTED PlayerManager final : public Manager<PlayerManager> {
public:
    bool InitMgr() override;
    void UnInitMgr() override { mSubscriptions.RemoveAll(); }
    void FixedUpdate() override;
    void OnLogout() override;
    /// The own character's extension record, which begins with a sub-id.
    void ProtoProcess(ByteView body) override;
    NOT_REFLECTED void AddHandler(KE_PLAYER_PROTOCOL subProtocol, Callback<ByteView> handler);

    void AttachPlayer(uint32_t nNpcId, int32_t nPlayerId, const Ref<Npc>& npc);
    /// For the own player, `Player::me()` becomes a placeholder again.
    void UnAttachPlayer(int32_t nPlayerId);
    /// Throws `KeyError` for an unknown player.
    void SetMe(int32_t nPlayerId);

    Ref<Player> GetPlayer(int32_t nPlayerId) const { return dicPlayers.GetOr(nPlayerId); }
    int32_t GetPlayerCount() const { return dicPlayers.Count(); }
    /// A player's entity id, and an entity's player id; 0 for none.
    uint32_t SearchInPlayerID(int32_t nPlayerId) const { return dicPlayerId2NpcId.GetOr(nPlayerId); }
    int32_t SearchInNpcId(uint32_t nNpcId) const;

    /// Ends escorting, tasks, gathering, walking and following; with `bIsStopFight`, fighting and dungeon tasks too.
    void OnStopMainPlayerAI(bool bIsStopFight);
    void OnClickStopMainPlayerAI() { OnStopMainPlayerAI(true); }
    /// Pauses fighting and dungeon tasks for a second.
    void OnStopAutoForSeconds();

private:
    static constexpr int32_t kMaxShaderPlayers = 50;

    void InitHandlers();
    void OnMainPlayerMove();
    void PublishPositions();

    Dictionary<int32_t, Ref<Player>> dicPlayers;
    Dictionary<int32_t, uint32_t> dicPlayerId2NpcId;
    PlayerDataMonitor mDataMonitor;
    std::array<Vector4, kMaxShaderPlayers> mInteractPoses{};
    Dictionary<KE_PLAYER_PROTOCOL, Callback<ByteView>> mPlayerDataProtocolHandler;
    Subscriptions mSubscriptions;
};

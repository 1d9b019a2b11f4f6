#pragma once

#include <limits>

#include "base/Math.h"
#include "base/Ref.h"
#include "world/npc/NpcEnums.h"

class GameActor;
class Transform;

/// What each sync of the server reads or writes in an entity, as the first of its data: with the object's own header,
/// which finding the entity touches anyway, and the head of the attribute sheet, it fills the first three cache lines.
/// So a stream of syncs over a crowd finds all it needs of each entity in three lines side by side, asked for at once.
/// The fields belong to `NpcRecord`, whose reset clears them too.
struct alignas(64) REFLECTED NpcSyncState : Object {
    static constexpr uint32_t kUnknownSafeArea = 255;
    static constexpr uint32_t kUnknownWarArea = 65535;

    // Read before anything else, to see whether the entity is still there for the sync.
    NPC_DOING doing = NPC_DOING::do_none;
    NpcKind kind = NpcKind::Normal;
    int32_t mForceSyncPos = 0;  // not 0: the next sync snaps it into place
    int32_t mForceRunPos = 0;

    // How it looks, and where it is
    Ref<GameActor> actor;
    /// The actor's own, at hand, so that finding the entity takes one step less. It lasts as long as the actor, and
    /// is followed only while the actor is there.
    NOT_REFLECTED Transform* actorTransform = nullptr;
    /// Where the actor was last found to stand, and the version of its placement then: while that version stands,
    /// the transform's matrix, which lies in other cache lines than its version, need not be read again.
    NOT_REFLECTED mutable Vector3 shownPosition;
    NOT_REFLECTED mutable uint32_t shownPositionVersion = 0;
    /// The direction last given, and the version of the actor's placement just after: while that version stands,
    /// nothing has turned the actor since.
    NOT_REFLECTED Quaternion shownDirection;
    NOT_REFLECTED uint32_t shownDirectionVersion = 0;
    Vector3 serverPos;

    float syncSignal = 0;  // the engine time of the server's last word of it
    int32_t currentCamp = 0, curAllianceCamp = 0;
    NpcFightState fightState = NpcFightState::eNFS_PEACE;
    uint32_t safeAreaState = kUnknownSafeArea;
    uint32_t warAreaState = kUnknownWarArea;
    /// What the entity last gave its actor, which a tick need not give it again.
    float shownSpeed = std::numeric_limits<float>::quiet_NaN();
    bool IsInit = false;

protected:
    int64_t _currentLife = 0;
};

#pragma once

namespace Kprotocol {
class KOBJ_ADD_SYNC;
class KOBJ_REMOVE_SYNC;
class KOBJ_STATE_SYNC;
}  // namespace Kprotocol

/// Reads the server's records about scene objects.
class ObjProtocol {
public:
    static void OnSyncObjectAdd(const Kprotocol::KOBJ_ADD_SYNC& sync);
    /// Keeps the object from going stale, or asks for one that is not there.
    static void OnSyncObjectState(const Kprotocol::KOBJ_STATE_SYNC& sync);
    static void OnSyncObjectRemove(const Kprotocol::KOBJ_REMOVE_SYNC& sync);
};

#pragma once

#include "core/Messenger.h"
#include "map/windows/WorldMapPicture.h"

class AutoPathCallBack;

/// The map of the national-war view: always the current map, in the picture of the player's side on the war maps,
/// with only the player marked. A tap walks there when a route exists, and the planned path shows at once.
class UINationalWarModelMap final : public WorldMapPicture {
public:
    void InitWorldMap(int32_t nMapId);
    void OnClickEvent(const Ref<SceneObject>& obj) override;
    void TryGoToPos();
    void GotoNpc(int32_t tempId, int32_t index);
    void GotoPos(int32_t mapId, int32_t posX, int32_t posY, const Ref<AutoPathCallBack>& callback, bool serverPos);
    /// Draws the navigation path from the player to `dstPos`; keeps the old dots when there is none.
    void ShowPath(Vector3 dstPos);
    void AutoPath(const std::string& val);
    void OnSceneLoaded();
    static bool IsAttackCamp();
    static bool IsDeffendCamp();
    static void FinishAutoPath(int32_t /*param*/) {}
    void Refresh(int32_t /*type*/) {}

private:
    void OnActivate() override;
    void OnDeactivate() override { mSubscriptions.RemoveAll(); }
    void OnLateFrame() override;
    /// The planned path to the auto path's destination, if it has one.
    void ShowPathToDestination();

    Subscriptions mSubscriptions;
};

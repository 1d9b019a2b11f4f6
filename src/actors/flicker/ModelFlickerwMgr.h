#pragma once

#include "actors/flicker/OrgData.h"
#include "base/Dictionary.h"
#include "core/CSPool.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

class AvatarMesh;

/// How the meshes of one slot blink, in seconds.
struct REFLECTED ModelFlickerwData {
    int32_t MeshType = 0;
    int32_t ShowTime = 0;
    /// From one showing to the next.
    int32_t Interval = 0;
};

/// One mesh that blinks.
class ModeFlickerwState final : public Object, public IPoolObjectInterface {
public:
    Ref<SceneObject> obj;
    /// The loaded model under `obj`.
    Ref<SceneObject> child;
    ModelFlickerwData data;
    Ref<AvatarMesh> avatarMesh;
    List<OrgParticleData> lstOrgData;
    /// False while it is hidden.
    bool IsReady = true;
    float LastShowTime = 0;

    void ClearAllData() override { *this = {}; }
};

/// Fades the meshes of some slots out and in again, over and over, while the player is logged in.
class ModelFlickerwMgr final : public Manager<ModelFlickerwMgr> {
public:
    void OnLoadConfig(std::string_view config, ByteView bytes);

    /// Does nothing for a slot that the table does not list. Adding an object again restarts its timing.
    void AddFlickerw(int32_t type, const Ref<SceneObject>& obj);
    void ReleaseFlickerw(const Ref<SceneObject>& obj);
    void ReleaseAll();

    void FixedUpdate() override;
    void OnLoginEnd() override { IsLogin = true; }
    void OnLogout() override;

private:
    void Check(const Ref<ModeFlickerwState>& state, float now);

    Dictionary<int32_t, ModelFlickerwData> DataDic;
    Dictionary<Ref<SceneObject>, Ref<ModeFlickerwState>> FlickerwGO;
    Queue<Ref<ModeFlickerwState>> ReadyShow;
    float lastCheckTime = 0;
    bool IsLogin = false;
};

#pragma once

#include "base/Dictionary.h"
#include "core/managers/ManagerBasic.h"
#include "world/objects/Obj.h"

enum class eLevelLoadState : int32_t;

/// The server's scene objects and drops.
class REFLECTED ObjManager final : public Manager<ObjManager> {
public:
    /// Objects with a higher id are the client's own, and never go stale.
    static constexpr int32_t kLastServerId = 100'000'000;

    bool InitMgr() override;
    void LogicUpdate() override;
    void OnLogout() override { RemoveAll(); }

    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView tabData);
    /// Without that row, `data` is emptied.
    bool TryGetObjData(int32_t dataId, ObjData& data) const;

    /// An id that is there already gives its object, unchanged.
    Ref<Obj> Add(int32_t id, int32_t dataId, int32_t state, int32_t dir, float posX, float posZ, int32_t itemCnt,
                 int32_t itemId, const ObjItemInfo& info);
    Ref<Obj> GetObj(int32_t id) const { return dicObjs.GetOr(id); }
    /// A drop flies to `actor`.
    void Remove(int32_t id, const Ref<Actor>& actor);
    void RemoveAll();

    /// Asks the server for one batch of the drops that lie on the ground, however far away.
    void PickAll(Vector3 vecCenter);

private:
    void OnMapLoaded(const std::string& sceneName, eLevelLoadState state);
    bool IsStale(const Obj& obj) const;

    Dictionary<int32_t, ObjData> dicObjDatas;
    Dictionary<int32_t, Ref<Obj>> dicObjs;
    List<int32_t> mDelayRemove;
    List<int32_t> mPickObjs;
};

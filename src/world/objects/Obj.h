#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Math.h"
#include "base/Ref.h"
#include "proto/WorldEnums.h"

class Actor;
class AudioObj;
class GameActor;
class InstanceHolder;
enum class SkinQuality : int32_t;

/// One row of "objdata".
struct REFLECTED ObjData {
    std::string name;
    ObjKind kind = ObjKind::emMapObj;
    int32_t audioId = 0;
    float lifeTime = 0;  // seconds
    std::string className;
    int32_t totalDir = 0;
    int32_t curDir = 0;
    std::string DropFile;  // the bundle of its drop model, whose asset has the last name of that path
    std::string npcResType;
    std::string effectAssetBundleName;
    std::string effectName;
};

/// What a drop holds, and whose it is.
struct REFLECTED ObjItemInfo {
    int32_t nItemId = 0;
    int32_t nCount = 0;
    uint32_t dwNameColor = 0;
    uint8_t quality = 0;
    int32_t nBelongPlayer = 0;
    int32_t nBelongTime = 0;
    int32_t bOnleBelongPick = 0;
    std::string szName;
};

/// A thing on the map that is no entity. Models, lights and looping sounds it makes itself; any other kind it only
/// announces.
class REFLECTED Obj final : public Object {
public:
    int32_t id = 0;
    int32_t belongId = 0;
    int32_t belongTime = 0;
    bool onlyBelongPick = false;
    ObjItemInfo itemInfo;
    float posX = 0, posZ = 0;
    Quaternion direction;
    ObjData mData;
    float syncSignal = 0;  // the engine time of the server's last word of it

    void Init(int32_t objId, int32_t dataId, int32_t dir, float x, float z, const ObjItemInfo& info);
    /// Without that row it is a map object with no model.
    bool LoadFromTemplate(int32_t dataId);
    void SetDirection(uint32_t dir);
    void SetBelongInfo(int32_t belongPlayer, int32_t time, bool onlyOwnerPicks);

    void BuildRes();
    void BuildMapObj();
    /// `actor` is that of whoever took it, if anyone did.
    void DestroyRes(const Ref<Actor>& actor);

    /// One logic tick.
    void Update();
    /// Has the next tick put it onto the ground.
    void NotifyFixPosition(bool fix) { mNeedFixPos = fix; }
    /// The nearest point that can be walked on.
    Vector3 GroundPoint() const;

    const Ref<GameActor>& MapObj() const { return mMapObj; }
    void ProcessQuality();
    void ProcessShadow();
    void ProcessSkinQuality();
    void SetShadowLevel(int32_t level);
    void SetSkinQuality(SkinQuality quality);

private:
    void OnLoadObjCallBack(const Ref<InstanceHolder>& holder);

    bool mNeedFixPos = true;
    Ref<InstanceHolder> mObjHolder;
    Ref<GameActor> mMapObj;
    /// The sound may end, and be reused, without this object.
    WeakRef<AudioObj> mAudioObj;
};

#pragma once

#include "base/Dictionary.h"
#include "base/Queue.h"
#include "engine/scene/Component.h"
#include "map/windows/WorldMapShowInfo.h"

class AutoPathCallBack;
class MapDragListener;
class Npc;
class UITextureContext;
class WidgetTexture;
struct MapNpcPosInfo;
struct MapSettingInfo;

/// The small-map picture of one map, with its markers, that the world map page and the national-war map share: the
/// mapping between the world and the picture, the pools of marker widgets, dragging, and the dots of a walked path.
/// The picture space is `MapSize` UI units square, centred on the origin.
class WorldMapPicture : public Component {
public:
    static constexpr int32_t MapSize = 1024;

    Ref<WidgetLabel> mMapName;
    Ref<WidgetTexture> mMapTexture;
    /// Their common parent is the marker layer.
    Ref<WidgetSprite> mMarkSprTemp;
    Ref<WidgetLabel> mMarkLabelTemp;
    Ref<MapDragListener> mDragListener;

    NOT_REFLECTED Ref<MapSettingInfo> curMapInfo;
    /// The player, teammates and camp officials, by entity id.
    NOT_REFLECTED Dictionary<uint32_t, Ref<WorldMapShowInfo>> mServerNpc;
    /// By NPC template, in the order of the map's NPC positions.
    NOT_REFLECTED Dictionary<int32_t, List<Ref<WorldMapShowInfo>>> mClientNpc;
    /// The dots of the walked path.
    NOT_REFLECTED List<Ref<WorldMapShowInfo>> mAutoPaths;

    /// An engine position on the marker layer.
    Vector3 GetWorldToUIPos(Vector3 pos) const;
    /// The last touch back in the world: its x and y are the world's x and z.
    Vector3 GetUIToWorldPos() const;
    Vector3 OffsetLimit(Vector3 p) const;
    void OnDrag(Vector2 delta);
    Ref<WidgetSprite> GetSpr();
    Ref<WidgetLabel> GetLabel();
    static std::string GetSpriteName(const WorldMapShowInfo& info);
    bool IsInCurMap() const;
    /// A `self` marker for the own player, a `teammate` one for another; the label is for the name.
    Ref<WorldMapShowInfo> GetTeammateInfo(const Ref<Npc>& npc, bool withLabel = true);
    void ReleaseResource(const Ref<WorldMapShowInfo>& info);
    void ClearAutoPath();
    /// The picture positions of dots along a path, one every 20 picture units along x.
    List<Vector3> GenerateDisplayPath(Vector3 startPos, const List<Vector3>& navmeshPath) const;
    /// The place of an NPC template at this number in the shown map's list, or none.
    const MapNpcPosInfo* NpcPlace(int32_t tempId, int32_t index) const;
    /// What a walk to an NPC template of the list ends in: the talk with someone to talk to, else `otherwise`.
    static Ref<AutoPathCallBack> ArrivalAt(int32_t tempId, Callback<int32_t> otherwise);
    /// Sets the player walking to a place of a map, given in server units or as the world's x and z. Answers the place
    /// in the world.
    static Vector3 WalkTo(int32_t mapId, int32_t posX, int32_t posY, const Ref<AutoPathCallBack>& callback,
                          bool serverPos);

    float XRatio() const { return mXRatio; }
    float YRatio() const { return mYRatio; }
    Vector2 UIOffset() const { return mMapUIOffset; }
    const Ref<Transform>& OffsetObject() const { return mMapOffsetObj; }
    /// What the picture shows: the bundle "minimap/{0}" and the asset of that name.
    const std::string& PictureName() const { return mPictureName; }

protected:
    void OnCreate() override;
    void OnDispose() override;
    virtual void OnClickEvent(const Ref<SceneObject>& /*obj*/) {}

    /// The mapping of the map row, and its picture.
    void InitMapInfo(std::string pictureName);
    /// Markers of `target` (the last) and `targetpath` kind at these picture positions.
    void PlaceDots(const List<Vector3>& positions);
    /// Gives every live marker its depth, and the player and teammates their place and turn. Answers where the
    /// player's marker stands.
    Vector3 PlaceLiveMarkers();
    /// Glides the picture back to show the player in the middle, once no drag has moved it for a while.
    void Recentre(Vector3 selfMarker);
    void ReleaseMarkers();
    Ref<SceneObject> PictureObject() const;

    float mXRatio = 1;
    float mYRatio = 1;
    Vector3 mMapStartOffset;
    Vector3 mMapPosOffset;
    /// Half the range that the picture may be dragged.
    Vector2 mMapUIOffset;
    Ref<Transform> mMapOffsetObj;
    float mLastDragTime = 0;
    bool isShiftDown = false;
    Ref<UITextureContext> mapTex;

private:
    Queue<Ref<WidgetSprite>> mCacheMarkSpr;
    Queue<Ref<WidgetLabel>> mCacheMarkLabel;
    std::string mPictureName;
};

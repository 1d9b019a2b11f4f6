/*
 * Provides what the map pages share: conversion between world and picture positions, reusable
 * markers, path dots, dragging and the start of a walk. OnCreate comes first, as it fills the
 * marker caches and measures how far the picture may move. InitMapInfo then sets the offsets and
 * ratios that the conversions depend on, so it must run before markers are placed. Markers are
 * borrowed with GetSpr and GetLabel and return through ReleaseResource. PlaceLiveMarkers yields
 * the player's marker position, which Recentre takes to bring the picture back after a drag.
 */
#include "map/windows/WorldMapPicture.h"

#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "map/GameUtilsMapPositions.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/MapRecords.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/windows/MapDragListener.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "ui/controls/AutoSetUITexture.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcTemplate.h"
#include "world/player/Player.h"

namespace {

// Picture positions count from the centre, while the scaled world offsets count from a corner;
// this shifts one to the other.
constexpr float kHalfMap = static_cast<float>(WorldMapPicture::MapSize / 2);
/// Picture units between two dots of a path.
constexpr float kDotSpacing = 20;
/// World units within which a corner takes the place of the dot before it.
constexpr float kCornerMerge = 5;
// Time after the last drag during which Recentre leaves the picture where the player put it.
constexpr float kRecentreDelay = 5;
constexpr float kRecentreRate = 5;
// The depths rank the player's own marker above teammates, these above officials, and the rest
// lowest.
constexpr int32_t kSelfDepth = 9;
constexpr int32_t kTeammateDepth = 8;
constexpr int32_t kOfficialDepth = 7;
constexpr int32_t kMarkerDepth = 6;

float Yaw(const Ref<Npc>& npc) { return npc->actor ? ToEuler(npc->GetDirection()).y : 0; }

// An unknown template counts as one that does not talk.
bool TalksOnArrival(int32_t tempId) {
    const Ref<NpcTemplate> npc =
        NpcManager::Instance().GetNpcTemplate(static_cast<uint32_t>(tempId), SERIES_TYPE::series_none, 0);
    return npc && (npc->byKind == static_cast<uint8_t>(NpcKind::Dialoger) ||
                   npc->byKind == static_cast<uint8_t>(NpcKind::DialogerPeace));
}

}  // namespace

Ref<INationalWarMgr> INationalWarMgr::Find() {
    return LuaScriptMgr::GetLuaMemberInPath<INationalWarMgr>("NationalWarMgr");
}

void WorldMapPicture::OnCreate() {
    // The templates themselves are the first cached markers, so the first GetSpr hands out the
    // template and later ones may clone it while it is in use. Whoever borrows a marker must
    // therefore set its look and place.
    mCacheMarkSpr.Enqueue(mMarkSprTemp);
    mCacheMarkLabel.Enqueue(mMarkLabelTemp);
    mMarkSprTemp->Owner()->SetActive(false);
    mMarkLabelTemp->Owner()->SetActive(false);
    mMapOffsetObj = mMapTexture->GetTransform()->Parent();
    const Ref<Panel> panel = mMapTexture->GetPanel();
    const Vector4 clip = panel ? panel->FinalClipRegion() : Vector4(0, 0, MapSize, MapSize);
    // Half of what the clip cuts off is the room to move on either side: were MapSize 1000 and the
    // clip 600 wide, that would be 200. Without a panel the clip equals the picture and the room
    // is 0.
    mMapUIOffset = (Vector2(MapSize) - Vector2(clip.z, clip.w)) / 2.0f;
    mDragListener->onDrag = {this, &WorldMapPicture::OnDrag};
    // A click on the picture goes through the same handler as the other objects, which tells it
    // apart by the object's name.
    mDragListener->onClick = [this] { OnClickEvent(PictureObject()); };
}

// InitMapInfo calls this as well, to drop the old picture before loading the next. Null is left
// behind, so repeated calls do no harm.
void WorldMapPicture::OnDispose() {
    if (const Ref<UITextureContext> picture = std::exchange(mapTex, nullptr)) picture->Release();
}

Ref<SceneObject> WorldMapPicture::PictureObject() const { return mMapTexture->Owner(); }

void WorldMapPicture::InitMapInfo(std::string pictureName) {
    // curMapInfo must be set by the caller, as it is read without a test.
    const MapSettingInfo& map = *curMapInfo;
    mMapStartOffset = Vector3(static_cast<float>(map.offsetX), 0, static_cast<float>(map.offsetY));
    mMapPosOffset = map.mapOffset;
    mXRatio = static_cast<float>(mMapTexture->Width()) / map.mapSizeX;
    mYRatio = static_cast<float>(mMapTexture->Height()) / map.mapSizeY;
    mMarkSprTemp->GetTransform()->Parent()->SetLocalPosition({});
    OnDispose();
    mPictureName = std::move(pictureName);
    mapTex = UIHelper::LoadTex(mMapTexture, "minimap/" + mPictureName, mPictureName, false);
}

// World z becomes picture y, and mMapPosOffset.y belongs to z. With a ratio of 2, a start offset
// of 10 and a map offset of 5, world x 115 gives (115 - 10 - 5) * 2 = 200, less kHalfMap.
Vector3 WorldMapPicture::GetWorldToUIPos(Vector3 pos) const {
    return {(pos.x - mMapStartOffset.x - mMapPosOffset.x) * mXRatio - kHalfMap,
            (pos.z - mMapStartOffset.z - mMapPosOffset.y) * mYRatio - kHalfMap, 0};
}

// The inverse of GetWorldToUIPos for the last touch, so it belongs in the handling of a tap. World
// x comes back in x and world z in y. The touch is first brought into the marker layer's own
// space, which accounts for any shift of that layer.
Vector3 WorldMapPicture::GetUIToWorldPos() const {
    const Ref<Transform> layer = mMarkSprTemp->GetTransform()->Parent();
    const Vector3 local = layer->InverseTransformPoint(TouchRouter::LastWorldPosition());
    return {mMapPosOffset.x + mMapStartOffset.x + (local.x + kHalfMap) / mXRatio,
            (local.y + kHalfMap) / mYRatio + mMapStartOffset.z + mMapPosOffset.y, local.z};
}

// mMapUIOffset must not be negative, since std::clamp needs a lower bound that is not above the
// upper one. With a limit of 200, an x of 250 becomes 200 and -250 becomes -200.
Vector3 WorldMapPicture::OffsetLimit(Vector3 p) const {
    return {std::clamp(p.x, -mMapUIOffset.x, mMapUIOffset.x), std::clamp(p.y, -mMapUIOffset.y, mMapUIOffset.y), p.z};
}

void WorldMapPicture::OnDrag(Vector2 delta) {
    mMapOffsetObj->SetLocalPosition(OffsetLimit(mMapOffsetObj->LocalPosition() + Vector3(delta, 0)));
    // Recentre measures its pause from here, so each further drag starts the pause again.
    mLastDragTime = Time::Now();
}

// A cached sprite comes back visible but otherwise as its last user left it, with the old icon,
// size, position and rotation.
Ref<WidgetSprite> WorldMapPicture::GetSpr() {
    Ref<WidgetSprite> sprite = mCacheMarkSpr.IsEmpty()
                                   ? UIBase::Instantiate(mMarkSprTemp->Owner(), mMarkSprTemp->GetTransform()->Parent(),
                                                         mMarkSprTemp->Owner()->Name())
                                         ->GetComponent<WidgetSprite>()
                                   : mCacheMarkSpr.Dequeue();
    sprite->Owner()->SetActive(true);
    return sprite;
}

Ref<WidgetLabel> WorldMapPicture::GetLabel() {
    Ref<WidgetLabel> label = mCacheMarkLabel.IsEmpty() ? UIBase::Instantiate(mMarkLabelTemp->Owner(),
                                                                             mMarkLabelTemp->GetTransform()->Parent(),
                                                                             mMarkLabelTemp->Owner()->Name())
                                                             ->GetComponent<WidgetLabel>()
                                                       : mCacheMarkLabel.Dequeue();
    label->Owner()->SetActive(true);
    return label;
}

std::string WorldMapPicture::GetSpriteName(const WorldMapShowInfo& info) {
    switch (info.type) {
        case eWorldMapNpcShowType::npc: return "dt_17";
        case eWorldMapNpcShowType::monster: return "dt_15";
        case eWorldMapNpcShowType::boss: return "dt_23";
        case eWorldMapNpcShowType::teleporter: return info.transIconName.empty() ? "dt_13" : info.transIconName;
        case eWorldMapNpcShowType::target: return "dt_12";
        case eWorldMapNpcShowType::targetpath: return "dt_16";
        case eWorldMapNpcShowType::self: return "dt_11";
        case eWorldMapNpcShowType::teammate: return "dt_24";
        default: return "";
    }
}

bool WorldMapPicture::IsInCurMap() const {
    return curMapInfo && curMapInfo->nMapId == LevelManager::Instance().currentMapId;
}

Ref<WorldMapShowInfo> WorldMapPicture::GetTeammateInfo(const Ref<Npc>& npc, bool withLabel) {
    const Ref<WorldMapShowInfo> info = New<WorldMapShowInfo>();
    info->type = npc == Player::me()->npc ? eWorldMapNpcShowType::self : eWorldMapNpcShowType::teammate;
    if (withLabel) {
        info->label = GetLabel();
        info->label->SetText("");
    }
    info->spr = GetSpr();
    // The icon is set before the size is fitted, because the size follows from the icon; a reused
    // sprite still has the size of its former one.
    info->spr->SetSpriteName(GetSpriteName(*info));
    info->spr->FitToContent();
    // PlaceLiveMarkers locks this reference each time, so a marker does not keep its entity alive.
    info->npc = npc;
    return info;
}

void WorldMapPicture::ReleaseResource(const Ref<WorldMapShowInfo>& info) {
    if (!info) return;
    // Taking the sprite out of the info makes a second release harmless. Otherwise the same sprite
    // would enter the cache twice and two markers would share it.
    if (const Ref<WidgetSprite> sprite = std::exchange(info->spr, nullptr)) {
        sprite->Owner()->SetActive(false);
        mCacheMarkSpr.Enqueue(sprite);
    }
    if (const Ref<WidgetLabel> label = std::exchange(info->label, nullptr)) {
        label->Owner()->SetActive(false);
        mCacheMarkLabel.Enqueue(label);
    }
}

// Gives back sprites and labels but leaves the emptied infos in mServerNpc and mClientNpc, which
// the caller clears afterwards. PlaceLiveMarkers skips infos without a sprite.
void WorldMapPicture::ReleaseMarkers() {
    for (const auto& [id, info] : mServerNpc) ReleaseResource(info);
    for (const auto& [id, infos] : mClientNpc)
        for (const Ref<WorldMapShowInfo>& info : infos) ReleaseResource(info);
    ClearAutoPath();
}

void WorldMapPicture::ClearAutoPath() {
    for (const Ref<WorldMapShowInfo>& dot : mAutoPaths) ReleaseResource(dot);
    mAutoPaths.Clear();
}

// Walks from corner to corner in equal steps and puts a dot after each one; the start gets none.
// With mXRatio 2 a step is 20 / 2 = 10 world units, so a straight path of 25 units gets dots at
// 10, 20 and 25. For 23 units the last dot would be 3 from the end, so the corner replaces it and
// the dots are at 10 and 23.
List<Vector3> WorldMapPicture::GenerateDisplayPath(Vector3 startPos, const List<Vector3>& navmeshPath) const {
    List<Vector3> dots;
    const float step = kDotSpacing / mXRatio;
    // Only a finite step moves along the path: a picture without width would otherwise never reach a corner.
    const bool canStep = std::isfinite(step) && step > 0;
    Vector3 cur = startPos;
    for (int32_t i = 0; i < navmeshPath.Count();) {
        const Vector3 d = navmeshPath[i] - cur;
        const float length = glm::length(d);
        if (canStep && length > step) {
            cur += d / length * step;
        } else {
            // A corner that repeats the one before, or lies close to it, replaces that dot in the
            // same way, so a doubled destination still shows once.
            if (length < kCornerMerge && !dots.IsEmpty()) dots.RemoveAt(dots.Count() - 1);
            cur = navmeshPath[i];
            ++i;
        }
        dots.Add(GetWorldToUIPos(cur));
    }
    return dots;
}

// Gives null without a map, for a file or NPC without positions and for an index out of range. A
// result therefore also proves that curMapInfo is set, which the GotoNpc methods rely on. The
// entry belongs to MapManager's table and is meant for use at once.
const MapNpcPosInfo* WorldMapPicture::NpcPlace(int32_t tempId, int32_t index) const {
    if (!curMapInfo) return nullptr;
    const auto* positions = MapManager::Instance().dicMapNpcPos.Find(curMapInfo->infoFileName);
    const MapManager::NpcPositions* entries = positions ? positions->Find(tempId) : nullptr;
    if (!entries || index < 0 || index >= entries->Count()) return nullptr;
    return &(*entries)[index];
}

// For NPCs that talk, the given callback is dropped and AutoPathManager::CBNpc takes its place;
// both kinds carry tempId.
Ref<AutoPathCallBack> WorldMapPicture::ArrivalAt(int32_t tempId, Callback<int32_t> otherwise) {
    constexpr auto kAtNpc = AutoPathCallBack::eAutoPathTargetType::npc;
    if (TalksOnArrival(tempId)) return New<AutoPathCallBack>(&AutoPathManager::CBNpc, tempId, kAtNpc);
    return New<AutoPathCallBack>(std::move(otherwise), tempId, kAtNpc);
}

Vector3 WorldMapPicture::WalkTo(int32_t mapId, int32_t posX, int32_t posY, const Ref<AutoPathCallBack>& callback,
                                bool serverPos) {
    const Vector3 at = serverPos ? GameUtils::ServerToEnginePosition(mapId, posX, posY)
                                 : Vector3(static_cast<float>(posX), 0, static_cast<float>(posY));
    MapPos target;
    // The auto path gets whole units, cut towards zero, so 12.7 becomes 12 and -12.7 becomes -12.
    // The caller gets the uncut position back.
    target.SetValue(mapId, std::trunc(at.x), std::trunc(at.z));
    AutoPathManager::Instance().GotoPos(target, callback, true);
    return at;
}

// Adds to the dots already there, so the old ones must be cleared first. The last position gets
// the target's icon, and an empty list places nothing.
void WorldMapPicture::PlaceDots(const List<Vector3>& positions) {
    for (int32_t i = 0; i < positions.Count(); ++i) {
        const Ref<WorldMapShowInfo> dot = New<WorldMapShowInfo>();
        dot->type = i == positions.Count() - 1 ? eWorldMapNpcShowType::target : eWorldMapNpcShowType::targetpath;
        dot->spr = GetSpr();
        dot->spr->SetSpriteName(GetSpriteName(*dot));
        dot->spr->FitToContent();
        dot->spr->GetTransform()->SetLocalPosition(positions[i]);
        // A reused sprite may still be turned from its time as a player's marker.
        dot->spr->GetTransform()->SetLocalRotation({});
        mAutoPaths.Add(dot);
    }
}

// Returns the zero vector, which is the picture's centre, when the player's marker was not placed
// in this call.
Vector3 WorldMapPicture::PlaceLiveMarkers() {
    Vector3 selfMarker{};
    for (const auto& [id, info] : mServerNpc) {
        if (!info->spr) continue;
        const Ref<Npc> npc = info->npc.Lock();
        const bool followsEntity =
            info->type == eWorldMapNpcShowType::self || info->type == eWorldMapNpcShowType::teammate;
        const int32_t depth = info->type == eWorldMapNpcShowType::self           ? kSelfDepth
                              : info->type == eWorldMapNpcShowType::teammate     ? kTeammateDepth
                              : info->type == eWorldMapNpcShowType::campOfficial ? kOfficialDepth
                                                                                 : kMarkerDepth;
        info->spr->SetDepth(depth);
        // Other kinds get their depth here but keep their place. A player's marker whose entity or
        // actor is gone stays where it was last seen.
        if (!followsEntity || !npc || !npc->actor) continue;
        const Vector3 at = GetWorldToUIPos(npc->GetPosition());
        info->spr->GetTransform()->SetLocalPosition(at);
        // A heading about the world's vertical axis turns the other way about the picture's z
        // axis, so a yaw of 90 becomes -90.
        info->spr->GetTransform()->SetLocalEulerAngles({0, 0, -Yaw(npc)});
        if (info->type == eWorldMapNpcShowType::self) selfMarker = at;
    }
    return selfMarker;
}

void WorldMapPicture::Recentre(Vector3 selfMarker) {
    if (Time::Now() - mLastDragTime <= kRecentreDelay) return;
    const Vector3 p = mMapOffsetObj->LocalPosition();
    // The picture moves opposite to the marker to bring it to the middle. With a limit of 200 and
    // the marker at x 260, it heads for -200, so its edge does not enter the view. A frame of 0.02
    // covers 0.02 * 5 = a tenth of the remaining way, which slows the movement towards its end.
    mMapOffsetObj->SetLocalPosition(p + (-OffsetLimit(selfMarker) - p) * Time::Delta() * kRecentreRate);
}

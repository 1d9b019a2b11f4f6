/*
 * Reads two tables of poses into dictionaries by key, one for cameras and one for models, and puts
 * a pose on a camera or transform when asked by key. The loaders have to run before the lookups
 * can find anything. Camera lookups can fall back on a shared row, while model lookups have no
 * fallback. A camera can take its pose at once or glide to it through tweens.
 */
#include "ui/models/UIModelCameraInfoSetting.h"

#include "base/Log.h"
#include "data/TabFileEx.h"
#include "engine/render/Camera.h"
#include "ui/UIHelper.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

Vector3 VectorOf(const TabRow& row, TabColumn column) { return UIHelper::String2Vector3(row.String(column)); }

/// The columns of the tables of model poses, found once for the table.
struct PoseColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn fieldOfView = Find("fieldofview"), position = Find("position"), rotation = Find("rotation"),
              scale = Find("scale"), key = Find("key");
};

// Adds a new tween to the object and starts it from the value the object has now, so the move
// begins without a jump. The tween removes itself at its end, so repeated calls don't pile up
// finished components.
template <class Kind>
Ref<Kind> AddPassingTween(const Ref<SceneObject>& object, Vector3 to, float duration) {
    const Ref<Kind> tween = object->AddComponent<Kind>();
    tween->from = tween->Value();
    tween->to = to;
    tween->duration = duration;
    tween->destroyWhenFinished = true;
    return tween;
}

}  // namespace

void UIModelCameraInfoSetting::LoadModelCameraInfo(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const PoseColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const Ref<UIModelCameraInfo> pose = New<UIModelCameraInfo>();
        pose->fieldofview = row.Float(columns.fieldOfView);
        pose->position = VectorOf(row, columns.position);
        pose->rotation = VectorOf(row, columns.rotation);
        const std::string key = row.String(columns.key);
        // A row without a key could never be looked up, so it is logged and left out.
        if (key.empty()) {
            Log::Error("ModelCameraInfo line:{0} is Empty", row.Number());
            continue;
        }
        // A repeated key is only logged: the later row still replaces the earlier one.
        if (mUIModelCameraInfo.ContainsKey(key)) Log::Error("ModelCameraInfo  line:{0} {1} 重复了", row.Number(), key);
        mUIModelCameraInfo.Set(key, pose);
    }
}

void UIModelCameraInfoSetting::LoadModelTransformInfo(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const PoseColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const UIModelTransformInfo pose{VectorOf(row, columns.position), VectorOf(row, columns.rotation),
                                        VectorOf(row, columns.scale)};
        // Unlike the camera table, this one drops rows without a key silently and lets a later
        // duplicate win without a log.
        if (const std::string key = row.String(columns.key); !key.empty()) mUIModelTransfromInfo.Set(key, pose);
    }
}

Ref<UIModelCameraInfo> UIModelCameraInfoSetting::GetUIModelCameraInfo(std::string_view key,
                                                                      bool hasDefaultValue) const {
    const Ref<UIModelCameraInfo> pose = mUIModelCameraInfo.GetOr(key);
    if (pose || !hasDefaultValue) return pose;
    Log::Error("not find model camera info:{0}", key);
    // Still empty when the table has no such row, so callers have to check the result even when
    // they ask for the default.
    return mUIModelCameraInfo.GetOr("default");
}

void UIModelCameraInfoSetting::SetUIModelCameraInfo(std::string_view key, const Ref<Camera>& camera) const {
    const Ref<UIModelCameraInfo> pose = GetUIModelCameraInfo(key, true);
    // Reached only when the fallback row is absent too; the camera then keeps all its settings.
    if (!pose) return Log::Warning("set camera info error : {0}", key);
    camera->backgroundColor = Color::Clear();
    camera->fieldOfView = pose->fieldofview;
    camera->GetTransform()->SetLocalPosition(pose->position);
    camera->GetTransform()->SetLocalEulerAngles(pose->rotation);
}

void UIModelCameraInfoSetting::TweenToNewPos(std::string_view key, const Ref<Camera>& camera, float duration) const {
    const Ref<UIModelCameraInfo> pose = GetUIModelCameraInfo(key, true);
    if (!pose) return;
    AddPassingTween<TweenPosition>(camera->Owner(), pose->position, duration);
    // The shorter way round matters for angles on both sides of zero: from 350 to 10 degrees it
    // turns 20 degrees forward, not 340 back.
    AddPassingTween<TweenRotation>(camera->Owner(), pose->rotation, duration)->shortestArc = true;
}

std::optional<UIModelTransformInfo> UIModelCameraInfoSetting::GetUIModelTransformInfo(std::string_view key) const {
    return mUIModelTransfromInfo.TryGet(key);
}

void UIModelCameraInfoSetting::SetUIModelTransformInfo(std::string_view key, const Ref<Transform>& transform) const {
    const std::optional<UIModelTransformInfo> pose = GetUIModelTransformInfo(key);
    // An unknown key leaves the transform as it was.
    if (!pose) return Log::Error("set modeltransform info error : {0}", key);
    transform->SetLocal(pose->position, FromEuler(pose->rotation), pose->scale);
}

#pragma once

#include "base/Dictionary.h"
#include "base/Math.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

class Camera;
class Transform;

/// Where a camera stands on a model's stage. Rotations here are in degrees.
struct UIModelCameraInfo final : Object {
    float fieldofview = 0;
    Vector3 position;
    Vector3 rotation;
};

struct UIModelTransformInfo {
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
};

/// How models stand in windows, and how their cameras see them.
class UIModelCameraInfoSetting final : public Singleton<UIModelCameraInfoSetting> {
public:
    /// The fewest samples with which the own player is shown.
    static inline int32_t SelfModelAntiAliasing = 2;

    void LoadModelCameraInfo(std::string_view configName, ByteView data);
    void LoadModelTransformInfo(std::string_view configName, ByteView data);

    /// With `hasDefaultValue`, an unknown key is logged and gives the row "default".
    Ref<UIModelCameraInfo> GetUIModelCameraInfo(std::string_view key, bool hasDefaultValue) const;
    void SetUIModelCameraInfo(std::string_view key, const Ref<Camera>& camera) const;
    /// The field of view stays.
    void TweenToNewPos(std::string_view key, const Ref<Camera>& camera, float duration) const;

    std::optional<UIModelTransformInfo> GetUIModelTransformInfo(std::string_view key) const;
    void SetUIModelTransformInfo(std::string_view key, const Ref<Transform>& transform) const;

private:
    Dictionary<std::string, Ref<UIModelCameraInfo>> mUIModelCameraInfo;
    Dictionary<std::string, UIModelTransformInfo> mUIModelTransfromInfo;
};

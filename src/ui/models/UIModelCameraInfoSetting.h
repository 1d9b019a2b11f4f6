#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

struct UIModelCameraInfo;

class Camera;

/// How models stand in windows.
class UIModelCameraInfoSetting final : public Singleton<UIModelCameraInfoSetting> {
public:
    void LoadModelCameraInfo(std::string_view, ByteView) { Unbuilt("UIModelCameraInfoSetting::LoadModelCameraInfo"); }
    void LoadModelTransformInfo(std::string_view, ByteView) {
        Unbuilt("UIModelCameraInfoSetting::LoadModelTransformInfo");
    }

    Ref<UIModelCameraInfo> GetUIModelCameraInfo(std::string_view /*key*/, bool /*hasDefaultValue*/) const {
        Unbuilt("UIModelCameraInfoSetting::GetUIModelCameraInfo");
        return nullptr;
    }
    void SetUIModelCameraInfo(std::string_view /*key*/, const Ref<Camera>&) const {
        Unbuilt("UIModelCameraInfoSetting::SetUIModelCameraInfo");
    }
};

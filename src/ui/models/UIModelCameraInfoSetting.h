#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// How models stand in windows.
class UIModelCameraInfoSetting final : public Singleton<UIModelCameraInfoSetting> {
public:
    void LoadModelCameraInfo(std::string_view, ByteView) { Unbuilt("UIModelCameraInfoSetting::LoadModelCameraInfo"); }
    void LoadModelTransformInfo(std::string_view, ByteView) {
        Unbuilt("UIModelCameraInfoSetting::LoadModelTransformInfo");
    }
};

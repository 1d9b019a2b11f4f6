#pragma once

#include <string_view>

#include "base/Log.h"
#include "engine/scene/Component.h"

class CutSceneActor;

/// The root of one cut scene.
class CutScene final : public Component {
public:
    void Play() { Unbuilt("CutScene::Play"); }
    /// The actor whose scene object has that name, or none.
    Ref<CutSceneActor> GetCutSceneActor(std::string_view /*name*/) {
        Unbuilt("CutScene::GetCutSceneActor");
        return nullptr;
    }
};

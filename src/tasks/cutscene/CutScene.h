#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

/// The root of one cut scene.
class CutScene final : public Component {
public:
    void Play() { Unbuilt("CutScene::Play"); }
};

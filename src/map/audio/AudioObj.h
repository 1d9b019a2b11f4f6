#pragma once

#include "engine/scene/Component.h"

/// One sound that is playing.
class AudioObj final : public Component {
public:
    uint32_t id = 0;
};

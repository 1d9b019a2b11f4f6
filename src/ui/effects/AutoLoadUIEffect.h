#pragma once

#include "base/Log.h"
#include "base/Math.h"
#include "base/Ref.h"
#include "engine/scene/Component.h"

/// Loads an effect under its object, in the drawing order of its window.
class AutoLoadUIEffect final : public Component {
public:
    bool HasEffect() const {
        Unbuilt("AutoLoadUIEffect::HasEffect");
        return false;
    }
    void InitEffect(const std::string& /*effectAbName*/, const std::string& /*effectResName*/, float /*scale*/,
                    Vector3 /*pos*/, bool /*releaseOnDisable*/, int32_t /*order*/, int32_t /*layer*/,
                    bool /*addClipOnLoad*/) {
        Unbuilt("AutoLoadUIEffect::InitEffect");
    }
};

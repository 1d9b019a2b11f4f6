#pragma once

#include "engine/scene/SceneObject.h"

/// What a button does is the part of its name before the first '_'.
inline std::string_view ButtonKind(const SceneObject& button) {
    return std::string_view(button.Name()).substr(0, button.Name().find('_'));
}

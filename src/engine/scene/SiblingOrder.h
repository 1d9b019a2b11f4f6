#pragma once

#include "base/Delegate.h"
#include "base/Immortal.h"

class SceneObject;

/// Raised with the parent when one of its children takes another place among the others.
inline Callback<Ref<SceneObject>>& SiblingOrderChanged() { return Immortal<Callback<Ref<SceneObject>>, SceneObject>(); }

#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Ref.h"

class Bundle;
class EngineObject;
class SceneObject;

/// The templates that one whole bundle holds, or else loose top-level scene objects known by their names; each use
/// makes a new copy.
class BundleTemplates {
public:
    /// Keeps the bundle; without one, the top-level scene objects among `objects`. False when neither came.
    bool Take(const Ref<Bundle>& bundle, const List<Ref<EngineObject>>& objects);
    /// A new copy of the named template, or none.
    Ref<SceneObject> NewCopy(const std::string& name) const;

private:
    Ref<Bundle> mBundle;
    Dictionary<std::string, Ref<SceneObject>> mLoose;
};

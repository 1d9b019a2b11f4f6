/*
 * Makes copies of named templates from the source that `Take` kept, where a bundle goes before the
 * loose objects.
 */
#include "assets/BundleTemplates.h"

#include "engine/bundle/Bundle.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"

bool BundleTemplates::Take(const Ref<Bundle>& bundle, const List<Ref<EngineObject>>& objects) {
    if (bundle) {
        mBundle = bundle;
        return true;
    }
    for (const Ref<EngineObject>& object : objects) {
        const Ref<SceneObject> loose = object.As<SceneObject>();
        // Children are left out, as they are copied along with their top-level object.
        if (loose && !loose->Parent()) mLoose.Set(loose->Name(), loose);
    }
    return !objects.IsEmpty();
}

Ref<SceneObject> BundleTemplates::NewCopy(const std::string& name) const {
    const Ref<SceneObject> original = mBundle ? mBundle->Load<SceneObject>(name) : mLoose.GetOr(name);
    return original ? Instantiate(original) : nullptr;
}

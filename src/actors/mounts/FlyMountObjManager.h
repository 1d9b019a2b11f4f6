#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

class Actor;

/// Carries an actor along a prepared path.
class FlyMountObj final : public Component {
public:
    void SetOwner(const Ref<Actor>& /*actor*/) { Unbuilt("FlyMountObj::SetOwner"); }
    void SetInitTime(float /*seconds*/) { Unbuilt("FlyMountObj::SetInitTime"); }
    void BuildRes(const std::string& /*abName*/, const std::string& /*resName*/) { Unbuilt("FlyMountObj::BuildRes"); }

    /// What the rider follows; empty until the path has loaded.
    Ref<Transform> GetBind() const {
        Unbuilt("FlyMountObj::GetBind");
        return nullptr;
    }
};

/// The pool of those carriers.
class FlyMountObjManager final : public Component {
public:
    static Ref<FlyMountObjManager> Instance() {
        Unbuilt("FlyMountObjManager::Instance");
        return nullptr;
    }

    Ref<FlyMountObj> Create() {
        Unbuilt("FlyMountObjManager::Create");
        return nullptr;
    }

    void Remove(const Ref<FlyMountObj>& /*carrier*/) { Unbuilt("FlyMountObjManager::Remove"); }
};

#pragma once

#include <cstdint>
#include <string>

#include "base/Marks.h"
#include "base/Ref.h"

/// What the engine can destroy before its last reference goes: scene objects, components and assets.
/// Every class derived from it is reflected.
class REFLECTED EngineObject : public Object {
public:
    EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    /// Never reused.
    int32_t InstanceId() const { return mInstanceId; }

    /// A component has the name of its scene object.
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;

protected:
    /// True from the moment that destruction begins, while the last hooks still run.
    bool IsDying() const { return mDying; }

private:
    friend class SceneObject;
    friend void DestroyNow(const Ref<EngineObject>& object);

    /// Runs the last hooks and lets go of the object's place in the engine.
    virtual void TearDown() = 0;
    void FinishDestruction();

    int32_t mInstanceId;
    bool mDying = false;
};

/// Does nothing for an empty or destroyed object. A scene object takes its components and children with it.
void DestroyNow(const Ref<EngineObject>& object);

/// Destroys at the end of the frame in which `seconds` of scaled time have passed.
void DestroyLater(const Ref<EngineObject>& object, float seconds = 0);

namespace detail {
/// The end of a frame: destroys what is due, and lets go of what was destroyed.
void CollectDestroyed();
}  // namespace detail

#pragma once

#include "base/Immortal.h"
#include "engine/scene/Component.h"

/// The base of a component of which the client makes exactly one. An override of `OnCreate` must call this one.
template <class T>
class SoleComponent : public Component {
public:
    /// Throws `NullError` until it has been created.
    static T& Instance() { return *Registered(); }
    static bool Exists() { return static_cast<bool>(Registered()); }

protected:
    void OnCreate() override { Registered() = static_cast<T*>(this); }

private:
    static Ref<T>& Registered() { return Immortal<Ref<T>, SoleComponent>(); }
};

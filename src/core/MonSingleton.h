#pragma once

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/scene/Component.h"

/// The base of a component of which only the newest lives. An override of `OnCreate` must call this one.
template <class T>
class MonSingleton : public Component {
public:
    /// Empty until one has been created.
    static Ref<T> instance() { return Registered(); }

protected:
    void OnCreate() override {
        if (Registered()) {
            DestroyLater(Registered()->Owner());
            Log::Warning("Duplicated {0} instance. Destroy the old class.", ReadableName(typeid(T)));
        }
        Registered() = static_cast<T*>(this);
    }

private:
    static Ref<T>& Registered() { return Immortal<Ref<T>, MonSingleton>(); }
};

/// Keeps its object across scene switches, and then removes itself.
class NoDestory final : public Component {
private:
    void OnCreate() override {
        Owner()->KeepAcrossScenes();
        DestroyLater(this);
    }
};

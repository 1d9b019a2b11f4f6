#pragma once

#include "base/Immortal.h"
#include "base/Text.h"
#include "engine/scene/Scene.h"

namespace ZebPack {

/// The base of a service with one instance, which is never replaced.
template <class T>
class Singleton : public Object {
public:
    static T& Instance() { return Immortal<T>(); }
};

/// The base of a component that is found or made on first use, and then kept across scenes.
/// An override of `OnCreate` or `OnQuit` must call this one's.
template <class T>
class ComponentSingleton : public Component {
public:
    static T& Instance() {
        if (m_Instance()) return *m_Instance();
        Ref<T> found = Scene::FindComponent<T>();
        if (!found)
            found = SceneObject::Create("Singleton of " + Text::Replace(ReadableName(typeid(T)), "::", "."))
                        ->AddComponent<T>();
        m_Instance() = found;
        found->Owner()->KeepAcrossScenes();
        static_cast<ComponentSingleton&>(*found).Init();
        return *found;
    }

protected:
    /// Runs when `Instance` finds or makes the component, but not for one that registered itself before.
    virtual void Init() {}

    void OnCreate() override {
        if (!m_Instance()) m_Instance() = static_cast<T*>(this);
    }
    void OnQuit() override { m_Instance() = nullptr; }

private:
    static Ref<T>& m_Instance() { return Immortal<Ref<T>, ComponentSingleton>(); }
};

/// Runs the routines of those who have no component of their own.
class RoutineProcessor final : public ComponentSingleton<RoutineProcessor> {};

}  // namespace ZebPack

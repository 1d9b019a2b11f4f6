#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Marks.h"
#include "core/Singleton.h"

/// Long-lived game logic, which `GameManagers` calls in one fixed order.
class ManagerBasic : public Object {
public:
    virtual std::string GetName() const { return "UnKnown"; }
    /// False stops the start-up of the managers after it.
    virtual bool InitMgr() { return true; }
    virtual void UnInitMgr() {}

    /// Once a frame, after that frame's logic ticks.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    /// 18 times a second.
    virtual void LogicUpdate() {}

    virtual void OnConfigLoadFinish() {}
    virtual void OnLoginEnd() {}
    virtual void OnLogout() {}
    virtual void OnSwitchServer() {}
    virtual void OnSwitchServerEnd() {}

    /// The body of a server record that belongs to this manager.
    virtual void ProtoProcess(ByteView /*body*/) {}
};

/// A manager that is reached through `Instance()` and goes by its class name.
template <class T>
class Manager : public Singleton<T, ManagerBasic> {
public:
    /// Declared again because reflection looks through one template base only.
    static T& Instance() { return Singleton<T, ManagerBasic>::Instance(); }

    std::string GetName() const override {
        const std::string name = ReadableName(typeid(T));
        return name.substr(name.find_last_of(':') + 1);
    }
};

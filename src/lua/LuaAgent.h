#pragma once

#include <string>

#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "lua/LuaBindings.h"
#include "lua/LuaValues.h"

class AssetHolder;
class InstanceHolder;
class Widget;

/// The hooks of every script class that stands behind a scene object.
class ILuaAgentBase : public LuaInterface {
public:
    void OnActivate() const { Call(__func__); }
    void OnStart() const { Call(__func__); }
    void OnDeactivate() const { Call(__func__); }
    void OnAssetLoaded(const Ref<AssetHolder>& holder) const { Call(__func__, holder); }
    void OnInstanceRequestBack(const Ref<InstanceHolder>& holder) const { Call(__func__, holder); }
};

class ILuaAgent : public ILuaAgentBase {
public:
    void OnCreate(const Ref<LuaTable>& bindings) const { Call(__func__, bindings); }
    void OnDispose() const { Call(__func__); }
};

/// Runs a private copy of a script class as the logic of its scene object. Without such a class it is inert.
class LuaAgent : public Component {
public:
    std::string LuaClassName;
    List<LuaBindObject> ObjBindList;
    List<LuaTableBindArray> ArrayBindList;
    List<Ref<Widget>> SpecialScreenLeft;
    List<Ref<Widget>> SpecialScreenRight;

    /// The path of the copy; empty when there is none.
    const std::string& LuaTableName() const { return mLuaTableName; }
    void SetSafeAreaAnchor();
    void OnAssetLoaded(const Ref<AssetHolder>& holder);
    void OnInstanceRequestBack(const Ref<InstanceHolder>& holder);

protected:
    /// Sets `mLuaAgent` to the copy.
    virtual void CreateLuaAgent();
    /// Whether there is a copy that can still be called.
    bool HasScript() const;

    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;
    void OnDispose() override;

    std::string mLuaTableName;
    Ref<ILuaAgent> mLuaAgent;

private:
    Ref<LuaTable> mBindTable;
    ScreenOrientation mCurScreenOrentation = ScreenOrientation::Unknown;
};

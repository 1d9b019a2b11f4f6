#pragma once

#include <string>

#include "lua/LuaAgent.h"
#include "ui/UIBase.h"

class IUILuaAgent;
class IUILuaAgentComponent;
class Toggle;

/// A script's table as the parameters of a window.
class UILuaData final : public UIData {
public:
    Ref<LuaTable> dataTable;

    UILuaData() = default;
    explicit UILuaData(Ref<LuaTable> table) : dataTable(std::move(table)) {}

    void Release() override { dataTable = nullptr; }
};

/// A window whose logic is a private copy of a script class. Without such a class it is a plain window.
class UILuaAgent : public UIBase {
public:
    std::string LuaClassName;
    List<LuaBindObject> ObjBindList;
    List<LuaTableBindArray> ArrayBindList;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;
    virtual void CreateLuaAgent();

    void OnToggleChange(const Ref<Toggle>& toggle);
    void OnSliderChange();
    void OnTweenOver(const Ref<SceneObject>& obj);
    void OnEventTriggerOnClick(const Ref<SceneObject>& obj);
    void OnAssetLoaded(const Ref<AssetHolder>& holder);
    void OnInstanceRequestBack(const Ref<InstanceHolder>& holder);

    /// The path of the copy; empty when there is none.
    const std::string& LuaTableName() const { return mLuaTableName; }

protected:
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;

private:
    /// Empty when there is no copy that can still be called. Holding it lets the script close its own window.
    Ref<IUILuaAgent> Script() const;

    std::string mLuaTableName;
    Ref<IUILuaAgent> mLuaAgent;
    Ref<LuaTable> mBindTable;
    /// It became active before the copy existed.
    bool mNeedExecuteOnEnable = false;
};

/// A part of a window that has a script of its own.
class UILuaAgentComponent final : public LuaAgent {
public:
    void OnClickEvent(const Ref<SceneObject>& obj);
    void OnTweenOver(const Ref<SceneObject>& obj);
    void OnToggleChange(const Ref<Toggle>& toggle);
    void OnSliderChange();

private:
    void CreateLuaAgent() override;
    /// Empty when there is no copy that can still be called.
    Ref<IUILuaAgentComponent> Script() const;
};

#pragma once

#include "tools/debug/GizmoView.h"
#include "ui/UIBase.h"

class WidgetLabel;

/// The debug window: switches logging on, marks where the server places entities, lists the object tree of every
/// actor, and shows what the map's grid markers and the developers' markers draw over the scene while it is open.
class UIDebug final : public UIBase {
public:
    static constexpr const char* kNoEntity = "null npc";
    /// The window that is open; empty when none is.
    [[clang::no_destroy]] static inline WeakRef<UIDebug> instance;

    Ref<WidgetLabel> tip;
    Ref<SceneObject> pageRoot1;
    Ref<SceneObject> pageRoot2;
    Ref<WidgetLabel> debugInfo;
    List<Ref<SceneObject>> ButtonList;

    void OnClickEvent(const Ref<SceneObject>& obj) override;
    void RefreshLogNpc();
    void RefreshNpc(const Ref<Transform>& _trans, const std::string& _path);
    void UpdateDebugInfo(const std::string& info);
    // The bundle page has no actions of its own.
    void ShowBundle(bool /*bMsg*/) {}
    void Load(const std::string& /*path*/) {}
    void Release(const std::string& /*path*/) {}

    /// What the window draws of the grid markers and the other drawings, for tests.
    NOT_REFLECTED const GizmoView& GridView() const { return mGridView; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDeactivate() override;
    void OnDispose() override;

    void ShowPage(bool first);
    void AddItem(const std::string& text);
    Ref<SceneObject> LogNpc() const;

    GizmoView mGridView;
};

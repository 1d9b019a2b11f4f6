#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class LuaTable;
class UIMainGeneralItem;
class UITextureContext;

/// The overview of all camps on the world map, coloured as own, allied, neutral or hostile.
class UICampWorldMap final : public Component {
public:
    /// In camp order.
    List<Ref<UIMainGeneralItem>> mCampItems;
    NOT_REFLECTED List<Ref<UITextureContext>> mTexContent;

    /// The camp view of the scripts: "nAllianceCampId" is the camp allied with the player's, below 1 for none.
    void ShowCampViewInfo(const Ref<LuaTable>& tbData);
    void OnClickEvent(const Ref<SceneObject>& go);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override { mSubscriptions.RemoveAll(); }
    void OnDispose() override;

    Subscriptions mSubscriptions;
};

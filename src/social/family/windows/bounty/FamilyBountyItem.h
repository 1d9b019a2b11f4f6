#pragma once

#include "engine/scene/Component.h"

struct ItemIndex;
namespace Chat {
class ChatInputLinkInfo;
}  // namespace Chat
class FamilyBountyTask;
class FamilyBountyTaskData;
class Item;
class UIBase;
class UIPropItem;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;

/// One task of the member's bounty in "UIFamilyBounty": what to do, how far it is, and its buttons.
class FamilyBountyItem final : public Component {
public:
    Ref<SceneObject> itemPosition;
    Ref<WidgetLabel> description;
    Ref<WidgetLabel> process;
    Ref<WidgetSprite> finishSprite;
    Ref<WidgetButton> helpButton;
    Ref<WidgetLabel> helpText;
    Ref<WidgetLabel> payText;
    Ref<SceneObject> goButton;
    Ref<SceneObject> payButton;
    Ref<WidgetSprite> icon;
    Ref<WidgetSprite> frame;

    /// The window that lends the row its item cell.
    WeakRef<UIBase> owner;

    /// None forgets the task's row of the pool and changes nothing else.
    void RefreshUI(const Ref<FamilyBountyTaskData>& task);
    void OnClickEvent(const Ref<SceneObject>& button);
    /// Hides the buttons once the bounty is reported.
    void UpdateGetRewardState();
    /// Asks the family channel for help with the item of the row.
    void SendSeekInfoToFamily();
    /// The link of a help request: six 16-bit numbers, the member, the count and the item's template.
    static Ref<Chat::ChatInputLinkInfo> SeekHelpLink(int64_t memberId, int32_t count, const ItemIndex& index);

    const Ref<FamilyBountyTask>& TaskConfig() const { return taskConfig_; }
    const Ref<Item>& NeededItem() const { return item_; }
    int32_t MyCount() const { return myCount_; }

private:
    void UpdateButton(const FamilyBountyTaskData& task);
    void ShowHandIn();
    void ShowProgress(const FamilyBountyTaskData& task);
    void SeekHelp();
    void OnGoButton();
    void Pay();

    Ref<UIPropItem> propItem_;
    Ref<FamilyBountyTask> taskConfig_;
    int32_t myCount_ = 0;
    Ref<Item> item_;
};

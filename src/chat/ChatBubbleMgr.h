#pragma once

#include <string>

#include "assets/BundleTemplates.h"
#include "assets/SoleComponent.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/values/CostData.h"
#include "data/TableHandler.h"

class Bundle;
class EngineObject;
class UIChatBubbleItem;
class UISceneChatBubbleItem;

/// One bubble style of the table "chatBubble".
class REFLECTED ChatBubbleInfo final : public Object {
public:
    int32_t BubbleId = 0;
    /// The item that unlocks it.
    CommonMaterialData ActiveMaterial;
    std::string BubbleResName;
    std::string SceneBubbleResName;
    std::string BubbleName;
    std::string BubbleDes;
    bool InitialState = false;
    int32_t BuyValidTime = 0;

    bool IsObtain() const;
    bool IsUsing() const;
};

/// The bubble styles, and pools of the bubbles drawn behind chat lines and above heads. It lives on a node of its own
/// for the whole process; pooled bubbles wait hidden beneath it.
class REFLECTED ChatBubbleMgr final : public SoleComponent<ChatBubbleMgr> {
public:
    static constexpr int32_t GroupId = 4529;
    static inline int32_t BubbleUsedTaskId = 1;
    static constexpr int32_t SpeakerBubbleId = -1;
    static constexpr int32_t RedPacketBubbleId = -2;
    static constexpr int32_t DefaultBubbleId = 1;
    static constexpr std::string_view BubbleAbName = "ui/chatbubbles";
    /// Seconds a pooled bubble may wait before it is destroyed.
    static constexpr float IdleTime = 60;
    static constexpr float IdleIntervalCheckTime = 30;

    /// The bubble the own player chose; 1 when none.
    static int32_t UsedBubbleId();

    NOT_REFLECTED static void LoadChatBubbleSetting(std::string_view config, ByteView data);
    /// The table's styles, without the loudspeaker's and the red packet's.
    static List<Ref<ChatBubbleInfo>> GetAllBubble();
    static Ref<ChatBubbleInfo> GetBubbleInfo(int32_t bubbleId);

    void LoadBubbleBundle();
    NOT_REFLECTED void OnBubbleResLoaded(std::string_view bundleName, const Ref<Bundle>& bundle,
                                         const List<Ref<EngineObject>>& objects);
    /// A new copy of the named template, or none.
    Ref<SceneObject> LoadBubbleRes(const std::string& name);

    /// Falls back to the default bubble, and gives none when that cannot be made either.
    Ref<UIChatBubbleItem> RequestBubbleItem(int32_t bubbleId, const Ref<Transform>& parent);
    void ReleaseBubbleItem(const Ref<UIChatBubbleItem>& item);
    Ref<UISceneChatBubbleItem> RequestSceneBubbleItem(int32_t bubbleId, const Ref<Transform>& parent);
    void ReleaseSceneBubbleItem(const Ref<UISceneChatBubbleItem>& item);

    /// Destroys what has waited too long in the pools.
    void ProcessIdle();

private:
    template <class Item>
    struct Kind;

    void OnFixedStep() override { ProcessIdle(); }
    template <class Item>
    Ref<Item> Request(int32_t bubbleId, const Ref<Transform>& parent, bool fallback);
    template <class Item>
    Ref<Item> Make(int32_t bubbleId);
    template <class Item>
    void Park(const Ref<Item>& item, Dictionary<int32_t, List<Ref<Item>>>& pool);
    template <class Item>
    static void DropIdle(Dictionary<int32_t, List<Ref<Item>>>& pool, float now);

    Dictionary<int32_t, List<Ref<UIChatBubbleItem>>> mBubblePoolDic;
    BundleTemplates mBubbleTemplates;
    float mLastCheckIdleTime = 0;
    Dictionary<int32_t, List<Ref<UISceneChatBubbleItem>>> mSceneBubblePoolDic;
};

#pragma once

#include "base/Marks.h"
#include "core/Messenger.h"
#include "core/Singleton.h"

class Npc;
class SceneObject;
class Transform;

namespace HeadInfo {

class HeadItem;

/// Turns what happens in the world into the plates of `UIHeadInfo`, and into the kinds of widget that each one wants.
class REFLECTED HeadInfoEventProcess final : public Singleton<HeadInfoEventProcess> {
public:
    /// One switch for each listener, in the order of `RegEvent`; above 0 is on.
    static inline std::array<int32_t, 18> RegisterEventConfig{1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                              10, 11, 12, 13, 14, 15, 16, 17, 18};

    void RegEvent();
    void UnRegEvent();

    static bool DisplayHeadItem(const Ref<Npc>& npc);
    static bool DisplayNameWidget(const Ref<Npc>& npc);
    static bool DisplayBloodWidget(const Ref<Npc>& npc);
    static bool DisplayCamp(const Ref<Npc>& npc);
    static bool DisplayDescriptionWidget(const Ref<Npc>& npc);
    static bool DisplayCampPosition(const Ref<Npc>& npc);

    /// Empty when the entity has none.
    static Ref<HeadItem> ItemOf(const Ref<Npc>& npc);

    /// For an entity that has a plate already, this only refreshes its description and medal.
    static void AddNpc(const Ref<Npc>& npc);
    static void RemoveHeadItem(const Ref<Npc>& npc);
    static void AddDropItem(const Ref<Transform>& node);
    static void RemoveHeadItem(const Ref<Transform>& node);
    static void OnSetMainPlayer();

    static void OnSyncPlayer(const Ref<Npc>& npc);
    static void NpcDescriptionChange(const Ref<Npc>& npc);
    static void NpcCampPosChange(const Ref<Npc>& npc);
    static void PlayerAbtitleChange(const Ref<Npc>& npc);
    static void PlayerHudTitleChange(const Ref<Npc>& npc);
    static void OnNpcLifeChange(const Ref<Npc>& npc);
    static void NpcHeadUIEffectChange(const Ref<Npc>& npc, const Ref<SceneObject>& obj);
    static void OnNpcFightModeChange(const Ref<Npc>& npc);
    /// Follows the setting for the life bars of friends.
    static void RefreshHeadInfo();
    static void OnPlayerShowCampChange(const Ref<Npc>& npc);
    static void OnTaskRefresh(int32_t taskId, int32_t step);

    static Ref<HeadItem> GetHeadItemWithChatWidget(const Ref<Npc>& npc);
    static void OnNpcChat(const Ref<Npc>& npc, const std::string& text);
    static void OnPlayerChat(int32_t channel, const std::string& target);

private:
    Subscriptions mSubscriptions;
};

}  // namespace HeadInfo

#pragma once

#include "base/Queue.h"
#include "core/Messenger.h"
#include "core/ScenePool.h"
#include "ui/notices/UINoticeAndMessage.h"

class AnimationPlayer;
class Npc;
class WidgetLabel;
enum class NPC_STATE : int32_t;
enum class eLevelLoadState : int32_t;
namespace Kprotocol {
class KNPC_SYNC_FLYCHAR;
}

/// One floating text.
class JumpWordItem final : public Component {
public:
    Ref<WidgetLabel> label;
    Ref<AnimationPlayer> jumpWordAnimation;
    bool playing = false;

    void Init(const Callback<Ref<JumpWordItem>>& callback) { mTweenOverCallback = callback; }
    void OnTweenOver() { mTweenOverCallback(this); }

private:
    /// A clip that is cut off never reports its end.
    void OnDeactivate() override {
        if (playing) OnTweenOver();
    }

    Callback<Ref<JumpWordItem>> mTweenOverCallback;
};

/// Sits on the animated object of a floating text, whose clips call `OnOwnDispose` as they end.
class JumpWordEnd final : public Component {
public:
    Ref<JumpWordItem> rootNode;

    void OnOwnDispose() {
        if (rootNode) rootNode->OnTweenOver();
    }
};

/// Lets damage, gains and the names of states fly up from entities.
class JumpWord final : public NoticeAndMessageBase {
public:
    /// Further texts are dropped.
    static constexpr int32_t kMaxItems = 20;

    Ref<JumpWordItem> JumpwordTempItem;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override { HidePlaying(); }

private:
    void ShowNpcState(const Ref<Npc>& npc, NPC_STATE state);
    void ShowFlyChar(const Vector3& pos, const Kprotocol::KNPC_SYNC_FLYCHAR& data);
    void OnSceneLoaded(const std::string& level, eLevelLoadState state);
    /// No new texts appear while hidden.
    void HidePlaying(bool hide);
    /// The items play on off the screen, and come back as usual.
    void HidePlaying();

    Ref<JumpWordItem> GetNewTemp();
    /// Empty once there are as many as may be.
    Ref<JumpWordItem> MakeItem();
    /// These place an item near a point of the world, and style its label.
    static void SetItem(NPC_STATE state, const Ref<JumpWordItem>& info, Vector3 showPos, bool mainPlayer);
    static void SetItem(const Kprotocol::KNPC_SYNC_FLYCHAR& data, const Ref<JumpWordItem>& info, Vector3 showPos);
    /// Takes a free item, has `fill` set it up, and plays the clip of the row `type`.
    void Show(std::string_view type, const std::function<void(const Ref<JumpWordItem>&)>& fill);
    static Vector3 GetPosition(Vector3 pos);
    void TweenOver(const Ref<JumpWordItem>& item);

    ScenePool<JumpWordItem> mPools{[this] { return MakeItem(); }};
    List<Ref<JumpWordItem>> mAllItem;
    bool mIsHide = false;
    Vector3 mIdlePos{0, 5000, 0};
    Subscriptions mSubscriptions;
};

#pragma once

#include <optional>

#include "base/Queue.h"
#include "ui/notices/HorseMsg.h"
#include "ui/notices/UINoticeAndMessage.h"

class TweenPosition;
class UIMainGeneralItem;

/// The marquee: one kind of announcement scrolls from right to left across a clipped strip, each as often or as long
/// as it asks, the next ones waiting their turn. Its links walk to a place or open a game function.
class UIHorseMsg final : public NoticeAndMessageBase {
public:
    /// What a link in a message asks for.
    struct Link {
        enum class Kind { None, Pos, Func };
        Kind kind = Kind::None;
        int32_t funcId = 0;
        /// None when the link gives none, which the scripts tell from an empty one.
        std::optional<std::string> param;
    };

    /// `Description` scrolls, with a position tween; `Icon` takes the clicks. The strip's node holds the clipping
    /// panel.
    Ref<UIMainGeneralItem> HorseItem;
    /// Pixels per second.
    float HorseSpeedRate = 100;
    eHorseMsgType HorseMsgType = eHorseMsgType::HorseMsg;
    bool CanBeClick = false;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override;

    void AddHorseMsg(const Ref<HorseMsg>& tip);
    static bool CheckMsgInvid(const Ref<HorseMsg>& tip) { return tip && tip->CheckMsgInvid(); }
    void ShowHorseMsg();
    void ScrollMsgTweenOver(const Ref<SceneObject>& node);
    void DisplayOrHideUI(bool show);
    void WithLocaltionMsgOnClick(const Ref<SceneObject>& node);

    /// "OnPosClick,..." or "OnOpenFunc,id[,param]" with a whole id; anything else is none.
    static Link ReadLink(std::string_view link);

    const Ref<HorseMsg>& CurrentMsg() const { return mCurHorseMsg; }
    int32_t WaitingCount() const { return mHorseMsgs.Count(); }

private:
    Ref<TweenPosition> mTween;
    Queue<Ref<HorseMsg>> mHorseMsgs;
    Ref<HorseMsg> mCurHorseMsg;
    Subscriptions mSubscriptions;
};

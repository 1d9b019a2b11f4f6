/*
 * Scrolls one announcement at a time across a strip and queues those that arrive meanwhile.
 * ShowHorseMsg lays out a single pass and restarts the tween, whose finish calls
 * ScrollMsgTweenOver; that repeats the message while it is still valid, or else looks for the next
 * valid one and hides the strip when none is left. A set mCurHorseMsg marks the strip as busy.
 * Clicks on links are parsed by ReadLink, and a walk takes its target from the current message.
 */
#include "hud/main/tips/UIHorseMsg.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "map/MapManager.h"
#include "map/MapPos.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/IAutoPathManager.h"
#include "ui/ColorManager.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "widgets/tween/WidgetTweens.h"

void UIHorseMsg::Init(const Ref<UIInfo>& /*uiInfo*/) {
    const Ref<SceneObject> strip = HorseItem->Owner();
    mTween = HorseItem->Description->GetComponent<TweenPosition>();
    UIHelper::AddTweenerFinishEvent(mTween, this, "ScrollMsgTweenOver", {Any(strip)});
    mSubscriptions.Add<Ref<HorseMsg>>(MessengerKeyDefine::Key_AddHorseMsg, {this, &UIHorseMsg::AddHorseMsg});
    if (CanBeClick) {
        const Ref<SceneObject> clickArea = HorseItem->Icon->Owner();
        UIHelper::AddBtnClickEvent(clickArea, this, "WithLocaltionMsgOnClick", clickArea);
    }
}

void UIHorseMsg::ClearData() {
    mHorseMsgs.Clear();
    // Without this the strip would still count as busy, and the next message would be queued
    // behind one that no longer scrolls.
    mCurHorseMsg = nullptr;
    DisplayOrHideUI(false);
}

void UIHorseMsg::AddHorseMsg(const Ref<HorseMsg>& tip) {
    if (!tip || tip->HorseMsgType != Underlying(HorseMsgType)) return;
    if (mCurHorseMsg) return mHorseMsgs.Enqueue(tip);
    // A true result lets the message run. One that fails is dropped here, while a queued one is
    // tested only when its turn comes.
    if (!CheckMsgInvid(tip)) return;
    mCurHorseMsg = tip;
    ShowHorseMsg();
}

void UIHorseMsg::ShowHorseMsg() {
    if (!mCurHorseMsg) return;
    DisplayOrHideUI(true);
    const Ref<WidgetLabel>& label = HorseItem->Description;
    label->SetColor(Color::White());
    label->SetText(ColorManager::Instance().ReplaceColor(mCurHorseMsg->Msg, true));

    const Ref<Panel> panel = HorseItem->Owner()->GetComponent<Panel>();
    const float clipWidth = panel ? panel->FinalClipRegion().z : 0;
    // Read after SetText, because the length of the pass depends on the printed width.
    const float labelWidth = label->PrintedSize().x;
    const Vector3 at = label->GetTransform()->LocalPosition();
    mTween->from = Vector3(clipWidth * 0.5f, at.y, at.z);
    // With a clip width of 400 and a label of 200, the text runs from x = 200 to -400; at 100
    // pixels per second those 600 pixels take 6 seconds.
    mTween->to = Vector3(-(clipWidth * 0.5f + labelWidth), at.y, at.z);
    label->GetTransform()->SetLocalPosition(mTween->from);
    // A strip set to stand still ends each pass at once rather than dividing by nothing.
    mTween->duration = HorseSpeedRate > 0 ? (clipWidth + labelWidth) / HorseSpeedRate : 0;
    mTween->Restart();
    // Runs once for each pass and not once for each message, as repeats come through here too.
    mCurHorseMsg->Show();
}

void UIHorseMsg::ScrollMsgTweenOver(const Ref<SceneObject>& node) {
    if (node != HorseItem->Owner()) return;
    if (CheckMsgInvid(mCurHorseMsg)) return ShowHorseMsg();
    mCurHorseMsg = nullptr;
    while (!mHorseMsgs.IsEmpty()) {
        Ref<HorseMsg> next = mHorseMsgs.Dequeue();
        if (!CheckMsgInvid(next)) continue;
        mCurHorseMsg = std::move(next);
        return ShowHorseMsg();
    }
    DisplayOrHideUI(false);
}

void UIHorseMsg::DisplayOrHideUI(bool show) { HorseItem->Owner()->SetActive(show); }

void UIHorseMsg::WithLocaltionMsgOnClick(const Ref<SceneObject>& /*node*/) {
    if (!mCurHorseMsg) return;
    const Vector3 target = mCurHorseMsg->PathFindingPos;
    // x carries the map id, and y and z the place on that map.
    const auto mapId = static_cast<int32_t>(target.x);
    if (mapId == 0) return;
    const std::string link = HorseItem->Description->LinkAt(TouchRouter::LastWorldPosition());
    if (link.empty()) return;
    const Link asked = ReadLink(link);
    if (asked.kind == Link::Kind::Pos) {
        const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(mapId);
        if (!map) return;
        MapPos pos;
        // The map's offset is added before the fraction is cut: 12.7 with an offset of 100 becomes
        // 112.
        pos.SetValue(mapId, std::trunc(target.y + static_cast<float>(map->offsetX)),
                     std::trunc(target.z + static_cast<float>(map->offsetY)));
        AutoPathManager::Instance().GotoPos(pos, nullptr, true);
    } else if (asked.kind == Link::Kind::Func) {
        AutoPathManager::LuaInstance()->CBOpenFunc(asked.funcId, asked.param, nullptr);
    }
}

// "OnOpenFunc,12,abc" gives Func with id 12 and the parameter "abc"; parts after the third are
// ignored. The link must not be empty, which the click handler has ruled out.
UIHorseMsg::Link UIHorseMsg::ReadLink(std::string_view link) {
    const List<std::string> parts = Text::Split(link, ',');
    if (parts[0] == "OnPosClick") return {.kind = Link::Kind::Pos};
    if (parts[0] != "OnOpenFunc" || parts.Count() < 2) return {};
    // A link without a whole function id is not one; a missing parameter passes as none.
    const std::optional<int32_t> funcId = TryParse<int32_t>(parts[1]);
    if (!funcId) return {};
    return {.kind = Link::Kind::Func,
            .funcId = *funcId,
            .param = parts.Count() > 2 ? std::optional(parts[2]) : std::nullopt};
}

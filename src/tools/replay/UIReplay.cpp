/*
 * A window that controls replays. Clicks all reach one handler, which picks the action by the
 * button's name. Importing opens a recording through ReplayTool, lists its time points and starts
 * a ReplayPlayer, which is added to the window's own object when first needed and reports its
 * progress back before each record it plays. Speed is set through the engine's time scale, which
 * reaches beyond this window, so closing has to restore it as well as release the recording.
 */
#include "tools/replay/UIReplay.h"

#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "data/GameUtilsTexts.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "tools/replay/ReplayPlayer.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIGeneralItem.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

constexpr const char* kTimePointPrefix = "TimePoint_";
/// Up to this many seconds, a time is told in seconds alone.
constexpr int64_t kLongestInSeconds = 60;

// The part before the first underscore: `TimePoint_3` gives `TimePoint`. Without an underscore
// find returns npos, and the whole name is the kind.
std::string_view KindOf(std::string_view name) { return name.substr(0, name.find('_')); }

}  // namespace

void UIReplay::OnCreate() {
    for (const Ref<SceneObject>& button : btns) UIHelper::AddBtnClickEvent(button, this, "OnClickEvent", button);
    checkRecoding->SetActive(ReplayTool::IsClientRecord);
    TimePointItem->Owner()->SetActive(false);
}

void UIReplay::OnClickEvent(const Ref<SceneObject>& button) {
    const std::string& name = button->Name();
    const std::string_view kind = KindOf(name);
    if (kind == "btnImport") return ImportPackage();
    if (kind == "btnShowTimePoint") return SetShowTimePoint();
    if (kind == "btnPlay") return SetPlay();
    if (kind == "btnSpeedUP") return SetSpeed(1);
    if (kind == "btnSpeedCut") return SetSpeed(-1);
    if (kind == "checkRecoding") return SetRecoding();
    if (kind == "btnClose") return Close();
    // The digits after the underscore are the index that InitTimePoint wrote into the row's name,
    // so the two must keep the same form.
    if (kind == "TimePoint") OnTimePointClick(Parse<int32_t>(std::string_view(name).substr(kind.size() + 1)));
}

void UIReplay::ImportPackage() {
    // A cancelled dialog and a recording that cannot be indexed both end here, with the buttons
    // left as they were.
    if (!ReplayTool::ImportPackage()) return;
    PlayObj->SetActive(true);
    BtnObj->SetActive(false);
    InitTimePoint();
    SetPlay();
}

void UIReplay::SetRecoding() {
    if (ReplayTool::IsClientRecord) {
        ReplayTool::EndRecord();
    } else {
        // StartRecord does not set the flag itself, so it is set here. The log's file is made only
        // when the first window operation is written.
        ReplayTool::IsClientRecord = true;
        ReplayTool::StartRecord();
    }
    checkRecoding->SetActive(ReplayTool::IsClientRecord);
}

void UIReplay::SetPlay() {
    // Added once and kept, so that a later call resumes the same player with its clock and its
    // place in the recording.
    if (!rePlayer) {
        rePlayer = Owner()->AddComponent<ReplayPlayer>();
        rePlayer->uiReplay = this;
    }
    if (!ReplayTool::HasRecording()) return UIManager::PushScreenTip(kNoRecording);
    if (ReplayTool::IsPlaying) {
        rePlayer->Pause();
        Time::SetScale(0);
        lbState->SetText(kPaused);
        return;
    }
    rePlayer->Play();
    // A step of 0 leaves the speed as chosen and only applies it again, which also replaces the
    // paused text.
    SetSpeed(0);
}

void UIReplay::SetSpeed(int32_t dir) {
    // At either end of the table a further click changes nothing.
    curSpeedIndex = std::clamp(curSpeedIndex + dir, 0, static_cast<int32_t>(speedArr.size()) - 1);
    lbState->SetText(Format("X {0}", speedArr[curSpeedIndex]));
    Time::SetScale(speedArr[curSpeedIndex]);
}

void UIReplay::SetShowTimePoint() {
    bTimePointShow = !bTimePointShow;
    // The view scrolls by moving its own object, so what moves is the part of the window that holds it, with its
    // frame and heading.
    Ref<Transform> block = svTimePoint->GetTransform();
    while (block->Parent() != GetTransform()) block = block->Parent();
    const Ref<SceneObject> list = block->Owner();
    Vector3 to = list->GetTransform()->LocalPosition();
    // Only the height changes. The target is a fixed position rather than an offset, so a click
    // during the movement still ends at the right place.
    to.y = bTimePointShow ? kListShownY : kListHiddenY;
    TweenPosition::Begin(list, kListSeconds, to);
}

void UIReplay::OnTimePointClick(int32_t index) {
    // There is no player until SetPlay has first run. The list is toggled either way.
    if (rePlayer) rePlayer->PlayTimePoint(index);
    SetShowTimePoint();
}

void UIReplay::InitTimePoint() {
    UIHelper::InitItem<UIGeneralItem>(
        gridTimePoint->Owner()->GetTransform(), TimePointItem, ReplayTool::RecordTimePointLst.Count(),
        [this](const Ref<UIGeneralItem>& item, int32_t index) {
            const RecordTimePoint& timePoint = ReplayTool::RecordTimePointLst[index];
            item->Owner()->SetName(kTimePointPrefix + std::to_string(index));
            item->Description->SetText(Format("{0}\n{1}\n{2}",
                                              GameUtils::UnixTimeToDateTime(timePoint.StartTime).ToString(),
                                              GameUtils::UnixTimeToDateTime(timePoint.EndTime).ToString(),
                                              GameUtils::GetChineseTime(timePoint.TotalTime())));
            const Ref<WidgetButton> button = item->Owner()->GetComponent<WidgetButton>();
            // Cleared first so that a row set up before does not keep its old handler: two of them
            // would toggle the list twice for one click.
            button->onClick.Clear();
            UIHelper::AddBtnClickEvent(item->Owner(), this, "OnClickEvent", item->Owner());
        });
    gridTimePoint->Arrange();
}

void UIReplay::SetProgress(const RecordTimePoint& timePoint, int64_t curTime) {
    // Elapsed time within the time point, then its length: 75 seconds into a stretch of 150 shows
    // `1:15/2:30`.
    lbTime->SetText(Format("{0}/{1}", GetTimeStr(curTime - timePoint.StartTime), GetTimeStr(timePoint.TotalTime())));
}

std::string UIReplay::GetTimeStr(int64_t seconds) {
    // The limit is included, so 60 seconds show as `60`, while 75 show as `1:15`.
    if (seconds <= kLongestInSeconds) return std::to_string(seconds);
    return Format("{0}:{1}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

void UIReplay::OnFrame() {
    if (Input::WasKeyPressed(Key::R)) RootObj->SetActive(!RootObj->Active());
    if (Time::Scale() != speedArr[curSpeedIndex]) Time::SetScale(speedArr[curSpeedIndex]);
}

void UIReplay::CloseWindow() {
    // The scale is not the window's own: left as it was, the game would go on at the replay's
    // speed.
    Time::SetScale(1);
    ReplayTool::Release();
    UIBase::CloseWindow();
}

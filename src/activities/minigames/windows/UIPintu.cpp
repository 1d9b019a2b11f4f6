/*
 * Runs a jigsaw window around one counter, which opening the window sets to two and each OnFinish
 * call lowers by one. The counter's value decides what is shown: a moving sprite at first, no
 * sprite after one piece, and the closing state a delay after the last. A dragged piece either
 * snaps onto its target, switches itself off and runs its onFinish handlers, or returns to where
 * it started.
 */
#include "activities/minigames/windows/UIPintu.h"

#include "base/Text.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "tasks/TaskManager.h"
#include "ui/ScreenInfo.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

constexpr int32_t kPieces = 2;
constexpr std::string_view kDoneText = "拼圖完成，點擊任意地方關閉介面。";

}  // namespace

void UIPintu::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    if (const Ref<UIPintuData> data = info && info->Data ? info->Data.Cast<UIPintuData>() : nullptr) mId = data->mId;
    SetCount(kPieces);
    TaskManager::Instance().SetCompleteTarget(mId);
}

void UIPintu::OnStart() { SetCount(kPieces); }

void UIPintu::CloseWindow() {
    CancelCalls();
    UIBase::CloseWindow();
}

void UIPintu::SetCount(int32_t value) {
    count = value;
    ShowCount();
}

void UIPintu::OnFinish() { SetCount(count - 1); }

// Acts on exactly 2, 1 and 0; another count leaves the window as it is.
void UIPintu::ShowCount() {
    const Ref<TweenPosition> moving = fightTexture->GetComponent<TweenPosition>();
    if (count == kPieces) {
        if (moving) moving->SetEnabled(true);
    } else if (count == 1) {
        if (moving) moving->SetEnabled(false);
        fightTexture->Owner()->SetActive(false);
    } else if (count == 0) {
        CallAfter(kDoneDelay, {this, &UIPintu::ShowDone});
    }
}

void UIPintu::ShowDone() {
    jy->SetActive(true);
    libao->SetIsEnabled(true);
    if (title) title->SetText(kDoneText);
}

void UIPintu::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj && Text::Contains(obj->Name(), "bg")) Close();
}

void DragItemObj::OnCreate() {
    DragDropItem::OnCreate();
    pos = GetTransform()->LocalPosition();
}

void DragItemObj::OnDragDropMove(Vector2 delta) {
    const Vector2 moved = delta * ScreenInfo::Instance().mZoom;
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + Vector3(moved, 0));
}

void DragItemObj::OnDragDropRelease(const Ref<SceneObject>& surface) {
    DragDropItem::OnDragDropRelease(surface);
    // The distance is measured in world space, and one of exactly kSnapDistance still counts as a
    // miss.
    if (glm::distance(GetTransform()->Position(), target->Position()) >= kSnapDistance) {
        if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) box->SetEnabled(true);
        GetTransform()->SetLocalPosition(pos);
        return;
    }
    GetTransform()->SetParent(target, Keep::Local);
    // Local values are overwritten after the change of parent, so the piece sits on the target's
    // own origin at unit scale, wherever within reach it was dropped.
    GetTransform()->SetLocal({}, {}, Vector3(1));
    for (const Ref<Transform>& placed : {target, GetTransform()})
        if (const Ref<TweenAlpha> fade = placed->Owner()->GetComponent<TweenAlpha>()) fade->SetEnabled(true);
    // A placed piece is done with: dropping it again must not count it twice.
    SetEnabled(false);
    Handler::RunAll(onFinish);
}

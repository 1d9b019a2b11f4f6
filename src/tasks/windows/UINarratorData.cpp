/*
 * Packs a cut scene's narration into window data and opens the narrator window with it. Both forms
 * share one open flag, which `Close` clears before telling listeners to close the window.
 */
#include "tasks/windows/UINarratorData.h"

#include "core/Messenger.h"
#include "tasks/TaskEvents.h"
#include "ui/UIManager.h"

void UINarratorData::Open(const List<NarratirTwo>& narrations) {
    // Tested before the flag is set, so an empty request does not block the next one.
    if (IsOpen || narrations.IsEmpty()) return;
    IsOpen = true;
    const Ref<UINarratorData> data = New<UINarratorData>();
    data->mNarratirContent = narrations[0].narratirContentTwo;
    data->mNarratirSpeed = narrations[0].narratirSpeedTwo;
    data->mShow = narrations[0].nshowTwo;
    UIManager::Instance().OpenUI(kWindow, data);
}

void UINarratorData::Open(const List<Narratir>& narrations) {
    if (IsOpen) return;
    IsOpen = true;
    const Ref<UINarratorData> data = New<UINarratorData>();
    for (const Narratir& narration : narrations) data->dataList.Add(narration.narratirContent);
    if (!narrations.IsEmpty()) {
        data->mNarratirSpeed = narrations[0].narratirSpeed;
        data->mShow = narrations[0].nshow;
    }
    UIManager::Instance().OpenUI(kWindow, data);
}

void UINarratorData::Close() {
    IsOpen = false;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_DoCloseCutSceneUI);
}

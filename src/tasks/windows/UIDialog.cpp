/*
 * Shows task offers, rewards, NPC questions and plot lines one after the other in a window that
 * slides in and out. OnNewDialog queues a record, ShowDialog makes the next one it can show the
 * current one and fills its section, and DoCloseDialog goes on to the next or slides the window
 * out. mCurDialog is the state the rest hangs on: clicks, the countdown and the end of a slide act
 * by its type, or by its absence. Showing a dialog or plot line sets mNextAutoClickTime, after
 * which OnFixedStep lets the window go on by itself.
 */
#include "tasks/windows/UIDialog.h"

#include <regex>

#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "core/MessengerKeyDefine.h"
#include "core/values/ItemDefine.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "map/MapEvents.h"
#include "map/audio/AudioManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskPlotManager.h"
#include "tasks/UIHelperAwards.h"
#include "tasks/dialogs/DialogData.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/TypeWriterEffectEx.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcModelDisplayOnUI.h"
#include "world/npc/NpcTemplate.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;
using enum eDialogType;

// The height of the answers' grid when a single row shows; ShowOptionsDialog adds the further rows
// to it.
constexpr float kOptionsGridTop = 45;
// The two pairs of codes differ in what 0 means: it takes a reward, but declines an offered task.
constexpr int32_t kTakeAward = 0, kGiveUpAward = -1;
constexpr int32_t kAccept = 1, kDecline = 0;
constexpr auto kPlainSound = KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE;

/// A tag such as "<audio=12>" as the text writes it, and its number.
struct Tag {
    std::string text;
    std::optional<int32_t> number;
};

// Finds the first tag only. The tag's text is kept exactly as written, so that callers can cut it
// out of the sentence even when its digits give no number.
std::optional<Tag> FindTag(const std::string& text, const std::regex& pattern) {
    // Static, so the pattern is compiled once and not at each search.
    static const std::regex kInteger(R"(\d+)");
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return std::nullopt;
    Tag tag{match.str(), std::nullopt};
    if (std::smatch digits; std::regex_search(tag.text, digits, kInteger)) tag.number = TryParse<int32_t>(digits.str());
    return tag;
}

const std::regex& TaskTag() {
    static const std::regex kTaskTag(R"(<tid=\d+>)", std::regex::icase);
    return kTaskTag;
}

const std::regex& AudioTag() {
    static const std::regex kAudioTag(R"(<audio=\d+>)", std::regex::icase);
    return kAudioTag;
}

Ref<NpcTemplate> TemplateOf(uint32_t templateId) {
    return NpcManager::Instance().GetNpcTemplate(templateId, SERIES_TYPE::series_none, 0);
}

/// Whether the window can show the record, which must be of the class that its type promises.
bool CanShow(const DialogData& data) {
    // The type field alone is not relied on: the methods that show the record cast it to the class
    // checked here.
    switch (data.DialogType) {
        case TaskAccept:
        case TaskReward: return dynamic_cast<const TaskAcceptOrFinishData*>(&data) != nullptr;
        case Dialog: return dynamic_cast<const DialogContentData*>(&data) != nullptr;
        // Needs no class of its own, because the lines of a plot come from TaskPlotManager and not
        // from the record.
        case TaskPlot: return true;
        default: return false;
    }
}

}  // namespace

void UIDialog::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    mSubscriptions.Add<Ref<DialogData>>(Key::Key_AddDialogData, {this, &UIDialog::OnNewDialog});
    mSubscriptions.Add<float>(Key::Key_GetDialogAudioLength, {this, &UIDialog::OnGetDialogAudioLength});
    mSubscriptions.Add<>(Key::Key_CloseDialogUI, {this, &UIDialog::ForceClose});
    mSubscriptions.Add<>(Key::Key_CloseAllUI, {this, &UIDialog::ForceClose});
    mSubscriptions.Add<>(Key::Key_Logout, &UIDialog::StopTaskTalk);
    mSubscriptions.Add<bool>(Key::Key_CutScenePlay, {this, &UIDialog::OnCutScenePlay});
    // The handlers are given by name, so renaming TweenOver, OnDialogBtnClick or OnClickClose
    // means changing the text here too.
    UIHelper::AddTweenerFinishEvent(AnimTween, this, "TweenOver");
    UIHelper::AddBtnClickEvent(DialogBtn, this, "OnDialogBtnClick", {Any(DialogBtn->Owner())});
    UIHelper::AddBtnClickEvent(CloseBtn, this, "OnClickClose");
    // This button is only the template that AddOptionButton copies.
    DialogBtn->Owner()->SetActive(false);
    // The window stays open but inactive until PlayAnim slides it in for the first dialog.
    Owner()->SetActive(false);
}

void UIDialog::CloseWindow() {
    mSubscriptions.RemoveAll();
    UIBase::CloseWindow();
}

// Counted in and out as every window that covers the world is, so that the count falls back to none once it is gone.
void UIDialog::OnActivate() {
    IsDialog = true;
    UIManager::Instance().OptMainCameraWhenUIOpen(true);
}

void UIDialog::OnDeactivate() {
    IsDialog = false;
    UIManager::Instance().OptMainCameraWhenUIOpen(false);
}

void UIDialog::StopTaskTalk() { AudioManager::Instance().StopPlayType(KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_TASKTALK); }

// ---- The queue

void UIDialog::OnNewDialog(const Ref<DialogData>& data) {
    // A dialog that arrives during a cut scene is dropped, not kept for later.
    if (mIsCutScenePlay || !data) return;
    mDialogQueue.Enqueue(data);
    // While another dialog is current, the new one waits in the queue until DoCloseDialog gets to
    // it.
    if (!mCurDialog) ShowDialog();
}

void UIDialog::ShowDialog() {
    const bool wasShowing = static_cast<bool>(mCurDialog);
    // An answer chosen for the last dialog must never answer this one.
    mAutoSelectDialogBtnIndex = 0;
    // Passes over records that cannot be shown and stops at the first that can.
    while (!mDialogQueue.IsEmpty()) {
        const Ref<DialogData> next = mDialogQueue.Dequeue();
        if (!CanShow(*next)) {
            Log::Warning("UIDialog drops a dialog of type {0}", Underlying(next->DialogType));
            continue;
        }
        // Set before the section is filled, because the methods below read their record from
        // mCurDialog.
        mCurDialog = next;
        switch (next->DialogType) {
            case TaskPlot: ShowPlot(); break;
            case Dialog: ShowOptionsDialog(); break;
            default: ShowTaskDialog(); break;
        }
        // Only a window that was not showing slides in. If a slide still runs when one dialog
        // replaces another, TweenOver shows the answers at its end.
        if (!wasShowing) {
            PlayAnim(true);
        } else if (!AnimTween->IsPlaying()) {
            // In place, with no slide whose end would show the answers: a question that follows a plot.
            ShowAnswers();
        }
        return;
    }
    // None of the waiting records could be shown in place of the one that was.
    if (wasShowing) DoCloseDialog();
}

void UIDialog::DoCloseDialog() {
    // With records waiting, the window stays where it is and mCurDialog stays set, which tells
    // ShowDialog that it replaces a dialog. An empty queue leads to the slide out below, so the
    // two methods cannot call each other without end.
    if (!mDialogQueue.IsEmpty()) return ShowDialog();
    if (!mCurDialog) return;
    // Must come before mCurDialog is emptied, as PlayAnim reads the type from it to hide the
    // answers. Once it is empty, TweenOver knows that the slide was the way out.
    PlayAnim(false);
    mCurDialog = nullptr;
    if (const auto typing = ContentLabel->GetComponent<TypeWriterEffectEx>()) typing->FinishTypewriter();
    if (NpcModel) NpcModel->Close();
}

void UIDialog::ForceClose() {
    if (!mCurDialog) return;
    // Emptied first; otherwise DoCloseDialog would show the next dialog instead of closing.
    mDialogQueue.Clear();
    DoCloseDialog();
}

void UIDialog::OnCutScenePlay(bool playing) {
    // Set before the close, and from then on OnNewDialog takes nothing in until the cut scene
    // ends.
    mIsCutScenePlay = playing;
    if (playing) ForceClose();
}

void UIDialog::SwitchSections() {
    // Without a current dialog the type is None, which hides all three sections; ShowOptionsDialog
    // uses this for words without answers.
    const eDialogType type = mCurDialog ? mCurDialog->DialogType : None;
    if (mCurDialog && type != TaskAccept && type != TaskReward && type != TaskPlot && type != Dialog) return;
    TaskRewardObj->SetActive(type == TaskAccept || type == TaskReward);
    DialogBtnObj->SetActive(type == Dialog);
    TaskPlotObj->SetActive(type == TaskPlot);
}

// ---- Offering a task, and handing out its reward

void UIDialog::ShowTaskDialog() {
    SwitchSections();
    const auto task = mCurDialog.Cast<TaskAcceptOrFinishData>();
    std::string text = TaskManager::Instance().GetManSubAwardDesc(task->SubTaskIdx);
    if (!text.empty()) {
        // The tag is an instruction to play a sound, so it is removed before the text reaches the
        // label.
        if (const std::optional<Tag> audio = FindTag(text, AudioTag())) {
            if (audio->number) AudioManager::Instance().Play(*audio->number, kPlainSound);
            text = Text::Replace(text, audio->text, "");
        }
        ContentLabel->SetText(text);
    }
    ShowSpeaker(task->Param);
    ShowRewards();
    // Cleared so that no old countdown shows until the next fixed step writes the new one.
    TaskRewardDesLabel->SetText("");
    mNextAutoClickTime = Time::Now() + CountDownTime;
}

void UIDialog::ShowRewards() {
    const auto task = mCurDialog.Cast<TaskAcceptOrFinishData>();
    List<CommonMaterialData> items;
    std::string resources;
    // Splits the reward into items, which get cells, and a line of text for the resources.
    UIHelper::ParseTaskAward(TaskManager::Instance().GetTaskFixAward(task->SubTaskIdx), items, resources, " ");
    // A resource without an item of its own, such as experience, shows in the text alone.
    items.RemoveAll([](const CommonMaterialData& item) { return item.itemIndex.IsEmpty(); });
    PropRewardObj->SetActive(!items.IsEmpty());
    noPropRewardObj->SetActive(items.IsEmpty());
    // Kept for OnAcceptReward, which compares it with the free places in the bag. Set before the
    // return below, so that a reward without items counts as 0 and not as the last reward's
    // number.
    mRewardCount = items.Count();
    if (items.IsEmpty()) return noPropRewardLabel->SetText(resources);

    const Ref<SceneObject> grid = TaskRewardGrid->Owner();
    for (int32_t at = 0; at < items.Count(); ++at) {
        Ref<UIPropItem> cell;
        // Cells of earlier rewards are used again: after five items, a reward of three refills the
        // first three cells, and the loop further down hides the other two.
        if (at < grid->Children().Count()) {
            grid->Children()[at]->SetActive(true);
            cell = grid->Children()[at]->GetComponent<UIPropItem>();
        } else {
            cell = UIPropItemMgr::Instance().GetPropItem(this, grid->GetTransform(), {}, ToText(at));
            cell->FastSetClickDefault();
        }
        constexpr uint32_t kWithCount = 2;
        cell->Init(items[at], kWithCount, 0, true);
    }
    for (int32_t at = items.Count(); at < grid->Children().Count(); ++at) grid->Children()[at]->SetActive(false);
    TaskRewardGrid->Arrange();
    TaskResourceAwardLabel->SetText(resources);
    TaskRewardBgSpr->SetHeight(static_cast<int32_t>(kRewardBackgroundHeight));
}

void UIDialog::OnClickTaskBtn() {
    if (!mCurDialog) return;
    // The countdown calls this as well as the button, so doing nothing takes a reward or accepts
    // an offer.
    if (mCurDialog->DialogType == TaskReward) {
        TakeReward(true);
    } else if (mCurDialog->DialogType == TaskAccept) {
        const auto task = mCurDialog.Cast<TaskAcceptOrFinishData>();
        TaskManager::SendAccpet(task->TaskId, task->SubTaskIdx, kAccept);
        AutoTaskManager::Instance().AwaitOfferedStage();
        DoCloseDialog();
    }
}

// The dialog closes even when the bag was too full and OnAcceptReward sent nothing.
void UIDialog::TakeReward(bool thenClose) {
    OnAcceptReward();
    if (thenClose) DoCloseDialog();
}

void UIDialog::OnAcceptReward() {
    const auto task = mCurDialog.As<TaskAcceptOrFinishData>();
    if (!task) return;
    // With three items and two free places nothing is sent: the player gets a message, and a
    // running automatic task is stopped.
    if (PlayerItem::GetRoom(ITEM_ROOM::MAINBAG)->CountFree() < mRewardCount) {
        UIManager::PushScreenTip(StringsMgr::Get("IBShop_Error_Msg4"));
        if (AutoTaskManager& autoPlay = AutoTaskManager::Instance(); autoPlay.autoTask) autoPlay.StopTask(true);
        return;
    }
    // A TaskId of 0 marks a reward that belongs to no task and has a request of its own.
    if (task->TaskId != 0)
        TaskManager::SendAward(task->TaskId, task->SubTaskIdx, kTakeAward);
    else
        TaskManager::SendGeneralAward(kTakeAward);
}

void UIDialog::OnIgnoreReward() {
    const auto task = mCurDialog.As<TaskAcceptOrFinishData>();
    if (task && task->TaskId != 0) TaskManager::SendAward(task->TaskId, task->SubTaskIdx, kGiveUpAward);
}

// ---- An NPC's words, and the answers

void UIDialog::ShowOptionsDialog() {
    mNextAutoClickTime = Time::Now() + CountDownTime;
    const auto dialog = mCurDialog.Cast<DialogContentData>();
    const List<std::string>& texts = dialog->Texts;
    // The first text is what the NPC says and the rest are answers, so fewer than two texts means
    // that there is nothing to choose.
    if (texts.Count() < 2) {
        // Empties mCurDialog for a moment, so that SwitchSections hides all the sections, and puts
        // it back at once, because the countdown and the close need it.
        const Ref<DialogData> shown = std::exchange(mCurDialog, nullptr);
        SwitchSections();
        mCurDialog = shown;
        if (!texts.IsEmpty()) ContentLabel->SetText(texts[0]);
        return;
    }
    ContentLabel->SetText(texts[0]);
    SwitchSections();
    // Hides the last question's buttons before this one's are added.
    DialogBtnGrid->ShowChildren(false);
    const int32_t options = texts.Count() - 1;
    for (int32_t at = 0; at < options; ++at) AddOptionButton(at, texts[at + 1]);
    const Ref<Transform>& grid = DialogBtnGrid->GetTransform();
    // One less than the rows in view, since the first row is already in kOptionsGridTop. With six
    // answers, DisplayBtnNum at 4 and cells 60 high, the grid goes to 3 * 60 + 45 = 225; a single
    // answer leaves it at 45.
    const float shownRows = static_cast<float>(std::min(DisplayBtnNum, options) - 1);
    Vector3 place = grid->LocalPosition();
    place.y = static_cast<float>(std::abs(ToInt(shownRows * DialogBtnGrid->cellHeight))) + kOptionsGridTop;
    grid->SetLocalPosition(place);
    DialogBtnGrid->Arrange();

    if (const Ref<Npc> npc = NpcManager::Instance().GetNpc(dialog->npcId)) {
        ShowSpeaker(npc);
        if (const Ref<NpcTemplate> npcTemplate = TemplateOf(npc->tempID))
            AudioManager::Instance().Play(npcTemplate->talkAudioId, kPlainSound);
    }
}

// Makes one answer button and takes a task tag out of its text. If the tag names the task that
// automatic play is on, and that is not a main task, this answer is the one given when the time
// runs out.
void UIDialog::AddOptionButton(int32_t index, std::string text) {
    // Counted from 1, because 0 in mAutoSelectDialogBtnIndex means that no answer was chosen.
    const int32_t number = index + 1;
    if (const std::optional<Tag> task = FindTag(text, TaskTag())) {
        using TASK_TYPE = TaskManager::TASK_TYPE;
        const bool isMain = task->number && TaskManager::Instance().GetTaskType(*task->number) == TASK_TYPE::emMain;
        if (task->number && !isMain && *task->number == AutoTaskManager::Instance().GetAutoTaskInfo().taskID)
            mAutoSelectDialogBtnIndex = number;
        // Only the tag goes; the words around it stay.
        text.erase(text.find(task->text), task->text.size());
    }
    const Ref<SceneObject> button =
        DialogBtnGrid->AddChildFromTemplate(DialogBtn->Owner(), Format("dialogBtn_{0}", number));
    button->GetComponentInChildren<WidgetLabel>()->SetText(text);
}

void UIDialog::OnDialogBtnClick(const Ref<SceneObject>& btn) {
    // The button's name carries its number: "dialogBtn_3" gives "3", which AnswerOption sends as
    // 2. A name without a number closes the dialog with no answer.
    const List<std::string> parts = Text::Split(btn->Name(), '_');
    if (parts.Count() > 1)
        if (const std::optional<int32_t> number = TryParse<int32_t>(parts[1])) AnswerOption(*number);
    DoCloseDialog();
}

void UIDialog::AnswerOption(int32_t number) {
    Log::Info("OnClickOptions : {0}", number - 1);
    // Back to counting from 0, the way AddOptionButton received the index.
    Player::me()->AnswerQuestion(number - 1);
}

// ---- Plots

void UIDialog::ShowPlot() {
    SwitchSections();
    // While a line is still being typed, going on only completes it; the next line needs another
    // call. A click on close and the end of the countdown both come through here.
    if (const auto typing = ContentLabel->GetComponent<TypeWriterEffectEx>(); typing && typing->Enabled())
        return typing->FinishTypewriter();
    ShowNextPlotLine();
}

void UIDialog::ShowNextPlotLine() {
    TaskPlotManager& plots = TaskPlotManager::Instance();
    // After the last line the window closes first, which may already bring up a waiting dialog,
    // and then the plot and the player's talk are ended.
    if (plots.mCurPlotdatas.IsEmpty()) {
        DoCloseDialog();
        plots.EndDialog();
        Player::me()->EndTalk();
        return;
    }
    // A copy, because RemoveOneElement takes the line out of the list while its sound is still
    // needed below.
    const TaskPlotData line = plots.mCurPlotdatas.First();
    ContentLabel->SetText("");
    Ref<TypeWriterEffectEx> typing = ContentLabel->GetComponent<TypeWriterEffectEx>();
    // A typewriter that is no longer enabled is not used again; a new one is added for this line.
    if (!typing || !typing->Enabled()) typing = ContentLabel->Owner()->AddComponent<TypeWriterEffectEx>();
    // The colour tags mark the name in green and end the colour after it.
    const std::string playerName = Format("[00ff00]{0}[-]", Player::me()->GetPlayerName());
    typing->SetText(Text::Replace(line.sTalkContent, "<playername>", playerName));
    ShowSpeaker(line.npcTemplateId);
    plots.RemoveOneElement();
    TaskPlotDesLabel->SetText("");
    // Set before the sound starts, as OnGetDialogAudioLength adjusts this very value.
    mNextAutoClickTime = Time::Now() + CountDownTime;
    AudioManager::Instance().Play(line.audioId, kPlainSound);
}

// ---- Who speaks

void UIDialog::ShowSpeaker(int32_t templateId) {
    // A negative id stands for the player himself, and must be caught before the cast to an
    // unsigned number.
    if (templateId < 0) return ShowSpeaker(Player::me()->npc);
    const Ref<NpcTemplate> npcTemplate = TemplateOf(static_cast<uint32_t>(templateId));
    NameLabel->SetText(npcTemplate ? npcTemplate->szName : "");
    ShowSecondName(npcTemplate);
    if (NpcModel) NpcModel->LookAtNpc(templateId);
}

void UIDialog::ShowSpeaker(const Ref<Npc>& npc) {
    // Leaves the previous speaker's name and model in place.
    if (!npc) return Log::Error("Npc is null");
    NameLabel->SetText(npc->name);
    ShowSecondName(TemplateOf(npc->tempID));
    if (NpcModel) NpcModel->LookAtNpc(npc);
}

void UIDialog::ShowSecondName(const Ref<NpcTemplate>& npcTemplate) {
    const bool has = npcTemplate && !npcTemplate->szSecondName.empty();
    // The label's whole object is switched, so a speaker without a second name leaves no old one
    // behind.
    SecondNameLabel->Owner()->SetActive(has);
    if (has) SecondNameLabel->SetText(npcTemplate->szSecondName);
}

// ---- Going on by itself

void UIDialog::OnFixedStep() {
    // Nothing counts down while the window slides out, as mCurDialog is already empty then.
    if (mCurDialog) UpdateCountDown();
}

void UIDialog::UpdateCountDown() {
    // Rounded up, so 2.3 seconds show as 3 and the window goes on only when the time has fully
    // passed.
    const int32_t left = CeilToInt(mNextAutoClickTime - Time::Now());
    const eDialogType type = mCurDialog->DialogType;
    if (type == TaskAccept) TaskRewardDesLabel->SetText(StringsMgr::Get("C_STR_TaskAccpetTime", left));
    if (type == TaskReward) TaskRewardDesLabel->SetText(StringsMgr::Get("C_STR_TaskRewardTime", left));
    if (type == TaskPlot) TaskPlotDesLabel->SetText(StringsMgr::Get("C_STR_TaskPlotTime", left));
    if (left > 0) return;
    // Time running out counts as consent: an offer is accepted here, whereas closing it by hand
    // declines it.
    switch (type) {
        case TaskAccept:
        case TaskReward: return OnClickTaskBtn();
        case Dialog:
            // Taking the number out also clears it, so it is sent once. With none chosen, the
            // question closes unanswered.
            if (const int32_t chosen = std::exchange(mAutoSelectDialogBtnIndex, 0)) AnswerOption(chosen);
            return OnClickClose();
        default: return OnClickClose();
    }
}

void UIDialog::OnGetDialogAudioLength(float length) {
    // Swaps the usual waiting time for the sound's length: shown at 100 with a countdown of 10,
    // the dialog would go on at 110, but a sound of 4 seconds makes that 104.
    mNextAutoClickTime = mNextAutoClickTime - CountDownTime + length;
}

void UIDialog::OnClickClose() {
    if (!mCurDialog) return;
    switch (mCurDialog->DialogType) {
        case TaskAccept: {
            const auto task = mCurDialog.Cast<TaskAcceptOrFinishData>();
            TaskManager::SendAccpet(task->TaskId, task->SubTaskIdx, kDecline);
            return DoCloseDialog();
        }
        // Closing a plot does not skip it; it completes the line or brings the next one.
        case TaskPlot: return ShowPlot();
        // Closing a reward still takes it.
        case TaskReward: return TakeReward(true);
        case Dialog: return DoCloseDialog();
        default: return;
    }
}

// ---- Sliding

void UIDialog::PlayAnim(bool slideIn) {
    const bool isOptions = mCurDialog && mCurDialog->DialogType == Dialog;
    // Zero is the place of the fully shown window; the way out replaces it with kHiddenY.
    Vector3 target;
    if (slideIn) {
        if (!Owner()->Active()) Owner()->SetActive(true);
        Messenger<bool>::Broadcast(Key::Key_HideChatLink, true);
        Messenger<bool>::Broadcast(Key::Key_DisplayDialogUI, true);
        // Stays false until TweenOver has seen the window go out completely, so a dialog that
        // catches it halfway does not raise it or hide the main window's corner again.
        if (std::exchange(mIsFirstPlay, false)) {
            StandOverOpenWindows();
            Messenger<bool>::Broadcast(Key::Key_HideMainRightBottom, true);
        }
        UseHighModelTex(true, true);
        // The answers stay hidden during the slide, until ShowAnswers brings them back at its end.
        if (isOptions) DialogAnchorObj->SetActive(false);
    } else {
        target = {0, kHiddenY, 0};
        if (mCurDialog) {
            UseHighModelTex(false, true);
            if (isOptions) DialogAnchorObj->SetActive(false);
        }
    }
    // Starts from wherever the window is now, so that turning round in mid-slide does not make it
    // jump.
    const Vector3 from = AnimTween->GetTransform()->LocalPosition();
    AnimTween->from = from;
    AnimTween->to = target;
    // Keeps the speed the same over part of the way: with kHiddenY at -400, a window at -200 needs
    // half of kSlideSeconds. kHiddenY must be negative for this to come out positive.
    AnimTween->duration = std::abs(target.y - from.y) / -kHiddenY * kSlideSeconds;
    AnimTween->Restart();
}

// Its own order lies beneath the player's windows, so that one that he opens while someone speaks shows over the
// words; a talk begun from a window, such as the world map's list of people, shows over that window.
void UIDialog::StandOverOpenWindows() {
    UIManager& windows = UIManager::Instance();
    // Looks only at windows that closing everything may destroy. When none is shown, this window
    // stands at 1.
    const std::optional<int32_t> highest =
        windows.HighestShown([](const UIInfo& info) { return info.DetailInfo->CanDestroyByCloseAll; });
    windows.StandAt(mInfo, highest.value_or(0) + 1);
}

void UIDialog::TweenOver() {
    // Both slides end here: a current dialog means that the window has come in, and none means
    // that it has gone out.
    if (mCurDialog) return ShowAnswers();
    Owner()->SetActive(false);
    Messenger<bool>::Broadcast(Key::Key_HideMainRightBottom, false);
    Messenger<bool>::Broadcast(Key::Key_DisplayDialogUI, false);
    mIsFirstPlay = true;
}

void UIDialog::ShowAnswers() {
    // TweenOver and ShowDialog call this for the other types too, which have no answers to show.
    if (mCurDialog->DialogType != Dialog) return;
    DialogAnchorObj->SetActive(true);
    // Laid out once the anchor is active and before the view is reset, so that the list starts
    // from its beginning with the buttons in place.
    DialogBtnGrid->Arrange();
    DialogBtnView->ResetPosition();
}

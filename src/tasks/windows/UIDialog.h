#pragma once

#include "base/Queue.h"
#include "core/Messenger.h"
#include "ui/UIBase.h"

class DialogData;
class Npc;
class NpcModelDisplayOnUI;
struct NpcTemplate;
class ScrollView;
class TweenPosition;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;
class WidgetSprite;

/// The window that slides up when someone speaks to the player: a task giver offering a task or handing out its
/// reward, the lines of a task plot, or an NPC's words with answers to choose. It shows one dialog at a time from its
/// queue, and goes on by itself when the countdown runs out.
class UIDialog final : public UIBase {
public:
    /// While its object is active; the automatic task waits meanwhile.
    static inline bool IsDialog = false;

    // The template's parts
    Ref<NpcModelDisplayOnUI> NpcModel;  // may be absent
    Ref<WidgetLabel> NameLabel;
    Ref<WidgetLabel> SecondNameLabel;
    Ref<WidgetLabel> ContentLabel;
    /// Slides the body in from below.
    Ref<TweenPosition> AnimTween;
    Ref<WidgetButton> CloseBtn;
    /// The answers, shown once the window has slid in.
    Ref<SceneObject> DialogAnchorObj;
    Ref<SceneObject> DialogBtnObj;
    Ref<ScrollView> DialogBtnView;
    Ref<WidgetGrid> DialogBtnGrid;
    /// Copied for each answer.
    Ref<WidgetButton> DialogBtn;
    Ref<SceneObject> TaskRewardObj;
    Ref<WidgetGrid> TaskRewardGrid;
    Ref<WidgetLabel> TaskResourceAwardLabel;
    Ref<WidgetSprite> TaskRewardBgSpr;
    /// The countdown of accepting and of taking the reward.
    Ref<WidgetLabel> TaskRewardDesLabel;
    Ref<SceneObject> PropRewardObj;
    Ref<SceneObject> noPropRewardObj;
    Ref<WidgetLabel> noPropRewardLabel;
    Ref<SceneObject> TaskPlotObj;
    Ref<WidgetLabel> TaskPlotDesLabel;

    /// Answers shown without scrolling.
    int32_t DisplayBtnNum = 4;
    /// Seconds before a dialog goes on by itself.
    float CountDownTime = 6;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;

    void OnNewDialog(const Ref<DialogData>& data);
    void OnGetDialogAudioLength(float length);
    /// Empties the queue and slides out.
    void ForceClose();
    void OnCutScenePlay(bool playing);

    void OnClickClose();
    void OnClickTaskBtn();
    void OnDialogBtnClick(const Ref<SceneObject>& btn);
    void OnAcceptReward();
    void OnIgnoreReward();
    /// The slide has ended.
    void TweenOver();

    const Ref<DialogData>& CurrentDialog() const { return mCurDialog; }
    int32_t QueuedDialogs() const { return mDialogQueue.Count(); }

private:
    static constexpr float kHiddenY = -350;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRewardBackgroundHeight = 142;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFixedStep() override;

    void ShowDialog();
    void SwitchSections();
    void ShowTaskDialog();
    void ShowRewards();
    void ShowOptionsDialog();
    void AddOptionButton(int32_t index, std::string text);
    void ShowPlot();
    void ShowNextPlotLine();
    void ShowSpeaker(int32_t templateId);
    void ShowSpeaker(const Ref<Npc>& npc);
    void ShowSecondName(const Ref<NpcTemplate>& npcTemplate);
    void UpdateCountDown();
    void AnswerOption(int32_t number);
    void TakeReward(bool thenClose);
    void DoCloseDialog();
    void PlayAnim(bool slideIn);
    /// Draws the window over the player's windows that are open as it slides in, and under those opened after.
    void StandOverOpenWindows();
    /// Those of a question, once nothing slides.
    void ShowAnswers();
    static void StopTaskTalk();

    Queue<Ref<DialogData>> mDialogQueue;
    Ref<DialogData> mCurDialog;
    float mNextAutoClickTime = 0;
    /// The answer, from 1, to give when the countdown ends; 0 for none.
    int32_t mAutoSelectDialogBtnIndex = 0;
    int32_t mRewardCount = 0;
    bool mIsFirstPlay = true;
    bool mIsCutScenePlay = false;
    Subscriptions mSubscriptions;
};

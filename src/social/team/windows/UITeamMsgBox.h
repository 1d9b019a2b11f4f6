#pragma once

#include "ui/notices/UINoticeAndMessage.h"

class WidgetButton;
class WidgetLabel;
struct TeamVoteInfo;

/// The small box of the notice window that puts the team's questions to the player one at a time, and refuses by
/// itself when the player does not answer in time.
class UITeamMsgBox final : public NoticeAndMessageBase {
public:
    Ref<WidgetLabel> VoteInfoLabel;
    Ref<WidgetButton> AgreeBtn;
    Ref<WidgetButton> RefuseBtn;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override;
    void ClearData() override { Close(); }

    void RefreshTeamVoteInfo();
    void AgreeClick() { DoEvent(true); }
    void RefuseClick() { DoEvent(false); }
    /// Answers the question on display, and shows the next.
    void DoEvent(bool isOk);
    void Clear();
    void Close();

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void Show(const Ref<TeamVoteInfo>& info);

    Ref<TeamVoteInfo> mCurVoteInfo;
};

#pragma once

#include <array>

#include "tools/replay/ReplayTool.h"
#include "ui/UIBase.h"

class ReplayPlayer;
class ScrollView;
class UIGeneralItem;
class WidgetGrid;
class WidgetLabel;

/// The replay window: imports a recording, plays and pauses it at a chosen speed, jumps to its time points, and
/// switches the local log of window operations. R hides and shows it.
class UIReplay final : public UIBase {
public:
    static constexpr std::array<float, 5> speedArr{0.5f, 1, 2, 5, 10};
    /// Where the time points' list stands when it is shown and when it is hidden, and how long it takes to move.
    static constexpr float kListShownY = -320;
    static constexpr float kListHiddenY = -640;
    static constexpr float kListSeconds = 1;
    static constexpr const char* kNoRecording = "請先導入錄影檔";
    static constexpr const char* kPaused = "暫停";

    /// The check mark of the local log's switch.
    Ref<SceneObject> checkRecoding;
    /// The playback controls, shown once a recording is imported.
    Ref<SceneObject> PlayObj;
    /// The import controls.
    Ref<SceneObject> BtnObj;
    Ref<SceneObject> RootObj;
    Ref<ScrollView> svTimePoint;
    Ref<WidgetGrid> gridTimePoint;
    Ref<UIGeneralItem> TimePointItem;
    Ref<WidgetLabel> lbState;
    Ref<WidgetLabel> lbTime;
    List<Ref<SceneObject>> btns;

    bool bTimePointShow = false;
    Ref<ReplayPlayer> rePlayer;
    int32_t curSpeedIndex = 1;

    void OnClickEvent(const Ref<SceneObject>& button) override;
    void ImportPackage();
    void SetRecoding();
    void SetPlay();
    void SetSpeed(int32_t dir);
    void SetShowTimePoint();
    void OnTimePointClick(int32_t index);
    void Init() { InitTimePoint(); }
    void InitTimePoint();
    NOT_REFLECTED void SetProgress(const RecordTimePoint& timePoint, int64_t curTime);
    static std::string GetTimeStr(int64_t seconds);
    void CloseWindow() override;

private:
    void OnCreate() override;
    void OnFrame() override;
};

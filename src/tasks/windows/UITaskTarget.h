#pragma once

#include "tasks/TaskSectionSetting.h"
#include "ui/UIBase.h"
#include "ui/UIData.h"

class UIModelDisplay;
class UIPropItem;
class UITaskTargetShow;
class WidgetGrid;
class WidgetLabel;
class WidgetSprite;
class WidgetTexture;

/// What the chapter window opens on: a chapter, and the target in it to show.
class REFLECTED UITaskTargetData final : public UIData {
public:
    int32_t mCurSectionID = 0;
    int32_t currentidx = 0;

    UITaskTargetData() = default;
    UITaskTargetData(int32_t sectionId, int32_t index) : mCurSectionID(sectionId), currentidx(index) {}
};

/// The detail of one target of a chapter: its model, icons, progress, awards, and the button that takes the award
/// and leads to the system that the target opens.
class UITaskTargetShow final : public Component {
public:
    Ref<WidgetSprite> sysiconsp;
    Ref<WidgetLabel> sysdesclbl;
    Ref<WidgetSprite> chapterconsp;
    Ref<WidgetLabel> chapterdesclbl;
    Ref<WidgetLabel> chapterprocesstxt;
    Ref<WidgetLabel> chapterprocesslbl;
    Ref<WidgetLabel> chapterrewardtxt;
    /// Filled to the progress.
    Ref<WidgetSprite> ExpBar;
    Ref<SceneObject> btntaskTargetGet;
    Ref<WidgetLabel> taskTargettxt;
    /// The award cells, each with a `UIPropItem`.
    List<Ref<SceneObject>> itemlist;
    int32_t mCurSectionID = 0;
    Ref<TaskSectionSetting::TaskDesc> mCurTaskDesc;
    int32_t mcurrentidx = 0;
    Ref<UIModelDisplay> modelDisplay;
    List<Ref<SceneObject>> glist;
    Ref<WidgetTexture> modelTex;

    void Show(int32_t sectionId, const Ref<TaskSectionSetting::TaskDesc>& row, int32_t index);
    void ShowModel(const std::string& abName, const std::string& resName);
    void OnClickEvent(const Ref<SceneObject>& obj);
    void ProcessBtnGet();

private:
    void OnCreate() override;
};

/// The chapter window: the targets of one chapter of the main story, the passed ones lit and the focused one
/// described, with the detail of a target beside. It redraws when the chapters' task values change.
class UITaskTarget final : public UIBase {
public:
    static constexpr const char* kWindow = "UITaskTarget";
    static constexpr int32_t kSectionGroup = 4416;

    List<Ref<WidgetSprite>> mRoke;
    /// One picture for each target of the chapter.
    List<Ref<WidgetTexture>> mTexture;
    /// One line for each target.
    List<Ref<WidgetLabel>> mSectionInfo;
    Ref<WidgetGrid> mItemGrid;
    List<Ref<UIPropItem>> mUIPropItems;
    /// The help panel.
    Ref<SceneObject> mShowTips;
    Ref<WidgetLabel> mTips1;
    Ref<WidgetLabel> mTips2;
    Ref<SceneObject> goRcvTemplate;
    List<Ref<SceneObject>> goRcvMarkList;
    int32_t mCurSectionID = 0;
    /// The overview of the chapter's targets.
    Ref<SceneObject> mAllTaskObj;
    Ref<UITaskTargetShow> mUITaskTargetShow;
    /// The focused target; -1 until a redraw finds one.
    int32_t currentidx = -1;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;
    void Init();
    void UpdateView();
    void OnTaskVlueChange(int32_t group, int32_t task, int32_t value);

private:
    void OnCreate() override;
    void OnDispose() override;
    /// Shows the detail of a target of the chapter; a chapter or target that is not there closes the window.
    void ShowTarget(int32_t index);
};

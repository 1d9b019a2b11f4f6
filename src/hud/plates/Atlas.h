#pragma once

#include "core/ScenePool.h"
#include "hud/plates/HeadInfoDefine.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

namespace HeadInfo {

/// One atlas, as the window's template describes it.
struct REFLECTED AtlasInfo {
    eAtlasType AtlasType = eAtlasType::Font;
    Ref<::Panel> Panel;
    /// What is cloned.
    Ref<::Widget> Widget;
    /// The most widgets that it ever has.
    int32_t InitNum = 0;
    /// Makes its first batch at once, and is never cleared.
    bool IsResident = false;
    bool IsUseForPlayerSelf = false;
    /// The sizes of the first and of each later batch; 1 at least.
    int32_t FirstCreateNum = 1;
    int32_t DeltaCreateNum = 1;
};

/// The kinds that the atlases of one type serve.
struct REFLECTED AtlasBindHeadInfoType {
    eAtlasType AtlasType = eAtlasType::Font;
    List<eHeadInfoType> BindInfoTypes;
};

/// A pool of like widgets under one panel, which therefore draw together. Idle ones wait off the screen.
class Atlas final : public Object {
public:
    static constexpr Vector3 IdlePosition{10000, 0, 0};

    void Init(const AtlasInfo& atlasInfo);
    void CreateWidgets();
    /// Those that may yet be made count too.
    bool HasIdleWidget(int32_t count) const { return mIdlePool.Count() + mInfo.InitNum - mWidgetCreatedIndex >= count; }
    /// Empty when all are lent.
    Ref<Widget> GetWidget();
    void ReturnWidget(const Ref<Widget>& widget);
    /// Destroys the idle widgets and starts over.
    void Clear();

    const AtlasInfo& Info() const { return mInfo; }
    /// When the last lent widget came back; 0 while one is lent, and before any was.
    float AtlasIdleTime() const { return mAtlasIdleTime; }

private:
    Ref<Widget> CreateWidget() const;
    void ResetLook(const Ref<Widget>& widget) const;

    ScenePool<Widget> mIdlePool;
    int32_t mWidgetCreatedIndex = 0;
    AtlasInfo mInfo;
    float mAtlasIdleTime = 0;
    Ref<Transform> mPanelTransform;
};

}  // namespace HeadInfo

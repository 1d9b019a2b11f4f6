#pragma once

#include "assets/InstancePool.h"
#include "hud/plates/WidgetInfo.h"

class UISceneChatBubbleItem;

// The overhead widgets that carry something else: an effect, a chat bubble, or whatever the scripts draw.
namespace HeadInfo {

/// A widget with at most one pooled effect beneath it.
class EffectWidget : public WidgetInfo {
public:
    void ClearAllData() override;

protected:
    /// The effect that it holds already stays; an empty bundle name means none.
    void LoadEffect(const std::string& abName, const std::string& resName);
    void ReleaseEffect();
    /// Beneath the widget, at its origin.
    void Adopt(SceneObject& effect) const;
    virtual void OnEffectLoaded(const Ref<InstanceHolder>& holder) = 0;

private:
    Ref<InstanceHolder> mEffect;
};

/// A title that is a picture.
class HudTitleImgWidget final : public EffectWidget {
public:
    void UpdateWidgetState() override;
    void SetHudTitleImg(const std::string& icon, const std::string& effect);

private:
    void OnEffectLoaded(const Ref<InstanceHolder>& holder) override;
};

/// The badge of an office in a camp.
class CampPositionWidget final : public EffectWidget {
public:
    int32_t Height() const override { return WidgetInfo::Height() + kGap; }
    void UpdateWidgetState() override;
    void SetCampPosition(const std::string& icon, const std::string& effect, float scale);
    void ClearAllData() override;

private:
    void OnEffectLoaded(const Ref<InstanceHolder>& holder) override;
    void ReleaseIcon() const;

    float mCampPositionWidgetScale = 1;
};

/// Invisible itself, it holds the task mark and the state effects in a row.
class SpecialWidget final : public EffectWidget {
public:
    int32_t Height() const override;
    void UpdateWidgetState() override;
    /// A scene object joins the row.
    void UpdateWidgetValue(const Any& obj) override;
    void CheckTask(uint32_t tempId);
    void ClearAllData() override;

private:
    void OnEffectLoaded(const Ref<InstanceHolder>& holder) override;
};

/// Holds a chat bubble, and leaves its item a while after the last line.
class ChatWidget final : public WidgetInfo {
public:
    static inline float ChatWidgetDisplayTime = 5;

    int32_t Height() const override { return kFlat; }
    void Init(const Ref<HeadItem>& headItem, eHeadInfoType infoType, const List<Ref<Widget>>& widgets) override;
    void UpdateWidgetState() override {}
    /// Shows a text, or without one the last chat record.
    void UpdateWidgetValue(const Any& obj) override;
    void SetChatContent(const std::string& text, int32_t bubbleId);
    void UpdatePos(float posX, float posY) override;
    void ClearAllData() override;

private:
    Ref<UISceneChatBubbleItem> GetBubbleSceneItem(int32_t bubbleId);
    void ReleaseBubble();

    Ref<UISceneChatBubbleItem> mChatBubbleItem;
    float mChatWidgetDisplayTime = 0;
    bool mIsInit = false;
};

/// A kind that the script table "HeadInfoWidget" draws.
class LuaWidget final : public WidgetInfo {
public:
    int32_t Height() const override;
    int32_t Width() const override;
    void UpdateWidgetState() override;
    void UpdateWidgetValue(const Any& obj) override;
    void ClearAllData() override;

private:
    int32_t mWidgetId = 0;
};

}  // namespace HeadInfo

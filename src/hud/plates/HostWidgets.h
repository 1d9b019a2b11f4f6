#pragma once

#include "assets/InstancePool.h"
#include "hud/plates/WidgetInfo.h"

class UISceneChatBubbleItem;

// The overhead widgets that carry something else: an effect, a chat bubble, or whatever the scripts draw.
namespace HeadInfo {

/// Holds at most one pooled effect.
class EffectSlot {
public:
    /// The effect that it holds already stays; an empty bundle name means none.
    void Load(const std::string& abName, const std::string& resName, const InstanceCallback& onLoaded);
    void Release();

private:
    Ref<InstanceHolder> mHolder;
};

/// A title that is a picture.
class HudTitleImgWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
    void SetHudTitleImg(const std::string& icon, const std::string& effect);
    void ClearAllData() override;

private:
    void OnHudTitleLoaded(const Ref<InstanceHolder>& holder);
    void ReleaseHudTitleEffect() { mHudTitleEffect.Release(); }

    EffectSlot mHudTitleEffect;
};

/// The badge of an office in a camp.
class CampPositionWidget final : public WidgetInfo {
public:
    int32_t Height() const override { return WidgetInfo::Height() + kGap; }
    void UpdateWidgetState() override;
    void SetCampPosition(const std::string& icon, const std::string& effect, float scale);
    void ClearAllData() override;

private:
    void OnCampPositionLoaded(const Ref<InstanceHolder>& holder);
    void ReleaseIcon() const;

    float mCampPositionWidgetScale = 1;
    EffectSlot mCampPositionEffect;
};

/// Invisible itself, it holds the task mark and the state effects in a row.
class SpecialWidget final : public WidgetInfo {
public:
    int32_t Height() const override;
    void UpdateWidgetState() override;
    /// A scene object joins the row.
    void UpdateWidgetValue(const Any& obj) override;
    void CheckTask(uint32_t tempId);
    void ClearAllData() override;

private:
    void LoadTaskEffect(const std::string& abName, const std::string& resName);
    void OnTaskEffectLoad(const Ref<InstanceHolder>& holder);
    /// Stands the task mark and the state effects side by side, centred.
    void LayOutRow() const;

    EffectSlot mTaskEffectHolder;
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
    Ref<UISceneChatBubbleItem> GetBubbleSceneItem(const Ref<Widget>& widget, int32_t bubbleId);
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

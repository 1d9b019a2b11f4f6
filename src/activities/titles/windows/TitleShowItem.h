#pragma once

#include "activities/titles/TitleSetting.h"
#include "engine/scene/Component.h"

class InstanceHolder;
class Panel;
class UITextureContext;
class Widget;
class WidgetLabel;
class WidgetSprite;
class WidgetTexture;

/// Draws one title inside a window, as text or as a picture with its effect. It makes the parts that it lacks.
class TitleShowItem final : public Component {
public:
    /// Of the text or picture; ornaments and glow lie one below.
    int32_t showDepth = 100;
    /// Clips the effect to the parent's panel.
    bool needClipEffect = false;
    /// Empty for the interface's layer.
    std::string layerName = "UI";
    Ref<WidgetSprite> titleLeftSide, titleRightSide, titleBgSide;
    Ref<WidgetLabel> titleName;
    Ref<WidgetTexture> titleIcon;
    Ref<InstanceHolder> titleEffectHolder;
    Ref<SceneObject> titleEffectObj;

    /// False, leaving what is shown, when there is neither a text nor a picture.
    bool SetHudTitle(const Ref<TitleSetting::TitleLevelAttr>& hudTitleData);
    void ReleaseTitleEffect();
    void ReleaseTitleTex();
    /// Gives the item a panel of its own, above the parent's.
    void CreatePanel();
    void SetSide(const Ref<TitleSetting::TitleLevelAttr>& titleAttr, const Ref<Widget>& titleCenter);
    /// An empty path releases the effect.
    void LoadTitleEffect(const std::string& effectAbName);

private:
    void OnCreate() override;
    void OnDispose() override;

    void ShowText(const Ref<TitleSetting::TitleLevelAttr>& title);
    void ShowPicture(const Ref<TitleSetting::TitleLevelAttr>& title);
    void OnTitleEffectLoaded(const Ref<InstanceHolder>& holder);
    void InitItemComponent(Ref<WidgetLabel>& titleCenter);
    void InitItemComponent(Ref<WidgetTexture>& titleCenter);
    void InitSideComponent();
    template <class T>
    Ref<T> GetTargetComponent(const std::string& name, int32_t depth);
    template <class T>
    Ref<T> TryGetChildComponent(std::string_view name) const;

    Ref<Panel> selfPanel;
    Ref<UITextureContext> textCont;
};

#pragma once

#include "base/Math.h"
#include "ui/UIBase.h"
#include "ui/UIData.h"

class AssetHolder;
class LuaTable;
class Texture;
class WidgetTexture;

/// Which picture the erase game shows.
class REFLECTED UIMoreFunData final : public UIData {
public:
    int32_t id = 0;

    UIMoreFunData() = default;
    explicit UIMoreFunData(int32_t configId) : id(configId) {}
};

/// The erase-the-picture game: the player rubs a cover off a hidden picture, which is then revealed with an effect;
/// the window may close itself a while later. What it shows comes from the scripts' configuration of its id.
class UIMoreFun final : public UIBase {
public:
    /// Its texture's alpha is the brush.
    Ref<WidgetTexture> mMask;
    /// The cover.
    Ref<WidgetTexture> erase;
    /// The hidden picture.
    Ref<WidgetTexture> texture;
    /// Hidden at the first stroke.
    Ref<SceneObject> guide;
    /// Shown once both pictures are there.
    Ref<SceneObject> textureRoot;
    /// Shown when the picture is revealed; the effect plays under it.
    Ref<SceneObject> finishRoot;
    Ref<SceneObject> ClickToContinue;
    Ref<SceneObject> effect_;
    /// The cover as it is being rubbed.
    Ref<Texture> mChange;
    Ref<Texture> mMask2D;
    /// Screen pixels of the cover's lower left corner.
    Vector2 offset;
    /// Pixels of the cover that are not clear.
    int32_t total = 0;
    /// Pixels rubbed from nearly opaque.
    int32_t curColor = 0;
    int32_t nCount = 0;
    bool isInit_ = false;
    bool mCurrPressed = false;
    bool mIsFinished = false;
    Ref<AssetHolder> mTexHolder;
    Ref<AssetHolder> mEraseHolder;
    Ref<AssetHolder> mEffectHolder;
    Ref<LuaTable> mConfigTable;
    /// Seconds until the window closes itself; it does not count at 0 or below.
    float mAutoCloseTime = 0;

    /// The function id of the task targets that opening the game completes.
    static constexpr int32_t kTargetFunction = 7;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;
    void OnPress(bool isPressed);
    void OnDrag(Vector2 delta);
    void OnContinue();
    bool IsReady() const;
    /// Rubs the brush off the cover, centred on a pixel.
    void Erase(int32_t x, int32_t y);

private:
    void OnFixedStep() override;
    void OnLoaded(Ref<AssetHolder> holder);
    void OnEffectLoaded(Ref<AssetHolder> holder);
    void Prepare();
    void Finish();
    void Reveal();
    std::string ConfigText(std::string_view key) const;
    bool ConfigFlag(std::string_view key) const;
};

/// Passes the presses and drags on the cover to its game.
class UIMoreFunCover final : public Component {
public:
    Ref<UIMoreFun> game;

    void OnPress(bool pressed) { game->OnPress(pressed); }
    void OnDrag(Vector2 delta) { game->OnDrag(delta); }

private:
    void OnCreate() override;
};

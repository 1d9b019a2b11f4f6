#pragma once

#include "base/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

class UIMF;
class UIMFMoveEffect;
class WidgetTexture;

/// A picture over a task window's content that the player rubs away with a finger. Once more than one pixel in a
/// hundred has been rubbed from nearly opaque, the cover goes, the window may be closed and its effect plays.
class UIMFPress final : public Component {
public:
    /// Set in the window's template. Only the texture of `mMask` is used: its red channel is the brush's strength.
    Ref<WidgetTexture> mMask;
    Ref<WidgetTexture> mUp;
    Ref<UIMF> myMF;
    /// A hint shown over the cover until the first rub.
    Ref<SceneObject> guide;
    Ref<UIMFMoveEffect> meffect;

    bool mCurrPressed = false;
    /// The working copy of the cover, which `mUp` shows.
    Ref<Texture> mChange;
    Ref<Texture> mMask2D;
    /// Screen pixels of the cover's lower left corner.
    Vector2 offset;
    int32_t totle = 0;
    int32_t curColor = 0;
    int32_t nCount = 0;

    void OnPress(bool isPressed);
    void OnDrag(Vector2 delta);
    /// Stamps the brush centred on a pixel of the cover.
    void Rub(int32_t x, int32_t y);

private:
    void OnStart() override;
    void PlayEffect();

    int32_t mCoverWidth = 0;
    int32_t mCoverHeight = 0;
    /// The rubbed area, reused from stroke to stroke.
    std::vector<Pixel> mStamp;
};

/*
 * Draws the shape of the guide's hole into a temporary render texture and keeps it aligned with
 * the circle on the overlay. Init takes the overlay's widgets and must come before
 * SetEnable(true), which takes the texture and connects it to the mask camera and the dark layer.
 * While enabled, UpdateUI copies the circle's place, size and anchors each late frame.
 * SetEnable(false) gives the texture back, and Deinit does so before it forgets the widgets.
 */
#include "tasks/guide/windows/UIGuideMask.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/WidgetTexture.h"
#include "widgets/tween/WidgetTweens.h"

// The overlay hands its widgets over as soon as it opens, and then hides: the mask is ready before its first step.
void UIGuideMask::OnCreate() {
    instance = this;
    if (!uiCamera) uiCamera = UIManager::Instance().UICamera;
    mAnimation = mask ? mask->GetComponent<TweenScale>() : nullptr;
    SetEnabled(false);
    if (mask) mask->SetMainTexture(New<Texture>(kBlankSide, kBlankSide));
}

void UIGuideMask::Init(const Ref<Widget>& anchorTarget, const Ref<Widget>& circle,
                       const Ref<WidgetTexture>& maskTexture) {
    // The mask camera takes the size and position of the UI camera, so a shape lands at the same
    // spot in the texture as on the screen.
    maskCamera->SetEnabled(true);
    maskCamera->orthographicSize = uiCamera->orthographicSize;
    maskCamera->GetTransform()->SetPosition(uiCamera->GetTransform()->Position());
    mTargetAnchor = anchorTarget;
    mCircleWidget = circle;
    mDisplayMaskTex = maskTexture;
}

void UIGuideMask::Deinit() {
    // Must come before the fields are cleared: it needs mDisplayMaskTex to detach and hide the
    // texture.
    SetEnable(false);
    mTargetAnchor = nullptr;
    mCircleWidget = nullptr;
    mDisplayMaskTex = nullptr;
}

void UIGuideMask::SetEnable(bool enable) {
    SetEnabled(enable);
    if (maskCamera) maskCamera->SetEnabled(enable);
    if (!enable) {
        if (mDisplayMaskTex) mDisplayMaskTex->Owner()->SetActive(false);
        if (mRenderTexture) {
            // Camera and widget let go of the texture before it is released, so neither keeps
            // using one that may be handed out again.
            if (maskCamera) maskCamera->target = nullptr;
            if (mDisplayMaskTex) mDisplayMaskTex->SetMainTexture(nullptr);
            RenderTexture::ReleaseTemporary(mRenderTexture);
            mRenderTexture = nullptr;
        }
        if (mask) mask->Owner()->SetActive(false);
        return;
    }
    // A second call while enabled keeps the texture it has and just refreshes the hole's place.
    // With maskTexScale 0.5, a layer of 1280 by 720 gets a texture of 640 by 360.
    if (!mRenderTexture && mDisplayMaskTex) {
        mDisplayMaskTex->Owner()->SetActive(true);
        const auto scaled = [&](int32_t side) { return static_cast<int32_t>(static_cast<float>(side) * maskTexScale); };
        mRenderTexture =
            RenderTexture::TakeTemporary(scaled(mDisplayMaskTex->Width()), scaled(mDisplayMaskTex->Height()), false);
        mDisplayMaskTex->SetMainTexture(mRenderTexture);
        maskCamera->target = mRenderTexture;
        mask->Owner()->SetActive(true);
    }
    UpdateUI();
}

void UIGuideMask::UpdateUI() {
    if (!mask || !mCircleWidget || !mTargetAnchor || !anchor) return;
    // A local position can be copied as it is because the anchors below give this side the same
    // parent frame as the circle.
    mask->GetTransform()->SetLocalPosition(mCircleWidget->GetTransform()->LocalPosition());
    mask->SetSize(mCircleWidget->Width(), mCircleWidget->Height());
    // The hole's panel is seen by no camera on the screen, so the anchors name the screen that the circle is on.
    const Ref<Panel> screen = mTargetAnchor->GetPanel();
    const std::pair<EdgeAnchor*, const EdgeAnchor*> edges[] = {{&anchor->left, &mTargetAnchor->left},
                                                               {&anchor->right, &mTargetAnchor->right},
                                                               {&anchor->top, &mTargetAnchor->top},
                                                               {&anchor->bottom, &mTargetAnchor->bottom}};
    // The anchors are rewritten when a relative value differs, as after a step that moves the
    // circle from the centre (0.5) to the right edge (1). Otherwise they stay as they are.
    if (std::ranges::any_of(edges, [](const auto& edge) { return edge.first->relative != edge.second->relative; })) {
        for (const auto& [mine, theirs] : edges) {
            mine->relative = theirs->relative;
            mine->offset = 0;
            mine->target = screen ? screen->Owner() : nullptr;
        }
    }
    anchor->UpdateAnchors();
}

void UIGuideMask::OnLateFrame() { UpdateUI(); }

void UIGuideMask::SetDisplayAreaSize(int32_t width, int32_t height) {
    if (mask) mask->SetSize(width, height);
}

void UIGuideMask::BeginAnim() {
    if (mAnimation) mAnimation->Restart();
}

/*
 * Carries a window through opening and closing: drawing order, default font, main interface and
 * model texture size. `OpenWindow` and `CloseWindow` undo each other's last two steps, so an
 * override that skips the base call leaves them unbalanced. The texture requests are counted in
 * one static counter shared by the windows.
 */
#include "ui/UIBase.h"

#include "core/defines/ClientHooks.h"
#include "core/settings/PlayerSettings.h"
#include "engine/scene/Instantiate.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/text/WidgetLabel.h"

void UIBase::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    // First, so that a window with a faulty template can still close itself.
    mInfo = info;
    const int32_t startOrder = info->DetailInfo->StartOrder;
    // A root panel with its own sorting order keeps it, while the listed panels are set
    // regardless: a `StartOrder` of 100 and a `SortOrder` of 5 give 105.
    if (const Ref<Panel> own = GetComponent<Panel>(); own && !own->OwnSortingOrder()) own->SetSortingOrder(startOrder);
    for (const PanelsOnUI& entry : Panels) entry.Panel->SetSortingOrder(startOrder + entry.SortOrder);
    SetDefaultFont(GetTransform(), font);
    DoHideMainUI(true);
    UseHighModelTex(true);
}

void UIBase::Close() {
    if (mInfo) UIManager::Instance().CloseUI(ClassName());
}

void UIBase::CloseWindow() {
    DoHideMainUI(false);
    UseHighModelTex(false);
}

void UIBase::DoHideMainUI(bool hide) {
    if (HideMainUI) UIManager::Instance().HideMainUI(hide, Name());
}

void UIBase::UseHighModelTex(bool use, bool force) {
    // `HighModelTexSize` and `force` must be the same for the request and its release, or the
    // count drifts.
    if (!HighModelTexSize && !force) return;
    if (use) {
        // The first request changes the setting and the last release restores it. With two such
        // windows open, closing one lowers the count to 1 and changes nothing.
        if (highModelTexSizeCount++ == 0) PlayerSettings::Instance().SetTextureSize(0);
    } else if (highModelTexSizeCount > 0 && --highModelTexSizeCount == 0) {
        PlayerSettings::Instance().RestoreTextureSize();
    }
}

void UIBase::SetSafeAreaAnchor() {
    Hooks().setSafeAreaAnchor(SpecialScreenLeft, SpecialScreenRight, mCurScreenOrentation);
}

void UIBase::SetDefaultFont(const Ref<Transform>& ts, const Ref<WidgetFont>& font) {
    // Hidden labels are included, so parts that are shown later already have the font.
    for (const Ref<WidgetLabel>& label : ts->Owner()->GetComponentsInChildren<WidgetLabel>(Hidden::Include)) {
        if (!label->UseSelfFont) label->SetFont(font);
    }
}

Ref<SceneObject> UIBase::Instantiate(const Ref<SceneObject>& temp, const Ref<Transform>& parent,
                                     const std::string& name) {
    // The leading `::` selects the global function; without it the name would resolve to this
    // class's own `Instantiate`.
    const Ref<SceneObject> copy = ::Instantiate(temp, parent);
    copy->SetName(name);
    copy->SetActive(true);
    return copy;
}

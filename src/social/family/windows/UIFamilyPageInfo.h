#pragma once

#include "engine/scene/Component.h"

class Family;
class ScrollViewExtension;

/// The base of the tabbed pages of the family window.
class UIFamilyPageInfo : public Component {
public:
    Ref<ScrollViewExtension> scrollExtension;
    /// The own family, taken when the page is created.
    Ref<Family> family;

    /// Fills the page from the data at hand and sends the page's requests.
    virtual void OpenPage() = 0;
    /// A control of the page, by the name of its object.
    virtual void OnClickEvent(const Ref<SceneObject>& argObj) = 0;
    /// Fills the list again. A positive `rCurIndex` keeps the scroll position; otherwise the list goes back to its
    /// start.
    virtual void InitScrollContent(int32_t itemMax, int32_t rCurIndex);
    virtual void OnUpdateItem(const Ref<SceneObject>& /*arg*/, int32_t /*idx*/,
                              const Ref<ScrollViewExtension>& /*sc*/) {}

protected:
    void OnCreate() override;
    void OnActivate() override { OpenPage(); }

private:
    void FillRow(Ref<SceneObject> arg, int32_t idx, Ref<ScrollViewExtension> sc) { OnUpdateItem(arg, idx, sc); }
};

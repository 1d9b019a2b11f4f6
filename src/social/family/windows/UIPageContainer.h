#pragma once

#include "engine/scene/Component.h"

class Toggle;
class UIFamilyPageInfo;
class WidgetGrid;
enum class FamilyRights : int32_t;

/// The tabs of the family area: one page at a time, and only the titles that the own member may see.
class UIPageContainer final : public Component {
public:
    /// By tab index.
    List<Ref<UIFamilyPageInfo>> mAllPages;
    /// By tab index.
    List<Ref<SceneObject>> PageTitle;
    Ref<WidgetGrid> Grid;

    void CheckSelfRight(const Ref<SceneObject>& rTitle, FamilyRights rRight);
    /// Bound to every tab toggle, whose name is its page's index.
    void OnTabValueChange(const Ref<Toggle>& toggle);
    void UpdatePageInfo(int32_t idx);

    /// -1 while no page is shown.
    int32_t ShownIndex() const { return _mPreIndx; }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void ShowPermittedTitles();

    int32_t _mPreIndx = -1;
};

#include "tasks/guide/NewbieGuideManager.h"

#include "ui/UIBase.h"
#include "ui/UIManager.h"

Ref<Transform> NewbieGuideManager::FindObjByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const Ref<UIBase> window = UIManager::Instance().GetUIByName(std::string(path.substr(0, slash)));
    if (!window) return nullptr;
    if (slash == std::string_view::npos) return window->GetTransform();
    const Ref<SceneObject> node = window->Owner()->Find(path.substr(slash + 1));
    return node ? node->GetTransform() : nullptr;
}

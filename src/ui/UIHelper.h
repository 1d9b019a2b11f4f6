#pragma once

#include "engine/scene/Instantiate.h"

/// What windows share.
class REFLECTED UIHelper {
public:
    /// Has `parent` show exactly `totalCount` children, the missing ones being copies of `tmp`.
    template <class T>
    static List<Ref<T>> InitItem(const Ref<Transform>& parent, const Ref<T>& tmp, int32_t totalCount) {
        const Ref<SceneObject> holder = parent->Owner();
        List<Ref<T>> items;
        for (int32_t index = 0; index < std::max(totalCount, holder->Children().Count()); ++index) {
            const Ref<SceneObject> child =
                holder->Children().HasIndex(index) ? holder->Children()[index] : Instantiate(tmp->Owner(), holder);
            child->SetActive(index < totalCount);
            if (index < totalCount) items.Add(child->GetComponent<T>());
        }
        return items;
    }
};

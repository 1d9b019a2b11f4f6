/*
 * Forwards the two reflection calls to the script, where `__func__` names the function, so
 * renaming a method here changes what is called.
 */
#include "ui/IUIHelper.h"

#include "actors/AvatarMesh.h"

IUIHelper::Objects IUIHelper::AddReflection(const Ref<AvatarMesh>& avatarMesh,
                                            const List<Ref<SkinnedRenderer>>& renderers) const {
    return Call<Objects>(__func__, avatarMesh, renderers);
}

IUIHelper::Objects IUIHelper::AddWingReflection(const Ref<AvatarMesh>& avatarMesh) const {
    return Call<Objects>(__func__, avatarMesh);
}

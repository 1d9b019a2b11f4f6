#pragma once

#include "core/values/MagicAttrib.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "lua/LuaValues.h"
#include "ui/UIBase.h"

class AvatarMesh;

/// The script side of `UIHelper`.
class IUIHelper final : public LuaInterface {
public:
    using Objects = List<Ref<EngineObject>>;

    std::string GetMagicDesc(const MagicAttrib& attr) const { return Call<std::string>(__func__, attr); }
    /// These two give what they made for a model in a window.
    Objects AddReflection(const Ref<AvatarMesh>& avatarMesh, const List<Ref<SkinnedRenderer>>& renderers) const;
    Objects AddWingReflection(const Ref<AvatarMesh>& avatarMesh) const;
    Ref<LuaTable> GetStarInfo2Table(int32_t enhance) const { return Call<LuaTable>(__func__, enhance); }
    bool CheckMoneyEnough(int32_t nCurrencyType, int32_t nNeed, bool bOpenExchange,
                          const Ref<UIBase>& requestTrackUIBase) const {
        return Call<bool>(__func__, nCurrencyType, nNeed, bOpenExchange, requestTrackUIBase);
    }
};

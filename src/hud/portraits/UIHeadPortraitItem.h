#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

class Npc;

/// A player's portrait in its frame.
class UIHeadPortraitItem final : public Component {
public:
    void SetHeadPortrait(const std::string& /*playerName*/, int32_t /*faction*/, int32_t /*sex*/, bool /*online*/) {
        Unbuilt("UIHeadPortraitItem::SetHeadPortrait");
    }
    void SetHeadPortrait(const Ref<Npc>&) { Unbuilt("UIHeadPortraitItem::SetHeadPortrait"); }
    void SetHeadPortraitFromIM(const std::string& /*playerName*/, const std::string& /*imUserId*/, int32_t /*faction*/,
                               int32_t /*sex*/, int32_t /*serverId*/) {
        Unbuilt("UIHeadPortraitItem::SetHeadPortraitFromIM");
    }
    void Release() { Unbuilt("UIHeadPortraitItem::Release"); }
};

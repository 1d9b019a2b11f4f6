#pragma once

#include "engine/scene/Component.h"

class WidgetSprite;

/// Shows an icon that a template names.
class AutoSetDynSprite final : public Component {
public:
    /// By default the one on its object.
    Ref<WidgetSprite> sprite;

    const std::string& SpriteName() const { return mSpriteName; }
    /// An empty name gives the icon back.
    void SetSpriteName(std::string name);

private:
    void OnActivate() override;

    REFLECTED std::string mSpriteName;
    bool mInit = false;
};

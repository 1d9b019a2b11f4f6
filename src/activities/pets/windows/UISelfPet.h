#pragma once

#include "engine/scene/Component.h"

class Npc;
class WidgetSprite;
class WidgetLabel;
class Slider;

/// The HUD's bar of the own pet's life, which follows every change of life that the server reports.
class UISelfPet final : public Component {
public:
    Ref<WidgetSprite> PetBloodSpr;  // a filled sprite

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnNpcLifeChange(Ref<Npc> npc);
};

/// A row of the pet attribute list, which the scripts fill.
class PetAttrItem final : public Component {
public:
    Ref<WidgetLabel> labLeftTitle;
    Ref<WidgetLabel> labMiddleValue;
    Ref<WidgetLabel> labRightValue;
    Ref<Slider> mProgress;
    Ref<SceneObject> mBg;
};

#pragma once

#include "hud/plates/WidgetInfo.h"

// The overhead widgets that show a text or a sprite and nothing else.
namespace HeadInfo {

/// A life bar on its background: red for an enemy, else green.
class BloodWidget final : public WidgetInfo {
public:
    void Init(const Ref<HeadItem>& headItem, eHeadInfoType infoType, const List<Ref<Widget>>& widgets) override;
    void UpdateWidgetValue(const Any& obj) override;
    void UpdateWidgetState() override;
};

/// The badge of nobility, or else of the ability title.
class AbTitleWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

/// The name of an entity or a drop.
class NameWidget final : public WidgetInfo {
public:
    int32_t Height() const override { return WidgetInfo::Height() + kGap; }
    void UpdateWidgetState() override;
};

/// A player's family title, or the trade of anyone else.
class DescriptionWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

/// The text of the worn title.
class HudTitleWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

/// The glow behind that text.
class HudTitleBgWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

/// The title's ornament, mirrored.
class HudTitleLeftBgWidget final : public WidgetInfo {
public:
    int32_t Height() const override { return kFlat; }
    void UpdateWidgetState() override;
};

/// The title's ornament.
class HudTitleRightBgWidget final : public WidgetInfo {
public:
    int32_t Height() const override { return kFlat; }
    void UpdateWidgetState() override;
};

/// The camp's emblem.
class CampWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

/// The medal beside the name.
class MedalWidGet final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

/// The place in a sworn brotherhood.
class SwornIconWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

/// The brotherhood's title.
class SwornTitleWidget final : public WidgetInfo {
public:
    void UpdateWidgetState() override;
};

}  // namespace HeadInfo

#pragma once

#include "engine/scene/Component.h"

class UIMainGeneralItem;

/// A tag for a place's name that sizes itself to the text.
class LocationItem final : public Component {
public:
    /// `Icon` is the plate, `ExtSpr` follows the text, and the parent of `ExtObj` stays at the plate's middle.
    Ref<UIMainGeneralItem> generalItem;

    const std::string& text() const { return mText; }
    void SetText(const std::string& value);

private:
    std::string mText;
};

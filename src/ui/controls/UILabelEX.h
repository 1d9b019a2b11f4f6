#pragma once

#include "engine/scene/Component.h"

/// Replaces words in every text that the label on its object is given.
class UILabelEX final : public Component {
public:
    struct ReplaceStr {
        std::string Original;
        std::string ToStr;
    };

    bool bReplaceStr = true;
    /// Without it, a text that holds a word as written has the word's lower-case form replaced too.
    bool bMatchCase = false;
    /// Each sees the outcome of those before it.
    List<ReplaceStr> arrReplaceStr;

    std::string BeforeSetValue(std::string value) const;

private:
    void OnCreate() override;
};

#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

/// An XML reading test: logs the tags of a built-in task file, two levels deep.
class TestXml final : public Component {
public:
    static constexpr const char* kResource = "Config/Task/ClientServer/0000000000000009";

private:
    void OnStart() override;
};

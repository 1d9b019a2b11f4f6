#pragma once

#include "ui/UIData.h"

/// What the script window "UIRedPacket" is opened with: making one asks for the packet list.
class REFLECTED UIRedPacketData final : public UIData {
public:
    UIRedPacketData();
};

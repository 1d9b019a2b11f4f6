#pragma once

#include "base/List.h"
#include "ui/UIData.h"

class UplevelShowData;

/// What the window that announces unlocked systems is to show.
class REFLECTED UISystemOpentipsData final : public UIData {
public:
    int32_t showType = 0;
    std::string value;
    List<Ref<UplevelShowData>> showList;
};

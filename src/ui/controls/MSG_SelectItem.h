#pragma once

#include "base/Marks.h"
#include "base/Ref.h"

/// An entry of a list asks the list to drop it.
struct REFLECTED MSG_SelectItem final : Object {
    Ref<Object> sender;
    int32_t selectIdx = 0;
};

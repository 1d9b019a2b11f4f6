#pragma once

#include "base/Delegate.h"
#include "engine/scene/Routine.h"

class WebRequest;

/// Reads a file that ships beside the bundles, and hands it over. One that cannot be read is passed over in silence.
Routine ReadShippedFile(std::string name, Callback<Ref<WebRequest>> use);

/// The text without its line breaks, whether real or written as a backslash and an "n".
std::string WithoutLineBreaks(std::string_view text);

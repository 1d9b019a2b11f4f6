#pragma once

#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Delegate.h"
#include "base/Dictionary.h"

/// Told a table's name and its bytes, which last only for the call.
using TableHandler = Callback<std::string_view, ByteView>;

/// The files of a whole bundle, by their full paths in lower case.
using TableSet = Dictionary<std::string, Bytes>;

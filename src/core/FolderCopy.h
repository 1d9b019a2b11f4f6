#pragma once

#include <string_view>

#include "core/Utils.h"

/// Copies the folder into `destination`, under its own name. An error of the file system is thrown.
void CopyFolderInto(std::string_view source, std::string_view destination, const Utils::CopyCallback& onCopied);

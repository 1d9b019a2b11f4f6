#pragma once

#include <set>
#include <string>

#include "Clang.h"
#include "Model.h"

/// Collects what `headers` declare for the registry, and the unmarked structs and bases that those declarations use.
FolderModel Scan(CXTranslationUnit unit, const std::set<std::string>& headers, const std::string& projectRoot);

#pragma once

#include <string>

#include "base/List.h"
#include "engine/scene/Routine.h"

/// The lines of a list, whatever ends them, without the empty ones.
List<std::string> ListLines(std::string_view text);

/// Asks for a list of the resource server, past any cache, every few seconds until `accept` takes it.
/// `rejected` is logged, with the address for its "{0}", each time that it does not.
Routine FetchRemoteTable(std::string url, Delegate<bool(std::string)> accept, std::string rejected);

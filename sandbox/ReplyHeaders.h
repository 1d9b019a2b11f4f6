#pragma once

#include <string>

namespace sandbox {

/// Adds a header to the reply that is being made. Only a route of the `WebService` may call it.
void AddReplyHeader(const std::string& name, const std::string& value);

}  // namespace sandbox

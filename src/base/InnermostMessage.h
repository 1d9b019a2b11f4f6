#pragma once

#include <exception>
#include <string>

/// The message of the innermost error that this one wraps, or its own.
std::string InnermostMessage(const std::exception& error);

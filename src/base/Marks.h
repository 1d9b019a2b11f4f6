#pragma once

/// Offers a type, or a private member, to everything that works by name: templates, handlers and scripts.
/// Engine objects, and classes derived from a reflected one, need no mark.
#define REFLECTED [[clang::annotate("reflected")]]

/// Keeps a public member of a reflected type out of the registry.
#define NOT_REFLECTED [[clang::annotate("not_reflected")]]

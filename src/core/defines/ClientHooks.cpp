/*
 * Gives every caller the one shared set of hooks.
 */
#include "core/defines/ClientHooks.h"

#include "base/Immortal.h"

ClientHooks& Hooks() { return Immortal<ClientHooks>(); }

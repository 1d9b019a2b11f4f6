#pragma once

#include "base/Ref.h"

class ILuaSystemEntry;
class Subscriptions;

/// Hands the scripts' entry table the events of items, of the level's loading, of the login's end and of the
/// level-up, for as long as `subscriptions` holds them.
void ForwardToScriptEntry(Subscriptions& subscriptions, const Ref<ILuaSystemEntry>& entry);

#pragma once

/// Fills `Hooks()` with the client's answers. Each program that runs the client calls it first, before anything asks
/// a hook; calling it again fills them afresh.
void FillClientHooks();

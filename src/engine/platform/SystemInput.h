#pragma once

union SDL_Event;

/// Passes a system event on to `Input`, if it is one of keyboard, mouse, touch screen or input method.
void InjectSystemEvent(const SDL_Event& event);

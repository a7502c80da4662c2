#pragma once
// The app losing or getting back the player's attention (the window out of focus or
// minimised, the app sent to the background): one call for the backends, so the SDL window
// and headless tests do the same.
//
// Losing it pauses the engine (game clock, frame-task waits, tweens, physics), holds every
// sound through the players' focus pause reason and saves what was written but not saved.
// Getting it back resumes all of them from where they stood.
namespace eng {

class Engine;

void SetAppFocused(Engine& engine, bool focused);

}  // namespace eng

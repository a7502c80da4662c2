#pragma once
// The interface sounds, synthesized: short mono clips made once at start-up, so the game ships
// no sound files for them. Each is shaped with envelopes, a few harmonics and a touch of
// room-like decay, and normalised to the same peak.
#include <vector>

enum class EffectKind { Correct, Wrong1, Tap, Error, Wrong2, Completion, Applause };

// Mono samples in -1..1 at `sampleRate`. Deterministic: the same kind gives the same samples.
std::vector<float> SynthesizeEffect(EffectKind kind, int sampleRate);

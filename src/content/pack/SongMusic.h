#pragma once
// Shared inside the song code: a small seeded generator and the scales and chords of a plan.
#include <array>
#include <cstdint>
#include <vector>

#include "content/pack/SongSynth.h"

namespace contentpack::songs {

// splitmix64: tiny, fast, and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, n); 0 when n <= 0.
    int Below(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }
    // [lo, hi], both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // [0, 1)
    float Unit() { return float(Next() >> 40) / float(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(float p) { return Unit() < p; }
    // Index into weights, chosen in proportion to them.
    template <size_t N>
    int Weighted(const std::array<int, N>& w) {
        int total = 0;
        for (int x : w) total += x;
        int r = Below(total);
        for (size_t i = 0; i < N; ++i) {
            if (r < w[i]) return int(i);
            r -= w[i];
        }
        return int(N) - 1;
    }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(Below(int(i)))]);
    }

private:
    uint64_t state_;
};

inline uint64_t MixSeed(uint64_t a, uint64_t b) {
    Rng r(a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull));
    r.Next();
    return r.Next();
}

// The seven semitone offsets of the mode's (parent) heptatonic scale: chords come from it.
const std::array<int, 7>& HarmonyScale(SongMode mode);

// True when the pitch class (semitones above the tonic, any octave) belongs to the melody's
// scale: the heptatonic scale, or its pentatonic subset.
bool InMelodyScale(SongMode mode, int semitonesAboveTonic);

// Semitones above the tonic of the chord's notes, root first (root, third, fifth and, with
// `seventh`, the seventh), rising within one octave and a bit.
std::vector<int> ChordTones(SongMode mode, int degree, bool seventh);

// The chord degree sounding at `beat` of the form.
int ChordAt(const SongSpec& song, float beat);

}  // namespace contentpack::songs

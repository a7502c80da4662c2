// Rendering a song plan: note-by-note synthesis into four stems (lead, chords, bass, drums),
// balanced by loudness, an echo on the lead, then a look-ahead limiter.
//
// Cost matters (a whole cloud renders hundreds of songs), so oscillators are table lookups
// and phase accumulators, envelopes are one multiply a sample, and drum hits are rendered
// once per song and mixed in as copies.
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "content/pack/SongMusic.h"
#include "content/pack/SongSynth.h"

namespace contentpack {

namespace {

using songs::Rng;

constexpr float kTwoPi = 6.28318530718f;

// ---- Oscillators --------------------------------------------------------------------------

struct SineTable {
    static constexpr int kBits = 12;
    static constexpr int kSize = 1 << kBits;
    // One entry more than the period, equal to the first up to rounding, so Sin can read the entry
    // after index 4095 without wrapping.
    std::array<float, kSize + 1> v{};
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v[size_t(i)] = float(std::sin(kTwoPi * i / kSize));
    }
};
// Built at start-up rather than on first use, so that the hot loops test no guard.
const SineTable kSineTable;
const SineTable& Table() {
    return kSineTable;
}

// A 32-bit phase accumulator: the top bits index the table, the rest interpolate.
inline float Sin(uint32_t phase) {
    const auto& t = Table().v;
    // Twelve bits choose the entry and the other twenty are the fraction between two entries. A
    // phase of 0x40000000, a quarter turn, gives entry 1024, the peak. Unsigned overflow is the
    // wrap at the end of a period.
    uint32_t i = phase >> (32 - SineTable::kBits);
    float f = float(phase & ((1u << (32 - SineTable::kBits)) - 1)) *
              (1.0f / float(1u << (32 - SineTable::kBits)));
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Converts a frequency to the phase step per sample, where 2^32 is a full turn: a quarter of the
// sample rate gives 2^30. The clamp stays under half the sample rate, so a high partial turns into
// a wrong pitch instead of folding; voices mute such partials themselves.
inline uint32_t PhaseInc(float hz, int sr) {
    double x = double(hz) / sr;
    x = std::clamp(x, 0.0, 0.49);
    return uint32_t(x * 4294967296.0);
}

// The correction that rounds off a jump at phase 0. It is non-zero within one sample of the wrap,
// going up to +1 just before and starting from -1 just after. t must be in [0, 1) and dt must be
// the positive phase step per sample.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Band-limited saw and pulse from a phase in [0, 1).
inline float Saw(float t, float dt) {
    // At t = 0 the naive value is -1 and the correction is -1, so the result is 0, the middle of
    // the jump.
    return 2.0f * t - 1.0f - PolyBlep(t, dt);
}
// A pulse has two jumps: up at phase 0 and down at `duty`. The second correction is subtracted,
// with the phase measured from the falling edge and wrapped back into [0, 1).
inline float Pulse(float t, float dt, float duty) {
    float v = t < duty ? 1.0f : -1.0f;
    v += PolyBlep(t, dt);
    float t2 = t - duty;
    if (t2 < 0) t2 += 1.0f;
    v -= PolyBlep(t2, dt);
    return v;
}

class Noise {
public:
    // This xorshift generator maps zero to zero and would stay silent, hence the replacement seed.
    explicit Noise(uint32_t seed) : s_(seed ? seed : 0x1234567u) {}
    float Next() {  // [-1, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Reads the 32 bits as a signed number and divides by 2^31.
        return float(int32_t(s_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t s_;
};

// The factor c in y += c * (x - y) for a low-pass at `hz`. Capping the cutoff at 0.45 of the
// sample rate keeps c below 1, about 0.94 at the limit.
inline float OnePoleCoef(float hz, int sr) {
    return 1.0f - std::exp(-kTwoPi * std::min(hz, 0.45f * sr) / float(sr));
}

// Equal temperament around A4, MIDI 69 at 440 Hz: twelve semitones double the frequency, so 57 is
// 220 Hz.
inline float MidiHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// ---- Envelope -----------------------------------------------------------------------------

struct EnvSpec {
    float attack;   // seconds, linear
    float decay;    // time constant towards the sustain level
    float sustain;  // 0..1
    float release;  // time constant after the gate
};

// Linear attack, exponential decay and release: one multiply a sample. The attack always
// starts from zero and the release runs until inaudible, so no note clicks.
class Envelope {
public:
    // A gate below one sample counts as one, so the release has something to fall from.
    Envelope(const EnvSpec& e, int sr, int gate) : gate_(std::max(gate, 1)) {
        att_ = std::max(1, int(e.attack * sr));
        // A note shorter than twice its attack still reaches full level, since the attack may use
        // at most half of the gate.
        att_ = std::min(att_, std::max(1, gate_ / 2));
        // The factor per sample that brings the distance to the sustain level down to 1/e after
        // `decay` seconds. The lower limit of one sample avoids dividing by zero; the release
        // works the same way.
        dec_ = std::exp(-1.0f / std::max(1.0f, e.decay * sr));
        rel_ = std::exp(-1.0f / std::max(1.0f, e.release * sr));
        sus_ = e.sustain;
    }
    // Moves one sample on and returns the level, so it must be called once per output sample. With
    // an attack of 4 samples it gives 0.25, 0.5, 0.75 and 1, then decays from that peak.
    float Next() {
        if (t_ < gate_) {
            if (t_ < att_)
                level_ = float(t_ + 1) / float(att_);
            else
                level_ = sus_ + (level_ - sus_) * dec_;
        } else {
            // The release multiplies whatever level the gate ended on, so there is no jump at that
            // point.
            level_ *= rel_;
        }
        ++t_;
        return level_;
    }
    // True once the gate is over and the level is under a thousandth, about -60 dB. A decay to
    // zero while the gate is open does not end the note.
    bool Done() const { return t_ >= gate_ && level_ < 1e-3f; }

private:
    int gate_, att_;
    float dec_, rel_, sus_;
    float level_ = 0;
    int t_ = 0;
};

// ---- Voices -------------------------------------------------------------------------------

// One note: where it goes and how it sounds. Voices add into bus[start...] and stop at the
// end of the bus or when their envelope has died away.
struct NoteArgs {
    // Not owned: voices add to this buffer, so notes can overlap in it.
    std::vector<float>* bus;
    // Must not be negative, as RunVoice uses it as an index without checking.
    int start;
    int gate;  // samples
    float hz;
    float vel;
    int sr;
    // Feeds the noise of the flute and of the plucked string; the other voices ignore it.
    uint32_t seed;
    float bright = 1.0f;  // 0..1, a patch's brightness (velocity-like)
};

// The loop shared by the voices. `sample` is called once per output sample, in order, with the
// sample number and the envelope level, so it may advance oscillators and filters it captured by
// reference. Its result is multiplied by the envelope and the velocity here, so a voice must not
// apply them again.
template <class F>
void RunVoice(const NoteArgs& a, const EnvSpec& shape, F&& sample) {
    auto& bus = *a.bus;
    Envelope env(shape, a.sr, a.gate);
    // Two seconds of release at most, a bound on the cost of a note.
    const int maxLen = a.gate + a.sr * 2;
    for (int i = a.start, n = 0; i < int(bus.size()) && n < maxLen; ++i, ++n) {
        float e = env.Next();
        bus[size_t(i)] += sample(n, e) * e * a.vel;
        if (env.Done()) break;
    }
}

// Vibrato as a phase-increment multiplier: fades in after `delay` seconds.
struct Vibrato {
    uint32_t phase = 0, inc = 0;
    float depth = 0;  // fraction of the frequency
    int delay = 0, ramp = 1;
    // The factor 0.0578 is ln 2 / 12, the relative change in frequency per semitone for small
    // bends: 0.22 semitones become about 1.3 percent. The fade-in takes a quarter of a second.
    Vibrato(float rateHz, float semitones, float delaySec, int sr)
        : inc(PhaseInc(rateHz, sr)),
          depth(semitones * 0.0578f),
          delay(int(delaySec * sr)),
          ramp(std::max(1, int(0.25f * sr))) {}
    float Next(int n) {
        // The phase keeps turning during the delay. The depth starts from zero, so the pitch does
        // not jump when the vibrato sets in.
        phase += inc;
        if (n < delay) return 1.0f;
        float amt = std::min(1.0f, float(n - delay) / float(ramp));
        return 1.0f + depth * amt * Sin(phase);
    }
};

// Three sines at 1, 2 and 4.16 times the pitch; the last is not a harmonic, which gives the
// metallic strike. The upper two have their own faster decays of 0.18 s and 0.05 s on top of the
// envelope, so the tone turns pure as it rings.
void Bell(const NoteArgs& a) {
    uint32_t p1 = 0, p2 = 0, p3 = 0;
    uint32_t i1 = PhaseInc(a.hz, a.sr), i2 = PhaseInc(a.hz * 2.0f, a.sr),
             i3 = PhaseInc(a.hz * 4.16f, a.sr);
    float e2 = 0.4f * a.bright, e3 = 0.18f * a.bright;
    float d2 = std::exp(-1.0f / (0.18f * a.sr)), d3 = std::exp(-1.0f / (0.05f * a.sr));
    // Above this limit PhaseInc would soon clamp the partial to a fixed, wrong pitch, so it is
    // muted instead.
    bool hi = a.hz * 4.16f < 0.45f * a.sr;
    // With a sustain of zero the level falls from the strike on, even while the gate is open.
    RunVoice(a, {0.002f, 0.55f, 0.0f, 0.12f}, [&](int, float) {
        p1 += i1, p2 += i2, p3 += i3;
        float v = Sin(p1) + e2 * Sin(p2) + (hi ? e3 * Sin(p3) : 0.0f);
        e2 *= d2, e3 *= d3;
        return v;
    });
}

// Like the bell but drier: one overtone near the fourth harmonic that dies within about 25 ms,
// over a fundamental with a shorter decay.
void Marimba(const NoteArgs& a) {
    uint32_t p1 = 0, p2 = 0;
    uint32_t i1 = PhaseInc(a.hz, a.sr), i2 = PhaseInc(a.hz * 3.93f, a.sr);
    float e2 = 0.35f * a.bright, d2 = std::exp(-1.0f / (0.025f * a.sr));
    bool hi = a.hz * 3.93f < 0.45f * a.sr;
    RunVoice(a, {0.0015f, 0.32f, 0.0f, 0.07f}, [&](int, float) {
        p1 += i1, p2 += i2;
        float v = Sin(p1) + (hi ? e2 * Sin(p2) : 0.0f);
        e2 *= d2;
        return v;
    });
}

void Chip(const NoteArgs& a, float duty) {
    float t = 0, dt = a.hz / a.sr;
    Vibrato vib(5.5f, 0.22f, 0.18f, a.sr);
    RunVoice(a, {0.003f, 0.08f, 0.75f, 0.03f}, [&](int n, float) {
        // The current step, vibrato included, goes to Pulse as well, so that the rounding of the
        // edges stays one sample wide.
        float d = dt * vib.Next(n);
        t += d;
        if (t >= 1.0f) t -= 1.0f;
        return 0.45f * Pulse(t, d, duty);
    });
}

void SawLead(const NoteArgs& a) {
    // The second saw starts at another point of its period, so the two do not begin as one doubled
    // wave.
    float t1 = 0, t2 = 0.37f;
    // Detuned by 0.46 percent up and down, about 8 cents each way. At 440 Hz the two beat roughly
    // four times a second, which thickens the sound.
    float dt1 = a.hz * 1.0046f / a.sr, dt2 = a.hz * 0.9954f / a.sr;
    Vibrato vib(5.0f, 0.15f, 0.25f, a.sr);
    float y1 = 0, y2 = 0, fenv = 1.0f;
    float fdec = std::exp(-1.0f / (0.25f * a.sr));
    float coef = 0;
    RunVoice(a, {0.006f, 0.3f, 0.7f, 0.08f}, [&](int n, float) {
        float m = vib.Next(n);
        t1 += dt1 * m;
        t2 += dt2 * m;
        if (t1 >= 1.0f) t1 -= 1.0f;
        if (t2 >= 1.0f) t2 -= 1.0f;
        float x = 0.5f * (Saw(t1, dt1) + Saw(t2, dt2));
        // The coefficient needs an exponential, so it is refreshed every 16 samples. Sample 0 is
        // included, so the filter is set before its first use. The cutoff slides from 2600 Hz
        // times `bright` above twice the pitch down to twice the pitch.
        if ((n & 15) == 0) coef = OnePoleCoef(a.hz * 2.0f + 2600.0f * fenv * a.bright, a.sr);
        fenv *= fdec;
        // Two one-pole stages in a row give a steeper slope than one.
        y1 += coef * (x - y1);
        y2 += coef * (y1 - y2);
        return y2;
    });
}

void Pad(const NoteArgs& a, float cutoff) {
    float t[3] = {0, 0.33f, 0.71f};
    float dt[3] = {a.hz * 0.994f / a.sr, a.hz / a.sr, a.hz * 1.006f / a.sr};
    float y1 = 0, y2 = 0;
    // Low notes are filtered at four times their pitch rather than at the full cutoff, which keeps
    // them from buzzing.
    float coef = OnePoleCoef(std::min(cutoff, a.hz * 4.0f), a.sr);
    // The swell takes 80 ms but no more than about a third of the note, so short pads still speak.
    float attack = std::min(0.08f, 0.35f * a.gate / float(a.sr));
    RunVoice(a, {attack, 0.6f, 0.8f, 0.2f}, [&](int, float) {
        float x = 0;
        for (int k = 0; k < 3; ++k) {
            t[k] += dt[k];
            if (t[k] >= 1.0f) t[k] -= 1.0f;
            x += Saw(t[k], dt[k]);
        }
        y1 += coef * (x * 0.4f - y1);
        y2 += coef * (y1 - y2);
        return y2;
    });
}

// The modulator runs at the carrier's own frequency, so the sidebands are harmonics. Its depth
// decays from the strike, which makes the tone bright at first and mellow later, while the fixed
// 0.2 keeps a little colour. A short sine at 14 times the pitch adds the metallic attack.
void FmPiano(const NoteArgs& a) {
    uint32_t pc = 0, pm = 0, pt = 0;
    uint32_t ic = PhaseInc(a.hz, a.sr), im = PhaseInc(a.hz, a.sr),
             it = PhaseInc(a.hz * 14.0f, a.sr);
    bool tine = a.hz * 14.0f < 0.45f * a.sr;
    float index = 1.7f * a.bright, idec = std::exp(-1.0f / (0.45f * a.sr));
    float tineAmp = 0.25f, tdec = std::exp(-1.0f / (0.02f * a.sr));
    RunVoice(a, {0.002f, 1.1f, 0.0f, 0.15f}, [&](int, float) {
        pc += ic, pm += im, pt += it;
        float mod = (index + 0.2f) * Sin(pm);
        index *= idec;
        // The factor is 2^32 divided by two pi. Going through a signed integer lets negative
        // modulation wrap correctly when added to the unsigned phase. With `bright` up to 1 the
        // swing is at most 1.9 radians, below the half turn that fits in 32 signed bits.
        float v = Sin(pc + uint32_t(int32_t(mod * 683565275.6f)));  // radians to phase units
        if (tine) v += tineAmp * Sin(pt);
        tineAmp *= tdec;
        return v;
    });
}

void Flute(const NoteArgs& a) {
    uint32_t p = 0;
    uint32_t inc = PhaseInc(a.hz, a.sr);
    Vibrato vib(5.0f, 0.2f, 0.2f, a.sr);
    Noise noise(a.seed);
    float nb = 0, nb2 = 0, nlp = OnePoleCoef(2400.0f, a.sr);
    float attack = std::min(0.04f, 0.3f * a.gate / float(a.sr));
    RunVoice(a, {attack, 0.2f, 0.85f, 0.07f}, [&](int n, float e) {
        // The phase step itself is scaled by the vibrato, so the harmonics derived from the sine
        // below bend along with it.
        p += uint32_t(float(inc) * vib.Next(n));
        float s = Sin(p);
        // Second and third harmonics from the first: 2s^2-1 and 3s-4s^3 (Chebyshev).
        float v = s + 0.16f * (2.0f * s * s - 1.0f) + 0.06f * (3.0f * s - 4.0f * s * s * s);
        // Noise through two low-pass stages makes the breath.
        nb += nlp * (noise.Next() - nb);
        nb2 += nlp * (nb - nb2);
        // The breath's share is largest while the envelope is low: its factor is near 1.2 at the
        // onset and 0.35 at the sustain level of 0.85.
        return v + 0.45f * nb2 * (1.2f - e);
    });
}

void Organ(const NoteArgs& a) {
    uint32_t p1 = 0, p2 = 0, p3 = 0, lfo = 0;
    uint32_t i1 = PhaseInc(a.hz, a.sr), i2 = PhaseInc(a.hz * 2.0f, a.sr),
             i3 = PhaseInc(a.hz * 3.0f, a.sr), il = PhaseInc(6.2f, a.sr);
    RunVoice(a, {0.008f, 0.2f, 1.0f, 0.05f}, [&](int, float) {
        p1 += i1, p2 += i2, p3 += i3, lfo += il;
        float v = 0.6f * Sin(p1) + 0.35f * Sin(p2) + 0.2f * Sin(p3);
        // A tremolo of 10 percent at 6.2 Hz, applied to the sum so that the three harmonics swell
        // together.
        return v * (1.0f + 0.1f * Sin(lfo));
    });
}

// Karplus-Strong: a noise burst circulating in a delay line one period long, softened each
// pass; an all-pass stage supplies the fraction of a sample that the line cannot.
void Pluck(const NoteArgs& a, float damping, float brightness) {
    float period = a.sr / a.hz;
    // Taking off 0.6 rather than 0.5 keeps the remaining fraction at 0.1 or more. A period of
    // 100.3 gives a line of 99 and a fraction of 100.3 - 99 - 0.5 = 0.8.
    int len = std::max(2, int(period - 0.6f));
    float frac = period - float(len) - 0.5f;  // the averaging filter delays half a sample
    frac = std::clamp(frac, 0.05f, 1.0f);
    // The all-pass coefficient for that fraction: 0.8 gives about 0.11. A fraction of 1 gives 0, a
    // plain delay of one sample.
    float c = (1.0f - frac) / (1.0f + frac);
    std::vector<float> line(static_cast<size_t>(len));
    Noise noise(a.seed);
    float lp = 0, lpc = 0.15f + 0.5f * brightness, mean = 0;  // darker bursts: fewer spikes
    // Fills the line with low-passed noise; a higher `brightness` lets more of the treble through.
    for (auto& x : line) {
        lp += lpc * (noise.Next() - lp);
        x = lp;
        mean += lp;
    }
    mean /= float(len);
    // The averaging filter passes a constant offset almost unchanged, so it would circulate for a
    // long time; removing the mean stops that at the source.
    for (auto& x : line) x -= mean;
    size_t idx = 0;
    float apX = 0, apY = 0;
    // The envelope just opens and closes the note, as its sustain is 1. The fading comes from the
    // loop.
    RunVoice(a, {0.001f, 10.0f, 1.0f, 0.06f}, [&](int, float) {
        float out = line[idx];
        float next = line[idx + 1 < line.size() ? idx + 1 : 0];
        // Averaging two neighbours damps high harmonics faster than low ones, as on a real string.
        // `damping` below 1 makes the whole loop lose energy.
        float f = damping * 0.5f * (out + next);
        float ap = c * f + apX - c * apY;
        apX = f;
        apY = ap;
        // Written over the sample just read, so it returns after one turn of the line. This must
        // come after `next` and `out` have been read.
        line[idx] = ap;
        if (++idx == line.size()) idx = 0;
        return out * 1.6f;
    });
}

// Lets the lead and the chords share the same voices. `variant` is 0 or 1 by song: it chooses a
// wide or a narrow pulse for the chip and a softer or brighter string for the pluck, and the other
// voices ignore it.
void PlayTimbre(LeadInstrument timbre, const NoteArgs& a, float variant) {
    switch (timbre) {
        case LeadInstrument::SineBell:
            return Bell(a);
        case LeadInstrument::SquareChip:
            return Chip(a, variant < 0.5f ? 0.5f : 0.25f);
        case LeadInstrument::SawLead:
            return SawLead(a);
        case LeadInstrument::FmPiano:
            return FmPiano(a);
        case LeadInstrument::Pluck:
            return Pluck(a, 0.996f, 0.6f + 0.4f * variant);
        case LeadInstrument::SoftPad:
            // Chords pass a brightness of 0.5 and get a cutoff of 1700 Hz; a lead note at full
            // velocity passes 1.0 and gets 2600 Hz.
            return Pad(a, 800.0f + 1800.0f * a.bright);  // darker behind a lead
        case LeadInstrument::Flute:
            return Flute(a);
        case LeadInstrument::Marimba:
            return Marimba(a);
        case LeadInstrument::Organ:
            return Organ(a);
    }
}

void Bass(BassTone tone, const NoteArgs& a) {
    switch (tone) {
        case BassTone::Sub: {
            uint32_t p = 0, inc = PhaseInc(a.hz, a.sr);
            RunVoice(a, {0.004f, 0.35f, 0.7f, 0.05f}, [&](int, float) {
                p += inc;
                float s = Sin(p);
                float v =
                    s + 0.35f * (2.0f * s * s - 1.0f);  // a second harmonic for small speakers
                // A gentle cubic saturation: a peak of 1.35 comes out near 1.10, which flattens
                // the top and adds a few harmonics.
                return v - 0.1f * v * v * v;
            });
            return;
        }
        case BassTone::Synth: {
            float t = 0, dt = a.hz / a.sr, y1 = 0, y2 = 0, fenv = 1.0f, coef = 0;
            float fdec = std::exp(-1.0f / (0.12f * a.sr));
            RunVoice(a, {0.003f, 0.3f, 0.75f, 0.04f}, [&](int n, float) {
                t += dt;
                if (t >= 1.0f) t -= 1.0f;
                // As in the saw lead, the filter is updated every 16 samples. It closes from 900
                // Hz above one and a half times the pitch, faster than the lead's, for a short
                // bite at the start.
                if ((n & 15) == 0) coef = OnePoleCoef(a.hz * 1.5f + 900.0f * fenv, a.sr);
                fenv *= fdec;
                y1 += coef * (Saw(t, dt) - y1);
                y2 += coef * (y1 - y2);
                return 1.3f * y2;
            });
            return;
        }
        case BassTone::Plucked:
            // More damping and a darker burst than the lead's string, so the note is duller and
            // dies sooner.
            return Pluck(a, 0.993f, 0.25f);
    }
}

// ---- Drums --------------------------------------------------------------------------------

struct DrumSounds {
    // Filled once per song by MakeDrums and then just read; Hit adds copies of these to the drum
    // stem.
    std::vector<float> kick, snare, hat, open, crash;
};

// Renders a one-shot sound of at least one sample. `f` gets the sample number and the time in
// seconds and is called in order from zero, so it may keep filter and phase state between calls.
std::vector<float> Shape(int sr, float seconds, const std::function<float(int, float)>& f) {
    std::vector<float> v(size_t(std::max(1, int(seconds * sr))));
    for (size_t i = 0; i < v.size(); ++i) v[i] = f(int(i), float(i) / float(sr));
    // A few samples of fade-out so a cut tail never clicks.
    size_t fade = std::min<size_t>(v.size(), size_t(sr / 200));
    // The fade lasts 5 ms, 240 samples at 48000 Hz, and the last sample is multiplied by zero.
    for (size_t i = 0; i < fade; ++i) v[v.size() - 1 - i] *= float(i) / float(fade);
    return v;
}

// One noise source serves the sounds one after another, so their order and lengths are part of the
// result: changing an earlier sound changes the noise in the later ones for the same seed.
DrumSounds MakeDrums(DrumKit kit, int sr, uint32_t seed) {
    DrumSounds d;
    Noise noise(seed);
    // The kick's starting and final pitch in Hz, then the time constants of the pitch drop and of
    // the loudness in seconds. These values hold for a kit the switch does not list.
    float kf0 = 150, kf1 = 48, kpt = 0.035f, kat = 0.3f;
    switch (kit) {
        case DrumKit::Electro:
            kf0 = 160, kf1 = 44, kpt = 0.045f, kat = 0.38f;
            break;
        case DrumKit::Acoustic:
            kf0 = 170, kf1 = 56, kpt = 0.025f, kat = 0.16f;
            break;
        case DrumKit::Chip:
            kf0 = 140, kf1 = 50, kpt = 0.03f, kat = 0.12f;
            break;
        case DrumKit::Light:
            kf0 = 120, kf1 = 62, kpt = 0.02f, kat = 0.1f;
            break;
    }
    {
        double phase = 0;
        // Five time constants long, by when the level is below one percent.
        d.kick = Shape(sr, kat * 5.0f, [&](int, float t) {
            float f = kf1 + (kf0 - kf1) * std::exp(-t / kpt);
            // The pitch changes with time, so the phase is summed up sample by sample; multiplying
            // the current pitch by the time would bend it wrongly. Dropping whole turns keeps the
            // value small before it is converted to float.
            phase += f / sr;
            phase -= std::floor(phase);
            float s = std::sin(kTwoPi * float(phase));
            if (kit == DrumKit::Chip) s = 0.8f * std::clamp(2.0f * s, -1.0f, 1.0f);  // squarish
            // A burst of noise that fades out over the first 4 ms marks the attack of the drum.
            float click = t < 0.004f ? noise.Next() * (1.0f - t / 0.004f) * 0.4f : 0.0f;
            // The last factor ramps up over the first eight samples, so the sound starts from
            // zero.
            return (s + click) * std::exp(-t / kat) * std::min(1.0f, t * sr / 8.0f + 0.0f);
        });
    }
    {
        float lp = 0, lp2 = 0;
        float c1 = OnePoleCoef(kit == DrumKit::Electro ? 2200.0f : 5000.0f, sr),
              c2 = OnePoleCoef(700.0f, sr);
        float held = 0;
        double phase = 0;
        d.snare = Shape(sr, 0.35f, [&](int i, float t) {
            float n = noise.Next();
            if (kit == DrumKit::Chip) {  // coarse, stepped noise
                // Holding one noise value for three samples mimics a lower sample rate.
                if (i % 3 == 0) held = n;
                n = held;
            }
            lp += c1 * (n - lp);
            lp2 += c2 * (lp - lp2);
            // The difference between the wide low-pass and the 700 Hz one leaves the band between
            // them.
            float band = lp - lp2;
            if (kit == DrumKit::Electro) {  // a clap: three quick bursts and a tail
                float burst = 0;
                for (int k = 0; k < 3; ++k) {
                    // The bursts start at 0, 11 and 22 ms, and just the one whose window contains
                    // t sounds. The tail takes over from 22 ms, with the louder of the two setting
                    // the level.
                    float tk = t - 0.011f * k;
                    if (tk >= 0 && tk < 0.011f) burst = std::exp(-tk / 0.004f);
                }
                float tail = t > 0.022f ? std::exp(-(t - 0.022f) / 0.07f) : 0.0f;
                return 1.6f * band * std::max(burst, tail);
            }
            if (kit == DrumKit::Light) {  // a rim click
                phase += 820.0 / sr;
                return (0.7f * std::sin(kTwoPi * float(phase)) + band) * std::exp(-t / 0.018f);
            }
            // The drum's body falls from 240 Hz towards 180 Hz in about 10 ms, under noise that
            // lasts a little longer than the tone.
            phase += (180.0 + 60.0 * std::exp(-t / 0.01f)) / sr;
            float tone = std::sin(kTwoPi * float(phase)) * std::exp(-t / 0.05f);
            return 0.6f * tone + 1.1f * band * std::exp(-t / 0.08f);
        });
    }
    // Makes the closed hat, the open hat and the crash from the same recipe; mainly the decay and
    // the length tell them apart. Each call starts with fresh filter state but goes on in the
    // shared noise.
    auto hatShape = [&](float tau, float seconds, float attack) {
        float lp1 = 0, lp2 = 0, held = 0;
        float c = OnePoleCoef(kit == DrumKit::Light ? 4000.0f : 6000.0f, sr);
        // Shape finishes before this call returns, so capturing the local filter state by
        // reference holds up.
        return Shape(sr, seconds, [&, tau, attack](int i, float t) {
            float n = noise.Next();
            if (kit == DrumKit::Chip) {
                if (i % 2 == 0) held = n;
                n = held;
            }
            lp1 += c * (n - lp1);
            lp2 += c * (lp1 - lp2);
            float hp = n - lp2;  // what is left above the cut
            // An attack of zero means a full start, and the test also avoids dividing by it.
            float env = std::exp(-t / tau) * (attack > 0 ? std::min(1.0f, t / attack) : 1.0f);
            return hp * env;
        });
    };
    d.hat = hatShape(kit == DrumKit::Light ? 0.035f : 0.025f, 0.2f,
                     kit == DrumKit::Light ? 0.008f : 0.0f);
    d.open = hatShape(0.14f, 0.7f, 0.0f);
    d.crash = hatShape(0.55f, 2.5f, 0.0f);
    return d;
}

// Adds a copy of the sound at a sample position. A negative position is dropped, one past the end
// adds nothing, and a sound that runs over the end is cut.
void Hit(std::vector<float>& bus, const std::vector<float>& sound, int at, float gain) {
    if (at < 0) return;
    size_t end = std::min(bus.size(), size_t(at) + sound.size());
    for (size_t i = size_t(at), k = 0; i < end; ++i, ++k) bus[i] += sound[k] * gain;
}

struct DrumPattern {
    // ArrangeBar takes the number of steps from this string and reads the other three at the same
    // indices, so the four must have the same length.
    const char* kick;
    const char* snare;
    const char* hat;
    const char* open;
};

// One bar in sixteenths (twelve for 3/4): x hit, X accent.
DrumPattern PatternFor(SongFeel feel) {
    switch (feel) {
        case SongFeel::Straight:
            return {"X.......x.x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", "................"};
        case SongFeel::Swing:
            // Written straight: the steps between the beats are moved late by the Clock, not by
            // the pattern.
            return {"X.........x.....", "....x.......x...", "X...x.xxX...x.xx", "................"};
        case SongFeel::Waltz:
            // Twelve steps, three beats of four sixteenths each.
            return {"X...........", "....x...x...", "x.x.x.x.x.x.", "............"};
        case SongFeel::HalfTime:
            // One snare a bar, on the third beat, which makes the fast tempo feel halved.
            return {"X.....x...x.....", "........X.......", "x.x.x.x.x.x.x.x.", "..............x."};
        case SongFeel::FourOnTheFloor:
            return {"X...X...X...X...", "....X.......X...", "x...x...x...x...", "..x...x...x...x."};
        case SongFeel::Syncopated:
            return {"X..x..x...x..x..", "....X.......X...", "x.xxx.x.x.xxx.x.", "................"};
    }
    return {"X...............", "................", "x.x.x.x.x.x.x.x.", "................"};
}

// ---- Timing -------------------------------------------------------------------------------

struct Clock {
    // Turns beats into time for the whole song, so the stems line up as long as they take their
    // positions from here.
    float secondsPerBeat;
    float swing;  // where the off-beat eighth falls within the beat: 0.5 straight
    int sr;
    // Seconds of a beat position, with swing moving the off-beats late.
    double Seconds(double beat) const {
        double whole = std::floor(beat), f = beat - whole;
        if (swing != 0.5f) {
            // Stretches the first half of the beat and squeezes the second. With a swing of 0.64
            // the positions 0.25, 0.5 and 0.75 move to 0.32, 0.64 and 0.82. Whole beats stay put
            // and the order of events is kept.
            f = f < 0.5 ? f * (swing / 0.5) : swing + (f - 0.5) * ((1.0 - swing) / 0.5);
        }
        return (whole + f) * secondsPerBeat;
    }
    // Rounded from the absolute position each time, so rounding errors do not add up along the
    // song.
    int Sample(double beat) const { return int(std::lround(Seconds(beat) * sr)); }
};

// ---- Mixing -------------------------------------------------------------------------------

double Rms(const std::vector<float>& v) {
    // Eight float lanes, so that the loop vectorises; a song is short enough for floats.
    float lanes[8] = {};
    size_t i = 0;
    for (; i + 8 <= v.size(); i += 8)
        for (size_t k = 0; k < 8; ++k) lanes[k] += v[i + k] * v[i + k];
    double s = 0;
    for (float l : lanes) s += l;
    // Adds the up to seven samples that do not fill a group of eight.
    for (; i < v.size(); ++i) s += double(v[i]) * v[i];
    return v.empty() ? 0.0 : std::sqrt(s / double(v.size()));
}

// Brings a buffer to a given average loudness over its whole length. A silent one is left as it
// is, since the gain would divide by zero.
void ScaleTo(std::vector<float>& v, double targetRms) {
    double r = Rms(v);
    if (r < 1e-9) return;
    float g = float(targetRms / r);
    for (float& x : v) x *= g;
}

// A feedback delay. Each repeat passes the 2500 Hz low-pass once more and so gets darker as well
// as quieter. A delay of zero or less leaves the bus alone.
void Echo(std::vector<float>& bus, int delay, float feedback, float wet, int sr) {
    if (delay <= 0) return;
    std::vector<float> line(static_cast<size_t>(delay), 0.0f);
    size_t idx = 0;
    float lp = 0, c = OnePoleCoef(2500.0f, sr);
    for (float& x : bus) {
        // This slot was written one delay length ago.
        float d = line[idx];
        lp += c * (d - lp);
        // Stores the dry sample plus the feedback. It must come before the wet part is added to x,
        // or the echo would be fed back twice.
        line[idx] = x + lp * feedback;
        if (++idx == line.size()) idx = 0;
        x += wet * lp;
    }
}

// Look-ahead limiter: the gain for a sample is the mean, over the next `look` samples, of the
// running minimum of the gains that the window needs; every mean that covers a loud sample
// includes its own gain, so the ceiling holds exactly, and gain changes ramp over `look`.
void Limit(std::vector<float>& v, float ceiling, int look, float releaseSec, int sr) {
    const size_t n = v.size();
    if (n == 0) return;
    look = std::max(1, look);
    // held[k]: the least gain needed by any sample of [k - look + 1, k]. Loud samples are
    // rare, so mark their windows instead of sliding a minimum over every sample.
    std::vector<float> held(n, 1.0f);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        float a = std::fabs(v[i]);
        if (a <= ceiling) continue;
        any = true;
        // The gain that brings this sample down to the ceiling: a peak of 1.58 with a ceiling of
        // 0.79 needs 0.5.
        float need = ceiling / a;
        for (size_t k = i, end = std::min(n, i + size_t(look)); k < end; ++k)
            held[k] = std::min(held[k], need);
    }
    // With no sample over the ceiling the buffer stays untouched, and the second pass is saved.
    if (!any) return;
    float rel = 1.0f - std::exp(-1.0f / (releaseSec * sr));
    double sum = 0;
    for (size_t i = 0; i < std::min(n, size_t(look)); ++i) sum += held[i];
    float g = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        // Mean of held[i .. i + look - 1], with 1 past the end.
        size_t have = std::min(n - i, size_t(look));
        // Near the end the window reaches past the buffer; the positions that are missing count as
        // a gain of 1.
        float mean = float((sum + double(size_t(look) - have)) / look);
        // Slides the window one sample on. The sum is a double so that millions of additions and
        // subtractions do not drift.
        sum -= held[i];
        if (i + size_t(look) < n) sum += held[i + size_t(look)];
        // The gain follows the mean down at once and creeps back towards 1 at the release rate.
        // With a window of 4 and a single peak needing 0.5, the gain is 0.875, 0.75, 0.625 and
        // then 0.5 on the peak itself.
        g = std::min(mean, g + (1.0f - g) * rel);
        v[i] *= g;
    }
}

// ---- The arrangement ----------------------------------------------------------------------

int BassMidi(const SongSpec& s, int semisAboveTonic) {
    // Folds the root into one low octave, so the bass line stays in the same register whatever the
    // key.
    int pc = (((s.tonic + semisAboveTonic) % 12) + 12) % 12;
    return 36 + pc;  // C2 .. B2
}

// Places the chord in a narrow register around middle C instead of moving the whole shape with its
// root, so neighbouring chords stay close together.
std::vector<int> CompVoicing(const SongSpec& s, int degree) {
    std::vector<int> out;
    for (int t : songs::ChordTones(s.mode, degree, s.sevenths)) {
        // Each note is folded into 53..67. The window is wider than an octave, so a place exists
        // for each pitch class. With the tonic at 60, the chord 0, 4, 7 starts as 48, 52, 55 and
        // ends as 55, 60, 64.
        int m = s.tonic - 12 + t;
        while (m < 53) m += 12;
        while (m > 67) m -= 12;
        out.push_back(m);
    }
    // Folding can change the order, and the arpeggio relies on the lowest note being first.
    std::sort(out.begin(), out.end());
    return out;
}

// Picks the instrument for the chord style, with a second choice where the first would match the
// lead. The Pad style has no second choice; PlanOne avoids that pairing.
LeadInstrument CompTimbre(const SongSpec& s) {
    switch (s.comp) {
        case CompStyle::Pad:
            return LeadInstrument::SoftPad;
        case CompStyle::Stabs:
            return s.lead == LeadInstrument::Organ ? LeadInstrument::FmPiano
                                                   : LeadInstrument::Organ;
        case CompStyle::Arpeggio:
            return s.lead == LeadInstrument::Pluck ? LeadInstrument::Marimba
                                                   : LeadInstrument::Pluck;
        case CompStyle::Block:
            return s.lead == LeadInstrument::FmPiano ? LeadInstrument::Organ
                                                     : LeadInstrument::FmPiano;
    }
    return LeadInstrument::SoftPad;
}

// Bells and flutes sit an octave above the planned line, where they sound like themselves.
int LeadOctave(LeadInstrument l) {
    // In semitones, added by RenderSong to the lead's MIDI pitch.
    return l == LeadInstrument::SineBell || l == LeadInstrument::Flute ? 12 : 0;
}

struct Stems {
    // Separate buffers of equal length, so that each part can be balanced by its own loudness
    // before mixing.
    std::vector<float> lead, comp, bass, drums;
};

// Adds the chords, bass and drums of one bar; the lead is written by RenderSong. It draws from the
// shared generator, so bars must be rendered in order for a song to come out the same.
void ArrangeBar(const SongSpec& s, const Clock& clk, int bar, int section, Stems& st, Rng& rng,
                const DrumSounds& kit) {
    const int bpb = s.beatsPerBar;
    const double barBeat = double(bar) * bpb;
    // The bar counts from the start of the song. This agrees with ChordAt, used when the melody
    // was planned, because the planned forms are multiples of eight bars and the progressions have
    // four chords.
    const int degree = s.progression[size_t(bar % int(s.progression.size()))];
    const int nextDegree = s.progression[size_t((bar + 1) % int(s.progression.size()))];
    const auto tones = songs::ChordTones(s.mode, degree, false);
    // The length is the distance between two converted positions, so swing stretches or shortens
    // notes as it moves their ends.
    auto gateOf = [&](double b0, double len) {
        return std::max(1, clk.Sample(b0 + len) - clk.Sample(b0));
    };
    auto note = [&](std::vector<float>& bus, LeadInstrument timbre, double beat, double len,
                    int midi, float vel, float bright) {
        NoteArgs a{&bus, clk.Sample(beat), gateOf(beat, len),    MidiHz(float(midi)),
                   vel,  clk.sr,           uint32_t(rng.Next()), bright};
        PlayTimbre(timbre, a, float(s.seed % 2));
    };

    // Chords.
    const LeadInstrument ct = CompTimbre(s);
    const auto voicing = CompVoicing(s, degree);
    switch (s.comp) {
        case CompStyle::Pad:
            // Ends slightly before the bar line, so that the release overlaps the next chord
            // rather than the held level.
            for (int m : voicing) note(st.comp, ct, barBeat, bpb - 0.05, m, 0.6f, 0.5f);
            break;
        case CompStyle::Stabs:
            for (int b = 0; b < bpb; ++b)
                for (int m : voicing) note(st.comp, ct, barBeat + b + 0.5, 0.22, m, 0.6f, 0.5f);
            break;
        case CompStyle::Arpeggio: {
            // Up and back down over four notes. An eight-step bar plays 0, 1, 2, 3, 2, 1, 0, 1.
            static const int kOrder[] = {0, 1, 2, 3, 2, 1};
            int steps = bpb * 2;
            std::vector<int> up = voicing;
            // Adds the lowest note an octave up, so a triad has the four entries kOrder needs.
            // With sevenths the four chord notes come first and the extra one is not reached.
            up.push_back(voicing.front() + 12);
            for (int k = 0; k < steps; ++k) {
                int m = up[size_t(kOrder[k % 6] % int(up.size()))];
                note(st.comp, ct, barBeat + 0.5 * k, 0.45, m, k % 2 ? 0.55f : 0.7f, 0.5f);
            }
            break;
        }
        case CompStyle::Block:
            for (int b = 0; b < bpb; ++b)
                for (int m : voicing)
                    note(st.comp, ct, barBeat + b, 0.6, m, b == 0 ? 0.7f : 0.5f, 0.4f);
            break;
    }

    // Bass.
    const int root = BassMidi(s, tones[0]);
    // Added to the folded root rather than folded itself, so that the fifth and the third lie
    // above the root.
    const int fifth = root + ((tones[2] - tones[0]) % 12);
    const int third = root + ((tones[1] - tones[0]) % 12);
    // Takes beats within the bar, unlike `note`, which takes them from the start of the song.
    auto bassNote = [&](double beat, double len, int midi, float vel) {
        NoteArgs a{&st.bass,
                   clk.Sample(barBeat + beat),
                   gateOf(barBeat + beat, len),
                   MidiHz(float(midi)),
                   vel,
                   clk.sr,
                   uint32_t(rng.Next()),
                   0.5f};
        Bass(s.bassTone, a);
    };
    switch (s.bass) {
        case BassStyle::Roots:
            if (bpb == 3) {
                bassNote(0, 2.8, root, 1.0f);
            } else {
                bassNote(0, 1.8, root, 1.0f);
                bassNote(2, 1.8, root, 0.85f);
            }
            break;
        case BassStyle::RootFifth:
            bassNote(0, bpb == 3 ? 0.9 : 1.8, root, 1.0f);
            if (bpb == 3) {
                bassNote(1, 0.9, fifth, 0.8f);
                bassNote(2, 0.9, fifth, 0.8f);
            } else {
                bassNote(2, 1.8, fifth, 0.85f);
            }
            break;
        case BassStyle::Octaves:
            for (int k = 0; k < bpb * 2; ++k)
                bassNote(0.5 * k, 0.4, k % 2 ? root + 12 : root, k % 2 ? 0.75f : 1.0f);
            break;
        case BassStyle::Walking: {
            int nextRoot = BassMidi(s, songs::ChordTones(s.mode, nextDegree, false)[0]);
            // Shifts the next root by an octave when it is more than six semitones away, so the
            // line takes the shorter way: from 36 to 46 it aims at 34.
            if (nextRoot - root > 6) nextRoot -= 12;
            if (root - nextRoot > 6) nextRoot += 12;
            // A semitone from the next root, on the side the line comes from: between 36 and 41
            // the approach is 40. A repeated root is approached from above.
            int approach = nextRoot + (nextRoot > root ? -1 : 1);
            std::vector<int> line{root, third, fifth, approach};
            // The last beat takes the approach note. Four beats play root, third, fifth and
            // approach; three beats skip the fifth.
            for (int b = 0; b < bpb; ++b)
                bassNote(b, 0.85, line[size_t(b == bpb - 1 ? 3 : b)], b == 0 ? 1.0f : 0.8f);
            break;
        }
        case BassStyle::Pushed:
            bassNote(0, 1.3, root, 1.0f);
            bassNote(1.5, 0.4, root, 0.8f);
            bassNote(2.5, 0.9, root, 0.9f);
            // The late fifth before the bar line leads into the next bar.
            bassNote(3.5, 0.4, fifth, 0.8f);
            break;
    }

    // Drums: the verse keeps them lighter, the chorus opens with a crash.
    const DrumPattern pat = PatternFor(s.feel);
    // Sixteen steps in 4/4 and twelve in 3/4, a quarter of a beat each.
    const int steps = int(std::strlen(pat.kick));
    const float kitGain = s.drums == DrumKit::Light ? 0.6f : 1.0f;
    auto vel = [&](char c) { return c == 'X' ? 1.0f : c == 'x' ? 0.72f : 0.0f; };
    const int barsPerSection = s.formBars / 2;
    // The closing bar of the verse or the chorus, where the fill goes.
    const bool lastBar = bar % barsPerSection == barsPerSection - 1;
    const bool fill = lastBar && s.drums != DrumKit::Light;
    for (int k = 0; k < steps; ++k) {
        double beat = barBeat + k * 0.25;
        int at = clk.Sample(beat);
        // Drawn on each step before the patterns are read, so a rest uses up a random number just
        // as a hit does.
        float jitter = 0.92f + 0.08f * rng.Unit();
        if (float v = vel(pat.kick[k])) Hit(st.drums, kit.kick, at, v * jitter);
        bool inFill = fill && k >= steps - 4;
        if (inFill) {
            // The fill replaces the snare pattern on the last four steps, growing through 0.45,
            // 0.57, 0.69 and 0.81. The verse plays the first and third of these, the chorus all
            // four. Kick and hats go on underneath.
            if (k % 2 == 0 || section == 1)
                Hit(st.drums, kit.snare, at, (0.45f + 0.12f * (k - steps + 4)) * kitGain);
        } else if (float v = vel(pat.snare[k])) {
            Hit(st.drums, kit.snare, at, v * kitGain * jitter);
        }
        if (float v = vel(pat.hat[k])) {
            // In the verse the hats between the beats are softened. Swing is left out, as those
            // hats carry its rhythm.
            if (section == 0 && s.feel != SongFeel::Swing && k % 4 == 2) v *= 0.6f;
            Hit(st.drums, kit.hat, at, 0.5f * v * jitter);
        }
        // Open hats are kept for the chorus.
        if (section == 1)
            if (float v = vel(pat.open[k])) Hit(st.drums, kit.open, at, 0.4f * v);
    }
    if (section == 1 && bar % barsPerSection == 0 && s.drums != DrumKit::Light)
        Hit(st.drums, kit.crash, clk.Sample(barBeat), 0.5f);
}

}  // namespace

// Renders the plan to mono samples: first the arrangement into stems, then balance, echo, mix,
// limiter and fades. The order of these last steps matters, since each relies on the level the one
// before it leaves. The same plan, rate and length give the same random choices.
std::vector<float> RenderSong(const SongSpec& s, int sampleRate, float seconds) {
    const int sr = std::max(8000, sampleRate);
    const size_t total = size_t(std::max(1.0f, seconds * float(sr)));
    Stems st;
    st.lead.assign(total, 0.0f);
    st.comp.assign(total, 0.0f);
    st.bass.assign(total, 0.0f);
    st.drums.assign(total, 0.0f);
    // A plan without chords or with a zero tempo or metre would lead to divisions by zero later;
    // it gives silence of the requested length.
    if (s.progression.empty() || s.beatsPerBar <= 0 || s.bpm <= 0 || s.formBars <= 0)
        return st.lead;

    // Swing puts the off-beat eighth at 0.64 of the beat, close to the two thirds of a triplet.
    Clock clk{60.0f / s.bpm, s.feel == SongFeel::Swing ? 0.64f : 0.5f, sr};
    Rng rng(songs::MixSeed(s.seed, 0xD2));
    // Rendered once, before the bars, since MakeDrums is costly next to mixing in a copy. Its seed
    // is the first draw from this stream.
    const DrumSounds kit = MakeDrums(s.drums, sr, uint32_t(rng.Next()));
    const double formBeats = double(s.formBars) * s.beatsPerBar;
    // Rounded up, plus one bar to spare: 30 s at 120 BPM in 4/4 is 15 bars, so 16 are arranged.
    // What runs past the end is cut by Hit and RunVoice.
    const int bars = int(std::ceil(seconds / (clk.secondsPerBeat * s.beatsPerBar))) + 1;

    for (int bar = 0; bar < bars; ++bar) {
        int inForm = bar % s.formBars;
        // The first half of the form is the verse and the second the chorus, as PlanMelody laid
        // them out.
        int section = inForm < s.formBars / 2 ? 0 : 1;
        ArrangeBar(s, clk, bar, section, st, rng, kit);
    }

    // The melody, repeated form after form.
    const int octave = LeadOctave(s.lead);
    const float variant = float(s.seed % 2);
    for (int rep = 0; rep * formBeats * clk.secondsPerBeat < seconds; ++rep) {
        for (const SongNote& n : s.melody) {
            double beat = rep * formBeats + n.beat;
            int at = clk.Sample(beat);
            // The melody is sorted by time, so the rest of this pass would start past the end too.
            if (at >= int(total)) break;
            // A little human timing on the lead: a few milliseconds either way.
            int nudge = int((rng.Unit() - 0.5f) * 0.006f * sr);
            // The very first beat is not nudged, so a start cannot become negative there, and the
            // clamp covers the rest. The gate is measured from the planned position, so nudging
            // moves a note without changing its length.
            NoteArgs a{&st.lead,
                       std::max(0, at + (beat > 0 ? nudge : 0)),
                       std::max(1, clk.Sample(beat + n.length) - at),
                       MidiHz(float(n.pitch + octave)),
                       n.velocity * (0.9f + 0.1f * rng.Unit()),
                       sr,
                       uint32_t(rng.Next()),
                       0.6f + 0.4f * n.velocity};
            PlayTimbre(s.lead, a, variant);
        }
    }

    // Balance the stems by loudness, whatever their patches, then add the echo to the lead.
    ScaleTo(st.lead, 1.0);
    ScaleTo(st.comp, s.comp == CompStyle::Pad ? 0.42 : 0.5);
    ScaleTo(st.bass, 0.62);
    ScaleTo(st.drums, s.drums == DrumKit::Light ? 0.45 : 0.6);
    // The echo falls three quarters of a beat later when that is at most 0.45 s, which holds from
    // 100 BPM upwards, and half a beat later in slower songs. Either way it stays on the rhythm.
    double beatDelay = clk.secondsPerBeat * 0.75 <= 0.45 ? 0.75 : 0.5;
    // Added after the lead was scaled, so the repeats do not lower the level of the dry line.
    Echo(st.lead, int(clk.secondsPerBeat * beatDelay * sr), 0.25f, 0.18f, sr);

    std::vector<float> mix(total);
    float dcIn = 0, dcOut = 0;
    // Sets the corner of the filter below near 20 Hz, under the lowest bass notes; at 48000 Hz the
    // value is about 0.9974.
    const float dcR = 1.0f - kTwoPi * 20.0f / float(sr);
    for (size_t i = 0; i < total; ++i) {
        float x = st.lead[i] + st.comp[i] + st.bass[i] + st.drums[i];
        // Passes changes from sample to sample and lets a constant offset leak away. It needs the
        // previous input, so dcIn is updated after this line.
        dcOut = x - dcIn + dcR * dcOut;  // keep the mix centred
        dcIn = x;
        mix[i] = dcOut;
    }
    // About -17.5 dBFS before limiting. The ceiling leaves 2 dB for the encoder, whose
    // output overshoots sharp transients.
    ScaleTo(mix, 0.135);
    // Runs after the scaling, because a gain applied later would lift the peaks over the ceiling
    // again. It looks 2 ms ahead and recovers over 80 ms.
    Limit(mix, 0.79f, std::max(1, sr / 500), 0.08f, sr);

    // 5 ms in and 250 ms out, or the whole clip when it is shorter than that.
    const size_t fadeIn = std::min(total, size_t(sr / 200));
    const size_t fadeOut = std::min(total, size_t(sr / 4));
    for (size_t i = 0; i < fadeIn; ++i) mix[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) {
        float g = float(i) / float(fadeOut);
        // The square makes the fade fall quickly and end softly: halfway through, the gain is
        // 0.25. The last sample is zero.
        mix[total - 1 - i] *= g * g;
    }
    for (float& x : mix) x = std::clamp(x, -1.0f, 1.0f);
    return mix;
}

// ---- Encoding -----------------------------------------------------------------------------

namespace {

// A growing in-memory file for libsndfile's virtual I/O.
struct MemOut {
    // Owned here and grown by OutWrite; EncodeOggVorbis moves it out at the end.
    std::vector<uint8_t> bytes;
    // The next byte to read or write. A seek may put it past the end of the data.
    sf_count_t pos = 0;
};

// This and the four functions below are the callbacks libsndfile uses in place of a real file. `u`
// is the MemOut passed to sf_open_virtual.
sf_count_t OutLength(void* u) {
    return sf_count_t(static_cast<MemOut*>(u)->bytes.size());
}
sf_count_t OutSeek(sf_count_t offset, int whence, void* u) {
    auto* f = static_cast<MemOut*>(u);
    sf_count_t base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? f->pos
                                           : sf_count_t(f->bytes.size());
    // A position before the start is refused and the old one stays in force.
    if (base + offset < 0) return -1;
    f->pos = base + offset;
    return f->pos;
}
sf_count_t OutRead(void* ptr, sf_count_t count, void* u) {
    auto* f = static_cast<MemOut*>(u);
    // Limits the read to what lies ahead; at or past the end that is zero, and nothing is copied.
    sf_count_t n = std::clamp<sf_count_t>(sf_count_t(f->bytes.size()) - f->pos, 0, count);
    if (n > 0) std::memcpy(ptr, f->bytes.data() + f->pos, size_t(n));
    f->pos += n;
    return n;
}
sf_count_t OutWrite(const void* ptr, sf_count_t count, void* u) {
    auto* f = static_cast<MemOut*>(u);
    size_t end = size_t(f->pos + count);
    // Writing inside the data overwrites it without changing the size. Writing past the end grows
    // the buffer, and a gap left by a seek is filled with zeros.
    if (end > f->bytes.size()) f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->pos, ptr, size_t(count));
    f->pos += count;
    return count;
}
sf_count_t OutTell(void* u) {
    return static_cast<MemOut*>(u)->pos;
}

// The checksum Ogg uses for its pages: polynomial 0x04C11DB7, highest bit first, starting from
// zero and with no final inversion. Common zip-style CRC-32 routines differ in these points and
// would give other values.
uint32_t OggCrc(const uint8_t* p, size_t n) {
    // Built on the first call and reused afterwards; the initialisation of a local static is
    // thread-safe.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    // Takes one byte at a time. A single byte 0x01 gives table[1], which is the polynomial itself.
    for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}

// libsndfile gives each stream a serial number from the clock; put in one derived from the
// audio instead (and fix every page's checksum) so that the same song gives the same bytes.
bool SetOggSerial(std::vector<uint8_t>& b, uint32_t serial) {
    size_t pos = 0;
    // A page header has 27 fixed bytes, so fewer than that cannot be a page.
    while (pos + 27 <= b.size()) {
        if (std::memcmp(&b[pos], "OggS", 4) != 0) return false;
        // Byte 26 holds the number of segments, and that many length bytes follow the header. The
        // lengths 255 and 10 make a body of 265 bytes and a page of 27 + 2 + 265 = 294.
        size_t segs = b[pos + 26];
        if (pos + 27 + segs > b.size()) return false;
        size_t body = 0;
        for (size_t k = 0; k < segs; ++k) body += b[pos + 27 + k];
        size_t len = 27 + segs + body;
        // Checked before writing, so a page that claims more than the buffer holds is not touched.
        if (pos + len > b.size()) return false;
        for (int k = 0; k < 4; ++k) {
            // The serial sits in bytes 14 to 17 and the checksum in 22 to 25, both with the lowest
            // byte first. The checksum is defined over the page with its own field set to zero, so
            // it is cleared before OggCrc runs.
            b[pos + 14 + size_t(k)] = uint8_t(serial >> (8 * k));
            b[pos + 22 + size_t(k)] = 0;
        }
        uint32_t crc = OggCrc(&b[pos], len);
        for (int k = 0; k < 4; ++k) b[pos + 22 + size_t(k)] = uint8_t(crc >> (8 * k));
        pos += len;
    }
    // True when the pages fill the buffer exactly. On a false return earlier pages may already
    // have been changed, so the caller drops the data.
    return pos == b.size();
}

// Mixes about 4096 evenly spaced samples in the manner of FNV-1a, a 32-bit word at a time. That is
// enough for a serial number; it does not tell apart clips that differ just between those samples.
uint32_t SampleHash(const std::vector<float>& v) {
    uint32_t h = 2166136261u;
    size_t stride = std::max<size_t>(1, v.size() / 4096);
    for (size_t i = 0; i < v.size(); i += stride) {
        uint32_t bits;
        // Copies the bit pattern of the float, which a cast between pointer types may not do under
        // the aliasing rules.
        std::memcpy(&bits, &v[i], 4);
        h = (h ^ bits) * 16777619u;
    }
    return h;
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels,
                                     int sampleRate, double quality) {
    // Samples are interleaved, so their number must be a multiple of the channel count. Bad input
    // gives an empty result, as do the failures further down.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples.empty() ||
        samples.size() % size_t(channels) != 0)
        return {};
    MemOut out;
    // A rough guess that saves reallocations; the buffer still grows when it is too small.
    out.bytes.reserve(samples.size() / 8);
    SF_VIRTUAL_IO io{OutLength, OutSeek, OutRead, OutWrite, OutTell};
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    // libsndfile keeps the pointer to `out` and writes through it until sf_close, so `out` must
    // outlive the handle.
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!sf) return {};
    double q = std::clamp(quality, 0.0, 1.0);
    // Set before the first write, because the encoder is configured from it when encoding begins.
    sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
    // In small pieces: the encoder shifts all of its pending input after every block, so one
    // big write costs time in proportion to the square of its length.
    const sf_count_t frames = sf_count_t(samples.size() / size_t(channels));
    constexpr sf_count_t kChunk = 2048;
    bool ok = true;
    // Counts frames, not samples, hence the multiplication by the channel count for the data
    // pointer. A short write ends the loop.
    for (sf_count_t at = 0; ok && at < frames; at += kChunk) {
        sf_count_t n = std::min(kChunk, frames - at);
        ok = sf_writef_float(sf, samples.data() + at * channels, n) == n;
    }
    ok = ok && sf_error(sf) == SF_ERR_NO_ERROR;
    // The close stands on the left of && so that it runs even after an error; it releases the
    // handle and writes out the last pages.
    ok = sf_close(sf) == 0 && ok;
    // Needs the complete file, so it comes after the close. The serial is derived from the
    // samples, not from the encoded bytes.
    if (!ok || !SetOggSerial(out.bytes, SampleHash(samples))) return {};
    // A member of a local object is not moved on return by itself, so without std::move the whole
    // file would be copied.
    return std::move(out.bytes);
}

// Renders and encodes in one step. RenderSong returns a single channel, hence the 1; an empty
// result means that encoding failed.
std::vector<uint8_t> BuildSongClip(const SongSpec& song, const SongAudioSettings& settings) {
    return EncodeOggVorbis(RenderSong(song, settings.sampleRate, settings.seconds), 1,
                           settings.sampleRate, settings.quality);
}

}  // namespace contentpack

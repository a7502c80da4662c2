#include "core/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr float kTwoPi = 6.28318530718f;

struct Buffer {
    int rate;
    std::vector<float> s;
    Buffer(int r, float seconds) : rate(r), s(size_t(seconds * float(r)), 0.0f) {}
    size_t At(float t) const { return size_t(std::max(0.0f, t) * float(rate)); }
};

// Attack-then-exponential-decay envelope; `decay` is the time to fall to about 1/e.
float Env(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A bell-like note: partials with their own decay, higher ones fading faster.
void Bell(Buffer& b, float start, float freq, float amp, float decay, float length) {
    static const float kPartials[][2] = {
        {1.0f, 1.0f}, {2.0f, 0.45f}, {3.0f, 0.22f}, {4.2f, 0.10f}, {5.4f, 0.05f}};
    const size_t from = b.At(start), to = std::min(b.s.size(), b.At(start + length));
    for (size_t i = from; i < to; ++i) {
        const float t = float(i - from) / float(b.rate);
        float v = 0;
        for (const auto& p : kPartials) {
            const float f = freq * p[0];
            if (f > 0.45f * float(b.rate)) continue;
            v += p[1] * std::sin(kTwoPi * f * t) * Env(t, 0.004f, decay / p[0]);
        }
        b.s[i] += amp * v;
    }
}

// A soft, slightly buzzy tone: odd harmonics falling off, a little vibrato.
void Buzz(Buffer& b, float start, float f0, float f1, float amp, float length, float vibrato) {
    const size_t from = b.At(start), to = std::min(b.s.size(), b.At(start + length));
    float phase = 0;
    for (size_t i = from; i < to; ++i) {
        const float t = float(i - from) / float(b.rate);
        const float k = t / length;
        const float f = (f0 + (f1 - f0) * k) * (1.0f + vibrato * std::sin(kTwoPi * 6.0f * t));
        phase += kTwoPi * f / float(b.rate);
        float v = 0;
        for (int h = 1; h <= 7; h += 2) v += std::sin(phase * float(h)) / float(h * h) * 1.6f;
        v += 0.35f * std::sin(phase * 2.0f);
        // Quick rise, a held body and a smooth release.
        const float env = std::min(1.0f, t / 0.012f) * std::min(1.0f, (length - t) / 0.08f);
        b.s[i] += amp * v * std::max(0.0f, env);
    }
}

// A sine whose pitch glides from f0 to f1 exponentially: drums and thuds.
void Glide(Buffer& b, float start, float f0, float f1, float glide, float amp, float decay,
           float length) {
    const size_t from = b.At(start), to = std::min(b.s.size(), b.At(start + length));
    float phase = 0;
    for (size_t i = from; i < to; ++i) {
        const float t = float(i - from) / float(b.rate);
        const float f = f1 + (f0 - f1) * std::exp(-t / glide);
        phase += kTwoPi * f / float(b.rate);
        b.s[i] += amp * (std::sin(phase) + 0.25f * std::sin(2 * phase)) * Env(t, 0.002f, decay);
    }
}

// Noise through a two-pole band-pass around `centre`, with its own envelope.
void NoiseBurst(Buffer& b, std::mt19937& gen, float start, float centre, float q, float amp,
                float attack, float decay, float length) {
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    const float w = kTwoPi * centre / float(b.rate);
    const float alpha = std::sin(w) / (2 * q);
    const float a0 = 1 + alpha, b0 = alpha / a0, b2 = -alpha / a0;
    const float a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const size_t from = b.At(start), to = std::min(b.s.size(), b.At(start + length));
    for (size_t i = from; i < to; ++i) {
        const float t = float(i - from) / float(b.rate);
        const float x = white(gen);
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        b.s[i] += amp * y * Env(t, attack, decay);
    }
}

// One-pole low-pass, run twice for a softer slope.
void LowPass(Buffer& b, float cutoff) {
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / float(b.rate));
    for (int pass = 0; pass < 2; ++pass) {
        float y = 0;
        for (float& v : b.s) v = y += a * (v - y);
    }
}

// A small room: four damped feedback combs and two all-passes (Schroeder), mixed in lightly.
void Room(Buffer& b, float mix, float size) {
    const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
    const float apMs[2] = {5.0f, 1.7f};
    std::vector<float> wet(b.s.size(), 0.0f);
    for (float ms : combMs) {
        const size_t d = std::max<size_t>(1, size_t(ms * size * 0.001f * float(b.rate)));
        std::vector<float> line(d, 0.0f);
        float low = 0;
        for (size_t i = 0, p = 0; i < b.s.size(); ++i, p = (p + 1) % d) {
            const float out = line[p];
            low = out * 0.7f + low * 0.3f;  // damping: highs die first
            line[p] = b.s[i] + low * 0.78f;
            wet[i] += out * 0.25f;
        }
    }
    for (float ms : apMs) {
        const size_t d = std::max<size_t>(1, size_t(ms * 0.001f * float(b.rate)));
        std::vector<float> line(d, 0.0f);
        for (size_t i = 0, p = 0; i < wet.size(); ++i, p = (p + 1) % d) {
            const float buf = line[p];
            const float in = wet[i];
            line[p] = in + buf * 0.5f;
            wet[i] = buf - in * 0.5f;
        }
    }
    for (size_t i = 0; i < b.s.size(); ++i) b.s[i] += mix * wet[i];
}

// Same peak for every effect, a gentle tail fade and no offset, so nothing clicks.
std::vector<float> Finish(Buffer& b, float peak) {
    float mean = 0;
    for (float v : b.s) mean += v;
    if (!b.s.empty()) mean /= float(b.s.size());
    float top = 0;
    for (float& v : b.s) top = std::max(top, std::fabs(v -= mean));
    const float gain = top > 0 ? peak / top : 0;
    const size_t fade = std::min(b.s.size(), size_t(0.03f * float(b.rate)));
    for (size_t i = 0; i < b.s.size(); ++i) {
        b.s[i] *= gain;
        const size_t left = b.s.size() - i;
        if (left < fade) b.s[i] *= float(left) / float(fade);
    }
    return std::move(b.s);
}

}  // namespace

std::vector<float> SynthesizeEffect(EffectKind kind, int sampleRate) {
    const int r = std::max(8000, sampleRate);
    std::mt19937 gen(0x5eedu + unsigned(kind));
    switch (kind) {
        case EffectKind::Correct: {  // two bright bell notes, a major sixth apart
            Buffer b(r, 0.9f);
            Bell(b, 0.00f, 1046.5f, 0.8f, 0.22f, 0.9f);    // C6
            Bell(b, 0.09f, 1568.0f, 0.75f, 0.30f, 0.81f);  // G6
            Room(b, 0.25f, 1.0f);
            return Finish(b, 0.8f);
        }
        case EffectKind::Wrong1: {  // a low two-step buzz, falling
            Buffer b(r, 0.55f);
            Buzz(b, 0.00f, 233.1f, 226.0f, 0.6f, 0.20f, 0.006f);
            Buzz(b, 0.21f, 174.6f, 164.8f, 0.6f, 0.32f, 0.010f);
            Room(b, 0.15f, 0.8f);
            return Finish(b, 0.5f);
        }
        case EffectKind::Tap: {  // a short woody click
            Buffer b(r, 0.09f);
            Glide(b, 0.0f, 1800.0f, 900.0f, 0.006f, 0.7f, 0.012f, 0.09f);
            NoiseBurst(b, gen, 0.0f, 3500.0f, 1.2f, 0.5f, 0.0005f, 0.004f, 0.03f);
            Room(b, 0.08f, 0.5f);
            return Finish(b, 0.7f);
        }
        case EffectKind::Error: {  // a low thud with a dull knock on top
            Buffer b(r, 0.5f);
            Glide(b, 0.0f, 140.0f, 48.0f, 0.05f, 1.0f, 0.12f, 0.5f);
            NoiseBurst(b, gen, 0.0f, 400.0f, 0.8f, 0.6f, 0.001f, 0.03f, 0.15f);
            Room(b, 0.12f, 0.9f);
            return Finish(b, 0.85f);
        }
        case EffectKind::Wrong2: {  // three sagging steps down, a gentle "oh no"
            Buffer b(r, 0.95f);
            Buzz(b, 0.00f, 392.0f, 385.0f, 0.5f, 0.22f, 0.012f);   // G4
            Buzz(b, 0.24f, 370.0f, 362.0f, 0.5f, 0.22f, 0.012f);   // F#4
            Buzz(b, 0.48f, 349.2f, 320.0f, 0.55f, 0.45f, 0.025f);  // F4, drooping
            Room(b, 0.2f, 1.0f);
            return Finish(b, 0.5f);
        }
        case EffectKind::Completion: {  // a rising major arpeggio ending on a held octave
            Buffer b(r, 1.3f);
            const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};  // C5 E5 G5 C6
            for (int i = 0; i < 4; ++i)
                Bell(b, 0.085f * float(i), notes[i], 0.6f, i == 3 ? 0.45f : 0.2f,
                     1.3f - 0.085f * float(i));
            Bell(b, 0.255f, 1318.5f, 0.25f, 0.4f, 1.0f);  // E6 sparkle over the top note
            Room(b, 0.3f, 1.1f);
            return Finish(b, 0.8f);
        }
        case EffectKind::Applause: {  // a crowd of claps swelling and fading
            const float len = 2.2f;
            Buffer b(r, len);
            std::uniform_real_distribution<float> u(0.0f, 1.0f);
            float t = 0;
            while (t < len - 0.05f) {
                const float swell = std::min(1.0f, t / 0.25f) * std::min(1.0f, (len - t) / 0.9f);
                NoiseBurst(b, gen, t, 800.0f + 1800.0f * u(gen), 2.5f,
                           (0.3f + 0.5f * u(gen)) * swell, 0.001f, 0.008f + 0.01f * u(gen), 0.06f);
                t += 0.006f + 0.03f * u(gen);  // about 50 claps a second from many hands
            }
            LowPass(b, 7000.0f);
            Room(b, 0.35f, 1.2f);
            return Finish(b, 0.9f);
        }
    }
    return {};
}

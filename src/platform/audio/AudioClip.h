#pragma once
// A decoded sound: interleaved float samples, immutable once made, shared by every player that
// uses it (a voice on the audio thread keeps reading it, so it is never changed in place).
//
// Decoding goes through libsndfile: WAV, FLAC, Ogg Vorbis, and MP3 where the library has it.
// Clips keep their own sample rate; the mixer resamples while playing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Use MakeClip / DecodeClip; this checks nothing.
    AudioClip(std::vector<float> interleaved, int channels, int sampleRate, std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }  // 1 or 2
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    double length() const { return frames_ / double(sampleRate_); }  // seconds
    const std::vector<float>& samples() const { return samples_; }
    const float* data() const { return samples_.data(); }

private:
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    int64_t frames_;
    std::string name_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A synthesized clip. Null (with a log line) when channels is not 1 or 2, the rate is not
// positive or the samples are not a whole, non-zero number of frames.
ClipRef MakeClip(std::vector<float> interleaved, int channels, int sampleRate, std::string name);

// Decodes an encoded file held in memory. Null with a log line on empty, damaged or unknown
// data; never throws. Files with more than two channels keep their first two.
ClipRef DecodeClip(const uint8_t* data, size_t size, std::string name);

// Decodes a file from disk; the clip is named after the file without its folder and extension.
ClipRef LoadClipFile(const std::string& path);

// Encodes a clip for storing (content tools, tests). Vorbis quality 0..1 applies to Ogg only.
enum class ClipFormat { Wav16, Flac, OggVorbis };
std::optional<std::vector<uint8_t>> EncodeClip(const AudioClip& clip, ClipFormat format,
                                               double vorbisQuality = 0.4);

}  // namespace eng

#pragma once
// A small songs bundle for the music game tests: "SongLIB" and the clips m0, m1, ... as short
// tones, written into a folder of the test's own.
#include <string>
#include <vector>

namespace testsongs {

// Song i lasts kBaseLength + i * kLengthStep seconds, so a clip's length tells which song it is.
constexpr double kBaseLength = 3.0, kLengthStep = 0.25;
constexpr int kRate = 8000;

// `count` song names, all different.
std::vector<std::string> SongNames(int count);

// The bundle at `path`; with `damaged`, every clip is bytes that are no audio at all. Every
// clip lasts `addedSeconds` longer than SongLength says (for games that need long songs).
bool WriteSongsBundle(const std::string& path, const std::vector<std::string>& names,
                      bool damaged = false, double addedSeconds = 0);

// Length in seconds of song i of such a bundle.
inline double SongLength(int i) {
    return kBaseLength + kLengthStep * i;
}

}  // namespace testsongs

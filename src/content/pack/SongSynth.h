#pragma once
// The songs of the content packs: made-up titles and small synthesized tunes, planned from a
// seed and rendered to Ogg Vorbis clips for a songs bundle ("SongLIB" + "m0", "m1", ...).
//
// The music games play passages from anywhere in a clip, backwards, sped up and two at once,
// so every song starts on its hook, repeats it often, and keeps one tempo, key, feel and lead
// instrument throughout; songs of one group differ in all of those.
//
// Everything is deterministic: the same group and seed give the same titles and plans (song i
// does not depend on how many are asked for), and the same plan gives the same samples and
// bytes. No std distributions are used, so plans do not depend on the standard library either.
// Nothing here keeps mutable shared state: songs may be rendered and encoded on several
// threads at once.
#include <cstdint>
#include <string>
#include <vector>

namespace contentpack {

enum class SongMode { Major, Minor, MajorPentatonic, MinorPentatonic, Dorian, Mixolydian };
enum class SongFeel { Straight, Swing, Waltz, HalfTime, FourOnTheFloor, Syncopated };
enum class LeadInstrument {
    SineBell,
    SquareChip,
    SawLead,
    FmPiano,
    Pluck,  // Karplus-Strong string
    SoftPad,
    Flute,
    Marimba,
    Organ
};
enum class BassStyle { Roots, RootFifth, Octaves, Walking, Pushed };
enum class BassTone { Sub, Synth, Plucked };
enum class CompStyle { Pad, Stabs, Arpeggio, Block };
enum class DrumKit { Electro, Acoustic, Chip, Light };

struct SongNote {
    float beat = 0;    // start, in beats from the start of the form
    float length = 1;  // in beats
    int pitch = 60;    // MIDI note number
    float velocity = 1;
};

// The words a title is made of: its head noun always, its adjective and its modifier when it
// has them (empty otherwise). The MV still named after the title pictures them.
struct TitleWords {
    std::string adjective, modifier, noun;
};

// Every word the title maker may use, by its place in a title.
const std::vector<const char*>& TitleAdjectives();
const std::vector<const char*>& TitleModifiers();
const std::vector<const char*>& TitleHeadNouns();

// The musical plan of one song. The melody covers one form (a verse period and a chorus
// period of four phrases each); rendering repeats the form for as long as asked.
struct SongSpec {
    std::string title;
    TitleWords words;
    int group = 0;
    int index = 0;
    uint32_t seed = 0;  // the song's own seed: noise, drum sounds, small timing offsets
    float bpm = 120;
    int tonic = 60;  // MIDI note of the key's tonic in the melody's octave
    SongMode mode = SongMode::Major;
    SongFeel feel = SongFeel::Straight;
    int beatsPerBar = 4;
    LeadInstrument lead = LeadInstrument::SineBell;
    BassStyle bass = BassStyle::Roots;
    BassTone bassTone = BassTone::Sub;
    CompStyle comp = CompStyle::Pad;
    DrumKit drums = DrumKit::Acoustic;
    bool sevenths = false;         // comp chords with the seventh added
    std::vector<int> progression;  // scale degree (0-based) of each bar's chord, cycled
    int motifBars = 1;             // length of the hook, in bars
    int formBars = 8;              // length of the melody, in bars
    std::vector<SongNote> melody;  // sorted by start
};

// Plans `count` songs for a group. Titles are two or three words, unique within the group,
// at most 22 characters, never containing "_" or a line break.
std::vector<SongSpec> PlanSongs(int groupNumber, uint32_t seed, int count);

// Mono samples in [-1, 1] (peak at most -2 dBFS, leaving room for the encoder's overshoot;
// RMS about -17.5 dBFS), `seconds` long, with a short fade at both ends so that a looping
// player does not click.
std::vector<float> RenderSong(const SongSpec& song, int sampleRate, float seconds);

// Interleaved samples to Ogg Vorbis bytes in memory; quality 0 (smallest) to 1 (best).
// Empty on failure (bad channel count or rate, encoder error).
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels,
                                     int sampleRate, double quality);

// The song list of a songs bundle: line i is the title of song i (asset "m" + i).
std::string SongLibText(const std::vector<SongSpec>& songs);

// The settings the content packs use: small files that still sound clean on a phone. A whole
// cloud holds some 1,500 clips (every songs bundle is written per platform), so 16 kHz mono
// at the lowest Vorbis quality: about 40 KB and 50 ms of one core per 13 s song, against
// 51 KB and 70 ms at 22,050 Hz (the encoder costs more than the synthesis).
struct SongAudioSettings {
    int sampleRate = 16000;
    float seconds = 13.0f;
    double quality = 0.0;
};

// RenderSong + EncodeOggVorbis with the given settings.
std::vector<uint8_t> BuildSongClip(const SongSpec& song, const SongAudioSettings& settings = {});

// One line describing a plan ("124 BPM, D dorian, swing, FM piano, ..."), for tool logs.
std::string DescribeSong(const SongSpec& song);

}  // namespace contentpack

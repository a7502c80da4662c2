// Planning: titles, the musical choices of each song and its melody.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/pack/SongMusic.h"
#include "content/pack/SongSynth.h"

namespace contentpack {

namespace songs {

// The result refers to a function-local static table, so callers may keep the reference for the
// life of the program. The two pentatonic modes share their parent's seven notes because
// ChordTones stacks thirds, which needs a seven-step scale.
const std::array<int, 7>& HarmonyScale(SongMode mode) {
    static const std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
    static const std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
    static const std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
    static const std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
    switch (mode) {
        case SongMode::Major:
        case SongMode::MajorPentatonic:
            return kMajor;
        case SongMode::Minor:
        case SongMode::MinorPentatonic:
            return kMinor;
        case SongMode::Dorian:
            return kDorian;
        case SongMode::Mixolydian:
            return kMixolydian;
    }
    // Reached when the value matches none of the cases above; major is the fallback.
    return kMajor;
}

bool InMelodyScale(SongMode mode, int semis) {
    // In C++ the remainder keeps the sign of the dividend, so one % is not enough below the tonic:
    // -1 % 12 is -1, then +12 and % 12 give 11, the note just under the tonic.
    int pc = ((semis % 12) + 12) % 12;
    // Pentatonic: the heptatonic scale without its two half-step notes.
    if (mode == SongMode::MajorPentatonic)
        return pc == 0 || pc == 2 || pc == 4 || pc == 7 || pc == 9;
    if (mode == SongMode::MinorPentatonic)
        return pc == 0 || pc == 3 || pc == 5 || pc == 7 || pc == 10;
    // The pentatonic modes have returned by now; for the others the melody may use the whole chord
    // scale.
    const auto& s = HarmonyScale(mode);
    return std::find(s.begin(), s.end(), pc) != s.end();
}

// Stacks every other scale step from the degree. Degree 4 in major takes steps 4, 6 and 8, giving
// 7, 11 and 14. Notes past the octave are not folded back, so callers that want a pitch class must
// reduce them modulo 12.
std::vector<int> ChordTones(SongMode mode, int degree, bool seventh) {
    const auto& s = HarmonyScale(mode);
    // Steps past the seventh wrap to the scale's start one octave up: step 8 in major is s[1] + 12
    // = 14. It expects a step of zero or more, which the folding of the degree below provides.
    auto note = [&](int step) { return s[size_t(step % 7)] + 12 * (step / 7); };
    // Folds the degree into 0..6, negative values included, so the highest step asked for is 12.
    int d = ((degree % 7) + 7) % 7;
    std::vector<int> tones{note(d), note(d + 2), note(d + 4)};
    if (seventh) tones.push_back(note(d + 6));
    return tones;
}

// The progression holds one chord a bar and repeats. With four chords in 4/4, beat 17.5 is in bar
// 4 and wraps to chord 0. Floor and the double remainder also place a beat before zero: -0.5 is
// bar -1, chord 3. beatsPerBar must not be zero.
int ChordAt(const SongSpec& song, float beat) {
    // Without chords the tonic stands in, and the remainder below is spared a division by zero.
    if (song.progression.empty()) return 0;
    int bar = int(std::floor(beat / float(song.beatsPerBar)));
    int n = int(song.progression.size());
    return song.progression[size_t(((bar % n) + n) % n)];
}

}  // namespace songs

namespace {

using songs::Rng;

// ---- Titles -------------------------------------------------------------------------------

const std::vector<const char*> kAdjectives{
    "Neon",    "Sugar",   "Cosmic",  "Shiny",   "Tiny",  "Sunny",   "Dreamy", "Fizzy",
    "Silver",  "Crystal", "Twinkly", "Sweet",   "Dizzy", "Sparkly", "Bouncy", "Lovely",
    "Glitter", "Starry",  "Mellow",  "Breezy",  "Rosy",  "Minty",   "Frosty", "Bubbly",
    "Sleepy",  "Pastel",  "Lunar",   "Misty",   "Peppy", "Jolly",   "Giddy",  "Coral",
    "Lilac",   "Amber",   "Azure",   "Velvety", "Zippy", "Cheery",  "Plucky", "Snowy"};

// Used in front of a head noun, either alone or after an adjective.
const std::vector<const char*> kModifiers{
    "Peach",   "Cherry",  "Mango",    "Melon",    "Berry",   "Cotton",   "Cocoa",
    "Caramel", "Vanilla", "Paper",    "Ocean",    "River",   "Forest",   "Cloud",
    "Sunset",  "Summer",  "Winter",   "Autumn",   "Weekend", "Saturday", "Tuesday",
    "Morning", "Moonlit", "Daylight", "Firework", "Jelly",   "Honey",    "Pixel",
    "Planet",  "Comet",   "Marble",   "Lemonade", "Satin",   "Biscuit",  "Toffee"};

// Head words: every title of a group ends on a different one.
const std::vector<const char*> kNouns{
    "Ribbon",    "Parade",     "Mochi",    "Sparkler",  "Carousel",   "Firefly",   "Postcard",
    "Balloon",   "Rocket",     "Compass",  "Petal",     "Meteor",     "Lantern",   "Marmalade",
    "Pudding",   "Starfish",   "Pinwheel", "Teacup",    "Origami",    "Skyline",   "Confetti",
    "Sunbeam",   "Jellybean",  "Pancake",  "Kitten",    "Bunny",      "Penguin",   "Dolphin",
    "Seashell",  "Sherbet",    "Macaron",  "Cupcake",   "Gumdrop",    "Snowglobe", "Sailboat",
    "Glider",    "Kite",       "Orbit",    "Nebula",    "Telescope",  "Bicycle",   "Trampoline",
    "Hammock",   "Lighthouse", "Picnic",   "Festival",  "Tambourine", "Ukulele",   "Jukebox",
    "Cassette",  "Diary",      "Sweater",  "Sneakers",  "Bracelet",   "Locket",    "Tiara",
    "Clover",    "Daisy",      "Tulip",    "Sunflower", "Maple",      "Willow",    "Meadow",
    "Harbor",    "Lagoon",     "Canyon",   "Volcano",   "Breeze",     "Moonbeam",  "Riddle",
    "Treasure",  "Voyage",     "Robot",    "Unicorn",   "Mermaid",    "Wizard",    "Pirate",
    "Dragonfly", "Hedgehog",   "Koala",    "Waffle",    "Pretzel",    "Lullaby",   "Yo-Yo"};

// These words fill the pattern of a verb, "The" and a noun.
const std::vector<const char*> kVerbs{"Catch", "Chase", "Ride", "Spin", "Follow",
                                      "Paint", "Light", "Hold", "Find", "Wake"};
// These follow a noun, so in that pattern the suffix is the title's last word and PlanTitles
// counts it as the head.
const std::vector<const char*> kSuffixes{"Party",  "Club",    "Holiday",  "Love",  "Waltz",
                                         "Boogie", "Shuffle", "Jamboree", "Bounce"};

// Keeps a title together with the words it was built from, so that PlanSongs can copy both into
// the same song.
struct Titled {
    std::string title;
    TitleWords words;
};

// Draws one of seven patterns, then its words. `words` receives the pieces in title order for the
// repetition check in PlanTitles, and `parts` sorts the descriptive ones by role. Elements of a
// braced list are evaluated left to right, so the random draws come in a fixed order and a seed
// repeats its titles.
std::string PickTitle(Rng& rng, std::vector<std::string>& words, TitleWords& parts) {
    auto pick = [&](const std::vector<const char*>& list) {
        return std::string(list[size_t(rng.Below(int(list.size())))]);
    };
    words.clear();
    // The caller reuses one object for its tries. Patterns that set just the noun would otherwise
    // keep the other words of an earlier title.
    parts = {};
    // The weights add up to 18, so an adjective and a noun come up in 5 draws of 18 and the "Oh
    // My" form in 1.
    switch (rng.Weighted(std::array<int, 7>{5, 4, 2, 2, 2, 2, 1})) {
        case 0:
            words = {pick(kAdjectives), pick(kNouns)};
            parts = {words[0], "", words[1]};
            break;
        case 1:
            words = {pick(kModifiers), pick(kNouns)};
            parts = {"", words[0], words[1]};
            break;
        case 2:
            words = {pick(kAdjectives), pick(kModifiers), pick(kNouns)};
            parts = {words[0], words[1], words[2]};
            break;
        case 3:
            words = {pick(kVerbs), "The", pick(kNouns)};
            parts.noun = words[2];
            break;
        case 4:
            words = {pick(kNouns), pick(kSuffixes)};
            parts.noun = words[0];
            break;
        case 5:
            words = {rng.Chance(0.5f) ? "Hello" : "My", pick(kAdjectives), pick(kNouns)};
            parts = {words[1], "", words[2]};
            break;
        default:
            words = {"Oh My", pick(kNouns)};
            parts.noun = words[1];
            break;
    }
    std::string title;
    // The empty title marks the first word, which gets no space before it.
    for (const auto& w : words) title += (title.empty() ? "" : " ") + w;
    return title;
}

// The fixed words of the patterns, spelled as PickTitle stores them; "Oh My" is a single entry
// there, so it is compared as one.
bool IsFillerWord(const std::string& w) {
    return w == "The" || w == "Hello" || w == "My" || w == "Oh My";
}

// Draws titles and rejects clashing ones, relaxing the rules from pass to pass, then fills what is
// left with numbered nouns. The sets of used titles and words carry over between passes. PlanSongs
// indexes the result by song number, so it relies on getting `count` titles.
std::vector<Titled> PlanTitles(Rng& rng, int count) {
    std::vector<Titled> titles;
    std::set<std::string> usedTitles;
    std::map<std::string, int> usedWords;
    std::vector<std::string> words;
    TitleWords parts;
    constexpr size_t kMaxLength = 22;
    // Strict first (no word used twice in a group), then looser, so that any count ends.
    for (int strictness : {2, 1, 0}) {
        // Rejected draws count as tries, which bounds each pass. Once the group is full the
        // remaining passes stop at once.
        for (int tries = 0; int(titles.size()) < count && tries < 4000; ++tries) {
            std::string t = PickTitle(rng, words, parts);
            // The length includes spaces: "Sparkly Moonlit Mochi" has 21 characters and fits. This
            // test and the one for an exact duplicate hold in the three passes alike.
            if (t.size() > kMaxLength || usedTitles.count(t)) continue;
            bool clash = false;
            for (size_t i = 0; i < words.size(); ++i) {
                // The last word is the one still kept unique in the middle pass.
                bool head = i + 1 == words.size();
                // Fillers may come back, but not so often that titles sound alike.
                bool filler = IsFillerWord(words[i]);
                int limit = filler ? 2 : 1;
                // Strictness 2 checks each word, 1 checks fillers and the last word, and 0 checks
                // none, leaving just length and exact duplicates.
                bool checked =
                    filler ? strictness >= 1 : strictness >= 2 || (strictness == 1 && head);
                // Looking up a new word inserts it with a count of zero, which does no harm here.
                // A filler clashes from its third use, another word from its second.
                if (checked && usedWords[words[i]] >= limit) clash = true;
            }
            if (clash) continue;
            usedTitles.insert(t);
            // Words are counted after the title is accepted, so a rejected draw uses nothing up.
            for (const auto& w : words) ++usedWords[w];
            titles.push_back({t, parts});
        }
    }
    // Last resort when the random passes fall short. It starts at n = 2 with the noun at index 2,
    // so the first candidate is "Mochi 2". The growing number keeps the candidates different from
    // one another.
    for (int n = 2; int(titles.size()) < count; ++n) {
        const std::string noun = kNouns[size_t(n) % kNouns.size()];
        std::string t = noun + " " + std::to_string(n);
        if (!usedTitles.count(t) && t.size() <= kMaxLength) {
            usedTitles.insert(t);
            titles.push_back({t, {"", "", noun}});
        }
    }
    return titles;
}

// ---- Musical choices ----------------------------------------------------------------------

struct TempoRange {
    // Beats per minute; PlanOne draws with both ends included.
    int lo, hi;
};

// Gives the tempo span that suits a feel. Half-time gets the highest floor because its drum
// pattern has one snare a bar, on the third beat, so the pulse feels about half as fast as the
// number.
TempoRange TempoFor(SongFeel feel) {
    switch (feel) {
        case SongFeel::Straight:
            return {84, 150};
        case SongFeel::Swing:
            return {92, 140};
        case SongFeel::Waltz:
            return {84, 156};
        case SongFeel::HalfTime:
            return {132, 168};
        case SongFeel::FourOnTheFloor:
            return {114, 132};
        case SongFeel::Syncopated:
            return {88, 124};
    }
    // Fallback for a value that matches no case.
    return {90, 130};
}

// Picks one four-bar loop at random, with equal chances within the mode's list. Entries are scale
// degrees counted from zero, not semitones: {0, 4, 5, 3} in major is the familiar I, V, vi, IV.
std::vector<int> PickProgression(Rng& rng, SongMode mode) {
    static const std::vector<std::vector<int>> kMajor{{0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4},
                                                      {0, 3, 4, 3}, {0, 3, 5, 4}, {1, 4, 0, 0},
                                                      {0, 2, 3, 4}, {3, 4, 2, 5}};
    // The same numbers mean other chords here, since they index the minor scale: {0, 5, 2, 6} is
    // i, VI, III, VII.
    static const std::vector<std::vector<int>> kMinor{{0, 5, 2, 6}, {0, 6, 5, 6}, {0, 3, 6, 2},
                                                      {5, 6, 0, 0}, {0, 3, 4, 0}, {0, 5, 3, 6}};
    // These loops share degree 3, which in Dorian is the major chord 5, 9, 12. Natural minor would
    // have 8 in place of 9, so this chord is what makes the mode audible.
    static const std::vector<std::vector<int>> kDorian{{0, 3, 0, 3}, {0, 6, 3, 0}, {0, 3, 6, 3}};
    // These loops share degree 6, the major chord on the flat seventh (10, 14, 17), which plain
    // major does not have.
    static const std::vector<std::vector<int>> kMixolydian{
        {0, 6, 3, 0}, {0, 4, 6, 3}, {0, 6, 0, 3}};
    // A pointer avoids copying the table, and its starting value also serves a mode the switch
    // does not list.
    const std::vector<std::vector<int>>* list = &kMajor;
    switch (mode) {
        case SongMode::Major:
        case SongMode::MajorPentatonic:
            list = &kMajor;
            break;
        case SongMode::Minor:
        case SongMode::MinorPentatonic:
            list = &kMinor;
            break;
        case SongMode::Dorian:
            list = &kDorian;
            break;
        case SongMode::Mixolydian:
            list = &kMixolydian;
            break;
    }
    return (*list)[size_t(rng.Below(int(list->size())))];
}

// True for the leads whose voice holds its level while the gate is open. AddPhrase lets them fill
// more of the gap to the next note; the struck and plucked ones fade by themselves.
bool Sustained(LeadInstrument lead) {
    return lead == LeadInstrument::SawLead || lead == LeadInstrument::SoftPad ||
           lead == LeadInstrument::Flute || lead == LeadInstrument::Organ ||
           lead == LeadInstrument::SquareChip;
}

// ---- Melody -------------------------------------------------------------------------------

constexpr int kStepsPerBeat = 4;  // sixteenth notes

// One beat of rhythm: which of its four sixteenths start a note.
using Cell = std::array<bool, 4>;
// The order matters: CellWeights lists its weights by these positions, and MotifRhythm names cells
// 0, 1, 5 and 7 directly.
const std::array<Cell, 8> kCells{{
    {true, false, false, false},  // quarter
    {true, false, true, false},   // two eighths
    {true, false, true, true},    // eighth, two sixteenths
    {true, true, true, false},    // two sixteenths, eighth
    {false, false, true, false},  // off-beat eighth
    {true, false, false, true},   // dotted eighth, sixteenth
    {true, true, true, true},     // four sixteenths
    {false, false, false, false}  // rest (or a held note)
}};

// Weights for kCells, in the same order. The tests run from special to general, so a pad lead
// keeps its calm rhythm even in a syncopated song. From 140 BPM the cells with neighbouring
// sixteenths inside a beat (2, 3 and 6) get weight zero.
std::array<int, 8> CellWeights(const SongSpec& s) {
    if (s.lead == LeadInstrument::SoftPad) return {6, 4, 0, 0, 1, 1, 0, 3};
    if (s.feel == SongFeel::Syncopated) return {2, 3, 1, 1, 4, 3, 0, 1};
    if (s.feel == SongFeel::HalfTime || s.bpm >= 140) return {5, 5, 0, 0, 1, 1, 0, 2};
    if (s.bpm < 100) return {3, 4, 2, 2, 1, 2, 1, 1};
    return {3, 5, 1, 1, 2, 2, 0, 1};
}

struct Onset {
    // Sixteenths from the start of the motif, not of the song.
    int step;
    // Strong notes are moved onto the chord; the others may pass through the scale.
    bool strong;
};

// Builds the motif beat by beat from cells and draws again while the note count is out of bounds.
// The first beat uses cell 0, 1 or 5, which start on step 0, so the result has at least one note;
// PlanMelody depends on that when it reads pitches[0].
std::vector<Onset> MotifRhythm(Rng& rng, const SongSpec& s) {
    const int beats = s.motifBars * s.beatsPerBar;
    auto weights = CellWeights(s);
    for (int attempt = 0;; ++attempt) {
        std::vector<Onset> on;
        for (int b = 0; b < beats; ++b) {
            int c;
            if (b == 0)
                c = rng.Chance(0.6f) ? 1 : (rng.Chance(0.5f) ? 0 : 5);  // start on the beat
            else if (b == beats - 1)
                c = rng.Chance(0.5f) ? 0 : 7;  // a breath before the next phrase
            else
                c = rng.Weighted(weights);
            // Steps are added in rising order. AddPhrase needs this to measure the gap to the next
            // note and to stop at the half for a cadence.
            for (int k = 0; k < kStepsPerBeat; ++k)
                if (kCells[size_t(c)][size_t(k)])
                    on.push_back(
                        {b * kStepsPerBeat + k, k == 0 && (b % 2 == 0 || s.beatsPerBar == 3)});
        }
        // One 4/4 bar accepts 4 to 12 notes, one 3/4 bar 3 to 9. The attempt limit ends the search
        // with whatever came last, so a run of unlucky draws cannot loop for ever.
        int lo = beats, hi = beats * 3;
        if ((int(on.size()) >= std::min(lo, 4) && int(on.size()) <= hi) || attempt > 20) return on;
    }
}

// Sorted pitches of the melody scale in the melody's range, in semitones above the tonic.
std::vector<int> MelodyPitches(SongMode mode) {
    // Filled from low to high, so it is sorted as StepInScale's binary search requires.
    std::vector<int> p;
    for (int x = -8; x <= 21; ++x)
        if (songs::InMelodyScale(mode, x)) p.push_back(x);
    return p;
}

// Compares pitch classes, so the octave does not matter. The chord is asked for without its
// seventh even when the song uses sevenths, which keeps strong melody notes on the triad.
bool IsChordTone(const SongSpec& s, int semis, int degree) {
    int pc = ((semis % 12) + 12) % 12;
    // Chord tones are zero or more, so a single remainder is enough here.
    for (int t : songs::ChordTones(s.mode, degree, false))
        if (t % 12 == pc) return true;
    return false;
}

// The chord tone (also in the melody scale, when there is one) nearest to `semis`.
int SnapToChord(const SongSpec& s, int semis, int degree) {
    // The distance 100 means nothing found yet. Doubled distances within the melody's range stay
    // far below it, the whole span of 29 semitones giving at most 59. If no note qualifies, the
    // input comes back unchanged.
    int best = semis, bestDist = 100;
    // The first pass asks for a note in both the chord and the melody scale. The second runs when
    // that found nothing and drops the scale condition.
    for (int pass = 0; pass < 2 && bestDist == 100; ++pass) {
        for (int x = -8; x <= 21; ++x) {
            if (!IsChordTone(s, x, degree)) continue;
            if (pass == 0 && !songs::InMelodyScale(s.mode, x)) continue;
            // Ties go downwards: melodies settle rather than climb.
            int d = std::abs(x - semis) * 2 + (x > semis ? 1 : 0);
            // With the chord 0, 4, 7 and an input of 2, note 0 scores 4 and note 4 scores 5, so
            // the lower one wins. Equal scores would keep the earlier note.
            if (d < bestDist) bestDist = d, best = x;
        }
    }
    return best;
}

// Moves by scale steps, not semitones, and stops at the ends of the range. A pitch outside the
// scale first rounds up: 6 in major becomes 7, and two steps down from there is 4. The scale must
// be sorted and not empty.
int StepInScale(const std::vector<int>& scale, int semis, int steps) {
    auto it = std::lower_bound(scale.begin(), scale.end(), semis);
    int i = int(it - scale.begin());
    // Above the top note the search returns the end position, which is no valid index.
    if (i >= int(scale.size())) i = int(scale.size()) - 1;
    i = std::clamp(i + steps, 0, int(scale.size()) - 1);
    return scale[size_t(i)];
}

// A random walk along the scale, one pitch for each onset. Strong notes and the last one are
// pulled onto the chord, and the pulled pitch is where the next step starts, so the line stays
// connected.
std::vector<int> MotifPitches(Rng& rng, const SongSpec& s, const std::vector<Onset>& rhythm) {
    auto scale = MelodyPitches(s.mode);
    std::vector<int> p;
    // The index of the note that takes the leap: the second or the third of the motif.
    int leapAt = 1 + rng.Below(2);
    int dir = rng.Chance(0.5f) ? 1 : -1;
    // Starts in the middle of the range, on a note of the opening chord, leaving room to move both
    // ways.
    int cur = SnapToChord(s, rng.Between(4, 9), songs::ChordAt(s, 0));
    for (size_t i = 0; i < rhythm.size(); ++i) {
        float beat = rhythm[i].step / float(kStepsPerBeat);
        int chord = songs::ChordAt(s, beat);
        if (i > 0) {
            int steps;
            if (int(i) == leapAt) {
                // Counted in scale steps, so in a seven-note scale this is a fourth or a fifth.
                steps = rng.Between(3, 4);  // the hook's signature leap up
                dir = -1;                   // and then back down by steps
            } else {
                // The weights add up to 16: 7 in 16 draws move to the neighbouring note and 2
                // repeat the note.
                static const std::array<int, 5> kW{2, 7, 4, 2, 1};  // 0..4 scale steps
                steps = rng.Weighted(kW) * dir;
                // Turned after the step has been computed, so the new direction applies from the
                // next ordinary note on.
                if (rng.Chance(0.25f)) dir = -dir;
            }
            // Near the edges the size of the move is kept but its sign is forced inwards. This
            // overrides the leap too, and keeps the line from sticking to the end of the range,
            // where StepInScale would clamp it.
            if (cur > 14) steps = -std::abs(steps);
            if (cur < -2) steps = std::abs(steps);
            cur = StepInScale(scale, cur, steps);
        }
        // The last note is snapped even on a weak beat, so that the motif ends on the harmony.
        if (rhythm[i].strong || i + 1 == rhythm.size()) cur = SnapToChord(s, cur, chord);
        p.push_back(cur);
    }
    return p;
}

// Lays the motif over one phrase: transposed by `shift` scale steps, strong notes moved to
// the chords they meet, and for a cadence the second half replaced by one long settling note.
void AddPhrase(SongSpec& s, const std::vector<Onset>& rhythm, const std::vector<int>& pitches,
               int phrase, int shift, bool cadence, float harmonyVelocity) {
    // Pitches here are still semitones above the tonic; PlanMelody adds the tonic once the phrases
    // are laid out.
    auto scale = MelodyPitches(s.mode);
    const int motifSteps = s.motifBars * s.beatsPerBar * kStepsPerBeat;
    const float phraseBeat = float(phrase * s.motifBars * s.beatsPerBar);
    const float motifBeats = float(motifSteps) / kStepsPerBeat;
    const bool sustained = Sustained(s.lead);
    // Two bars of 4/4 are 32 steps, so a cadence settles at step 16, the second bar. One bar of
    // 3/4 is 12 steps and settles at step 6, halfway through the second beat.
    int half = motifSteps / 2;
    // Collected apart from s.melody so that the cadence can look at the phrase's last note and the
    // harmony loop also covers the settling note.
    std::vector<SongNote> notes;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        if (cadence && rhythm[i].step >= half) break;
        float beat = phraseBeat + rhythm[i].step / float(kStepsPerBeat);
        // The last note runs to the end of the motif. In a cadence the limit is the half, so that
        // it does not overlap the settling note.
        int next = i + 1 < rhythm.size() ? rhythm[i + 1].step : motifSteps;
        if (cadence) next = std::min(next, half);
        float gap = float(next - rhythm[i].step) / kStepsPerBeat;
        // A gap of one beat gives 0.92 beats on a sustained lead and 0.8 on the others; the small
        // rest separates repeated notes. Two beats is the upper limit.
        float len = std::min(gap * (sustained ? 0.92f : 0.8f), 2.0f);
        int pitch = StepInScale(scale, pitches[i], shift);
        int chord = songs::ChordAt(s, beat);
        if (rhythm[i].strong || !songs::InMelodyScale(s.mode, pitch))
            pitch = SnapToChord(s, pitch, chord);
        float vel = rhythm[i].strong ? 1.0f : 0.82f;
        notes.push_back({beat, len, pitch, vel});
    }
    if (cadence) {
        // The settling note starts at the half and ends half a beat before the phrase does. In two
        // bars of 4/4 it lasts 8 - 4 - 0.5 = 3.5 beats, leaving a breath.
        float beat = phraseBeat + float(half) / kStepsPerBeat;
        int chord = songs::ChordAt(s, beat);
        int last = notes.empty() ? 0 : notes.back().pitch;
        // Settle on the tonic when the chord holds it, else on the chord tone nearest to it.
        int target = std::abs(last) < std::abs(last - 12) ? 0 : 12;
        // The target is the nearer of the two tonics: after a 4 it is 0, after a 7 it is 12. An
        // exact middle of 6 goes to 12.
        int pitch = SnapToChord(s, target, chord);
        notes.push_back({beat, motifBeats - float(half) / kStepsPerBeat - 0.5f, pitch, 0.95f});
    }
    for (const auto& n : notes) {
        s.melody.push_back(n);
        // Zero switches the second voice off, as in the verse.
        if (harmonyVelocity > 0) {
            // A diatonic third below, kept on the chord where the melody is.
            int h = StepInScale(scale, n.pitch, -2);
            int chord = songs::ChordAt(s, n.beat);
            // Under a chord note the lower voice takes a chord note too. A melody note 7 over 0,
            // 4, 7 aims at 4 and gets it, where plain scale steps might land between chord tones.
            if (IsChordTone(s, n.pitch, chord)) h = SnapToChord(s, n.pitch - 3, chord);
            // At the bottom of the range the step down is clamped and can return the melody's own
            // pitch; the harmony is then left out rather than doubled.
            if (h < n.pitch)
                s.melody.push_back({n.beat, n.length, h, n.velocity * harmonyVelocity});
        }
    }
}

// Scale steps (smallest first) that put the motif's first note on the phrase's chord.
int AnswerShift(const SongSpec& s, int firstPitch, int phrase) {
    // AddPhrase would snap the strong first note in any case. Choosing a shift that already fits
    // lets the motif move as a whole, so its shape survives better.
    auto scale = MelodyPitches(s.mode);
    float beat = float(phrase * s.motifBars * s.beatsPerBar);
    int chord = songs::ChordAt(s, beat);
    // Tries up before down at each distance and takes the first fit; if none fits, the answer is
    // one step higher.
    for (int k : {1, -1, 2, -2, 3, -3})
        if (IsChordTone(s, StepInScale(scale, firstPitch, k), chord)) return k;
    return 1;
}

// Draws one rhythm and one line of pitches, then lays them out eight times, so the phrases of a
// song share one hook. PlanOne must have set the mode, chords, lead, tempo, metre and motifBars
// before, as the helpers read them.
void PlanMelody(Rng& rng, SongSpec& s) {
    auto rhythm = MotifRhythm(rng, s);
    auto pitches = MotifPitches(rng, s, rhythm);
    s.melody.clear();
    // Verse: hook, answer, hook, cadence. Chorus: the same with a third below.
    for (int section = 0; section < 2; ++section) {
        // The harmony plays at half the melody's velocity in the second section and is off in the
        // first.
        float harmony = section == 1 ? 0.5f : 0.0f;
        int base = section * 4;
        AddPhrase(s, rhythm, pitches, base + 0, 0, false, harmony);
        AddPhrase(s, rhythm, pitches, base + 1, AnswerShift(s, pitches[0], base + 1), false,
                  harmony);
        AddPhrase(s, rhythm, pitches, base + 2, 0, false, harmony);
        AddPhrase(s, rhythm, pitches, base + 3, 0, true, harmony);
    }
    for (auto& n : s.melody) n.pitch += s.tonic;  // planned above the tonic, stored as MIDI
    // RenderSong stops a pass at the first note beyond the clip, so the list must be in time
    // order. The stable sort also keeps a melody note ahead of the harmony note added with it on
    // the same beat.
    std::stable_sort(s.melody.begin(), s.melody.end(),
                     [](const SongNote& a, const SongNote& b) { return a.beat < b.beat; });
}

// Fills in the plan from one random stream. The order of the draws is part of the result: adding
// or moving one changes the choices after it for the same seed. The melody comes last because it
// depends on nearly everything else.
SongSpec PlanOne(Rng& rng, int group, int index, SongFeel feel, LeadInstrument lead, int pc) {
    SongSpec s;
    s.group = group;
    s.index = index;
    // The renderer starts its own stream from this number, so playing the song does not depend on
    // how many draws the planning took.
    s.seed = uint32_t(rng.Next());
    s.feel = feel;
    s.lead = lead;
    s.beatsPerBar = feel == SongFeel::Waltz ? 3 : 4;
    TempoRange tr = TempoFor(feel);
    // Pads swell slowly, so they are held to 104 BPM, except in half-time, whose pulse is slow
    // already.
    if (lead == LeadInstrument::SoftPad && feel != SongFeel::HalfTime) tr.hi = std::min(tr.hi, 104);
    // The cap can fall below the feel's own floor. Four-on-the-floor starts at 114, so with a pad
    // its range becomes 92 to 104.
    if (tr.hi < tr.lo) tr.lo = tr.hi - 12;
    s.bpm = float(rng.Between(tr.lo, tr.hi));
    // Indexed by the numeric value of SongMode, so the weights must follow the order of the enum.
    // They add up to 13.
    static const std::array<int, 6> kModeW{4, 3, 2, 2, 1, 1};
    s.mode = SongMode(rng.Weighted(kModeW));
    // MIDI 60 is middle C, so with a pitch class from 0 to 11 the tonic lies in 60..71.
    s.tonic = 60 + pc;
    s.progression = PickProgression(rng, s.mode);
    switch (feel) {
        case SongFeel::Swing:
            s.bass = BassStyle::Walking;
            break;
        case SongFeel::FourOnTheFloor:
            s.bass = BassStyle::Octaves;
            break;
        case SongFeel::Syncopated:
            // Pushed places notes as late as beat 3.5, so it needs the four-beat bar that this
            // feel has.
            s.bass = BassStyle::Pushed;
            break;
        case SongFeel::HalfTime:
            s.bass = BassStyle::Roots;
            break;
        case SongFeel::Waltz:
            s.bass = rng.Chance(0.5f) ? BassStyle::Roots : BassStyle::RootFifth;
            break;
        case SongFeel::Straight:
            // The zero in the fourth place keeps the walking bass out of straight songs.
            s.bass = BassStyle(rng.Weighted(std::array<int, 5>{2, 3, 2, 0, 2}));
            break;
    }
    // These draws cast a number to an enum, so the limits 3 and 4 must match the number of values
    // in BassTone and CompStyle.
    s.bassTone = BassTone(rng.Below(3));
    s.comp = CompStyle(rng.Below(4));
    // The Pad style plays the same soft pad voice, so chords and lead would blur into one sound.
    if (lead == LeadInstrument::SoftPad && s.comp == CompStyle::Pad) s.comp = CompStyle::Arpeggio;
    // Block chords fall on the beats, where this feel already has a kick; stabs answer between
    // them.
    if (feel == SongFeel::FourOnTheFloor && s.comp == CompStyle::Block) s.comp = CompStyle::Stabs;
    static const std::array<int, 4> kKitW{3, 3, 2, 2};
    s.drums = DrumKit(rng.Weighted(kKitW));
    if (lead == LeadInstrument::SquareChip && rng.Chance(0.6f)) s.drums = DrumKit::Chip;
    if (feel == SongFeel::FourOnTheFloor && s.drums == DrumKit::Light) s.drums = DrumKit::Electro;
    // The chance is drawn just for songs that qualify by feel, lead or mode.
    s.sevenths = (feel == SongFeel::Swing || lead == LeadInstrument::FmPiano ||
                  s.mode == SongMode::Dorian) &&
                 rng.Chance(0.7f);
    float barSeconds = float(s.beatsPerBar) * 60.0f / s.bpm;
    // Fast bars are too short to hold a hook. 4/4 at 120 BPM lasts 2 s and gets one bar; at 168
    // BPM it lasts about 1.43 s and gets two.
    s.motifBars = barSeconds < 1.6f ? 2 : 1;
    // Eight phrases, four in the verse and four in the chorus, matching the layout in PlanMelody.
    // The renderer splits the form in the middle.
    s.formBars = 8 * s.motifBars;
    PlanMelody(rng, s);
    return s;
}

// This and the overloads below look the text up by the enum's numeric value, so a new enum value
// needs its word at the same position in the table.
const char* Name(SongMode m) {
    static const char* k[] = {"major",  "minor",     "major pentatonic", "minor pentatonic",
                              "dorian", "mixolydian"};
    return k[int(m)];
}
const char* Name(SongFeel f) {
    static const char* k[] = {"straight",          "swing",     "3/4", "half-time",
                              "four-on-the-floor", "syncopated"};
    return k[int(f)];
}
const char* Name(LeadInstrument l) {
    static const char* k[] = {"sine bell", "square chiptune", "saw lead",
                              "FM piano",  "plucked string",  "soft pad",
                              "flute",     "marimba",         "organ"};
    return k[int(l)];
}
const char* Name(BassStyle b) {
    static const char* k[] = {"roots", "root-fifth", "octaves", "walking", "pushed"};
    return k[int(b)];
}
const char* Name(BassTone b) {
    static const char* k[] = {"sub", "synth", "plucked"};
    return k[int(b)];
}
const char* Name(CompStyle c) {
    static const char* k[] = {"pad", "stabs", "arpeggio", "block chords"};
    return k[int(c)];
}
const char* Name(DrumKit d) {
    static const char* k[] = {"electro", "acoustic", "chip", "light"};
    return k[int(d)];
}

}  // namespace

// This and the two getters below hand out references to the same lists PickTitle draws from. They
// are ready once static initialisation has run and stay valid until the program ends.
const std::vector<const char*>& TitleAdjectives() {
    return kAdjectives;
}
const std::vector<const char*>& TitleModifiers() {
    return kModifiers;
}
const std::vector<const char*>& TitleHeadNouns() {
    return kNouns;
}

// Plans a group of songs that depends just on the group number, seed and count. A count of zero or
// less gives an empty list.
std::vector<SongSpec> PlanSongs(int groupNumber, uint32_t seed, int count) {
    std::vector<SongSpec> out;
    if (count <= 0) return out;
    // Separate streams for titles and music, so that song i is the same whatever the count.
    const uint64_t groupSeed = songs::MixSeed(seed, uint64_t(groupNumber) + 0x5106);
    // Titles use stream 1, the shared choices stream 2, and the songs streams from 100 upwards, so
    // the numbers do not meet.
    Rng titleRng(songs::MixSeed(groupSeed, 1));
    Rng rng(songs::MixSeed(groupSeed, 2));
    auto titles = PlanTitles(titleRng, count);

    // Spread the big choices over the group: each lead, feel and key comes round in turn.
    std::vector<LeadInstrument> leads;
    // Counts up to the last enumerator; a value added after Organ, or after Syncopated below,
    // would be left out until the loop's end is changed.
    for (int i = 0; i <= int(LeadInstrument::Organ); ++i) leads.push_back(LeadInstrument(i));
    std::vector<SongFeel> feels;
    for (int i = 0; i <= int(SongFeel::Syncopated); ++i) feels.push_back(SongFeel(i));
    std::vector<int> keys{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The three shuffles are the only draws from this generator, so the orders do not depend on
    // how many songs are asked for.
    rng.Shuffle(leads);
    rng.Shuffle(feels);
    rng.Shuffle(keys);
    for (int i = 0; i < count; ++i) {
        Rng songRng(songs::MixSeed(groupSeed, uint64_t(i) + 100));
        LeadInstrument lead = leads[size_t(i) % leads.size()];
        // Slips one place after each full round: with six feels, song 5 takes entry 5 and song 6
        // entry 1. Without the slip, nine leads against six feels would repeat the same pairs
        // every 18 songs.
        SongFeel feel = feels[size_t(i + i / int(feels.size())) % feels.size()];
        // Steps of five reach the twelve keys before one repeats, since 5 and 12 share no factor,
        // and keep neighbouring songs in different keys. The i / 12 term starts the next round one
        // entry further on.
        int pc = keys[size_t(i * 5 + i / 12) % keys.size()];
        SongSpec s = PlanOne(songRng, groupNumber, i, feel, lead, pc);
        s.title = titles[size_t(i)].title;
        s.words = titles[size_t(i)].words;
        out.push_back(std::move(s));
    }
    return out;
}

// One title a line in song order, with a line break after the last as well.
std::string SongLibText(const std::vector<SongSpec>& songs) {
    std::string text;
    for (const auto& s : songs) text += s.title + "\n";
    return text;
}

// Builds a one-line summary for people to read. The tonic is folded to its note name, so MIDI 69
// reads as A whatever the octave.
std::string DescribeSong(const SongSpec& s) {
    static const char* kNoteNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                       "F#", "G",  "G#", "A",  "A#", "B"};
    std::string out = std::to_string(int(std::lround(s.bpm))) + " BPM, " +
                      kNoteNames[((s.tonic % 12) + 12) % 12] + " " + Name(s.mode) + ", " +
                      Name(s.feel) + ", " + Name(s.lead) + ", bass " + Name(s.bass) + "/" +
                      Name(s.bassTone) + ", " + Name(s.comp) + (s.sevenths ? " (7ths)" : "") +
                      ", " + Name(s.drums) + " drums, chords";
    // Degrees are stored from zero but written the musician's way from one: {0, 4, 5, 3} reads 1 5
    // 6 4.
    for (int d : s.progression) out += " " + std::to_string(d + 1);
    out += ", hook " + std::to_string(s.motifBars) + " bar" + (s.motifBars > 1 ? "s" : "");
    return out;
}

}  // namespace contentpack

#pragma once
// Shuffles. Each call seeds a generator of its own, independently of every other call, so
// two shuffles made in quick succession are unrelated; the input is never reordered.
#include <string>
#include <vector>

class RandomizeGlobal {
public:
    // 0, 1, ..., theLength - 1, shuffled (pass count 2) when asked.
    static std::vector<int> CreatAnSimpleIntArray(int theLength, bool andShuffleIt);
    // sflTime passes, each from the input order with fresh keys; only the last one counts,
    // so any count of 1 or more gives one random order. A count below 1 counts as 1.
    static std::vector<int> ShuffleInt(const std::vector<int>& oriArray, int sflTime);
    static std::vector<std::string> ShuffleStringArray(const std::vector<std::string>& oriArray,
                                                       int sflTime);
    static std::vector<std::string> ShuffleListString(const std::vector<std::string>& theList,
                                                      int sflTime);
};

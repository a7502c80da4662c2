#pragma once
// What both option presenters do with a question's answers before showing them.
#include <string>
#include <vector>

namespace quiz_answers {

// The answers to put on `labels` options, in shown order: at most `labels` of them, the
// correct one (answers[0]) always among them, shuffled with `shuffle`.
template <class Shuffle>
std::vector<std::string> ForLabels(const std::vector<std::string>& answers, int labels,
                                   Shuffle shuffle) {
    std::vector<std::string> pool = answers;
    if (labels >= 0 && pool.size() > size_t(labels)) pool.resize(size_t(labels));
    return shuffle(pool);
}

}  // namespace quiz_answers

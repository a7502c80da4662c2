#include "games/multi/duel/MultiSong_Player.h"

#include <algorithm>
#include <cmath>

#include "core/RandomizeGlobal.h"
#include "games/multi/duel/MultiSong_Control.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace {
void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void MultiSong_Player::SetMeUp(int id) {
    myID = id;
    for (eng::Image* image : _AllMyColoredImage)
        if (image) image->color = myThemeColor.WithAlpha(image->color.a);
}

void MultiSong_Player::DisplayThePoints(int score) {
    for (size_t i = 0; i < _MyScoreDisplay.size(); ++i) Show(_MyScoreDisplay[i], int(i) < score);
}

void MultiSong_Player::DisplayTheTimer(double timeLeft) {
    // In double, as the clock runs: a float would round the last instant of a second up.
    const double total = _CONTROL ? _CONTROL->_PRPTotal : 3;
    if (_CDFill) _CDFill->fillAmount = float(std::clamp(timeLeft / total, 0.0, 1.0));
    // 3 through the first second, then 2, then 1; the countdown's very first frame (all three
    // seconds left) reads 3 too.
    const int shown = std::min(int(std::ceil(total)), int(std::floor(timeLeft)) + 1);
    if (_CDText) _CDText->text = std::to_string(std::max(1, shown));
}

void MultiSong_Player::ShowTheOptions(const std::vector<std::string>& options) {
    const std::string right = options.empty() ? std::string() : options.front();
    const std::vector<std::string> mine = RandomizeGlobal::ShuffleListString(options, 2);
    Show(_AnswerableLock, false);
    _CorrectCHOICE = -1;
    for (size_t i = 0; i < _ONames.size(); ++i) {
        // A library smaller than the panel leaves the spare options out of the question.
        const bool used = i < mine.size();
        if (i < _OButtons.size()) Show(_OButtons[i], used);
        if (i < _OCrorrect.size()) Show(_OCrorrect[i], false);
        if (i < _OWrong.size()) Show(_OWrong[i], false);
        if (_ONames[i]) _ONames[i]->text = used ? mine[i] : std::string();
        if (used && mine[i] == right) _CorrectCHOICE = int(i);
    }
    Show(_CTNPreparing, false);
    Show(_CTNQuiz, true);
}

void MultiSong_Player::UserAnswer(int k) {
    // Only the answer that decides the round leaves marks: one arriving after it (the other
    // finger of the same frame, a key) changes nothing.
    if (!_CONTROL || !_CONTROL->canAnswer || k < 0 || k >= optionCount()) return;
    if (_CorrectCHOICE >= 0 && size_t(_CorrectCHOICE) < _OCrorrect.size())
        Show(_OCrorrect[size_t(_CorrectCHOICE)], true);
    const bool right = k == _CorrectCHOICE;
    if (!right && size_t(k) < _OWrong.size()) Show(_OWrong[size_t(k)], true);
    _CONTROL->AnUserAnswer(myID, right);
}

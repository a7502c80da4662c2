#pragma once
// The game-over panel: the score, the best score of the game (shared by every group), up to
// three stars, the mission notice, replay, a quiet button back to the group home and a news or
// promotion banner. It lives on the overlay's "Game Over Manager" element; games reach it
// through the overlay face's GameOverPanel() (games/common/GameOverHandOver.h does it for them).
//
//   panel->CallSetUp(&object(), "MakeANewGame");   // once, while the game starts
//   overlay->UIGlobalElementToShow({OverlayFace::_UINameGameOver});
//   panel->CallToShowGameOver(score);              // when the game ends
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {
class Image;
class TextLabel;
}  // namespace eng

class OverlayFace;

class GameOver : public eng::Component {
public:
    OverlayFace* _UIManager = nullptr;  // the overlay, set by the overlay that builds the panel
    eng::TextLabel* _TXTScore = nullptr;
    eng::TextLabel* _TXTBest = nullptr;
    std::vector<eng::Object*> _Stars;  // star i shows when at least i + 1 stars are earned
    std::string _LeaderboardID;
    eng::Object* _InformMissionAccomplished = nullptr;
    eng::ObjRef _CurrentGameControl;  // a weak handle: the game's scene may be gone
    std::string _CtrlReplayGameMessage;
    eng::Object* _BannerNews = nullptr;
    eng::Object* _BannerGame = nullptr;
    eng::Image* _PROMO_GamePoster = nullptr;
    eng::TextLabel* _NewsTitls = nullptr;
    eng::Image* _NewsThumb = nullptr;
    bool iHaveLink = false;
    std::string myURL;

    // A game registers its controller and its new-game operation; fixes the best-score key
    // from the game being played.
    void CallSetUp(eng::Object* theGControl, std::string theMSG);
    void CallToShowGameOver(int _SCORE);
    void ClickReplayGame();
    // The home button beside replay: back to the group home, as the group home header does.
    void ClickBackToGroupHome();
    void ShowTheCross(eng::PictureRef thePhoto, std::string theLink);
    void ShowTheNews(eng::PictureRef thePhoto, std::string theTit, std::string theLink);
    void ClickOnPromotion();

    // The star count of the last opening, for tests and the screen.
    int lastStars() const { return lastStars_; }
    bool lastWasNewBest() const { return lastNewBest_; }

private:
    // Tells the current group's daily missions that this game ended; shows the notice when
    // it completed one of them just now.
    void CheckDailyMission(int score);
    int lastStars_ = 0;
    bool lastNewBest_ = false;
};

// Builds the panel's widgets inside the overlay's game-over element and puts a GameOver on it.
GameOver& BuildGameOverPanel(eng::Object& container);

/*
 * Builds and drives the panel shown when a game ends: score, earned stars, best score, mission
 * notice and a banner for news or another app. CallSetUp must come before CallToShowGameOver,
 * because it stores the game to replay and the key under which the best score is saved. Showing a
 * result compares and saves that score, may report the game to the daily missions, and then asks
 * for a promotion and an interstitial. The buttons lead back to the game, to the group home or to
 * the banner's link, which both banners share in myURL.
 */
#include "economy/GameOver.h"

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/OverlayFace.h"
#include "core/ScreenLook.h"
#include "economy/AdsNetwork.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"

using eng::Color;
using eng::Vec2;
namespace ui = eng::ui;

void GameOver::CallSetUp(eng::Object* theGControl, std::string theMSG) {
    // Held as a reference that ClickReplayGame looks up on each tap, so a game destroyed
    // meanwhile, or a null one passed here, makes the tap do nothing.
    _CurrentGameControl = theGControl ? theGControl->ref() : eng::ObjRef();
    _CtrlReplayGameMessage = std::move(theMSG);
    _LeaderboardID = MyVari::GetPlayingLeaderboardID();
}

void GameOver::CallToShowGameOver(int _SCORE) {
    if (_InformMissionAccomplished) _InformMissionAccomplished->SetActive(false);
    // Read before a new score is saved, so the comparison below is with the earlier record. With
    // 120 stored, a score of 150 is saved as the new best, while another 120 leaves the stored one
    // as it is.
    const int best = MyUtilities::GetSaveInt(_LeaderboardID, 0);
    if (_TXTBest) _TXTBest->text = "best: " + std::to_string(best);
    lastStars_ = 0;
    lastNewBest_ = false;
    if (_SCORE <= 0) {
        if (_TXTScore) _TXTScore->text = "NO SCORE";
    } else {
        if (_TXTScore) _TXTScore->text = "SCORE: " + std::to_string(_SCORE);
        lastStars_ = MyUtilities::CalculateBestStar(_SCORE);
        for (size_t i = 0; i < _Stars.size(); ++i)
            if (_Stars[i]) _Stars[i]->SetActive(int(i) < lastStars_);
        if (_SCORE > best) {
            lastNewBest_ = true;
            if (_TXTBest) _TXTBest->text = "new best score";
            MyUtilities::UpdateSaveInt(_LeaderboardID, _SCORE);
        }
        // Only a result of two or more stars is reported. lastStars_ has to be set by now, since
        // CheckDailyMission passes it on.
        if (lastStars_ >= 2) CheckDailyMission(_SCORE);
    }
    // The last result's link and banners are cleared before the promotion is asked for; done
    // afterwards, this would hide a banner that had come at once.
    iHaveLink = false;
    if (_BannerNews) _BannerNews->SetActive(false);
    if (_BannerGame) _BannerGame->SetActive(false);
    if (_UIManager) _UIManager->CallToShowPromotion();
    // Only a request: AdsNetwork decides after 0.4 s, and with its default gap it shows none
    // within 30 s of the last interstitial.
    if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(0.4f);
}

void GameOver::ClickReplayGame() {
    if (eng::Object* game = _CurrentGameControl.get()) game->Call(_CtrlReplayGameMessage);
}

void GameOver::ClickBackToGroupHome() {
    if (_UIManager) {
        _UIManager->ClickBackToGroupHome();
    } else {
        MyUtilities::ToAScene(MyContanst::_SCN_GroupHome);
    }
}

void GameOver::ShowTheCross(eng::PictureRef thePhoto, std::string theLink) {
    if (_BannerGame) _BannerGame->SetActive(true);
    if (thePhoto && _PROMO_GamePoster) _PROMO_GamePoster->picture = std::move(thePhoto);
    myURL = std::move(theLink);
    iHaveLink = true;
}

void GameOver::ShowTheNews(eng::PictureRef thePhoto, std::string theTit, std::string theLink) {
    if (_BannerNews) _BannerNews->SetActive(true);
    if (thePhoto && _NewsThumb) _NewsThumb->picture = std::move(thePhoto);
    if (_NewsTitls) _NewsTitls->text = std::move(theTit);
    myURL = std::move(theLink);
    iHaveLink = true;
}

void GameOver::ClickOnPromotion() {
    // A link needs at least 11 characters to open; at 10 or fewer the tap is ignored, as it is
    // when no banner has been filled in since the last result.
    if (!iHaveLink || myURL.size() <= 10) return;
    // There is no in-app web view on desktop: news pages open in the browser like store pages.
    MyUtilities::GoToURL(myURL);
}

void GameOver::CheckDailyMission(int score) {
    GroupManager* manager = GroupPool::CurrentGroupManager(engine());
    if (!manager) return;  // a game started without a group (tests, a stale reload)
    const FinishedGame game{MyVari::_PlayingGameType, MyVari::_PlayingGameID, score, lastStars_};
    // The game is announced first, so the manager hears of it even when there is no notice to
    // show; swapping the two conditions would lose that.
    if (manager->AnnounceFinishedGame(game) && _InformMissionAccomplished)
        _InformMissionAccomplished->SetActive(true);
}

namespace {
const Color kPanelTop = Color::RGB(0x4a2470), kPanelBottom = Color::RGB(0x2a1245);
const Color kPink = eng::palette::kPink, kSoft = Color::RGB(0xf3dcff), kGold = Color::RGB(0xffd35a);
eng::PictureRef RoundedPanel(int w, int h, float radius) {
    eng::PanelStyle style;
    style.radius = radius;
    return eng::SpriteFactory::Panel(w, h, style);
}
}  // namespace

// _UIManager is not set here; while it is null, no promotion is asked for and the home button
// loads the group home scene directly. The click handlers hold the GameOver by reference, so it
// must live as long as the buttons do.
GameOver& BuildGameOverPanel(eng::Object& container) {
    auto& go = container.add<GameOver>();
    auto& panel =
        ui::MakePanel(container, "Panel", ui::Place::Centre({900, 1100}, {0, 60}), Color::White(),
                      eng::SpriteFactory::Panel(900, 1100,
                                                {.radius = 56,
                                                 .fill = kPanelTop,
                                                 .fillBottom = kPanelBottom,
                                                 .border = kPink.WithAlpha(0.8f),
                                                 .borderWidth = 6}));
    look::Text(panel, "Title", "GAME OVER", 96, kPink,
               ui::Place::At({0.5f, 1}, {800, 140}, {0, -110}), true);
    // Empty star slots behind the earned ones.
    for (int i = 0; i < 3; ++i) {
        // The middle star hangs 20 lower than its neighbours: the three land at (-220, -270), (0,
        // -290) and (220, -270) from the top centre.
        Vec2 pos{-220.0f + 220.0f * i, i == 1 ? -290.0f : -270.0f};
        ui::MakePanel(panel, "StarSlot" + std::to_string(i),
                      ui::Place::At({0.5f, 1}, {190, 190}, pos), kSoft.WithAlpha(0.35f),
                      eng::SpriteFactory::Star(190, 5, 0.45f, Color::White(), 10));
        auto& star = ui::MakePanel(panel, "Star" + std::to_string(i),
                                   ui::Place::At({0.5f, 1}, {190, 190}, pos), kGold,
                                   eng::SpriteFactory::Star(190));
        go._Stars.push_back(&star.object());
        star.object().SetActive(false);
    }
    go._TXTScore =
        &ui::MakeText(panel, "Score", "NO SCORE", 84, Color::White(), eng::Align::MiddleCenter,
                      ui::Place::At({0.5f, 1}, {820, 120}, {0, -470}));
    go._TXTScore->bold = true;
    go._TXTBest = &ui::MakeText(panel, "Best", "best: 0", 56, kSoft, eng::Align::MiddleCenter,
                                ui::Place::At({0.5f, 1}, {820, 90}, {0, -570}));
    auto& notice = ui::MakePanel(panel, "Mission Accomplished",
                                 ui::Place::At({0.5f, 1}, {700, 100}, {0, -680}), Color::White(),
                                 eng::SpriteFactory::Pill(700, 100, kGold));
    look::Text(notice, "Label", "MISSION COMPLETED!", 50, Color::RGB(0x3a1a55), ui::Place::Fill(),
               true);
    go._InformMissionAccomplished = &notice.object();
    notice.object().SetActive(false);
    // Replay is the big pink call; the way out sits beside it, round and quiet.
    auto& replay = look::Pill(panel, "Replay", ui::Place::At({0.5f, 0}, {520, 150}, {80, 250}),
                              true, "PLAY AGAIN", 60);
    replay.onClick.Add([&go] { go.ClickReplayGame(); });
    auto& home = look::RoundButton(panel, "GameOverHomeButton",
                                   ui::Place::At({0.5f, 0}, {150, 150}, {-290, 250}),
                                   eng::SpriteFactory::MakeIcon(eng::Icon::Home, 76));
    home.onClick.Add([&go] { go.ClickBackToGroupHome(); });

    // Banners under the panel: a news post or a promotion of another app, each one card that
    // opens its link when tapped.
    const Vec2 banner{900, 240};
    // The panel's bottom edge is at 60 - 550 = -490 and the banner's top at -670 + 120 = -550, a
    // gap of 60. Both banners use this same place, so only one should be visible at a time.
    auto& news = ui::MakeButton(container, "Banner News", ui::Place::Centre(banner, {0, -670}),
                                Color::White(), look::CardPicture(900, 240, 40));
    news.onClick.Add([&go] { go.ClickOnPromotion(); });
    look::Decor(news, "Thumb Frame", ui::Place::At({0, 0.5f}, {196, 196}, {30, 0}), kSoft,
                RoundedPanel(196, 196, 24));
    // The 180 thumb starts 8 further in than its 196 frame, which leaves an even rim of 8 on each
    // side.
    go._NewsThumb = &look::Decor(news, "Thumb", ui::Place::At({0, 0.5f}, {180, 180}, {38, 0}),
                                 Color::White(), nullptr);
    go._NewsThumb->preserveAspect = true;
    look::Line(news, "Caption", "NEWS", 34, kPink, ui::Place::At({0, 1}, {600, 50}, {256, -30}),
               true, eng::Align::MiddleLeft);
    go._NewsTitls =
        &look::Text(news, "Title", "", 44, Color::White(),
                    ui::Place::At({0, 1}, {610, 150}, {256, -80}), true, eng::Align::UpperLeft);
    go._NewsTitls->shrinkToFit = true;
    go._BannerNews = &news.object();
    news.object().SetActive(false);

    auto& promo = ui::MakeButton(container, "Banner Game", ui::Place::Centre(banner, {0, -670}),
                                 Color::White(), look::CardPicture(900, 240, 40));
    promo.onClick.Add([&go] { go.ClickOnPromotion(); });
    // The posters are 2:1; until the first one arrives the frame shows the game's glyph.
    look::Decor(promo, "Poster Frame", ui::Place::At({0, 0.5f}, {412, 206}, {30, 0}), kSoft,
                RoundedPanel(412, 206, 20));
    go._PROMO_GamePoster =
        &look::Decor(promo, "Poster", ui::Place::At({0, 0.5f}, {400, 200}, {36, 0}), Color::White(),
                     eng::SpriteFactory::MakeIcon(eng::Icon::Play, 120, kPink));
    // A poster that is not 2:1 keeps its proportions inside the 400 by 200 box instead of being
    // stretched.
    go._PROMO_GamePoster->preserveAspect = true;
    look::Line(promo, "Caption", "MORE GAMES", 34, kPink,
               ui::Place::At({0, 1}, {400, 50}, {462, -30}), true);
    look::Line(promo, "Title", "Try our other apps", 40, Color::White(),
               ui::Place::At({0, 1}, {400, 56}, {462, -86}), true);
    auto& get = look::Decor(promo, "Get", ui::Place::At({0, 0}, {220, 76}, {552, 30}),
                            Color::White(), look::PillPicture(220, 76, true));
    look::Line(get, "Label", "GET", 40, Color::White(), ui::Place::Fill(), true);
    go._BannerGame = &promo.object();
    promo.object().SetActive(false);
    return go;
}

#pragma once
// The MV scene puzzle, stage by stage: a still of one of the group's music videos, fetched
// over the web, lies under 8 x 9 blocks that flicker through random selections. Stop removes
// the selection of that moment and uncovers part of the still; the player then names the MV.
// A right answer completes the stage and saves the group's progress; a wrong one costs one of
// the shared lives and allows another pick while lives remain. With every stage done, the
// overlay's no-more-level dialog offers a reset.
//
// Screens: (no lives: the life manager's dialog) or the pre-game panel with "stage N / M" ->
// play: the still loading (or its error panel) -> flicker with the stop button -> quiz ->
// complete panel (its control plays the next stage) or, after the last stage, no more level.
#include <array>
#include <string>
#include <vector>

#include "games/common/GroupContent.h"
#include "platform/net/Web.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace eng {
class Image;
class RectTransform;
class TextLabel;
}  // namespace eng

class LifeManager;
class QuizOptions;

class MVS_Control : public eng::Component {
public:
    // The separator of a stage line: the MV name, then the still's address.
    static inline const std::string mSPLIT = "_MV_";
    // The progress key is the group id followed by this.
    static inline const std::string _KeySuffix = "_ProgressMVScene";

    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;
    eng::Object* _Loading = nullptr;  // the scene's own loading view while it starts
    eng::Object* _PlayUI = nullptr;
    eng::Object* _BTNStopBlocks = nullptr;
    eng::Object* _QArea = nullptr;
    eng::Object* _CompleteArea = nullptr;
    eng::Image* _MVPhoto = nullptr;
    eng::Object* _MVLoading = nullptr;
    eng::Object* _MVNetworkError = nullptr;
    eng::Object* _GroupOfBlock = nullptr;
    std::array<eng::Color, 2> _BlockColor{};  // 0 a block that stays, 1 one in the selection
    QuizOptions* _QUIZ = nullptr;
    // The option widget of each label of _QUIZ: one without a name this stage is hidden.
    std::vector<eng::Object*> _QuizOptionRows;
    eng::TextLabel* _MVNameTXT = nullptr;
    eng::RectTransform* _ContainerMV = nullptr;
    eng::TextLabel* _PRGTextProgress = nullptr;
    eng::TextLabel* _StageOnPlay = nullptr;  // the stage being played, over the still
    eng::Template _PRFBLockItem;             // a block, sized to one cell by the controller
    float dGap = 0.2f;
    // Where the stage lines come from; the current group's puzzle list 0 unless a test gives
    // its own.
    gamekit::ContentSource _TakeContent = gamekit::TakeGroupContent;

    // ---- game state ----
    LifeManager* _LIFEManager = nullptr;
    int _PROGRESS = 0;
    std::vector<std::string> _LIB;          // the stage lines that can be played
    std::vector<std::string> _AllMVNames;   // the answer set, without repeats
    std::vector<eng::Object*> _BlockPool;   // index = column x 9 + row
    std::vector<eng::Image*> _BlockImages;  // the same blocks' pictures
    int _AmountOfRemoveable = 4;
    std::vector<int> _RD_Blocks;                  // the first _AmountOfRemoveable are the selection
    std::array<int, 2> _RemoveableRange{16, 24};  // lower bound included, upper excluded
    bool _RunningRandomBlock = false;
    std::string _CorrectAnswer;
    float _SIZE_MVWidth = 0, _SIZE_MVHeight = 0;
    int _Ratio_X = 8, _Ratio_Y = 9;
    std::string theProgressKey;

    // ---- operations ----
    // Plays the stage at _PROGRESS: the pre-game panel's start, the complete panel's next
    // stage and the error panel's TRY AGAIN.
    void LetsPlayNewStage();
    // The stop button: removes the selection shown and opens the quiz.
    void ClickStopRandoming();
    // The quiz's verdict on a pick.
    void UserAnswer(bool right);
    // The overlay's reset control, by name: asks the player to confirm.
    void ResetTheGameProgress();
    // The reset dialog's answer: 0 ("YES") resets and reloads the scene.
    void ConfirmReplay(int buttonIndex);
    // True while a stage is left; otherwise the no-more-level dialog replaces every panel.
    bool StillHaveStageToPlay();

    // The usable stage lines of a puzzle list, in file order: a line without the separator,
    // or with an empty name or address, is no stage and is left out with a log line.
    static std::vector<std::string> PlayableStages(const std::vector<std::string>& lines);
    // The first pieces of the lines, without repeats, in order of first appearance.
    static std::vector<std::string> MVNamesOf(const std::vector<std::string>& stages);
    // The size a w x h picture takes in an area: portrait pictures (w / h below 1 in whole
    // numbers) take the area's height, the others its width, keeping their shape.
    static eng::Vec2 FittedSize(eng::Vec2 area, int w, int h);

    // Selection steps shown since the scene began (the flicker's frames).
    int selectionSteps() const { return selectionSteps_; }
    // The still's request while it loads (null before the first stage and after it came).
    const eng::WebRequestRef& stillRequest() const { return still_; }
    // The scene's set-up ran and its start screen (or the no-more-level dialog) shows.
    bool ready() const { return ready_; }

    void OnStart() override;
    void OnDestroy() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask LoadThePicture();
    eng::FrameTask RunRandomBlock();
    void MakeBlocks();
    void SelectionStep();
    void ShowTheQuiz();
    void HideAllPanels();
    void ShowHearts(bool on);

    eng::WebRequestRef still_;
    eng::TaskHandle loadTask_, flickerTask_;
    int selectionSteps_ = 0;
    bool ready_ = false;
};

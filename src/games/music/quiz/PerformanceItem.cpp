/*
 * Fills one result row in a single call; absent labels or marks are skipped, and both marks are
 * set each time because a reused row keeps its old state.
 */
#include "games/music/quiz/PerformanceItem.h"

#include "platform/ui/TextLabel.h"

void PerformanceItem::ShowMeUp(const std::string& sName, bool theCorrection,
                               const std::string& tStr, const std::string& sStr) {
    if (txtName) txtName->text = sName;
    if (txtTime) txtTime->text = tStr;
    if (txtScore) txtScore->text = sStr;
    if (eng::Object* o = rCorrect.get()) o->SetActive(theCorrection);
    if (eng::Object* o = rWrong.get()) o->SetActive(!theCorrection);
}

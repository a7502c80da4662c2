#include "games/common/Leave.h"

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/system/Dialogs.h"

namespace gamekit {

void LeaveToGroupHome() {
    if (OverlayFace* overlay = OverlayFace::Instance()) {
        overlay->ClickBackToGroupHome();
    } else {
        MyUtilities::ToAScene(MyContanst::_SCN_GroupHome);
    }
}

void LeaveOnBackKey::OnUpdate() {
    if (!engine().input().backPressed() || eng::Dialogs::IsShowing()) return;
    // One press leaves once, even while the group home waits to load.
    if (!engine().pendingSceneName().empty()) return;
    LeaveToGroupHome();
}

}  // namespace gamekit

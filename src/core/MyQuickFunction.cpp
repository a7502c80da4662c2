/*
 * Binds operation names to navigation methods, which forward to the MyUtilities scene and URL
 * helpers. Direct calls and calls by name thus end in the same code.
 */
#include "core/MyQuickFunction.h"

#include <variant>

#include "core/MyContanst.h"
#include "core/MyUtilities.h"

namespace {
// An argument holding anything but a string becomes an empty string, which is still passed on to
// the navigation call.
std::string TextOf(const eng::OpArg& a) {
    return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
}
}  // namespace

MyQuickFunction::MyQuickFunction() {
    ops.on("ClickGoHome", [this] { ClickGoHome(); });
    ops.on("ClickGoToGroupHome", [this] { ClickGoToGroupHome(); });
    ops.on("ClickGoToAScene", [this](const eng::OpArg& a) { ClickGoToAScene(TextOf(a)); });
    ops.on("ClickGoURL", [this](const eng::OpArg& a) { ClickGoURL(TextOf(a)); });
}

void MyQuickFunction::ClickGoHome() {
    MyUtilities::BackToHome();
}

void MyQuickFunction::ClickGoToGroupHome() {
    MyUtilities::ToAScene(MyContanst::_SCN_GroupHome);
}

void MyQuickFunction::ClickGoToAScene(const std::string& scnName) {
    MyUtilities::ToAScene(scnName);
}

void MyQuickFunction::ClickGoURL(const std::string& theURL) {
    MyUtilities::GoToURL(theURL);
}

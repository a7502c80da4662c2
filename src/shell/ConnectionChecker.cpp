#include "shell/ConnectionChecker.h"

#include "core/MyContanst.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/system/Settings.h"

void ConnectionChecker::LetCheckInternetConnection(eng::Object* theGO, std::string theMSG) {
    _OrderedObject = theGO ? theGO->ref() : eng::ObjRef{};
    _MSGWhenCheckComplete = std::move(theMSG);
    CheckInternetConnection();
}

void ConnectionChecker::CheckInternetConnection() {
    StartTask(RunCheck());
}

eng::FrameTask ConnectionChecker::RunCheck() {
    ++_Running;
    const std::string probe = eng::CurrentSettings().probe;
    auto req = engine().service<eng::Web>().GetText(probe);
    co_await req;
    --_Running;
    // A response below 400 counts even when it was not 2xx (a redirect we did not follow):
    // something out there answered.
    const bool online =
        req->succeeded() || (req->status() >= 100 && req->status() < 400 && !req->timedOut());
    if (!online) eng::log::Info("Connection", "offline: " + req->error());
    // Read the requester only now: a later check may have replaced it meanwhile.
    if (eng::Object* to = _OrderedObject.get()) to->Call(_MSGWhenCheckComplete, online);
}

eng::Object& MakeConnectionCheckerTemplate(eng::Engine& engine, eng::Object* parent) {
    eng::Object& o = parent ? parent->CreateChild(MyContanst::_GLBNameForNetworkCheck)
                            : engine.CreateObject(MyContanst::_GLBNameForNetworkCheck);
    o.add<ConnectionChecker>();
    return o;
}

#include "content/GroupManager.h"

#include "content/AGroup.h"
#include "content/GroupInfo.h"
#include "platform/scene/Engine.h"

void GroupManager::SetMeUp(GroupPool* thePool, const GroupInfo& biForThisGroup) {
    _PoolOfGroups = thePool;
    _BasicInfo = &object().add<AGroup>();
    AGroup& info = *_BasicInfo;
    info.GroupID = biForThisGroup.GroupID;
    info.GroupLogo = biForThisGroup.GroupLogo;
    info.GroupMembers.reserve(biForThisGroup.Members.size());
    for (const auto& m : biForThisGroup.Members)
        info.GroupMembers.emplace_back(m.MyName, m.MyBirth);
    info.GroupName = biForThisGroup.GroupName;
    info.GroupUnlockQuiz.reserve(biForThisGroup.EntranceQuiz.size());
    for (const auto& q : biForThisGroup.EntranceQuiz)
        info.GroupUnlockQuiz.emplace_back(q.theQuestion, q.answerOptions);
    info.DebutDateString = biForThisGroup.DebutDateString;
    info.FandomName = biForThisGroup.FandomName;
}

eng::Object& MakeGroupManagerTemplate(eng::Engine& engine, eng::Object* parent) {
    eng::Object& o =
        parent ? parent->CreateChild("GROUP_MANAGER") : engine.CreateObject("GROUP_MANAGER");
    o.add<GroupManager>();
    return o;
}

/*
 * Gathers what a game needs from the current group's manager and fills the gaps when there is no
 * manager or its content has not loaded. TakeGroupContent and GroupAvatars both go through
 * AvatarsOf, which puts a PlaceholderAvatar wherever a picture is missing, so they follow the same
 * rules. GroupMemberNames fills missing names by position in a similar way. Drawn faces are cached
 * for the process; the rest is read from the manager on each call.
 */
#include "games/common/GroupContent.h"

#include <array>
#include <cmath>
#include <map>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"

namespace gamekit {

using namespace eng;

namespace {

// Games pair members up, so there are always at least two.
constexpr size_t kFewestAvatars = 2;

constexpr std::array<uint32_t, 8> kFaceColours = {0xff7aa8, 0x5ec8f2, 0xffc24a, 0x8fd86b,
                                                  0xb48cff, 0xff8f5e, 0x4fd6c0, 0xf2e35e};

std::vector<PictureRef> AvatarsOf(const GroupManager* m) {
    std::vector<PictureRef> avatars;
    if (m) {
        // This is a copy, so filling gaps below leaves the manager's own list as it was.
        avatars = m->_GR_MemAvatars;
        // Not loaded yet: one face per member of the record.
        if (avatars.empty() && m->_BasicInfo) avatars.resize(m->_BasicInfo->GroupMembers.size());
    }
    // A missing picture (not loaded, or absent from the bundle) gets the member's face.
    if (avatars.size() < kFewestAvatars) avatars.resize(kFewestAvatars);
    // The resizes above add null entries and this loop fills them: five members with no pictures
    // loaded give five faces, and no manager gives two.
    for (size_t k = 0; k < avatars.size(); ++k)
        if (!avatars[k]) avatars[k] = PlaceholderAvatar(int(k));
    return avatars;
}

}  // namespace

GroupContent TakeGroupContent(Engine& engine) {
    GroupContent content;
    const GroupManager* m = GroupPool::CurrentGroupManager(engine);
    // Set before the early return, so that a game without a group still has avatars.
    content.avatars = AvatarsOf(m);
    if (!m) return content;
    content.songs = m->GetTheLIBSong().get();
    content.songNames = m->_SongList;
    content.puzzles = m->_Puzzle_LIB;
    content.groupId = m->MissionGroupId();
    return content;
}

std::string SongClipName(int index) {
    return MyContanst::_AB_Song_SongFileNamePrefix + std::to_string(index);
}

std::vector<PictureRef> GroupAvatars(Engine& engine) {
    return AvatarsOf(GroupPool::CurrentGroupManager(engine));
}

std::vector<std::string> GroupMemberNames(Engine& engine, int count) {
    std::vector<std::string> names;
    const GroupManager* m = GroupPool::CurrentGroupManager(engine);
    const AGroup* info = m ? m->_BasicInfo : nullptr;
    for (int k = 0; k < count; ++k) {
        // A member whose name is empty counts as unknown too, so the list has `count` usable
        // names; the third one would read "MEMBER 3".
        const bool known = info && size_t(k) < info->GroupMembers.size() &&
                           !info->GroupMembers[size_t(k)].MyName.empty();
        names.push_back(known ? info->GroupMembers[size_t(k)].MyName
                              : "MEMBER " + std::to_string(k + 1));
    }
    return names;
}

PictureRef RandomAvatar(const std::vector<PictureRef>& avatars, Engine& engine) {
    if (avatars.empty()) return nullptr;
    // This relies on Range leaving out its upper end, since the size itself is not a valid index.
    return avatars[size_t(engine.random().Range(0, int(avatars.size())))];
}

PictureRef PlaceholderAvatar(int index) {
    static std::map<int, PictureRef> made;
    // Keys repeat after 32, so index 33 reuses the face of index 1. Key 9 has the colour of key 1,
    // but its eye gap is 24 where key 1 has 28.
    const int key = index % int(kFaceColours.size() * 4);
    if (auto it = made.find(key); it != made.end()) return it->second;

    constexpr int kSize = 160;
    constexpr float c = kSize / 2.0f;
    Color skin = Color::RGB(kFaceColours[size_t(key) % kFaceColours.size()]);
    auto pic = MakePicture(kSize, kSize);
    pic->name = "face " + std::to_string(key);
    {
        Painter p(*pic);
        p.FillCircle({c, c}, c - 1, Color::White());
        // Radius 71 over the white 79 leaves a white rim 8 pixels wide.
        p.FillCircle({c, c}, c - 9, skin);
        // A lighter cheek glow keeps the flat disc from looking like a token.
        p.FillCircle({c - 22, c - 24}, 34, Color::White().WithAlpha(0.18f));
        const Color ink = Color::RGB(0x2a1f33);
        // Faces differ a little by member: eye spacing and smile width.
        float eyeGap = 24 + float(key % 3) * 4;
        p.FillCircle({c - eyeGap, c - 12}, 10, ink);
        p.FillCircle({c + eyeGap, c - 12}, 10, ink);
        p.FillCircle({c - eyeGap + 3, c - 15}, 3.5f, Color::White());
        p.FillCircle({c + eyeGap + 3, c - 15}, 3.5f, Color::White());
        float smile = 22 + float(key % 2) * 6;
        // Twelve short lines follow the arc from 27 to 153 degrees. With y pointing down the sine
        // lowers the middle, which makes the mouth a smile.
        for (int i = 0; i < 12; ++i) {
            float a0 = kPi * (0.15f + 0.7f * float(i) / 12),
                  a1 = kPi * (0.15f + 0.7f * float(i + 1) / 12);
            p.Line({c + smile * std::cos(a0), c + 14 + smile * 0.6f * std::sin(a0)},
                   {c + smile * std::cos(a1), c + 14 + smile * 0.6f * std::sin(a1)}, 6, ink);
        }
        p.FillCircle({c - eyeGap - 14, c + 14}, 9, Color::RGB(0xff5f8f, 0.45f));
        p.FillCircle({c + eyeGap + 14, c + 14}, 9, Color::RGB(0xff5f8f, 0.45f));
    }
    made[key] = pic;
    return pic;
}

}  // namespace gamekit

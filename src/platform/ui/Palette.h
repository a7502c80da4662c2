#pragma once
// The game's colours, shared by the dialogs, the overlay and every screen so they read as one
// game: deep purple panels edged in pink over a dark veil.
#include "platform/scene/Math.h"

namespace eng::palette {

// The screens' background gradient and the violet glow over it.
constexpr Color kBackgroundTop = Color::RGB(0x2b1045);
constexpr Color kBackgroundBottom = Color::RGB(0x0f0618);
constexpr Color kGlow = Color::RGB(0x8a4fd8, 0.22f);
constexpr Color kBackdrop = Color::RGB(0x0b0614, 0.66f);
constexpr Color kVeil = Color::RGB(0x0b0614, 0.72f);
constexpr Color kPanelTop = Color::RGB(0x3d1f61);
constexpr Color kPanelBottom = Color::RGB(0x231039);
constexpr Color kPanelBorder = Color::RGB(0xff6fae, 0.9f);
constexpr Color kRow = Color::RGB(0x47206e);
constexpr Color kShadow = Color(0, 0, 0, 0.55f);
constexpr Color kTitle = Color::RGB(0xffc4df);
constexpr Color kText = Color::RGB(0xeee4ff);
constexpr Color kPink = Color::RGB(0xff4f9a);
constexpr Color kSoftPink = Color::RGB(0xff9ccb);
constexpr Color kLavender = Color::RGB(0xc9b6e4);
constexpr Color kPrimaryTop = Color::RGB(0xff78b4);
constexpr Color kPrimaryBottom = Color::RGB(0xdf3d89);
constexpr Color kSecondaryTop = Color::RGB(0x58327f);
constexpr Color kSecondaryBottom = Color::RGB(0x3e2062);
constexpr Color kSecondaryBorder = Color::RGB(0xc39ae8, 0.85f);
constexpr Color kGold = Color::RGB(0xffc84a);
constexpr Color kRight = Color::RGB(0x3ccf8e);
constexpr Color kWrong = Color::RGB(0xff5a6e);

}  // namespace eng::palette

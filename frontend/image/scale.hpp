// The scale pictures and windows are drawn at, the front ends' own matter: at scale 1 a pixel
// is 15 twips (96 dots an inch), at scale N there are N pixels for every 15 twips.
#pragma once

namespace image {

inline constexpr int kTwipsPerPixel = 15;  // at scale 1
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 16;

}  // namespace image

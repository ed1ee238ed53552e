#pragma once
// Built-in animation table of the usage report: row n (0 to 327) names
// animation number n, an empty row is an unnamed number, and the row "NULL"
// ends the table.

inline constexpr int kAnimationNameRows = 329;
inline constexpr int kAnimationNameSize = 32;

extern const char kAnimationNames[kAnimationNameRows][kAnimationNameSize];

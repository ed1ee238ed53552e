#pragma once
// Names of the level scripts that the animation report leaves out: 28 level
// script file names, then "precache.cw".

inline constexpr int kLevelScriptCount = 29;
extern const char* const kLevelScripts[kLevelScriptCount];

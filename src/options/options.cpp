/*
 * Defines the process-wide option flags, each starting out as false.
 */
#include "options/options.h"

bool g_keyPress = false;
bool g_debug = false;
bool g_listAnims = false;
bool g_noCompile = false;
bool g_dirMode = false;
bool g_recurse = false;

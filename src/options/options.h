#pragma once
// Process-wide option flags; false until the driver reads the command line.
// Below the compiler and the report, which read them.

extern bool g_keyPress;   // -keypress: wait for a key at the end and before a fatal exit
extern bool g_debug;      // -debug: statement texts into the object code
extern bool g_listAnims;  // -listanims: level-script filter, counting, animlist.txt
extern bool g_noCompile;  // -nocompile: no object code generated, saved or listed
extern bool g_dirMode;    // -dir: the script argument names a directory
extern bool g_recurse;    // the value after -dir starts with '1'

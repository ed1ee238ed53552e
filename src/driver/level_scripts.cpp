#include "driver/level_scripts.h"

// Each level's own scripts (level code, part number, optional variant), then
// the start-up script that caches every level's resources.
const char* const kLevelScripts[kLevelScriptCount] = {
    "qry1.cw", "qry2.cw", "qry2a.cw", "qry3.cw",  "fjd1.cw",     "fjd2.cw",  "fjd3.cw", "fjd3b.cw",
    "rfy1.cw", "rfy2.cw", "rfy3.cw",  "tnl1.cw",  "tnl2.cw",     "tnl2a.cw", "vlg1.cw", "vlg2.cw",
    "vlg3.cw", "dmw1.cw", "dmw2.cw",  "dmw2b.cw", "ctd1.cw",     "ctd2.cw",  "ctd3.cw", "ctd3a.cw",
    "sno1.cw", "sno2.cw", "sno3.cw",  "sno4.cw",  "precache.cw",
};

#ifndef X
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"

/*
 * Expands the keyword and symbol lists into constant tables of text and id, each closed by a null
 * row, with compile-time row counts.
 */
#include "compiler/keywords.h"

#include <iterator>

const KeywordEntry kKeywords[] = {
#define CW_KEYWORD_ROW(name, text, id) {text, KW_##name},
    CW_KEYWORD_LIST(CW_KEYWORD_ROW)
#undef CW_KEYWORD_ROW
        {nullptr, -1},
};

const KeywordEntry kSymbols[] = {
#define CW_SYMBOL_ROW(name, text, id) {text, SYM_##name},
    CW_SYMBOL_LIST(CW_SYMBOL_ROW)
#undef CW_SYMBOL_ROW
        {nullptr, -1},
};

static_assert(std::size(kKeywords) == 113 + 1);
static_assert(std::size(kSymbols) == 14 + 1);

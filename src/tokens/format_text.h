#pragma once
// printf-style formatting into a string of any length, for the token
// parser's error lines and the compiler's messages.

#include <cstdarg>
#include <string>

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args);

#pragma once
// Path rules of the operating-system layer. On POSIX both '/' and '\' count
// as separators wherever a name is split or tested; names handed to the file
// system have every '\' turned into '/'.

#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// True for every character that separates path components.
bool IsSeparator(char c);

// The name as the file system takes it (each '\' replaced by '/' on POSIX).
std::string ToSystemPath(std::string_view name);

// Absolute form of a name against the current directory: "." components and
// repeated separators dropped, ".." resolved textually, native separators, a
// trailing separator kept. Empty on failure (no current directory).
std::string FullPath(std::string_view name);

// The text after the last separator (the whole name when there is none).
std::string_view FileNamePart(std::string_view name);

// The process's current directory; empty when it cannot be read.
std::string CurrentDirectory();

// Changes the current directory; false when that fails.
bool ChangeDirectory(std::string_view name);

}  // namespace platform

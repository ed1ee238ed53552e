#pragma once
// The layout of a fuzz input, shared by the targets and the seed generator.
//
//   header   kCompileHeader (fuzz_compile) or kTokensHeader (fuzz_tokens) bytes
//   script   up to the first NUL byte after the header, or to the end
//   NUL      optional; what follows it (its first kMaxIncluded bytes) is the
//            text of kIncludedName, which the script can name in an #include
//            directive

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// fuzz_compile: one byte of command-line options.
inline constexpr size_t kCompileHeader = 1;
enum CompileOption : uint8_t {
  kOptionDebug = 0x1,      // -debug
  kOptionShowOps = 0x2,    // -showops
  kOptionListAnims = 0x4,  // -listanims
  kOptionNoCompile = 0x8,  // -nocompile
};

// fuzz_tokens: three bytes, least significant first: the parser's flags word
// in bits 0 to 16, and two bits of how the client reads.
inline constexpr size_t kTokensHeader = 3;
inline constexpr uint32_t kParserFlagsMask = 0x1FFFF;
inline constexpr uint32_t kClientThrows =
    1u << 22;  // the error callback throws, as the compiler's does
inline constexpr uint32_t kClientPushesBack =
    1u << 23;  // every token is given back once and read again

// The included file's name, relative to the target's working directory, and
// its size at most: a file that includes itself is read once per level.
inline constexpr const char* kIncludedName = "included.cw";
inline constexpr size_t kMaxIncluded = 512;

struct Input {
  std::string_view header;
  std::string_view script;
  std::string_view included;
  bool hasIncluded = false;
};

inline Input SplitInput(const uint8_t* data, size_t size, size_t headerSize) {
  Input in;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  if (all.size() < headerSize) {
    in.header = all;
    return in;
  }
  in.header = all.substr(0, headerSize);
  std::string_view rest = all.substr(headerSize);
  const size_t nul = rest.find('\0');
  in.script = rest.substr(0, nul);
  if (nul != std::string_view::npos) {
    in.included = rest.substr(nul + 1, kMaxIncluded);
    in.hasIncluded = true;
  }
  return in;
}

}  // namespace fuzz

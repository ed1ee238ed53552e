#pragma once
// The -showops listing of an object image: "\n\nAnalysis of code
// generated:\n\n", the version, then every record with its byte offset, its
// name line and one line per operand, decoded by the rows of opcode_table.h.

#include <cstdint>
#include <ostream>
#include <string>

// Lists data[0 .. size) on out; reads nothing at or past size.
void ListObject(const uint8_t* data, int32_t size, std::ostream& out);
// The same, appended to *out.
void ListObject(const uint8_t* data, int32_t size, std::string* out);

// Prints the -showops listing of an .os file: list_object FILE.os
// scripts/golden-record uses it to mark each record of an expected object.

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "objcode/listing.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: list_object FILE.os\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "list_object: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  ListObject(bytes.data(), static_cast<int32_t>(bytes.size()), std::cout);
  return 0;
}

// velmoria_checksum <path>: prints the folder checksum of an unpacked asset tree,
// computed by the same code the application uses.
#include "app/loader/Checksum.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return velmoria::loader::Checksum::main(args, std::cout, std::cerr);
}

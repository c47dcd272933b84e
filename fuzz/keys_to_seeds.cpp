// tavlo_keys_to_seeds OUTDIR FILE.keys...: writes each golden key file as an
// engine fuzz seed OUTDIR/NAME in the encoding of engine_encoding.h. Lines
// the encoding cannot hold are reported and skipped.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fuzz/engine_encoding.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tavlo_keys_to_seeds OUTDIR FILE.keys...\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path input = argv[i];
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << input << ": cannot read\n";
            return 1;
        }
        std::string seed, line;
        for (long lineNo = 1; std::getline(in, line); ++lineNo) {
            if (auto bytes = tavlo::fuzz::encodeKeyLine(line)) {
                seed += *bytes;
            } else {
                std::cerr << input << ":" << lineNo << ": skipped: " << line << '\n';
            }
        }
        std::ofstream out(outDir / input.stem(), std::ios::binary);
        out << seed;
        if (!out) {
            std::cerr << outDir / input.stem() << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}

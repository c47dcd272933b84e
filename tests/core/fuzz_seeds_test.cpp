// The engine fuzzer's seeds keep their meaning: each seed made from a golden
// key file is still that file in the byte encoding, whatever the key table's
// order or length, and the bytes of codes no key has yet do nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/engine_encoding.h"

namespace tavlo::fuzz {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The golden key file `keys` in the byte encoding, as keys_to_seeds writes it.
std::string encodeKeyFile(const std::filesystem::path& keys) {
    std::istringstream in(readFile(keys));
    std::string seed, line;
    while (std::getline(in, line)) {
        if (auto bytes = encodeKeyLine(line)) seed += *bytes;
    }
    return seed;
}

TEST(FuzzSeeds, GoldenSeedsAreTheirKeyFilesEncodedToday) {
    const std::filesystem::path data = TAVLO_SOURCE_DIR "/tests/data";
    const std::filesystem::path corpus = TAVLO_SOURCE_DIR "/fuzz/corpus/engine";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() != ".keys") continue;
        const std::filesystem::path seed = corpus / entry.path().stem();
        if (!std::filesystem::exists(seed)) continue;
        EXPECT_EQ(readFile(seed), encodeKeyFile(entry.path())) << seed;
        ++compared;
    }
    EXPECT_GE(compared, 10) << "the golden seeds were not found";
}

TEST(FuzzSeeds, EveryKeyCodeDecodesToItsLabelAndBack) {
    for (std::size_t code = 0; code < kFuzzKeyCodes.size(); ++code) {
        for (std::size_t alias = code; alias < kFirstUndoLimitByte; alias += kFuzzKeyCodeCount) {
            const std::uint8_t byte = static_cast<std::uint8_t>(alias);
            std::size_t pos = 0;
            const FuzzCommand c = decodeCommand(&byte, 1, pos);
            EXPECT_EQ(c.kind, FuzzCommand::Kind::Label) << "byte " << alias;
            EXPECT_EQ(c.label, kFuzzKeyCodes[code]) << "byte " << alias;
        }
        EXPECT_EQ(encodeKeyLine(kFuzzKeyCodes[code]), std::string(1, char(code)));
    }
}

TEST(FuzzSeeds, CodesNoKeyHasYetDoNothing) {
    for (std::size_t code = kFuzzKeyCodes.size(); code < kFuzzKeyCodeCount; ++code) {
        const std::uint8_t byte = static_cast<std::uint8_t>(code);
        std::size_t pos = 0;
        EXPECT_EQ(decodeCommand(&byte, 1, pos).kind, FuzzCommand::Kind::Nothing) << "code " << code;
        EXPECT_EQ(pos, 1u);
    }
}

}  // namespace
}  // namespace tavlo::fuzz

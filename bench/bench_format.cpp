// Throughput of the display formatting _fmt in formats per second, over a
// mixed set of values and settings. bench/js_format_baseline.mjs builds the
// same set (same generator, same mix) for a JavaScript engine's own
// String(x) / toFixed, so the two figures compare directly.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"

namespace {

struct Item {
    double value;
    std::int64_t decimals;
    bool separator;
};

// 65536 items: more distinct values than a JavaScript engine's number-to-text
// cache holds, so neither side formats from a cache.
constexpr std::size_t kItems = 1u << 16;

std::uint64_t splitMix64(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Short decimals, integers, doubles of any digits between 1e-21 and 1e21,
// and amounts in cents; either sign; automatic twice as often as each of
// 0, 2, 4 and 8 decimals; separator on for about half.
double mixedValue(std::uint64_t kind, std::uint64_t a) {
    static const double kPowersOfTen[] = {1, 10, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    switch (kind) {
        case 0:
            return double(a % 10000000) / kPowersOfTen[(a >> 32) % 9];
        case 1:
            return double(a % 1000000000000ull);
        case 2: {
            const std::uint64_t exponent = 1023 - 70 + (a >> 52) % 141;
            return std::bit_cast<double>((exponent << 52) | (a & ((1ull << 52) - 1)));
        }
        default:
            return double(a % 100000000) / 100;
    }
}

std::vector<Item> mixedItems(std::int64_t onlyDecimals = -2) {
    static const std::int64_t kDecimals[] = {-1, -1, 0, 2, 4, 8};
    std::uint64_t state = 20240611;
    std::vector<Item> items;
    items.reserve(kItems);
    for (std::size_t i = 0; i < kItems; ++i) {
        const std::uint64_t r = splitMix64(state);
        const std::uint64_t a = splitMix64(state);
        double value = mixedValue(r % 4, a);
        if ((r >> 8) & 1) value = -value;
        const std::int64_t decimals = onlyDecimals >= -1 ? onlyDecimals : kDecimals[(r >> 16) % 6];
        items.push_back({value, decimals, ((r >> 24) & 1) != 0});
    }
    return items;
}

void formatAll(benchmark::State& state, const std::vector<Item>& items) {
    for (auto _ : state) {
        for (const Item& item : items) {
            std::string text = tavlo::_fmt(item.decimals, item.separator, item.value);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
}

void BM_FormatMixed(benchmark::State& state) {
    formatAll(state, mixedItems());
}
void BM_FormatAutomatic(benchmark::State& state) {
    formatAll(state, mixedItems(-1));
}
void BM_FormatFixed2(benchmark::State& state) {
    formatAll(state, mixedItems(2));
}

BENCHMARK(BM_FormatMixed);
BENCHMARK(BM_FormatAutomatic);
BENCHMARK(BM_FormatFixed2);

}  // namespace

BENCHMARK_MAIN();

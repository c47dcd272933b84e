// Cost of one _onButton call: typical key sequences on a small stack, and the
// stack commands on a deep stack with and without undo snapshots.
//
// A recording command copies the whole stack into the undo history, so on a
// deep stack its cost should track a plain copy of the stack (BM_StackCopy)
// and grow linearly with the depth; with the undo limit 0 the same commands
// should cost about the same at any depth.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "core/calc_state.h"
#include "core/commands.h"
#include "core/keys.h"

namespace {

using tavlo::CalcState;

// A working session: numbers typed with point, sign and exponent, pushed by
// ENTER and operators, one UNDO and a DROP. Leaves the stack as it found it
// in depth, so repeating it does not grow the state.
const std::vector<std::string_view> kSession{
    "1",
    "2",
    ".",
    "5",
    "ENTER",
    "3",
    tavlo::kMultiply,
    "7",
    "+/-",
    "+",
    "UNDO",
    "4",
    "EXP",
    "2",
    "+/-",
    tavlo::kDivide,
    "ENTER",
    tavlo::kBackspace,
    "9",
    "8",
    tavlo::kBackspace,
    tavlo::kSubtract,
    "SWAP",
    "DROP",
    "DROP",
};

void BM_TypicalSession(benchmark::State& state) {
    CalcState s;
    s._undoLimit = state.range(0);
    for (auto _ : state) {
        for (std::string_view label : kSession) tavlo::_onButton(s, label);
        benchmark::DoNotOptimize(s._stack);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSession.size()));
    state.counters["depth_after"] = static_cast<double>(s._stack.size());
}
BENCHMARK(BM_TypicalSession)->ArgName("undo_limit")->Arg(0)->Arg(10);

// Digits on their own: the cheapest commands, a floor for the dispatch.
void BM_TypingDigits(benchmark::State& state) {
    CalcState s;
    for (auto _ : state) {
        tavlo::_onButton(s, "4");
        tavlo::_onButton(s, "2");
        tavlo::_onButton(s, "CLR");
        benchmark::DoNotOptimize(s._input);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_TypingDigits);

// A state with `depth` values on the stack and the given undo limit; the
// history is filled to the limit so that every measured recording also
// drops the oldest snapshot, as it does in steady use.
CalcState deepState(std::int64_t depth, std::int64_t limit) {
    CalcState s;
    for (std::int64_t i = 0; i < depth; ++i) s._stack.push_back(static_cast<double>(i));
    s._undoLimit = limit;
    for (std::int64_t i = 0; i < limit; ++i) tavlo::_saveUndo(s);
    return s;
}

// Runs `labels` once per iteration on a deep stack; each label is one item.
void runDeep(benchmark::State& state, const std::vector<std::string_view>& labels) {
    CalcState s = deepState(state.range(0), state.range(1));
    for (auto _ : state) {
        for (std::string_view label : labels) tavlo::_onButton(s, label);
        benchmark::DoNotOptimize(s._stack);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
}

void BM_DeepRoll(benchmark::State& state) {
    runDeep(state, {tavlo::kRoll});
}
void BM_DeepSwap(benchmark::State& state) {
    runDeep(state, {tavlo::kSwap});
}
// ENTER duplicates level 1 and "+" adds the two copies: depth stays the same.
void BM_DeepEnterAdd(benchmark::State& state) {
    runDeep(state, {tavlo::kEnter, tavlo::kAdd});
}
// A typed number pushed by an operator: one snapshot for the pair.
void BM_DeepTypeMultiply(benchmark::State& state) {
    runDeep(state, {"3", tavlo::kMultiply});
}
// SWAP then UNDO: a recording, then a restore of that snapshot.
void BM_DeepSwapUndo(benchmark::State& state) {
    runDeep(state, {tavlo::kSwap, tavlo::kUndo});
}
// Keys that never record: typing and cancelling on a deep stack.
void BM_DeepTyping(benchmark::State& state) {
    runDeep(state, {"1", ".", "5", "EXP", "3", "CLR"});
}

void deepArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"depth", "undo_limit"});
    for (std::int64_t depth : {10'000, 100'000}) {
        for (std::int64_t limit : {0, 20}) b->Args({depth, limit});
    }
}
BENCHMARK(BM_DeepRoll)->Apply(deepArgs);
BENCHMARK(BM_DeepSwap)->Apply(deepArgs);
BENCHMARK(BM_DeepEnterAdd)->Apply(deepArgs);
BENCHMARK(BM_DeepTypeMultiply)->Apply(deepArgs);
BENCHMARK(BM_DeepSwapUndo)->Apply(deepArgs);
BENCHMARK(BM_DeepTyping)->Apply(deepArgs);

// The unavoidable part of a recording: one copy of the stack, appended to a
// history of 20 that then drops its oldest copy.
void BM_StackCopy(benchmark::State& state) {
    const CalcState s = deepState(state.range(0), 0);
    std::deque<tavlo::Stack> history(20, s._stack);
    for (auto _ : state) {
        history.push_back(s._stack);
        history.pop_front();
        benchmark::DoNotOptimize(history);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StackCopy)->ArgName("depth")->Arg(10'000)->Arg(100'000);

}  // namespace

BENCHMARK_MAIN();

// Compiling and decoding a 1 MB program. Run by hand: build compiler_bench and
// start it; the figures are wall times per iteration.

#include "compiler/compilefile.h"
#include "container/container.h"
#include "platform/testing/elfimage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

std::string randomSource(size_t size)
{
    std::mt19937 random(1);
    std::string source(size, '\0');
    for (char &c : source)
        c = static_cast<char>(random());
    source.front() = 'x'; // no space to trim at either end
    source.back() = 'x';
    return source;
}

void encodeOneMegabyte(benchmark::State &state)
{
    const std::string source = randomSource(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(container::toBinaryDigits(source));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

void decodeOneMegabyte(benchmark::State &state)
{
    const std::string digits = container::toBinaryDigits(randomSource(1 << 20));
    for (auto _ : state)
        benchmark::DoNotOptimize(container::fromBinaryDigits(digits));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(digits.size()));
}

// The whole compile: both reads, the encoding and the atomic, flushed write.
void compileOneMegabyteFile(benchmark::State &state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("qor-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "big.qor").string();
    const std::string stub = (folder / "link.lkx").string();
    std::ofstream(source, std::ios::binary) << randomSource(1 << 20);
    std::ofstream(stub, std::ios::binary) << testsupport::elfImage(200000);
    for (auto _ : state) {
        const auto result = compiler::compileFile(source, (folder / "big.EXE").string(), stub);
        if (result.status != compiler::CompileResult::Status::Written)
            state.SkipWithError(result.reason.c_str());
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(encodeOneMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeOneMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(compileOneMegabyteFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

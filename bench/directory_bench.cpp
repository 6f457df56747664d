// The station directory's reader and writer on a full R7000.DIR, in
// process, so that the figure is theirs and not a process start's.
// Usage: directory_bench FILE [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "model/directory_file.h"

namespace {

std::string bytes;  // the file's

void ReadDirectory(benchmark::State& state) {
  for (auto _ : state) {
    civ::StationDirectory directory = civ::ParseDirectory(bytes);
    benchmark::DoNotOptimize(directory);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void WriteDirectory(benchmark::State& state) {
  const civ::StationDirectory directory = civ::ParseDirectory(bytes);
  for (auto _ : state) {
    std::string written = civ::FormatDirectory(directory);
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(ReadDirectory);
BENCHMARK(WriteDirectory);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: directory_bench FILE [benchmark options]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(file), {});
  // A figure is only worth having for a file the pair reads and writes back
  // whole: a reader that skipped slots would be fast for nothing.
  if (!file || civ::FormatDirectory(civ::ParseDirectory(bytes)) != bytes) {
    std::fprintf(stderr, "directory_bench: %s does not read back byte for byte\n", argv[1]);
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

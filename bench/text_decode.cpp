// Decoding a line's bytes, as every text call does before laying it out: the drawing sample's
// Shift-JIS line, and a 4 KB line of mixed text; and a UTF-8 window title put into the caption's
// code page. Byte rates count the input.
#include "text/sjis_decode.h"
#include "user/windows/window_title.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// "Windowsプログラム見本" in Shift-JIS.
const std::string sample = "\x57\x69\x6E\x64\x6F\x77\x73\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
                           "\x8C\xA9\x96\x7B";

void decode(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        auto characters = vuro::text::decode_cp932(bytes.data(), static_cast<int>(bytes.size()));
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void decode_sample_line(benchmark::State& state) {
    decode(state, sample);
}
BENCHMARK(decode_sample_line);

// ASCII, double-byte characters and half-width katakana, with an unmapped pair now and then.
void decode_long_line(benchmark::State& state) {
    std::string line;
    while (line.size() < 4096) line += sample + "\xB1\xB2\xB3 \x85\x40";
    decode(state, line);
}
BENCHMARK(decode_long_line);

void title_in_caption_code_page(benchmark::State& state) {
    const std::string title = "/home/\xC3\xA9l\xC3\xA8ve/\xCE\xB1\xCE\xB2/\xE6\x97\xA5\xE6\x9C\xAC/"
                              "caf\xC3\xA9 \xE2\x82\xAC.out";
    for (auto _ : state) {
        auto shown = vuro::user::displayable_title(title);
        benchmark::DoNotOptimize(shown);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * title.size()));
}
BENCHMARK(title_in_caption_code_page);

} // namespace

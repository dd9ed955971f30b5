// The number texts of the log for a spread of floats, as digests: the native
// build's and the page's (built by emscripten, whose C++ library prints
// floats another way) must be the same, byte for byte.
//
// Usage: zelkora_number_texts — one line a set of values: its name, how many
// values, and the FNV-1a digest of their texts.
#include "display/text_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Digest {
    std::uint64_t hash = 0xcbf29ce484222325u;
    long values = 0;
    void add(const std::string& text) {
        for (char c : text + '\n')
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        ++values;
    }
};

void report(const char* name, const Digest& d) {
    std::printf("%s %ld values, digest %016llx\n", name, d.values,
                static_cast<unsigned long long>(d.hash));
}

} // namespace

int main() {
    using zelkora::realNumberText;
    Digest spread;
    for (std::uint64_t bits = 0; bits < 0x100000000u; bits += 4099) {
        const auto word = static_cast<std::uint32_t>(bits);
        float v;
        std::memcpy(&v, &word, sizeof v);
        if (v == v && v - v == 0.0f) spread.add(realNumberText(v));
    }
    report("bit patterns", spread);
    // The game's positions, speeds and energies: sixty-fourths and hundredths.
    Digest game;
    for (int i = -1200 * 100; i <= 1200 * 100; ++i) {
        game.add(realNumberText(static_cast<float>(i) / 100.0f));
        game.add(realNumberText(static_cast<float>(i) / 64.0f));
    }
    report("hundredths and sixty-fourths", game);
    return 0;
}

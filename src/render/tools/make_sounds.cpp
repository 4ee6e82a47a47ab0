// Writes every synthesised sound as a WAV file into the folder given as the only argument
// (the build's "sounds" target passes assets/sounds).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "render/SoundSynth.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& s : render::AllSounds()) {
        const auto bytes = render::EncodeWav(render::Synthesize(s.sound), render::kSynthRate);
        const auto path = dir / s.file;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

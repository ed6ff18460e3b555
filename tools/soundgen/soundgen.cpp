// soundgen OUTDIR: writes the game's sound effects (SoundEffects.h) into OUTDIR as WAV files. The
// browser build makes the same clips at start with the same synthesiser.
#include <cstdio>
#include <string>

#include "tools/soundgen/SoundEffects.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (const Tollgrove::SoundEffects::Clip& clip : Tollgrove::SoundEffects::Make()) {
        const std::string path = dir + "/" + clip.fileName;
        if (!Tollgrove::SoundEffects::WriteWav(path, clip.pcm)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// Writes Orvanta's four background pieces as standard MIDI files, after
// checking each against the rules of its voices (music_rules.h). Run again
// after changing a piece (`make resources` does):
//
//   make_music <resources/music folder>
#include "music_rules.h"
#include "pieces.h"
#include "score_midi.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <vector>

namespace {

bool write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace orvanta::music;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <music folder>\n", argv[0]);
        return 2;
    }
    try {
        bool ok = true;
        for (const Score& score : allPieces()) {
            const std::vector<Fault> faults = musicFaults(score);
            for (const Fault& fault : faults)
                std::fprintf(stderr, "make_music: %s\n", describe(score, fault).c_str());
            // A piece that breaks a rule is not written: the one committed stays.
            if (!faults.empty()) {
                ok = false;
                continue;
            }
            std::printf("%s: %d bars, %.1f s\n", score.file.c_str(), score.length / score.metre.barTicks(),
                        score.seconds(score.length));
            ok = write(std::string(argv[1]) + "/" + score.file, midiBytes(score)) && ok;
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_music: %s\n", e.what());
        return 1;
    }
}

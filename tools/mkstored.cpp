// mkstored PLAIN_DECK STORED_DECK [KEYNUM]
//   Turns a plain deck (text lines, LF or CR LF) into a stored deck: each line padded
//   with blanks or cut to 160 bytes, each of its forty little-endian 32-bit words
//   exclusive-or'ed with KEYNUM + keycon (mod 2^32). KEYNUM defaults to 0.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "io/deck_key.hpp"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: mkstored PLAIN_DECK STORED_DECK [KEYNUM]\n");
        return 2;
    }
    long keynum = 0;
    if (argc == 4) {
        char* end = nullptr;
        errno = 0;
        keynum = std::strtol(argv[3], &end, 10);
        if (errno != 0 || end == argv[3] || *end != '\0' || keynum < -99999 || keynum > 999999) {
            std::fprintf(stderr, "mkstored: KEYNUM must be an integer of at most six columns: %s\n", argv[3]);
            return 2;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkstored: cannot open %s\n", argv[1]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::fprintf(stderr, "mkstored: cannot create %s\n", argv[2]);
        return 2;
    }
    const uint32_t key = vyx::deck_key(static_cast<int32_t>(keynum));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        unsigned char rec[160];
        std::memset(rec, ' ', sizeof rec);
        std::memcpy(rec, line.data(), line.size() < 160 ? line.size() : 160);
        vyx::scramble_record(rec, key);
        if (std::fwrite(rec, 1, 160, out) != 160) {
            std::fprintf(stderr, "mkstored: write failed on %s\n", argv[2]);
            std::fclose(out);
            return 2;
        }
    }
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "mkstored: write failed on %s\n", argv[2]);
        return 2;
    }
    return 0;
}

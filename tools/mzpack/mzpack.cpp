// mzpack: builds one password-protected data pack from (member name, source file) pairs.
//   mzpack --out DATA/menu --password-file PW.txt [--list LIST] [member=source ...]
// A list file holds one pair a line: "member<TAB>source" ("#" starts a comment line).
// The password comes from a file (first line) or --password; it is never built into this program.
#include "PACK_WRITER.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: mzpack --out PACK (--password-file FILE | --password PW) [--list FILE] [member=source ...]\n");
}

// Answers false for a missing or wholly empty file. A first line that is blank still succeeds with
// an empty string, which PACK_WRITER::Write then refuses.
bool ReadFirstLine(const std::string& path, std::string& line) {
    std::ifstream in(path);
    if (!in || !std::getline(in, line)) return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return true;
}

bool AddPair(const std::string& text, char sep, std::vector<PACK_MEMBER>& out) {
    // The split is at the first separator, so "a=b=c" names member "a" with source "b=c". An empty
    // name or an empty source is refused.
    const size_t cut = text.find(sep);
    if (cut == std::string::npos || cut == 0 || cut + 1 >= text.size()) return false;
    out.push_back({text.substr(0, cut), text.substr(cut + 1)});
    return true;
}

bool ReadList(const std::string& path, std::vector<PACK_MEMBER>& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "mzpack: cannot read list %s\n", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Lists with Windows line ends would otherwise keep the carriage return as part of the
        // source path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!AddPair(line, '\t', out)) {
            std::fprintf(stderr, "mzpack: %s:%d: expected \"member<TAB>source\"\n", path.c_str(), number);
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string out, password, passwordFile;
    bool havePassword = false;
    std::vector<PACK_MEMBER> members;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value matches none of the value branches. It is not
        // taken for a pair either, because of its leading dashes, and ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--password" && hasValue) {
            password = argv[++i];
            havePassword = true;
        } else if (a == "--password-file" && hasValue) {
            passwordFile = argv[++i];
        } else if (a == "--list" && hasValue) {
            // ReadList has already printed its reason, so no usage text follows. Pairs from lists
            // and from the command line join one vector in the order given.
            if (!ReadList(argv[++i], members)) return 2;
        } else if (a.rfind("--", 0) != 0 && AddPair(a, '=', members)) {
        } else {
            Usage();
            return 2;
        }
    }
    // Reading the file after the loop makes it win over --password, whichever of the two comes
    // first.
    if (!passwordFile.empty()) {
        if (!ReadFirstLine(passwordFile, password)) {
            std::fprintf(stderr, "mzpack: cannot read the password file %s\n", passwordFile.c_str());
            return 2;
        }
        havePassword = true;
    }
    // An empty member list is not caught here; Write reports it.
    if (out.empty() || !havePassword) {
        Usage();
        return 2;
    }
    PACK_WRITER writer;
    // Exit code 1 means the pack could not be written, while 2 stands for bad arguments or
    // unreadable list and password files.
    if (!writer.Write(out, members, password)) {
        std::fprintf(stderr, "mzpack: %s: %s\n", out.c_str(), writer.Error().c_str());
        return 1;
    }
    std::printf("mzpack: %s (%zu members)\n", out.c_str(), members.size());
    return 0;
}

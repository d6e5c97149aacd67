// The set of characters a font is baked with, read from a UTF-8 text file.
#pragma once
#include <string>
#include <vector>

class CHARSET {
public:
    // Every code point of the file except line breaks, sorted and unique; false when unreadable or not UTF-8.
    bool Load(const std::string& path);
    void Add(char32_t code);
    const std::vector<char32_t>& Codes() const { return codes; }
    const std::string& Error() const { return error; }

    // Decodes UTF-8; answers false on a malformed sequence.
    static bool Decode(const std::string& text, std::vector<char32_t>& out);

private:
    std::vector<char32_t> codes;
    std::string error;
};

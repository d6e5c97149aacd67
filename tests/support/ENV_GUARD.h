#pragma once
// Sets an environment variable for a scope and puts the old value back (or unsets it again).
#include <cstdlib>
#include <optional>
#include <string>

struct ENV_GUARD {
    std::string name;
    std::optional<std::string> old;
    ENV_GUARD(const char* n, const std::string& value) : name(n) {
        if (const char* v = std::getenv(n)) old = v;
        setenv(n, value.c_str(), 1);
    }
    ~ENV_GUARD() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ENV_GUARD(const ENV_GUARD&) = delete;
    ENV_GUARD& operator=(const ENV_GUARD&) = delete;
};

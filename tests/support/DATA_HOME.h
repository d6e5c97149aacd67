#pragma once
// A scratch data home of a test's own: XDG_DATA_HOME names a fresh folder under the temporary
// folder while the object lives; then the old value comes back and the folder goes.
#include "support/ENV_GUARD.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

class DATA_HOME {
public:
    // The folder is named after what, with a unique ending.
    explicit DATA_HOME(const std::string& what) {
        std::string name = (std::filesystem::temp_directory_path() / ("mozaika-" + what + "-XXXXXX")).string();
        if (mkdtemp(name.data()) == nullptr) return;
        path = name;
        xdg.emplace("XDG_DATA_HOME", path.string());
    }
    ~DATA_HOME() {
        xdg.reset();
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    DATA_HOME(const DATA_HOME&) = delete;
    DATA_HOME& operator=(const DATA_HOME&) = delete;

    // False when no folder could be made (XDG_DATA_HOME is then left as it was).
    bool Made() const { return !path.empty(); }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    std::optional<ENV_GUARD> xdg;
};

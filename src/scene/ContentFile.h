// Reading one authored content table: the JSON file under the content folder, and problems
// named by file and field path ("data/pool.json: kinds[3].buffer: expected an integer").
#pragma once

#include "scene/GameScenes.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relvano {

class ContentFile final {
public:
    // relativePath like "data/pool.json"; the file is read from contentDir / relativePath.
    ContentFile(const std::filesystem::path& contentDir, std::string relativePath,
                std::vector<ContentProblem>& problems);

    // The parsed document, or nothing (with the problem reported) when the file is missing or
    // does not parse.
    const nlohmann::json* root() const { return root_ ? &*root_ : nullptr; }

    void problem(std::string_view path, std::string_view message);
    int problemCount() const { return count_; }

    // Field readers: an absent field keeps the default and reports nothing; a field of the wrong
    // type reports "expected ..." and keeps the default. Each returns whether the field was read.
    bool readInt(const nlohmann::json& object, std::string_view key, const std::string& path, int& out);
    bool readString(const nlohmann::json& object, std::string_view key, const std::string& path,
                    std::string& out);
    // Reports every key of the object that is not in known ("unknown field").
    void checkKnownKeys(const nlohmann::json& object, const std::string& path,
                        std::initializer_list<std::string_view> known);

private:
    std::string file_;
    std::vector<ContentProblem>& problems_;
    std::optional<nlohmann::json> root_;
    int count_ = 0;
};

// "kinds" + 3 -> "kinds[3]"; "kinds[3]" + "buffer" -> "kinds[3].buffer".
std::string indexPath(std::string_view path, std::size_t index);
std::string fieldPath(std::string_view path, std::string_view field);

} // namespace relvano

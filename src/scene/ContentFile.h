// Reading one authored content table: the JSON file under the content folder, read through the
// engine's one reader, with problems named by file, line, column and field path
// ("data/pool.json:12:19: field kinds[3].buffer: expected an integer from 0 to 1000, got ...").
#pragma once

#include "scene/GameScenes.h"

#include "engine/JsonReader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace relvano {

class ContentFile final {
public:
    // relativePath like "data/pool.json"; the file is read from contentDir / relativePath.
    ContentFile(const std::filesystem::path& contentDir, std::string relativePath,
                std::vector<ContentProblem>& problems);
    // The same table from text in memory (the content fuzzer, tests), named as relativePath.
    ContentFile(std::string relativePath, std::string text, std::vector<ContentProblem>& problems);

    // The parsed document, or nothing (with the problem reported) when the file is missing or
    // does not parse.
    const nlohmann::json* root() const { return reader_.root(); }

    void problem(std::string_view path, std::string_view message);
    int problemCount() const { return reader_.problemCount(); }

    // Field readers: an absent field keeps the default and reports nothing; a field of the wrong
    // type or out of range reports "expected ..." and keeps the default. Each returns whether
    // the field was read.
    bool readInt(const nlohmann::json& object, std::string_view key, const std::string& path, int& out,
                 long long min = INT_MIN, long long max = INT_MAX);
    bool readFloat(const nlohmann::json& object, std::string_view key, const std::string& path, float& out,
                   double min, double max);
    bool readString(const nlohmann::json& object, std::string_view key, const std::string& path,
                    std::string& out);
    bool readBool(const nlohmann::json& object, std::string_view key, const std::string& path, bool& out);
    // A value that is itself an [x, y] point.
    bool readPoint(const nlohmann::json& value, const std::string& path, eng::Vec2& out, double min,
                   double max);
    // Reports every key of the object that is not in known ("unknown field").
    void checkKnownKeys(const nlohmann::json& object, const std::string& path,
                        std::initializer_list<std::string_view> known);

private:
    void collect();

    std::vector<ContentProblem>& problems_;
    std::vector<std::string> messages_;
    eng::JsonReader reader_;
};

// "kinds" + 3 -> "kinds[3]"; "kinds[3]" + "buffer" -> "kinds[3].buffer".
inline std::string indexPath(std::string_view path, std::size_t index) {
    return eng::jsonIndexPath(path, index);
}
inline std::string fieldPath(std::string_view path, std::string_view field) {
    return eng::jsonFieldPath(path, field);
}

} // namespace relvano

#include "scene/ContentFile.h"

#include <climits>
#include <fstream>
#include <sstream>

namespace relvano {

ContentFile::ContentFile(const std::filesystem::path& contentDir, std::string relativePath,
                         std::vector<ContentProblem>& problems)
    : file_(std::move(relativePath)), problems_(problems) {
    const std::filesystem::path full = contentDir / file_;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        problem("", "cannot open " + full.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        root_ = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        problem("", std::string("not valid JSON: ") + e.what());
    }
}

void ContentFile::problem(std::string_view path, std::string_view message) {
    ++count_;
    std::string m = file_ + ": ";
    if (!path.empty()) m.append(path).append(": ");
    m.append(message);
    problems_.push_back({std::move(m)});
}

bool ContentFile::readInt(const nlohmann::json& object, std::string_view key, const std::string& path,
                          int& out) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    const std::string at = fieldPath(path, key);
    if (!it->is_number_integer() || it->get<long long>() < INT_MIN || it->get<long long>() > INT_MAX) {
        problem(at, "expected an integer");
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ContentFile::readString(const nlohmann::json& object, std::string_view key, const std::string& path,
                             std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_string()) {
        problem(fieldPath(path, key), "expected a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

void ContentFile::checkKnownKeys(const nlohmann::json& object, const std::string& path,
                                 std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        for (std::string_view k : known)
            ok = ok || it.key() == k;
        if (!ok) problem(fieldPath(path, it.key()), "unknown field");
    }
}

std::string indexPath(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string fieldPath(std::string_view path, std::string_view field) {
    if (path.empty()) return std::string(field);
    return std::string(path) + "." + std::string(field);
}

} // namespace relvano

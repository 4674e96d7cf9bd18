/*
 * Passes each read to the engine's reader, which leaves its messages in messages_; collect then
 * moves them to the caller's list, so each operation that can report ends with it. That list is
 * held by reference and must outlive this object.
 */
#include "scene/ContentFile.h"

namespace relvano {

ContentFile::ContentFile(const std::filesystem::path& contentDir, std::string relativePath,
                         std::vector<ContentProblem>& problems)
    : problems_(problems), reader_(std::move(relativePath), messages_) {
    // relativePath was moved into the reader above, so the path is taken back from there.
    reader_.open(contentDir / reader_.shownAs());
    collect();
}

ContentFile::ContentFile(std::string relativePath, std::string text, std::vector<ContentProblem>& problems)
    : problems_(problems), reader_(std::move(relativePath), messages_) {
    reader_.parse(std::move(text));
    collect();
}

void ContentFile::collect() {
    for (std::string& m : messages_)
        problems_.push_back({std::move(m)});
    // Without this the moved-from strings would be handed over again at the next call.
    messages_.clear();
}

void ContentFile::problem(std::string_view path, std::string_view message) {
    // Goes through the reader, not straight to the list, so a caller's own problem takes the same
    // route as the reader's.
    reader_.fail(path, message);
    collect();
}

bool ContentFile::readInt(const nlohmann::json& object, std::string_view key, const std::string& path,
                          int& out, long long min, long long max) {
    // The result is kept so that collect can run before returning; the other field readers follow
    // the same steps.
    const bool read = reader_.readInt(object, key, path, out, min, max);
    collect();
    return read;
}

bool ContentFile::readFloat(const nlohmann::json& object, std::string_view key, const std::string& path,
                            float& out, double min, double max) {
    const bool read = reader_.readFloat(object, key, path, out, min, max);
    collect();
    return read;
}

bool ContentFile::readString(const nlohmann::json& object, std::string_view key, const std::string& path,
                             std::string& out) {
    const bool read = reader_.readString(object, key, path, out);
    collect();
    return read;
}

bool ContentFile::readBool(const nlohmann::json& object, std::string_view key, const std::string& path,
                           bool& out) {
    const bool read = reader_.readBool(object, key, path, out);
    collect();
    return read;
}

bool ContentFile::readPoint(const nlohmann::json& value, const std::string& path, eng::Vec2& out, double min,
                            double max) {
    // There is no key here: value is the point itself, so path must already name it.
    const bool read = reader_.pointValue(value, path, out, min, max);
    collect();
    return read;
}

void ContentFile::checkKnownKeys(const nlohmann::json& object, const std::string& path,
                                 std::initializer_list<std::string_view> known) {
    reader_.checkKnownKeys(object, path, known);
    collect();
}

} // namespace relvano

/*
 * Turns the characters' JSON table into a CharacterListDef. Entries are read by position into a
 * local copy, with problems gathered along the way so that one load can report several, and the
 * caller's list is replaced only when this file had none.
 */
#include "scene/CharacterContent.h"

#include "scene/ContentFields.h"
#include "scene/ContentFile.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace relvano {
namespace {

using namespace contentFields;

std::string lower(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for a negative char other than EOF,
    // which a non-ASCII byte can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

void readCharacter(ContentFile& file, const nlohmann::json& c, const std::string& path, std::size_t kind,
                   MainChar& out) {
    file.checkKnownKeys(c, path, {"saleName", "price", "atk", "hp", "speed", "desc", "selectedPosX"});
    // Absence is tested here because readString stays silent about a missing field. The
    // lower-cased name must equal the word at this index: for kind 0, "Nanay" passes and "Lola" is
    // reported.
    if (!c.contains("saleName"))
        file.problem(fieldPath(path, "saleName"), "missing");
    else if (file.readString(c, "saleName", path, out.saleName) &&
             lower(out.saleName) != kCharacterKeyWords[kind])
        file.problem(fieldPath(path, "saleName"), "\"" + out.saleName + "\" must lower-case to \"" +
                                                      std::string(kCharacterKeyWords[kind]) +
                                                      "\" (the stored key " +
                                                      std::string(kCharacterKeyWords[kind]) + "_unlocked)");
    if (!c.contains("price"))
        file.problem(fieldPath(path, "price"), "missing");
    else if (file.readInt(c, "price", path, out.price) && out.price < 0)
        file.problem(fieldPath(path, "price"), "must not be negative");
    // From here on the fields are optional: an absent one leaves the value that out already holds.
    readFloat(file, c, "atk", path, out.atk);
    readFloat(file, c, "hp", path, out.hp);
    readFloat(file, c, "speed", path, out.speed);
    file.readString(c, "desc", path, out.desc);
    readFloat(file, c, "selectedPosX", path, out.selectedPosX);
}

} // namespace

bool loadCharacterList(const std::filesystem::path& contentDir, CharacterListDef& out,
                       std::vector<ContentProblem>& problems) {
    ContentFile file(contentDir, std::string(kCharactersFile), problems);
    const nlohmann::json* root = file.root();
    if (!root) return false;
    if (!root->is_object()) {
        file.problem("", "expected an object with \"characters\"");
        return false;
    }
    file.checkKnownKeys(*root, "", {"characters"});
    auto list = root->find("characters");
    if (list == root->end() || !list->is_array()) {
        file.problem("characters", "expected the list of the four characters");
        return false;
    }
    // A wrong count does not stop the reading, so the entries' own problems are reported too. The
    // loop is also bounded by the array: of five entries the first four are read, and the load
    // still fails on the count.
    if (list->size() != CharacterManager::kCount)
        file.problem("characters", "expected " + std::to_string(CharacterManager::kCount) +
                                       " characters (Yelma, Lola, Bouncer, SAS), found " +
                                       std::to_string(list->size()));
    CharacterListDef def;
    for (std::size_t i = 0; i < list->size() && i < def.characters.size(); ++i) {
        const std::string path = indexPath("characters", i);
        if (!(*list)[i].is_object())
            file.problem(path, "expected an object with \"saleName\" and \"price\"");
        else
            readCharacter(file, (*list)[i], path, i, def.characters[i]);
    }
    // Counts this file's problems alone, since the shared list may already hold those of other
    // tables.
    if (file.problemCount() > 0) return false;
    out = std::move(def);
    return true;
}

} // namespace relvano

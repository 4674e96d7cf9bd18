/*
 * Reads an ordered list of layer names from JSON, gathers the layer names in use, and reports the
 * ones the list lacks. No state is shared between the steps: the table and the list of uses are
 * both the caller's vectors, so both must be filled before checkSortingLayersKnown compares them.
 * Reading replaces the table only on success, while the collecting functions append to whatever
 * the list already holds.
 */
#include "scene/SortingLayerContent.h"

#include "core/SortingLayerNames.h"
#include "scene/ContentFile.h"

#include "engine/Light2D.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace relvano {

bool loadSortingLayers(const std::filesystem::path& contentDir, std::vector<std::string>& out,
                       std::vector<ContentProblem>& problems) {
    ContentFile file(contentDir, kSortingLayersFile, problems);
    return readSortingLayers(file, out);
}

bool readSortingLayers(ContentFile& file, std::vector<std::string>& out) {
    const nlohmann::json* root = file.root();
    if (!root) return false;
    if (!root->is_object()) {
        file.problem("", "expected an object with \"layers\"");
        return false;
    }
    file.checkKnownKeys(*root, "", {"layers"});
    const auto it = root->find("layers");
    if (it == root->end() || !it->is_array() || it->empty()) {
        file.problem("layers", "expected a list of layer names, back to front");
        return false;
    }
    // Names collect in a local vector and bad entries are skipped rather than ending the loop, so
    // one run reports every bad entry. For "back", "front", "back" the entry at index 2 is
    // reported, the function returns false and out keeps its old contents.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        const std::string path = indexPath("layers", i);
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            file.problem(path, "expected a layer name");
            continue;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            file.problem(path, "layer \"" + name + "\" is named twice");
            continue;
        }
        names.push_back(name);
    }
    if (file.problemCount() > 0) return false;
    out = std::move(names);
    return true;
}

namespace {

// An empty user means the object's own name is recorded; template copies pass a label instead. An
// object with several drawing components adds one entry for each.
void collectFrom(const eng::SceneObject& o, const std::string& user, std::vector<LayerUse>& out) {
    for (const auto& c : o.components()) {
        const std::string* layer = nullptr;
        if (const auto* s = dynamic_cast<const eng::Sprite*>(c.get()))
            layer = &s->sortingLayer;
        else if (const auto* e = dynamic_cast<const eng::ParticleEmitter*>(c.get()))
            layer = &e->sortingLayer;
        else if (const auto* l = dynamic_cast<const eng::Light2D*>(c.get()))
            layer = &l->sortingLayer;
        if (layer) out.push_back({*layer, user.empty() ? o.name() : user});
    }
}

void collectTree(const eng::SceneObject& o, const std::string& user, std::vector<LayerUse>& out) {
    collectFrom(o, user, out);
    for (const eng::SceneObject* child : o.children())
        collectTree(*child, user, out);
}

} // namespace

void collectSortingLayers(eng::Scene& scene, std::vector<LayerUse>& out) {
    // The scene's own objects are visited before any template is copied, so the copies are not
    // recorded as ordinary objects.
    scene.forEachObject([&out](const eng::SceneObject& o) { collectFrom(o, {}, out); });
    for (const std::string& name : scene.templateNames()) {
        // A template is read through a temporary copy, children included. LayerUse holds its own
        // strings, so the entries stay valid after the copy is destroyed.
        eng::SceneObject* copy = scene.instantiate(name, nullptr, {}, false);
        if (!copy) continue;
        collectTree(*copy, "template " + name, out);
        scene.destroy(*copy);
    }
}

void collectBehaviourSortingLayers(std::vector<LayerUse>& out) {
    for (std::string_view layer : sortingLayers::kSwitchedToByBehaviours)
        out.push_back({std::string(layer), "a behaviour"});
}

void checkSortingLayersKnown(const std::vector<std::string>& table, const std::vector<LayerUse>& used,
                             std::vector<ContentProblem>& problems) {
    // Keeps it to one problem per missing name: if objects A and B both use an absent "fx", only
    // A, the first in the list, is named.
    std::vector<std::string> reported;
    for (const LayerUse& u : used) {
        if (std::find(table.begin(), table.end(), u.layer) != table.end()) continue;
        if (std::find(reported.begin(), reported.end(), u.layer) != reported.end()) continue;
        reported.push_back(u.layer);
        problems.push_back({std::string(kSortingLayersFile) + ": no layer \"" + u.layer + "\" (drawn on by " +
                            u.user + ")"});
    }
}

} // namespace relvano

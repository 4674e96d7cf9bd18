// The route map opened from the game-over screen once the map card has been picked up: the best
// station reached in green, the last run's station with a red arrow, a star at the end of the line.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace relvano {

struct StemProperties {
    eng::SceneObject* stationName = nullptr; // text
    eng::SceneObject* stem = nullptr;        // image
};

class MapCard final : public eng::Component {
    ENG_COMPONENT(MapCard)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void ShowMap();
    void CloseMap();
    void playMapCardAnimGameOver();
    void ShowCurrentStation();

    // Where the markers go for best station b and last station L (stem text positions).
    struct Marks {
        bool star = false;
        int greenStem = -1; // -1: no green marker
        bool greenShown = false;
        eng::Vec2 greenAt{};
        int redStem = -1;
        float arrowYSign = 1.f;
        eng::Vec2 arrowAt{};
    };
    static Marks marks(int best, int last, const std::vector<eng::Vec2>& stemTextAt);

    std::vector<StemProperties> stemProp;
    eng::SceneObject* mapCardGmObj = nullptr;
    eng::SceneObject* arrowRed = nullptr;
    eng::SceneObject* greenBest = nullptr;
    eng::SceneObject* starRed = nullptr;
    eng::SceneObject* btnMapGameOver = nullptr;
    eng::SceneObject* notifyMapCard = nullptr;
};

// On the map button: the end of the card's animation opens the map.
class mapCardTriggerAnim final : public eng::Component {
    ENG_COMPONENT(mapCardTriggerAnim)
public:
    void describe(eng::Describer& d) override;
    void showReadMapCard();

    MapCard* mapCard = nullptr;
};

} // namespace relvano

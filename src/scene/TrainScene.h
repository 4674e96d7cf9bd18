// The train and what is seen from it: the scrolling car segments with their doors in both
// liveries, the landscape and the five skies behind the windows, and the station platform that
// slides in at a stop with its name boards, its waiting crowd, ducks and passengers, and the
// points the platform's zombies, ducks and passengers come from.
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

class Station;
class TrainSwitchManager;

// Car segments go under inside (the car's inside, which the wreck hides); the landscape, the
// skies and the platform are top-level objects.
void buildTrainAndPlatform(eng::Scene& scene, eng::SceneObject& inside, Station& station,
                           TrainSwitchManager& livery);

} // namespace relvano

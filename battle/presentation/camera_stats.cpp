/*
 * Collects the camera's arrival time and the weather counters into one value; whichever source is
 * absent at the call keeps its defaults from CameraStats.
 */
#include "battle/presentation/camera_stats.h"

#include "battle/presentation/main_camera.h"
#include "battle/presentation/presentation_links.h"
#include "battle/units/i_presentation_links.h"

namespace BattlePresentation {

CameraStats GetCameraStats() {
    CameraStats stats;
    if (MainCamera* camera = MainCamera::Find()) stats.arrival = camera->ArrivalSeconds();
    // Null when the installed links are of another class.
    if (auto* links = dynamic_cast<PresentationLinks*>(&BattleLinks::Presentation())) {
        const BattleWeather::Stats weather = links->Weather().GetStats();
        stats.weather = weather.weather;
        stats.sounds = weather.sounds;
    }
    return stats;
}

}  // namespace BattlePresentation

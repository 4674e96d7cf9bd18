/*
 * When enabled, shows the one ticket that belongs to the current station, mapping its number to an
 * index in ticketKind.
 */
#include "journey/GetTIcket.h"

#include "core/SceneLinks.h"
#include "journey/Station.h"

namespace relvano {

int GetTIcket::kindForStation(int n) {
    switch (n) {
    case 4:
        return 0;
    case 6:
        return 1;
    case 8:
        return 2;
    case 11:
        return 3;
    case 14:
        return 4;
    default:
        return -1;
    }
}

void GetTIcket::onEnable() {
    const int kind = kindForStation(Station::instance ? Station::instance->CURRENT_STATION_NUM : -1);
    // Tested before anything is hidden, so a station without a ticket, or a list too short for the
    // index, leaves the display unchanged.
    if (kind < 0 || static_cast<std::size_t>(kind) >= ticketKind.size()) return;
    for (eng::SceneObject* o : ticketKind)
        hide(o);
    show(ticketKind[static_cast<std::size_t>(kind)]);
}

} // namespace relvano

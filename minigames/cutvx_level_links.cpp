/*
 * Owns the one links object, created as the base on first use and never null.
 */
#include "minigames/cutvx_level_links.h"

namespace CutVx {

namespace {

std::unique_ptr<CutVxLevelLinks>& CutVxInstalledLevelLinks() {
    static std::unique_ptr<CutVxLevelLinks> links = std::make_unique<CutVxLevelLinks>();
    return links;
}

}  // namespace

CutVxLevelLinks& CutVxLevelLinks::Get() {
    return *CutVxInstalledLevelLinks();
}

// Destroys the previous object, so references taken from Get end here.
void CutVxLevelLinks::Install(std::unique_ptr<CutVxLevelLinks> links) {
    CutVxInstalledLevelLinks() = links ? std::move(links) : std::make_unique<CutVxLevelLinks>();
}

}  // namespace CutVx

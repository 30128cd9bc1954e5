#pragma once
// The owner classes installed in the battle seams, each with the operations it leaves to its seam's
// neutral base (battle/units/seam_operations.h works them out). Read by the checks that list what
// the client still answers neutrally; noted once at start-up, never read by a battle. Main thread.

#include <string_view>
#include <typeinfo>
#include <vector>

class SeamOwners {
public:
    SeamOwners() = delete;

    struct Owner {
        std::string_view seam;
        std::vector<std::string_view> neutral;
    };
    // A second note of the same class replaces the first.
    static void Note(const std::type_info& owner, std::string_view seam,
                     std::vector<std::string_view> neutral);
    // Null for a class never noted.
    static const Owner* Find(const std::type_info& owner);
};

// The noted seam owners, by class.

#include "battle/units/seam_owners.h"

#include <map>
#include <typeindex>
#include <utility>

#include "platform/base/no_destructor.h"

namespace {

std::map<std::type_index, SeamOwners::Owner>& NotedSeamOwners() {
    static NoDestructor<std::map<std::type_index, SeamOwners::Owner>> owners;
    return owners.get();
}

}  // namespace

void SeamOwners::Note(const std::type_info& owner, std::string_view seam,
                      std::vector<std::string_view> neutral) {
    NotedSeamOwners()[std::type_index(owner)] = Owner{seam, std::move(neutral)};
}

const SeamOwners::Owner* SeamOwners::Find(const std::type_info& owner) {
    const auto& owners = NotedSeamOwners();
    const auto it = owners.find(std::type_index(owner));
    return it == owners.end() ? nullptr : &it->second;
}

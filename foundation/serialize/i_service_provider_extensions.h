#pragma once
// Typed service lookup over a provider that answers services by type at run time.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "foundation/base/reflection_exception.h"
#include "foundation/patch/patch_hook.h"

namespace VexaLib {

// A service as a provider holds it: the object and the type it really is.
struct ServiceObject {
    std::shared_ptr<void> object;
    std::type_index type = std::type_index(typeid(void));
};

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    // The service registered under `serviceType`; an empty object when there is none.
    virtual ServiceObject GetServiceObject(std::type_index serviceType) const = 0;
};

class IServiceProviderExtensions {
public:
    // The service registered under T: null when there is none; a service of another type fails
    // with the invalid-cast error.
    template <class T>
    static std::shared_ptr<T> GetService(const IServiceProvider& provider) {
        ServiceObject service = provider.GetServiceObject(std::type_index(typeid(T)));
        if (!service.object) return nullptr;
        if (service.type != std::type_index(typeid(T)))
            throw Rw::Reflection::ReflectionException(Rw::Reflection::ReflectionException::Kind::InvalidCast,
                                                      "Unable to cast object of type '" +
                                                          std::string(service.type.name()) + "' to type '" +
                                                          std::string(Rw::Patch::CppTypeName<T>()) + "'.");
        return std::static_pointer_cast<T>(service.object);
    }
};

}  // namespace VexaLib

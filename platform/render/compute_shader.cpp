/*
 * Finds kernels by shader name in a process-wide registry, so a ComputeShader object holds its
 * values, bindings and dispatch log but no kernels. Kernels have to be registered before a lookup
 * or dispatch, and since lookups go back to the registry, replacing them also affects existing
 * shaders. A caller typically resolves an index with FindKernel, sets values and buffers, then
 * calls Dispatch, whose kernel reads them back through the getters. A value or buffer that was
 * never set reads as zero, empty or null, while an unknown kernel throws.
 */
#include "platform/render/compute_shader.h"

#include <stdexcept>

#include "platform/base/no_destructor.h"
#include "platform/core/time.h"

namespace engine {
namespace {

std::map<std::string, std::vector<ComputeKernel>, std::less<>>& ComputeKernelRegistry() {
    static NoDestructor<std::map<std::string, std::vector<ComputeKernel>, std::less<>>> registry;
    return registry.get();
}

const std::vector<ComputeKernel>* ComputeKernelsOf(std::string_view shader) {
    const auto& registry = ComputeKernelRegistry();
    const auto it = registry.find(shader);
    // Points at the registry's own vector, which registering again overwrites and unregistering
    // destroys, so use it at once and do not store it.
    return it == registry.end() ? nullptr : &it->second;
}

}  // namespace

void ComputeShader::RegisterKernels(const std::string& shaderName, std::vector<ComputeKernel> kernels) {
    ComputeKernelRegistry()[shaderName] = std::move(kernels);
}

void ComputeShader::UnregisterKernels(const std::string& shaderName) {
    ComputeKernelRegistry().erase(shaderName);
}

int ComputeShader::FindKernel(std::string_view name) const {
    if (const auto* kernels = ComputeKernelsOf(m_name))
        for (std::size_t i = 0; i < kernels->size(); ++i)
            if ((*kernels)[i].name == name) return static_cast<int>(i);
    throw std::invalid_argument("ComputeShader " + m_name + ": no kernel " + std::string(name));
}

bool ComputeShader::HasKernel(std::string_view name) const {
    if (const auto* kernels = ComputeKernelsOf(m_name))
        for (const ComputeKernel& k : *kernels)
            if (k.name == name) return true;
    return false;
}

// The reference leads into the registry and dangles once this shader name's kernels are replaced
// or removed.
const ComputeKernel& ComputeShader::KernelAt(int kernel) const {
    const auto* kernels = ComputeKernelsOf(m_name);
    if (!kernels || kernel < 0 || static_cast<std::size_t>(kernel) >= kernels->size())
        throw std::invalid_argument("ComputeShader " + m_name + ": no kernel index " +
                                    std::to_string(kernel));
    return (*kernels)[static_cast<std::size_t>(kernel)];
}

void ComputeShader::GetKernelThreadGroupSizes(int kernel, std::uint32_t& x, std::uint32_t& y,
                                              std::uint32_t& z) const {
    const ComputeKernel& k = KernelAt(kernel);
    x = k.threadGroupX;
    y = k.threadGroupY;
    z = k.threadGroupZ;
}

void ComputeShader::SetBuffer(int kernel, std::string_view name, ComputeBufferPtr buffer) {
    // Keyed by kernel and name together, so a buffer that two kernels read must be bound once for
    // each. The index is not checked here; a wrong one only shows as a null from GetBuffer.
    m_buffers[{kernel, std::string(name)}] = std::move(buffer);
}

ComputeBufferPtr ComputeShader::GetBuffer(int kernel, std::string_view name) const {
    const auto it = m_buffers.find({kernel, std::string(name)});
    return it == m_buffers.end() ? nullptr : it->second;
}

Vector4 ComputeShader::GetVector(std::string_view name) const {
    const auto it = m_vectors.find(name);
    return it == m_vectors.end() ? Vector4{} : it->second;
}

const std::vector<Vector4>& ComputeShader::GetVectorArray(std::string_view name) const {
    // The reference returned for an unset name needs an object that outlives the call.
    static const std::vector<Vector4> none;
    const auto it = m_vectorArrays.find(name);
    return it == m_vectorArrays.end() ? none : it->second;
}

int ComputeShader::GetInt(std::string_view name) const {
    const auto it = m_ints.find(name);
    return it == m_ints.end() ? 0 : it->second;
}

float ComputeShader::GetFloat(std::string_view name) const {
    const auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    // Copied: a kernel may register kernels itself.
    const ComputeKernel k = KernelAt(kernel);
    // Recorded after the kernel lookup, so an unknown index leaves no record, and before the body
    // runs, so a kernel reading Dispatches() finds its own dispatch last.
    m_dispatches.push_back({kernel, groupsX, groupsY, groupsZ, Time::FrameCount()});
    if (m_dispatches.size() > kDispatchesKept) m_dispatches.erase(m_dispatches.begin());
    if (groupsX < 1 || groupsY < 1 || groupsZ < 1 || (!k.run && !k.prepare)) return;
    // prepare wins when both functions are set and is called once per dispatch. The fallback wraps
    // run and captures k by reference, which holds because the local copy outlives the loops
    // below.
    const ComputeKernel::Thread thread =
        k.prepare
            ? k.prepare(*this, kernel)
            : ComputeKernel::Thread([&k, this, kernel](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
                  k.run(*this, kernel, x, y, z);
              });
    if (!thread) return;
    // Thread ids span groups times group size: 2 groups of a 64×1×1 kernel give x from 0 to 127
    // with y and z at 0. The products are 64-bit because two 32-bit factors can exceed 32 bits.
    const std::uint64_t nx = static_cast<std::uint64_t>(groupsX) * k.threadGroupX;
    const std::uint64_t ny = static_cast<std::uint64_t>(groupsY) * k.threadGroupY;
    const std::uint64_t nz = static_cast<std::uint64_t>(groupsZ) * k.threadGroupZ;
    // Threads run one after another on the calling thread, x fastest and z slowest, so appends
    // made by a kernel land in a repeatable order.
    for (std::uint64_t z = 0; z < nz; ++z)
        for (std::uint64_t y = 0; y < ny; ++y)
            for (std::uint64_t x = 0; x < nx; ++x)
                thread(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                       static_cast<std::uint32_t>(z));
}

}  // namespace engine

#pragma once
// Compute shaders headless: a shader has a name, values set by name (vectors, vector arrays,
// ints, floats) and buffers bound per kernel. Its kernels are C++ functions registered under the
// shader's name, in kernel-index order; Dispatch runs the chosen one once for every thread of the
// groups asked for, and records the dispatch so that tests can read it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector4.h"
#include "platform/render/compute_buffer.h"

namespace engine {

class ComputeShader;

struct ComputeKernel {
    std::string name;
    std::uint32_t threadGroupX = 64;
    std::uint32_t threadGroupY = 1;
    std::uint32_t threadGroupZ = 1;
    // Runs one thread: the shader (its values and the kernel's buffers), the kernel index and
    // the thread's id.
    std::function<void(const ComputeShader&, int kernel, std::uint32_t x, std::uint32_t y, std::uint32_t z)>
        run;
    // Optional, in place of run: reads the shader's values once a dispatch (as a GPU loads its
    // constants) and answers the per-thread body (null: nothing runs).
    using Thread = std::function<void(std::uint32_t x, std::uint32_t y, std::uint32_t z)>;
    std::function<Thread(const ComputeShader&, int kernel)> prepare;
};

struct DispatchRecord {
    int kernel = -1;
    int groupsX = 0;
    int groupsY = 0;
    int groupsZ = 0;
    int frame = 0;
};

class ComputeShader {
public:
    explicit ComputeShader(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    // The kernels of every shader of that name; registering again replaces them.
    static void RegisterKernels(const std::string& shaderName, std::vector<ComputeKernel> kernels);
    static void UnregisterKernels(const std::string& shaderName);

    // The kernel's index; an unknown name throws std::invalid_argument.
    int FindKernel(std::string_view name) const;
    bool HasKernel(std::string_view name) const;
    void GetKernelThreadGroupSizes(int kernel, std::uint32_t& x, std::uint32_t& y, std::uint32_t& z) const;

    void SetBuffer(int kernel, std::string_view name, ComputeBufferPtr buffer);
    ComputeBufferPtr GetBuffer(int kernel, std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value) { m_vectors[std::string(name)] = value; }
    Vector4 GetVector(std::string_view name) const;
    void SetVectorArray(std::string_view name, std::vector<Vector4> values) {
        m_vectorArrays[std::string(name)] = std::move(values);
    }
    const std::vector<Vector4>& GetVectorArray(std::string_view name) const;
    void SetInt(std::string_view name, int value) { m_ints[std::string(name)] = value; }
    int GetInt(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;

    // Runs the kernel over groupsX × groupsY × groupsZ groups; counts below 1 run nothing but
    // are recorded. An unknown kernel throws std::invalid_argument.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);
    static constexpr std::size_t kDispatchesKept = 64;
    // The last kDispatchesKept dispatches, oldest first.
    const std::vector<DispatchRecord>& Dispatches() const { return m_dispatches; }
    void ClearDispatches() { m_dispatches.clear(); }

private:
    const ComputeKernel& KernelAt(int kernel) const;

    std::string m_name;
    std::map<std::string, Vector4, std::less<>> m_vectors;
    std::map<std::string, std::vector<Vector4>, std::less<>> m_vectorArrays;
    std::map<std::string, int, std::less<>> m_ints;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::pair<int, std::string>, ComputeBufferPtr> m_buffers;
    std::vector<DispatchRecord> m_dispatches;
};

}  // namespace engine

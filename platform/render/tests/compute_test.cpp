/*
 * Checks compute buffers, compute shaders whose kernels are C++ functions, and indirect draws. A
 * buffer's append counter is copied into an argument buffer, a dispatch fills a buffer through a
 * registered kernel, and a draw takes its instance count from such arguments. Kernels are
 * registered under a shader name and draws are recorded in static state, so the tests remove what
 * they add. Sizes and offsets are in bytes, while the data is written as 32-bit words.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/render/compute_buffer.h"
#include "platform/render/compute_shader.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh.h"

namespace {

TEST(ComputeBufferTest, AppendCounterAndCopyCount) {
    engine::ComputeBuffer ids(3, 4, engine::ComputeBufferType::Append);
    EXPECT_TRUE(ids.Append(std::uint32_t{7}));
    EXPECT_TRUE(ids.Append(std::uint32_t{9}));
    EXPECT_EQ(ids.CounterValue(), 2u);
    EXPECT_TRUE(ids.Append(std::uint32_t{1}));
    EXPECT_FALSE(ids.Append(std::uint32_t{4})) << "past the end: dropped";
    EXPECT_EQ(ids.GetData<std::uint32_t>(), (std::vector<std::uint32_t>{7, 9, 1}));
    // Resetting the counter makes the next append start at the front again, so the count copied
    // below is 1 and not 3.
    ids.SetCounterValue(0);
    EXPECT_TRUE(ids.Append(std::uint32_t{5}));

    // One element of 20 bytes, which is five 32-bit words.
    engine::ComputeBuffer args(1, 20, engine::ComputeBufferType::IndirectArguments);
    args.SetData(std::vector<std::uint32_t>{6, 100, 9, 0, 0});
    // The destination offset is in bytes: 4 is the second word, so 100 becomes the count 1 and the
    // other words stay.
    engine::ComputeBuffer::CopyCount(ids, args, 4);
    EXPECT_EQ(args.GetData<std::uint32_t>(), (std::vector<std::uint32_t>{6, 1, 9, 0, 0}));
    // The last word starts at byte 16, so 20 is already past the end. The offset 2 below is inside
    // but not on a word boundary.
    EXPECT_THROW(engine::ComputeBuffer::CopyCount(ids, args, 20), std::out_of_range);
    EXPECT_THROW(engine::ComputeBuffer::CopyCount(ids, args, 2), std::out_of_range);
    EXPECT_THROW(args.SetData(std::vector<std::uint32_t>(6)), std::out_of_range) << "more than it holds";
    EXPECT_THROW(engine::ComputeBuffer(0, 4), std::invalid_argument);
    // A stride of 6 is refused because it is not a multiple of four bytes.
    EXPECT_THROW(engine::ComputeBuffer(4, 6), std::invalid_argument);
    ids.Release();
    EXPECT_FALSE(ids.IsValid());
    // A released buffer throws, whereas a full one just returns false.
    EXPECT_THROW(ids.Append(std::uint32_t{1}), std::out_of_range);
}

TEST(ComputeShaderTest, DispatchRunsTheRegisteredKernelOnEveryThread) {
    engine::ComputeKernel squares;
    squares.name = "Squares";
    squares.threadGroupX = 8;
    squares.run = [](const engine::ComputeShader& shader, int kernel, std::uint32_t x, std::uint32_t,
                     std::uint32_t) {
        const auto out = shader.GetBuffer(kernel, "_Out");
        // x counts across groups: two groups of 8 threads give 0 to 15, and those below _Count
        // append their square.
        if (x < static_cast<std::uint32_t>(shader.GetInt("_Count"))) out->Append(x * x);
    };
    engine::ComputeKernel other;
    other.name = "CSMain";
    // The index of a kernel is its place in this list, so CSMain is 0 and Squares is 1.
    engine::ComputeShader::RegisterKernels("TestShader", {other, squares});
    engine::ComputeShader shader("TestShader");
    EXPECT_EQ(shader.FindKernel("CSMain"), 0);
    const int k = shader.FindKernel("Squares");
    EXPECT_EQ(k, 1);
    EXPECT_THROW(shader.FindKernel("Missing"), std::invalid_argument);
    std::uint32_t x = 0, y = 0, z = 0;
    shader.GetKernelThreadGroupSizes(k, x, y, z);
    EXPECT_EQ(x, 8u);
    EXPECT_EQ(y, 1u);

    // There is room for all 16 threads, so a count of 10 comes from the kernel's own test and not
    // from a full buffer.
    auto out = std::make_shared<engine::ComputeBuffer>(16, 4, engine::ComputeBufferType::Append);
    shader.SetBuffer(k, "_Out", out);
    EXPECT_EQ(shader.GetBuffer(0, "_Out"), nullptr) << "buffers are bound per kernel";
    shader.SetInt("_Count", 10);
    shader.Dispatch(k, 2, 1, 1);
    EXPECT_EQ(out->CounterValue(), 10u) << "16 threads, 10 in range";
    // Element 9 holds 9 * 9, which also shows that the threads append in rising order of x.
    EXPECT_EQ(out->GetData<std::uint32_t>()[9], 81u);
    ASSERT_EQ(shader.Dispatches().size(), 1u);
    EXPECT_EQ(shader.Dispatches()[0].groupsX, 2);
    // The existing shader loses its kernels too, as the next check shows, so unregister only when
    // no shader of that name is still to be dispatched.
    engine::ComputeShader::UnregisterKernels("TestShader");
    EXPECT_FALSE(shader.HasKernel("Squares"));
}

TEST(GraphicsTest, AnIndirectDrawReadsItsInstanceCountWhenItIsIssued) {
    engine::Graphics::ClearIndirectDraws();
    engine::Mesh mesh("m");
    engine::Material material(nullptr);
    engine::ComputeBuffer args(2, 20, engine::ComputeBufferType::IndirectArguments);
    args.SetData(std::vector<std::uint32_t>{6, 4, 0, 0, 0, 3, 2, 1, 0, 0});
    // Byte offset 20 selects the second record, whose second word is the instance count 2.
    engine::Graphics::DrawMeshInstancedIndirect(&mesh, 0, &material, {}, &args, 20, false, false, 5);
    // Writes just the first two words: the first record's count goes from 4 to 8 and the second
    // record keeps its 2.
    args.SetData(std::vector<std::uint32_t>{6, 8});
    engine::Graphics::DrawMeshInstancedIndirect(&mesh, 0, &material, {}, &args);
    // A reference to the live list, so the size check after the refused draw sees the current
    // state.
    const auto& draws = engine::Graphics::IndirectDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].InstanceCount(), 2u);
    EXPECT_EQ(draws[0].layer, 5);
    EXPECT_EQ(draws[1].InstanceCount(), 8u);
    // A record takes 20 bytes, and 24 + 20 = 44 runs past the 40 bytes of the buffer.
    EXPECT_THROW(engine::Graphics::DrawMeshInstancedIndirect(&mesh, 0, &material, {}, &args, 24),
                 std::out_of_range);
    engine::Graphics::DrawMeshInstancedIndirect(nullptr, 0, &material, {}, &args);
    EXPECT_EQ(draws.size(), 2u) << "no mesh: nothing";
    engine::Graphics::ClearIndirectDraws();
}

}  // namespace

// Fog buffers and their alpha textures: the layer texture against a picture Pillow makes of the
// buffer, the write rules, copies, stamps and the stamp material's queue.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/testing/scratch_dir.h"
#include "worldmap/elements/fog/fow_buff.h"
#include "worldmap/elements/fog/fow_stamp_container.h"
#include "worldmap/elements/fog/tests/fog_fixture.h"

namespace {

using FogTextureTest = FogSystemFixture;

// Gives an independent reference for the row order: the bytes go through a file to Pillow, which
// flips them top to bottom. The input must hold side × side bytes, one per pixel. If the command
// fails, the expectation reports it and the result is most likely empty, so the caller's
// comparison fails too.
std::vector<std::uint8_t> FogPillowFlipped(const std::vector<std::uint8_t>& rows, int side) {
    engine::test::ScratchDir dir;
    const auto in = dir.Path() / "buffer.raw";
    const auto out = dir.Path() / "flipped.raw";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before Python opens it; a named stream would need an explicit close.
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
    // Debian's interpreter, which carries python3-pil.
    const std::string cmd =
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "im = Image.frombytes('L', (" +
        std::to_string(side) + ", " + std::to_string(side) +
        "), open(sys.argv[1], 'rb').read()); "
        "open(sys.argv[2], 'wb').write(im.transpose(Image.FLIP_TOP_BOTTOM).tobytes())\" '" +
        in.string() + "' '" + out.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream f(out, std::ios::binary);
    // Stream buffer iterators take the bytes unformatted, so values that happen to equal
    // whitespace are kept. The vector is built before dir is destroyed.
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST_F(FogTextureTest, TheLayerTextureIsTheBufferWithRowsInReverseZ) {
    // Two by two areas of 128 cells. The first rectangle lies wholly in area (0, 0); the second
    // runs in z from 100 to 200 and so crosses into area (0, 1), leaving its lower part in the
    // container examined here.
    Start(256, 256);
    Reveal(1, 20, 30, 100, 90);
    Reveal(2, 60, 100, 128, 200, eFOWLayer::Fog);
    // Runs the pass on the calling thread, so the container can be read straight after without
    // waiting for the worker.
    system->UpdateBuffer();
    FOWGridContainer* c = system->Containers()->at(FOWSystem::GetKey(0, 0));
    auto original = std::make_shared<engine::Material>(nullptr);
    original->SetRenderQueue(3000);
    auto material = c->GetMaterial(eFOWLayer::Fog, original);
    // The container must answer a material of its own, since its texture belongs to this area
    // alone, yet keep the queue of the original.
    ASSERT_NE(material, original);
    EXPECT_EQ(material->RenderQueue(), 3000);
    c->UpdateTexture();
    const auto texture = c->fogLayer.mTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 128);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::Alpha8);
    EXPECT_EQ(texture->ApplyCount(), 1);
    // 128 × 128 cells at one byte each make 16384.
    EXPECT_EQ(c->fogLayer.buffSize, 16384);
    const std::vector<std::uint8_t> raw = texture->GetRawTextureData();
    // Pixel row 0 (first in memory) holds z = 127: the memory image is the buffer flipped.
    EXPECT_EQ(raw, FogPillowFlipped(c->fogLayer.texBuffer, 128));
    // Checks the flip once more without Pillow: memory row r holds z = 127 - r, so index 50 of row
    // 0 is cell (50, 127).
    EXPECT_EQ(raw[0 * 128 + 50], c->fogLayer.GetBuffer(50, 127));
    // A second upload without IsRenderUpdate does nothing.
    c->UpdateTexture();
    EXPECT_EQ(texture->ApplyCount(), 1);
}

TEST_F(FogTextureTest, WritesKeepTheLargerOrSmallerValueAndUnchangedBuffersAreNotCopied) {
    Start(256, 256);
    Reveal(1, 20, 20, 60, 60);
    system->UpdateBuffer();
    FOWGridContainer* c = system->Containers()->at(FOWSystem::GetKey(0, 0));
    // The last argument picks the rule. With false the larger value stays, so 100 then 40 leaves
    // 100; with true the smaller stays, so 10 then 90 leaves 10. Cell (40, 40) lies inside the
    // revealer, which gives the disable something to lower.
    c->SetBuffer(eFOWLayer::Fog, 5, 5, 100, false);
    c->SetBuffer(eFOWLayer::Fog, 5, 5, 40, false);
    EXPECT_EQ(c->fogLayer.GetLogic(5, 5), 100) << "a reveal never lowers";
    c->SetBuffer(eFOWLayer::Vision, 40, 40, 10, true);
    c->SetBuffer(eFOWLayer::Vision, 40, 40, 90, true);
    EXPECT_EQ(c->visionLayer.GetLogic(40, 40), 10) << "a disable never raises";
    // GetLogic reads the buffer the writes go to, GetBuffer the copy meant for the texture. Until
    // CopyBuffer runs, the two may differ; it also clears IsUpdate.
    c->CopyBuffer();
    EXPECT_EQ(c->fogLayer.GetBuffer(5, 5), 100);
    EXPECT_FALSE(c->IsUpdate);
    c->fogLayer.logicBuffer[0] = 77;  // behind the container's back: not marked
    c->CopyBuffer();
    EXPECT_EQ(c->fogLayer.GetBuffer(0, 0), 0) << "an unchanged container copies nothing";
    // Works in both directions: 10 + 240 × 0.5 = 130 and 250 - 240 × 0.25 = 190. The falling case
    // would break if the difference were taken unsigned.
    EXPECT_EQ(FOWGridLayer::Lerp(10, 250, 0.5f), 130);
    EXPECT_EQ(FOWGridLayer::Lerp(250, 10, 0.25f), 190);
}

TEST_F(FogTextureTest, StampsReadContainersCoveredAreasAndFogBelowCellZero) {
    Start(1024, 1024);
    // Area (2, 2) covered with its margin: no container, value 255; area (5, 5) untouched.
    Reveal(1, 2 * 128 - 20, 2 * 128 - 20, 3 * 128 + 20, 3 * 128 + 20);
    auto shared = [](std::int32_t x, std::int32_t z, std::int32_t side) {
        auto c = std::make_shared<FOWStampContainer>();
        c->Init(x, z, side, side);
        return c;
    };
    // Stamps are placed by their centre: 320 is the middle of area 2 (256 to 383), 700 falls in
    // area 5 (640 to 767), and a side of 16 around 2 starts at -6.
    system->stampContainers = {{1, shared(320, 320, 10)},
                               {2, shared(700, 700, 10)},
                               {3, shared(2, 2, 16)}};  // the last reaches below cell 0
    FOWStampContainer& covered = *system->stampContainers.at(1);
    FOWStampContainer& untouched = *system->stampContainers.at(2);
    FOWStampContainer& corner = *system->stampContainers.at(3);
    // Copies the map to share ownership. Without it, the clear below would destroy the containers
    // while the three references still point at them.
    const auto kept = system->stampContainers;
    system->UpdateBuffer();
    system->stampContainers.clear();
    EXPECT_EQ(system->Containers()->count(FOWSystem::GetKey(2, 2)), 0u);
    EXPECT_EQ(covered.Cell(3, 3), 255);
    EXPECT_EQ(untouched.Cell(3, 3), 0);
    EXPECT_EQ(corner.Cell(0, 0), 0) << "below cell 0 reads fog";
    EXPECT_FALSE(covered.IsUpdate);

    auto tileMat = std::make_shared<engine::Material>(engine::Shader::Find("Fog"));
    tileMat->SetRenderQueue(3000);
    auto stampMat = covered.GetMaterial(tileMat);
    // The step is added to the queue of the tile's material: 3000 + 1.
    EXPECT_EQ(stampMat->RenderQueue(), 3001) << "a stamp draws one queue step above the tiles";
    EXPECT_EQ(covered.GetMaterial(tileMat), stampMat) << "kept while it has its shader";
    covered.UpdateTexture();
    // A stamp of 10 × 10 cells gives 100 bytes, all 255 because the whole stamp lies in the
    // covered area.
    EXPECT_EQ(covered.mTexture->GetRawTextureData(), std::vector<std::uint8_t>(100, 255));
}

TEST_F(FogTextureTest, OversizedTexturesAreRefusedAndTallStampsGetTheirOwnHeight) {
    Start(512, 512);
    auto tileMat = std::make_shared<engine::Material>(nullptr);
    FOWStampContainer big, tall;
    // For a stamp this large, GetMaterial hands back the tile's material itself and creates no
    // texture.
    big.Init(200, 200, 300, 300);  // 90000 bytes
    EXPECT_EQ(big.GetMaterial(tileMat), tileMat) << "plain fog";
    EXPECT_FALSE(big.mTexture);
    // Width and height differ on purpose of the check: a square stamp would not show the two being
    // swapped or one being used for both.
    tall.Init(200, 200, 10, 30);
    tall.CopyBuffer();
    // This call creates the texture, so it has to precede UpdateTexture, which then uploads once.
    tall.GetMaterial(tileMat);
    ASSERT_TRUE(tall.mTexture);
    EXPECT_EQ(tall.mTexture->Width(), 10);
    EXPECT_EQ(tall.mTexture->Height(), 30);
    tall.UpdateTexture();
    EXPECT_EQ(tall.mTexture->ApplyCount(), 1);
}

}  // namespace

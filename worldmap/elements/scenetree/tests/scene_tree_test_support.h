#pragma once
// Test objects of the spatial scene library: a box that the trees store directly, a target the
// loader wraps (it writes each show and hide to a shared trace), and a detector that counts what
// the trees ask of the one it wraps.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/bounds.h"
#include "worldmap/elements/scenetree/i_detector.h"
#include "worldmap/elements/scenetree/i_scene_object.h"
#include "worldmap/elements/scenetree/i_so_linked_list_node.h"

namespace WorldMapFrameWork::test {

inline engine::Bounds BoxMinMax(engine::Vector3 min, engine::Vector3 max) {
    return engine::Bounds::FromMinMax(min, max);
}

// Carries the link map itself, so a tree can find and drop its entry without searching a list.
// Showing and hiding do nothing.
class TestSceneBox final : public ISceneObject, public ISOLinkedListNode {
public:
    TestSceneBox(std::string name, engine::Bounds box) : name(std::move(name)), box(box) {}

    engine::Bounds Bounds() const override { return box; }
    bool OnShow(engine::Transform*) override { return false; }
    void OnHide() override {}

    // Null until the first link is set; the box keeps ownership of the map.
    SONodeMap* GetNodes() override { return nodes.get(); }
    // A lookup is counted even when it finds nothing. The map holds weak links, so both an unknown
    // code and a list node that is already gone give null.
    std::shared_ptr<LinkedListNodeBase> GetLinkedListNode(uint32_t morton) override {
        ++nodeLookups;
        if (!nodes) return nullptr;
        const auto it = nodes->find(morton);
        return it == nodes->end() ? nullptr : it->second.lock();
    }
    // Creates the map on first use; setting a code again replaces its link.
    void SetLinkedListNode(uint32_t morton, const std::shared_ptr<LinkedListNodeBase>& node) override {
        if (!nodes) nodes = std::make_unique<SONodeMap>();
        (*nodes)[morton] = node;
    }

    std::string name;
    engine::Bounds box;
    std::unique_ptr<SONodeMap> nodes;
    int nodeLookups = 0;
};

using Trace = std::vector<std::string>;

// Several of these can write to one trace; a null trace is allowed and just leaves the lines out.
class TestTarget final : public ISceneObject {
public:
    TestTarget(Trace* trace, std::string name, engine::Bounds box, bool waits = false)
        : trace(trace), name(std::move(name)), box(box), waits(waits) {}

    engine::Bounds Bounds() const override { return box; }
    bool OnShow(engine::Transform* parent) override {
        ++shows;
        shownUnder = parent;
        if (trace) trace->push_back("show " + name);
        // Thrown after the count and the trace line, so a failed show still appears in both and
        // Shown() then answers true.
        if (throws) throw std::runtime_error("show of " + name + " failed");
        return waits;
    }
    void OnHide() override {
        ++hides;
        if (trace) trace->push_back("hide " + name);
    }
    // Compares totals, so two shows followed by one hide still count as shown.
    bool Shown() const { return shows > hides; }

    Trace* trace;
    std::string name;
    engine::Bounds box;
    bool waits;  // OnShow's answer: the loader's queue waits for the end of the frame
    bool throws = false;
    int shows = 0;
    int hides = 0;
    // Keeps the parent of the latest show; hiding does not reset it.
    engine::Transform* shownUnder = nullptr;
};

class CountingDetector final : public IDetector {
public:
    explicit CountingDetector(IDetector& inner) : inner(inner) {}

    bool UseCameraCulling() const override { return inner.UseCameraCulling(); }
    bool IsDetected(const engine::Bounds& bounds) override {
        ++detectedCalls;
        return inner.IsDetected(bounds);
    }
    // Counted apart from the box questions, so a test can tell a walk that went on to corner codes
    // from one that stopped at the box.
    int32_t GetDetectedCode(float x, float y, float z, bool ignoreY) override {
        ++codeCalls;
        return inner.GetDetectedCode(x, y, z, ignoreY);
    }
    engine::Vector3 Position() const override { return inner.Position(); }

    int Calls() const { return detectedCalls + codeCalls; }

    IDetector& inner;
    int detectedCalls = 0;
    int codeCalls = 0;
};

}  // namespace WorldMapFrameWork::test

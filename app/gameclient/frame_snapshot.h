#pragma once
// `--snapshot FILE [--snapshot-frame N]`: the picture of one frame (the UI drawn from its rectangle
// tree, platform/ui/ui_picture.h) saved as PNG. It only reads the scene, so the run is the same
// with or without it.

#include <optional>
#include <string>

#include "platform/core/player.h"
#include "platform/render/texture.h"

namespace gameclient {

// Takes the picture at the end of frame N (after the late updates, when canvases are laid out).
class FrameSnapshot : public engine::PlayerService {
public:
    void Arm(std::string file, std::optional<int> frame);
    void AfterLateUpdate() override;
    // The picture now, unless one was taken (the end of the run when no frame was named, or
    // when the named frame never came). Returns false when the file could not be written.
    bool Finish();
    // "snapshot: <file> <w>x<h>" once written, empty before.
    const std::string& Line() const { return m_line; }
    // `--snapshot-scene`: the scene whose last frame is the picture ("WorldMap"); empty for the
    // frame's UI picture.
    void SetScene(std::string scene) { m_scene = std::move(scene); }
    const std::string& Scene() const { return m_scene; }
    // Writes the scene's own picture as the snapshot (once armed); false when it could not.
    bool Capture(const engine::Texture2D& picture);

private:
    bool Take();
    bool Write(const engine::Texture2D& picture);

    std::string m_file;
    std::optional<int> m_frame;
    bool m_armed = false;
    bool m_taken = false;
    bool m_failed = false;
    std::string m_line;
    std::string m_scene;
};

}  // namespace gameclient

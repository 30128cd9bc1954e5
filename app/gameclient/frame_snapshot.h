#pragma once
// `--snapshot FILE [--snapshot-frame N]`: the picture of one frame (the UI drawn from its rectangle
// tree, platform/ui/ui_picture.h) saved as PNG. It only reads the scene, so the run is the same
// with or without it.

#include <optional>
#include <string>

#include "platform/core/player.h"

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

private:
    bool Take();

    std::string m_file;
    std::optional<int> m_frame;
    bool m_armed = false;
    bool m_taken = false;
    bool m_failed = false;
    std::string m_line;
};

}  // namespace gameclient

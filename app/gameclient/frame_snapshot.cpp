/*
 * Writes at most one picture per arming as a PNG. The end of the chosen frame, a picture handed in
 * by a caller and the end of the run compete for it, and the first to come wins. The taken flag is
 * set before the write, so a failed attempt is not repeated; Finish reports it.
 */
#include "app/gameclient/frame_snapshot.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <fstream>

#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_picture.h"

namespace gameclient {

void FrameSnapshot::Arm(std::string file, std::optional<int> frame) {
    m_file = std::move(file);
    m_frame = frame;
    m_armed = true;
    m_taken = false;
    m_failed = false;
    m_line.clear();
}

void FrameSnapshot::AfterLateUpdate() {
    // A named scene turns this route off and leaves the picture to Capture or, failing that,
    // Finish. The match is exact: armed for frame 5 at frame 8, it never fires.
    if (m_armed && !m_taken && m_scene.empty() && m_frame && engine::Time::FrameCount() == *m_frame) Take();
}

bool FrameSnapshot::Capture(const engine::Texture2D& picture) {
    if (!m_armed || m_taken) return false;
    m_taken = true;
    return Write(picture);
}

bool FrameSnapshot::Finish() {
    // Nothing was asked for, so nothing failed.
    if (!m_armed) return true;
    if (!m_taken) {
        if (m_frame)
            engine::Debug::LogWarning(
                fmt::format("snapshot: frame {} never ran; the last frame ({}) is written", *m_frame,
                            engine::Time::FrameCount()));
        Take();
    }
    return !m_failed;
}

bool FrameSnapshot::Take() {
    m_taken = true;
    // Write catches its own errors; this guard covers building the UI picture, so neither throws
    // into the frame loop.
    try {
        return Write(engine::UIPicture::Frame());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("snapshot: ") + e.what());
        m_failed = true;
    }
    return !m_failed;
}

bool FrameSnapshot::Write(const engine::Texture2D& frame) {
    try {
        const std::vector<std::uint8_t> png = frame.EncodeToPNG();
        const std::filesystem::path path(m_file);
        // A bare name such as "shot.png" has no parent directory to make.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        // Tested after the close, because buffered bytes may only be flushed then; a failed open
        // shows here too, and m_line stays empty.
        if (!out) throw std::runtime_error("cannot write " + m_file);
        m_line = fmt::format("snapshot: {} {}x{}", m_file, frame.Width(), frame.Height());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("snapshot: ") + e.what());
        m_failed = true;
    }
    return !m_failed;
}

}  // namespace gameclient

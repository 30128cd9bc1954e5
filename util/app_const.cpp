#include "util/app_const.h"

#include "platform/base/settings.h"

Stopwatch Stopwatch::StartNew() {
    Stopwatch watch;
    watch.m_start = std::chrono::steady_clock::now();
    watch.m_running = true;
    return watch;
}

void Stopwatch::Stop() {
    if (!m_running) return;
    m_kept += std::chrono::steady_clock::now() - m_start;
    m_running = false;
}

double Stopwatch::ElapsedMilliseconds() const {
    auto total = m_kept;
    if (m_running) total += std::chrono::steady_clock::now() - m_start;
    return std::chrono::duration<double, std::milli>(total).count();
}

std::string AppConst::webUrl() {
    return engine::Settings::Get("boot.webUrl");
}

std::string AppConst::webUrl8021() {
    return engine::Settings::Get("boot.webUrl8021");
}

std::string AppConst::jsonUrlImage() {
    return engine::Settings::Get("boot.jsonUrlImage");
}

std::string AppConst::jsonUrlImageDebug() {
    return jsonUrlImage();
}

std::string& AppConst::versionUrl() {
    static std::string url = engine::Settings::Get("boot.versionUrl");
    return url;
}

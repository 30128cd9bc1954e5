// The start-up preload (stand-in until the path list is read).
#include "ui/framework/windows/window_manager.h"

void WindowManager::StartLoad() {}
void WindowManager::PreLoadWindow(std::function<void()> callback, const std::vector<std::string>& winNames) {
    (void)winNames;
    if (callback) callback();
}
void WindowManager::OnStartWaitResourcePreLoadWindow(std::function<void()> waitResourcePreLoadCallBack,
                                                     std::function<void(float)>) {
    if (waitResourcePreLoadCallBack) waitResourcePreLoadCallBack();
}
void WindowManager::OnStartWaitResourcePreLoadModel(std::function<void()> waitResourcePreLoadCallBack,
                                                    std::function<void(float)>) {
    if (waitResourcePreLoadCallBack) waitResourcePreLoadCallBack();
}

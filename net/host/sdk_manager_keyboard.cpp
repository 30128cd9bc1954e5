#include "net/host/sdk_manager.h"

// The host's own keyboard and its touch check.

void SDKManager::Keyboard_Active(bool) {}

void SDKManager::Keyboard_Active(bool, SDKManager::KeyBoardType) {}

void SDKManager::Keyboard_ShowInputFiled(bool, SDKManager::KeyBoardType, const std::string&) {}

void SDKManager::ClientRemoveClientKeyBoard() {}

void SDKManager::GetKeyboardSize(const std::string&) {}

void SDKManager::ClientKeyBoardTextCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardReturnCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardEnterCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardDoneCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardJoinCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardSearchCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardNextCallBack(const std::string&) {}

void SDKManager::Keyboard_Del(const std::string&) {}

void SDKManager::TouchCoordinate(const std::string&) {}

void SDKManager::TouchCoordinateContrastResult(bool, std::int32_t) {}

void SDKManager::SendSuccess() {}

void SDKManager::SetiOSKeyboardType(std::int32_t, bool) {}

void SDKManager::ChatRoomNotify(std::int32_t) {}
